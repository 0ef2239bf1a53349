/*
 * Implements the 3D vector's conversions, length changes, interpolation, comparison and text form,
 * along with two helpers for checking array lengths and printing float lists. Array input is
 * length-checked before the first element is read, so a short array throws and leaves the vector
 * as it was. Length changes compare squared lengths and take a root only when scaling is needed.
 * Tolerance tests and the bitwise equals are separate notions of equality, and hashCode follows
 * the bitwise one.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Interpolation.h"
#include "engine/math/MathUtils.h"
#include "engine/math/Vector.h"
#include "engine/math/Vector2.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <cmath>

namespace ruv::math {

namespace detail {

// Longer arrays pass. With 1 element where 3 are needed, the text reads "Index 2 out of bounds for
// length 1": the number is the last index needed.
void requireLength(std::size_t have, std::size_t need) {
    // The message names the first missing index, as an array read past the end would.
    if (have < need) {
        throw IndexError(String(u"Index ") + num::toString(static_cast<int64_t>(need) - 1) +
                         u" out of bounds for length " + num::toString(static_cast<int64_t>(have)));
    }
}

// Adds to whatever out already holds. An empty list yields just open followed by close.
void appendFloats(std::u16string& out, std::u16string_view open, std::u16string_view sep, std::u16string_view close,
                  std::span<const float> values) {
    out.append(open);
    bool first = true;
    for (const float v : values) {
        if (!first) out.append(sep);
        first = false;
        out.append(num::toString(v).view());
    }
    out.append(close);
}

}  // namespace detail

// Checks at compile time that Vector3 still offers every operation the generic code relies on;
// altering one of those signatures stops the build here.
static_assert(Vector<Vector3>);

Vector3::Vector3(std::span<const float> values) { set(values); }

Vector3::Vector3(const Vector2& v, float z) : x(v.x), y(v.y), z(z) {}

Vector3& Vector3::set(const Vector2& v, float nz) { return set(v.x, v.y, nz); }

Vector3& Vector3::set(std::span<const float> values) {
    detail::requireLength(values.size(), 3);
    return set(values[0], values[1], values[2]);
}

// The polar angle alone sets z, and its sine scales the x and y parts: polar 0 gives about (0,0,1)
// for any azimuth, and azimuth 0 with polar PI/2 gives about (1,0,0).
Vector3& Vector3::setFromSpherical(float azimuthalAngle, float polarAngle) {
    const float cosPolar = MathUtils::cos(polarAngle);
    const float sinPolar = MathUtils::sin(polarAngle);
    const float cosAzim = MathUtils::cos(azimuthalAngle);
    const float sinAzim = MathUtils::sin(azimuthalAngle);
    return set(cosAzim * sinPolar, sinAzim * sinPolar, cosPolar);
}

Vector3& Vector3::setToRandomDirection() {
    // Two draws in a fixed order: u first, then v.
    const float u = MathUtils::random();
    const float v = MathUtils::random();
    const float theta = MathUtils::PI2 * u;
    // Makes z, the cosine of phi, uniform over -1 to 1, which spreads directions evenly over the
    // sphere. Drawing phi itself uniformly would crowd them at the poles. For example, v = 0.5
    // gives phi = PI/2, on the equator.
    const float phi = static_cast<float>(std::acos(static_cast<double>(2 * v - 1)));
    return setFromSpherical(theta, phi);
}

float Vector3::len(float x, float y, float z) noexcept { return std::sqrt(x * x + y * y + z * z); }

float Vector3::dst(float x1, float y1, float z1, float x2, float y2, float z2) noexcept {
    return std::sqrt(dst2(x1, y1, z1, x2, y2, z2));
}

Vector3& Vector3::nor() noexcept {
    const float l2 = len2();
    // Zero would divide by zero, and a squared length of exactly 1 needs no scaling.
    if (l2 == 0.0f || l2 == 1.0f) return *this;
    return scl(1.0f / std::sqrt(l2));
}

Vector3& Vector3::limit2(float limit2) noexcept {
    const float l2 = len2();
    if (l2 > limit2) scl(std::sqrt(limit2 / l2));
    return *this;
}

Vector3& Vector3::clamp(float min, float max) noexcept {
    const float l2 = len2();
    if (l2 == 0.0f) return *this;
    const float max2 = max * max;
    // The upper bound is tested first, so it wins if min exceeds max and the vector is longer than
    // max.
    if (l2 > max2) return scl(std::sqrt(max2 / l2));
    const float min2 = min * min;
    if (l2 < min2) return scl(std::sqrt(min2 / l2));
    return *this;
}

Vector3& Vector3::setLength2(float len2) noexcept {
    const float old = this->len2();
    // (0,3,4) with len2 100 scales by sqrt(100 / 25) = 2 to (0,6,8). A zero vector cannot be given
    // a length and stays zero.
    return (old == 0.0f || old == len2) ? *this : scl(std::sqrt(len2 / old));
}

Vector3& Vector3::mul4x3(std::span<const float> m) {
    detail::requireLength(m.size(), 12);
    // Elements 0 to 8 are the three axis columns and 9 to 11 the translation, added unscaled. All
    // three sums use the old x, y and z because set writes only after they are computed.
    return set(x * m[0] + y * m[3] + z * m[6] + m[9], x * m[1] + y * m[4] + z * m[7] + m[10],
               x * m[2] + y * m[5] + z * m[8] + m[11]);
}

Vector3& Vector3::interpolate(const Vector3& target, float alpha, const Interpolation& interpolator) {
    return lerp(target, interpolator.apply(0.0f, 1.0f, alpha));
}

Vector3& Vector3::slerp(const Vector3& target, float alpha) noexcept {
    const float d = dot(target);
    // Nearly parallel or opposite: the orthogonal part is too short to trust.
    if (static_cast<double>(d) > 0.9995 || static_cast<double>(d) < -0.9995) return lerp(target, alpha);

    const float theta0 = static_cast<float>(std::acos(static_cast<double>(d)));
    const float theta = theta0 * alpha;
    const float st = static_cast<float>(std::sin(static_cast<double>(theta)));
    // Subtracting the projection leaves the part of target orthogonal to this vector. It must be
    // taken before scl below changes x, y and z.
    const float tx = target.x - x * d;
    const float ty = target.y - y * d;
    const float tz = target.z - z * d;
    const float l2 = tx * tx + ty * ty + tz * tz;
    // For unit vectors l2 is about 1 - d * d, at least 0.00099 here, so the 0.0001 floor matters
    // only for shorter input.
    const float dl = st * ((l2 < 0.0001f) ? 1.0f : 1.0f / std::sqrt(l2));
    // Combines cos(theta) of the start with sin(theta) of the orthogonal unit direction. From
    // (1,0,0) to (0,1,0) at alpha 0.5, theta is PI/4 and the result is about (0.707,0.707,0). The
    // final nor removes rounding drift.
    return scl(static_cast<float>(std::cos(static_cast<double>(theta)))).add(tx * dl, ty * dl, tz * dl).nor();
}

bool Vector3::isUnit(float margin) const noexcept { return std::fabs(len2() - 1.0f) < margin; }

bool Vector3::isOnLine(const Vector3& other, float epsilon) const noexcept {
    // The squared length of the cross product is compared with epsilon itself.
    return len2(y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x) <= epsilon;
}

bool Vector3::isOnLine(const Vector3& other) const noexcept {
    // The constant bounds the squared cross product here, whereas Vector2 tests the cross product
    // itself, so the two classes differ in strictness.
    return isOnLine(other, MathUtils::FLOAT_ROUNDING_ERROR);
}

bool Vector3::isPerpendicular(const Vector3& other) const noexcept { return MathUtils::isZero(dot(other)); }

bool Vector3::isPerpendicular(const Vector3& other, float epsilon) const noexcept {
    return MathUtils::isZero(dot(other), epsilon);
}

bool Vector3::epsilonEquals(float ox, float oy, float oz, float epsilon) const noexcept {
    if (std::fabs(ox - x) > epsilon) return false;
    if (std::fabs(oy - y) > epsilon) return false;
    if (std::fabs(oz - z) > epsilon) return false;
    return true;
}

bool Vector3::epsilonEquals(const Vector3& other) const noexcept {
    return epsilonEquals(other.x, other.y, other.z, MathUtils::FLOAT_ROUNDING_ERROR);
}

bool Vector3::epsilonEquals(float ox, float oy, float oz) const noexcept {
    return epsilonEquals(ox, oy, oz, MathUtils::FLOAT_ROUNDING_ERROR);
}

bool Vector3::equals(const Vector3& other) const noexcept {
    // A shortcut that agrees with the bit comparison, since even a NaN component matches itself
    // there.
    if (this == &other) return true;
    return num::floatToIntBits(x) == num::floatToIntBits(other.x) &&
           num::floatToIntBits(y) == num::floatToIntBits(other.y) &&
           num::floatToIntBits(z) == num::floatToIntBits(other.z);
}

int32_t Vector3::hashCode() const noexcept {
    constexpr int32_t prime = 31;
    int32_t result = 1;
    result = num::wadd(num::wmul(prime, result), num::floatToIntBits(x));
    result = num::wadd(num::wmul(prime, result), num::floatToIntBits(y));
    result = num::wadd(num::wmul(prime, result), num::floatToIntBits(z));
    return result;
}

String Vector3::toString() const {
    std::u16string s;
    // The braced list selects the initializer_list overload, which passes the three floats on as a
    // span.
    detail::appendFloats(s, u"(", u",", u")", {x, y, z});
    return String(s);
}

Vector3& Vector3::fromString(const String& text) {
    const int32_t c1 = text.indexOf(u",", 1);
    // Carrying -1 forward avoids a second search that would start from index 0.
    const int32_t c2 = c1 == -1 ? -1 : text.indexOf(u",", c1 + 1);
    const int32_t n = text.length();
    // For "(1,2,3)" c1 is 2, c2 is 4 and n is 7, so the fields are one character each at indices
    // 1, 3 and 5. The closing bracket lies after c2, so no field length can be negative.
    if (c1 != -1 && c2 != -1 && text.charAt(0) == u'(' && text.charAt(n - 1) == u')') {
        const std::u16string_view v = text.view();
        const auto fx = num::tryParseFloat(v.substr(1, static_cast<size_t>(c1 - 1)));
        const auto fy = num::tryParseFloat(v.substr(static_cast<size_t>(c1 + 1), static_cast<size_t>(c2 - c1 - 1)));
        const auto fz = num::tryParseFloat(v.substr(static_cast<size_t>(c2 + 1), static_cast<size_t>(n - 1 - c2 - 1)));
        if (fx && fy && fz) return set(*fx, *fy, *fz);
    }
    throw RuvRuntimeException(u"Malformed Vector3: " + valueOrNull(text));
}

}  // namespace ruv::math
