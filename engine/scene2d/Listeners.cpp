// Input, change and focus listeners, and the input event's coordinate helper.
#include "engine/math/Vector2.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/ChangeListener.h"
#include "engine/scene2d/FocusListener.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/Stage.h"

namespace ruv::scene2d {

// Converts stage positions to an actor's local ones and sorts incoming events to the handler for
// their kind. Each handle() first casts the event to the class it serves and returns false for
// another class. Input events then go by type: keys straight to their handlers, the rest after
// their position has been converted through toCoordinates(). The answer of handle() comes from the
// handler for some types and is fixed for others. Change and focus events are passed on with the
// event's target, and their listeners answer false in every case.
math::Vector2& InputEvent::toCoordinates(Actor* actor, math::Vector2& v) const {
    v.set(stageX, stageY);
    actor->stageToLocalCoordinates(v);
    return v;
}

bool InputListener::handle(Event& e) {
    auto* event = dynamic_cast<InputEvent*>(&e);
    if (!event) return false;

    // Key types return here, before the conversion below, so a key event needs no listener actor:
    // toCoordinates() calls through that pointer unchecked.
    switch (event->getType()) {
        case InputEvent::Type::keyDown:
            return keyDown(*event, event->getKeyCode());
        case InputEvent::Type::keyUp:
            return keyUp(*event, event->getKeyCode());
        case InputEvent::Type::keyTyped:
            return keyTyped(*event, event->getCharacter());
        default:
            break;
    }

    // tmpCoords is shared by all input listeners, so a handler that fires another input event may
    // overwrite it. Handlers take x and y by value and keep their own; code added after a handler
    // call must not read tmpCoords again.
    event->toCoordinates(event->getListenerActor(), tmpCoords);

    switch (event->getType()) {
        case InputEvent::Type::touchDown: {
            bool handled = touchDown(*event, tmpCoords.x, tmpCoords.y, event->getPointer(), event->getButton());
            // An event fired by hand outside a stage has no touch focus to register with.
            Stage* stage = event->getStage();
            // The handler has already run, so its answer decides: a touchDown returning false
            // registers nothing, and neither does an event whose touchFocus flag was cleared.
            if (handled && event->getTouchFocus() && stage) {
                stage->addTouchFocus(Ref<EventListener>(this), event->getListenerActor(),
                                                 event->getTarget(), event->getPointer(), event->getButton());
            }
            return handled;
        }
        case InputEvent::Type::touchUp:
            // For a cancelled focus the stage position is kCancelCoordinate, so x and y are no
            // real place; a handler tells this by the event's isTouchFocusCancel().
            touchUp(*event, tmpCoords.x, tmpCoords.y, event->getPointer(), event->getButton());
            return true;
        case InputEvent::Type::touchDragged:
            touchDragged(*event, tmpCoords.x, tmpCoords.y, event->getPointer());
            return true;
        case InputEvent::Type::mouseMoved:
            return mouseMoved(*event, tmpCoords.x, tmpCoords.y);
        case InputEvent::Type::scrolled:
            return scrolled(*event, tmpCoords.x, tmpCoords.y, event->getScrollAmountX(), event->getScrollAmountY());
        case InputEvent::Type::enter:
            // Enter and exit answer false whatever their handlers do, unlike touchUp and
            // touchDragged, which answer true even with the empty defaults.
            enter(*event, tmpCoords.x, tmpCoords.y, event->getPointer(), event->getRelatedActor());
            return false;
        case InputEvent::Type::exit:
            exit(*event, tmpCoords.x, tmpCoords.y, event->getPointer(), event->getRelatedActor());
            return false;
        default:
            return false;
    }
}

// Because the default declines, a subclass overriding only touchUp or touchDragged gets no touch
// focus through this listener.
bool InputListener::touchDown(InputEvent&, float, float, int32_t, int32_t) { return false; }
void InputListener::touchUp(InputEvent&, float, float, int32_t, int32_t) {}
void InputListener::touchDragged(InputEvent&, float, float, int32_t) {}
bool InputListener::mouseMoved(InputEvent&, float, float) { return false; }
void InputListener::enter(InputEvent&, float, float, int32_t, Actor*) {}
void InputListener::exit(InputEvent&, float, float, int32_t, Actor*) {}
bool InputListener::scrolled(InputEvent&, float, float, float, float) { return false; }
bool InputListener::keyDown(InputEvent&, int32_t) { return false; }
bool InputListener::keyUp(InputEvent&, int32_t) { return false; }
bool InputListener::keyTyped(InputEvent&, char16_t) { return false; }

bool ChangeListener::handle(Event& event) {
    if (auto* change = dynamic_cast<ChangeEvent*>(&event)) changed(*change, event.getTarget());
    return false;
}

bool FocusListener::handle(Event& event) {
    auto* focus = dynamic_cast<FocusEvent*>(&event);
    if (!focus) return false;
    switch (focus->getType()) {
        case FocusEvent::Type::keyboard:
            keyboardFocusChanged(*focus, event.getTarget(), focus->isFocused());
            break;
        case FocusEvent::Type::scroll:
            scrollFocusChanged(*focus, event.getTarget(), focus->isFocused());
            break;
    }
    return false;
}

void FocusListener::keyboardFocusChanged(FocusEvent&, Actor*, bool) {}
void FocusListener::scrollFocusChanged(FocusEvent&, Actor*, bool) {}

}  // namespace ruv::scene2d
