/*
 * Follows one pointer from press to release and reports a drag once it has moved far enough. Until
 * then moves are swallowed silently, and a release without a drag calls no hook. Each release ends
 * in cancel(), which frees the listener for the next press.
 */
#include "engine/scene2d/utils/DragListener.h"

#include "engine/math/Vector2.h"

#include <cmath>

namespace ruv::scene2d::utils {

bool DragListener::touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button) {
    if (pressedPointer != -1) return false;
    if (pointer == 0 && this->button != -1 && button != this->button) return false;
    pressedPointer = pointer;
    touchDownX = x;
    touchDownY = y;
    stageTouchDownX = event.getStageX();
    stageTouchDownY = event.getStageY();
    return true;
}

void DragListener::touchDragged(InputEvent& event, float x, float y, int32_t pointer) {
    if (pointer != pressedPointer) return;
    if (!dragging) {
        // Leaving on one axis is enough, and the edge still counts as inside: with size 14 and a
        // press at x = 100, 114 waits and 115 starts the drag.
        if (!(std::fabs(touchDownX - x) > tapSquareSize || std::fabs(touchDownY - y) > tapSquareSize)) return;
        dragging = true;
        dragStartX = x;
        dragStartY = y;
        dragStart(event, x, y, pointer);
        // Makes the first drag report a delta of 0; a start at 115 followed by a move to 118 then
        // gives 3.
        dragX = x;
        dragY = y;
    }
    // dragStart may have cancelled.
    if (dragging) {
        dragLastX = dragX;
        dragLastY = dragY;
        dragX = x;
        dragY = y;
        drag(event, x, y, pointer);
    }
}

void DragListener::touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t) {
    if (pointer != pressedPointer) return;
    // Runs before cancel(), so isDragging() is still true inside the hook.
    if (dragging) dragStop(event, x, y, pointer);
    cancel();
}

void DragListener::dragStart(InputEvent&, float, float, int32_t) {}
void DragListener::drag(InputEvent&, float, float, int32_t) {}
void DragListener::dragStop(InputEvent&, float, float, int32_t) {}

float DragListener::getDragDistance() const { return math::Vector2::len(dragX - dragStartX, dragY - dragStartY); }

}  // namespace ruv::scene2d::utils
