#pragma once
// Angle and circle arithmetic of turned pieces: the drag-and-rotate listener, the map
// puzzle, the pursuit drive and the safe game use it. Angles are degrees,
// counter-clockwise; it knows no game types.

#include "app/ui/Point.h"

#include <cstdint>

namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::games::pursuit {

class ArithmeticsHelper {
public:
    // Degrees past whole quarter turns beyond which a turning gesture counts one more.
    static constexpr float SUFFICIENT_ROTATION_AMOUNT_DEGREES = 15.0f;
    static constexpr int32_t CARDINAL_POINTS_COUNT = 4;

    // Direction from a to b, counter-clockwise from straight up, in (0, 360]: up 360,
    // left 90, down 180, right 270.
    static double getAngleBetweenTwoPoints(const ui::Point& a, const ui::Point& b);
    // The right angle a turning gesture from start to rotation settles on.
    static float getAngleInRotationDirection(float startRotation, float rotation);
    // The nearest multiple of 90; exactly half way goes towards zero. Not normalised.
    static float getClosestRightAngle(float rotation);
    static float getRandomRightAngle(framework::VelmoriaRandom& random);
    static bool isPointWithinTheCircle(const ui::Point& point, const ui::Point& centre, int32_t radius);
    // The point at angle degrees (from the x axis) on the circle.
    static ruv::Ref<ui::Point> getPointOnCircle(const ui::Point& centre, float radius, float angle);
    // The point turned counter-clockwise by angle degrees about the centre.
    static ruv::Ref<ui::Point> translatePositionAccordingToRotation(const ui::Point& point, float angle,
                                                                    const ui::Point& centre);
    // -1 when b < a, else +1.
    static int32_t getRotationDirection(float a, float b) { return b < a ? -1 : 1; }
};

}  // namespace velmoria::games::pursuit
