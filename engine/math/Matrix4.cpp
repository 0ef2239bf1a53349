/*
 * Builds and applies 4x4 float transforms stored column by column, so entry (r, c) sits at val[c *
 * 4 + r] and points are column vectors. The setTo and set families overwrite the matrix, while
 * translate, rotate and scale multiply on the right, so the last step in a chain reaches a point
 * first. Rotations given as an axis or Euler angles go through a quaternion, which set() expands
 * into the upper-left 3x3 block. Determinant, inverse and single-point products live in
 * raw-pointer helpers shared by the members, the static array functions and the Vector3 methods at
 * the end. The span versions check lengths before calling those helpers; the pointer batches do
 * not.
 */
#include "engine/math/Matrix4.h"

#include "engine/math/Affine2.h"
#include "engine/math/MathUtils.h"
#include "engine/math/Matrix3.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/utils/lang/Throwable.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>

namespace ruv::math {

namespace {

using M = Matrix4;

// The full expansion over the 24 permutations, in one expression.
inline float detUnchecked(const float* v) noexcept {
    const float m00 = v[M::M00], m01 = v[M::M01], m02 = v[M::M02], m03 = v[M::M03];
    const float m10 = v[M::M10], m11 = v[M::M11], m12 = v[M::M12], m13 = v[M::M13];
    const float m20 = v[M::M20], m21 = v[M::M21], m22 = v[M::M22], m23 = v[M::M23];
    const float m30 = v[M::M30], m31 = v[M::M31], m32 = v[M::M32], m33 = v[M::M33];
    return m00 * m11 * m22 * m33 - m00 * m11 * m23 * m32 - m00 * m12 * m21 * m33 + m00 * m12 * m23 * m31 +
           m00 * m13 * m21 * m32 - m00 * m13 * m22 * m31 - m01 * m10 * m22 * m33 + m01 * m10 * m23 * m32 +
           m01 * m12 * m20 * m33 - m01 * m12 * m23 * m30 - m01 * m13 * m20 * m32 + m01 * m13 * m22 * m30 +
           m02 * m10 * m21 * m33 - m02 * m10 * m23 * m31 - m02 * m11 * m20 * m33 + m02 * m11 * m23 * m30 +
           m02 * m13 * m20 * m31 - m02 * m13 * m21 * m30 - m03 * m10 * m21 * m32 + m03 * m10 * m22 * m31 +
           m03 * m11 * m20 * m32 - m03 * m11 * m22 * m30 - m03 * m12 * m20 * m31 + m03 * m12 * m21 * m30;
}

// Inverse by the adjugate; false (nothing written) when the determinant is 0.
inline bool invUnchecked(float* v) noexcept {
    // Only a determinant of exactly 0 is refused. A tiny non-zero one goes through, and the
    // entries then grow with 1 / d.
    const float d = detUnchecked(v);
    if (d == 0.0f) return false;
    // The entries are copied out first because the result is written back over the same array;
    // reading v after the first store would mix old and new values.
    const float m00 = v[M::M00], m01 = v[M::M01], m02 = v[M::M02], m03 = v[M::M03];
    const float m10 = v[M::M10], m11 = v[M::M11], m12 = v[M::M12], m13 = v[M::M13];
    const float m20 = v[M::M20], m21 = v[M::M21], m22 = v[M::M22], m23 = v[M::M23];
    const float m30 = v[M::M30], m31 = v[M::M31], m32 = v[M::M32], m33 = v[M::M33];
    // iRC is the cofactor of the transposed position (C, R).
    const float i00 = m11 * m22 * m33 - m11 * m23 * m32 - m12 * m21 * m33 + m12 * m23 * m31 + m13 * m21 * m32 -
                      m13 * m22 * m31;
    const float i01 = -m01 * m22 * m33 + m01 * m23 * m32 + m02 * m21 * m33 - m02 * m23 * m31 - m03 * m21 * m32 +
                      m03 * m22 * m31;
    const float i02 = m01 * m12 * m33 - m01 * m13 * m32 - m02 * m11 * m33 + m02 * m13 * m31 + m03 * m11 * m32 -
                      m03 * m12 * m31;
    const float i03 = -m01 * m12 * m23 + m01 * m13 * m22 + m02 * m11 * m23 - m02 * m13 * m21 - m03 * m11 * m22 +
                      m03 * m12 * m21;
    const float i10 = -m10 * m22 * m33 + m10 * m23 * m32 + m12 * m20 * m33 - m12 * m23 * m30 - m13 * m20 * m32 +
                      m13 * m22 * m30;
    const float i11 = m00 * m22 * m33 - m00 * m23 * m32 - m02 * m20 * m33 + m02 * m23 * m30 + m03 * m20 * m32 -
                      m03 * m22 * m30;
    const float i12 = -m00 * m12 * m33 + m00 * m13 * m32 + m02 * m10 * m33 - m02 * m13 * m30 - m03 * m10 * m32 +
                      m03 * m12 * m30;
    const float i13 = m00 * m12 * m23 - m00 * m13 * m22 - m02 * m10 * m23 + m02 * m13 * m20 + m03 * m10 * m22 -
                      m03 * m12 * m20;
    const float i20 = m10 * m21 * m33 - m10 * m23 * m31 - m11 * m20 * m33 + m11 * m23 * m30 + m13 * m20 * m31 -
                      m13 * m21 * m30;
    const float i21 = -m00 * m21 * m33 + m00 * m23 * m31 + m01 * m20 * m33 - m01 * m23 * m30 - m03 * m20 * m31 +
                      m03 * m21 * m30;
    const float i22 = m00 * m11 * m33 - m00 * m13 * m31 - m01 * m10 * m33 + m01 * m13 * m30 + m03 * m10 * m31 -
                      m03 * m11 * m30;
    const float i23 = -m00 * m11 * m23 + m00 * m13 * m21 + m01 * m10 * m23 - m01 * m13 * m20 - m03 * m10 * m21 +
                      m03 * m11 * m20;
    const float i30 = -m10 * m21 * m32 + m10 * m22 * m31 + m11 * m20 * m32 - m11 * m22 * m30 - m12 * m20 * m31 +
                      m12 * m21 * m30;
    const float i31 = m00 * m21 * m32 - m00 * m22 * m31 - m01 * m20 * m32 + m01 * m22 * m30 + m02 * m20 * m31 -
                      m02 * m21 * m30;
    const float i32 = -m00 * m11 * m32 + m00 * m12 * m31 + m01 * m10 * m32 - m01 * m12 * m30 - m02 * m10 * m31 +
                      m02 * m11 * m30;
    const float i33 = m00 * m11 * m22 - m00 * m12 * m21 - m01 * m10 * m22 + m01 * m12 * m20 + m02 * m10 * m21 -
                      m02 * m11 * m20;
    // For a diagonal matrix (2, 2, 2, 1), d is 8 and i00 is 2 * 2 * 1 = 4, so M00 becomes 4 / 8 =
    // 0.5.
    const float invD = 1.0f / d;
    v[M::M00] = i00 * invD;
    v[M::M01] = i01 * invD;
    v[M::M02] = i02 * invD;
    v[M::M03] = i03 * invD;
    v[M::M10] = i10 * invD;
    v[M::M11] = i11 * invD;
    v[M::M12] = i12 * invD;
    v[M::M13] = i13 * invD;
    v[M::M20] = i20 * invD;
    v[M::M21] = i21 * invD;
    v[M::M22] = i22 * invD;
    v[M::M23] = i23 * invD;
    v[M::M30] = i30 * invD;
    v[M::M31] = i31 * invD;
    v[M::M32] = i32 * invD;
    v[M::M33] = i33 * invD;
    return true;
}

// The three single-point transforms: products left to right, translation last.
inline void mulVecPoint(const float* m, float* p) noexcept {
    // x, y and z are saved before p is overwritten, since each output needs the three inputs. The
    // bottom row of m is ignored, so this suits affine matrices.
    const float x = p[0], y = p[1], z = p[2];
    p[0] = x * m[M::M00] + y * m[M::M01] + z * m[M::M02] + m[M::M03];
    p[1] = x * m[M::M10] + y * m[M::M11] + z * m[M::M12] + m[M::M13];
    p[2] = x * m[M::M20] + y * m[M::M21] + z * m[M::M22] + m[M::M23];
}

// Like mulVecPoint, but followed by the perspective divide. The bottom row gives the divisor: with
// (0, 0, -1, 0) there, a point at z = -2 is multiplied by w = 1 / 2. A divisor of 0 is not
// screened out and produces infinities or NaN.
inline void prjPoint(const float* m, float* p) noexcept {
    const float x = p[0], y = p[1], z = p[2];
    const float w = 1.0f / (x * m[M::M30] + y * m[M::M31] + z * m[M::M32] + m[M::M33]);
    p[0] = (x * m[M::M00] + y * m[M::M01] + z * m[M::M02] + m[M::M03]) * w;
    p[1] = (x * m[M::M10] + y * m[M::M11] + z * m[M::M12] + m[M::M13]) * w;
    p[2] = (x * m[M::M20] + y * m[M::M21] + z * m[M::M22] + m[M::M23]) * w;
}

// Leaves out the translation column, which is what directions need. Scaling in the block still
// applies, so lengths are not necessarily kept.
inline void rotPoint(const float* m, float* p) noexcept {
    const float x = p[0], y = p[1], z = p[2];
    p[0] = x * m[M::M00] + y * m[M::M01] + z * m[M::M02];
    p[1] = x * m[M::M10] + y * m[M::M11] + z * m[M::M12];
    p[2] = x * m[M::M20] + y * m[M::M21] + z * m[M::M22];
}

// The point function is a template argument, so the loop calls a fixed function instead of going
// through a runtime pointer. offset and stride count floats, not points or bytes: offset 2 with
// stride 5 transforms the triples starting at floats 2, 7 and 12. A positive stride below 3 would
// feed already transformed values into the next point. A count of 0 or less does nothing.
template <void (*Point)(const float*, float*)>
inline void batch(const float* mat, float* vecs, int32_t offset, int32_t numVecs, int32_t stride) noexcept {
    float* p = vecs + offset;
    for (int32_t i = 0; i < numVecs; i++, p += stride) Point(mat, p);
}

// The viewer frame of a look-at: z along direction, x = direction x up, y = x x z.
struct LookFrame {
    Vector3 vex, vey, vez;
    // vez must come first and vex second, because vey is built from both. up need not be a unit
    // vector or perpendicular to direction, since vey is recomputed, but it must not be parallel
    // to it: the cross product would be zero and leave no sideways axis. Direction (0, 0, -1) with
    // up (0, 1, 0) gives vex (1, 0, 0) and vey (0, 1, 0).
    LookFrame(const Vector3& direction, const Vector3& up) noexcept {
        vez.set(direction).nor();
        vex.set(direction).crs(up).nor();
        vey.set(vex).crs(vez).nor();
    }
};

}  // namespace

Matrix4::Matrix4(std::span<const float> values) { set(values); }

Matrix4::Matrix4(const Quaternion& rotation) noexcept { set(rotation); }

Matrix4::Matrix4(const Vector3& position, const Quaternion& rotation, const Vector3& scale) noexcept {
    set(position, rotation, scale);
}

Matrix4& Matrix4::set(const Matrix4& matrix) noexcept {
    for (int32_t i = 0; i < 16; i++) val[i] = matrix.val[i];
    return *this;
}

// The length check comes before the copy, so a span it rejects leaves the matrix as it was. Values
// past the sixteenth are ignored.
Matrix4& Matrix4::set(std::span<const float> values) {
    detail::requireLength(values.size(), 16);
    for (int32_t i = 0; i < 16; i++) val[i] = values[static_cast<size_t>(i)];
    return *this;
}

Matrix4& Matrix4::set(const Quaternion& q) noexcept { return set(q.x, q.y, q.z, q.w); }

// Overwrites the whole matrix: the translation becomes zero and the scale one, rather than keeping
// what was there.
Matrix4& Matrix4::set(float qx, float qy, float qz, float qw) noexcept { return set(0, 0, 0, qx, qy, qz, qw); }

Matrix4& Matrix4::set(const Vector3& p, const Quaternion& q) noexcept { return set(p.x, p.y, p.z, q.x, q.y, q.z, q.w); }

Matrix4& Matrix4::set(float tx, float ty, float tz, float qx, float qy, float qz, float qw) noexcept {
    return set(tx, ty, tz, qx, qy, qz, qw, 1, 1, 1);
}

Matrix4& Matrix4::set(const Vector3& p, const Quaternion& q, const Vector3& s) noexcept {
    return set(p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z);
}

// Writes translation * rotation * scale directly, so a point is scaled, then turned, then moved.
// The quaternion must be of unit length; the formulas do not normalise it, and another length
// would distort the block.
Matrix4& Matrix4::set(float tx, float ty, float tz, float qx, float qy, float qz, float qw, float sx, float sy,
                      float sz) noexcept {
    // Doubling is exact, so x * (2x) and 2 * (x * x) round alike.
    const float xs = qx * 2.0f, ys = qy * 2.0f, zs = qz * 2.0f;
    // For 90 degrees about z, qz and qw are both about 0.7071, so wz and zz come to 1. M00 is then
    // 0 and M10 is sx: with sx = 2 the point (1, 0, 0) lands on (0, 2, 0) plus the translation.
    const float wx = qw * xs, wy = qw * ys, wz = qw * zs;
    const float xx = qx * xs, xy = qx * ys, xz = qx * zs;
    const float yy = qy * ys, yz = qy * zs, zz = qz * zs;
    // Each scale factor multiplies a whole column, which is what makes scaling act before the
    // rotation.
    val[M00] = sx * (1.0f - (yy + zz));
    val[M01] = sy * (xy - wz);
    val[M02] = sz * (xz + wy);
    val[M03] = tx;
    val[M10] = sx * (xy + wz);
    val[M11] = sy * (1.0f - (xx + zz));
    val[M12] = sz * (yz - wx);
    val[M13] = ty;
    val[M20] = sx * (xz - wy);
    val[M21] = sy * (yz + wx);
    val[M22] = sz * (1.0f - (xx + yy));
    val[M23] = tz;
    val[M30] = 0.0f;
    val[M31] = 0.0f;
    val[M32] = 0.0f;
    val[M33] = 1.0f;
    return *this;
}

// The axes fill rows, not columns, so the block turns a vector into its dot products with xAxis,
// yAxis and zAxis. pos goes into the last column as given, without being rotated.
Matrix4& Matrix4::set(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis, const Vector3& pos) noexcept {
    val[M00] = xAxis.x;
    val[M01] = xAxis.y;
    val[M02] = xAxis.z;
    val[M10] = yAxis.x;
    val[M11] = yAxis.y;
    val[M12] = yAxis.z;
    val[M20] = zAxis.x;
    val[M21] = zAxis.y;
    val[M22] = zAxis.z;
    val[M03] = pos.x;
    val[M13] = pos.y;
    val[M23] = pos.z;
    val[M30] = 0.0f;
    val[M31] = 0.0f;
    val[M32] = 0.0f;
    val[M33] = 1.0f;
    return *this;
}

// Lifts a 2D transform into 3D. The third column of mat moves to column 3, so its translation
// lands in val[12] and val[13], and a fresh z column is put in between. With a bottom row of (0,
// 0, 1) in mat, z passes through unchanged.
Matrix4& Matrix4::set(const Matrix3& mat) noexcept {
    const float* m = mat.val;
    val[0] = m[0];
    val[1] = m[1];
    val[2] = m[2];
    val[3] = 0;
    val[4] = m[3];
    val[5] = m[4];
    val[6] = m[5];
    val[7] = 0;
    val[8] = 0;
    val[9] = 0;
    val[10] = 1;
    val[11] = 0;
    val[12] = m[6];
    val[13] = m[7];
    val[14] = 0;
    val[15] = m[8];
    return *this;
}

// The affine's third column (m02, m12) is its translation, so it goes to column 3, while column 2
// and row 2 become those of the identity.
Matrix4& Matrix4::set(const Affine2& a) noexcept {
    val[M00] = a.m00;
    val[M10] = a.m10;
    val[M20] = 0;
    val[M30] = 0;
    val[M01] = a.m01;
    val[M11] = a.m11;
    val[M21] = 0;
    val[M31] = 0;
    val[M02] = 0;
    val[M12] = 0;
    val[M22] = 1;
    val[M32] = 0;
    val[M03] = a.m02;
    val[M13] = a.m12;
    val[M23] = 0;
    val[M33] = 1;
    return *this;
}

// Touches just the six entries that a 2D affine defines. Unlike set(const Affine2&), it keeps the
// z row, the z column and the bottom row, so an existing depth setup survives.
Matrix4& Matrix4::setAsAffine(const Affine2& a) noexcept {
    val[M00] = a.m00;
    val[M10] = a.m10;
    val[M01] = a.m01;
    val[M11] = a.m11;
    val[M03] = a.m02;
    val[M13] = a.m12;
    return *this;
}

Matrix4& Matrix4::setAsAffine(const Matrix4& mat) noexcept {
    val[M00] = mat.val[M00];
    val[M10] = mat.val[M10];
    val[M01] = mat.val[M01];
    val[M11] = mat.val[M11];
    val[M03] = mat.val[M03];
    val[M13] = mat.val[M13];
    return *this;
}

Matrix4& Matrix4::idt() noexcept { return *this = Matrix4(); }

Matrix4& Matrix4::setTranslation(const Vector3& v) noexcept { return setTranslation(v.x, v.y, v.z); }

// Replaces the translation. trn adds to it in the outer space, and translate adds an offset that
// first passes through the 3x3 block.
Matrix4& Matrix4::setTranslation(float x, float y, float z) noexcept {
    val[M03] = x;
    val[M13] = y;
    val[M23] = z;
    return *this;
}

Matrix4& Matrix4::trn(const Vector3& v) noexcept { return trn(v.x, v.y, v.z); }

Matrix4& Matrix4::trn(float x, float y, float z) noexcept {
    val[M03] += x;
    val[M13] += y;
    val[M23] += z;
    return *this;
}

Matrix4& Matrix4::scl(const Vector3& s) noexcept { return scl(s.x, s.y, s.z); }

// Multiplies three diagonal entries and nothing else, so this is not a matrix product. It matches
// scale() when the off-diagonal entries of the first three columns are zero; on a rotated matrix
// the two differ.
Matrix4& Matrix4::scl(float x, float y, float z) noexcept {
    val[M00] *= x;
    val[M11] *= y;
    val[M22] *= z;
    return *this;
}

Matrix4& Matrix4::scl(float s) noexcept { return scl(s, s, s); }

// Blends entry by entry: alpha 0 keeps this matrix and alpha 1 gives the other. Rotations do not
// survive this in general: halfway between 0 and 180 degrees about z, M00 is 1 * 0.5 + -1 * 0.5 =
// 0. avg blends the rotation as a quaternion instead.
Matrix4& Matrix4::lerp(const Matrix4& matrix, float alpha) noexcept {
    for (int32_t i = 0; i < 16; i++) val[i] = val[i] * (1 - alpha) + matrix.val[i] * alpha;
    return *this;
}

// mul4x4 leaves its result in the first argument, so the product is formed in a copy of matrix.
// That keeps the argument unchanged and lets it be this matrix too.
Matrix4& Matrix4::mulLeft(const Matrix4& matrix) noexcept {
    Matrix4 product(matrix);
    detail::mul4x4(product.val, val);
    return *this = product;
}

// Swaps each mirrored pair once; visiting a pair a second time would undo it. The result equals
// the inverse only when the matrix is orthonormal.
Matrix4& Matrix4::tra() noexcept {
    auto swap = [this](int32_t a, int32_t b) {
        const float t = val[a];
        val[a] = val[b];
        val[b] = t;
    };
    swap(M01, M10);
    swap(M02, M20);
    swap(M03, M30);
    swap(M12, M21);
    swap(M13, M31);
    swap(M23, M32);
    return *this;
}

// invUnchecked writes nothing when it fails, so the matrix still holds its old values when the
// exception leaves.
Matrix4& Matrix4::inv() {
    if (!invUnchecked(val)) throw RuntimeError(u"non-invertible matrix");
    return *this;
}

float Matrix4::det() const noexcept { return detUnchecked(val); }

// Determinant of the upper-left block alone. It equals det() when the bottom row is (0, 0, 0, 1),
// and a negative value means that the block mirrors.
float Matrix4::det3x3() const noexcept {
    return val[M00] * val[M11] * val[M22] + val[M01] * val[M12] * val[M20] + val[M02] * val[M10] * val[M21] -
           val[M00] * val[M12] * val[M21] - val[M01] * val[M10] * val[M22] - val[M02] * val[M11] * val[M20];
}

// Produces the inverse transpose, which keeps normals perpendicular to surfaces under uneven
// scaling: a scale of (2, 1, 1) turns into (0.5, 1, 1). The translation is cleared first,
// otherwise the transpose would carry it into the bottom row. For a singular matrix inv() throws
// after that clearing, so the translation is already gone.
Matrix4& Matrix4::toNormalMatrix() {
    val[M03] = 0;
    val[M13] = 0;
    val[M23] = 0;
    return inv().tra();
}

Vector3& Matrix4::getTranslation(Vector3& position) const noexcept {
    return position.set(val[M03], val[M13], val[M23]);
}

Quaternion& Matrix4::getRotation(Quaternion& rotation, bool normalizeAxes) const noexcept {
    return rotation.setFromMatrix(normalizeAxes, *this);
}

Quaternion& Matrix4::getRotation(Quaternion& rotation) const noexcept { return rotation.setFromMatrix(*this); }

// Squared length of row 0, cheaper than getScaleX when only comparing. Row lengths agree with the
// factors given to set() when there is no rotation or the scale is uniform.
float Matrix4::getScaleXSquared() const noexcept {
    return val[M00] * val[M00] + val[M01] * val[M01] + val[M02] * val[M02];
}

float Matrix4::getScaleYSquared() const noexcept {
    return val[M10] * val[M10] + val[M11] * val[M11] + val[M12] * val[M12];
}

float Matrix4::getScaleZSquared() const noexcept {
    return val[M20] * val[M20] + val[M21] * val[M21] + val[M22] * val[M22];
}

// With both off-diagonal entries of the row near zero, the length is just the size of the diagonal
// entry, and the square root is skipped. The sign is lost either way: a factor of -2 reads as 2.
float Matrix4::getScaleX() const noexcept {
    return (MathUtils::isZero(val[M01]) && MathUtils::isZero(val[M02])) ? std::fabs(val[M00])
                                                                          : std::sqrt(getScaleXSquared());
}

float Matrix4::getScaleY() const noexcept {
    return (MathUtils::isZero(val[M10]) && MathUtils::isZero(val[M12])) ? std::fabs(val[M11])
                                                                          : std::sqrt(getScaleYSquared());
}

float Matrix4::getScaleZ() const noexcept {
    return (MathUtils::isZero(val[M20]) && MathUtils::isZero(val[M21])) ? std::fabs(val[M22])
                                                                          : std::sqrt(getScaleZSquared());
}

Vector3& Matrix4::getScale(Vector3& scale) const noexcept { return scale.set(getScaleX(), getScaleY(), getScaleZ()); }

// Writes the top three rows column by column and drops the bottom row, so the translation ends up
// in dst[9] to dst[11].
void Matrix4::extract4x3Matrix(std::span<float> dst) const {
    static constexpr int32_t order[12] = {M00, M10, M20, M01, M11, M21, M02, M12, M22, M03, M13, M23};
    const size_t n = dst.size() < 12 ? dst.size() : 12;
    for (size_t i = 0; i < n; i++) dst[i] = val[order[i]];
    // The check comes after the copy, so a short span has already received the entries that fit
    // when it is reported.
    detail::requireLength(dst.size(), 12);
}

// Compares with a tolerance, so small rounding errors do not count as rotation or scaling. The
// translation and the bottom row are not looked at.
bool Matrix4::hasRotationOrScaling() const noexcept {
    return !(MathUtils::isEqual(val[M00], 1) && MathUtils::isEqual(val[M11], 1) && MathUtils::isEqual(val[M22], 1) &&
             MathUtils::isZero(val[M01]) && MathUtils::isZero(val[M02]) && MathUtils::isZero(val[M10]) &&
             MathUtils::isZero(val[M12]) && MathUtils::isZero(val[M20]) && MathUtils::isZero(val[M21]));
}

// --- projections ---

Matrix4& Matrix4::setToProjection(float near, float far, float fovy, float aspectRatio) noexcept {
    // fovy is the full vertical angle in degrees, and fd is the cotangent of half of it: 90
    // degrees gives 1. The tangent is worked out in double and narrowed once at the end.
    const float fd = static_cast<float>(1.0 / std::tan((static_cast<double>(fovy) * (std::numbers::pi / 180)) / 2.0));
    // a1 and a2 are chosen so that depth runs from -1 at the near plane to 1 at the far plane
    // after the divide. With near 1 and far 3 they are -2 and -3: z = -1 gives (2 - 3) / 1 = -1,
    // and z = -3 gives (6 - 3) / 3 = 1. near and far must differ.
    const float a1 = (far + near) / (near - far);
    const float a2 = (2 * far * near) / (near - far);
    val[M00] = fd / aspectRatio;
    val[M10] = 0;
    val[M20] = 0;
    val[M30] = 0;
    val[M01] = 0;
    val[M11] = fd;
    val[M21] = 0;
    val[M31] = 0;
    val[M02] = 0;
    val[M12] = 0;
    val[M22] = a1;
    // Puts -z into the divisor, so points in front of the viewer, at negative z, get a positive
    // one.
    val[M32] = -1;
    val[M03] = 0;
    val[M13] = 0;
    val[M23] = a2;
    val[M33] = 0;
    return *this;
}

Matrix4& Matrix4::setToProjection(float left, float right, float bottom, float top, float near, float far) noexcept {
    const float x = 2.0f * near / (right - left);
    const float y = 2.0f * near / (top - bottom);
    // a and b shift an off-centre window. They sit in the z column so that the divide by -z turns
    // them into a constant offset; both are 0 for a symmetric window. With left 0, right 2 and
    // near 1, x and a are both 1, so at z = -1 the edges 0 and 2 map to -1 and 1.
    const float a = (right + left) / (right - left);
    const float b = (top + bottom) / (top - bottom);
    const float a1 = (far + near) / (near - far);
    const float a2 = (2 * far * near) / (near - far);
    val[M00] = x;
    val[M10] = 0;
    val[M20] = 0;
    val[M30] = 0;
    val[M01] = 0;
    val[M11] = y;
    val[M21] = 0;
    val[M31] = 0;
    val[M02] = a;
    val[M12] = b;
    val[M22] = a1;
    val[M32] = -1;
    val[M03] = 0;
    val[M13] = 0;
    val[M23] = a2;
    val[M33] = 0;
    return *this;
}

// Maps the box linearly onto -1..1 on each axis. With left 0 and right 800, xOrth is 0.0025 and tx
// is -1, so 0 goes to -1 and 800 to 1. The sign of zOrth makes near and far distances along -z: z
// = -near maps to -1. Opposite bounds must differ, or the divisions have a zero divisor.
Matrix4& Matrix4::setToOrtho(float left, float right, float bottom, float top, float near, float far) noexcept {
    const float xOrth = 2 / (right - left);
    const float yOrth = 2 / (top - bottom);
    const float zOrth = -2 / (far - near);
    const float tx = -(right + left) / (right - left);
    const float ty = -(top + bottom) / (top - bottom);
    const float tz = -(far + near) / (far - near);
    val[M00] = xOrth;
    val[M10] = 0;
    val[M20] = 0;
    val[M30] = 0;
    val[M01] = 0;
    val[M11] = yOrth;
    val[M21] = 0;
    val[M31] = 0;
    val[M02] = 0;
    val[M12] = 0;
    val[M22] = zOrth;
    val[M32] = 0;
    val[M03] = tx;
    val[M13] = ty;
    val[M23] = tz;
    val[M33] = 1;
    return *this;
}

// With near 0 and far 1, z values from 0 down to -1 fill the depth range, so flat content at z = 0
// sits on the near plane.
Matrix4& Matrix4::setToOrtho2D(float x, float y, float width, float height) noexcept {
    return setToOrtho(x, x + width, y, y + height, 0, 1);
}

Matrix4& Matrix4::setToOrtho2D(float x, float y, float width, float height, float near, float far) noexcept {
    return setToOrtho(x, x + width, y, y + height, near, far);
}

// --- whole-matrix transforms ---

Matrix4& Matrix4::setToTranslation(const Vector3& v) noexcept { return setToTranslation(v.x, v.y, v.z); }

Matrix4& Matrix4::setToTranslation(float x, float y, float z) noexcept { return idt().setTranslation(x, y, z); }

Matrix4& Matrix4::setToTranslationAndScaling(const Vector3& t, const Vector3& s) noexcept {
    return setToTranslationAndScaling(t.x, t.y, t.z, s.x, s.y, s.z);
}

// Writing the scale onto the diagonal after the translation leaves the translation unscaled, so
// points are scaled about the origin and then moved.
Matrix4& Matrix4::setToTranslationAndScaling(float tx, float ty, float tz, float sx, float sy, float sz) noexcept {
    idt().setTranslation(tx, ty, tz);
    val[M00] = sx;
    val[M11] = sy;
    val[M22] = sz;
    return *this;
}

Matrix4& Matrix4::setToScaling(const Vector3& v) noexcept { return setToScaling(v.x, v.y, v.z); }

Matrix4& Matrix4::setToScaling(float x, float y, float z) noexcept {
    idt();
    val[M00] = x;
    val[M11] = y;
    val[M22] = z;
    return *this;
}

Matrix4& Matrix4::setToRotation(const Vector3& axis, float degrees) noexcept {
    return setToRotation(axis.x, axis.y, axis.z, degrees);
}

// A zero angle gives the identity without using the axis, so the axis does not matter in that
// case.
Matrix4& Matrix4::setToRotation(float axisX, float axisY, float axisZ, float degrees) noexcept {
    if (degrees == 0) return idt();
    return set(Quaternion().setFromAxis(axisX, axisY, axisZ, degrees));
}

Matrix4& Matrix4::setToRotationRad(const Vector3& axis, float radians) noexcept {
    return setToRotationRad(axis.x, axis.y, axis.z, radians);
}

Matrix4& Matrix4::setToRotationRad(float axisX, float axisY, float axisZ, float radians) noexcept {
    if (radians == 0) return idt();
    return set(Quaternion().setFromAxisRad(axisX, axisY, axisZ, radians));
}

Matrix4& Matrix4::setToRotation(const Vector3& v1, const Vector3& v2) noexcept {
    return set(Quaternion().setFromCross(v1, v2));
}

Matrix4& Matrix4::setToRotation(float x1, float y1, float z1, float x2, float y2, float z2) noexcept {
    return set(Quaternion().setFromCross(x1, y1, z1, x2, y2, z2));
}

Matrix4& Matrix4::setFromEulerAngles(float yaw, float pitch, float roll) noexcept {
    return set(Quaternion().setEulerAngles(yaw, pitch, roll));
}

Matrix4& Matrix4::setFromEulerAnglesRad(float yaw, float pitch, float roll) noexcept {
    return set(Quaternion().setEulerAnglesRad(yaw, pitch, roll));
}

// The frame vectors fill rows, giving a rotation from world to view space. vez is negated so that
// the viewing direction ends up on -z, as the projections expect: direction (1, 0, 0) with up (0,
// 1, 0) makes row 2 equal (-1, 0, 0), which sends that direction to (0, 0, -1).
Matrix4& Matrix4::setToLookAt(const Vector3& direction, const Vector3& up) noexcept {
    const LookFrame f(direction, up);
    idt();
    val[M00] = f.vex.x;
    val[M01] = f.vex.y;
    val[M02] = f.vex.z;
    val[M10] = f.vey.x;
    val[M11] = f.vey.y;
    val[M12] = f.vey.z;
    val[M20] = -f.vez.x;
    val[M21] = -f.vez.y;
    val[M22] = -f.vez.z;
    return *this;
}

Matrix4& Matrix4::setToLookAt(const Vector3& position, const Vector3& target, const Vector3& up) noexcept {
    const Vector3 direction = Vector3(target).sub(position);
    const Matrix4 back = Matrix4().setToTranslation(-position.x, -position.y, -position.z);
    setToLookAt(direction, up);
    // The translation is on the right, so a point is first moved by -position and then turned,
    // which puts the viewer at the origin. From position (0, 0, 5) towards the origin, with up (0,
    // 1, 0), the rotation is the identity and the target lands at (0, 0, -5).
    return mul(back);
}

Matrix4& Matrix4::setToWorld(const Vector3& position, const Vector3& forward, const Vector3& up) noexcept {
    Vector3 fwd = Vector3(forward).nor();
    const Vector3 right = Vector3(fwd).crs(up).nor();
    // upward is rebuilt from right and fwd, so the passed up only has to be non-parallel to
    // forward. This must happen before the last line, where scl(-1) flips fwd in place.
    const Vector3 upward = Vector3(right).crs(fwd).nor();
    return set(right, upward, fwd.scl(-1), position);
}

// --- transform steps ---

Matrix4& Matrix4::translate(const Vector3& t) noexcept { return translate(t.x, t.y, t.z); }

// Multiplies by a translation on the right, which changes nothing but the last column. On a matrix
// that scales by 2, translate(1, 0, 0) raises M03 by 2, where trn would raise it by 1. M33 is
// updated as well so that projection matrices come out right.
Matrix4& Matrix4::translate(float x, float y, float z) noexcept {
    val[M03] += val[M00] * x + val[M01] * y + val[M02] * z;
    val[M13] += val[M10] * x + val[M11] * y + val[M12] * z;
    val[M23] += val[M20] * x + val[M21] * y + val[M22] * z;
    val[M33] += val[M30] * x + val[M31] * y + val[M32] * z;
    return *this;
}

Matrix4& Matrix4::rotate(const Vector3& axis, float degrees) noexcept {
    return rotate(axis.x, axis.y, axis.z, degrees);
}

Matrix4& Matrix4::rotate(float axisX, float axisY, float axisZ, float degrees) noexcept {
    if (degrees == 0) return *this;
    return rotate(Quaternion().setFromAxis(axisX, axisY, axisZ, degrees));
}

Matrix4& Matrix4::rotateRad(const Vector3& axis, float radians) noexcept {
    return rotateRad(axis.x, axis.y, axis.z, radians);
}

Matrix4& Matrix4::rotateRad(float axisX, float axisY, float axisZ, float radians) noexcept {
    if (radians == 0) return *this;
    return rotate(Quaternion().setFromAxisRad(axisX, axisY, axisZ, radians));
}

Matrix4& Matrix4::rotate(const Vector3& v1, const Vector3& v2) noexcept {
    return rotate(Quaternion().setFromCross(v1, v2));
}

// A rotation matrix matches the identity outside its 3x3 block, so multiplying by the block alone
// gives the full product. The entries are listed column by column, as mulRight3x3 reads them.
Matrix4& Matrix4::rotate(const Quaternion& q) noexcept {
    const Matrix4 r = Matrix4().set(q.x, q.y, q.z, q.w);
    const float block[9] = {r.val[M00], r.val[M10], r.val[M20], r.val[M01], r.val[M11],
                            r.val[M21], r.val[M02], r.val[M12], r.val[M22]};
    return mulRight3x3(block);
}

// Rows 0..3 of the left 3x3 columns times r (column-major 3x3); column 3 stays.
Matrix4& Matrix4::mulRight3x3(const float r[9]) noexcept {
    // Runs over four rows, not three, so the bottom row of a projection is transformed too. The
    // three old values of a row are saved first because each new one depends on them.
    for (int32_t i = 0; i < 4; i++) {
        const float a0 = val[i], a1 = val[4 + i], a2 = val[8 + i];
        val[i] = a0 * r[0] + a1 * r[1] + a2 * r[2];
        val[4 + i] = a0 * r[3] + a1 * r[4] + a2 * r[5];
        val[8 + i] = a0 * r[6] + a1 * r[7] + a2 * r[8];
    }
    return *this;
}

// Multiplies by a scaling matrix on the right: whole columns are scaled, including the bottom row,
// while the translation column stays. scl changes the diagonal alone.
Matrix4& Matrix4::scale(float scaleX, float scaleY, float scaleZ) noexcept {
    for (int32_t i = 0; i < 4; i++) {
        val[i] *= scaleX;
        val[4 + i] *= scaleY;
        val[8 + i] *= scaleZ;
    }
    return *this;
}

Matrix4& Matrix4::rotateTowardDirection(const Vector3& direction, const Vector3& up) noexcept {
    // After this step the local -z axis points along direction, the opposite mapping to
    // setToLookAt, which brings direction to -z.
    const LookFrame f(direction, up);
    // Columns vex, vey, -vez: the transpose of the look-at block.
    const float block[9] = {f.vex.x, f.vex.y, f.vex.z, f.vey.x, f.vey.y, f.vey.z, -f.vez.x, -f.vez.y, -f.vez.z};
    return mulRight3x3(block);
}

// Takes the translation column as this object's position. A target equal to that position leaves a
// zero direction, from which no frame can be built.
Matrix4& Matrix4::rotateTowardTarget(const Vector3& target, const Vector3& up) noexcept {
    const Vector3 direction(target.x - val[M03], target.y - val[M13], target.z - val[M23]);
    return rotateTowardDirection(direction, up);
}

// --- averaging ---

Matrix4& Matrix4::avg(const Matrix4& other, float w) noexcept {
    Vector3 scaleThis, scaleOther, trnThis, trnOther;
    Quaternion rotThis, rotOther;
    getScale(scaleThis);
    other.getScale(scaleOther);
    // Normalised axes: a scaled block would otherwise give a non-unit quaternion and
    // avg(other, 1) would not reproduce this matrix.
    getRotation(rotThis, true);
    other.getRotation(rotOther, true);
    getTranslation(trnThis);
    other.getTranslation(trnOther);
    // w is the share of this matrix and 1 - w that of other: scales 2 and 4 with w = 0.25 give 0.5
    // + 3 = 3.5. Both matrices have been read by now, so other may be this matrix.
    setToScaling(scaleThis.scl(w).add(scaleOther.scl(1 - w)));
    // slerp runs from this rotation towards the other, hence 1 - w. Rotating after setToScaling
    // places the scale on the left of the rotation, where it multiplies rows, the same lengths
    // that getScale measures.
    rotate(rotThis.slerp(rotOther, 1 - w));
    return setTranslation(trnThis.scl(w).add(trnOther.scl(1 - w)));
}

Matrix4& Matrix4::avg(std::span<const Matrix4> t) {
    detail::requireLength(t.size(), 1);
    // The length check above keeps an empty span from reaching this division. The null weight
    // pointer tells avgWeighted to use the uniform value.
    return avgWeighted(t, nullptr, 1.0f / static_cast<float>(t.size()));
}

// The weights are used as given and not normalised. They should add up to 1: a total of 2 would
// double the averaged scale and translation.
Matrix4& Matrix4::avg(std::span<const Matrix4> t, std::span<const float> w) {
    detail::requireLength(t.size(), 1);
    detail::requireLength(w.size(), t.size());
    return avgWeighted(t, w.data(), 0.0f);
}

Matrix4& Matrix4::avgWeighted(std::span<const Matrix4> t, const float* w, float uniform) {
    Vector3 scaleSum, trnSum, part;
    Quaternion rotProduct, rot;
    for (size_t i = 0; i < t.size(); i++) {
        const float wi = w ? w[i] : uniform;
        t[i].getScale(part).scl(wi);
        if (i == 0) scaleSum.set(part); else scaleSum.add(part);
        // Each rotation is raised to the power of its weight and the results are multiplied in
        // span order. Quaternion products do not commute, so reordering the matrices can change
        // the outcome.
        t[i].getRotation(rot, true).exp(wi);
        if (i == 0) rotProduct.set(rot); else rotProduct.mul(rot);
        t[i].getTranslation(part).scl(wi);
        if (i == 0) trnSum.set(part); else trnSum.add(part);
    }
    // Restores unit length after the chain of products, because rotate expands the quaternion with
    // formulas that assume it.
    rotProduct.nor();
    // This matrix is written only after the loop, so it may itself be an element of t.
    // setToScaling resets the translation, which is why setTranslation has to follow it.
    setToScaling(scaleSum);
    rotate(rotProduct);
    return setTranslation(trnSum);
}

// --- plain float arrays ---

void Matrix4::mul(std::span<float> mata, std::span<const float> matb) {
    detail::requireLength(mata.size(), 16);
    detail::requireLength(matb.size(), 16);
    detail::mul4x4(mata.data(), matb.data());
}

// Reports a zero determinant by returning false with the values unchanged, where the member inv()
// throws.
bool Matrix4::inv(std::span<float> values) {
    detail::requireLength(values.size(), 16);
    return invUnchecked(values.data());
}

float Matrix4::det(std::span<const float> values) {
    detail::requireLength(values.size(), 16);
    return detUnchecked(values.data());
}

// The last entry read is M23, so 15 floats are enough; M33 is not needed. prj below reads the full
// bottom row and asks for 16, and rot stops at M22.
void Matrix4::mulVec(std::span<const float> mat, std::span<float> vec) {
    detail::requireLength(mat.size(), M23 + 1);
    detail::requireLength(vec.size(), 3);
    mulVecPoint(mat.data(), vec.data());
}

void Matrix4::prj(std::span<const float> mat, std::span<float> vec) {
    detail::requireLength(mat.size(), 16);
    detail::requireLength(vec.size(), 3);
    prjPoint(mat.data(), vec.data());
}

void Matrix4::rot(std::span<const float> mat, std::span<float> vec) {
    detail::requireLength(mat.size(), M22 + 1);
    detail::requireLength(vec.size(), 3);
    rotPoint(mat.data(), vec.data());
}

// Nothing is checked here. For a positive count and stride, the caller's buffer must reach offset
// + (numVecs - 1) * stride + 3 floats.
void Matrix4::mulVec(const float* mat, float* vecs, int32_t offset, int32_t numVecs, int32_t stride) noexcept {
    batch<mulVecPoint>(mat, vecs, offset, numVecs, stride);
}

void Matrix4::prj(const float* mat, float* vecs, int32_t offset, int32_t numVecs, int32_t stride) noexcept {
    batch<prjPoint>(mat, vecs, offset, numVecs, stride);
}

void Matrix4::rot(const float* mat, float* vecs, int32_t offset, int32_t numVecs, int32_t stride) noexcept {
    batch<rotPoint>(mat, vecs, offset, numVecs, stride);
}

String Matrix4::toString() const {
    std::u16string s;
    for (int32_t r = 0; r < 4; r++) {
        // Steps of 4 pick one entry from each column, so the text shows rows although the storage
        // runs by columns.
        detail::appendFloats(s, u"[", u"|", u"]\n", {val[r], val[4 + r], val[8 + r], val[12 + r]});
    }
    return String(s);
}

// --- Vector3 products with a Matrix4 ---

Vector3& Vector3::mul(const Matrix4& m) noexcept {
    // The helper works on three adjacent floats, so the fields pass through a local array.
    float p[3] = {x, y, z};
    mulVecPoint(m.val, p);
    return set(p[0], p[1], p[2]);
}

// Multiplies by the transpose, so the bottom row takes the part of the translation. For an affine
// matrix that row adds 0, and the real translation has no effect.
Vector3& Vector3::traMul(const Matrix4& m) noexcept {
    const float* v = m.val;
    return set(x * v[M::M00] + y * v[M::M10] + z * v[M::M20] + v[M::M30],
               x * v[M::M01] + y * v[M::M11] + z * v[M::M21] + v[M::M31],
               x * v[M::M02] + y * v[M::M12] + z * v[M::M22] + v[M::M32]);
}

Vector3& Vector3::prj(const Matrix4& m) noexcept {
    float p[3] = {x, y, z};
    prjPoint(m.val, p);
    return set(p[0], p[1], p[2]);
}

Vector3& Vector3::rot(const Matrix4& m) noexcept {
    float p[3] = {x, y, z};
    rotPoint(m.val, p);
    return set(p[0], p[1], p[2]);
}

// Uses the transpose in place of an inverse, so it undoes rot only for an orthonormal block. With
// a uniform scale of 2, rot followed by unrotate returns the vector 4 times as long.
Vector3& Vector3::unrotate(const Matrix4& m) noexcept {
    const float* v = m.val;
    return set(x * v[M::M00] + y * v[M::M10] + z * v[M::M20], x * v[M::M01] + y * v[M::M11] + z * v[M::M21],
               x * v[M::M02] + y * v[M::M12] + z * v[M::M22]);
}

// Undoes mul in reverse order, translation first. With 90 degrees about z and translation (5, 0,
// 0), (1, 0, 0) had become (5, 1, 0); subtracting gives (0, 1, 0) and the transpose brings back
// (1, 0, 0). The limit on scaled blocks from unrotate applies here too.
Vector3& Vector3::untransform(const Matrix4& m) noexcept {
    x -= m.val[M::M03];
    y -= m.val[M::M13];
    z -= m.val[M::M23];
    return unrotate(m);
}

// Takes the angle before the axis, while setToRotation takes it last. A zero angle yields the
// identity, so the vector keeps its value.
Vector3& Vector3::rotate(float degrees, float axisX, float axisY, float axisZ) noexcept {
    return mul(Matrix4().setToRotation(axisX, axisY, axisZ, degrees));
}

Vector3& Vector3::rotateRad(float radians, float axisX, float axisY, float axisZ) noexcept {
    return mul(Matrix4().setToRotationRad(axisX, axisY, axisZ, radians));
}

Vector3& Vector3::rotate(const Vector3& axis, float degrees) noexcept {
    return mul(Matrix4().setToRotation(axis, degrees));
}

Vector3& Vector3::rotateRad(const Vector3& axis, float radians) noexcept {
    return mul(Matrix4().setToRotationRad(axis, radians));
}

}  // namespace ruv::math
