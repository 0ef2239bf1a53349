// Vector3: arithmetic against GLM, length control, tests, interpolation, the text
// form and its parser.

#include "engine/math/Interpolation.h"
#include "engine/math/MathUtils.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/AllocCounter.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace test_vector3 {

using namespace ruv::math;
using ruv::String;

namespace {

// Copies a vector into GLM's type so that both libraries work on the same floats.
glm::vec3 g(const Vector3& v) { return glm::vec3(v.x, v.y, v.z); }

TEST(Vector3Test, ProductsAndMeasuresMatchGlm) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> d(-10, 10);
    for (int i = 0; i < 200; i++) {
        // C++ does not fix the order in which these arguments draw, but that is harmless: both
        // libraries are given the same finished a and b.
        const Vector3 a(d(rng), d(rng), d(rng)), b(d(rng), d(rng), d(rng));
        const glm::vec3 c = glm::cross(g(a), g(b));
        // crs and nor change their receiver, so they work on a copy and a stays usable for the
        // checks below. The cross and dot products must match exactly; lengths and distances may
        // differ by a few float steps.
        EXPECT_TRUE(Vector3(a).crs(b).idt(Vector3(c.x, c.y, c.z)));
        EXPECT_EQ(glm::dot(g(a), g(b)), a.dot(b));
        EXPECT_FLOAT_EQ(glm::length(g(a)), a.len());
        EXPECT_FLOAT_EQ(glm::distance(g(a), g(b)), a.dst(b));
        const glm::vec3 n = glm::normalize(g(a));
        EXPECT_TRUE(Vector3(a).nor().epsilonEquals(n.x, n.y, n.z, 1e-6f));
    }
    // cpy keeps the shared constant X from being overwritten by the cross product.
    EXPECT_TRUE(Vector3::X.cpy().crs(Vector3::Y).idt(Vector3::Z));
}

TEST(Vector3Test, NorLeavesZeroAndUnitUntouched) {
    struct Case {
        Vector3 in, out;
    };
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 0}}, Case{{1, 0, 0}, {1, 0, 0}}, Case{{0, 3, 4}, {0, 0.6f, 0.8f}},
                          Case{{0, 0, -2}, {0, 0, -1}}}) {
        EXPECT_TRUE(Vector3(c.in).nor().epsilonEquals(c.out, 1e-7f)) << c.in.toString();
    }
    // NaN is not mistaken for the zero vector that nor leaves alone; it shows up in the result.
    EXPECT_TRUE(std::isnan(Vector3(NAN, 0, 0).nor().x));
}

TEST(Vector3Test, LengthControl) {
    struct Case {
        const char* what;
        // Each lambda captures nothing, so it converts to a plain function pointer, and it builds
        // a new vector on every call. That is why the loop can call op again for the failure text
        // and get the same value.
        Vector3 (*op)();
        Vector3 expected;
    };
    const Case cases[] = {
        {"limit not above", [] { return Vector3(0, 3, 4).limit(5); }, {0, 3, 4}},
        {"limit", [] { return Vector3(0, 3, 4).limit(1); }, {0, 0.6f, 0.8f}},
        {"clamp zero", [] { return Vector3(0, 0, 0).clamp(1, 2); }, {0, 0, 0}},
        {"clamp up", [] { return Vector3(0, 0.3f, 0.4f).clamp(1, 2); }, {0, 0.6f, 0.8f}},
        {"clamp down", [] { return Vector3(0, 3, 4).clamp(1, 2); }, {0, 1.2f, 1.6f}},
        {"setLength zero", [] { return Vector3().setLength(10); }, {0, 0, 0}},
        {"setLength", [] { return Vector3(0, 3, 4).setLength(10); }, {0, 6, 8}},
        {"mulAdd", [] { return Vector3(1, 1, 1).mulAdd(Vector3(1, 2, 3), 2); }, {3, 5, 7}},
        {"mulAdd vec", [] { return Vector3(1, 1, 1).mulAdd(Vector3(1, 2, 3), Vector3(2, 0, -1)); }, {3, 1, -2}},
        {"lerp", [] { return Vector3().lerp(Vector3(10, 10, 10), 0.25f); }, {2.5f, 2.5f, 2.5f}},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.op().epsilonEquals(c.expected, 1e-6f)) << c.what << " " << c.op().toString();
}

