/*
 * Builds, combines, inverts and applies 2D affine transforms held as the top two rows of a 3 x 3
 * matrix. The setTo methods overwrite all six floats, while the others update the current
 * transform and return it for chaining. Plain operations multiply on the right and so act on a
 * point before the existing transform; the pre versions multiply on the left and act after it.
 * Most are matrix products written out with the constant terms removed, so entries that cannot
 * change are not touched.
 */
#include "engine/math/Affine2.h"

#include "engine/math/MathUtils.h"
#include "engine/math/Matrix3.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/utils/lang/Throwable.h"

#include <string>

namespace ruv::math {

namespace {
// l * r with the implied third row (0, 0, 1).
inline Affine2 product(const Affine2& l, const Affine2& r) noexcept {
    // Built in a separate value, which lets callers assign the result over either operand.
    Affine2 p;
    p.m00 = l.m00 * r.m00 + l.m01 * r.m10;
    p.m01 = l.m00 * r.m01 + l.m01 * r.m11;
    // The trailing l.m02 is l's translation times the 1 in r's implied third row.
    p.m02 = l.m00 * r.m02 + l.m01 * r.m12 + l.m02;
    p.m10 = l.m10 * r.m00 + l.m11 * r.m10;
    p.m11 = l.m10 * r.m01 + l.m11 * r.m11;
    p.m12 = l.m10 * r.m02 + l.m11 * r.m12 + l.m12;
    return p;
}
}  // namespace

// The default member values are the identity.
Affine2& Affine2::idt() noexcept { return *this = Affine2(); }

Affine2& Affine2::set(const Affine2& other) noexcept { return *this = other; }

Affine2& Affine2::set(const Matrix3& matrix) noexcept {
    const float* v = matrix.val;
    m00 = v[Matrix3::M00];
    m01 = v[Matrix3::M01];
    m02 = v[Matrix3::M02];
    m10 = v[Matrix3::M10];
    m11 = v[Matrix3::M11];
    m12 = v[Matrix3::M12];
    return *this;
}

Affine2& Affine2::set(const Matrix4& matrix) noexcept {
    const float* v = matrix.val;
    m00 = v[Matrix4::M00];
    m01 = v[Matrix4::M01];
    // The 4x4 matrix has its x and y translation in the fourth column; the third column belongs to
    // z and is dropped.
    m02 = v[Matrix4::M03];
    m10 = v[Matrix4::M10];
    m11 = v[Matrix4::M11];
    m12 = v[Matrix4::M13];
    return *this;
}

Affine2& Affine2::setToTranslation(float x, float y) noexcept {
    m00 = 1;
    m01 = 0;
    m02 = x;
    m10 = 0;
    m11 = 1;
    m12 = y;
    return *this;
}

Affine2& Affine2::setToTranslation(const Vector2& trn) noexcept { return setToTranslation(trn.x, trn.y); }

Affine2& Affine2::setToScaling(float scaleX, float scaleY) noexcept {
    m00 = scaleX;
    m01 = 0;
    m02 = 0;
    m10 = 0;
    m11 = scaleY;
    m12 = 0;
    return *this;
}

Affine2& Affine2::setToScaling(const Vector2& scale) noexcept { return setToScaling(scale.x, scale.y); }

Affine2& Affine2::setToRotation(float degrees) noexcept {
    return setToRotation(MathUtils::cosDeg(degrees), MathUtils::sinDeg(degrees));
}

Affine2& Affine2::setToRotationRad(float radians) noexcept {
    return setToRotation(MathUtils::cos(radians), MathUtils::sin(radians));
}

// The columns are the images of the axes: cos 0 and sin 1 send (1, 0) to (0, 1). The pair is used
// as given, so one not of unit length also scales.
Affine2& Affine2::setToRotation(float cos, float sin) noexcept {
    m00 = cos;
    m01 = -sin;
    m02 = 0;
    m10 = sin;
    m11 = cos;
    m12 = 0;
    return *this;
}

// Maps x to x + shearX * y and y to y + shearY * x, both from the old point: shears (2, 0) send
// (1, 1) to (3, 1).
Affine2& Affine2::setToShearing(float shearX, float shearY) noexcept {
    m00 = 1;
    m01 = shearX;
    m02 = 0;
    m10 = shearY;
    m11 = 1;
    m12 = 0;
    return *this;
}

Affine2& Affine2::setToShearing(const Vector2& shear) noexcept { return setToShearing(shear.x, shear.y); }

// A point is scaled, then rotated, then moved, so each scale factor multiplies a column. With
// translation (10, 0), cos 0, sin 1 and scales (2, 3), the point (1, 0) becomes (2, 0), then (0,
// 2), then (10, 2).
Affine2& Affine2::setToTrnCosSinScl(float x, float y, float cos, float sin, float scaleX, float scaleY) noexcept {
    m02 = x;
    m12 = y;
    m00 = cos * scaleX;
    m01 = -sin * scaleY;
    m10 = sin * scaleX;
    m11 = cos * scaleY;
    return *this;
}

Affine2& Affine2::setToTrnRotScl(float x, float y, float degrees, float scaleX, float scaleY) noexcept {
    // An angle of exactly 0 keeps the scale exact and skips the table.
    if (degrees == 0) return setToTrnScl(x, y, scaleX, scaleY);
    return setToTrnCosSinScl(x, y, MathUtils::cosDeg(degrees), MathUtils::sinDeg(degrees), scaleX, scaleY);
}

Affine2& Affine2::setToTrnRotScl(const Vector2& trn, float degrees, const Vector2& scale) noexcept {
    return setToTrnRotScl(trn.x, trn.y, degrees, scale.x, scale.y);
}

Affine2& Affine2::setToTrnRotRadScl(float x, float y, float radians, float scaleX, float scaleY) noexcept {
    // Same shortcut as in the degree version; only exact zero takes it, so a full turn still goes
    // through the sine and cosine lookup.
    if (radians == 0) return setToTrnScl(x, y, scaleX, scaleY);
    return setToTrnCosSinScl(x, y, MathUtils::cos(radians), MathUtils::sin(radians), scaleX, scaleY);
}

Affine2& Affine2::setToTrnRotRadScl(const Vector2& trn, float radians, const Vector2& scale) noexcept {
    return setToTrnRotRadScl(trn.x, trn.y, radians, scale.x, scale.y);
}

Affine2& Affine2::setToTrnScl(float x, float y, float scaleX, float scaleY) noexcept {
    m00 = scaleX;
    m01 = 0;
    m02 = x;
    m10 = 0;
    m11 = scaleY;
    m12 = y;
    return *this;
}

Affine2& Affine2::setToTrnScl(const Vector2& trn, const Vector2& scale) noexcept {
    return setToTrnScl(trn.x, trn.y, scale.x, scale.y);
}

// Computed in full before storing, so l or r may be this object.
Affine2& Affine2::setToProduct(const Affine2& l, const Affine2& r) noexcept { return *this = product(l, r); }

// Points meet other first and the old transform second. Passing this object itself squares it.
Affine2& Affine2::mul(const Affine2& other) noexcept { return *this = product(*this, other); }

Affine2& Affine2::preMul(const Affine2& other) noexcept { return *this = product(other, *this); }

// Divides the adjugate by the determinant. For x' = 2x + 6 with y unchanged, the determinant is 2,
// n00 is 0.5 and n02 is 0.5 * (0 - 6) = -3, which gives x = 0.5x' - 3.
Affine2& Affine2::inv() {
    const float d = det();
    // Thrown before anything is stored, so the transform stays as it was. The test is exact: a
    // tiny nonzero determinant passes and yields very large entries.
    if (d == 0) throw RuvRuntimeException(u"Can't invert a singular affine matrix");
    const float invD = 1.0f / d;
    // All six results are computed before the first store, since the later ones still need the old
    // entries.
    const float n00 = invD * m11;
    const float n01 = -m01 * invD;
    const float n02 = invD * (m01 * m12 - m11 * m02);
    const float n10 = -m10 * invD;
    const float n11 = invD * m00;
    const float n12 = invD * (m10 * m02 - m00 * m12);
    m00 = n00;
    m01 = n01;
    m02 = n02;
    m10 = n10;
    m11 = n11;
    m12 = n12;
    return *this;
}

// The offset passes through the linear part first: under a scale of 2, translate(3, 0) adds 6 to
// m02, where preTranslate(3, 0) adds 3.
Affine2& Affine2::translate(float x, float y) noexcept {
    m02 += m00 * x + m01 * y;
    m12 += m10 * x + m11 * y;
    return *this;
}

Affine2& Affine2::translate(const Vector2& trn) noexcept { return translate(trn.x, trn.y); }

Affine2& Affine2::preTranslate(float x, float y) noexcept {
    m02 += x;
    m12 += y;
    return *this;
}

Affine2& Affine2::preTranslate(const Vector2& trn) noexcept { return preTranslate(trn.x, trn.y); }

// Scales the columns and leaves the translation alone, because the scaling happens before the
// move.
Affine2& Affine2::scale(float scaleX, float scaleY) noexcept {
    m00 *= scaleX;
    m01 *= scaleY;
    m10 *= scaleX;
    m11 *= scaleY;
    return *this;
}

Affine2& Affine2::scale(const Vector2& s) noexcept { return scale(s.x, s.y); }

// Scales whole rows, translation included: an m02 of 5 becomes 10 for scaleX 2.
Affine2& Affine2::preScale(float scaleX, float scaleY) noexcept {
    m00 *= scaleX;
    m01 *= scaleX;
    m02 *= scaleX;
    m10 *= scaleY;
    m11 *= scaleY;
    m12 *= scaleY;
    return *this;
}

Affine2& Affine2::preScale(const Vector2& s) noexcept { return preScale(s.x, s.y); }

// Multiplies by the rotation on the right, which mixes the two columns and keeps the translation.
// The temporaries are needed because both results of a row use both of its old entries.
Affine2& Affine2::rotateCosSin(float cos, float sin) noexcept {
    const float t00 = m00 * cos + m01 * sin;
    const float t01 = m01 * cos - m00 * sin;
    const float t10 = m10 * cos + m11 * sin;
    const float t11 = m11 * cos - m10 * sin;
    m00 = t00;
    m01 = t01;
    m10 = t10;
    m11 = t11;
    return *this;
}

Affine2& Affine2::rotate(float degrees) noexcept {
    // Leaves the entries exactly as they are, without rounding from a multiplication.
    if (degrees == 0) return *this;
    return rotateCosSin(MathUtils::cosDeg(degrees), MathUtils::sinDeg(degrees));
}

Affine2& Affine2::rotateRad(float radians) noexcept {
    if (radians == 0) return *this;
    return rotateCosSin(MathUtils::cos(radians), MathUtils::sin(radians));
}

// Multiplies by the rotation on the left, so the translation turns about the origin too: (1, 0)
// with cos 0 and sin 1 becomes (0, 1).
Affine2& Affine2::preRotateCosSin(float cos, float sin) noexcept {
    const float t00 = cos * m00 - sin * m10;
    const float t01 = cos * m01 - sin * m11;
    const float t02 = cos * m02 - sin * m12;
    const float t10 = sin * m00 + cos * m10;
    const float t11 = sin * m01 + cos * m11;
    const float t12 = sin * m02 + cos * m12;
    m00 = t00;
    m01 = t01;
    m02 = t02;
    m10 = t10;
    m11 = t11;
    m12 = t12;
    return *this;
}

Affine2& Affine2::preRotate(float degrees) noexcept {
    if (degrees == 0) return *this;
    return preRotateCosSin(MathUtils::cosDeg(degrees), MathUtils::sinDeg(degrees));
}

Affine2& Affine2::preRotateRad(float radians) noexcept {
    if (radians == 0) return *this;
    return preRotateCosSin(MathUtils::cos(radians), MathUtils::sin(radians));
}

// Applies both shears as one matrix, not one after the other, so each result reads old entries.
// shear(1, 1) on the identity sets all four linear entries to 1; the determinant is then 0 and
// inv() throws.
Affine2& Affine2::shear(float shearX, float shearY) noexcept {
    const float t00 = m00 + shearY * m01;
    const float t01 = m01 + shearX * m00;
    const float t10 = m10 + shearY * m11;
    const float t11 = m11 + shearX * m10;
    m00 = t00;
    m01 = t01;
    m10 = t10;
    m11 = t11;
    return *this;
}

Affine2& Affine2::shear(const Vector2& s) noexcept { return shear(s.x, s.y); }

// Adds multiples of one row to the other, translation included: an m12 of 5 with shearX 2 adds 10
// to m02.
Affine2& Affine2::preShear(float shearX, float shearY) noexcept {
    const float t00 = m00 + shearX * m10;
    const float t01 = m01 + shearX * m11;
    const float t02 = m02 + shearX * m12;
    const float t10 = m10 + shearY * m00;
    const float t11 = m11 + shearY * m01;
    const float t12 = m12 + shearY * m02;
    m00 = t00;
    m01 = t01;
    m02 = t02;
    m10 = t10;
    m11 = t11;
    m12 = t12;
    return *this;
}

Affine2& Affine2::preShear(const Vector2& s) noexcept { return preShear(s.x, s.y); }

// Writes into the caller's vector and returns what its set call returns.
Vector2& Affine2::getTranslation(Vector2& position) const noexcept { return position.set(m02, m12); }

void Affine2::applyTo(Vector2& point) const noexcept {
    // Copied first because point.x is overwritten before the second row needs the old x.
    const float x = point.x, y = point.y;
    point.x = m00 * x + m01 * y + m02;
    point.y = m10 * x + m11 * y + m12;
}

String Affine2::toString() const {
    std::u16string s;
    detail::appendFloats(s, u"[", u"|", u"]\n", {m00, m01, m02});
    detail::appendFloats(s, u"[", u"|", u"]\n", {m10, m11, m12});
    // The third row is not stored, so it is passed as constants; its suffix has no line break.
    detail::appendFloats(s, u"[", u"|", u"]", {0.0f, 0.0f, 1.0f});
    return String(s);
}

}  // namespace ruv::math
