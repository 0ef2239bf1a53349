// Affine2: every step and pre-step equals the product with its full matrix (checked
// through Matrix3), composition order, inverse, and the exact fast paths.

#include "engine/math/Affine2.h"
#include "engine/math/MathUtils.h"
#include "engine/math/Matrix3.h"
#include "engine/math/Vector2.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace test_affine2 {

using namespace ruv::math;
using ruv::String;

namespace {

// Widens the six stored fields to a 3x3 matrix, so the expected side of a check runs through
// Matrix3's own multiply instead of the Affine2 code under test.
Matrix3 full(const Affine2& a) { return Matrix3().set(a); }

// Compares the top two rows only, since an Affine2 has no field for the bottom one. The expected
// matrix comes first, then the affine result.
void expectAffine(const Matrix3& e, const Affine2& a, float tol) {
    const float* v = e.val;
    EXPECT_NEAR(v[Matrix3::M00], a.m00, tol);
    EXPECT_NEAR(v[Matrix3::M01], a.m01, tol);
    EXPECT_NEAR(v[Matrix3::M02], a.m02, tol);
    EXPECT_NEAR(v[Matrix3::M10], a.m10, tol);
    EXPECT_NEAR(v[Matrix3::M11], a.m11, tol);
    EXPECT_NEAR(v[Matrix3::M12], a.m12, tol);
}

// Compares with == and no tolerance, so it fits only results that must come from identical
// arithmetic or plain copies. A NaN field makes it false, while -0 and +0 count as equal.
bool sameFields(const Affine2& a, const Affine2& b) {
    return a.m00 == b.m00 && a.m01 == b.m01 && a.m02 == b.m02 && a.m10 == b.m10 && a.m11 == b.m11 && a.m12 == b.m12;
}

class Affine2Test : public ::testing::Test {
protected:
    // The seed is fixed and gtest builds a new fixture for each test, so every test starts from
    // the same sequence, whichever tests ran before it.
    std::mt19937 rng{5};
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    Affine2 random() {
        Affine2 a;
        // The comma operator orders the draws from left to right, so the same field gets the same
        // draw on each run.
        a.m00 = uniform(-2, 2), a.m01 = uniform(-2, 2), a.m02 = uniform(-9, 9);
        a.m10 = uniform(-2, 2), a.m11 = uniform(-2, 2), a.m12 = uniform(-9, 9);
        return a;
    }
};

TEST_F(Affine2Test, StepsEqualFullProducts) {
    for (int i = 0; i < 100; i++) {
        const Affine2 a = random();
        const float x = uniform(-5, 5), y = uniform(-5, 5), deg = uniform(-360, 360);
        struct Step {
            const char* name;
            Affine2 step;
            // Both callbacks take the matrix by value. The step changes that copy, and the const a
            // stays usable as the left or right factor of the expected product.
            Affine2 (*post)(Affine2, float, float, float);
            Affine2 (*pre)(Affine2, float, float, float);
        };
        // Each row pairs the step's own matrix with the chained call that should apply it. The
        // radian row divides deg by 100, so its angles stay within -3.6 to 3.6, a little over half
        // a turn each way.
        const Step steps[] = {
            {"translate", Affine2().setToTranslation(x, y), [](Affine2 m, float x, float y, float) { return m.translate(x, y); },
             [](Affine2 m, float x, float y, float) { return m.preTranslate(x, y); }},
            {"scale", Affine2().setToScaling(x, y), [](Affine2 m, float x, float y, float) { return m.scale(x, y); },
             [](Affine2 m, float x, float y, float) { return m.preScale(x, y); }},
            {"rotate", Affine2().setToRotation(deg), [](Affine2 m, float, float, float d) { return m.rotate(d); },
             [](Affine2 m, float, float, float d) { return m.preRotate(d); }},
            {"rotateRad", Affine2().setToRotationRad(deg / 100), [](Affine2 m, float, float, float d) { return m.rotateRad(d / 100); },
             [](Affine2 m, float, float, float d) { return m.preRotateRad(d / 100); }},
            {"shear", Affine2().setToShearing(x, y), [](Affine2 m, float x, float y, float) { return m.shear(x, y); },
             [](Affine2 m, float x, float y, float) { return m.preShear(x, y); }},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            // A plain step multiplies on the right, giving a * step, so the step acts on a point
            // before a does. The pre form on the next line multiplies on the left, giving step *
            // a.
            expectAffine(Matrix3().set(a).mul(full(s.step)), s.post(a, x, y, deg), 1e-4f);
            expectAffine(Matrix3().set(a).mulLeft(full(s.step)), s.pre(a, x, y, deg), 1e-4f);
        }
    }
}

TEST_F(Affine2Test, ProductsAndInverse) {
    for (int i = 0; i < 100; i++) {
        const Affine2 a = random(), b = random();
        Affine2 product;
        product.setToProduct(a, b);
        // a.mul(b), b.preMul(a) and setToProduct(a, b) all mean a * b and must agree to the last
        // bit, so a change in the order of the arithmetic in one of them can fail here.
        EXPECT_TRUE(sameFields(Affine2(a).mul(b), product));
        EXPECT_TRUE(sameFields(Affine2(b).preMul(a), product));
        expectAffine(full(a).mul(full(b)), product, 1e-5f);
        // Aliasing the receiver computes the same product.
        Affine2 self(a);
        // The receiver is also the left factor, so setToProduct has to read all the fields it
        // needs before it overwrites them.
        self.setToProduct(self, b);
        EXPECT_TRUE(sameFields(self, product));
        // The inverse divides by the determinant, so rounding errors grow as it nears zero.
        // Matrices with a determinant within 0.5 of zero are left out to keep the 1e-3 tolerance
        // meaningful.
        if (std::fabs(a.det()) > 0.5f) expectAffine(full(a).inv(), Affine2(a).inv(), 1e-3f);
    }
    // A zero x scale makes the determinant exactly 0, which inv() must reject.
    Affine2 singular = Affine2().setToScaling(0, 1);
    try {
        singular.inv();
        FAIL();
    } catch (const ruv::RuvRuntimeException& e) {
        EXPECT_EQ(String(u"Can't invert a singular affine matrix"), e.getMessage());
    }
    // inv() has to throw before it writes any field, so the failed call leaves the matrix as it
    // was.
    EXPECT_TRUE(sameFields(singular, Affine2().setToScaling(0, 1)));
}

TEST_F(Affine2Test, TrnRotScl) {
    Affine2 a;
    // Scale acts first, then rotation, then translation. p (1,0) becomes (2,0), then (0,2), then
    // (10,22); q (0,1) becomes (0,3), then (-3,0), then (7,20).
    a.setToTrnRotScl(10, 20, 90, 2, 3);
    Vector2 p(1, 0), q(0, 1);
    a.applyTo(p);
    a.applyTo(q);
    EXPECT_TRUE(p.equals(Vector2(10, 22))) << p.toString();
    EXPECT_TRUE(q.equals(Vector2(7, 20))) << q.toString();
    // Translation * rotation * scaling.
    expectAffine(Matrix3().setToTranslation(4, 5).mul(full(Affine2().setToRotation(33))).scale(2, -1),
                 Affine2().setToTrnRotScl(Vector2(4, 5), 33, Vector2(2, -1)), 1e-6f);
    expectAffine(Matrix3().setToTranslation(4, 5).mul(full(Affine2().setToRotationRad(0.7f))).scale(2, -1),
                 Affine2().setToTrnRotRadScl(4, 5, 0.7f, 2, -1), 1e-6f);
    // Degrees 0: exactly the scale and translation, without the table.
    Affine2 exact;
    exact.setToTrnRotScl(1, 2, 0, 3.3f, -4.4f);
    // The comparison is exact because a rotation by 0 must not bring in any rounding from a sine
    // or cosine.
    EXPECT_TRUE(sameFields(exact, Affine2().setToTrnScl(1, 2, 3.3f, -4.4f)));
    EXPECT_EQ(0.0f, exact.m01);
}

TEST_F(Affine2Test, PredicatesConversionsText) {
    EXPECT_TRUE(Affine2().setToTranslation(3, 4).isTranslation());
    EXPECT_FALSE(Affine2().setToTranslation(3, 4).isIdt());
    EXPECT_TRUE(Affine2().idt().isIdt());
    EXPECT_FALSE(Affine2().setToScaling(1, 2).isTranslation());
    Vector2 t;
    EXPECT_TRUE(Affine2().setToTranslation(3, 4).getTranslation(t).equals(Vector2(3, 4)));
    const Affine2 a = random();
    Affine2 back;
    // Going to Matrix3 and back only copies values, so the fields must match exactly.
    back.set(Matrix3().set(a));
    EXPECT_TRUE(sameFields(a, back));
    // A default-constructed Affine2 is the identity, and the text includes the implied bottom row
    // that is not stored.
    EXPECT_EQ(String(u"[1.0|0.0|0.0]\n[0.0|1.0|0.0]\n[0.0|0.0|1.0]"), Affine2().toString());
}

TEST_F(Affine2Test, CompositionAllocatesNothing) {
    Affine2 world, local;
    local.setToTrnRotScl(3, 4, 25, 1, 1);
    // Counting starts after the matrices are set up, so the total covers just the chained steps in
    // the loop.
    ruv::test::AllocScope scope;
    for (int i = 0; i < 100; i++) world.mul(local).preMul(local).translate(1, 1).rotate(5).scale(1, 1);
    EXPECT_EQ(0, scope.count());
}

}  // namespace

}  // namespace test_affine2
