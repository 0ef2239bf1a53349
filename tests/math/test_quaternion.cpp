// Quaternion: products and interpolation against GLM, axis-angle and Euler forms,
// reading rotations back, and the edge cases of the angle reductions.

#include "engine/math/Matrix3.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/utils/lang/Throwable.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace test_quaternion {

using namespace ruv::math;
using ruv::String;

namespace {

// GLM's constructor takes w first while the engine's takes it last, so passing the fields in
// storage order would build a different rotation.
glm::quat g(const Quaternion& q) { return glm::quat(q.w, q.x, q.y, q.z); }

// Compares component by component, so q and -q count as different. Tests that care only about the
// rotation use the absolute dot product instead.
void expectQuat(const glm::quat& e, const Quaternion& q, float tol) {
    EXPECT_NEAR(e.x, q.x, tol);
    EXPECT_NEAR(e.y, q.y, tol);
    EXPECT_NEAR(e.z, q.z, tol);
    EXPECT_NEAR(e.w, q.w, tol);
}

class QuaternionTest : public ::testing::Test {
protected:
    // Rebuilt with the same seed for every test, as GoogleTest creates one fixture object per
    // test.
    std::mt19937 rng{99};
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    // The axis has an arbitrary length, so the tests that expect a unit quaternion from this also
    // rely on setFromAxis normalising it.
    Quaternion randomRotation() {
        return Quaternion().setFromAxis(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-180, 180));
    }
};

TEST_F(QuaternionTest, ProductsMatchGlm) {
    for (int i = 0; i < 100; i++) {
        // The factors are deliberately not unit length: the product formula holds for any
        // quaternion, and no hidden normalising would pass.
        const Quaternion a(uniform(-2, 2), uniform(-2, 2), uniform(-2, 2), uniform(-2, 2));
        const Quaternion b(uniform(-2, 2), uniform(-2, 2), uniform(-2, 2), uniform(-2, 2));
        expectQuat(g(a) * g(b), Quaternion(a).mul(b), 1e-5f);
        // mul puts the argument on the right and mulLeft on the left, so mulLeft(b) is b * a.
        expectQuat(g(b) * g(a), Quaternion(a).mulLeft(b), 1e-5f);
        EXPECT_NEAR(glm::dot(g(a), g(b)), a.dot(b), 1e-5f);
    }
    const Quaternion x = Quaternion().setFromAxis(1, 0, 0, 90), y = Quaternion().setFromAxis(0, 1, 0, 90);
    // Rotations about different axes do not commute. With commuting factors, a mix-up of mul and
    // mulLeft would go unnoticed.
    EXPECT_FALSE(Quaternion(x).mul(y).equals(Quaternion(x).mulLeft(y)));
}

TEST_F(QuaternionTest, AxisAngleMatchesGlm) {
    for (int i = 0; i < 100; i++) {
        const Vector3 axis = Vector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)).nor();
        const float deg = uniform(-350, 350);
        const glm::quat e = glm::angleAxis(glm::radians(deg), glm::vec3(axis.x, axis.y, axis.z));
        const Quaternion q = Quaternion().setFromAxis(axis, deg);
        // The engine first brings a negative angle into one positive turn: -90 becomes 270, with w
        // = cos(135°), about -0.707, while GLM has cos(-45°), about 0.707. The signs are opposite
        // and the rotation is the same.
        EXPECT_NEAR(1.0f, std::fabs(glm::dot(e, g(q))), 1e-6f);  // the same rotation, either sign
        // Rotating a vector agrees with GLM.
        const glm::vec3 r = e * glm::vec3(1, 2, 3);
        EXPECT_TRUE(Vector3(1, 2, 3).mul(q).epsilonEquals(r.x, r.y, r.z, 1e-5f));
    }
}

TEST_F(QuaternionTest, AngleReductionEdges) {
    const float h = std::sqrt(0.5f);
    // An axis of length zero cannot be normalised, and the result is the identity whatever the
    // angle.
    EXPECT_TRUE(Quaternion().setFromAxis(0, 0, 0, 45).equals(Quaternion()));
    const Quaternion q90 = Quaternion().setFromAxis(0, 0, 1, 90);
    EXPECT_EQ(0.0f, q90.x);
    // Half of 90 degrees has equal sine and cosine, sqrt(0.5), and the match must be exact.
    EXPECT_EQ(h, q90.z);
    EXPECT_EQ(h, q90.w);
    // -270 is brought up by a full turn to 90, so z and w come out as above, up to rounding.
    const Quaternion qm270 = Quaternion().setFromAxis(0, 0, 1, -270);
    EXPECT_NEAR(h, qm270.z, 1e-6f);
    EXPECT_NEAR(h, qm270.w, 1e-6f);
    // +360 reduces to 0 and gives w = 1 exactly.
    EXPECT_TRUE(Quaternion().setFromAxis(0, 0, 1, 360).equals(Quaternion(0, 0, 0, 1)));
    // A negative angle reduces into (0, 2pi]: -360 becomes a full turn, w = -1.
    const Quaternion qm360 = Quaternion().setFromAxis(0, 0, 1, -360);
    EXPECT_EQ(-1.0f, qm360.w);
    // The float for half a turn lies slightly above pi, so its sine is a tiny negative number
    // instead of 0.
    EXPECT_LT(qm360.z, 0.0f);
    EXPECT_GT(qm360.z, -1e-6f);
}

