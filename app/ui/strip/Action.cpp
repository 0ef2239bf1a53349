/*
 * Carries one card through a touch: the nested listener turns press, move and release into
 * downAction, dragAction and upAction, and picks out double taps on the way. While the card is
 * carried, onCollision records the strip place under it in collidesWithNumber and scales the card
 * to match. Release reads that field: a recorded place is reported to the listeners at once,
 * otherwise the card fades and shrinks before they are told. Either way the card then leaves the
 * scene, so references are held wherever its last owner might let go during the call.
 */
#include "app/ui/strip/Action.h"

#include "app/shell/VelmoriaSettings.h"
#include "app/ui/strip/ActionsStripWidget.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/actions/ScaleToAction.h"
#include "engine/utils/Align.h"

#include <algorithm>

namespace velmoria::ui::actionwidget {

using ruv::make;
using ruv::Ref;
using ruv::scene2d::InputEvent;
using ruv::scene2d::actions::Actions;

// Pick-up, carrying and release with tap and double-tap detection.
class Action::CardTouchListener : public ruv::scene2d::InputListener {
public:
    explicit CardTouchListener(Action* card) : card(card) {}

    bool touchDown(InputEvent&, float x, float y, int32_t, int32_t button) override {
        // Refusing the press means this listener gets no drag or release for it, so the card stays
        // where it is.
        if (button == 1) return false;
        downTime = Touch::now();
        return card->downAction(x, y, true);
    }
    void touchDragged(InputEvent&, float x, float y, int32_t) override { card->dragAction(x, y); }
    void touchUp(InputEvent&, float, float, int32_t, int32_t) override {
        // Keeps the card, and with it this listener, alive while the release takes it out of the
        // scene.
        Ref<Action> held(card);
        // Only times are kept: a touch holds its actor, and the card holds this listener.
        Ref<ruv::scene2d::Actor> actor(card);
        Touch up(actor, Touch::now()), down(actor, downTime);
        if (Touch::isTap(&up, &down)) {
            Touch last(actor, lastTapTime.value_or(0));
            // A completed pair clears the stored time, so three quick taps give one double tap and
            // the third tap starts a new pair. The 0 given to last is only a filler, as
            // lastTapTime is tested first.
            if (lastTapTime && Touch::isDoubleTap(&last, &up)) {
                card->onDoubleTap();
                lastTapTime.reset();
            } else {
                lastTapTime = up.getTime();
            }
        }
        // Comes after the tap handling because it can detach the card and clears the collision
        // number.
        card->upAction(true);
    }

private:
    Action* card;  // the listener lives on the card
    int64_t downTime = 0;
    std::optional<int64_t> lastTapTime;
};

Action::Action(const ruv::String& texturePath, int32_t orderNumber, int32_t size, float x, float y, bool visible,
               IStripHost* game, int32_t actionNumber)
    : Image(game->getScreenTextureRegion(texturePath)), texturePath(texturePath), actionNumber(actionNumber),
      orderNumber(orderNumber), actualSize(static_cast<float>(size)), draggable(visible), game(game) {
    // The size has to be set before the origin, since the centre is worked out from the current
    // width and height.
    setBounds(x, y, actualSize, actualSize);
    setOrigin(ruv::utils::Align::center);
    setVisible(visible);
    Action::setDragListener();
    initialPositionX = getX();
}

Action::~Action() = default;

// One rectangle is refilled on every call, so a caller that needs the old values after another
// call must copy them.
const ruv::math::Rectangle& Action::getReactionArea() {
    if (!reactionArea) reactionArea.emplace();
    ruv::math::Vector2 at(0, 0);
    localToStageCoordinates(at);
    reactionArea->set(at.x, at.y, getWidth(), getHeight());
    return *reactionArea;
}

void Action::resetPositionX(bool animated) { movePositionX(initialPositionX.value_or(0), animated); }

void Action::movePositionX(float x, bool animated) {
    // Drops every running action, a resize or entry animation included, not just an earlier move.
    clearActions();
    if (animated)
        addAction(Actions::moveTo(x, getY()));
    else
        moveBy(x - getWidth() / 2, 0);
}

void Action::addActionListener(ActionListener* listener) {
    if (std::find(actionListeners.begin(), actionListeners.end(), listener) == actionListeners.end())
        actionListeners.push_back(listener);
}

void Action::removeActionListener(ActionListener* listener) { std::erase(actionListeners, listener); }

void Action::setDragListener() {
    dragListener = make<CardTouchListener>(this);
    addListener(dragListener);
}

void Action::setClickable() { setTouchable(ruv::scene2d::Touchable::enabled); }

bool Action::downAction(float x, float y, bool centre) {
    // Brings the card's centre under the finger: on a card 80 wide, a press at x 10 moves it by 10
    // - 40 = -30. Coordinates are local to the card, so dragAction can use the same sum for each
    // move.
    if (centre) moveBy(x - getWidth() / 2, y - getHeight() / 2);
    // Walks a copy, so a listener may add or remove listeners from inside the callback.
    for (ActionListener* listener : std::vector<ActionListener*>(actionListeners)) listener->onActionDrag(this);
    if (actionsStripWidget) actionsStripWidget->setDraggedAction(this);
    setZIndex(100);
    draggable = true;
    return true;
}

void Action::dragAction(float x, float y) { moveBy(x - getWidth() / 2, y - getHeight() / 2); }

void Action::notifyDrop(int32_t collisionNumber) {
    for (ActionListener* listener : std::vector<ActionListener*>(actionListeners))
        listener->onActionDrop(this, collisionNumber);
}

// The dragListener field still holds the listener after its removal, which matters because this
// can run inside that listener's own touchUp.
void Action::detachFromScene() {
    removeListener(dragListener);
    remove();
}

void Action::upAction(bool animated) {
    // Leaving the scene may release the last outside reference, yet collidesWithNumber is still
    // written at the end.
    Ref<Action> self(this);
    clickable = false;
    draggable = false;
    if (actionsStripWidget) actionsStripWidget->setDraggedAction(nullptr);
    if (collidesWithNumber == NO_COLLISION_NUMBER) {
        // Runs as an action, so even without animation the card leaves when its actions are next
        // processed, not within this call. Clearing the card's actions before then would cancel
        // the drop notice and the removal too.
        auto vanish = ruv::backend::Runnable::of([this] {
            Ref<Action> held(this);
            setVisible(false);
            notifyDrop(NO_COLLISION_NUMBER);
            detachFromScene();
        });
        if (animated)
            addAction(Actions::sequence(
                Actions::parallel(Actions::fadeOut(DETACH_ANIM_ALPHA_DURATION),
                                  Actions::scaleTo(DETACH_ANIM_SCALE_FINISH_VALUE, DETACH_ANIM_SCALE_FINISH_VALUE,
                                                   DETACH_ANIM_SCALE_DURATION, &DETACH_ANIM_SCALE_INTERPOLATION)),
                Actions::run(vanish)));
        else
            addAction(Actions::run(vanish));
    } else {
        notifyDrop(collidesWithNumber);
        detachFromScene();
    }
    // Reset only after notifyDrop has passed the place on.
    collidesWithNumber = NO_COLLISION_NUMBER;
}

void Action::onDoubleTap() {
    if (shell::VelmoriaSettings::isRunningOnMobileDevice()) return;
    if (actionsStripWidget) actionsStripWidget->onActionDoubleTap(this);
}

// Acts only on changes. For the numbers 2, 2, 3, -1 the strip gets start(2), nothing, start(3),
// then finish(-1); moving straight from one place to another sends no finish between them. With no
// strip, or a full one, it returns before touching any state.
void Action::onCollision(int32_t collisionNumber, int32_t biggerSize, int32_t smallerSize) {
    if (!actionsStripWidget || !actionsStripWidget->isNotFull()) return;
    if (collisionNumber != NO_COLLISION_NUMBER) {
        if (collisionNumber == collidesWithNumber) return;
        collidesWithNumber = collisionNumber;
        actionsStripWidget->performCollisionWithNumberStart(collisionNumber);
        resizeWithAnimation(static_cast<float>(biggerSize));
    } else {
        if (collidesWithNumber == NO_COLLISION_NUMBER) return;
        collidesWithNumber = NO_COLLISION_NUMBER;
        actionsStripWidget->performCollisionWithNumberFinish(NO_COLLISION_NUMBER);
        resizeWithAnimation(static_cast<float>(smallerSize));
    }
}

// Only the scale changes; actualSize stays the base, so repeated calls do not compound. Growing a
// card of 80 to 120 gives scale 1.5, and going back to 80 gives 1. A resize still running is
// finished first, so that two actions do not drive the scale together.
void Action::resizeWithAnimation(float size) {
    // A pooled action may serve another actor once it has ended.
    if (actualScaleAction && actualScaleAction->getActor() == this) actualScaleAction->finish();
    float scale = size / actualSize;
    actualScaleAction =
        Actions::scaleTo(scale, scale, RESIZE_ANIM_SCALE_DURATION, &RESIZE_ANIM_SCALE_INTERPOLATION);
    addAction(actualScaleAction);
}

void Action::showWithAnimation() {
    // Alpha and scale take their starting values before the card becomes visible, otherwise it
    // could flash at full size.
    getColor().a = 0;
    setScale(ATTACH_ANIM_SCALE_START_VALUE);
    setVisible(true);
    addAction(Actions::parallel(Actions::fadeIn(ATTACH_ANIM_ALPHA_DURATION),
                                Actions::scaleTo(ATTACH_ANIM_SCALE_FINISH_VALUE, ATTACH_ANIM_SCALE_FINISH_VALUE,
                                                 ATTACH_ANIM_SCALE_DURATION, &ATTACH_ANIM_SCALE_INTERPOLATION)));
}

}  // namespace velmoria::ui::actionwidget
