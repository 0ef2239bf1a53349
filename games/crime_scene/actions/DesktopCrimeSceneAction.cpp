/*
 * Handles pointer presses on a map object's card: the listener remembers one pointer, starts a
 * 0.15 s timer on the press, and passes drags on to the card only once that timer has fired. The
 * release sorts out what happened: a dragged object is dropped or put back, a tap is timed against
 * the one before it, and any other release ends there. One timer serves both the hold and the
 * delayed click, so a cancel drops whichever of them is waiting.
 */
#include "games/crime_scene/actions/DesktopCrimeSceneAction.h"

#include "app/shell/VelmoriaSettings.h"
#include "app/ui/drag/Touch.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "games/crime_scene/actions/DelayedSteps.h"
#include "games/crime_scene/actions/GameObject.h"

#include <optional>

namespace velmoria::crime_scene {

class DesktopCrimeSceneAction::DesktopCardListener : public ruv::scene2d::InputListener {
public:
    static constexpr int32_t RIGHT_MOUSE_BUTTON = 1;

    explicit DesktopCardListener(DesktopCrimeSceneAction* card) : card(card) {}

    bool touchDown(ruv::scene2d::InputEvent&, float x, float y, int32_t pointer, int32_t button) override {
        // Refused before anything is stored, so a second finger leaves the first one's pointer,
        // timer and press time as they were.
        if (button == RIGHT_MOUSE_BUTTON || heldPointer != NO_POINTER) return false;
        heldPointer = pointer;
        // Also drops the delayed step of an earlier click, which would otherwise let the card go
        // in the middle of this press.
        timer.cancel();
        downTime = ui::Touch::now();
        card->setDelayedActionStarted(false);
        // Lifted only once the press is held: a click or a double click leaves it lying.
        ruv::WeakRef<DesktopCrimeSceneAction> self(card);
        timer.later(DELAY, [self, x, y] {
            auto c = self.lock();
            if (!c) return;
            c->setDelayedActionStarted(true);
            c->downAction(x, y, true);
        });
        return true;
    }
    void touchDragged(ruv::scene2d::InputEvent&, float x, float y, int32_t pointer) override {
        if (pointer == heldPointer && card->isDelayedActionStarted()) card->dragAction(x, y);
    }
    void touchUp(ruv::scene2d::InputEvent&, float, float, int32_t pointer, int32_t) override {
        if (pointer != heldPointer) return;
        heldPointer = NO_POINTER;
        ruv::Ref<DesktopCrimeSceneAction> held(card);
        timer.cancel();
        // Read after the cancel and before the reset: no lift can come in later, and the branch
        // below still learns whether one took place.
        const bool started = card->isDelayedActionStarted();
        card->setDelayedActionStarted(false);
        GameObject* object = card->getGameObject();
        if (object && object->isDragging()) {
            if (started)
                card->upAction(false);
            else
                object->resetPosition();
            return;
        }
        // Only times are kept: a touch record holds its actor, and the card holds this listener.
        ruv::Ref<ruv::scene2d::Actor> actor(card);
        const ui::Touch up(actor, ui::Touch::now()), down(actor, downTime);
        if (!ui::Touch::isTap(&up, &down)) return;
        const ui::Touch last(actor, lastTapTime.value_or(0));
        if (lastTapTime && ui::Touch::isDoubleTap(&last, &up)) {
            // Forgotten, so that a third quick tap starts a new count instead of pairing with the
            // second.
            lastTapTime.reset();
            return;
        }
        if (lastTapTime) {
            // A later click on a taken object: its card is let go once the object is back.
            ruv::WeakRef<DesktopCrimeSceneAction> self(card);
            timer.later(DELAY, [self] {
                auto c = self.lock();
                if (c && c->getParent()) c->upAction(false);
            });
        }
        lastTapTime = up.getTime();
    }

private:
    static constexpr int32_t NO_POINTER = -1;
    DesktopCrimeSceneAction* card;  // the listener lives on the card
    int32_t heldPointer = NO_POINTER;
    int64_t downTime = 0;
    std::optional<int64_t> lastTapTime;
    DelayedSteps timer;
};

DesktopCrimeSceneAction::DesktopCrimeSceneAction(const ruv::String& texturePath, int32_t orderNumber, int32_t size,
                                                 ui::IStripHost* game, int32_t actionNumber, GameObject* gameObject)
    : CrimeSceneAction(texturePath, orderNumber, size, game, actionNumber, gameObject) {
    // HD pictures are drawn larger: the suffix of the pack in use tells without the settings.
    using Packs = shell::VelmoriaSettings::AssetsPackDefinition;
    // The factor applies to the size the base constructor left: a card 200 wide becomes 90 wide.
    if (Packs::getAssetsPackSuffix() == Packs::HD.getPackSuffix())
        setSize(getWidth() * DEFAULT_DESKTOP_DOWNSCALE, getHeight() * DEFAULT_DESKTOP_DOWNSCALE);
}

// A virtual call made by the base constructor still runs the base version, so the finished card
// needs this call of its own, as GameObject makes it. It only adds, so earlier listeners must be
// cleared first.
void DesktopCrimeSceneAction::setDragListener() {
    dragListener = ruv::make<DesktopCardListener>(this);
    addListener(dragListener);
}

bool DesktopCrimeSceneAction::isDelayedActionStarted() {
    std::lock_guard guard(lock);
    return delayedActionStarted;
}

void DesktopCrimeSceneAction::setDelayedActionStarted(bool started) {
    std::lock_guard guard(lock);
    delayedActionStarted = started;
}

}  // namespace velmoria::crime_scene
