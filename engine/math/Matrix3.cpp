/*
 * Implements a 3x3 float matrix for 2D transforms, along with the Vector2 and Vector3 products
 * that use it. Vectors are columns on the right, and translation sits in M02 and M12. The setTo
 * methods overwrite the matrix, while translate, rotate and scale build a temporary with them and
 * multiply it on the right, so the newest step reaches a vector first. In contrast, trn and scl
 * edit cells directly. Mutating methods return the matrix itself, so calls can be chained.
 */
#include "engine/math/Matrix3.h"

#include "engine/math/Affine2.h"
#include "engine/math/MathUtils.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/utils/lang/Throwable.h"

#include <cmath>
#include <string>

namespace ruv::math {

Matrix3::Matrix3(std::span<const float> values) { set(values); }

Matrix3& Matrix3::idt() noexcept { return *this = Matrix3(); }

Matrix3& Matrix3::set(const Matrix3& matrix) noexcept {
    for (int32_t i = 0; i < 9; i++) val[i] = matrix.val[i];
    return *this;
}

Matrix3& Matrix3::set(std::span<const float> values) {
    // The length is checked before the loop, which reads nine values whatever the span holds.
    detail::requireLength(values.size(), 9);
    for (int32_t i = 0; i < 9; i++) val[i] = values[static_cast<size_t>(i)];
    return *this;
}

// An affine transform stores just two rows, so the third is filled in as 0, 0, 1.
Matrix3& Matrix3::set(const Affine2& a) noexcept {
    val[M00] = a.m00;
    val[M10] = a.m10;
    val[M20] = 0;
    val[M01] = a.m01;
    val[M11] = a.m11;
    val[M21] = 0;
    val[M02] = a.m02;
    val[M12] = a.m12;
    val[M22] = 1;
    return *this;
}

// Keeps the upper-left 3x3 block and drops the fourth row and column. The index jumps from 2 to 4
// and from 6 to 8 because the source has four values per stride.
Matrix3& Matrix3::set(const Matrix4& mat) noexcept {
    const float* m = mat.val;
    val[0] = m[0];
    val[1] = m[1];
    val[2] = m[2];
    val[3] = m[4];
    val[4] = m[5];
    val[5] = m[6];
    val[6] = m[8];
    val[7] = m[9];
    val[8] = m[10];
    return *this;
}

Matrix3& Matrix3::setToRotation(float degrees) noexcept { return setToRotationRad(degrees * MathUtils::degreesToRadians); }

Matrix3& Matrix3::setToRotationRad(float radians) noexcept {
    // Calls the library functions in double precision, not the sine table, so the angle isn't
    // snapped to one of 16384 slices.
    const float c = static_cast<float>(std::cos(static_cast<double>(radians)));
    const float s = static_cast<float>(std::sin(static_cast<double>(radians)));
    val[M00] = c;
    val[M10] = s;
    val[M20] = 0;
    val[M01] = -s;
    val[M11] = c;
    val[M21] = 0;
    val[M02] = 0;
    val[M12] = 0;
    val[M22] = 1;
    return *this;
}

// Goes through the sine table, so its results are coarser than those of setToRotationRad.
Matrix3& Matrix3::setToRotation(const Vector3& axis, float degrees) noexcept {
    return setToRotation(axis, MathUtils::cosDeg(degrees), MathUtils::sinDeg(degrees));
}

// Axis-angle formula; the axis is used as given, so it must have unit length or the result also
// scales and skews. For axis (0, 0, 1) the oc products vanish except in M22, where oc + cos = 1,
// and the matrix matches setToRotationRad.
Matrix3& Matrix3::setToRotation(const Vector3& axis, float cos, float sin) noexcept {
    const float x = axis.x, y = axis.y, z = axis.z;
    const float oc = 1.0f - cos;
    val[M00] = x * (x * oc) + cos;
    val[M01] = y * (x * oc) - z * sin;
    val[M02] = x * (z * oc) + y * sin;
    val[M10] = y * (x * oc) + z * sin;
    val[M11] = y * (y * oc) + cos;
    val[M12] = z * (y * oc) - x * sin;
    val[M20] = x * (z * oc) - y * sin;
    val[M21] = z * (y * oc) + x * sin;
    val[M22] = z * (z * oc) + cos;
    return *this;
}

Matrix3& Matrix3::setToTranslation(float x, float y) noexcept {
    // The reset supplies the other seven cells; without it, old rotation or scale would survive.
    idt();
    val[M02] = x;
    val[M12] = y;
    return *this;
}

Matrix3& Matrix3::setToTranslation(const Vector2& t) noexcept { return setToTranslation(t.x, t.y); }

Matrix3& Matrix3::setToScaling(float scaleX, float scaleY) noexcept {
    idt();
    val[M00] = scaleX;
    val[M11] = scaleY;
    return *this;
}

Matrix3& Matrix3::setToScaling(const Vector2& s) noexcept { return setToScaling(s.x, s.y); }

// Stores a * b in a. Both inputs are copied to locals before the first write, so a and b may be
// the same array, as when a matrix is multiplied by itself.
void Matrix3::mul(float* a, const float* b) noexcept {
    const float a00 = a[M00], a10 = a[M10], a20 = a[M20];
    const float a01 = a[M01], a11 = a[M11], a21 = a[M21];
    const float a02 = a[M02], a12 = a[M12], a22 = a[M22];
    const float b00 = b[M00], b10 = b[M10], b20 = b[M20];
    const float b01 = b[M01], b11 = b[M11], b21 = b[M21];
    const float b02 = b[M02], b12 = b[M12], b22 = b[M22];
    a[M00] = a00 * b00 + a01 * b10 + a02 * b20;
    a[M01] = a00 * b01 + a01 * b11 + a02 * b21;
    a[M02] = a00 * b02 + a01 * b12 + a02 * b22;
    a[M10] = a10 * b00 + a11 * b10 + a12 * b20;
    a[M11] = a10 * b01 + a11 * b11 + a12 * b21;
    a[M12] = a10 * b02 + a11 * b12 + a12 * b22;
    a[M20] = a20 * b00 + a21 * b10 + a22 * b20;
    a[M21] = a20 * b01 + a21 * b11 + a22 * b21;
    a[M22] = a20 * b02 + a21 * b12 + a22 * b22;
}

Matrix3& Matrix3::mul(const Matrix3& m) noexcept {
    mul(val, m.val);
    return *this;
}

Matrix3& Matrix3::mulLeft(const Matrix3& m) noexcept {
    // The product must start from m, since mul overwrites its left operand and m is const. The
    // copy also makes passing this same matrix work.
    Matrix3 product(m);
    mul(product.val, val);
    return *this = product;
}

// Moves along the matrix's own axes: after a scaling by 2, translate(3, 0) adds 2 * 3 = 6 to M02,
// whereas trn(3, 0) adds 3.
Matrix3& Matrix3::translate(float x, float y) noexcept { return mul(Matrix3().setToTranslation(x, y)); }

Matrix3& Matrix3::translate(const Vector2& t) noexcept { return translate(t.x, t.y); }

Matrix3& Matrix3::rotate(float degrees) noexcept { return rotateRad(degrees * MathUtils::degreesToRadians); }

Matrix3& Matrix3::rotateRad(float radians) noexcept {
    // A zero angle would multiply by the identity, so the work is skipped.
    if (radians == 0) return *this;
    return mul(Matrix3().setToRotationRad(radians));
}

Matrix3& Matrix3::scale(float scaleX, float scaleY) noexcept { return mul(Matrix3().setToScaling(scaleX, scaleY)); }

Matrix3& Matrix3::scale(const Vector2& s) noexcept { return scale(s.x, s.y); }

Matrix3& Matrix3::trn(float x, float y) noexcept {
    val[M02] += x;
    val[M12] += y;
    return *this;
}

Matrix3& Matrix3::trn(const Vector2& v) noexcept { return trn(v.x, v.y); }

Matrix3& Matrix3::trn(const Vector3& v) noexcept { return trn(v.x, v.y); }

// Touches only the two diagonal cells. Unlike scale, which multiplies the whole first and second
// columns, it leaves M01 and M10 as they were, so the two differ on a rotated matrix.
Matrix3& Matrix3::scl(float s) noexcept {
    val[M00] *= s;
    val[M11] *= s;
    return *this;
}

Matrix3& Matrix3::scl(const Vector2& s) noexcept {
    val[M00] *= s.x;
    val[M11] *= s.y;
    return *this;
}

// The z component is ignored.
Matrix3& Matrix3::scl(const Vector3& s) noexcept {
    val[M00] *= s.x;
    val[M11] *= s.y;
    return *this;
}

Matrix3& Matrix3::transpose() noexcept {
    auto swap = [this](int32_t a, int32_t b) {
        const float t = val[a];
        val[a] = val[b];
        val[b] = t;
    };
    // Three swaps are enough because the diagonal stays in place.
    swap(M01, M10);
    swap(M02, M20);
    swap(M12, M21);
    return *this;
}

// Divides the adjugate by the determinant. For a scaling of (2, 4), d is 8, t[M00] is 4 and t[M11]
// is 2, giving 0.5 and 0.25.
Matrix3& Matrix3::inv() {
    const float d = det();
    // Only an exact zero throws, and it does so before any write, leaving the matrix unchanged. A
    // tiny determinant passes and gives very large values.
    if (d == 0) throw RuvRuntimeException(u"Can't invert a singular matrix");
    const float invD = 1.0f / d;
    // Each cofactor reads original cells, so results wait here until all nine are ready.
    float t[9];
    t[M00] = val[M11] * val[M22] - val[M21] * val[M12];
    t[M10] = val[M20] * val[M12] - val[M10] * val[M22];
    t[M20] = val[M10] * val[M21] - val[M20] * val[M11];
    t[M01] = val[M21] * val[M02] - val[M01] * val[M22];
    t[M11] = val[M00] * val[M22] - val[M20] * val[M02];
    t[M21] = val[M20] * val[M01] - val[M00] * val[M21];
    t[M02] = val[M01] * val[M12] - val[M11] * val[M02];
    t[M12] = val[M10] * val[M02] - val[M00] * val[M12];
    t[M22] = val[M00] * val[M11] - val[M10] * val[M01];
    for (int32_t i = 0; i < 9; i++) val[i] = invD * t[i];
    return *this;
}

// With a bottom row of 0, 0, 1 this reduces to M00 * M11 - M01 * M10.
float Matrix3::det() const noexcept {
    return val[M00] * val[M11] * val[M22] + val[M01] * val[M12] * val[M20] + val[M02] * val[M10] * val[M21] -
           val[M00] * val[M12] * val[M21] - val[M01] * val[M10] * val[M22] - val[M02] * val[M11] * val[M20];
}

Vector2& Matrix3::getTranslation(Vector2& position) const noexcept { return position.set(val[M02], val[M12]); }

Vector2& Matrix3::getScale(Vector2& scale) const noexcept {
    // Row lengths, as specified; not the building scale of a rotated non-uniform matrix.
    return scale.set(std::sqrt(val[M00] * val[M00] + val[M01] * val[M01]),
                     std::sqrt(val[M10] * val[M10] + val[M11] * val[M11]));
}

float Matrix3::getRotation() const noexcept { return getRotationRad() * MathUtils::radiansToDegrees; }

// Measures where the x axis ends up, from -PI to PI. A mirrored x counts as a turn: scaling by
// (-1, 1) reports PI.
float Matrix3::getRotationRad() const noexcept {
    return static_cast<float>(std::atan2(static_cast<double>(val[M10]), static_cast<double>(val[M00])));
}

String Matrix3::toString() const {
    std::u16string s;
    // Prints row by row, although the values are stored by columns; the last row has no line
    // break.
    detail::appendFloats(s, u"[", u"|", u"]\n", {val[M00], val[M01], val[M02]});
    detail::appendFloats(s, u"[", u"|", u"]\n", {val[M10], val[M11], val[M12]});
    detail::appendFloats(s, u"[", u"|", u"]", {val[M20], val[M21], val[M22]});
    return String(s);
}

// --- vector products with a Matrix3 ---

Vector2& Vector2::mul(const Matrix3& mat) noexcept {
    // Treats the vector as (x, y, 1), so translation applies. The third row is not read and
    // nothing is divided by it. Both arguments are computed before set runs, so the second still
    // sees the old x.
    const float* v = mat.val;
    return set(x * v[0] + y * v[3] + v[6], x * v[1] + y * v[4] + v[7]);
}

Vector3& Vector3::mul(const Matrix3& m) noexcept {
    const float* v = m.val;
    // Here z takes the place of the implied 1: z = 1 applies the translation column in full, and z
    // = 0 leaves it out.
    return set(x * v[Matrix3::M00] + y * v[Matrix3::M01] + z * v[Matrix3::M02],
               x * v[Matrix3::M10] + y * v[Matrix3::M11] + z * v[Matrix3::M12],
               x * v[Matrix3::M20] + y * v[Matrix3::M21] + z * v[Matrix3::M22]);
}

// Multiplies by the transpose without building it. For a pure rotation the transpose is the
// inverse, so this undoes mul up to rounding.
Vector3& Vector3::traMul(const Matrix3& m) noexcept {
    const float* v = m.val;
    return set(x * v[Matrix3::M00] + y * v[Matrix3::M10] + z * v[Matrix3::M20],
               x * v[Matrix3::M01] + y * v[Matrix3::M11] + z * v[Matrix3::M21],
               x * v[Matrix3::M02] + y * v[Matrix3::M12] + z * v[Matrix3::M22]);
}

}  // namespace ruv::math