TEST_F(QuaternionTest, TransformAndToMatrix) {
    Vector3 v(1, 0, 0);
    EXPECT_TRUE(Quaternion().setFromAxis(0, 0, 1, 90).transform(v).epsilonEquals(0, 1, 0, 1e-6f));
    // One float short of the 16 needed; the length is checked and reported as an IndexError.
    float shortArr[15];
    EXPECT_THROW(Quaternion().toMatrix(shortArr), ruv::IndexError);
    float m[16];
    const Quaternion q = randomRotation();
    q.toMatrix(m);
    const glm::mat4 e = glm::mat4_cast(g(q));
    // GLM stores its columns one after another, so the address of the first entry can be read as a
    // flat array in the same order as m.
    for (int i = 0; i < 16; i++) EXPECT_NEAR((&e[0][0])[i], m[i], 1e-6f);
}

TEST_F(QuaternionTest, NorSkipsZeroAndNearUnit) {
    // A length of zero would mean dividing by zero, so the quaternion is left as it is.
    EXPECT_TRUE(Quaternion(0, 0, 0, 0).nor().equals(Quaternion(0, 0, 0, 0)));
    const Quaternion nearUnit(0, 0, 0, 1.0000004f);  // len2 within 1e-6 of 1
    EXPECT_TRUE(Quaternion(nearUnit).nor().equals(nearUnit));
    EXPECT_TRUE(Quaternion(0, 0, 0, 2).nor().equals(Quaternion(0, 0, 0, 1)));
}

TEST_F(QuaternionTest, GimbalPoles) {
    const Quaternion north(1, 0.5f, 0, 0);  // x*y + z*w = 0.5
    EXPECT_EQ(1, north.getGimbalPole());
    // At a pole yaw and roll turn about the same axis and cannot be told apart; yaw is reported as
    // 0. Pitch is then exactly a quarter turn, with the sign of the pole.
    EXPECT_EQ(0.0f, north.getYawRad());
    EXPECT_NEAR(1.5707964f, north.getPitchRad(), 1e-7f);
    EXPECT_EQ(-1, Quaternion(-1, 0.5f, 0, 0).getGimbalPole());
    EXPECT_NEAR(-1.5707964f, Quaternion(-1, 0.5f, 0, 0).getPitchRad(), 1e-7f);
    // Here x * y + z * w is 0.499, just short of the threshold, so the ordinary formulas apply.
    EXPECT_EQ(0, Quaternion(1, 0.499f, 0, 0).getGimbalPole());
}

TEST_F(QuaternionTest, EulerAnglesRoundTrip) {
    for (int i = 0; i < 100; i++) {
        // Pitch stays 10 degrees away from the poles, and yaw and roll stay away from ±180, where
        // rounding could turn a result near 180 into one near -180 and fail the comparison.
        const float yaw = uniform(-170, 170), pitch = uniform(-80, 80), roll = uniform(-170, 170);
        const Quaternion q = Quaternion().setEulerAngles(yaw, pitch, roll);
        EXPECT_NEAR(1.0f, q.len(), 1e-6f);
        // The table-free angles go through the polynomial atan2 (about 1e-4 rad).
        EXPECT_NEAR(yaw, q.getYaw(), 0.05f);
        EXPECT_NEAR(pitch, q.getPitch(), 0.01f);
        EXPECT_NEAR(roll, q.getRoll(), 0.05f);
        // yaw * pitch * roll about y, x and z.
        const Quaternion composed = Quaternion().setFromAxis(0, 1, 0, yaw)
                                        .mul(Quaternion().setFromAxis(1, 0, 0, pitch))
                                        .mul(Quaternion().setFromAxis(0, 0, 1, roll));
        // The product pins the order of the three turns, which reading the angles back would not
        // show if the setter and the getters shared the same wrong order.
        EXPECT_NEAR(1.0f, std::fabs(composed.dot(q)), 1e-5f);
    }
}

