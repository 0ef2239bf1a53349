// Matrix4 storage, algebra and taking apart, checked against GLM where GLM has the
// same operation, and the array forms and batch transforms against per-point work.

#include "engine/math/Affine2.h"
#include "engine/math/Matrix3.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/AllocCounter.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace test_matrix4 {

using namespace ruv::math;

namespace {

glm::mat4 toGlm(const Matrix4& m) { return glm::make_mat4(m.val); }  // both column-major

// The span only borrows GLM's storage. A temporary passed as g lives until the end of the full
// expression, long enough for this call.
Matrix4 fromGlm(const glm::mat4& g) { return Matrix4(std::span<const float>(glm::value_ptr(g), 16)); }

// val is an array member and not a pointer, so sizeof covers all sixteen floats. The sign of a
// zero counts as a difference.
bool sameBits(const Matrix4& a, const Matrix4& b) { return std::memcmp(a.val, b.val, sizeof a.val) == 0; }

// Allows tol as an absolute error for entries up to 1 in size and as a relative error above: an
// expected 100 with tol 2e-5 may be off by 2e-3. The printed index is column-major, so 13 means
// M13.
void expectNear(const glm::mat4& expected, const Matrix4& actual, float tol) {
    const float* e = glm::value_ptr(expected);
    for (int i = 0; i < 16; i++) {
        const float scale = std::max(1.0f, std::fabs(e[i]));
        EXPECT_NEAR(e[i], actual.val[i], tol * scale) << "index " << i;
    }
}

class Matrix4Test : public ::testing::Test {
protected:
    // Fixed for repeatable runs. All helpers draw from this one generator, so adding or reordering
    // draws changes the later values of the same test.
    std::mt19937 rng{20261217};
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    Matrix4 random() {
        Matrix4 m;
        for (float& v : m.val) v = uniform(-2, 2);
        return m;
    }
    // Well conditioned: a random rotation, a scale in [0.5, 2] and a translation.
    Matrix4 affine() {
        // z is at least 0.1, so the axis cannot have zero length and always has a direction. The
        // order in which the arguments are evaluated is up to the compiler, so the same seed may
        // give the components different draws on another one.
        const Vector3 axis(uniform(-1, 1), uniform(-1, 1), uniform(0.1f, 1));
        // Each scale is at least 0.5 and a rotation has determinant 1, so the determinant is at
        // least 0.5 * 0.5 * 0.5 = 0.125. That is what lets the inverse tests use tight tolerances.
        return Matrix4(Vector3(uniform(-5, 5), uniform(-5, 5), uniform(-5, 5)), Quaternion(axis, uniform(-180, 180)),
                       Vector3(uniform(0.5f, 2), uniform(0.5f, 2), uniform(0.5f, 2)));
    }
};

TEST_F(Matrix4Test, ProductsMatchGlmBitForBit) {
    for (int i = 0; i < 200; i++) {
        const Matrix4 a = random(), b = random();
        // Equality of bits, not just closeness, requires the sums of each entry to round as GLM's
        // do; regrouping the additions in mul can break this.
        EXPECT_TRUE(sameBits(Matrix4(a).mul(b), fromGlm(toGlm(a) * toGlm(b))));
        EXPECT_TRUE(sameBits(Matrix4(a).mulLeft(b), fromGlm(toGlm(b) * toGlm(a))));
    }
}

TEST_F(Matrix4Test, MulWithItselfSquares) {
    const Matrix4 a = random();
    Matrix4 m(a);
    // The argument is the receiver itself, so all sixteen old values must be read before they are
    // overwritten.
    m.mul(m);
    EXPECT_TRUE(sameBits(m, fromGlm(toGlm(a) * toGlm(a))));
    Matrix4 arr(a);
    // The static form stores the product in its first array and must allow the second to be the
    // same array.
    Matrix4::mul(arr.val, arr.val);
    EXPECT_TRUE(sameBits(arr, m));
}

TEST_F(Matrix4Test, MulAndMulLeftOrderTransforms) {
    // T.mul(R) rotates first, then moves; T.mulLeft(R) moves, then rotates.
    const Matrix4 t = Matrix4().setToTranslation(10, 0, 0);
    const Matrix4 r = Matrix4().setToRotation(0, 0, 1, 90);
    Vector3 p(1, 0, 0);
    p.mul(Matrix4(t).mul(r));
    EXPECT_TRUE(p.epsilonEquals(10, 1, 0, 1e-6f)) << p.toString();
    // With mulLeft, (1, 0, 0) moves to (11, 0, 0) and then turns to (0, 11, 0). Floats near 11 are
    // about 1e-6 apart, hence the wider tolerance.
    p.set(1, 0, 0).mul(Matrix4(t).mulLeft(r));
    EXPECT_TRUE(p.epsilonEquals(0, 11, 0, 1e-5f)) << p.toString();
}

TEST_F(Matrix4Test, DeterminantAndInverseMatchGlm) {
    for (int i = 0; i < 200; i++) {
        const Matrix4 a = random();
        const float d = glm::determinant(toGlm(a));
        EXPECT_NEAR(d, a.det(), 1e-4f * std::max(1.0f, std::fabs(d)));
        // The member and the array form must agree exactly, not only within a tolerance.
        EXPECT_EQ(a.det(), Matrix4::det(a.val));
        // The inverse is checked on affine() and not on a, because a fully random matrix can be
        // nearly singular and its inverse then carries large errors.
        const Matrix4 w = affine();
        expectNear(glm::inverse(toGlm(w)), Matrix4(w).inv(), 2e-5f);
        // The inverse undoes the matrix.
        expectNear(glm::mat4(1.0f), Matrix4(w).mul(Matrix4(w).inv()), 2e-5f);
    }
    const Matrix4 id;
    // Comparing bits also demands that the zero entries come back as +0 and not -0.
    EXPECT_TRUE(sameBits(Matrix4(id).inv(), id));
    EXPECT_EQ(1.0f, id.det());
    EXPECT_EQ(1.0f, id.det3x3());
    const Matrix4 w = affine();
    EXPECT_NEAR(glm::determinant(glm::mat3(toGlm(w))), w.det3x3(), 1e-4f);
}

TEST_F(Matrix4Test, FailedInverseLeavesMatrixUnchanged) {
    Matrix4 m = random();
    m.val[Matrix4::M10] = m.val[Matrix4::M11] = m.val[Matrix4::M12] = m.val[Matrix4::M13] = 0;  // zero row
    const Matrix4 before(m);
    // Handlers are tried in order, so the more specific type stands first; a handler for a base
    // class placed before it would take the exception instead.
    try {
        m.inv();
        FAIL() << "no error";
    } catch (const ruv::RuvRuntimeException&) {
        FAIL() << "a general runtime error is expected, not RuvRuntimeException";
    } catch (const ruv::RuntimeError& e) {
        EXPECT_EQ(ruv::String(u"non-invertible matrix"), e.getMessage());
    }
    EXPECT_TRUE(sameBits(m, before));
    // The array form reports a singular matrix by returning false where the member throws; neither
    // writes to the matrix.
    EXPECT_FALSE(Matrix4::inv(m.val));
    EXPECT_TRUE(sameBits(m, before));
    // toNormalMatrix clears the translation before failing.
    m.val[Matrix4::M03] = 5;
    EXPECT_THROW(m.toNormalMatrix(), ruv::RuntimeError);
    EXPECT_EQ(0.0f, m.val[Matrix4::M03]);
}

TEST_F(Matrix4Test, NaNDeterminantGoesOn) {
    Matrix4 m;
    // NaN times zero is NaN, so this one entry makes the determinant NaN. NaN is not equal to
    // zero, so no singular error is expected, and scaling by it spreads NaN to all sixteen
    // entries.
    m.val[Matrix4::M01] = NAN;
    m.inv();
    for (float v : m.val) EXPECT_TRUE(std::isnan(v));
}

TEST_F(Matrix4Test, TransposeMatchesGlm) {
    const Matrix4 a = random();
    EXPECT_TRUE(sameBits(Matrix4(a).tra(), fromGlm(glm::transpose(toGlm(a)))));
    const Matrix4 w = affine();
    // The translation is removed on the GLM side as well, because toNormalMatrix drops it before
    // inverting. Left in, it would end up in the last row after the transpose.
    expectNear(glm::transpose(glm::inverse(toGlm(Matrix4(w).setTranslation(0, 0, 0)))), Matrix4(w).toNormalMatrix(),
               2e-5f);
}

TEST_F(Matrix4Test, QuaternionSetsMatchGlm) {
    for (int i = 0; i < 50; i++) {
        const Quaternion q = Quaternion().setFromAxis(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-180, 180));
        // GLM's constructor takes w first, while the four-number forms of this library take it
        // last.
        const glm::quat g(q.w, q.x, q.y, q.z);
        expectNear(glm::mat4_cast(g), Matrix4(q), 1e-6f);
        const Vector3 t(uniform(-5, 5), uniform(-5, 5), uniform(-5, 5)), s(uniform(-2, 2), 2, 3);
        // Read from right to left: a point is scaled, then rotated, then moved. The x scale can be
        // negative, so mirrored matrices are covered too.
        const glm::mat4 trs = glm::scale(glm::translate(glm::mat4(1), glm::vec3(t.x, t.y, t.z)) * glm::mat4_cast(g),
                                         glm::vec3(s.x, s.y, s.z));
        expectNear(trs, Matrix4(t, q, s), 1e-6f);
        float arr[16];
        // arr starts uninitialised, so toMatrix has to write all sixteen floats, the constant ones
        // included, for the comparison to hold.
        q.toMatrix(arr);
        EXPECT_TRUE(sameBits(Matrix4(arr), Matrix4(q)));
    }
    // No normalisation: (0, 0, 0, 2) still gives the identity block, (1, 0, 0, 1) not an orthonormal one.
    EXPECT_TRUE(sameBits(Matrix4().set(0, 0, 0, 2), Matrix4()));
    const Matrix4 skew = Matrix4().set(1, 0, 0, 1);
    // With x = w = 1 and no normalising, M11 is 1 - 2 * (x * x + z * z) = -1 and M12 is 2 * (y * z
    // - x * w) = -2.
    EXPECT_EQ(-1.0f, skew.val[Matrix4::M11]);
    EXPECT_EQ(-2.0f, skew.val[Matrix4::M12]);
}

