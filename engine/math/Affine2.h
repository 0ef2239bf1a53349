#pragma once
// Affine2: a 2D affine transform in six floats, the first two rows of
// [[m00, m01, m02], [m10, m11, m12], [0, 0, 1]]. Points are column vectors;
// m02 and m12 are the translation.

#include "engine/utils/lang/String.h"

namespace ruv::math {

class Vector2;
class Matrix3;
class Matrix4;

class Affine2 {
public:
    float m00 = 1, m01 = 0, m02 = 0;
    float m10 = 0, m11 = 1, m12 = 0;

    constexpr Affine2() noexcept = default;

    Affine2& idt() noexcept;
    Affine2& set(const Affine2& other) noexcept;
    // Reads the first two rows; the third row is ignored.
    Affine2& set(const Matrix3& matrix) noexcept;
    // M00, M01, M03, M10, M11, M13 of the 4x4 matrix.
    Affine2& set(const Matrix4& matrix) noexcept;

    Affine2& setToTranslation(float x, float y) noexcept;
    Affine2& setToTranslation(const Vector2& trn) noexcept;
    Affine2& setToScaling(float scaleX, float scaleY) noexcept;
    Affine2& setToScaling(const Vector2& scale) noexcept;
    // Table-based sine and cosine.
    Affine2& setToRotation(float degrees) noexcept;
    Affine2& setToRotationRad(float radians) noexcept;
    Affine2& setToRotation(float cos, float sin) noexcept;
    Affine2& setToShearing(float shearX, float shearY) noexcept;
    Affine2& setToShearing(const Vector2& shear) noexcept;
    // translation * rotation * scaling.
    Affine2& setToTrnRotScl(float x, float y, float degrees, float scaleX, float scaleY) noexcept;
    Affine2& setToTrnRotScl(const Vector2& trn, float degrees, const Vector2& scale) noexcept;
    Affine2& setToTrnRotRadScl(float x, float y, float radians, float scaleX, float scaleY) noexcept;
    Affine2& setToTrnRotRadScl(const Vector2& trn, float radians, const Vector2& scale) noexcept;
    Affine2& setToTrnScl(float x, float y, float scaleX, float scaleY) noexcept;
    Affine2& setToTrnScl(const Vector2& trn, const Vector2& scale) noexcept;
    // this = l * r.
    Affine2& setToProduct(const Affine2& l, const Affine2& r) noexcept;

    // this = this * other.
    Affine2& mul(const Affine2& other) noexcept;
    // this = other * this.
    Affine2& preMul(const Affine2& other) noexcept;
    // RuvRuntimeException "Can't invert a singular affine matrix" when det() is 0.
    Affine2& inv();

    Affine2& translate(float x, float y) noexcept;
    Affine2& translate(const Vector2& trn) noexcept;
    Affine2& preTranslate(float x, float y) noexcept;
    Affine2& preTranslate(const Vector2& trn) noexcept;
    Affine2& scale(float scaleX, float scaleY) noexcept;
    Affine2& scale(const Vector2& scale) noexcept;
    Affine2& preScale(float scaleX, float scaleY) noexcept;
    Affine2& preScale(const Vector2& scale) noexcept;
    Affine2& rotate(float degrees) noexcept;
    Affine2& rotateRad(float radians) noexcept;
    Affine2& preRotate(float degrees) noexcept;
    Affine2& preRotateRad(float radians) noexcept;
    Affine2& shear(float shearX, float shearY) noexcept;
    Affine2& shear(const Vector2& shear) noexcept;
    Affine2& preShear(float shearX, float shearY) noexcept;
    Affine2& preShear(const Vector2& shear) noexcept;

    float det() const noexcept { return m00 * m11 - m01 * m10; }
    Vector2& getTranslation(Vector2& position) const noexcept;
    bool isTranslation() const noexcept { return m00 == 1 && m11 == 1 && m01 == 0 && m10 == 0; }
    bool isIdt() const noexcept { return m00 == 1 && m02 == 0 && m12 == 0 && m11 == 1 && m01 == 0 && m10 == 0; }
    // point <- this * (point, 1).
    void applyTo(Vector2& point) const noexcept;

    // Three lines; the last is the fixed row [0.0|0.0|1.0].
    String toString() const;

private:
    Affine2& rotateCosSin(float cos, float sin) noexcept;
    Affine2& preRotateCosSin(float cos, float sin) noexcept;
    Affine2& setToTrnCosSinScl(float x, float y, float cos, float sin, float scaleX, float scaleY) noexcept;
};

}  // namespace ruv::math