TEST_F(QuaternionTest, FromMatrixAndCross) {
    for (int i = 0; i < 50; i++) {
        const Quaternion q = randomRotation();
        Quaternion back;
        // Goes through a 3x3 matrix, so the conversion from Matrix4 is part of the round trip.
        back.setFromMatrix(Matrix3().set(Matrix4(q)));
        EXPECT_NEAR(1.0f, std::fabs(back.dot(q)), 1e-5f);
        const glm::quat e = glm::quat_cast(glm::mat3_cast(g(q)));
        EXPECT_NEAR(1.0f, std::fabs(glm::dot(e, g(back))), 1e-5f);
        // Scaled axes come back only with normalisation.
        back.setFromMatrix(true, Matrix4(Vector3(), q, Vector3(3, 3, 3)));
        // The flag normalises the axes, removing the factor 3 before the rotation is read.
        EXPECT_NEAR(1.0f, std::fabs(back.dot(q)), 1e-5f);
    }
    const Vector3 a = Vector3(1, 2, 3).nor(), b = Vector3(0, -1, 2).nor();
    EXPECT_TRUE(Vector3(a).mul(Quaternion().setFromCross(a, b)).epsilonEquals(b, 1e-5f));
    // Equal vectors have a zero cross product and so no axis; the result is the identity. Opposite
    // vectors give a zero cross product too, and the next line fixes that they also yield the
    // identity, not a half turn.
    EXPECT_TRUE(Quaternion().setFromCross(a, a).isIdentity());
    EXPECT_TRUE(Quaternion().setFromCross(a, Vector3(a).scl(-1)).isIdentity());
}

TEST_F(QuaternionTest, SlerpMatchesGlm) {
    for (int i = 0; i < 100; i++) {
        const Quaternion a = randomRotation(), b = randomRotation();
        const float t = uniform(0, 1);
        // GLM takes the short way as well. Rotations closer than 1 - |dot| = 0.1 blend
        // linearly without normalising, so only their direction matches.
        const glm::quat e = glm::slerp(g(a), g(b), t);
        Quaternion s = Quaternion(a).slerp(b, t);
        // Repeats the limit at which slerp changes to linear weights. If that limit changes in
        // Quaternion, it must change here too, or the wrong tolerance and scaling are used.
        const bool linear = 1 - std::fabs(a.dot(b)) <= 0.1f;
        // Brings the blend back to unit length, since the dot product with GLM's result is near 1
        // only for unit quaternions.
        if (linear) s.mul(1 / s.len());
        EXPECT_NEAR(1.0f, std::fabs(glm::dot(e, g(s))), linear ? 1e-4f : 2e-5f) << linear;
    }
    // Close rotations use the linear weights; end = -this keeps the shortest path.
    const Quaternion q = randomRotation();
    const Quaternion lin = Quaternion(q).slerp(q, 0.3f);
    EXPECT_NEAR(q.x, lin.x, 1e-7f);
    // The dot product is -1, so the second weight is negated: 0.7 * w + (-0.3) * (-w) = w. Without
    // that the blend would shrink to 0.4 * w.
    const Quaternion neg = Quaternion(q).slerp(Quaternion(q).mul(-1.0f), 0.3f);
    EXPECT_NEAR(q.w, neg.w, 1e-7f);
}

TEST_F(QuaternionTest, ExpAndArraySlerp) {
    const Quaternion q = randomRotation();
    const Quaternion e1 = Quaternion(q).exp(1);
    EXPECT_NEAR(1.0f, std::fabs(e1.dot(q)), 1e-6f);
    // The dot product above ignores the sign; this line also requires that the first power keeps
    // it.
    EXPECT_NEAR(q.w, Quaternion(q).exp(1).w, 1e-5f);
    // The half power is the half rotation.
    const Quaternion q60 = Quaternion().setFromAxis(0, 1, 0, 60);
    EXPECT_NEAR(1.0f, std::fabs(Quaternion(q60).exp(0.5f).dot(Quaternion().setFromAxis(0, 1, 0, 30))), 1e-6f);

    // Three times the length, yet the list form returns the unit rotation, so it normalises its
    // input.
    const Quaternion scaled = Quaternion(q).mul(3.0f);
    EXPECT_NEAR(1.0f, std::fabs(Quaternion().slerp(std::span<const Quaternion>(&scaled, 1)).dot(q)), 1e-5f);
    const Quaternion pair[2] = {Quaternion().setFromAxis(0, 0, 1, 20), Quaternion().setFromAxis(0, 0, 1, 80)};
    // Both rotations share the z axis, so the average is that of the angles: (20 + 80) / 2 = 50.
    // With weights it is 0.25 * 20 + 0.75 * 80 = 65.
    EXPECT_NEAR(50.0f, Quaternion().slerp(pair).getAngle(), 1e-3f);
    const float w[2] = {0.25f, 0.75f};
    EXPECT_NEAR(65.0f, Quaternion().slerp(pair, w).getAngle(), 1e-3f);
    EXPECT_THROW(Quaternion().slerp(std::span<const Quaternion>()), ruv::IndexError);
    // One weight for two rotations is rejected, and so is the empty list above.
    EXPECT_THROW(Quaternion().slerp(pair, std::span<const float>(w, 1)), ruv::IndexError);
}

