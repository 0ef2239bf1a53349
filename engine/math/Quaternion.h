#pragma once
// Quaternion: a rotation (or general) quaternion of four floats, (x, y, z) the vector
// part and w the scalar part. Plain angles are degrees, Rad forms radians. Yaw turns
// about y, pitch about x, roll about z; the Euler form is yaw * pitch * roll.

#include "engine/utils/lang/String.h"

#include <cstdint>
#include <span>

namespace ruv::math {

class Vector3;
class Matrix3;
class Matrix4;

class Quaternion {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() noexcept = default;
    constexpr Quaternion(float x, float y, float z, float w) noexcept : x(x), y(y), z(z), w(w) {}
    Quaternion(const Vector3& axis, float degrees) noexcept;

    Quaternion& set(float nx, float ny, float nz, float nw) noexcept {
        x = nx;
        y = ny;
        z = nz;
        w = nw;
        return *this;
    }
    Quaternion& set(const Quaternion& q) noexcept { return set(q.x, q.y, q.z, q.w); }
    Quaternion& set(const Vector3& axis, float degrees) noexcept;
    Quaternion cpy() const noexcept { return *this; }
    Quaternion& idt() noexcept { return set(0.0f, 0.0f, 0.0f, 1.0f); }

    static float len(float x, float y, float z, float w) noexcept;
    static float len2(float x, float y, float z, float w) noexcept { return x * x + y * y + z * z + w * w; }
    float len() const noexcept { return len(x, y, z, w); }
    float len2() const noexcept { return len2(x, y, z, w); }
    // Leaves a zero quaternion, or one within 1e-6 of unit squared length, unchanged.
    Quaternion& nor() noexcept;
    Quaternion& conjugate() noexcept {
        x = -x;
        y = -y;
        z = -z;
        return *this;
    }

    // this = this * other.
    Quaternion& mul(const Quaternion& other) noexcept { return mul(other.x, other.y, other.z, other.w); }
    Quaternion& mul(float ox, float oy, float oz, float ow) noexcept;
    // this = other * this.
    Quaternion& mulLeft(const Quaternion& other) noexcept { return mulLeft(other.x, other.y, other.z, other.w); }
    Quaternion& mulLeft(float ox, float oy, float oz, float ow) noexcept;
    Quaternion& mul(float scalar) noexcept { return set(x * scalar, y * scalar, z * scalar, w * scalar); }
    Quaternion& add(const Quaternion& q) noexcept { return add(q.x, q.y, q.z, q.w); }
    Quaternion& add(float qx, float qy, float qz, float qw) noexcept { return set(x + qx, y + qy, z + qz, w + qw); }

    static float dot(float x1, float y1, float z1, float w1, float x2, float y2, float z2, float w2) noexcept {
        return x1 * x2 + y1 * y2 + z1 * z2 + w1 * w2;
    }
    float dot(const Quaternion& o) const noexcept { return dot(x, y, z, w, o.x, o.y, o.z, o.w); }
    float dot(float ox, float oy, float oz, float ow) const noexcept { return dot(x, y, z, w, ox, oy, oz, ow); }

    bool isIdentity() const noexcept;
    bool isIdentity(float tolerance) const noexcept;

    // Rotates v in place by this (unit) quaternion; returns v.
    Vector3& transform(Vector3& v) const noexcept;
    // Writes the rotation matrix in Matrix4 storage order; IndexError below 16 floats.
    void toMatrix(std::span<float> matrix) const;

    Quaternion& setFromAxis(float ax, float ay, float az, float degrees) noexcept;
    Quaternion& setFromAxis(const Vector3& axis, float degrees) noexcept;
    Quaternion& setFromAxisRad(float ax, float ay, float az, float radians) noexcept;
    Quaternion& setFromAxisRad(const Vector3& axis, float radians) noexcept;
    Quaternion& setEulerAngles(float yaw, float pitch, float roll) noexcept;
    Quaternion& setEulerAnglesRad(float yaw, float pitch, float roll) noexcept;
    Quaternion& setFromMatrix(bool normalizeAxes, const Matrix3& matrix) noexcept;
    Quaternion& setFromMatrix(const Matrix3& matrix) noexcept { return setFromMatrix(false, matrix); }
    Quaternion& setFromMatrix(bool normalizeAxes, const Matrix4& matrix) noexcept;
    Quaternion& setFromMatrix(const Matrix4& matrix) noexcept { return setFromMatrix(false, matrix); }
    Quaternion& setFromAxes(float xx, float xy, float xz, float yx, float yy, float yz, float zx, float zy,
                            float zz) noexcept {
        return setFromAxes(false, xx, xy, xz, yx, yy, yz, zx, zy, zz);
    }
    // From a rotation matrix given by rows; the result is not normalised.
    Quaternion& setFromAxes(bool normalizeAxes, float xx, float xy, float xz, float yx, float yy, float yz,
                            float zx, float zy, float zz) noexcept;
    // The rotation turning unit direction v1 toward v2; parallel or opposite give the identity.
    Quaternion& setFromCross(const Vector3& v1, const Vector3& v2) noexcept;
    Quaternion& setFromCross(float x1, float y1, float z1, float x2, float y2, float z2) noexcept;

    // 1 or -1 at the north or south pole, else 0.
    int32_t getGimbalPole() const noexcept;
    float getRollRad() const noexcept;
    float getRoll() const noexcept;
    float getPitchRad() const noexcept;
    float getPitch() const noexcept;
    float getYawRad() const noexcept;
    float getYaw() const noexcept;
    // Writes the axis, returns the angle. May normalise this first (w > 1).
    float getAxisAngleRad(Vector3& axis) noexcept;
    float getAxisAngle(Vector3& axis) noexcept;
    float getAngleRad() const noexcept;
    float getAngle() const noexcept;
    void getSwingTwist(float axisX, float axisY, float axisZ, Quaternion& swing, Quaternion& twist) const noexcept;
    void getSwingTwist(const Vector3& axis, Quaternion& swing, Quaternion& twist) const noexcept;
    float getAngleAroundRad(float axisX, float axisY, float axisZ) const noexcept;
    float getAngleAroundRad(const Vector3& axis) const noexcept;
    float getAngleAround(float axisX, float axisY, float axisZ) const noexcept;
    float getAngleAround(const Vector3& axis) const noexcept;

    // Not normalised afterwards.
    Quaternion& slerp(const Quaternion& end, float alpha) noexcept;
    // Raises this to a real power.
    Quaternion& exp(float alpha) noexcept;
    // IndexError for an empty array or fewer weights than quaternions.
    Quaternion& slerp(std::span<const Quaternion> q);
    Quaternion& slerp(std::span<const Quaternion> q, std::span<const float> w);

    // Equal raw bits of all four components (0 and -0 differ).
    bool equals(const Quaternion& other) const noexcept;
    friend bool operator==(const Quaternion& a, const Quaternion& b) noexcept { return a.equals(b); }
    int32_t hashCode() const noexcept;
    // "[x|y|z|w]".
    String toString() const;
};

}  // namespace ruv::math
