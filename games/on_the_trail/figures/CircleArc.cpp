/*
 * Turns a start point, a finish point and a turning direction into a range of ellipse angles plus
 * a small offset for each end. The constructor does the angle work once; pointAt then walks that
 * range by a fraction t. figureRowFor stands apart and gives FigureAnimation its sheet row.
 */
#include "games/on_the_trail/figures/CircleArc.h"

#include <cmath>
#include <numbers>

namespace velmoria::games::on_the_trail {

using controller::Direction;

float CircleArc::parameterDegrees(ruv::math::Vector2 center, float rX, float rY, ruv::math::Vector2 p) {
    // Each axis is divided by its radius first, so the point (center.x, center.y + rY) gives 90
    // degrees whatever rX is. A zero radius skips the division.
    float u = rX != 0.0f ? (p.x - center.x) / rX : p.x - center.x;
    float v = rY != 0.0f ? (p.y - center.y) / rY : p.y - center.y;
    float deg = std::atan2(v, u) * 180.0f / std::numbers::pi_v<float>;
    return deg < 0.0f ? deg + 360.0f : deg;
}

CircleArc::CircleArc(ruv::math::Vector2 center, float rX, float rY, ruv::math::Vector2 start,
                     ruv::math::Vector2 finish, Direction direction)
    : center_(center), rX_(rX), rY_(rY), finish_(finish) {
    float h = parameterDegrees(center, rX, rY, start);
    float o = parameterDegrees(center, rX, rY, finish);
    // Up-left and down-right turn with a growing angle: from 350 to 20 degrees, h becomes -10 and
    // the sweep is 30. The other two circle directions turn with a falling one: from 20 to 350, o
    // becomes -10. Equal angles give no sweep.
    if (direction == Direction::CIRCLE_UP_LEFT || direction == Direction::CIRCLE_DOWN_RIGHT) {
        if (h > o) h -= 360.0f;
    } else if (direction == Direction::CIRCLE_UP_RIGHT || direction == Direction::CIRCLE_DOWN_LEFT) {
        if (h < o) o -= 360.0f;
    }
    start_ = h * std::numbers::pi_v<float> / 180.0f;
    final_ = o * std::numbers::pi_v<float> / 180.0f;
    const ruv::math::Vector2 first = ellipsePoint(start_), last = ellipsePoint(final_);
    startOffset_ = {start.x - first.x, start.y - first.y};
    finishOffset_ = {finish.x - last.x, finish.y - last.y};
}

ruv::math::Vector2 CircleArc::ellipsePoint(float angle) const {
    return {center_.x + rX_ * std::cos(angle), center_.y + rY_ * std::sin(angle)};
}

float CircleArc::getSweep() const noexcept { return std::fabs(final_ - start_); }

ruv::math::Vector2 CircleArc::pointAt(float t) const {
    // Returns the stored point, so rounding in cos and sin leaves no gap at the end.
    if (t >= 1.0f) return finish_;
    const ruv::math::Vector2 p = ellipsePoint(start_ + (final_ - start_) * t);
    // A crossroad a little off its ring: the walk blends from the start's offset to the
    // finish's, so it neither jumps at the start nor at the end.
    return {p.x + startOffset_.x * (1.0f - t) + finishOffset_.x * t,
            p.y + startOffset_.y * (1.0f - t) + finishOffset_.y * t};
}

int32_t figureRowFor(Direction d) noexcept {
    switch (d) {
        case Direction::UP: return 3;
        case Direction::DOWN: return 2;
        case Direction::RIGHT:
        case Direction::SLOPING_DOWN_RIGHT:
        case Direction::SLOPING_UP_RIGHT:
        case Direction::CIRCLE_DOWN_RIGHT:
        case Direction::CIRCLE_UP_RIGHT: return 1;
        default: return 0;
    }
}

}  // namespace velmoria::games::on_the_trail
