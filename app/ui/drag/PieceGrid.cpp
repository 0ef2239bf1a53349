#include "app/ui/drag/PieceGrid.h"

#include "engine/math/Vector2.h"

#include <cmath>

namespace velmoria::ui {

float IPieceSettleActions::getAngleBetweenTwoPoints(const Point& a, const Point& b) {
    return ruv::math::Vector2(b.x - a.x, b.y - a.y).angleDeg();
}

float IPieceSettleActions::getClosestRightAngle(float angle) {
    float quarters = angle / 90;
    float whole = std::trunc(quarters);
    float rest = quarters - whole;
    // Exactly half way stays on the side of zero.
    if (rest > 0.5f) whole += 1;
    if (rest < -0.5f) whole -= 1;
    return whole * 90;
}

}  // namespace velmoria::ui
