/*
 * Moves a figure along a circle street: the factory stores the circle, the finish and the timing,
 * begin() builds the arc from them, and update() places the figure's point on that arc.
 */
#include "games/on_the_trail/figures/ActionMoveCircular.h"

#include "games/on_the_trail/figures/CircleArc.h"
#include "games/on_the_trail/figures/PositionPoint.h"
#include "games/on_the_trail/map/controller/MapController.h"

namespace velmoria::games::on_the_trail {

ActionMoveCircular::ActionMoveCircular() = default;
ActionMoveCircular::~ActionMoveCircular() = default;

ruv::Ref<ActionMoveCircular> ActionMoveCircular::moveCircular(float finishX, float finishY,
                                                              controller::Direction direction,
                                                              const controller::Circle& circle,
                                                              PositionPoint* positionPoint, bool menuBorder,
                                                              float moveDuration, float moveDurationRatio) {
    auto a = ruv::make<ActionMoveCircular>();
    a->finishX_ = finishX;
    a->finishY_ = finishY;
    a->direction_ = direction;
    a->center_ = {circle.getCenterX(), circle.getCenterY()};
    a->rx_ = circle.getRX();
    a->ry_ = circle.getRY();
    // Kept as a plain pointer and used in begin() and update(), so the point must outlive the
    // action.
    a->positionPoint_ = positionPoint;
    a->menuBorder_ = menuBorder;
    a->moveDuration_ = moveDuration;
    a->moveDurationRatio_ = moveDurationRatio;
    return a;
}

void ActionMoveCircular::begin() {
    ruv::math::Vector2 center = center_;
    if (menuBorder_) center.x += PositionPoint::MENU_BORDER_SHIFT;
    // The arc starts from where the point stands now, not where it stood when the action was made,
    // so queued moves join up.
    arc_ = std::make_unique<CircleArc>(center, rx_, ry_, positionPoint_->getMapPoint(),
                                       ruv::math::Vector2(finishX_, finishY_), direction_);
    startAngle_ = arc_->getStartAngle();
    finalAngle_ = arc_->getFinalAngle();
    // Longer arcs take longer: base 0.5, ratio 0.2 and sweep 2 give 0.9.
    setDuration(moveDuration_ + moveDurationRatio_ * arc_->getSweep());
}

void ActionMoveCircular::update(float percent) {
    // Without an arc, before begin(), the point stays put.
    if (arc_) positionPoint_->placeOn(arc_->pointAt(percent));
}

}  // namespace velmoria::games::on_the_trail
