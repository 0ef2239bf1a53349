/*
 * Feeds an actor's touch events to a gesture detector and passes what it reports on to the
 * listener's callbacks. On drags and touch ups, handle stores the event and the actor before it
 * calls the detector, because the adapter reads both from its owner while the detector runs.
 * Positions are made local through scratch vectors that all instances share, so a converted value
 * must be used or copied before the next conversion. The raw touchDown and touchUp callbacks run
 * after the detector has seen the same event, so a gesture reported during a touch up comes before
 * touchUp.
 */
#include "engine/scene2d/utils/ActorGestureListener.h"

#include "engine/scene2d/Actor.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"

namespace ruv::scene2d::utils {

using math::Vector2;

// Turns the detector's findings into the listener's callbacks, in local coordinates.
class ActorGestureListener::Adapter : public backend::GestureDetector::GestureAdapter {
public:
    // The owner is still under construction when it passes itself here, so only the pointer may be
    // stored.
    explicit Adapter(ActorGestureListener* owner) : owner(owner) {}

    bool tap(float x, float y, int32_t count, int32_t button) override {
        // No event is held until the first drag or touch up, and a gesture reported before that
        // reaches no callback.
        if (!owner->event) return true;
        // This reference keeps the event alive if the callback leads to another event being
        // handled, which replaces owner->event.
        Ref<InputEvent> event = owner->event;
        Vector2& p = toLocal(x, y);
        owner->tap(*event, p.x, p.y, count, button);
        return true;
    }
    bool longPress(float x, float y) override {
        Vector2& p = toLocal(x, y);
        // Needs no stored event, since the callback takes the actor, and its result goes back to
        // the detector.
        return owner->longPress(owner->actor, p.x, p.y);
    }
    bool fling(float velocityX, float velocityY, int32_t button) override {
        if (!owner->event) return true;
        Ref<InputEvent> event = owner->event;
        tmpCoords.set(velocityX, velocityY);
        // A velocity has no position, so only the actor's axes apply to it, not its offset.
        owner->stageToLocalAmount(tmpCoords);
        owner->fling(*event, tmpCoords.x, tmpCoords.y, button);
        return true;
    }
    bool pan(float x, float y, float deltaX, float deltaY) override {
        if (!owner->event) return true;
        Ref<InputEvent> event = owner->event;
        tmpCoords.set(deltaX, deltaY);
        owner->stageToLocalAmount(tmpCoords);
        // The delta is copied out first because toLocal overwrites the same tmpCoords.
        deltaX = tmpCoords.x;
        deltaY = tmpCoords.y;
        Vector2& p = toLocal(x, y);
        owner->pan(*event, p.x, p.y, deltaX, deltaY);
        return true;
    }
    bool panStop(float x, float y, int32_t pointer, int32_t button) override {
        if (!owner->event) return true;
        Ref<InputEvent> event = owner->event;
        Vector2& p = toLocal(x, y);
        owner->panStop(*event, p.x, p.y, pointer, button);
        return true;
    }
    bool zoom(float initialDistance, float distance) override {
        if (!owner->event) return true;
        Ref<InputEvent> event = owner->event;
        owner->zoom(*event, initialDistance, distance);
        return true;
    }
    bool pinch(const Vector2& stageInitialPointer1, const Vector2& stageInitialPointer2,
               const Vector2& stagePointer1, const Vector2& stagePointer2) override {
        // The actor is required here because the four points are converted on it directly, without
        // the fallback in toLocal.
        if (!owner->event || !owner->actor) return true;
        Ref<InputEvent> event = owner->event;
        owner->actor->stageToLocalCoordinates(initialPointer1.set(stageInitialPointer1));
        owner->actor->stageToLocalCoordinates(initialPointer2.set(stageInitialPointer2));
        owner->actor->stageToLocalCoordinates(pointer1.set(stagePointer1));
        owner->actor->stageToLocalCoordinates(pointer2.set(stagePointer2));
        owner->pinch(*event, initialPointer1, initialPointer2, pointer1, pointer2);
        return true;
    }

    // Cleared by the owner's destructor; the detector may outlive it briefly.
    ActorGestureListener* owner;

private:
    // Returns the shared tmpCoords, not a copy; without an actor it holds the stage coordinates
    // unchanged.
    Vector2& toLocal(float x, float y) {
        tmpCoords.set(x, y);
        if (owner->actor) owner->actor->stageToLocalCoordinates(tmpCoords);
        return tmpCoords;
    }

