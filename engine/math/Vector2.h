#pragma once
// Vector2: two floats used as a point, a direction, a size or a scale. Every mutator
// works in place and returns *this; only constructors, cpy and toString create values.
// Unsuffixed angles are degrees; rotations and angles use the library trigonometry,
// setToRandomDirection the table.

#include "engine/utils/lang/String.h"

#include <cstdint>

namespace ruv::math {

class Matrix3;
class Interpolation;

class Vector2 {
public:
    float x = 0.0f;
    float y = 0.0f;

    // Shared constants; never modified.
    static const Vector2 X;
    static const Vector2 Y;
    static const Vector2 Zero;

    constexpr Vector2() noexcept = default;
    constexpr Vector2(float x, float y) noexcept : x(x), y(y) {}

    Vector2 cpy() const noexcept { return *this; }
    Vector2& set(const Vector2& v) noexcept { return set(v.x, v.y); }
    Vector2& set(float nx, float ny) noexcept {
        x = nx;
        y = ny;
        return *this;
    }
    Vector2& setZero() noexcept { return set(0.0f, 0.0f); }

    Vector2& add(const Vector2& v) noexcept { return add(v.x, v.y); }
    Vector2& add(float vx, float vy) noexcept {
        x += vx;
        y += vy;
        return *this;
    }
    Vector2& sub(const Vector2& v) noexcept { return sub(v.x, v.y); }
    Vector2& sub(float vx, float vy) noexcept {
        x -= vx;
        y -= vy;
        return *this;
    }
    Vector2& scl(float scalar) noexcept {
        x *= scalar;
        y *= scalar;
        return *this;
    }
    Vector2& scl(float sx, float sy) noexcept {
        x *= sx;
        y *= sy;
        return *this;
    }
    Vector2& scl(const Vector2& v) noexcept { return scl(v.x, v.y); }
    Vector2& mulAdd(const Vector2& vec, float scalar) noexcept {
        x += vec.x * scalar;
        y += vec.y * scalar;
        return *this;
    }
    Vector2& mulAdd(const Vector2& vec, const Vector2& mulVec) noexcept {
        x += vec.x * mulVec.x;
        y += vec.y * mulVec.y;
        return *this;
    }
    // The point (x, y, 1) times the matrix.
    Vector2& mul(const Matrix3& mat) noexcept;

    static float len(float x, float y) noexcept;
    static float len2(float x, float y) noexcept { return x * x + y * y; }
    float len() const noexcept { return len(x, y); }
    float len2() const noexcept { return len2(x, y); }
    static float dst(float x1, float y1, float x2, float y2) noexcept;
    static float dst2(float x1, float y1, float x2, float y2) noexcept {
        const float dx = x2 - x1;
        const float dy = y2 - y1;
        return dx * dx + dy * dy;
    }
    float dst(const Vector2& v) const noexcept { return dst(x, y, v.x, v.y); }
    float dst(float vx, float vy) const noexcept { return dst(x, y, vx, vy); }
    float dst2(const Vector2& v) const noexcept { return dst2(x, y, v.x, v.y); }
    float dst2(float vx, float vy) const noexcept { return dst2(x, y, vx, vy); }
    static float dot(float x1, float y1, float x2, float y2) noexcept { return x1 * x2 + y1 * y2; }
    float dot(const Vector2& v) const noexcept { return x * v.x + y * v.y; }
    float dot(float ox, float oy) const noexcept { return x * ox + y * oy; }
    // Positive when the other vector lies counter-clockwise of this one.
    float crs(const Vector2& v) const noexcept { return x * v.y - y * v.x; }
    float crs(float vx, float vy) const noexcept { return x * vy - y * vx; }

    // A zero vector stays zero.
    Vector2& nor() noexcept;
    Vector2& limit(float limit) noexcept { return limit2(limit * limit); }
    Vector2& limit2(float limit2) noexcept;
    Vector2& clamp(float min, float max) noexcept;
    Vector2& setLength(float len) noexcept { return setLength2(len * len); }
    Vector2& setLength2(float len2) noexcept;

