#pragma once
// Matrix4: a 4x4 float matrix stored column by column (entry at row r, column c is
// val[c * 4 + r]). Points are column vectors: the matrix maps (x, y, z, 1) to
// M * (x, y, z, 1); mul(m) multiplies on the right, so in a chain of transform steps
// the last one reaches a point first. Every mutator returns *this.

#include "engine/utils/lang/String.h"

#include <cstdint>
#include <span>

namespace ruv::math {

class Vector3;
class Quaternion;
class Matrix3;
class Affine2;

namespace detail {
// a = a * b, both 16 floats column-major. Every input is read before the first store,
// so a and b may alias. Inline: the product is the hot path of every transform chain.
inline void mul4x4(float* a, const float* b) noexcept {
    const float a00 = a[0], a10 = a[1], a20 = a[2], a30 = a[3];
    const float a01 = a[4], a11 = a[5], a21 = a[6], a31 = a[7];
    const float a02 = a[8], a12 = a[9], a22 = a[10], a32 = a[11];
    const float a03 = a[12], a13 = a[13], a23 = a[14], a33 = a[15];
    const float b00 = b[0], b10 = b[1], b20 = b[2], b30 = b[3];
    const float b01 = b[4], b11 = b[5], b21 = b[6], b31 = b[7];
    const float b02 = b[8], b12 = b[9], b22 = b[10], b32 = b[11];
    const float b03 = b[12], b13 = b[13], b23 = b[14], b33 = b[15];
    a[0] = a00 * b00 + a01 * b10 + a02 * b20 + a03 * b30;
    a[1] = a10 * b00 + a11 * b10 + a12 * b20 + a13 * b30;
    a[2] = a20 * b00 + a21 * b10 + a22 * b20 + a23 * b30;
    a[3] = a30 * b00 + a31 * b10 + a32 * b20 + a33 * b30;
    a[4] = a00 * b01 + a01 * b11 + a02 * b21 + a03 * b31;
    a[5] = a10 * b01 + a11 * b11 + a12 * b21 + a13 * b31;
    a[6] = a20 * b01 + a21 * b11 + a22 * b21 + a23 * b31;
    a[7] = a30 * b01 + a31 * b11 + a32 * b21 + a33 * b31;
    a[8] = a00 * b02 + a01 * b12 + a02 * b22 + a03 * b32;
    a[9] = a10 * b02 + a11 * b12 + a12 * b22 + a13 * b32;
    a[10] = a20 * b02 + a21 * b12 + a22 * b22 + a23 * b32;
    a[11] = a30 * b02 + a31 * b12 + a32 * b22 + a33 * b32;
    a[12] = a00 * b03 + a01 * b13 + a02 * b23 + a03 * b33;
    a[13] = a10 * b03 + a11 * b13 + a12 * b23 + a13 * b33;
    a[14] = a20 * b03 + a21 * b13 + a22 * b23 + a23 * b33;
    a[15] = a30 * b03 + a31 * b13 + a32 * b23 + a33 * b33;
}
}  // namespace detail

class Matrix4 {
public:
    static constexpr int32_t M00 = 0;
    static constexpr int32_t M01 = 4;
    static constexpr int32_t M02 = 8;
    static constexpr int32_t M03 = 12;
    static constexpr int32_t M10 = 1;
    static constexpr int32_t M11 = 5;
    static constexpr int32_t M12 = 9;
    static constexpr int32_t M13 = 13;
    static constexpr int32_t M20 = 2;
    static constexpr int32_t M21 = 6;
    static constexpr int32_t M22 = 10;
    static constexpr int32_t M23 = 14;
    static constexpr int32_t M30 = 3;
    static constexpr int32_t M31 = 7;
    static constexpr int32_t M32 = 11;
    static constexpr int32_t M33 = 15;