TEST_F(Matrix4Test, EmbeddingsPlaceEntries) {
    Matrix4 axes;
    // The first three vectors fill rows and the fourth fills the last column: (0, 1, 0) goes to
    // M00, M01, M02, which are slots 0, 4 and 8.
    axes.set(Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(7, 8, 9));
    const float expectedAxes[16] = {0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 7, 8, 9, 1};
    EXPECT_TRUE(sameBits(axes, Matrix4(expectedAxes)));

    const float m3[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // column-major: M00 1, M10 2, M20 3, ...
    // The third column of the small matrix becomes the fourth here: 7 and 8 land in M03 and M13
    // and 9 in M33. The new third column is (0, 0, 1, 0), while 3 and 6 stay in row 2.
    const float expected3[16] = {1, 2, 3, 0, 4, 5, 6, 0, 0, 0, 1, 0, 7, 8, 0, 9};
    EXPECT_TRUE(sameBits(Matrix4().set(Matrix3(m3)), Matrix4(expected3)));

    Affine2 a;
    a.m00 = 1, a.m01 = 2, a.m02 = 3, a.m10 = 4, a.m11 = 5, a.m12 = 6;
    // The offsets 3 and 6 move to slots 12 and 13, and z is passed through unchanged.
    const float expectedA[16] = {1, 4, 0, 0, 2, 5, 0, 0, 0, 0, 1, 0, 3, 6, 0, 1};
    EXPECT_TRUE(sameBits(Matrix4().set(a), Matrix4(expectedA)));
    Matrix4 partial = random();
    const Matrix4 before(partial);
    // Unlike set, this writes just the six entries an Affine2 holds: M00, M01, M10, M11, M03 and
    // M13. The ten others are listed below and must keep their old values.
    partial.setAsAffine(a);
    for (int i : {Matrix4::M02, Matrix4::M12, Matrix4::M20, Matrix4::M21, Matrix4::M22, Matrix4::M23, Matrix4::M30,
                  Matrix4::M31, Matrix4::M32, Matrix4::M33}) {
        EXPECT_EQ(before.val[i], partial.val[i]);
    }
    EXPECT_EQ(3.0f, partial.val[Matrix4::M03]);
    // Round trips through the smaller types.
    Affine2 back;
    back.set(Matrix4().set(a));
    EXPECT_EQ(a.toString(), back.toString());
}

TEST_F(Matrix4Test, ScaleFromRowsWithShortcut) {
    struct Case {
        float m01;
        float expected;
    };
    // |M00| while M01 and M02 are zero within 1e-6, else the row length.
    for (const Case c : {Case{0, 2}, Case{1e-6f, 2}, Case{2e-6f, std::sqrt(4 + 2e-6f * 2e-6f)}, Case{3, std::sqrt(13.0f)}}) {
        // Row 0 is (-2, m01, 0). The negative entry shows that the shortcut takes the absolute
        // value; with m01 = 3 the length is sqrt(4 + 9).
        Matrix4 m = Matrix4().setToScaling(-2, 3, 4);
        m.val[Matrix4::M01] = c.m01;
        EXPECT_EQ(c.expected, m.getScaleX()) << c.m01;
    }
    Vector3 s;
    Matrix4().setToScaling(-2, 3, -4).getScale(s);
    EXPECT_TRUE(s.idt(Vector3(2, 3, 4)));
    // The squared length of row 0, which is the first vector: 2 * 2 + 0 + 3 * 3 = 13.
    EXPECT_EQ(4 + 9.0f, Matrix4().set(Vector3(2, 0, 3), Vector3(), Vector3(), Vector3()).getScaleXSquared());
}

TEST_F(Matrix4Test, HasRotationOrScaling) {
    Matrix4 lastRow = Matrix4().setToTranslation(1, 2, 3);
    // The last row is not examined, so a value here does not count as rotation or scaling.
    lastRow.val[Matrix4::M30] = 5;
    Matrix4 offDiagonal;
    // M00 lies on the diagonal; a difference of 2e-6 from 1 must already count as scaling.
    offDiagonal.val[Matrix4::M00] = 1 + 2e-6f;
    EXPECT_FALSE(Matrix4().setToTranslation(1, 2, 3).hasRotationOrScaling());
    EXPECT_FALSE(lastRow.hasRotationOrScaling());
    EXPECT_TRUE(offDiagonal.hasRotationOrScaling());
    EXPECT_TRUE(Matrix4().setToRotation(0, 1, 0, 10).hasRotationOrScaling());
}

TEST_F(Matrix4Test, GetRotationRecoversQuaternion) {
    for (int i = 0; i < 50; i++) {
        const Quaternion q = Quaternion().setFromAxis(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-179, 179));
        Quaternion back;
        Matrix4(q).getRotation(back);
        // q and -q describe the same rotation, and either may come back. The sign of the dot
        // product tells which, so the components can then be compared directly.
        const float sign = back.dot(q) < 0 ? -1.0f : 1.0f;
        EXPECT_NEAR(q.x, sign * back.x, 1e-5f);
        EXPECT_NEAR(q.w, sign * back.w, 1e-5f);
        // With a scale, only the normalising form gives the rotation back.
        Matrix4(Vector3(), q, Vector3(2, 2, 2)).getRotation(back, true);
        // Two unit quaternions have a dot product of 1 or -1 exactly when they are the same
        // rotation, so the absolute value settles the sign here.
        EXPECT_NEAR(std::fabs(q.dot(back)), 1.0f, 1e-5f);
    }
}