TEST(Vector3Test, Tests) {
    EXPECT_FALSE(Vector3(1, 0.1f, 0).isOnLine(Vector3(2, 0, 0), 0.01f));  // cross len2 0.04 > 0.01
    // The margin is compared with the squared length of the cross product: here 0.02 squared is
    // 0.0004, below 0.01.
    EXPECT_TRUE(Vector3(1, 0.01f, 0).isOnLine(Vector3(2, 0, 0), 0.01f));
    EXPECT_TRUE(Vector3(1, 0, 0).isCollinear(Vector3(3, 0, 0)));
    EXPECT_FALSE(Vector3(1, 0, 0).isCollinear(Vector3(-3, 0, 0)));
    EXPECT_TRUE(Vector3(1, 0, 0).isCollinearOpposite(Vector3(-3, 0, 0)));
    EXPECT_TRUE(Vector3(1, 0, 0).isPerpendicular(Vector3(0, 5, 5)));
    // The dot product equals the margin exactly and still passes, so the limit is inclusive.
    EXPECT_TRUE(Vector3(1, 0, 0).isPerpendicular(Vector3(0.01f, 5, 5), 0.01f));
    EXPECT_TRUE(Vector3(0.6f, 0.8f, 0).isUnit());
    EXPECT_FALSE(Vector3(1.01f, 0, 0).isUnit());
    EXPECT_TRUE(Vector3(0.1f, 0, 0).isZero(0.011f));
    EXPECT_FALSE(Vector3(0.1f, 0, 0).isZero(0.01f));
    // idt compares values (-0 == 0); equals compares bits.
    EXPECT_TRUE(Vector3(0, 0, 0).idt(Vector3(-0.0f, 0, 0)));
    EXPECT_FALSE(Vector3(0, 0, 0).equals(Vector3(-0.0f, 0, 0)));
    EXPECT_TRUE(Vector3(NAN, 0, 0) == Vector3(NAN, 0, 0));
    // By value NaN differs from itself, so idt fails on the pair that == accepts just above.
    EXPECT_FALSE(Vector3(NAN, 0, 0).idt(Vector3(NAN, 0, 0)));
    EXPECT_TRUE(Vector3(NAN, 0, 0).epsilonEquals(Vector3(0, 0, 0), 0.1f));  // NaN differences pass
    // The cast gives the null a pointer type, which selects the pointer overload; the answer for
    // null is false.
    EXPECT_FALSE(Vector3().epsilonEquals(static_cast<const Vector3*>(nullptr), 1));
    // Three zero components multiply the starting 1 by 31 three times: 31 * 31 * 31 = 29791.
    EXPECT_EQ(29791, Vector3().hashCode());
    EXPECT_EQ(Vector3(1, 2, 3).hashCode(), Vector3(1, 2, 3).hashCode());
}

TEST(Vector3Test, Slerp) {
    EXPECT_TRUE(Vector3(1, 0, 0).slerp(Vector3(0, 1, 0), 0.5f).epsilonEquals(std::sqrt(0.5f), std::sqrt(0.5f), 0, 1e-6f));
    // Nearly parallel: plain lerp.
    const Vector3 near = Vector3(1, 0.01f, 0).nor();
    // The dot product is about 0.99995 here. Exact equality shows that slerp takes the very same
    // path as lerp, without normalising the result.
    EXPECT_TRUE(Vector3(1, 0, 0).slerp(near, 0.3f).idt(Vector3(1, 0, 0).lerp(near, 0.3f)));
    // Against the closed form: the angle grows linearly with alpha.
    const Vector3 a = Vector3(1, 2, 3).nor(), b = Vector3(-2, 1, 0.5f).nor();
    const float full = std::acos(a.dot(b));
    for (float alpha : {0.0f, 0.25f, 0.75f, 1.0f}) {
        const Vector3 s = Vector3(a).slerp(b, alpha);
        EXPECT_NEAR(1.0f, s.len(), 1e-6f);
        // Rounding can push the dot product just above 1, where acos would return NaN, so fmin
        // caps it. Near 1 acos is also steep: an error of 6e-8 in the dot product turns into about
        // 3.5e-4 radians, which the margin of 1e-3 has to cover.
        EXPECT_NEAR(alpha * full, std::acos(std::fmin(1.0f, a.dot(s))), 1e-3f) << alpha;
    }
}

