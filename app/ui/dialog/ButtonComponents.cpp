/*
 * Builds the button part of a dialog, from one button up to a coloured negative and positive pair.
 * The single button component wraps the button and puts it into the dialog's cell, and the other
 * variants extend it or combine two of it. Where a click has to close the dialog, a listener of
 * the component's own sits on the button, handles the event first and then hands it to the
 * caller's listener. These listeners reach their component through a weak reference.
 */
#include "app/ui/dialog/ButtonComponents.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "engine/scene2d/Event.h"
#include "engine/ui/Cell.h"

namespace velmoria::ui {

using ruv::make;
using ruv::Ref;
using ruv::String;
using PNType = PositiveNegativeButtonContentDialogComponent::PositiveNegativeButtonType;

const SingleButtonContentDialogComponent::ButtonType& SingleButtonContentDialogComponent::DEFAULT_BUTTON_TYPE =
    StandardVelmoriaButton::VelmoriaButtonType::GREEN;

// Each type holds its name, then the text key of the positive button, then that of the negative
// one. Only keys are kept here; the wording is looked up when a component is constructed.
const PNType PNType::YES_NO{u"YES_NO", u"system_yes", u"system_no"};
const PNType PNType::CONFIRM_DECLINE{u"CONFIRM_DECLINE", u"system_confirm", u"system_decline"};
const PNType PNType::AGAIN_EXIT{u"AGAIN_EXIT", u"system_retry", u"system_exit"};
const PNType PNType::AGAIN_BACK{u"AGAIN_BACK", u"system_retry", u"system_back"};
const PNType PNType::SETTINGS_DECLINE{u"SETTINGS_DECLINE", u"system_settings", u"system_decline"};
const PNType& PositiveNegativeButtonContentDialogComponent::DEFAULT_POSITIVE_NEGATIVE_BUTTON_TYPE = PNType::YES_NO;

namespace {

String text(const String& key) { return loader::ApplicationTextManager::getInstance().getText(key); }

// Makes a new image at each call, so two buttons never share one icon actor, though both may show
// the same texture.
Ref<ruv::ui::Image> iconOf(const char16_t* path) {
    return make<ruv::ui::Image>(loader::ApplicationInternalTextureManager::getInstance().getTexture(path));
}

}  // namespace

// ---- one button ----

SingleButtonContentDialogComponent::SingleButtonContentDialogComponent(const String& text, bool wrap,
                                                                       const ButtonType& type,
                                                                       const Listener& listener)
    : SingleButtonContentDialogComponent(make<StandardVelmoriaButton>(text, type, wrap), listener) {}

// The image button is converted to a reference to its base type, so that the delegation lands on
// the constructor taking a finished button, where the adaptive size and the listener are set up.
SingleButtonContentDialogComponent::SingleButtonContentDialogComponent(const String& text,
                                                                       const Ref<ruv::ui::Image>& icon, bool wrap,
                                                                       const ButtonType& type,
                                                                       const Listener& listener)
    : SingleButtonContentDialogComponent(Ref<StandardVelmoriaButton>(make<ImageVelmoriaButton>(text, icon, type, wrap)),
                                         listener) {}

SingleButtonContentDialogComponent::SingleButtonContentDialogComponent(const Ref<StandardVelmoriaButton>& button,
                                                                       const Listener& listener, bool enabled)
    : SingleButtonContentDialogComponent(button, listener) {
    // Set after the delegated constructor has prepared the button.
    this->button->setEnabled(enabled);
}

SingleButtonContentDialogComponent::SingleButtonContentDialogComponent(const Ref<StandardVelmoriaButton>& button,
                                                                       const Listener& listener)
    : button(button) {
    // The dialog drives the button's growth on small screens.
    this->button->adaptiveSizeRatio(DIALOG_BUTTON_ADAPTIVE_SIZE_RATIO);
    this->button->adaptiveSize(false);
    // A null listener leaves the button's listener as it came, which matters for a button that was
    // set up before being passed in.
    if (listener) this->button->setInputListener(listener);
}

SingleButtonContentDialogComponent& SingleButtonContentDialogComponent::useOnce(bool once) {
    button->useOnce(once);
    return *this;
}

SingleButtonContentDialogComponent& SingleButtonContentDialogComponent::setEnabled(bool enabled) {
    button->setEnabled(enabled);
    return *this;
}

// Sets the listener on the button directly. CloseButtonContentDialogComponent overrides this to
// store the listener instead.
SingleButtonContentDialogComponent& SingleButtonContentDialogComponent::setInputListener(const Listener& listener) {
    button->setInputListener(listener);
    return *this;
}

void SingleButtonContentDialogComponent::prepareContent(ruv::ui::Cell& cell) {
    cell.row();
    // The component keeps its own reference as well, so useOnce() and setEnabled() still reach the
    // button once it is in the dialog.
    cell.setActor(button);
}

// Passes the dialog's size change on to the button. The constructor switched off the button's own
// adapting, so without this call it would keep its size while the dialog grows.
void SingleButtonContentDialogComponent::adaptiveSizeThresholdChanged() {
    VelmoriaDialogComponentAdapter::adaptiveSizeThresholdChanged();
    button->adaptiveSizeThresholdChanged();
}

// ---- close button ----

class CloseButtonContentDialogComponent::CloseListener : public ruv::scene2d::utils::ClickListener {
public:
    explicit CloseListener(CloseButtonContentDialogComponent* owner) : owner(owner) {}
    bool handle(ruv::scene2d::Event& event) override {
        // The click is dealt with first, so the dialog is already told to hide when the caller's
        // listener sees the event. The owner is looked up only afterwards, and if it is gone the
        // event is not passed on. The caller's listener has no say in the result: its own return
        // value is dropped.
        const bool handled = ClickListener::handle(event);
        if (Ref<CloseButtonContentDialogComponent> o = owner.lock())
            if (o->inputListener) o->inputListener->handle(event);
        return handled;
    }
    void clicked(ruv::scene2d::InputEvent&, float, float) override {
        // The local reference keeps the component alive while hide() runs. A component that is
        // gone or has no dialog makes the click do nothing.
        Ref<CloseButtonContentDialogComponent> o = owner.lock();
        if (o && o->getDialog()) o->getDialog()->hide(true);
    }

private:
    // Weak, because the component owns this listener, directly and through its button; a strong
    // reference back would form a cycle that keeps them all alive.
    ruv::WeakRef<CloseButtonContentDialogComponent> owner;
};

CloseButtonContentDialogComponent::CloseButtonContentDialogComponent(const String& text)
    : SingleButtonContentDialogComponent(text) {}

// Only stores the listener and leaves the button alone. CloseListener reads the field at each
// event, so this may be called before or after prepareContent(), the last listener set is the one
// used, and null ends the forwarding.
SingleButtonContentDialogComponent& CloseButtonContentDialogComponent::setInputListener(const Listener& listener) {
    inputListener = listener;
    return *this;
}

void CloseButtonContentDialogComponent::prepareContent(ruv::ui::Cell& cell) {
    closeListener = make<CloseListener>(this);
    // The qualified call matters: this class's own override would store closeListener as
    // inputListener, and CloseListener::handle() would then call itself without end.
    SingleButtonContentDialogComponent::setInputListener(closeListener);
    SingleButtonContentDialogComponent::prepareContent(cell);
}

// ---- two buttons ----

bool TwoButtonContentDialogComponent::DefaultHideListener::handle(ruv::scene2d::Event& event) {
    // Same order as in CloseListener: hide first, then forward. Here the listener holds the
    // caller's one itself, so forwarding doesn't depend on the component still being there.
    const bool handled = ClickListener::handle(event);
    if (externalListener) externalListener->handle(event);
    return handled;
}

void TwoButtonContentDialogComponent::DefaultHideListener::clicked(ruv::scene2d::InputEvent&, float, float) {
    Ref<TwoButtonContentDialogComponent> o = owner.lock();
    // Whether to animate is asked at the click, so the answer is the component's current one and
    // not that of construction time.
    if (o && o->getDialog()) o->getDialog()->hide(o->hasHideAnimation());
}

TwoButtonContentDialogComponent::TwoButtonContentDialogComponent(const String& text1, const String& text2,
                                                                 const Icon& icon1, const Icon& icon2,
                                                                 const ButtonType& type1, const ButtonType& type2,
                                                                 const Listener& listener1, const Listener& listener2)
    : TwoColumnContentDialogComponent(SPACE_RATIO) {
    // Picks the constructor by icon: a null icon gives a plain text button, since the other
    // constructor would build an image button around it.
    auto button = [](const String& t, const Icon& icon, const ButtonType& type, const Listener& l) {
        return icon ? make<SingleButtonContentDialogComponent>(t, icon, type, l)
                    : make<SingleButtonContentDialogComponent>(t, type, l);
    };
    firstButton = button(text1, icon1, type1, listener1);
    secondButton = button(text2, icon2, type2, listener2);
    setDialogComponentAdapter1(firstButton);
    setDialogComponentAdapter2(secondButton);
    // Each button ends up with a hiding listener wrapped around the caller's listener. A null
    // listener is allowed and leaves a button that just hides the dialog.
    firstButton->setInputListener(make<DefaultHideListener>(this, listener1));
    secondButton->setInputListener(make<DefaultHideListener>(this, listener2));
}

TwoButtonContentDialogComponent::TwoButtonContentDialogComponent(const String& text1, const String& text2,
                                                                 const Icon& icon1, const Icon& icon2,
                                                                 const ButtonType& type1, bool useOnce1,
                                                                 const ButtonType& type2, bool useOnce2,
                                                                 const Listener& listener1, const Listener& listener2)
    : TwoButtonContentDialogComponent(text1, text2, icon1, icon2, type1, type2, listener1, listener2) {
    // The buttons exist only once the delegated constructor has run, so the use-once flags are
    // applied here.
    firstButton->useOnce(useOnce1);
    secondButton->useOnce(useOnce2);
}

// Disables both buttons together; setButtonsEnabled() enables both, whatever state each had
// before.
void TwoButtonContentDialogComponent::setButtonsDisabled() {
    firstButton->setEnabled(false);
    secondButton->setEnabled(false);
}

void TwoButtonContentDialogComponent::setButtonsEnabled() {
    firstButton->setEnabled(true);
    secondButton->setEnabled(true);
}

// ---- negative / positive ----

PositiveNegativeButtonContentDialogComponent::PositiveNegativeButtonContentDialogComponent(
    const Listener& positive, bool positiveOnce, const Listener& negative, bool negativeOnce,
    const PositiveNegativeButtonType& type)
    : PositiveNegativeButtonContentDialogComponent(positive, positiveOnce, text(type.getPositiveText()), negative,
                                                   negativeOnce, text(type.getNegativeText())) {}

// Callers name the positive side first, while the base receives the negative side first. With
// YES_NO, firstButton is therefore the red one with the system_no text and secondButton the green
// one with system_yes. Text, icon, colour, use-once flag and listener are all swapped; missing one
// would, for instance, run the positive listener from the red button.
PositiveNegativeButtonContentDialogComponent::PositiveNegativeButtonContentDialogComponent(
    const Listener& positive, bool positiveOnce, const String& positiveText, const Listener& negative,
    bool negativeOnce, const String& negativeText)
    : TwoButtonContentDialogComponent(negativeText, positiveText,
                                      iconOf(loader::ApplicationInternalTextureManager::BUTTON_NO_ICON),
                                      iconOf(loader::ApplicationInternalTextureManager::BUTTON_YES_ICON),
                                      ButtonType::RED, negativeOnce, ButtonType::GREEN, positiveOnce, negative,
                                      positive) {}

}  // namespace velmoria::ui
