#pragma once
// One trail figure on the map: it stands on a crossroad with its feet on the map point
// (half its width right of its lower-left corner, a quarter of its height up), walks
// to the next crossroad straight or along a traffic circle with looping footsteps, and
// draws through the map camera.
#include "engine/math/Vector2.h"
#include "engine/scene2d/Actor.h"
#include "games/on_the_trail/figures/FigureAnimation.h"
#include "games/on_the_trail/figures/TextureDefinition.h"
#include "games/on_the_trail/map/controller/Direction.h"

#include <functional>
#include <optional>

namespace ruv::backend {
class Sound;
}
namespace ruv::graphics {
class OrthographicCamera;
}
namespace ruv::scene2d::actions {
class MoveToAction;
}

namespace velmoria::games::on_the_trail {

namespace controller {
class Circle;
}
class Figure;
class ActionMoveCircular;

class PositionPoint : public ruv::scene2d::Actor {
public:
    static constexpr float SHORT_DISTANCE = on_the_trail::SHORT_DISTANCE;
    // Half the direction panel: the map's middle moves this far right while the panel shows.
    static constexpr float MENU_BORDER_SHIFT = 87.5f;

    struct Speeds {
        float moveDuration, moveDurationRatio, circleMoveDuration, circleMoveDurationRatio;
    };

    // camera: the map camera, owned by the map and outliving the figure.
    PositionPoint(ruv::graphics::OrthographicCamera* camera, const ruv::Ref<Figure>& figure,
                  const ruv::Ref<ruv::backend::Sound>& shortStepSound, const ruv::Ref<ruv::backend::Sound>& longStepSound,
                  TextureDefinition::ObjectSize size, Speeds speeds);
    ~PositionPoint() override;

    // False (and nothing starts) while the figure still runs actions. done runs on arrival,
    // after the figure stopped and took the target as its crossroad.
    bool moveToPosition(int32_t targetId, controller::Direction direction, ruv::math::Vector2 target,
                        std::function<void()> done = nullptr);
    bool moveToPositionCircle(int32_t targetId, controller::Direction direction, ruv::math::Vector2 target,
                              const controller::Circle& circle, std::function<void()> done = nullptr);
    ruv::Ref<ruv::scene2d::actions::MoveToAction> getMoveAction(ruv::math::Vector2 target, float distance) const;
    ruv::Ref<ActionMoveCircular> getCircleMoveAction(controller::Direction direction, ruv::math::Vector2 target,
                                                     const controller::Circle& circle);
    // Places the feet on p.
    void placeOn(ruv::math::Vector2 p);
    ruv::math::Vector2 getMapPoint() const;

    void playStep(float distance);
    void stopStep(float distance);
    void playShort();
    void stopShort();
    void figureStartMoving(controller::Direction direction);
    void figureStopMoving();
    bool isMoving() const noexcept { return moveDirection_.has_value(); }
    bool isCamUp() const;
    bool isCamDown() const;
    bool isCamLeft() const;
    bool isCamRight() const;

    bool isCorrectWay() const noexcept { return correctWay_; }
    void setCorrectWay(bool v) noexcept { correctWay_ = v; }
    std::optional<int32_t> getActualPosition() const noexcept { return actualPosition_; }
    void setActualPosition(std::optional<int32_t> id) noexcept { actualPosition_ = id; }
    bool isMenuBorder() const noexcept { return menuBorder_; }
    void setMenuBorder(bool v) noexcept { menuBorder_ = v; }
    float getFigureWidth() const noexcept { return width_; }
    float getFigureHeight() const noexcept { return height_; }
    const ruv::Ref<Figure>& getFigure() const noexcept { return figure_; }
    Speeds getSpeeds() const noexcept { return speeds_; }

    void act(float delta) override;
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;
    // Stops and disposes both footstep sounds.
    void dispose();

private:
    bool startMove(const ruv::Ref<ruv::scene2d::Action>& move, int32_t targetId, controller::Direction direction,
                   float distance, std::function<void()> done);

    ruv::graphics::OrthographicCamera* camera_;
    ruv::Ref<Figure> figure_;
    ruv::Ref<ruv::backend::Sound> shortStepSound_, longStepSound_;
    float width_, height_;
    Speeds speeds_;
    std::optional<int32_t> actualPosition_;
    bool correctWay_ = true;
    bool menuBorder_ = false;
    std::optional<controller::Direction> moveDirection_;
    std::optional<ruv::math::Vector2> startMovePosition_;
};

}  // namespace velmoria::games::on_the_trail