TEST(Vector3Test, InterpolateUsesTheEasing) {
    const Vector3 v = Vector3().interpolate(Vector3(10, 10, 10), 0.5f, Interpolation::linear);
    EXPECT_TRUE(v.idt(Vector3(5, 5, 5)));
}

TEST(Vector3Test, RandomDirectionIsUnit) {
    // Seeding the shared generator makes the thousand directions the same on every run.
    MathUtils::randomGenerator.setSeed(99);
    for (int i = 0; i < 1000; i++) {
        Vector3 v;
        v.setToRandomDirection();
        EXPECT_NEAR(1.0f, v.len(), 1e-3f);
    }
    // With the second angle at a quarter turn the result lies along x, so that angle is measured
    // from a pole and not up from the horizontal plane.
    EXPECT_TRUE(Vector3().setFromSpherical(0, MathUtils::PI / 2).epsilonEquals(1, 0, 0, 1e-3f));
}

TEST(Vector3Test, TextForms) {
    EXPECT_EQ(String(u"(1.0,-2.5,1.0E-4)"), Vector3(1, -2.5f, 1e-4f).toString());
    Vector3 v;
    EXPECT_TRUE(v.fromString(u"(1,2,3)").idt(Vector3(1, 2, 3)));
    // Negative zero, the largest float and the smallest normal float. Comparing bits after the
    // round trip shows that the text keeps the sign of zero and enough digits to restore each
    // value.
    const Vector3 odd(-0.0f, 3.4028235e38f, 1.17549435e-38f);
    EXPECT_TRUE(v.fromString(odd.toString()).equals(odd));
    for (const char16_t* bad : {u"(1,2)", u"1,2,3", u"(1,2,3", u"(1,2,x)", u"(,,)", u"", u"(1,2,3,4)"}) {
        // v is shared by all rounds, so it is reset each time. In "(1,2,x)" two numbers are good,
        // and neither may reach v before the throw.
        v.set(7, 8, 9);
        try {
            v.fromString(bad);
            ADD_FAILURE() << "accepted " << String(bad);
        } catch (const ruv::RuvRuntimeException& e) {
            EXPECT_EQ(u"Malformed Vector3: " + String(bad), e.getMessage());
        }
        EXPECT_TRUE(v.idt(Vector3(7, 8, 9)));
    }
}

TEST(Vector3Test, ArraysAndVector2) {
    const float three[3] = {1, 2, 3};
    EXPECT_TRUE(Vector3(three).idt(Vector3(1, 2, 3)));
    const float two[2] = {1, 2};
    EXPECT_THROW(Vector3{std::span<const float>(two)}, ruv::IndexError);
    Vector3 v(4, 5, 6);
    try {
        v.set(std::span<const float>(two));
        ADD_FAILURE();
    } catch (const ruv::IndexError& e) {
        EXPECT_EQ(String(u"Index 2 out of bounds for length 2"), e.getMessage());
    }
    // The failed set left all three components alone, although elements 0 and 1 were there to
    // read.
    EXPECT_TRUE(v.idt(Vector3(4, 5, 6)));
    EXPECT_TRUE(Vector3(Vector2(1, 2), 3).idt(Vector3(1, 2, 3)));
    // A 4x3 matrix column by column: identity block and translation (10, 20, 30).
    const float m[12] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 10, 20, 30};
    // The diagonal scales (1,1,1) to (1,2,3) before the translation is added, giving (11,22,33).
    EXPECT_TRUE(Vector3(1, 1, 1).mul4x3(m).idt(Vector3(11, 22, 33)));
    // Only the last element, the z translation, is cut off. The call must throw and leave v as it
    // was.
    EXPECT_THROW(v.mul4x3(std::span<const float>(m, 11)), ruv::IndexError);
    EXPECT_TRUE(v.idt(Vector3(4, 5, 6)));
}

TEST(Vector3Test, OperationsAllocateNothing) {
    Vector3 v(1, 2, 3);
    ruv::test::AllocScope scope;
    // After the cross product v is (0,8,-6); nor makes it a unit vector before slerp, which works
    // on directions.
    v.add(1).scl(2).crs(Vector3::X).nor().slerp(Vector3::Y, 0.3f).limit(0.5f).setLength(2).rotate(30, 0, 0, 1);
    EXPECT_EQ(0, scope.count());
}

}  // namespace

}  // namespace test_vector3
