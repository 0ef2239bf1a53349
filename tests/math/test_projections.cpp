// Matrix4 projections, view and world matrices, transform steps and averaging;
// GLM is the oracle for the matrices it also builds.

#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/utils/lang/Throwable.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace ruv::math;

namespace {

// Works without transposing because both libraries store the matrix column by column, with the
// translation in elements 12 to 14.
glm::mat4 toGlm(const Matrix4& m) { return glm::make_mat4(m.val); }

// Stricter than comparing values: 0 and -0 differ here, while two NaN entries with the same bits
// are equal. Used where both sides should run the same arithmetic.
bool sameBits(const Matrix4& a, const Matrix4& b) { return std::memcmp(a.val, b.val, sizeof a.val) == 0; }

// Equal entries, -0 equal to 0.
bool sameValues(const Matrix4& a, const Matrix4& b) {
    for (int i = 0; i < 16; i++) {
        // With this comparison a NaN entry makes the matrices unequal, even against itself.
        if (a.val[i] != b.val[i]) return false;
    }
    return true;
}

void expectNear(const glm::mat4& expected, const Matrix4& actual, float tol) {
    const float* e = glm::value_ptr(expected);
    for (int i = 0; i < 16; i++) {
        // The tolerance is relative for entries larger than 1 and absolute below that. With tol
        // 1e-6 an entry of 200 may be off by 2e-4, and an entry of 0 by 1e-6.
        EXPECT_NEAR(e[i], actual.val[i], tol * std::max(1.0f, std::fabs(e[i]))) << "index " << i;
    }
}

// The tolerance applies to each coordinate separately. A tolerance of 0, as the averaging test
// passes for translations, asks for equal coordinates.
void expectPoint(const Vector3& expected, const Vector3& actual, float tol = 1e-5f) {
    EXPECT_TRUE(actual.epsilonEquals(expected, tol)) << actual.toString() << " vs " << expected.toString();
}

class ProjectionsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so every test starts from the same
    // seed and does not depend on which tests ran before it.
    std::mt19937 rng{4321};
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    // C++ leaves the order of the three draws to the compiler, so a given seed does not fix which
    // number becomes x. Tests should rely on properties of the vector, not on its values.
    Vector3 randomVector(float r) { return Vector3(uniform(-r, r), uniform(-r, r), uniform(-r, r)); }
};

TEST_F(ProjectionsTest, ProjectionsMatchGlm) {
    struct Box {
        float l, r, b, t, n, f;
    };
    for (const Box c : {Box{-400, 400, -240, 240, 0, 100}, Box{0, 800, 0, 480, -1, 1}, Box{-1, 3, -2, 5, 0.5f, 50}}) {
        // The orthographic builder uses GLM's very formulas: bit for bit.
        EXPECT_TRUE(sameBits(Matrix4().setToOrtho(c.l, c.r, c.b, c.t, c.n, c.f),
                             Matrix4(std::span<const float>(glm::value_ptr(glm::ortho(c.l, c.r, c.b, c.t, c.n, c.f)), 16))));
        // A perspective frustum needs a near plane in front of the eye, so the boxes with near 0
        // and -1 are used for the orthographic case only.
        if (c.n > 0) {
            expectNear(glm::frustum(c.l, c.r, c.b, c.t, c.n, c.f), Matrix4().setToProjection(c.l, c.r, c.b, c.t, c.n, c.f),
                       1e-6f);
        }
    }
    // The field of view is vertical and in degrees; only the GLM side needs the conversion to
    // radians.
    struct Persp {
        float near, far, fovy, aspect;
    };
    for (const Persp p : {Persp{1, 100, 90, 1}, Persp{0.1f, 1000, 67, 800.0f / 480}, Persp{2, 3, 30, 0.5f}}) {
        expectNear(glm::perspective(glm::radians(p.fovy), p.aspect, p.near, p.far),
                   Matrix4().setToProjection(p.near, p.far, p.fovy, p.aspect), 1e-6f);
    }
    // With a 90 degree field and aspect 1 the two scale entries are 1 / tan(45°) = 1. Depth gives
    // (100 + 1) / (1 - 100) = -101/99 and 2 * 100 * 1 / (1 - 100) = -200/99.
    const Matrix4 m = Matrix4().setToProjection(1, 100, 90, 1);
    EXPECT_NEAR(1.0f, m.val[Matrix4::M00], 1e-7f);
    EXPECT_NEAR(1.0f, m.val[Matrix4::M11], 1e-7f);
    EXPECT_EQ(-101.0f / 99, m.val[Matrix4::M22]);
    EXPECT_EQ(-200.0f / 99, m.val[Matrix4::M23]);
    // Copies -z into w, which makes the later division by w shrink distant points.
    EXPECT_EQ(-1.0f, m.val[Matrix4::M32]);
    EXPECT_EQ(0.0f, m.val[Matrix4::M33]);
}

