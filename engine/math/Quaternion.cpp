/*
 * Builds, combines and takes apart rotations held as four floats. The axis setters all end in
 * setFromAxisRad, the matrix setters in setFromAxes, and the degree forms convert and delegate to
 * the radian ones. Changing methods work in place and return this object, so calls chain. Angle,
 * axis and transform results are meaningful only for unit length, which products and two-point
 * interpolation do not restore, so callers normalise after long chains.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/MathUtils.h"
#include "engine/math/Matrix3.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <cmath>
#include <string>

namespace ruv::math {

namespace {
// Narrowed results of the double-precision platform functions.
float fsin(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }
float fcos(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
float facos(float a) { return static_cast<float>(std::acos(static_cast<double>(a))); }
// 2 * acos(v), doubled in double precision.
float twiceAcos(float v) { return static_cast<float>(2.0 * std::acos(static_cast<double>(v))); }
}  // namespace

Quaternion::Quaternion(const Vector3& axis, float degrees) noexcept { set(axis, degrees); }

Quaternion& Quaternion::set(const Vector3& axis, float degrees) noexcept {
    return setFromAxis(axis.x, axis.y, axis.z, degrees);
}

float Quaternion::len(float x, float y, float z, float w) noexcept { return std::sqrt(len2(x, y, z, w)); }

// The components are divided by the root of the squared length, so (0, 0, 3, 4) has l = 25 and
// becomes (0, 0, 0.6, 0.8). The zero test prevents a division by zero.
Quaternion& Quaternion::nor() noexcept {
    float l = len2();
    if (l != 0.0f && !MathUtils::isEqual(l, 1.0f)) {
        l = std::sqrt(l);
        w /= l;
        x /= l;
        y /= l;
        z /= l;
    }
    return *this;
}

// All four results are computed before set() stores them, because each one reads the old
// components. A 90 degree turn about z, (0, 0, 0.7071, 0.7071), times itself gives z = 0.5 + 0.5 =
// 1 and w = 0.5 - 0.5 = 0, a half turn.
Quaternion& Quaternion::mul(float ox, float oy, float oz, float ow) noexcept {
    const float nx = w * ox + x * ow + y * oz - z * oy;
    const float ny = w * oy + y * ow + z * ox - x * oz;
    const float nz = w * oz + z * ow + x * oy - y * ox;
    const float nw = w * ow - x * ox - y * oy - z * oz;
    return set(nx, ny, nz, nw);
}

// Swapping the operands flips the sign of the cross-product terms, so this is not interchangeable
// with mul(). With the convention of transform(), the rotation already held here acts on a vector
// first and the argument second.
Quaternion& Quaternion::mulLeft(float ox, float oy, float oz, float ow) noexcept {
    const float nx = ow * x + ox * w + oy * z - oz * y;
    const float ny = ow * y + oy * w + oz * x - ox * z;
    const float nz = ow * z + oz * w + ox * y - oy * x;
    const float nw = ow * w - ox * x - oy * y - oz * z;
    return set(nx, ny, nz, nw);
}

// Only w near +1 passes. (0, 0, 0, -1) is the same rotation but is reported as not identity.
bool Quaternion::isIdentity() const noexcept {
    return MathUtils::isZero(x) && MathUtils::isZero(y) && MathUtils::isZero(z) && MathUtils::isEqual(w, 1.0f);
}

bool Quaternion::isIdentity(float tolerance) const noexcept {
    return MathUtils::isZero(x, tolerance) && MathUtils::isZero(y, tolerance) && MathUtils::isZero(z, tolerance) &&
           MathUtils::isEqual(w, 1.0f, tolerance);
}

// Computes q * v * conjugate(q), with v taken as a quaternion whose w is 0. The conjugate equals
// the inverse only at unit length; otherwise the vector is also scaled by the squared length. For
// 90 degrees about z, (1, 0, 0) first becomes (0.7071, 0.7071, 0, 0) and then (0, 1, 0).
Vector3& Quaternion::transform(Vector3& v) const noexcept {
    Quaternion t2(*this);
    t2.conjugate();
    const Quaternion t1(v.x, v.y, v.z, 0.0f);
    t2.mulLeft(t1).mulLeft(*this);
    v.x = t2.x;
    v.y = t2.y;
    v.z = t2.z;
    return v;
}

Vector3& Vector3::mul(const Quaternion& q) noexcept { return q.transform(*this); }

void Quaternion::toMatrix(std::span<float> matrix) const {
    // Checked before any write, so a short span is left untouched.
    detail::requireLength(matrix.size(), 16);
    const Matrix4 m = Matrix4().set(x, y, z, w);
    for (int32_t i = 0; i < 16; i++) matrix[static_cast<size_t>(i)] = m.val[i];
}

Quaternion& Quaternion::setFromAxis(float ax, float ay, float az, float degrees) noexcept {
    return setFromAxisRad(ax, ay, az, degrees * MathUtils::degreesToRadians);
}

Quaternion& Quaternion::setFromAxis(const Vector3& axis, float degrees) noexcept {
    return setFromAxis(axis.x, axis.y, axis.z, degrees);
}

// The axis may have any length, since it is scaled by 1 / d; a zero axis has no direction and
// gives the identity.
Quaternion& Quaternion::setFromAxisRad(float ax, float ay, float az, float radians) noexcept {
    float d = Vector3::len(ax, ay, az);
    if (d == 0.0f) return idt();
    d = 1.0f / d;
    // A positive angle reduces into [0, 2pi), a negative one into (0, 2pi].
    const float a = radians < 0 ? MathUtils::PI2 - std::fmod(-radians, MathUtils::PI2)
                                : std::fmod(radians, MathUtils::PI2);
    // The half angle lies in [0, pi], so w can be negative. About (0, 0, 2), pi/2 gives (0, 0,
    // 0.7071, 0.7071). An angle of -pi/2 is first reduced to 3pi/2 and gives (0, 0, 0.7071,
    // -0.7071), the negated form of the expected quaternion and the same rotation.
    const float s = fsin(a * 0.5f);
    const float c = fcos(a * 0.5f);
    return set(d * ax * s, d * ay * s, d * az * s, c).nor();
}

Quaternion& Quaternion::setFromAxisRad(const Vector3& axis, float radians) noexcept {
    return setFromAxisRad(axis.x, axis.y, axis.z, radians);
}

Quaternion& Quaternion::setEulerAngles(float yaw, float pitch, float roll) noexcept {
    return setEulerAnglesRad(yaw * MathUtils::degreesToRadians, pitch * MathUtils::degreesToRadians,
                             roll * MathUtils::degreesToRadians);
}

Quaternion& Quaternion::setEulerAnglesRad(float yaw, float pitch, float roll) noexcept {
    const float hr = roll * 0.5f;
    const float sr = fsin(hr), cr = fcos(hr);
    const float hp = pitch * 0.5f;
    const float sp = fsin(hp), cp = fcos(hp);
    const float hy = yaw * 0.5f;
    const float sy = fsin(hy), cy = fcos(hy);
    // The product yaw * pitch is (a, b, -d, c); the assignments below multiply it on the right by
    // the roll quaternion (0, 0, sr, cr). Roll therefore acts on a vector first, then pitch, then
    // yaw. A yaw of 90 degrees alone leaves b = c = 0.7071 and gives (0, 0.7071, 0, 0.7071).
    const float a = cy * sp;
    const float b = sy * cp;
    const float c = cy * cp;
    const float d = sy * sp;
    x = a * cr + b * sr;
    y = b * cr - a * sr;
    z = c * sr - d * cr;
    w = c * cr + d * sr;
    return *this;
}

Quaternion& Quaternion::setFromMatrix(bool normalizeAxes, const Matrix3& m) noexcept {
    const float* v = m.val;
    // Elements are picked through the named indices and passed row by row, so this call does not
    // depend on the storage order of val.
    return setFromAxes(normalizeAxes, v[Matrix3::M00], v[Matrix3::M01], v[Matrix3::M02], v[Matrix3::M10],
                       v[Matrix3::M11], v[Matrix3::M12], v[Matrix3::M20], v[Matrix3::M21], v[Matrix3::M22]);
}

Quaternion& Quaternion::setFromMatrix(bool normalizeAxes, const Matrix4& m) noexcept {
    const float* v = m.val;
    return setFromAxes(normalizeAxes, v[Matrix4::M00], v[Matrix4::M01], v[Matrix4::M02], v[Matrix4::M10],
                       v[Matrix4::M11], v[Matrix4::M12], v[Matrix4::M20], v[Matrix4::M21], v[Matrix4::M22]);
}

Quaternion& Quaternion::setFromAxes(bool normalizeAxes, float xx, float xy, float xz, float yx, float yy, float yz,
                                    float zx, float zy, float zz) noexcept {
    // The formulas below assume unit rows, so a matrix that carries scale needs this step. No row
    // may be zero, as its length is a divisor.
    if (normalizeAxes) {
        const float lx = 1.0f / Vector3::len(xx, xy, xz);
        const float ly = 1.0f / Vector3::len(yx, yy, yz);
        const float lz = 1.0f / Vector3::len(zx, zy, zz);
        xx *= lx;
        xy *= lx;
        xz *= lx;
        yx *= ly;
        yy *= ly;
        yz *= ly;
        zx *= lz;
        zy *= lz;
        zz *= lz;
    }
    // 1 + a - b - c in double precision, as the largest-diagonal branches need.
    auto root = [](float a, float b, float c) {
        return static_cast<float>(std::sqrt(1.0 + static_cast<double>(a) - b - c));
    };
    // For a rotation matrix the trace is 4w² - 1, so t >= 0 means |w| is at least 0.5 and the
    // division by s is well conditioned. Otherwise the largest diagonal element selects the
    // component to solve first, for the same reason.
    const float t = xx + yy + zz;
    if (t >= 0) {
        float s = std::sqrt(t + 1);
        w = 0.5f * s;
        // s changes meaning here from 2w to 1 / (4w), and the differences below are 4w times each
        // component. For 90 degrees about z, t = 1, w = 0.7071, s = 0.3536 and z = (1 - (-1)) *
        // 0.3536 = 0.7071.
        s = 0.5f / s;
        x = (zy - yz) * s;
        y = (xz - zx) * s;
        z = (yx - xy) * s;
    } else if (xx > yy && xx > zz) {
        // A half turn about x has the diagonal 1, -1, -1, so t = -1 and s = 2. That gives x = 1,
        // and the others come out as 0.
        float s = root(xx, yy, zz);
        x = s * 0.5f;
        s = 0.5f / s;
        y = (yx + xy) * s;
        z = (xz + zx) * s;
        w = (zy - yz) * s;
    } else if (yy > zz) {
        float s = root(yy, xx, zz);
        y = s * 0.5f;
        s = 0.5f / s;
        x = (yx + xy) * s;
        z = (zy + yz) * s;
        w = (xz - zx) * s;
    } else {
        float s = root(zz, xx, yy);
        z = s * 0.5f;
        s = 0.5f / s;
        x = (xz + zx) * s;
        y = (zy + yz) * s;
        w = (yx - xy) * s;
    }
    return *this;
}

Quaternion& Quaternion::setFromCross(const Vector3& v1, const Vector3& v2) noexcept {
    return setFromCross(v1.x, v1.y, v1.z, v2.x, v2.y, v2.z);
}

Quaternion& Quaternion::setFromCross(float x1, float y1, float z1, float x2, float y2, float z2) noexcept {
    // Rounding can push the dot product of unit vectors just past 1, where acos returns NaN.
    const float d = MathUtils::clamp(Vector3::dot(x1, y1, z1, x2, y2, z2), -1.0f, 1.0f);
    const float angle = facos(d);
    // The cross product is passed unnormalised because setFromAxisRad divides by its length. From
    // (1, 0, 0) to (0, 1, 0), the angle is pi/2 and the axis is (0, 0, 1).
    return setFromAxisRad(y1 * z2 - z1 * y2, z1 * x2 - x1 * z2, x1 * y2 - y1 * x2, angle);
}

int32_t Quaternion::getGimbalPole() const noexcept {
    const float t = y * x + z * w;
    return t > 0.499f ? 1 : (t < -0.499f ? -1 : 0);
}

float Quaternion::getRollRad() const noexcept {
    const int32_t pole = getGimbalPole();
    return pole == 0 ? MathUtils::atan2(2.0f * (w * z + y * x), 1.0f - 2.0f * (x * x + z * z))
                     : static_cast<float>(pole) * 2.0f * MathUtils::atan2(y, w);
}

float Quaternion::getRoll() const noexcept { return getRollRad() * MathUtils::radiansToDegrees; }

float Quaternion::getPitchRad() const noexcept {
    const int32_t pole = getGimbalPole();
    // The clamp stops rounding from handing asin an argument outside [-1, 1], which would give
    // NaN.
    return pole == 0 ? static_cast<float>(std::asin(
                           static_cast<double>(MathUtils::clamp(2.0f * (w * x - z * y), -1.0f, 1.0f))))
                     : static_cast<float>(pole) * MathUtils::PI * 0.5f;
}

float Quaternion::getPitch() const noexcept { return getPitchRad() * MathUtils::radiansToDegrees; }

float Quaternion::getYawRad() const noexcept {
    return getGimbalPole() == 0 ? MathUtils::atan2(2.0f * (y * w + x * z), 1.0f - 2.0f * (y * y + x * x)) : 0.0f;
}

float Quaternion::getYaw() const noexcept { return getYawRad() * MathUtils::radiansToDegrees; }

float Quaternion::getAxisAngleRad(Vector3& axis) noexcept {
    if (w > 1) nor();
    // nor() leaves a quaternion within 1e-6 of unit length alone, so w can still be
    // a hair above 1; acos and the root would give NaN.
    const float cw = MathUtils::clamp(w, -1.0f, 1.0f);
    // The angle lies in [0, 2pi] and exceeds pi when w is negative.
    const float angle = twiceAcos(cw);
    // At unit length this is the sine of the half angle, which is also the length of (x, y, z).
    // For (0, 0, 0.7071, 0.7071), s = 0.7071, so the axis is (0, 0, 1) and the angle pi/2.
    const double s = std::sqrt(static_cast<double>(1.0f - cw * cw));
    if (s < static_cast<double>(0.000001f)) {
        // Near zero or a full turn the axis is undefined and the division would magnify noise, so
        // the tiny vector part is returned as it is. Callers cannot count on a unit axis here.
        axis.set(x, y, z);
    } else {
        axis.set(static_cast<float>(x / s), static_cast<float>(y / s), static_cast<float>(z / s));
    }
    return angle;
}

float Quaternion::getAxisAngle(Vector3& axis) noexcept { return getAxisAngleRad(axis) * MathUtils::radiansToDegrees; }

// Being const, this divides w by the length instead of normalising the object. When w is at most 1
// it is used as it stands, so unit length is expected.
float Quaternion::getAngleRad() const noexcept { return twiceAcos(w > 1 ? w / len() : w); }

float Quaternion::getAngle() const noexcept { return getAngleRad() * MathUtils::radiansToDegrees; }

// Splits this rotation so that it equals swing * twist, with twist turning about the given axis.
// The axis must be of unit length, and swing and twist must be different objects, since swing is
// built from the finished twist.
void Quaternion::getSwingTwist(float axisX, float axisY, float axisZ, Quaternion& swing,
                               Quaternion& twist) const noexcept {
    const float d = Vector3::dot(x, y, z, axisX, axisY, axisZ);
    const Quaternion self(*this);  // swing or twist may be this object
    // The vector part is projected onto the axis while w is kept; normalising turns that into a
    // rotation again. For 90 degrees about z and the z axis, d = 0.7071, twist is the whole
    // rotation and swing is the identity.
    twist.set(axisX * d, axisY * d, axisZ * d, self.w).nor();
    // Negating all four components keeps the rotation but makes the vector part of twist point
    // along the axis, not against it.
    if (d < 0) twist.mul(-1.0f);
    swing.set(twist).conjugate().mulLeft(self);
}

void Quaternion::getSwingTwist(const Vector3& axis, Quaternion& swing, Quaternion& twist) const noexcept {
    getSwingTwist(axis.x, axis.y, axis.z, swing, twist);
}

// Gives the angle of the twist that getSwingTwist would build, without building it; the axis must
// again be of unit length. The result is never negative: -90 degrees about z has d = -0.7071, so v
// = -0.7071 and the angle is 3pi/2.
float Quaternion::getAngleAroundRad(float axisX, float axisY, float axisZ) const noexcept {
    const float d = Vector3::dot(x, y, z, axisX, axisY, axisZ);
    const float l2 = len2(axisX * d, axisY * d, axisZ * d, w);
    // Neither a component along the axis nor a w remains, so there is no twist to measure and the
    // division below would fail.
    if (MathUtils::isZero(l2)) return 0.0f;
    const float v = static_cast<float>(static_cast<double>(d < 0 ? -w : w) / std::sqrt(static_cast<double>(l2)));
    return twiceAcos(MathUtils::clamp(v, -1.0f, 1.0f));
}

float Quaternion::getAngleAroundRad(const Vector3& axis) const noexcept {
    return getAngleAroundRad(axis.x, axis.y, axis.z);
}

float Quaternion::getAngleAround(float axisX, float axisY, float axisZ) const noexcept {
    return getAngleAroundRad(axisX, axisY, axisZ) * MathUtils::radiansToDegrees;
}

float Quaternion::getAngleAround(const Vector3& axis) const noexcept {
    return getAngleAround(axis.x, axis.y, axis.z);
}

Quaternion& Quaternion::slerp(const Quaternion& end, float alpha) noexcept {
    const float d = x * end.x + y * end.y + z * end.z + w * end.w;
    const float absDot = d < 0.0f ? -d : d;
    float scale0 = 1.0f - alpha;
    float scale1 = alpha;
    // Close rotations interpolate linearly: sin(angle) would be too small to divide by.
    if (static_cast<double>(1.0f - absDot) > 0.1) {
        const float angle = facos(absDot);
        const float invSin = 1.0f / fsin(angle);
        // Halfway from the identity to 90 degrees about z, angle is pi/4 and both scales are
        // 0.3827 * 1.4142 = 0.5412. That gives z = 0.3827 and w = 0.9239, a 45 degree turn.
        scale0 = fsin(scale0 * angle) * invSin;
        scale1 = fsin(alpha * angle) * invSin;
    }
    // q and -q are the same rotation, so flipping the end when the dot product is negative takes
    // the shorter way round.
    if (d < 0.0f) scale1 = -scale1;
    x = x * scale0 + end.x * scale1;
    y = y * scale0 + end.y * scale1;
    z = z * scale0 + end.z * scale1;
    w = w * scale0 + end.w * scale1;
    return *this;
}

// The vector part has length n * sin(theta), so coeff rescales it to n^alpha * sin(alpha * theta).
// The length must not be zero, as it is a divisor. For 90 degrees about z and alpha 0.5, theta is
// pi/4, coeff is 0.5412, and the result is 45 degrees.
Quaternion& Quaternion::exp(float alpha) noexcept {
    const float n = len();
    const float nExp = static_cast<float>(std::pow(static_cast<double>(n), static_cast<double>(alpha)));
    const float theta = facos(w / n);
    float coeff;
    // As theta nears zero, sin(alpha * theta) / sin(theta) tends to alpha; using that limit avoids
    // 0 / 0 for the identity.
    if (std::fabs(static_cast<double>(theta)) < 0.001) {
        coeff = nExp * alpha / n;
    } else {
        coeff = static_cast<float>(static_cast<double>(nExp) * std::sin(static_cast<double>(theta * alpha)) /
                                   (static_cast<double>(n) * std::sin(static_cast<double>(theta))));
    }
    w = static_cast<float>(static_cast<double>(nExp) * std::cos(static_cast<double>(theta * alpha)));
    x *= coeff;
    y *= coeff;
    z *= coeff;
    return nor();
}

// Multiplies together the 1/n powers of the elements, in order; products do not commute, so
// reordering the span can change the result. This object must not be a later element of q, because
// it is overwritten before those are read.
Quaternion& Quaternion::slerp(std::span<const Quaternion> q) {
    detail::requireLength(q.size(), 1);
    const float f = 1.0f / static_cast<float>(q.size());
    set(q[0]).exp(f);
    // exp() works in place, so each element is copied first.
    for (size_t i = 1; i < q.size(); i++) mul(Quaternion(q[i]).exp(f));
    return nor();
}

Quaternion& Quaternion::slerp(std::span<const Quaternion> q, std::span<const float> weights) {
    detail::requireLength(q.size(), 1);
    // Surplus weights are ignored. Weights are used as given, without scaling their sum to 1: two
    // equal rotations weighted 0.25 and 0.75 give that rotation back, while 1 and 1 give it
    // applied twice.
    detail::requireLength(weights.size(), q.size());
    set(q[0]).exp(weights[0]);
    for (size_t i = 1; i < q.size(); i++) mul(Quaternion(q[i]).exp(weights[i]));
    return nor();
}

// Comparing bits makes a NaN equal to an identical NaN, unlike float comparison. q and -q are
// unequal although they rotate alike.
bool Quaternion::equals(const Quaternion& o) const noexcept {
    if (this == &o) return true;
    return num::floatToRawIntBits(w) == num::floatToRawIntBits(o.w) &&
           num::floatToRawIntBits(x) == num::floatToRawIntBits(o.x) &&
           num::floatToRawIntBits(y) == num::floatToRawIntBits(o.y) &&
           num::floatToRawIntBits(z) == num::floatToRawIntBits(o.z);
}

// Hashes the same raw bits that equals() compares, so equal quaternions share a hash; change the
// two together.
int32_t Quaternion::hashCode() const noexcept {
    int32_t h = 1;
    for (const float c : {w, x, y, z}) h = num::wadd(num::wmul(31, h), num::floatToRawIntBits(c));
    return h;
}

String Quaternion::toString() const {
    std::u16string s;
    detail::appendFloats(s, u"[", u"|", u"]", {x, y, z, w});
    return String(s);
}

}  // namespace ruv::math
