/*
 * Follows one pointer from touch-down to release and turns its moves into strokes. Touch-down
 * opens a new path, each accepted drag adds a raw point and resolves the last path again from all
 * raw points held, and touch-up resolves it once more before closing it.
 */
#include "app/menu/screen/createuser/form/swipehandler/SwipeHandler.h"

#include <cmath>

namespace velmoria::menu::createuser {

using ruv::math::Vector2;

SwipeHandler::SwipeHandler(int32_t maxInputPoints) : maxInputPoints(maxInputPoints), inputPoints(maxInputPoints) {}

void SwipeHandler::resolve() {
    if (!drawing) return;
    // The raw points newest first: a stroke runs from where the finger was lifted back
    // to where it was put down.
    simplifier.resolve(inputPoints.view(), paths.back());
}

bool SwipeHandler::touchDown(ruv::scene2d::InputEvent&, float x, float y, int32_t pointer, int32_t button) {
    // inputPointer is 0 and is compared with both values, so only pointer 0 with button 0 starts a
    // stroke.
    if (button == 1 || pointer != inputPointer || button != inputPointer) return false;
    paths.emplace_back();
    paths.back().reserve(static_cast<size_t>(maxInputPoints));
    drawing = true;
    inputPoints.clear();
    lastPoint = Vector2(x, y);
    inputPoints.insert(lastPoint);
    resolve();
    return true;
}

void SwipeHandler::touchDragged(ruv::scene2d::InputEvent&, float x, float y, int32_t pointer) {
    if (pointer != inputPointer || !drawing) return;
    Vector2 v(x, y);
    float dx = x - lastPoint.x;
    float dy = y - lastPoint.y;
    float len = std::sqrt(dx * dx + dy * dy);
    // lastPoint moves only with an accepted point, so slow moves add up: after 3 units nothing is
    // stored, after 3 more in the same direction the distance is 6 and the point counts.
    if (len < static_cast<float>(minDistance) &&
        (inputPoints.size() > 1 || len < static_cast<float>(initialDistance)))
        return;
    inputPoints.insert(v);
    lastPoint = v;
    resolve();
}

void SwipeHandler::touchUp(ruv::scene2d::InputEvent&, float, float, int32_t pointer, int32_t) {
    if (pointer != inputPointer) return;
    // Has to come before the flag is cleared, because resolve() does nothing once drawing is
    // false.
    resolve();
    drawing = false;
}

}  // namespace velmoria::menu::createuser