TEST_F(ProjectionsTest, Ortho2DMapsTheScreenToClipSpace) {
    // Without explicit planes near is 0 and far is 1, so the depth scale is -2 / (1 - 0) = -2 and
    // the offset is -(1 + 0) / (1 - 0) = -1.
    const Matrix4 m = Matrix4().setToOrtho2D(0, 0, 800, 480);
    EXPECT_EQ(-2.0f, m.val[Matrix4::M22]);
    EXPECT_EQ(-1.0f, m.val[Matrix4::M23]);
    float p[3] = {0, 0, 0};
    // mulVec overwrites the point it is given. A z of 0 lies on the near plane and becomes -2 * 0
    // - 1 = -1.
    Matrix4::mulVec(m.val, p);
    expectPoint(Vector3(-1, -1, -1), Vector3(p));
    float q[3] = {800, 480, 0};
    Matrix4::mulVec(m.val, q);
    expectPoint(Vector3(1, 1, -1), Vector3(q));
    // The short form takes x, y, width and height, the long one edges: right is 1 + 3 = 4 and top
    // is 2 + 4 = 6.
    EXPECT_TRUE(sameBits(Matrix4().setToOrtho2D(1, 2, 3, 4, 5, 6), Matrix4().setToOrtho(1, 4, 2, 6, 5, 6)));
}

TEST_F(ProjectionsTest, LookAtMatchesGlm) {
    for (int i = 0; i < 50; i++) {
        const Vector3 eye = randomVector(10), target = randomVector(10), up(0, 1, 0);
        expectNear(glm::lookAt(glm::vec3(eye.x, eye.y, eye.z), glm::vec3(target.x, target.y, target.z), glm::vec3(0, 1, 0)),
                   Matrix4().setToLookAt(eye, target, up), 2e-5f);
        // The eye goes to the origin, the target onto the negative z axis.
        const Matrix4 view = Matrix4().setToLookAt(eye, target, up);
        // mul changes the vector in place, hence the copies of eye and target.
        expectPoint(Vector3(), Vector3(eye).mul(view), 1e-5f);
        const Vector3 t = Vector3(target).mul(view);
        EXPECT_NEAR(0.0f, t.x, 1e-4f);
        EXPECT_NEAR(0.0f, t.y, 1e-4f);
        EXPECT_LT(t.z, 0.0f);
    }
    // Looking down -z with y up is the default view. Compared by value, since an entry of -0 would
    // fail a bit comparison with the identity.
    EXPECT_TRUE(sameValues(Matrix4().setToLookAt(Vector3(0, 0, -1), Vector3(0, 1, 0)), Matrix4()));
    // The two-argument form has no eye position and only rotates: the viewing direction itself
    // must land on -z.
    expectPoint(Vector3(0, 0, -1), Vector3(1, 0, 0).mul(Matrix4().setToLookAt(Vector3(1, 0, 0), Vector3(0, 1, 0))));
    // A direction parallel to up: zero rows 0 and 1, no error.
    const Matrix4 degenerate = Matrix4().setToLookAt(Vector3(0, 2, 0), Vector3(0, 1, 0));
    // In column order c * 4 is row 0 of column c and c * 4 + 1 is row 1. These rows come from
    // cross products with up, which vanish for parallel vectors.
    for (int c = 0; c < 3; c++) {
        EXPECT_EQ(0.0f, degenerate.val[c * 4]);
        EXPECT_EQ(0.0f, degenerate.val[c * 4 + 1]);
    }
    // Row 2 is the negated unit direction and does not depend on up, so it survives: (0, 2, 0)
    // normalised and negated gives -1 in y.
    EXPECT_EQ(-1.0f, degenerate.val[Matrix4::M21]);
}