    float val[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr Matrix4() noexcept = default;
    // IndexError when shorter than 16.
    explicit Matrix4(std::span<const float> values);
    explicit Matrix4(const Quaternion& rotation) noexcept;
    Matrix4(const Vector3& position, const Quaternion& rotation, const Vector3& scale) noexcept;

    Matrix4 cpy() const noexcept { return *this; }
    float* getValues() noexcept { return val; }
    const float* getValues() const noexcept { return val; }

    // --- setters ---
    Matrix4& set(const Matrix4& matrix) noexcept;
    // Copies values[0..15]; IndexError (nothing copied) when shorter.
    Matrix4& set(std::span<const float> values);
    Matrix4& set(const Quaternion& rotation) noexcept;
    // The rotation of the quaternion, not normalised first.
    Matrix4& set(float qx, float qy, float qz, float qw) noexcept;
    Matrix4& set(const Vector3& position, const Quaternion& rotation) noexcept;
    Matrix4& set(float tx, float ty, float tz, float qx, float qy, float qz, float qw) noexcept;
    Matrix4& set(const Vector3& position, const Quaternion& rotation, const Vector3& scale) noexcept;
    // translation * rotation * scale.
    Matrix4& set(float tx, float ty, float tz, float qx, float qy, float qz, float qw, float sx, float sy,
                 float sz) noexcept;
    // The axes become rows 0, 1, 2 of the 3x3 block; pos the translation.
    Matrix4& set(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis, const Vector3& pos) noexcept;
    // Third column to the translation, third row to row 2 (columns 0, 1) and M33.
    Matrix4& set(const Matrix3& mat) noexcept;
    Matrix4& set(const Affine2& affine) noexcept;
    // Only M00, M01, M03, M10, M11, M13 change.
    Matrix4& setAsAffine(const Affine2& affine) noexcept;
    Matrix4& setAsAffine(const Matrix4& mat) noexcept;
    Matrix4& idt() noexcept;
    Matrix4& setTranslation(const Vector3& vector) noexcept;
    Matrix4& setTranslation(float x, float y, float z) noexcept;
    Matrix4& trn(const Vector3& vector) noexcept;
    Matrix4& trn(float x, float y, float z) noexcept;
    // Only the diagonal M00, M11, M22.
    Matrix4& scl(const Vector3& scale) noexcept;
    Matrix4& scl(float x, float y, float z) noexcept;
    Matrix4& scl(float scale) noexcept;
    Matrix4& lerp(const Matrix4& matrix, float alpha) noexcept;

    // --- algebra ---
    // this = this * matrix (matrix may be this).
    Matrix4& mul(const Matrix4& matrix) noexcept {
        detail::mul4x4(val, matrix.val);
        return *this;
    }
    // this = matrix * this.
    Matrix4& mulLeft(const Matrix4& matrix) noexcept;
    Matrix4& tra() noexcept;
    // RuntimeError "non-invertible matrix" when det() is 0; the matrix is unchanged then.
    Matrix4& inv();
    float det() const noexcept;
    float det3x3() const noexcept;
    // Inverse transpose without the translation; clears the translation even on failure.
    Matrix4& toNormalMatrix();

    // --- taking apart ---
    Vector3& getTranslation(Vector3& position) const noexcept;
    Quaternion& getRotation(Quaternion& rotation, bool normalizeAxes) const noexcept;
    Quaternion& getRotation(Quaternion& rotation) const noexcept;
    float getScaleXSquared() const noexcept;
    float getScaleYSquared() const noexcept;
    float getScaleZSquared() const noexcept;
    // Row lengths of the 3x3 block, not column lengths: for translation * rotation *
    // non-uniform scale they differ from the building scale. avg relies on these values.
    float getScaleX() const noexcept;
    float getScaleY() const noexcept;
    float getScaleZ() const noexcept;
    Vector3& getScale(Vector3& scale) const noexcept;
    // Upper three rows, column by column; writes what fits, then IndexError below 12.
    void extract4x3Matrix(std::span<float> dst) const;
    bool hasRotationOrScaling() const noexcept;

    // --- projections (each writes all sixteen entries) ---
    // fovy in degrees; aspectRatio = width / height.
    Matrix4& setToProjection(float near, float far, float fovy, float aspectRatio) noexcept;
    Matrix4& setToProjection(float left, float right, float bottom, float top, float near, float far) noexcept;
    Matrix4& setToOrtho(float left, float right, float bottom, float top, float near, float far) noexcept;
    Matrix4& setToOrtho2D(float x, float y, float width, float height) noexcept;
    Matrix4& setToOrtho2D(float x, float y, float width, float height, float near, float far) noexcept;

    // --- whole-matrix transforms ---
    Matrix4& setToTranslation(const Vector3& vector) noexcept;
    Matrix4& setToTranslation(float x, float y, float z) noexcept;
    Matrix4& setToTranslationAndScaling(const Vector3& translation, const Vector3& scaling) noexcept;
    Matrix4& setToTranslationAndScaling(float tx, float ty, float tz, float sx, float sy, float sz) noexcept;
    Matrix4& setToScaling(const Vector3& vector) noexcept;
    Matrix4& setToScaling(float x, float y, float z) noexcept;
    // An angle of exactly 0 gives the identity, whatever the axis.
    Matrix4& setToRotation(const Vector3& axis, float degrees) noexcept;
    Matrix4& setToRotation(float axisX, float axisY, float axisZ, float degrees) noexcept;
    Matrix4& setToRotationRad(const Vector3& axis, float radians) noexcept;
    Matrix4& setToRotationRad(float axisX, float axisY, float axisZ, float radians) noexcept;
    // Turns direction v1 into v2.
    Matrix4& setToRotation(const Vector3& v1, const Vector3& v2) noexcept;
    Matrix4& setToRotation(float x1, float y1, float z1, float x2, float y2, float z2) noexcept;
    Matrix4& setFromEulerAngles(float yaw, float pitch, float roll) noexcept;
    Matrix4& setFromEulerAnglesRad(float yaw, float pitch, float roll) noexcept;
    Matrix4& setToLookAt(const Vector3& direction, const Vector3& up) noexcept;
    Matrix4& setToLookAt(const Vector3& position, const Vector3& target, const Vector3& up) noexcept;
    Matrix4& setToWorld(const Vector3& position, const Vector3& forward, const Vector3& up) noexcept;

    // --- transform steps on the right (this = this * step) ---
    Matrix4& translate(const Vector3& translation) noexcept;
    Matrix4& translate(float x, float y, float z) noexcept;
    Matrix4& rotate(const Vector3& axis, float degrees) noexcept;
    Matrix4& rotate(float axisX, float axisY, float axisZ, float degrees) noexcept;
    Matrix4& rotateRad(const Vector3& axis, float radians) noexcept;
    Matrix4& rotateRad(float axisX, float axisY, float axisZ, float radians) noexcept;
    Matrix4& rotate(const Vector3& v1, const Vector3& v2) noexcept;
    Matrix4& rotate(const Quaternion& rotation) noexcept;
    Matrix4& scale(float scaleX, float scaleY, float scaleZ) noexcept;
    // Turns the local -z axis onto direction and y toward up.
    Matrix4& rotateTowardDirection(const Vector3& direction, const Vector3& up) noexcept;
    Matrix4& rotateTowardTarget(const Vector3& target, const Vector3& up) noexcept;

    // --- averaging by scale, rotation and translation ---
    // This matrix weighted w, the other 1 - w.
    Matrix4& avg(const Matrix4& other, float w) noexcept;
    // IndexError (matrix unchanged) for an empty array.
    Matrix4& avg(std::span<const Matrix4> t);
    // Weights used as given; IndexError (matrix unchanged) for fewer weights than matrices.
    Matrix4& avg(std::span<const Matrix4> t, std::span<const float> w);

    // --- operations on plain float arrays (16 floats, storage order) ---
    // These check their lengths: IndexError before anything is written.
    static void mul(std::span<float> mata, std::span<const float> matb);
    static bool inv(std::span<float> values);
    static float det(std::span<const float> values);
    static void mulVec(std::span<const float> mat, std::span<float> vec);
    static void prj(std::span<const float> mat, std::span<float> vec);
    static void rot(std::span<const float> mat, std::span<float> vec);
    // Batch forms over numVecs points at vecs[offset + i * stride]. Nothing is
    // checked: mat holds 16 floats, offset and stride are not negative and
    // offset + (numVecs - 1) * stride + 2 is inside vecs.
    static void mulVec(const float* mat, float* vecs, int32_t offset, int32_t numVecs, int32_t stride) noexcept;
    static void prj(const float* mat, float* vecs, int32_t offset, int32_t numVecs, int32_t stride) noexcept;
    static void rot(const float* mat, float* vecs, int32_t offset, int32_t numVecs, int32_t stride) noexcept;

    // Four lines "[M00|M01|M02|M03]\n" ... "[M30|M31|M32|M33]\n".
    String toString() const;

private:
    Matrix4& mulRight3x3(const float r[9]) noexcept;
    Matrix4& avgWeighted(std::span<const Matrix4> t, const float* w, float uniform);
};

}  // namespace ruv::math
