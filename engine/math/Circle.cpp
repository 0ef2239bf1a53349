/*
 * Geometric tests, text and hashing for circles, done on squared distances so no square root is
 * taken.
 */
#include "engine/math/Circle.h"

#include "engine/utils/lang/Numbers.h"

#include <typeinfo>

namespace ruv::math {

bool Circle::contains(const Circle& c) const noexcept {
    const float radiusDiff = radius - c.radius;
    // Squaring would lose the sign: radii 2 and 5 would give 9, like 5 and 2.
    if (radiusDiff < 0) return false;  // can't contain a bigger circle
    const float dx = x - c.x;
    const float dy = y - c.y;
    const float dst = dx * dx + dy * dy;
    const float radiusSum = radius + c.radius;
    // Radius 5 at the origin holds radius 2 at (3, 0), since 9 <= 9.
    return dst <= radiusDiff * radiusDiff && dst < radiusSum * radiusSum;
}

bool Circle::overlaps(const Circle& c) const noexcept {
    const float dx = x - c.x;
    const float dy = y - c.y;
    const float distance = dx * dx + dy * dy;
    const float radiusSum = radius + c.radius;
    // Radii 2 and 3 with centres 5 apart give 25 < 25, so false.
    return distance < radiusSum * radiusSum;
}

String Circle::toString() const {
    return num::toString(x) + u"," + num::toString(y) + u"," + num::toString(radius);
}

bool Circle::equals(const Circle& other) const noexcept {
    if (this == &other) return true;
    if (typeid(*this) != typeid(other)) return false;
    return x == other.x && y == other.y && radius == other.radius;
}

int32_t Circle::hashCode() const noexcept {
    int32_t h = 1;
    for (float f : {radius, x, y}) h = num::wadd(num::wmul(41, h), num::floatToRawIntBits(f));
    return h;
}

}  // namespace ruv::math
