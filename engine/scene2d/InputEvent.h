#pragma once
// One touch, mouse, scroll or key input in stage coordinates, fired by the stage.

#include "engine/scene2d/Event.h"
#include "engine/utils/lang/EnumNames.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace ruv::math {
class Vector2;
}

namespace ruv::scene2d {

class InputEvent : public Event {
public:
    enum class Type { touchDown, touchUp, touchDragged, mouseMoved, enter, exit, scrolled, keyDown, keyUp, keyTyped };
    static constexpr EnumNames<Type, 10> typeNames{u"ruv.scene2d.InputEvent$Type",
                                                   {u"touchDown", u"touchUp", u"touchDragged", u"mouseMoved",
                                                    u"enter", u"exit", u"scrolled", u"keyDown", u"keyUp",
                                                    u"keyTyped"}};

    // The stage position the stage gives the touch-up of a cancelled touch focus.
    static constexpr float kCancelCoordinate = -2147483648.0f;

    virtual float getStageX() const { return stageX; }
    virtual void setStageX(float stageX) { this->stageX = stageX; }
    virtual float getStageY() const { return stageY; }
    virtual void setStageY(float stageY) { this->stageY = stageY; }
    virtual Type getType() const { return type; }
    virtual void setType(Type type) { this->type = type; }
    virtual int32_t getPointer() const { return pointer; }
    virtual void setPointer(int32_t pointer) { this->pointer = pointer; }
    virtual int32_t getButton() const { return button; }
    virtual void setButton(int32_t button) { this->button = button; }
    virtual int32_t getKeyCode() const { return keyCode; }
    virtual void setKeyCode(int32_t keyCode) { this->keyCode = keyCode; }
    virtual char16_t getCharacter() const { return character; }
    virtual void setCharacter(char16_t character) { this->character = character; }
    virtual float getScrollAmountX() const { return scrollAmountX; }
    virtual float getScrollAmountY() const { return scrollAmountY; }
    virtual void setScrollAmountX(float scrollAmount) { scrollAmountX = scrollAmount; }
    virtual void setScrollAmountY(float scrollAmount) { scrollAmountY = scrollAmount; }
    // For enter the actor the pointer came from, for exit the one it goes to.
    virtual Actor* getRelatedActor() const { return relatedActor; }
    virtual void setRelatedActor(Actor* relatedActor) { this->relatedActor = relatedActor; }
    // The stage position in the actor's local coordinates, written into v.
    virtual math::Vector2& toCoordinates(Actor* actor, math::Vector2& v) const;
    // A touch-up the stage sent because it cancelled a touch focus.
    virtual bool isTouchFocusCancel() const { return stageX == kCancelCoordinate || stageY == kCancelCoordinate; }
    virtual bool getTouchFocus() const { return touchFocus; }
    virtual void setTouchFocus(bool touchFocus) { this->touchFocus = touchFocus; }

    // Type, coordinates, pointer, key and touchFocus keep their values.
    void reset() override {
        Event::reset();
        relatedActor = nullptr;
        button = -1;
    }
    String toString() const override { return typeNames.name(type); }

private:
    Type type = Type::touchDown;
    float stageX = 0, stageY = 0;
    float scrollAmountX = 0, scrollAmountY = 0;
    int32_t pointer = 0, button = 0, keyCode = 0;
    char16_t character = 0;
    Actor* relatedActor = nullptr;
    bool touchFocus = true;
};

}  // namespace ruv::scene2d
