#pragma once
// Gives an actor gestures (tap, long press, fling, pan, pan stop, zoom, pinch)
// instead of raw touches: its touch events, in stage coordinates, feed a gesture
// detector of its own, and the detector's findings come back to the overridable
// callbacks below with positions in the actor's local coordinates.

#include "engine/backend_ios/core/GestureDetector.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/EventListener.h"

#include <cstdint>

namespace ruv::scene2d {
class Actor;
class InputEvent;
}  // namespace ruv::scene2d

namespace ruv::scene2d::utils {

class ActorGestureListener : public EventListener {
public:
    // Half tap square 20, taps 0.4 s apart, long press 1.1 s, no fling limit.
    ActorGestureListener();
    // Sizes in stage units, times in seconds.
    ActorGestureListener(float halfTapSquareSize, float tapCountInterval, float longPressDuration,
                         float maxFlingDelay);
    ~ActorGestureListener() override;

    bool handle(Event& event) override;

    virtual void touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button);
    virtual void touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button);
    virtual void tap(InputEvent& event, float x, float y, int32_t count, int32_t button);
    // Fired from the detector's timer: gets the actor, not an event.
    virtual bool longPress(Actor* actor, float x, float y);
    virtual void fling(InputEvent& event, float velocityX, float velocityY, int32_t button);
    virtual void pan(InputEvent& event, float x, float y, float deltaX, float deltaY);
    virtual void panStop(InputEvent& event, float x, float y, int32_t pointer, int32_t button);
    // Distances in stage units.
    virtual void zoom(InputEvent& event, float initialDistance, float distance);
    // The vectors belong to the listener and change at the next pinch.
    virtual void pinch(InputEvent& event, const math::Vector2& initialPointer1, const math::Vector2& initialPointer2,
                       const math::Vector2& pointer1, const math::Vector2& pointer2);
    virtual backend::GestureDetector& getGestureDetector() { return *detector; }
    virtual Actor* getTouchDownTarget() const { return touchDownTarget; }

protected:
    // Shared by all instances (main thread only).
    static inline math::Vector2 tmpCoords, tmpCoords2;

private:
    class Adapter;
    friend class Adapter;

    // Amount (velocity or delta) into the actor's axes, without its translation.
    void stageToLocalAmount(math::Vector2& amount);

    Ref<backend::GestureDetector> detector;
    // The last touch-dragged or touch-up event; the detector's callbacks run inside
    // its handling. Held so a pooled event the pool dropped never dangles.
    Ref<InputEvent> event;
    // Plain links: the listener lives on the actor, and a touch target is on the stage.
    Actor* actor = nullptr;
    Actor* touchDownTarget = nullptr;
};

}  // namespace ruv::scene2d::utils