TEST_F(ProjectionsTest, WorldPlacement) {
    const Matrix4 w = Matrix4().setToWorld(Vector3(5, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0));
    EXPECT_TRUE(sameValues(w, Matrix4().setToTranslation(5, 0, 0)));
    // Rows are right = forward x up, up, and -forward.
    const Matrix4 side = Matrix4().setToWorld(Vector3(1, 2, 3), Vector3(2, 0, 0), Vector3(0, 1, 0));
    // Listed column by column. Right is (1, 0, 0) x (0, 1, 0) = (0, 0, 1), and the forward vector
    // of length 2 is normalised, so row 2 holds -1 and not -2. The last four values are the
    // position.
    const float expected[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 2, 3, 1};
    EXPECT_TRUE(sameValues(side, Matrix4(expected)));
}

TEST_F(ProjectionsTest, RotationsMatchGlm) {
    for (int i = 0; i < 50; i++) {
        const Vector3 axis = randomVector(1).nor();
        const float degrees = uniform(-360, 360);
        const glm::mat4 g = glm::rotate(glm::mat4(1), glm::radians(degrees), glm::vec3(axis.x, axis.y, axis.z));
        expectNear(g, Matrix4().setToRotation(axis, degrees), 2e-6f);
        expectNear(g, Matrix4().setToRotationRad(axis.x, axis.y, axis.z, degrees * 0.017453292f), 2e-6f);
        // The rotate step multiplies on the right, as glm::rotate does.
        const Matrix4 base = Matrix4().setToTranslation(1, 2, 3).scale(2, 3, 4);
        expectNear(glm::rotate(toGlm(base), glm::radians(degrees), glm::vec3(axis.x, axis.y, axis.z)),
                   Matrix4(base).rotate(axis, degrees), 1e-5f);
        // Compares the step with the full matrix product as well, at a tighter tolerance, since
        // both sides here use the engine's own rotation matrix.
        expectNear(toGlm(base) * toGlm(Matrix4().setToRotation(axis, degrees)), Matrix4(base).rotate(axis, degrees), 1e-6f);
        Vector3 v = randomVector(3);
        const glm::vec4 gv = g * glm::vec4(v.x, v.y, v.z, 1);
        // rotate changes v in place, so the GLM result had to be taken from v beforehand.
        expectPoint(Vector3(gv.x, gv.y, gv.z), v.rotate(degrees, axis.x, axis.y, axis.z), 2e-5f);
    }
    // An angle of exactly 0 is the identity even for a zero axis; rotate by 0 changes nothing.
    EXPECT_TRUE(sameBits(Matrix4().setToRotation(Vector3(), 0), Matrix4()));
    Matrix4 m = Matrix4().setToTranslation(1, 2, 3);
    m.val[Matrix4::M30] = NAN;  // a rotate step that ran would spread it
    m.rotate(Vector3(0, 0, 0), 0).rotateRad(1, 0, 0, 0);
    // The untouched translation and the 0 in M01 show that neither the degree nor the radian
    // overload multiplied anything.
    EXPECT_EQ(1.0f, m.val[Matrix4::M03]);
    EXPECT_EQ(0.0f, m.val[Matrix4::M01]);

    expectPoint(Vector3(0, 1, 0), Vector3(1, 0, 0).rotate(90, 0, 0, 1), 1e-6f);
    EXPECT_TRUE(Vector3(3, -4, 5).rotate(0, 0, 0, 0).idt(Vector3(3, -4, 5)));
    expectPoint(Vector3(0, 0, -1), Vector3(1, 0, 0).rotateRad(Vector3(0, 1, 0), 1.5707964f), 1e-6f);
    // from -> to
    const Vector3 from = Vector3(1, 2, 3).nor(), to = Vector3(-2, 0.5f, 1).nor();
    // The three calls cover the overloads: a builder taking vectors, a step applied to the
    // identity and a builder taking six floats. Both directions are unit length.
    expectPoint(to, Vector3(from).mul(Matrix4().setToRotation(from, to)), 1e-5f);
    expectPoint(to, Vector3(from).mul(Matrix4().rotate(from, to)), 1e-5f);
    expectPoint(to, Vector3(from).mul(Matrix4().setToRotation(from.x, from.y, from.z, to.x, to.y, to.z)), 1e-5f);
}

