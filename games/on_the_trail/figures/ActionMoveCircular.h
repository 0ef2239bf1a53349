#pragma once
// Moves a trail figure along a traffic circle: the ellipse parameter runs from the
// figure's map point to the finish point in the direction's turning sense; the time
// grows with the swept angle.
#include "engine/math/Vector2.h"
#include "engine/scene2d/actions/TemporalAction.h"
#include "games/on_the_trail/map/controller/Direction.h"

#include <memory>

namespace velmoria::games::on_the_trail {

namespace controller {
class Circle;
}
class CircleArc;
class PositionPoint;

class ActionMoveCircular : public ruv::scene2d::actions::TemporalAction {
public:
    static ruv::Ref<ActionMoveCircular> moveCircular(float finishX, float finishY, controller::Direction direction,
                                                     const controller::Circle& circle, PositionPoint* positionPoint,
                                                     bool menuBorder, float moveDuration, float moveDurationRatio);
    ActionMoveCircular();
    ~ActionMoveCircular() override;
    float getStartAngle() const noexcept { return startAngle_; }  // radians, set at begin
    float getFinalAngle() const noexcept { return finalAngle_; }

protected:
    void begin() override;
    void update(float percent) override;

private:
    ruv::math::Vector2 center_;
    float rx_ = 0, ry_ = 0;
    float startAngle_ = 0, finalAngle_ = 0;
    float finishX_ = 0, finishY_ = 0;
    controller::Direction direction_ = controller::Direction::CIRCLE_UP_LEFT;
    PositionPoint* positionPoint_ = nullptr;
    bool menuBorder_ = false;
    float moveDuration_ = 0, moveDurationRatio_ = 0;
    std::unique_ptr<CircleArc> arc_;
};

}  // namespace velmoria::games::on_the_trail