TEST_F(Matrix4Test, Extract4x3AndLerpAndText) {
    float dst[12];
    Matrix4().setToTranslation(1, 2, 3).extract4x3Matrix(dst);
    // Three floats per column with the last row left out, so the translation is at 9 to 11.
    const float expected[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3};
    EXPECT_EQ(0, std::memcmp(expected, dst, sizeof dst));
    float shortDst[5] = {};
    EXPECT_THROW(Matrix4().setToTranslation(1, 2, 3).extract4x3Matrix(shortDst), ruv::IndexError);
    // Slots 0 to 2 take the first column, 3 takes M01 and 4 takes M11, which is 1. The error comes
    // only after these writes, so a caller must not count on an untouched array.
    EXPECT_EQ(1.0f, shortDst[4]);  // what fits is written first

    const Matrix4 a = random(), b = random();
    EXPECT_TRUE(sameBits(Matrix4(a).lerp(b, 0), a));
    // Both ends must be exact. A formula such as a + (b - a) * t can miss b by a rounding step at
    // t = 1.
    EXPECT_TRUE(sameBits(Matrix4(a).lerp(b, 1), b));

    // Every row ends with a newline, the last one too, while the text of Matrix3 has none at the
    // end.
    EXPECT_EQ(ruv::String(u"[1.0|0.0|0.0|0.0]\n[0.0|1.0|0.0|0.0]\n[0.0|0.0|1.0|0.0]\n[0.0|0.0|0.0|1.0]\n"),
              Matrix4().toString());
    EXPECT_EQ(ruv::String(u"[1.0|0.0|0.0|-2.5]\n[0.0|1.0|0.0|1.0E-4]\n[0.0|0.0|1.0|1.0E7]\n[0.0|0.0|0.0|1.0]\n"),
              Matrix4().setToTranslation(-2.5f, 1e-4f, 1e7f).toString());
}