TEST_F(ProjectionsTest, EulerMatrixMatchesGlmYawPitchRoll) {
    for (int i = 0; i < 100; i++) {
        const float yaw = uniform(-3, 3), pitch = uniform(-1.5f, 1.5f), roll = uniform(-3, 3);
        // Yaw turns about y, pitch about x and roll about z, multiplied in that order. Another
        // order would give a different matrix for the same three angles.
        expectNear(glm::yawPitchRoll(yaw, pitch, roll), Matrix4().setFromEulerAnglesRad(yaw, pitch, roll), 6e-7f);
    }
    expectNear(glm::yawPitchRoll(glm::radians(30.0f), glm::radians(-20.0f), glm::radians(70.0f)),
               Matrix4().setFromEulerAngles(30, -20, 70), 6e-7f);
}

TEST_F(ProjectionsTest, TransformStepsMultiplyOnTheRight) {
    EXPECT_TRUE(sameBits(Matrix4().translate(1, 2, 3), Matrix4().setToTranslation(1, 2, 3)));
    Vector3 t;
    // The translation is applied in the space that was already scaled, so (1, 2, 3) arrives as (2,
    // 4, 6). In the opposite order below, the existing translation stays as it is.
    Matrix4().setToScaling(2, 2, 2).translate(Vector3(1, 2, 3)).getTranslation(t);
    EXPECT_TRUE(t.idt(Vector3(2, 4, 6)));
    Matrix4().setToTranslation(1, 0, 0).scale(2, 2, 2).getTranslation(t);
    EXPECT_TRUE(t.idt(Vector3(1, 0, 0)));
    for (int i = 0; i < 20; i++) {
        Matrix4 base;
        // Fills the bottom row too, so the steps are checked on general 4x4 matrices and not just
        // on those ending in 0, 0, 0, 1.
        for (float& v : base.val) v = uniform(-2, 2);
        expectNear(glm::translate(toGlm(base), glm::vec3(1.5f, -2, 3)), Matrix4(base).translate(1.5f, -2, 3), 1e-6f);
        // A tolerance of 0 works because each entry is the result of a single multiplication by
        // one factor, which both sides round the same way.
        expectNear(glm::scale(toGlm(base), glm::vec3(1.5f, -2, 3)), Matrix4(base).scale(1.5f, -2, 3), 0);
        const Quaternion q = Quaternion().setFromAxis(randomVector(1), uniform(-180, 180));
        expectNear(toGlm(base) * toGlm(Matrix4(q)), Matrix4(base).rotate(q), 1e-6f);
    }
    const Matrix4 ts = Matrix4().setToTranslationAndScaling(Vector3(1, 2, 3), Vector3(4, 5, 6));
    EXPECT_TRUE(sameBits(ts, Matrix4().setToTranslation(1, 2, 3).scl(4, 5, 6)));
}

TEST_F(ProjectionsTest, RotateTowardDirectionAndTarget) {
    const Vector3 dir(3, 1, -2), up(0, 1, 0);
    Matrix4 m;
    m.rotateTowardDirection(dir, up);
    // The local -z axis is the forward direction, so turning it by m must give the normalised dir.
    expectPoint(Vector3(dir).nor(), Vector3(0, 0, -1).mul(m), 1e-6f);
    // It is the transpose of the look-at rotation.
    expectNear(glm::transpose(toGlm(Matrix4().setToLookAt(dir, up))), m, 1e-7f);
    Matrix4 placed = Matrix4().setToTranslation(1, 1, 1);
    // The target is the matrix's own position plus dir, so the direction to turn to is again dir.
    // The point one unit ahead then lies at the position plus the unit direction.
    placed.rotateTowardTarget(Vector3(1, 1, 1).add(dir), up);
    expectPoint(Vector3(1, 1, 1).add(Vector3(dir).nor()), Vector3(0, 0, -1).mul(placed), 1e-6f);
}

