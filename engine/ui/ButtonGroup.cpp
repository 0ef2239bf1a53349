/*
 * Keeps the number of checked buttons between a minimum and a maximum. Each member points back to
 * the group, and Button::setChecked() asks canCheck() before it changes its flag. canCheck() both
 * decides and updates the checked list, and may uncheck another member through the same path to
 * make room. Operations that must pass below the minimum set it to 0 for a moment and restore it.
 */
#include "engine/ui/ButtonGroup.h"

#include "engine/ui/Button.h"
#include "engine/ui/TextButton.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::ui {

namespace {

void checkButton(const Button* button) {
    if (!button) throw ArgumentError(String(u"button cannot be null."));
}

}  // namespace

ButtonGroup::ButtonGroup(std::initializer_list<Ref<Button>> buttons) {
    // With a minimum of 1 already in force, add() would check the first button; at 0 the buttons
    // keep the state they came with.
    minCheckCount = 0;
    add(buttons);
    minCheckCount = 1;
}

// Buttons hold a plain pointer to the group, so it is cleared here. The weak links are not trimmed
// by remove() or clear(), and the comparison spares buttons that have since joined another group.
ButtonGroup::~ButtonGroup() {
    for (const WeakRef<Button>& link : linked)
        if (Ref<Button> button = link.lock(); button && button->buttonGroup == this) button->buttonGroup = nullptr;
}

void ButtonGroup::add(const Ref<Button>& button) {
    checkButton(button.get());
    // Detached first, so that no group can refuse the uncheck below. Checking again once attached
    // goes through canCheck(), which records the button. With a minimum of 1, the first button
    // added is checked (0 < 1) and an unchecked second one is not.
    button->buttonGroup = nullptr;
    bool shouldCheck = button->isChecked() || buttons.size < minCheckCount;
    button->setChecked(false);
    button->buttonGroup = this;
    bool known = false;
    for (const WeakRef<Button>& link : linked)
        if (link.lock() == button) known = true;
    if (!known) linked.emplace_back(button);
    buttons.add(button);
    button->setChecked(shouldCheck);
}

void ButtonGroup::add(std::initializer_list<Ref<Button>> buttons) {
    for (const Ref<Button>& button : buttons) add(button);
}

void ButtonGroup::remove(Button* button) {
    checkButton(button);
    // Held: the lists may hold the last references.
    Ref<Button> held(button);
    button->buttonGroup = nullptr;
    buttons.removeValue(held, true);
    checkedButtons.removeValue(held, true);
}

void ButtonGroup::remove(std::initializer_list<Button*> buttons) {
    for (Button* button : buttons) remove(button);
}

void ButtonGroup::clear() {
    buttons.clear();
    checkedButtons.clear();
}

// Only the first text button with this exact text is checked; without a match nothing changes.
void ButtonGroup::setChecked(const String& text) {
    if (text.isNull()) throw ArgumentError(String(u"text cannot be null."));
    for (int32_t i = 0; i < buttons.size; i++) {
        auto* textButton = dynamic_cast<TextButton*>(buttons.get(i).get());
        if (textButton && textButton->getText().toString() == text) {
            textButton->setChecked(true);
            return;
        }
    }
}

// A true result means the lists already reflect the new state, so the caller has to go on and set
// the flag.
bool ButtonGroup::canCheck(Button* button, bool newState) {
    if (button->checked == newState) return false;
    if (!newState) {
        // Keep at least the minimum checked.
        if (checkedButtons.size <= minCheckCount) return false;
        checkedButtons.removeValue(Ref<Button>(button), true);
    } else {
        // Keep at most the maximum checked.
        if (maxCheckCount != -1 && checkedButtons.size >= maxCheckCount) {
            if (!uncheckLast) return false;
            int32_t tries = 0;
            while (true) {
                // The last one checked through the group; when it has been unchecked since,
                // the most recently checked member that still is (else nothing would change).
                Ref<Button> last = checkedButtons.contains(lastChecked, true) ? lastChecked : checkedButtons.peek();
                if (!last) return false;
                int32_t old = minCheckCount;
                // Unchecking re-enters canCheck(), which would refuse at the minimum: with minimum
                // and maximum both 1, A could never give way to B.
                minCheckCount = 0;
                last->setChecked(false);
                minCheckCount = old;
                // A listener run by the uncheck may already have switched this button, and the
                // nested call has then done the bookkeeping.
                if (button->checked == newState) return false;
                if (checkedButtons.size < maxCheckCount) break;
                // Change listeners may keep re-checking; give up eventually.
                if (tries++ > 10) return false;
            }
        }
        checkedButtons.add(Ref<Button>(button));
        lastChecked = button;
    }
    return true;
}

void ButtonGroup::uncheckAll() {
    int32_t old = minCheckCount;
    minCheckCount = 0;
    for (int32_t i = 0; i < buttons.size; i++) {
        // Holds the button while its change listeners run, since they may remove it from the
        // group.
        Ref<Button> button = buttons.get(i);
        button->setChecked(false);
    }
    minCheckCount = old;
}

Ref<Button> ButtonGroup::getChecked() const {
    if (checkedButtons.size > 0) return checkedButtons.get(0);
    return nullptr;
}

// The position is among all members, not among the checked ones.
int32_t ButtonGroup::getCheckedIndex() const {
    if (checkedButtons.size > 0) return buttons.indexOf(checkedButtons.get(0), true);
    return -1;
}

void ButtonGroup::setMaxCheckCount(int32_t maxCheckCount) {
    // 0 is stored as -1, which canCheck() reads as no limit. Buttons already checked stay so when
    // the maximum is lowered.
    if (maxCheckCount == 0) maxCheckCount = -1;
    this->maxCheckCount = maxCheckCount;
}

}  // namespace ruv::ui
