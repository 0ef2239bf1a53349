#pragma once
// Vector3: three floats used as a point, a direction, an axis or a scale. Every
// mutator works in place and returns *this; only constructors, cpy and toString
// create values.

#include "engine/utils/lang/String.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace ruv::math {

class Vector2;
class Matrix3;
class Matrix4;
class Quaternion;
class Interpolation;

namespace detail {
// Raises IndexError "Index <need - 1> out of bounds for length <have>" when an array of
// `have` elements is shorter than `need`.
void requireLength(std::size_t have, std::size_t need);
// Appends open, the floats in their shortest text that reads back ("1.0", "-0.5",
// "1.0E-4") separated by sep, then close.
void appendFloats(std::u16string& out, std::u16string_view open, std::u16string_view sep, std::u16string_view close,
                  std::span<const float> values);
inline void appendFloats(std::u16string& out, std::u16string_view open, std::u16string_view sep,
                         std::u16string_view close, std::initializer_list<float> values) {
    appendFloats(out, open, sep, close, std::span<const float>(values.begin(), values.size()));
}
}  // namespace detail

class Vector3 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Shared constants; never modified.
    static const Vector3 X;
    static const Vector3 Y;
    static const Vector3 Z;
    static const Vector3 Zero;

    constexpr Vector3() noexcept = default;
    constexpr Vector3(float x, float y, float z) noexcept : x(x), y(y), z(z) {}
    // (values[0], values[1], values[2]); IndexError when shorter than 3.
    explicit Vector3(std::span<const float> values);
    Vector3(const Vector2& v, float z);

    Vector3& set(float nx, float ny, float nz) noexcept { x = nx; y = ny; z = nz; return *this; }
    Vector3& set(const Vector3& v) noexcept { return set(v.x, v.y, v.z); }
    Vector3& set(std::span<const float> values);
    Vector3& set(const Vector2& v, float nz);
    // Radians; the polar angle is measured from +z. Uses the table trigonometry.
    Vector3& setFromSpherical(float azimuthalAngle, float polarAngle);
    Vector3& setToRandomDirection();
    Vector3 cpy() const noexcept { return *this; }
    Vector3& setZero() noexcept { return set(0.0f, 0.0f, 0.0f); }

    Vector3& add(const Vector3& v) noexcept { return set(x + v.x, y + v.y, z + v.z); }
    Vector3& add(float vx, float vy, float vz) noexcept { return set(x + vx, y + vy, z + vz); }
    Vector3& add(float value) noexcept { return set(x + value, y + value, z + value); }
    Vector3& sub(const Vector3& v) noexcept { return set(x - v.x, y - v.y, z - v.z); }
    Vector3& sub(float vx, float vy, float vz) noexcept { return set(x - vx, y - vy, z - vz); }
    Vector3& sub(float value) noexcept { return set(x - value, y - value, z - value); }
    Vector3& scl(float scalar) noexcept { return set(x * scalar, y * scalar, z * scalar); }
    Vector3& scl(const Vector3& v) noexcept { return set(x * v.x, y * v.y, z * v.z); }
    Vector3& scl(float vx, float vy, float vz) noexcept { return set(x * vx, y * vy, z * vz); }
    Vector3& mulAdd(const Vector3& vec, float scalar) noexcept {
        x += vec.x * scalar;
        y += vec.y * scalar;
        z += vec.z * scalar;
        return *this;
    }
    Vector3& mulAdd(const Vector3& vec, const Vector3& mulVec) noexcept {
        x += vec.x * mulVec.x;
        y += vec.y * mulVec.y;
        z += vec.z * mulVec.z;
        return *this;
    }
    // Right-handed cross product, in place.
    Vector3& crs(const Vector3& v) noexcept { return crs(v.x, v.y, v.z); }
    Vector3& crs(float vx, float vy, float vz) noexcept {
        return set(y * vz - z * vy, z * vx - x * vz, x * vy - y * vx);
    }

    static float len(float x, float y, float z) noexcept;
    static float len2(float x, float y, float z) noexcept { return x * x + y * y + z * z; }
    float len() const noexcept { return len(x, y, z); }
    float len2() const noexcept { return len2(x, y, z); }
    static float dst(float x1, float y1, float z1, float x2, float y2, float z2) noexcept;
    static float dst2(float x1, float y1, float z1, float x2, float y2, float z2) noexcept {
        const float a = x2 - x1, b = y2 - y1, c = z2 - z1;
        return a * a + b * b + c * c;
    }
    float dst(const Vector3& v) const noexcept { return dst(x, y, z, v.x, v.y, v.z); }
    float dst(float vx, float vy, float vz) const noexcept { return dst(x, y, z, vx, vy, vz); }
    float dst2(const Vector3& v) const noexcept { return dst2(x, y, z, v.x, v.y, v.z); }
    float dst2(float vx, float vy, float vz) const noexcept { return dst2(x, y, z, vx, vy, vz); }
    static float dot(float x1, float y1, float z1, float x2, float y2, float z2) noexcept {
        return x1 * x2 + y1 * y2 + z1 * z2;
    }
    float dot(const Vector3& v) const noexcept { return dot(x, y, z, v.x, v.y, v.z); }
    float dot(float vx, float vy, float vz) const noexcept { return dot(x, y, z, vx, vy, vz); }

    // Leaves a vector of squared length exactly 0 or 1 untouched.
    Vector3& nor() noexcept;
    Vector3& limit(float limit) noexcept { return limit2(limit * limit); }
    Vector3& limit2(float limit2) noexcept;
    Vector3& clamp(float min, float max) noexcept;
    Vector3& setLength(float len) noexcept { return setLength2(len * len); }
    Vector3& setLength2(float len2) noexcept;

    // The 4x3 matrix of 12 floats stored column by column; IndexError when shorter.
    Vector3& mul4x3(std::span<const float> matrix);

    // Products with the other math types (defined with those types).
    Vector3& mul(const Matrix3& m) noexcept;
    Vector3& traMul(const Matrix3& m) noexcept;
    Vector3& mul(const Quaternion& q) noexcept;
    Vector3& mul(const Matrix4& m) noexcept;
    Vector3& traMul(const Matrix4& m) noexcept;
    Vector3& prj(const Matrix4& m) noexcept;
    Vector3& rot(const Matrix4& m) noexcept;
    Vector3& unrotate(const Matrix4& m) noexcept;
    Vector3& untransform(const Matrix4& m) noexcept;
    // Rotations about an axis through the origin; angle first in the float forms.
    Vector3& rotate(float degrees, float axisX, float axisY, float axisZ) noexcept;
    Vector3& rotateRad(float radians, float axisX, float axisY, float axisZ) noexcept;
    Vector3& rotate(const Vector3& axis, float degrees) noexcept;
    Vector3& rotateRad(const Vector3& axis, float radians) noexcept;

    Vector3& lerp(const Vector3& target, float alpha) noexcept {
        x += alpha * (target.x - x);
        y += alpha * (target.y - y);
        z += alpha * (target.z - z);
        return *this;
    }
    Vector3& interpolate(const Vector3& target, float alpha, const Interpolation& interpolator);
    // Spherical interpolation between unit vectors.
    Vector3& slerp(const Vector3& target, float alpha) noexcept;

    // Exact component comparison (-0 == 0, NaN equals nothing).
    bool idt(const Vector3& v) const noexcept { return x == v.x && y == v.y && z == v.z; }
    bool isZero() const noexcept { return x == 0 && y == 0 && z == 0; }
    bool isZero(float margin) const noexcept { return len2() < margin; }
    bool isUnit() const noexcept { return isUnit(1e-9f); }
    bool isUnit(float margin) const noexcept;
    bool isOnLine(const Vector3& other, float epsilon) const noexcept;
    bool isOnLine(const Vector3& other) const noexcept;
    bool isCollinear(const Vector3& other, float epsilon) const noexcept {
        return isOnLine(other, epsilon) && hasSameDirection(other);
    }
    bool isCollinear(const Vector3& other) const noexcept { return isOnLine(other) && hasSameDirection(other); }
    bool isCollinearOpposite(const Vector3& other, float epsilon) const noexcept {
        return isOnLine(other, epsilon) && hasOppositeDirection(other);
    }
    bool isCollinearOpposite(const Vector3& other) const noexcept {
        return isOnLine(other) && hasOppositeDirection(other);
    }
    bool isPerpendicular(const Vector3& other) const noexcept;
    bool isPerpendicular(const Vector3& other, float epsilon) const noexcept;
    bool hasSameDirection(const Vector3& other) const noexcept { return dot(other) > 0; }
    bool hasOppositeDirection(const Vector3& other) const noexcept { return dot(other) < 0; }
    // A NaN difference is never greater than epsilon, so it passes. Null gives false.
    bool epsilonEquals(const Vector3* other, float epsilon) const noexcept {
        return other != nullptr && epsilonEquals(*other, epsilon);
    }
    bool epsilonEquals(const Vector3& other, float epsilon) const noexcept {
        return epsilonEquals(other.x, other.y, other.z, epsilon);
    }
    bool epsilonEquals(float ox, float oy, float oz, float epsilon) const noexcept;
    bool epsilonEquals(const Vector3& other) const noexcept;
    bool epsilonEquals(float ox, float oy, float oz) const noexcept;

    // Equal bit patterns (NaNs folded): 0 and -0 differ, NaN equals NaN.
    bool equals(const Vector3& other) const noexcept;
    friend bool operator==(const Vector3& a, const Vector3& b) noexcept { return a.equals(b); }
    int32_t hashCode() const noexcept;
    // "(x,y,z)".
    String toString() const;
    // Parses "(x,y,z)"; RuvRuntimeException "Malformed Vector3: <text>" otherwise.
    Vector3& fromString(const String& text);
};

inline constexpr Vector3 Vector3::X{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::Y{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::Z{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::Zero{0.0f, 0.0f, 0.0f};

}  // namespace ruv::math
