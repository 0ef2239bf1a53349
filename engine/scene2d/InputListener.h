#pragma once
// Turns input events into one overridable handler per input type, with the stage
// position converted into the listener actor's local coordinates. A listener whose
// touchDown returns true becomes a touch focus of the stage and then receives that
// pointer's drags and release wherever the pointer goes.

#include "engine/scene2d/EventListener.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/math/Vector2.h"

#include <cstdint>

namespace ruv::scene2d {

class InputListener : public EventListener {
public:
    bool handle(Event& event) override;
    virtual bool touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button);
    virtual void touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button);
    virtual void touchDragged(InputEvent& event, float x, float y, int32_t pointer);
    virtual bool mouseMoved(InputEvent& event, float x, float y);
    // fromActor / toActor: the event's related actor.
    virtual void enter(InputEvent& event, float x, float y, int32_t pointer, Actor* fromActor);
    virtual void exit(InputEvent& event, float x, float y, int32_t pointer, Actor* toActor);
    virtual bool scrolled(InputEvent& event, float x, float y, float amountX, float amountY);
    virtual bool keyDown(InputEvent& event, int32_t keycode);
    virtual bool keyUp(InputEvent& event, int32_t keycode);
    virtual bool keyTyped(InputEvent& event, char16_t character);

protected:
    // Shared by every input listener (main thread only); handlers get copies.
    static inline math::Vector2 tmpCoords;
};

}  // namespace ruv::scene2d
