/*
 * Adds the path's value to the position stored by begin, not to the current one, so offsets do not
 * pile up from update to update.
 */
#include "app/ui/drag/MoveAlongAction.h"

#include "engine/scene2d/Actor.h"

namespace velmoria::ui {

void MoveAlongAction::begin() {
    ruv::scene2d::Actor& target = liveTarget();
    x = target.getX();
    y = target.getY();
}

void MoveAlongAction::update(float percent) {
    if (!path) return;
    ruv::scene2d::Actor& target = liveTarget();
    path->valueAt(value, percent);
    target.setPosition(x + value.x, y + value.y);
    if (rotate) {
        // Overwrites value, so the position must be set first.
        path->derivativeAt(value, percent);
        target.setRotation(value.angleDeg());
    }
}

void MoveAlongAction::reset() {
    TemporalAction::reset();
    path = nullptr;
}

}  // namespace velmoria::ui
