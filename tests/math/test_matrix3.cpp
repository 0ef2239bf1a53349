// Matrix3: algebra against GLM's mat3, the transform steps and their order, and the
// vector products.

#include "engine/math/Affine2.h"
#include "engine/math/Matrix3.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/AllocCounter.h"

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace test_matrix3 {

using namespace ruv::math;
using ruv::String;

namespace {

// make_mat3 reads nine floats column by column, so every comparison with GLM rests on val being
// column-major too: slots 6 and 7 hold the translation.
glm::mat3 toGlm(const Matrix3& m) { return glm::make_mat3(m.val); }

// Stricter than comparing floats: 0.0 and -0.0 differ here, while two NaNs with the same bits
// match. Use it only where both sides must round identically.
bool sameBits(const Matrix3& a, const Matrix3& b) { return std::memcmp(a.val, b.val, sizeof a.val) == 0; }

class Matrix3Test : public ::testing::Test {
protected:
    // The seed is fixed and each test gets a fresh fixture, so a failure repeats whichever tests
    // run. An extra draw shifts all later values in that test.
    std::mt19937 rng{31};
    Matrix3 random() {
        Matrix3 m;
        for (float& v : m.val) v = std::uniform_real_distribution<float>(-2, 2)(rng);
        return m;
    }
};

TEST_F(Matrix3Test, AlgebraMatchesGlm) {
    for (int i = 0; i < 200; i++) {
        const Matrix3 a = random(), b = random();
        const glm::mat3 ab = toGlm(a) * toGlm(b);
        // mul and mulLeft change their receiver, hence the copy of a; mul(b) gives a * b and
        // mulLeft(b) gives b * a.
        EXPECT_EQ(0, std::memcmp(glm::value_ptr(ab), Matrix3(a).mul(b).val, sizeof ab));
        const glm::mat3 ba = toGlm(b) * toGlm(a);
        EXPECT_EQ(0, std::memcmp(glm::value_ptr(ba), Matrix3(a).mulLeft(b).val, sizeof ba));
        const float d = glm::determinant(toGlm(a));
        // The tolerance is relative above 1 and absolute below: d = 20 allows 2e-4, d = 0.1 allows
        // 1e-5.
        EXPECT_NEAR(d, a.det(), 1e-5f * std::max(1.0f, std::fabs(d)));
        // Inversion divides by the determinant, so rounding errors grow as it nears zero. Skipping
        // small ones keeps the fixed 1e-4 tolerance usable.
        if (std::fabs(d) > 0.5f) {
            const glm::mat3 inv = glm::inverse(toGlm(a));
            const Matrix3 mine = Matrix3(a).inv();
            for (int k = 0; k < 9; k++) EXPECT_NEAR(glm::value_ptr(inv)[k], mine.val[k], 1e-4f);
        }
        EXPECT_TRUE(sameBits(Matrix3(a).transpose(), Matrix3(std::span<const float>(glm::value_ptr(glm::transpose(toGlm(a))), 9))));
        EXPECT_TRUE(sameBits(Matrix3(a).transpose().transpose(), a));
    }
    // Self-aliasing squares.
    const Matrix3 a = random();
    Matrix3 sq(a);
    // Receiver and argument are one object, so a product that stored entries before reading all
    // nine would mix old and new values.
    sq.mul(sq);
    const glm::mat3 e = toGlm(a) * toGlm(a);
    EXPECT_EQ(0, std::memcmp(glm::value_ptr(e), sq.val, sizeof e));
}

TEST_F(Matrix3Test, InverseOfSingularFailsAndKeepsTheMatrix) {
    // Powers of two keep this exact: the determinant is 8, and 1/2 and 1/4 have no rounding error.
    EXPECT_TRUE(sameBits(Matrix3().setToScaling(2, 4).inv(), Matrix3().setToScaling(0.5f, 0.25f)));
    Matrix3 m = random();
    // Each product in the determinant takes one factor from every row, so a zero row makes it
    // exactly zero whatever the other entries are.
    m.val[Matrix3::M10] = m.val[Matrix3::M11] = m.val[Matrix3::M12] = 0;
    const Matrix3 before(m);
    try {
        m.inv();
        FAIL();
    } catch (const ruv::RuvRuntimeException& e) {
        EXPECT_EQ(String(u"Can't invert a singular matrix"), e.getMessage());
    }
    EXPECT_TRUE(sameBits(m, before));
}

TEST_F(Matrix3Test, TransformStepsApplyLastFirst) {
    Vector2 p(1, 1);
    EXPECT_TRUE(p.mul(Matrix3().translate(5, 7)).equals(Vector2(6, 8)));
    Vector2 t;
    // The result is S * T, so the offset (1, 1) is itself scaled and comes out as (2, 3).
    Matrix3().scale(2, 3).translate(1, 1).getTranslation(t);
    EXPECT_TRUE(t.equals(Vector2(2, 3)));
    // this * m against m * this.
    const Matrix3 tr = Matrix3().setToTranslation(1, 0), rot = Matrix3().setToRotation(90);
    Vector2 a(1, 0), b(1, 0);
    // tr * rot turns (1, 0) into (0, 1) and then moves it to (1, 1); rot * tr moves it to (2, 0)
    // first and then turns it to (0, 2).
    a.mul(Matrix3(tr).mul(rot));
    b.mul(Matrix3(tr).mulLeft(rot));
    EXPECT_TRUE(a.epsilonEquals(1, 1, 1e-6f)) << a.toString();
    EXPECT_TRUE(b.epsilonEquals(0, 2, 1e-6f)) << b.toString();
    // rotateRad(0) is a no-op even on NaN entries.
    Matrix3 n;
    n.val[Matrix3::M20] = NAN;
    n.rotateRad(0).rotate(0);
    EXPECT_EQ(1.0f, n.val[Matrix3::M00]);
    // Each step equals the product with its full matrix.
    const Matrix3 base = random();
    // A step may skip work, but it must not round differently from the full product.
    EXPECT_TRUE(sameBits(Matrix3(base).rotate(30), Matrix3(base).mul(Matrix3().setToRotation(30))));
    EXPECT_TRUE(sameBits(Matrix3(base).scale(2, -3), Matrix3(base).mul(Matrix3().setToScaling(2, -3))));
    EXPECT_TRUE(sameBits(Matrix3(base).translate(Vector2(2, -3)), Matrix3(base).mul(Matrix3().setToTranslation(2, -3))));
}

TEST_F(Matrix3Test, Queries) {
    EXPECT_NEAR(30.0f, Matrix3().setToRotation(30).getRotation(), 1e-5f);
    EXPECT_NEAR(-90.0f, Matrix3().setToRotation(-90).getRotation(), 1e-5f);
    EXPECT_NEAR(0.5f, Matrix3().setToRotationRad(0.5f).getRotationRad(), 1e-7f);
    Vector2 s;
    // The scale is read back as a magnitude, so the mirroring in x is lost and -2 returns as 2.
    Matrix3().setToScaling(-2, 3).getScale(s);
    EXPECT_TRUE(s.equals(Vector2(2, 3)));
    // scl touches the diagonal only; trn only the translation.
    const Matrix3 scaled = Matrix3().setToTranslation(4, 5).scl(2);
    const float expected[9] = {2, 0, 0, 0, 2, 0, 4, 5, 1};
    EXPECT_TRUE(sameBits(scaled, Matrix3(expected)));
    // The z of 3 is ignored; the offsets add up to (1 + 1, 2 + 1).
    EXPECT_TRUE(sameBits(Matrix3().trn(Vector3(1, 2, 3)).trn(Vector2(1, 1)), Matrix3().setToTranslation(2, 3)));
    // A 3D rotation about z equals the 2D rotation (table cos/sin for degrees).
    Matrix3 rz;
    rz.setToRotation(Vector3(0, 0, 1), 90);
    EXPECT_TRUE(Vector3(1, 0, 0).mul(rz).epsilonEquals(0, 1, 0, 1e-6f));
    // traMul applies the transpose, which for a rotation is the inverse, so y turns back to x.
    EXPECT_TRUE(Vector3(0, 1, 0).traMul(rz).epsilonEquals(1, 0, 0, 1e-6f));
}

TEST_F(Matrix3Test, ConversionsAndText) {
    Affine2 a;
    a.setToTrnRotScl(3, 4, 30, 2, 5);
    Affine2 back;
    back.set(Matrix3().set(a));
    EXPECT_EQ(a.toString(), back.toString());
    Matrix4 m4;
    for (int i = 0; i < 16; i++) m4.val[i] = static_cast<float>(i);
    // Each entry equals its slot number, so the upper-left block is slots 0-2, 4-6 and 8-10,
    // leaving out the fourth float of each column.
    const float block[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
    EXPECT_TRUE(sameBits(Matrix3().set(m4), Matrix3(block)));
    const float shortArr[8] = {};
    Matrix3 m;
    EXPECT_THROW(m.set(shortArr), ruv::IndexError);
    EXPECT_TRUE(sameBits(m, Matrix3()));
    EXPECT_EQ(String(u"[1.0|0.0|2.5]\n[0.0|1.0|-3.0]\n[0.0|0.0|1.0]"), Matrix3().setToTranslation(2.5f, -3).toString());
}

TEST_F(Matrix3Test, StepsAllocateNothing) {
    Matrix3 m = random();
    ruv::test::AllocScope scope;
    // mul(m) squares the matrix as the earlier steps left it. A zero determinant would make inv
    // throw.
    m.translate(1, 2).rotate(20).scale(2, 3).mul(m).inv();
    EXPECT_EQ(0, scope.count());
}

}  // namespace

}  // namespace test_matrix3
