#pragma once
// The path of a move along a traffic circle: the ellipse parameter runs from the
// start point's to the finish point's in the direction's turning sense. An end that lies
// off the ellipse is blended in: the path starts and ends exactly on its points.

#include "engine/math/Vector2.h"
#include "games/on_the_trail/map/controller/Direction.h"

namespace velmoria::games::on_the_trail {

class CircleArc {
public:
    // Angles are the ellipse parameters of the points, so a point on the ring maps back
    // onto itself even when rX differs from rY.
    CircleArc(ruv::math::Vector2 center, float rX, float rY, ruv::math::Vector2 start, ruv::math::Vector2 finish,
              controller::Direction direction);

    float getStartAngle() const noexcept { return start_; }  // radians
    float getFinalAngle() const noexcept { return final_; }
    float getSweep() const noexcept;  // |final - start|, radians
    // t in [0, 1]: t = 0 is exactly the start point, t >= 1 exactly the finish point.
    ruv::math::Vector2 pointAt(float t) const;

    // The parameter in degrees, 0 to 360 counter-clockwise from the x axis.
    static float parameterDegrees(ruv::math::Vector2 center, float rX, float rY, ruv::math::Vector2 p);

private:
    ruv::math::Vector2 ellipsePoint(float angle) const;

    ruv::math::Vector2 center_;
    float rX_, rY_;
    ruv::math::Vector2 finish_;
    float start_, final_;
    // How far the two ends lie from the ellipse points of their parameters.
    ruv::math::Vector2 startOffset_, finishOffset_;
};

// Turning sheet row of a figure's sheet for a move: 3 up, 2 down, 1 right-going, else 0.
int32_t figureRowFor(controller::Direction d) noexcept;

// The key of a street walked from previous to target; distinct for every pair of ids.
inline int64_t streetKey(int32_t target, int32_t previous) noexcept {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(target)) << 32) |
                                static_cast<uint32_t>(previous));
}

}  // namespace velmoria::games::on_the_trail