    // All four points are needed at once, so they cannot share the one scratch vector.
    Vector2 initialPointer1, initialPointer2, pointer1, pointer2;
};

ActorGestureListener::ActorGestureListener() : ActorGestureListener(20, 0.4f, 1.1f, 2147483648.0f) {}

ActorGestureListener::ActorGestureListener(float halfTapSquareSize, float tapCountInterval, float longPressDuration,
                                           float maxFlingDelay)
    : detector(make<backend::GestureDetector>(halfTapSquareSize, tapCountInterval, longPressDuration, maxFlingDelay,
                                              make<Adapter>(this))) {}

ActorGestureListener::~ActorGestureListener() = default;

// Converts the amount and the stage origin as points and subtracts them, which cancels the actor's
// offset. For an unscaled, unrotated actor at 100, 50, the amount 5, 0 becomes -95, -50, the
// origin becomes -100, -50, and the difference is 5, 0 again. The caller may pass tmpCoords but
// not tmpCoords2, which is overwritten here.
void ActorGestureListener::stageToLocalAmount(Vector2& amount) {
    if (!actor) return;
    actor->stageToLocalCoordinates(amount);
    tmpCoords2.set(0, 0);
    actor->stageToLocalCoordinates(tmpCoords2);
    amount.sub(tmpCoords2);
}

bool ActorGestureListener::handle(Event& e) {
    auto* input = dynamic_cast<InputEvent*>(&e);
    if (!input) return false;
    InputEvent& event = *input;
    switch (event.getType()) {
        case InputEvent::Type::touchDown: {
            actor = event.getListenerActor();
            touchDownTarget = event.getTarget();
            detector->touchDown(event.getStageX(), event.getStageY(), event.getPointer(), event.getButton());
            // Converted only after the detector call, since adapter callbacks inside it may
            // overwrite tmpCoords.
            if (actor) actor->stageToLocalCoordinates(tmpCoords.set(event.getStageX(), event.getStageY()));
            else tmpCoords.set(event.getStageX(), event.getStageY());
            touchDown(event, tmpCoords.x, tmpCoords.y, event.getPointer(), event.getButton());
            // Tested after touchDown, so a change the callback makes to the event's touch focus
            // still counts.
            if (event.getTouchFocus() && event.getStage())
                event.getStage()->addTouchFocus(Ref<EventListener>(this), event.getListenerActor(),
                                                event.getTarget(), event.getPointer(), event.getButton());
            return true;
        }
        case InputEvent::Type::touchUp: {
            // A cancelled touch resets the detector and skips the touchUp callback; the event
            // counts as not handled.
            if (event.isTouchFocusCancel()) {
                detector->reset();
                return false;
            }
            // Must come before detector->touchUp, or the adapter would hand its callbacks an older
            // event or none.
            this->event = Ref<InputEvent>(&event);
            actor = event.getListenerActor();
            detector->touchUp(event.getStageX(), event.getStageY(), event.getPointer(), event.getButton());
            if (actor) actor->stageToLocalCoordinates(tmpCoords.set(event.getStageX(), event.getStageY()));
            else tmpCoords.set(event.getStageX(), event.getStageY());
            touchUp(event, tmpCoords.x, tmpCoords.y, event.getPointer(), event.getButton());
            return true;
        }
        // Drags have no raw callback of their own; they reach the listener only as gestures.
        case InputEvent::Type::touchDragged:
            this->event = Ref<InputEvent>(&event);
            actor = event.getListenerActor();
            detector->touchDragged(event.getStageX(), event.getStageY(), event.getPointer());
            return true;
        default:
            return false;
    }
}

// The defaults do nothing, so a subclass overrides only the gestures it wants.
void ActorGestureListener::touchDown(InputEvent&, float, float, int32_t, int32_t) {}
void ActorGestureListener::touchUp(InputEvent&, float, float, int32_t, int32_t) {}
void ActorGestureListener::tap(InputEvent&, float, float, int32_t, int32_t) {}
bool ActorGestureListener::longPress(Actor*, float, float) { return false; }
void ActorGestureListener::fling(InputEvent&, float, float, int32_t) {}
void ActorGestureListener::pan(InputEvent&, float, float, float, float) {}
void ActorGestureListener::panStop(InputEvent&, float, float, int32_t, int32_t) {}
void ActorGestureListener::zoom(InputEvent&, float, float) {}
void ActorGestureListener::pinch(InputEvent&, const Vector2&, const Vector2&, const Vector2&, const Vector2&) {}

}  // namespace ruv::scene2d::utils