TEST_F(Matrix4Test, ArrayFormsCheckLengthsBeforeWriting) {
    // One float short of a matrix, and filled with 7 so that any partial write shows in the check
    // below.
    std::vector<float> shortArr(15, 7.0f);
    Matrix4 m = random();
    const Matrix4 before(m);
    EXPECT_THROW(Matrix4::mul(m.val, shortArr), ruv::IndexError);
    EXPECT_THROW(Matrix4::mul(shortArr, m.val), ruv::IndexError);
    EXPECT_THROW(Matrix4::inv(shortArr), ruv::IndexError);
    EXPECT_THROW(Matrix4::det(shortArr), ruv::IndexError);
    // The vector here is the start of m itself, so a write before the length check would show up
    // when m is compared with before.
    EXPECT_THROW(Matrix4::prj(shortArr, std::span<float>(m.val, 3)), ruv::IndexError);
    EXPECT_THROW(m.set(shortArr), ruv::IndexError);
    EXPECT_TRUE(sameBits(m, before));
    EXPECT_EQ(std::vector<float>(15, 7.0f), shortArr);
    float vec2[2] = {1, 2};
    EXPECT_THROW(Matrix4::mulVec(m.val, vec2), ruv::IndexError);
    EXPECT_EQ(1.0f, vec2[0]);
    // mulVec reads up to M23 and rot up to M22 only.
    float v[3] = {1, 2, 3};
    // M23 is slot 14, so fifteen floats are enough; for rot, M22 is slot 10, so eleven are. These
    // calls pass if nothing throws.
    Matrix4::mulVec(std::span<const float>(m.val, 15), v);
    Matrix4::rot(std::span<const float>(m.val, 11), v);
}

