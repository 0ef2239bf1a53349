#pragma once
// Detects a drag on the actor it is added to, once the pointer leaves a tolerance
// square around the press point: dragStart, then drag on every move, then dragStop
// at the release. Override the three hooks.

#include "engine/scene2d/InputListener.h"

#include <cstdint>

namespace ruv::scene2d::utils {

class DragListener : public InputListener {
public:
    bool touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    void touchDragged(InputEvent& event, float x, float y, int32_t pointer) override;
    void touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;

    virtual void dragStart(InputEvent& event, float x, float y, int32_t pointer);
    virtual void drag(InputEvent& event, float x, float y, int32_t pointer);
    virtual void dragStop(InputEvent& event, float x, float y, int32_t pointer);
    // Ends the drag and frees the pointer; no dragStop follows.
    virtual void cancel() {
        dragging = false;
        pressedPointer = -1;
    }
    virtual bool isDragging() const { return dragging; }
    virtual void setTapSquareSize(float halfTapSquareSize) { tapSquareSize = halfTapSquareSize; }
    virtual float getTapSquareSize() const { return tapSquareSize; }
    virtual float getTouchDownX() const { return touchDownX; }
    virtual float getTouchDownY() const { return touchDownY; }
    virtual float getStageTouchDownX() const { return stageTouchDownX; }
    virtual float getStageTouchDownY() const { return stageTouchDownY; }
    virtual float getDragStartX() const { return dragStartX; }
    virtual void setDragStartX(float dragStartX) { this->dragStartX = dragStartX; }
    virtual float getDragStartY() const { return dragStartY; }
    virtual void setDragStartY(float dragStartY) { this->dragStartY = dragStartY; }
    virtual float getDragX() const { return dragX; }
    virtual float getDragY() const { return dragY; }
    // Distance from the drag start to the current position.
    virtual float getDragDistance() const;
    // Movement since the previous drag.
    virtual float getDeltaX() const { return dragX - dragLastX; }
    virtual float getDeltaY() const { return dragY - dragLastY; }
    virtual int32_t getButton() const { return button; }
    virtual void setButton(int32_t button) { this->button = button; }

protected:
    float tapSquareSize = 14;
    float touchDownX = -1, touchDownY = -1;
    float stageTouchDownX = -1, stageTouchDownY = -1;
    float dragStartX = 0, dragStartY = 0;
    float dragLastX = 0, dragLastY = 0;
    float dragX = 0, dragY = 0;
    int32_t pressedPointer = -1;
    int32_t button = 0;
    bool dragging = false;
};

}  // namespace ruv::scene2d::utils
