/*
 * Stateless angle and circle calculations on floats, with trigonometry done in double and narrowed
 * at the end. The two right-angle functions split an angle into whole quarter turns, cut towards
 * zero, and a remainder, then decide whether that remainder earns one more turn.
 */
#include "games/pursuit/helper/ArithmeticsHelper.h"

#include "app/framework/random/VelmoriaRandom.h"

#include <cmath>
#include <numbers>

namespace velmoria::games::pursuit {

double ArithmeticsHelper::getAngleBetweenTwoPoints(const ui::Point& a, const ui::Point& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    // With dx as the first argument, the angle runs clockwise from straight up; subtracting from
    // 360 below reverses it. A point to the right gives 90 here and 270 as the result. Two equal
    // points give 360, like straight up.
    double t = std::atan2(static_cast<double>(dx), static_cast<double>(dy));
    if (t <= 0) t += 2 * std::numbers::pi;
    const float degrees = static_cast<float>(t * 360 / (2 * std::numbers::pi));
    return 360 - std::fmod(degrees, 360.0f);
}

float ArithmeticsHelper::getAngleInRotationDirection(float startRotation, float rotation) {
    const float d = rotation - startRotation;
    // The result is a right angle only if startRotation is one. From 90 to 200, d is 110: one
    // whole turn gives 180, and the remaining 20 exceeds 15, so the result is 270. From 0 to -20
    // it is -90.
    float result = startRotation + static_cast<float>(static_cast<int32_t>(d / 90)) * 90;
    if (std::fmod(std::fabs(d), 90.0f) > SUFFICIENT_ROTATION_AMOUNT_DEGREES)
        result += static_cast<float>(getRotationDirection(startRotation, rotation) * 90);
    return result;
}

float ArithmeticsHelper::getClosestRightAngle(float rotation) {
    // The cast cuts towards zero and fmod keeps the sign, hence the separate negative branch. 140
    // has base 90 and rest 50, giving 180; -50 has base 0 and rest -50, giving -90.
    const float base = static_cast<float>(static_cast<int32_t>(rotation / 90) * 90);
    const float rest = std::fmod(rotation, 90.0f);
    if (rotation >= 0) return rest > 45 ? base + 90 : base;
    return rest < -45 ? base - 90 : base;
}

float ArithmeticsHelper::getRandomRightAngle(framework::VelmoriaRandom& random) {
    return static_cast<float>(random.nextInt(CARDINAL_POINTS_COUNT) * 90);
}

bool ArithmeticsHelper::isPointWithinTheCircle(const ui::Point& point, const ui::Point& centre, int32_t radius) {
    const double dx = static_cast<double>(point.x) - centre.x;
    const double dy = static_cast<double>(point.y) - centre.y;
    // Compares squares, which avoids a root, and counts points on the rim as inside. Widening
    // radius first keeps its square from overflowing int32_t.
    return static_cast<double>(radius) * radius >= dx * dx + dy * dy;
}

ruv::Ref<ui::Point> ArithmeticsHelper::getPointOnCircle(const ui::Point& centre, float radius, float angle) {
    const double radians = angle * std::numbers::pi / 180;
    return ruv::make<ui::Point>(static_cast<float>(centre.x + std::cos(radians) * radius),
                                static_cast<float>(centre.y + std::sin(radians) * radius));
}

ruv::Ref<ui::Point> ArithmeticsHelper::translatePositionAccordingToRotation(const ui::Point& point, float angle,
                                                                           const ui::Point& centre) {
    // Turns the offset from the centre: (1, 0) at 90 degrees becomes (0, 1).
    const double radians = angle * std::numbers::pi / 180;
    const double c = std::cos(radians), s = std::sin(radians);
    const double dx = static_cast<double>(point.x) - centre.x, dy = static_cast<double>(point.y) - centre.y;
    return ruv::make<ui::Point>(static_cast<float>(centre.x + c * dx - s * dy),
                                static_cast<float>(centre.y + s * dx + c * dy));
}

}  // namespace velmoria::games::pursuit