TEST_F(Matrix4Test, VectorProducts) {
    const Matrix4 t = Matrix4().setToTranslation(10, 20, 30);
    Vector3 v(1, 2, 3);
    EXPECT_TRUE(v.mul(t).idt(Vector3(11, 22, 33)));
    EXPECT_TRUE(v.untransform(t).idt(Vector3(1, 2, 3)));
    // Transposing moves the translation into the last row, where it affects only w, so x, y and z
    // stay as they are.
    EXPECT_TRUE(v.traMul(t).idt(Vector3(1, 2, 3)));
    Matrix4 divZ;
    divZ.val[Matrix4::M32] = 1;
    divZ.val[Matrix4::M33] = 0;
    // The last row makes w equal to z, so (2, 4, 2) is divided by 2.
    EXPECT_TRUE(Vector3(2, 4, 2).prj(divZ).idt(Vector3(1, 2, 1)));
    // On the plane where w is 0: infinities or NaN, no error.
    const Vector3 inf = Vector3(2, 4, 0).prj(divZ);
    EXPECT_TRUE(std::isinf(inf.x));
    EXPECT_TRUE(std::isnan(Vector3(0, 4, 0).prj(divZ).x));

    for (int i = 0; i < 50; i++) {
        const Matrix4 a = random();
        const glm::vec4 g = toGlm(a) * glm::vec4(1.5f, -2, 0.25f, 1);
        Vector3 p(1.5f, -2, 0.25f);
        EXPECT_TRUE(Vector3(p).mul(a).epsilonEquals(g.x, g.y, g.z, 1e-5f));
        // Dividing by a small w magnifies rounding errors, so the tolerance grows with 1 / w: w =
        // 0.01 allows 0.1.
        EXPECT_TRUE(Vector3(p).prj(a).epsilonEquals(g.x / g.w, g.y / g.w, g.z / g.w, 1e-3f * std::fabs(1 / g.w)));
        const glm::vec3 r = glm::mat3(toGlm(a)) * glm::vec3(1.5f, -2, 0.25f);
        EXPECT_TRUE(Vector3(p).rot(a).epsilonEquals(r.x, r.y, r.z, 1e-5f));
        // unrotate multiplies by the transposed upper block, which undoes rot only for a pure
        // rotation. These matrices are arbitrary, so the transpose is the reference and not the
        // inverse.
        const glm::vec3 u = glm::transpose(glm::mat3(toGlm(a))) * glm::vec3(1.5f, -2, 0.25f);
        EXPECT_TRUE(Vector3(p).unrotate(a).epsilonEquals(u.x, u.y, u.z, 1e-5f));
        const glm::vec4 tm = glm::transpose(toGlm(a)) * glm::vec4(1.5f, -2, 0.25f, 1);
        EXPECT_TRUE(Vector3(p).traMul(a).epsilonEquals(tm.x, tm.y, tm.z, 1e-5f));
    }
}