TEST_F(QuaternionTest, AxisAngleReadBack) {
    // Filled with nines so that the zeros expected next prove that the call wrote the axis. The
    // identity has no axis, and (0, 0, 0) stands for that.
    Vector3 axis(9, 9, 9);
    EXPECT_EQ(0.0f, Quaternion().getAxisAngle(axis));
    EXPECT_TRUE(axis.idt(Vector3(0, 0, 0)));
    const Vector3 in = Vector3(1, -2, 2).nor();
    EXPECT_NEAR(75.0f, Quaternion(in, 75).getAxisAngle(axis), 1e-4f);
    EXPECT_TRUE(axis.epsilonEquals(in, 1e-5f));
    EXPECT_NEAR(75.0f, Quaternion(in, 75).getAngle(), 1e-4f);
    EXPECT_NEAR(75.0f, Quaternion(in, 75).getAngleAround(in), 1e-3f);
    // -75 about the axis is 75 about the opposite axis.
    EXPECT_NEAR(75.0f, Quaternion(in, -75).getAngleAround(Vector3(in).scl(-1)), 1e-3f);
    // A turn about x has no part about y, so the angle is exactly 0.
    EXPECT_EQ(0.0f, Quaternion(Vector3(1, 0, 0), 90).getAngleAroundRad(0, 1, 0));
}

// acos of a value above 1 is NaN, and so is the square root of 1 - w * w that scales the axis.
// Reading the angle must therefore cope with a w slightly outside -1 to 1.
TEST_F(QuaternionTest, AxisAngleOfWJustAboveOne) {
    // nor() skips a quaternion within 1e-6 of unit length, so w stays above 1.
    for (const Quaternion q : {Quaternion(0, 0, 0, 1.0000001f), Quaternion(1e-4f, 0, 0, 1.0000001f),
                               Quaternion(0, 0, 0, -1.0000001f)}) {
        Vector3 axis;
        const float angle = Quaternion(q).getAxisAngleRad(axis);
        EXPECT_FALSE(std::isnan(angle)) << q.toString();
        EXPECT_FALSE(std::isnan(axis.x)) << q.toString();
        // The angle is twice acos(w): w near 1 gives 0, and w near -1 gives a full turn.
        EXPECT_NEAR(q.w > 0 ? 0.0f : 6.2831855f, angle, 1e-6f);
    }
}

TEST_F(QuaternionTest, SwingTwist) {
    for (int i = 0; i < 50; i++) {
        const Quaternion q = randomRotation();
        Quaternion swing, twist;
        q.getSwingTwist(Vector3(0, 1, 0), swing, twist);
        // The twist turns about the axis only, the swing about an axis perpendicular to it.
        EXPECT_NEAR(0.0f, twist.x, 1e-6f);
        EXPECT_NEAR(0.0f, twist.z, 1e-6f);
        EXPECT_NEAR(0.0f, swing.y, 1e-5f);
        // Swing times twist, in this order, must rebuild the rotation: the twist about the axis is
        // applied first and the swing after it.
        EXPECT_NEAR(1.0f, std::fabs(Quaternion(swing).mul(twist).dot(q)), 1e-5f);
    }
}

TEST_F(QuaternionTest, IdentityEqualityAndText) {
    EXPECT_TRUE(Quaternion().isIdentity());
    // The default tolerance includes 1e-6 itself; twice as much is already too far from the
    // identity.
    EXPECT_TRUE(Quaternion(1e-6f, 0, 0, 1).isIdentity());
    EXPECT_FALSE(Quaternion(2e-6f, 0, 0, 1).isIdentity());
    EXPECT_TRUE(Quaternion(0.01f, 0, 0, 1).isIdentity(0.01f));
    // equals tells 0 from -0, and hashCode does the same on the next line, so the two stay
    // consistent for use as keys.
    EXPECT_FALSE(Quaternion(0, 0, 0, 1).equals(Quaternion(-0.0f, 0, 0, 1)));
    EXPECT_NE(Quaternion(0, 0, 0, 1).hashCode(), Quaternion(-0.0f, 0, 0, 1).hashCode());
    EXPECT_EQ(Quaternion(1, 2, 3, 4).hashCode(), Quaternion(1, 2, 3, 4).hashCode());
    EXPECT_EQ(String(u"[0.0|0.0|0.0|1.0]"), Quaternion().toString());
    // Whole numbers keep one decimal place, and small values such as 0.0001 switch to exponent
    // form.
    EXPECT_EQ(String(u"[-0.5|1.0E-4|0.0|2.0]"), Quaternion(-0.5f, 1e-4f, 0, 2).toString());
}

}  // namespace

}  // namespace test_quaternion
