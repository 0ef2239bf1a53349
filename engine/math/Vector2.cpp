/*
 * Implements length changes, angles, rotation, blending, comparison and text conversion for the 2D
 * vector. Lengths change by scaling both components with one factor, and every rotation except
 * rotate90 ends in rotateRad. Mutators return the same object, so each call in a chain works on
 * the values the previous one left. Arguments to set are computed before it writes, which lets a
 * formula use the old x and y in both results.
 */
#include "engine/math/Vector2.h"

#include "engine/math/Interpolation.h"
#include "engine/math/MathUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <cmath>

namespace ruv::math {

float Vector2::len(float x, float y) noexcept { return std::sqrt(x * x + y * y); }

float Vector2::dst(float x1, float y1, float x2, float y2) noexcept { return std::sqrt(dst2(x1, y1, x2, y2)); }

Vector2& Vector2::nor() noexcept {
    const float l = len();
    // Without this test a zero vector would become NaN through 0 / 0.
    if (l != 0) {
        x /= l;
        y /= l;
    }
    return *this;
}

Vector2& Vector2::limit2(float limit2) noexcept {
    const float l2 = len2();
    // The ratio is of squared lengths, so a single root gives the factor: (3,4) with limit2 4
    // scales by sqrt(4 / 25) = 0.4 to (1.2,1.6).
    if (l2 > limit2) return scl(std::sqrt(limit2 / l2));
    return *this;
}

Vector2& Vector2::clamp(float min, float max) noexcept {
    const float l2 = len2();
    // A zero vector has no direction to stretch along, so it stays zero even when min is positive.
    if (l2 == 0) return *this;
    const float max2 = max * max;
    if (l2 > max2) return scl(std::sqrt(max2 / l2));
    const float min2 = min * min;
    if (l2 < min2) return scl(std::sqrt(min2 / l2));
    return *this;
}

Vector2& Vector2::setLength2(float len2) noexcept {
    const float old = this->len2();
    if (old == 0 || old == len2) return *this;
    return scl(std::sqrt(len2 / old));
}

namespace {
// The platform's double-precision atan2, rounded to float.
inline float atan2f(float y, float x) noexcept {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float normalisedDegrees(float radians) noexcept {
    float a = radians * MathUtils::radiansToDegrees;
    // Adding 360 to a tiny negative angle rounds to 360 in float, so the upper end of the range
    // can be reached.
    if (a < 0) a += 360;
    return a;
}
}  // namespace

float Vector2::angleRad() const noexcept { return atan2f(y, x); }

float Vector2::angleDeg() const noexcept { return normalisedDegrees(angleRad()); }

float Vector2::angle(const Vector2& reference) const noexcept {
    // The cross product is taken in the opposite order to angleRad(reference), which flips the
    // sign: from (1,0) to the reference (0,1) this gives 90, while angleDeg(reference) gives 270.
    return atan2f(crs(reference), dot(reference)) * MathUtils::radiansToDegrees;
}

float Vector2::angleDeg(const Vector2& reference) const noexcept {
    return normalisedDegrees(angleRad(reference));
}

float Vector2::angleRad(const Vector2& reference) const noexcept {
    return atan2f(reference.crs(*this), reference.dot(*this));
}

Vector2& Vector2::setAngleDeg(float degrees) noexcept { return setAngleRad(degrees * MathUtils::degreesToRadians); }

// The length is read before x is overwritten; the vector is then laid on the +x axis and turned,
// so a zero vector stays zero.
Vector2& Vector2::setAngleRad(float radians) noexcept {
    set(len(), 0.0f);
    return rotateRad(radians);
}

Vector2& Vector2::rotateDeg(float degrees) noexcept { return rotateRad(degrees * MathUtils::degreesToRadians); }

Vector2& Vector2::rotateRad(float radians) noexcept {
    const float c = static_cast<float>(std::cos(static_cast<double>(radians)));
    const float s = static_cast<float>(std::sin(static_cast<double>(radians)));
    return set(x * c - y * s, x * s + y * c);
}

Vector2& Vector2::rotateAroundDeg(const Vector2& reference, float degrees) noexcept {
    // Moves the reference to the origin, turns, then moves back. The reference is read again at
    // the end, so it must not be this same vector.
    return sub(reference).rotateDeg(degrees).add(reference);
}

Vector2& Vector2::rotateAroundRad(const Vector2& reference, float radians) noexcept {
    return sub(reference).rotateRad(radians).add(reference);
}

Vector2& Vector2::rotate90(int32_t dir) noexcept {
    if (dir >= 0) return set(-y, x);
    return set(y, -x);
}

Vector2& Vector2::lerp(const Vector2& target, float alpha) noexcept {
    const float invAlpha = 1.0f - alpha;
    return set(x * invAlpha + target.x * alpha, y * invAlpha + target.y * alpha);
}

Vector2& Vector2::interpolate(const Vector2& target, float alpha, const Interpolation& interpolation) {
    return lerp(target, interpolation.apply(alpha));
}

Vector2& Vector2::setToRandomDirection() noexcept {
    const float theta = MathUtils::random(0.0f, MathUtils::PI2);
    return set(MathUtils::cos(theta), MathUtils::sin(theta));
}

// The margin applies to the squared length. The default of 1e-9 is finer than the float steps next
// to 1, so there only a squared length of exactly 1 passes.
bool Vector2::isUnit(float margin) const noexcept { return std::fabs(len2() - 1.0f) < margin; }

// The cross product is not divided by the lengths, so longer vectors must be closer to parallel to
// pass, and a zero vector is on line with any finite one.
bool Vector2::isOnLine(const Vector2& other) const noexcept { return MathUtils::isZero(crs(other)); }

bool Vector2::isOnLine(const Vector2& other, float epsilon) const noexcept {
    return MathUtils::isZero(crs(other), epsilon);
}

bool Vector2::isPerpendicular(const Vector2& other) const noexcept { return MathUtils::isZero(dot(other)); }

bool Vector2::isPerpendicular(const Vector2& other, float epsilon) const noexcept {
    return MathUtils::isZero(dot(other), epsilon);
}

bool Vector2::epsilonEquals(float ox, float oy, float epsilon) const noexcept {
    if (std::fabs(ox - x) > epsilon) return false;
    if (std::fabs(oy - y) > epsilon) return false;
    return true;
}

bool Vector2::epsilonEquals(const Vector2& other) const noexcept {
    return epsilonEquals(other.x, other.y, MathUtils::FLOAT_ROUNDING_ERROR);
}

bool Vector2::epsilonEquals(float ox, float oy) const noexcept {
    return epsilonEquals(ox, oy, MathUtils::FLOAT_ROUNDING_ERROR);
}

bool Vector2::equals(const Vector2& other) const noexcept {
    return num::floatToIntBits(x) == num::floatToIntBits(other.x) &&
           num::floatToIntBits(y) == num::floatToIntBits(other.y);
}

// Built from the same bits equals compares, so equal vectors hash alike. Changing one means
// changing the other.
int32_t Vector2::hashCode() const noexcept {
    constexpr int32_t prime = 31;
    int32_t result = 1;
    result = num::wadd(num::wmul(prime, result), num::floatToIntBits(x));
    result = num::wadd(num::wmul(prime, result), num::floatToIntBits(y));
    return result;
}

String Vector2::toString() const {
    return String(u"(") + num::toString(x) + u"," + num::toString(y) + u")";
}

Vector2& Vector2::fromString(const String& text) {
    const int32_t comma = text.indexOf(u',', 1);
    const int32_t n = text.length();
    // The comma test comes first, so charAt is not reached when no comma was found. For
    // "(1.0,2.5)" comma is 4 and n is 9, giving two fields of 3 characters from indices 1 and 5.
    if (comma != -1 && text.charAt(0) == u'(' && text.charAt(n - 1) == u')') {
        const std::u16string_view v = text.view();
        const auto px = num::tryParseFloat(v.substr(1, static_cast<size_t>(comma - 1)));
        const auto py = num::tryParseFloat(v.substr(static_cast<size_t>(comma + 1), static_cast<size_t>(n - comma - 2)));
        // Both fields must parse before anything is written, which keeps the vector unchanged on
        // failure.
        if (px && py) return set(*px, *py);
    }
    throw RuvRuntimeException(String(u"Malformed Vector2: ") + text);
}

}  // namespace ruv::math