    // Direction of this from +x toward +y: degrees in [0, 360], radians in (-PI, PI].
    float angle() const noexcept { return angleDeg(); }
    float angleDeg() const noexcept;
    float angleRad() const noexcept;
    // Degrees from this to the reference, in (-180, 180] (not normalised).
    float angle(const Vector2& reference) const noexcept;
    // From the reference to this: degrees in [0, 360], radians in (-PI, PI].
    float angleDeg(const Vector2& reference) const noexcept;
    float angleRad(const Vector2& reference) const noexcept;
    Vector2& setAngle(float degrees) noexcept { return setAngleDeg(degrees); }
    Vector2& setAngleDeg(float degrees) noexcept;
    Vector2& setAngleRad(float radians) noexcept;
    Vector2& rotate(float degrees) noexcept { return rotateDeg(degrees); }
    Vector2& rotateDeg(float degrees) noexcept;
    Vector2& rotateRad(float radians) noexcept;
    Vector2& rotateAround(const Vector2& reference, float degrees) noexcept { return rotateAroundDeg(reference, degrees); }
    Vector2& rotateAroundDeg(const Vector2& reference, float degrees) noexcept;
    Vector2& rotateAroundRad(const Vector2& reference, float radians) noexcept;
    // Exact quarter turn: counter-clockwise for dir >= 0, clockwise otherwise.
    Vector2& rotate90(int32_t dir) noexcept;

    Vector2& lerp(const Vector2& target, float alpha) noexcept;
    Vector2& interpolate(const Vector2& target, float alpha, const Interpolation& interpolation);
    Vector2& setToRandomDirection() noexcept;

    // Exact: (-0, 0) counts as zero.
    bool isZero() const noexcept { return x == 0 && y == 0; }
    bool isZero(float margin) const noexcept { return len2() < margin; }
    bool isUnit() const noexcept { return isUnit(0.000000001f); }
    bool isUnit(float margin) const noexcept;
    bool isOnLine(const Vector2& other) const noexcept;
    bool isOnLine(const Vector2& other, float epsilon) const noexcept;
    bool isCollinear(const Vector2& other, float epsilon) const noexcept {
        return isOnLine(other, epsilon) && dot(other) > 0;
    }
    bool isCollinear(const Vector2& other) const noexcept { return isOnLine(other) && dot(other) > 0; }
    bool isCollinearOpposite(const Vector2& other, float epsilon) const noexcept {
        return isOnLine(other, epsilon) && dot(other) < 0;
    }
    bool isCollinearOpposite(const Vector2& other) const noexcept { return isOnLine(other) && dot(other) < 0; }
    bool isPerpendicular(const Vector2& other) const noexcept;
    bool isPerpendicular(const Vector2& other, float epsilon) const noexcept;
    bool hasSameDirection(const Vector2& other) const noexcept { return dot(other) > 0; }
    bool hasOppositeDirection(const Vector2& other) const noexcept { return dot(other) < 0; }
    // A NaN difference is never greater than epsilon, so it passes. Null gives false.
    bool epsilonEquals(const Vector2* other, float epsilon) const noexcept {
        return other != nullptr && epsilonEquals(other->x, other->y, epsilon);
    }
    bool epsilonEquals(const Vector2& other, float epsilon) const noexcept { return epsilonEquals(other.x, other.y, epsilon); }
    bool epsilonEquals(float ox, float oy, float epsilon) const noexcept;
    bool epsilonEquals(const Vector2& other) const noexcept;
    bool epsilonEquals(float ox, float oy) const noexcept;

    // Equal bit patterns (NaNs folded): 0 and -0 differ, NaN equals NaN.
    bool equals(const Vector2& other) const noexcept;
    friend bool operator==(const Vector2& a, const Vector2& b) noexcept { return a.equals(b); }
    int32_t hashCode() const noexcept;
    // "(x,y)", for example "(1.0,2.5)".
    String toString() const;
    // Parses "(x,y)"; RuvRuntimeException "Malformed Vector2: <text>" otherwise, unchanged.
    Vector2& fromString(const String& text);
};

inline constexpr Vector2 Vector2::X{1.0f, 0.0f};
inline constexpr Vector2 Vector2::Y{0.0f, 1.0f};
inline constexpr Vector2 Vector2::Zero{0.0f, 0.0f};

}  // namespace ruv::math
