#pragma once
// Matrix3: a 3x3 float matrix, stored column by column (entry at row r, column c is
// val[c * 3 + r]). Points are column vectors and mul(m) multiplies on the right, so
// in a chain of transform steps the last one reaches a point first.

#include "engine/utils/lang/String.h"

#include <cstdint>
#include <span>

namespace ruv::math {

class Vector2;
class Vector3;
class Affine2;
class Matrix4;

class Matrix3 {
public:
    static constexpr int32_t M00 = 0;
    static constexpr int32_t M01 = 3;
    static constexpr int32_t M02 = 6;
    static constexpr int32_t M10 = 1;
    static constexpr int32_t M11 = 4;
    static constexpr int32_t M12 = 7;
    static constexpr int32_t M20 = 2;
    static constexpr int32_t M21 = 5;
    static constexpr int32_t M22 = 8;

    float val[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    constexpr Matrix3() noexcept = default;
    // Copies values[0..8] in storage order; IndexError when shorter than 9.
    explicit Matrix3(std::span<const float> values);

    Matrix3& idt() noexcept;
    Matrix3& set(const Matrix3& matrix) noexcept;
    Matrix3& set(std::span<const float> values);
    Matrix3& set(const Affine2& affine) noexcept;
    // The upper-left 3x3 block; the translation is dropped.
    Matrix3& set(const Matrix4& mat) noexcept;

    Matrix3& setToRotation(float degrees) noexcept;
    Matrix3& setToRotationRad(float radians) noexcept;
    // 3D rotation about a unit axis.
    Matrix3& setToRotation(const Vector3& axis, float degrees) noexcept;
    Matrix3& setToRotation(const Vector3& axis, float cos, float sin) noexcept;
    Matrix3& setToTranslation(float x, float y) noexcept;
    Matrix3& setToTranslation(const Vector2& translation) noexcept;
    Matrix3& setToScaling(float scaleX, float scaleY) noexcept;
    Matrix3& setToScaling(const Vector2& scale) noexcept;

    // this = this * m (m may be this).
    Matrix3& mul(const Matrix3& m) noexcept;
    // this = m * this.
    Matrix3& mulLeft(const Matrix3& m) noexcept;
    Matrix3& translate(float x, float y) noexcept;
    Matrix3& translate(const Vector2& translation) noexcept;
    Matrix3& rotate(float degrees) noexcept;
    Matrix3& rotateRad(float radians) noexcept;
    Matrix3& scale(float scaleX, float scaleY) noexcept;
    Matrix3& scale(const Vector2& scale) noexcept;
    // Adds to the translation without multiplying.
    Matrix3& trn(float x, float y) noexcept;
    Matrix3& trn(const Vector2& v) noexcept;
    Matrix3& trn(const Vector3& v) noexcept;
    // Only M00 and M11 are scaled.
    Matrix3& scl(float scale) noexcept;
    Matrix3& scl(const Vector2& scale) noexcept;
    Matrix3& scl(const Vector3& scale) noexcept;
    Matrix3& transpose() noexcept;
    // RuvRuntimeException "Can't invert a singular matrix" when det() is 0; unchanged then.
    Matrix3& inv();

    float det() const noexcept;
    float* getValues() noexcept { return val; }
    const float* getValues() const noexcept { return val; }
    Vector2& getTranslation(Vector2& position) const noexcept;
    // Lengths of the first two rows.
    Vector2& getScale(Vector2& scale) const noexcept;
    float getRotation() const noexcept;
    float getRotationRad() const noexcept;

    // "[M00|M01|M02]\n[M10|M11|M12]\n[M20|M21|M22]".
    String toString() const;

private:
    // mata = mata * matb; matb may alias mata.
    static void mul(float* mata, const float* matb) noexcept;
};

}  // namespace ruv::math
