#pragma once
// Detects clicks on the actor it is added to: a press and a release over the actor,
// or within a tolerance square around the press point. Counts quick successive taps
// and keeps the pressed and hover state buttons draw from. Override clicked().

#include "engine/scene2d/InputListener.h"

#include <cstdint>

namespace ruv::scene2d {
class Actor;
}

namespace ruv::scene2d::utils {

class ClickListener : public InputListener {
public:
    // Seconds isVisualPressed stays true after a press; one value for all listeners.
    static inline float visualPressedDuration = 0.1f;

    ClickListener() = default;
    // button: the button accepted on pointer 0; -1 accepts any.
    explicit ClickListener(int32_t button) : button(button) {}

    bool touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    void touchDragged(InputEvent& event, float x, float y, int32_t pointer) override;
    void touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    void enter(InputEvent& event, float x, float y, int32_t pointer, Actor* fromActor) override;
    void exit(InputEvent& event, float x, float y, int32_t pointer, Actor* toActor) override;

    // The current press produces no click.
    virtual void cancel();
    virtual void clicked(InputEvent& event, float x, float y);
    // Over the actor or one of its descendants, or still within the tap square.
    virtual bool isOver(Actor* actor, float x, float y);
    virtual bool inTapSquare(float x, float y) const;
    virtual bool inTapSquare() const { return touchDownX != -1; }
    virtual void invalidateTapSquare() {
        touchDownX = -1;
        touchDownY = -1;
    }
    virtual bool isPressed() const { return pressed; }
    // Also true for visualPressedDuration after the press ended.
    virtual bool isVisualPressed();
    virtual void setVisualPressed(bool visualPressed);
    // Hovered by the mouse or pressed.
    virtual bool isOver() const { return over || pressed; }
    virtual void setTapSquareSize(float halfTapSquareSize) { tapSquareSize = halfTapSquareSize; }
    virtual float getTapSquareSize() const { return tapSquareSize; }
    virtual void setTapCountInterval(float tapCountInterval);
    virtual int32_t getTapCount() const { return tapCount; }
    virtual void setTapCount(int32_t tapCount) { this->tapCount = tapCount; }
    virtual float getTouchDownX() const { return touchDownX; }
    virtual float getTouchDownY() const { return touchDownY; }
    virtual int32_t getPressedButton() const { return pressedButton; }
    virtual int32_t getPressedPointer() const { return pressedPointer; }
    virtual int32_t getButton() const { return button; }
    virtual void setButton(int32_t button) { this->button = button; }

protected:
    float tapSquareSize = 14;
    float touchDownX = -1, touchDownY = -1;
    int32_t pressedPointer = -1;
    int32_t pressedButton = -1;
    int32_t button = 0;
    bool pressed = false;
    bool over = false;
    bool cancelled = false;
    // Milliseconds (monotonic clock) at which the visual press ends; 0 for none.
    int64_t visualPressedTime = 0;
    // Nanoseconds between touch-ups that still count as one series.
    int64_t tapCountInterval = 400000000;
    int32_t tapCount = 0;
    int64_t lastTapTime = 0;
};

}  // namespace ruv::scene2d::utils