TEST_F(ProjectionsTest, Averaging) {
    const Matrix4 a(Vector3(1, 2, 3), Quaternion(Vector3(0, 0, 1), 30), Vector3(2, 2, 2));
    const Matrix4 b(Vector3(-5, 0, 4), Quaternion(Vector3(0, 1, 0), 60), Vector3(1, 1, 1));
    Vector3 s, t;
    // The weight belongs to the matrix that avg is called on: 1 returns a and 0 returns b. avg
    // overwrites that matrix, so each call works on a copy.
    Matrix4(a).avg(b, 1).getScale(s);
    Matrix4(a).avg(b, 1).getTranslation(t);
    expectPoint(Vector3(2, 2, 2), s, 1e-5f);
    expectPoint(Vector3(1, 2, 3), t, 0);
    Matrix4(a).avg(b, 0).getScale(s);
    Matrix4(a).avg(b, 0).getTranslation(t);
    expectPoint(Vector3(1, 1, 1), s, 1e-5f);
    expectPoint(Vector3(-5, 0, 4), t, 0);
    // The rotation comes back too, although a's block is scaled.
    expectNear(toGlm(a), Matrix4(a).avg(b, 1), 1e-5f);
    expectNear(toGlm(b), Matrix4(a).avg(b, 0), 1e-5f);
    // Equal weights: halfway translation and scale, the rotation halfway between.
    const Matrix4 half = Matrix4(a).avg(b, 0.5f);
    half.getTranslation(t);
    // Halfway per coordinate: (1 - 5) / 2 = -2, (2 + 0) / 2 = 1 and (3 + 4) / 2 = 3.5. The scale
    // is (2 + 1) / 2 = 1.5.
    expectPoint(Vector3(-2, 1, 3.5f), t, 1e-6f);
    half.getScale(s);
    expectPoint(Vector3(1.5f, 1.5f, 1.5f), s, 1e-5f);
    Quaternion q, expectedQ = Quaternion(Vector3(0, 0, 1), 30).slerp(Quaternion(Vector3(0, 1, 0), 60), 0.5f);
    // The flag normalises the axes first. The block carries the scale of 1.5, which would
    // otherwise distort the quaternion read from it.
    half.getRotation(q, true);
    // A quaternion and its negative describe the same rotation, so only the size of the dot
    // product counts.
    EXPECT_NEAR(1.0f, std::fabs(q.dot(expectedQ)), 1e-6f);

    const Matrix4 single(Vector3(1, -2, 3), Quaternion(Vector3(1, 1, 0).nor(), 40), Vector3(1, 1, 1));
    expectNear(toGlm(single), Matrix4().avg(std::span<const Matrix4>(&single, 1)), 1e-5f);
    const Matrix4 pair[2] = {a, b};
    const float weights[2] = {0.5f, 0.5f};
    // Leaving out the weights must match weights of 1/n each, here 0.5 and 0.5.
    expectNear(toGlm(Matrix4().avg(pair)), Matrix4().avg(pair, weights), 1e-6f);

    Matrix4 unchanged = Matrix4().setToTranslation(9, 9, 9);
    // An empty list and a weight list shorter than the matrix list both throw, and the bit
    // comparison at the end shows that the target is not half written by then.
    EXPECT_THROW(unchanged.avg(std::span<const Matrix4>()), ruv::IndexError);
    EXPECT_THROW(unchanged.avg(pair, std::span<const float>(weights, 1)), ruv::IndexError);
    EXPECT_TRUE(sameBits(unchanged, Matrix4().setToTranslation(9, 9, 9)));
}

}  // namespace