TEST_F(Matrix4Test, BatchTransformsEqualPerPointWork) {
    // Points at offset 2 with stride 5: the two floats between points stay untouched.
    constexpr int offset = 2, stride = 5, count = 40;
    // 2 + 40 * 5 = 202 floats: points start at 2, 7 and so on up to 197, and the last two floats
    // are padding.
    std::vector<float> data(offset + count * stride);
    for (float& f : data) f = uniform(-10, 10);
    const Matrix4 m = random();
    // Three ways to do one operation. The names are overloaded, and the exact pointer types,
    // noexcept included, select which overload each field gets.
    struct Form {
        void (*batch)(const float*, float*, int32_t, int32_t, int32_t) noexcept;
        Vector3& (Vector3::*single)(const Matrix4&) noexcept;
        void (*array)(std::span<const float>, std::span<float>);
    };
    for (const Form f : {Form{&Matrix4::mulVec, &Vector3::mul, &Matrix4::mulVec},
                         Form{&Matrix4::prj, &Vector3::prj, &Matrix4::prj},
                         Form{&Matrix4::rot, &Vector3::rot, &Matrix4::rot}}) {
        std::vector<float> out(data);
        f.batch(m.val, out.data(), offset, count, stride);
        for (size_t i = 0; i < data.size(); i++) {
            // Wraps to a huge number while i is below offset, which is harmless because the next
            // test checks i < offset before it uses k.
            const size_t k = i - offset;
            if (i < offset || k % stride >= 3) {
                EXPECT_EQ(data[i], out[i]);
                continue;
            }
            // The second and third floats of a point are checked together with its first.
            if (k % stride != 0) continue;
            Vector3 p(data[i], data[i + 1], data[i + 2]);
            (p.*f.single)(m);
            EXPECT_EQ(p.x, out[i]);
            EXPECT_EQ(p.y, out[i + 1]);
            EXPECT_EQ(p.z, out[i + 2]);
            float arr[3] = {data[i], data[i + 1], data[i + 2]};
            f.array(std::span<const float>(m.val), std::span<float>(arr));  // spans: g++ decays arrays in calls through pointers
            EXPECT_EQ(p.x, arr[0]);
            EXPECT_EQ(p.z, arr[2]);
        }
        std::vector<float> untouched(data);
        f.batch(m.val, untouched.data(), offset, 0, stride);
        // A count of zero or below must do nothing, not even touch the first point.
        f.batch(m.val, untouched.data(), offset, -3, stride);
        EXPECT_EQ(data, untouched);
    }
}

TEST_F(Matrix4Test, AlgebraAllocatesNothing) {
    Matrix4 a = affine();
    const Matrix4 b = affine();
    Affine2 aff;
    aff.setToTrnRotScl(1, 2, 30, 2, 3);
    float pts[30] = {};
    ruv::test::AllocScope scope;
    // set(aff) replaces the whole matrix, so the steps before it matter only for the allocation
    // count. inv cannot meet a singular matrix: three factors of at least 0.125 leave a
    // determinant of about 0.002 or more.
    a.mul(b).mulLeft(b).inv().tra().set(aff).translate(1, 2, 3).rotate(0, 1, 0, 20).scale(2, 2, 2);
    Matrix4::prj(a.val, pts, 0, 10, 3);
    EXPECT_EQ(0, scope.count());
}

}  // namespace

}  // namespace test_matrix4
