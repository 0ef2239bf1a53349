/*
 * Pins down how Vector2 behaves, checking some results against GLM and others against values
 * worked out by hand. Most tests build small vectors, call the methods that change the receiver
 * and hand the result to expectVec, which compares exactly or within a tolerance. Tables of cases
 * cover the edge inputs: zero vectors, negative zero, NaN and malformed text. The random direction
 * test reseeds the generator shared through MathUtils, so it depends on the order of its draws.
 * The last test counts heap allocations over a run of chained calls.
 */
#include "engine/math/Vector2.h"

#include "engine/math/Interpolation.h"
#include "engine/math/MathUtils.h"
#include "engine/math/Matrix3.h"
#include "engine/math/Vector.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtx/rotate_vector.hpp>

#include <cmath>
#include <limits>
#include <numbers>

using ruv::String;
using ruv::math::Interpolation;
using ruv::math::MathUtils;
using ruv::math::Vector2;

// Checked at compile time: if Vector2 stops meeting the Vector concept, the build breaks here
// before any test runs.
static_assert(ruv::math::Vector<Vector2>);

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A tolerance of 0 means exact comparison by value, so 0 and -0 match but NaN never does. Any
// other tolerance is an absolute margin on each component.
void expectVec(const Vector2& v, float x, float y, float tol = 0) {
    if (tol == 0) {
        EXPECT_EQ(v.x, x);
        EXPECT_EQ(v.y, y);
    } else {
        EXPECT_NEAR(v.x, x, tol);
        EXPECT_NEAR(v.y, y, tol);
    }
}

TEST(Vector2, ArithmeticChainsOnTheReceiver) {
    Vector2 v(1, 2);
    // Step by step: (4,6), (3,5), (6,10), (3,20), then adding (1,1) * 3 gives (6,23), and adding
    // (1*2, 2*3) gives (8,29).
    Vector2& r = v.add(3, 4).sub(Vector2(1, 1)).scl(2).scl(0.5f, 2).mulAdd(Vector2(1, 1), 3).mulAdd(Vector2(1, 2), Vector2(2, 3));
    // Comparing addresses proves that the chain returned the receiver itself and not a copy
    // holding the same numbers.
    EXPECT_EQ(&r, &v);
    expectVec(v, 3 + 3 + 2, 20 + 3 + 6);
    EXPECT_EQ(Vector2(3, 4).crs(Vector2(1, 0)), -4.0f);  // (1,0) lies clockwise of (3,4)
    EXPECT_EQ(Vector2(1, 0).crs(0, 1), 1.0f);
}

TEST(Vector2, MeasuresAgreeWithGlm) {
    // Each row holds two points, a then b. The rows mix very different magnitudes, and the last
    // one puts both points at the origin, where lengths and distances are 0.
    const float pts[][4] = {{3, 4, 0, 0}, {-1.5f, 2.25f, 7, -3}, {1e-3f, 5e3f, -2e3f, 1}, {0, 0, 0, 0}};
    for (const auto& p : pts) {
        const Vector2 a(p[0], p[1]), b(p[2], p[3]);
        const glm::vec2 ga(p[0], p[1]), gb(p[2], p[3]);
        EXPECT_FLOAT_EQ(a.len(), glm::length(ga));
        EXPECT_FLOAT_EQ(a.dst(b), glm::distance(ga, gb));
        EXPECT_FLOAT_EQ(Vector2::dst(p[0], p[1], p[2], p[3]), glm::distance(ga, gb));
        EXPECT_FLOAT_EQ(a.dst2(b), glm::dot(gb - ga, gb - ga));
        EXPECT_FLOAT_EQ(a.dot(b), glm::dot(ga, gb));
        EXPECT_FLOAT_EQ(Vector2::len2(p[0], p[1]), glm::dot(ga, ga));
        const glm::vec2 m = glm::mix(ga, gb, 0.3f);
        Vector2 l = a;
        l.lerp(b, 0.3f);
        // The margin grows with the expected value: around 3500 it is about 3.5, and the added 1
        // keeps it at 1e-3 when the expected value is 0.
        EXPECT_NEAR(l.x, m.x, 1e-3f * (1 + std::fabs(m.x)));
        EXPECT_NEAR(l.y, m.y, 1e-3f * (1 + std::fabs(m.y)));
    }
}

TEST(Vector2, LengthControl) {
    struct Case {
        const char* what;
        Vector2 got;
        float x, y;
    };
    // Clamping to 1..2 scales length 0.5 up to 1, scales 5 down to 2 and leaves 1.5 alone. A zero
    // vector has no direction to stretch, so it stays zero even below the minimum. setLength2
    // takes the squared length, hence 25 for (3,4).
    const Case cases[] = {
        {"nor 0", Vector2(0, 0).nor(), 0, 0},
        {"nor 3,4", Vector2(3, 4).nor(), 0.6f, 0.8f},
        {"limit 5", Vector2(3, 4).limit(5), 3, 4},
        {"limit 1", Vector2(3, 4).limit(1), 0.6f, 0.8f},
        {"clamp zero", Vector2(0, 0).clamp(1, 2), 0, 0},
        {"clamp up", Vector2(0.3f, 0.4f).clamp(1, 2), 0.6f, 0.8f},
        {"clamp down", Vector2(3, 4).clamp(1, 2), 1.2f, 1.6f},
        {"clamp inside", Vector2(0.9f, 1.2f).clamp(1, 2), 0.9f, 1.2f},
        {"setLength zero", Vector2(0, 0).setLength(10), 0, 0},
        {"setLength", Vector2(3, 4).setLength(10), 6, 8},
        {"setLength2 same", Vector2(3, 4).setLength2(25), 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectVec(c.got, c.x, c.y, 1e-6f);
    }
    // limit2 never divides by zero, even for a zero limit
    expectVec(Vector2(3, 4).limit2(0), 0, 0);
}

TEST(Vector2, DirectionAngles) {
    struct Case {
        Vector2 v;
        float deg;
    };
    // Degrees run counterclockwise from the x axis and are not negative. The last row is a tiny
    // negative angle: adding 360 to it rounds to exactly 360 in float, so the upper end of the
    // range can be reached.
    const Case cases[] = {{{1, 0}, 0},   {{0, 1}, 90},  {{-1, 0}, 180}, {{0, -1}, 270},
                          {{1, 1}, 45},  {{0, 0}, 0},   {{1, -1e-30f}, 360}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.v.angle(), c.deg) << c.v.toString();
    for (int i = -12; i <= 12; i++) {
        // The angles run from -6 to 6 radians, nearly a full turn each way. Stretching y by 3
        // gives vectors that are not of unit length.
        const Vector2 v(std::cos(i * 0.5f), std::sin(i * 0.5f) * 3);
        // Exact equality holds because the expected value also goes through the double atan2 and
        // is narrowed to float last. Unlike angleDeg, angleRad keeps negative angles.
        EXPECT_EQ(v.angleRad(), static_cast<float>(std::atan2(static_cast<double>(v.y), static_cast<double>(v.x))));
        EXPECT_GE(v.angleDeg(), 0.0f);
        EXPECT_LE(v.angleDeg(), 360.0f);
    }
}

// angle(ref) goes from the receiver to the reference and is signed. angleDeg(ref) and
// angleRad(ref) go from the reference to the receiver; degrees wrap to 270 where radians stay at
// minus a quarter turn. Swapping receiver and reference flips the sign of the radian result.
TEST(Vector2, ReferenceAnglesMeasureInOppositeDirections) {
    const Vector2 x(1, 0);
    EXPECT_FLOAT_EQ(x.angle(Vector2(0, 1)), 90);
    EXPECT_FLOAT_EQ(x.angle(Vector2(0, -1)), -90);
    EXPECT_FLOAT_EQ(x.angleDeg(Vector2(0, 1)), 270);
    EXPECT_FLOAT_EQ(x.angleRad(Vector2(0, 1)), -MathUtils::HALF_PI);
    EXPECT_FLOAT_EQ(Vector2(0, 1).angleRad(x), MathUtils::HALF_PI);
}

TEST(Vector2, RotationsAgreeWithGlm) {
    // Two full turns each way in steps of 15 degrees, so angles beyond a single turn and negative
    // ones are covered. Every angle starts from a fresh copy, which keeps rounding from piling up
    // between steps.
    for (int deg = -720; deg <= 720; deg += 15) {
        const Vector2 start(2.5f, -1.25f);
        const glm::vec2 g = glm::rotate(glm::vec2(2.5f, -1.25f), glm::radians(static_cast<float>(deg)));
        Vector2 v = start;
        v.rotateDeg(static_cast<float>(deg));
        expectVec(v, g.x, g.y, 2e-5f);
        Vector2 w = start;
        w.rotateRad(deg * std::numbers::pi_v<float> / 180);
        expectVec(w, g.x, g.y, 2e-5f);
    }
    // A quarter turn through the library cosine is not exact.
    Vector2 q(1, 0);
    q.rotateDeg(90);
    EXPECT_EQ(q.y, 1.0f);
    EXPECT_NE(q.x, 0.0f);
    EXPECT_LT(std::fabs(q.x), 1e-7f);
}

TEST(Vector2, RotateAroundAndSetAngle) {
    Vector2 v(2, 1);
    // The offset from the pivot is (1,0); half a turn makes it (-1,0), and adding the pivot (1,1)
    // back gives (0,1).
    v.rotateAround(Vector2(1, 1), 180);
    expectVec(v, 0, 1, 1e-6f);
    Vector2 w(3, 4);
    // Setting the angle keeps the length: (3,4) has length 5, so it becomes (0,5), and the next
    // call turns that same vector to (-5,0).
    w.setAngle(90);
    expectVec(w, 0, 5, 1e-6f);
    w.setAngleRad(MathUtils::PI);
    expectVec(w, -5, 0, 1e-5f);
    Vector2 r(1, 1);
    r.rotateAroundRad(Vector2(0, 0), MathUtils::HALF_PI);
    expectVec(r, -1, 1, 1e-6f);
}

TEST(Vector2, QuarterTurnsAreExact) {
    expectVec(Vector2(1, 2).rotate90(1), -2, 1);
    // Zero counts as a counterclockwise turn, the same as 1; a negative argument turns clockwise.
    // Swapping components and changing a sign involves no cosine, so the comparison is exact.
    expectVec(Vector2(1, 2).rotate90(0), -2, 1);
    expectVec(Vector2(1, 2).rotate90(-1), 2, -1);
}

TEST(Vector2, InterpolateEasesTheFactor) {
    Vector2 v(0, 0);
    v.interpolate(Vector2(10, 20), 0.5f, Interpolation::linear);
    expectVec(v, 5, 10);
    Vector2 w(0, 0);
    // pow2In squares the factor: 0.25 becomes 0.0625, which gives 10 * 0.0625 = 0.625 and 20 *
    // 0.0625 = 1.25.
    w.interpolate(Vector2(10, 20), 0.25f, Interpolation::pow2In);
    expectVec(w, 0.625f, 1.25f, 1e-6f);
}

TEST(Vector2, RandomDirectionDrawsOnceFromTheSharedGenerator) {
    MathUtils::randomGenerator.setSeed(404);
    // The first draw predicts the direction and the second is what must come next. After
    // reseeding, setToRandomDirection has to use up exactly one draw, or the last check sees a
    // different number.
    const float u = MathUtils::randomGenerator.nextFloat();
    const float after = MathUtils::randomGenerator.nextFloat();
    MathUtils::randomGenerator.setSeed(404);
    Vector2 v;
    v.setToRandomDirection();
    const float theta = 0 + u * (MathUtils::PI2 - 0);
    // Exact comparison works only with the same sine and cosine that the method uses, so this goes
    // through MathUtils and not the standard library.
    expectVec(v, MathUtils::cos(theta), MathUtils::sin(theta));
    EXPECT_NEAR(v.len(), 1.0f, 4e-4f);
    EXPECT_EQ(MathUtils::randomGenerator.nextFloat(), after);
}

TEST(Vector2, Tests) {
    EXPECT_TRUE(Vector2(0.6f, 0.8f).isUnit());
    EXPECT_FALSE(Vector2(1.01f, 0).isUnit());
    EXPECT_TRUE(Vector2(1.01f, 0).isUnit(0.1f));
    // Without a margin only true zeros pass: -0 counts as zero, while 1e-20 does not.
    EXPECT_TRUE(Vector2(-0.0f, 0).isZero());
    EXPECT_FALSE(Vector2(1e-20f, 0).isZero());
    EXPECT_TRUE(Vector2(0.1f, 0).isZero(0.011f));
    EXPECT_FALSE(Vector2(0.1f, 0).isZero(0.01f));  // strict on the squared length
    const Vector2 a(1, 1);
    // isOnLine ignores which way the other vector points; isCollinear also needs the same
    // direction and isCollinearOpposite the reverse one.
    EXPECT_TRUE(a.isOnLine(Vector2(-2, -2)));
    EXPECT_TRUE(a.isCollinear(Vector2(2, 2)));
    EXPECT_FALSE(a.isCollinear(Vector2(-2, -2)));
    EXPECT_TRUE(a.isCollinearOpposite(Vector2(-2, -2)));
    // The cross product is 1 * 1.5 - 1 * 1 = 0.5, so a margin of 0.5 just accepts it and 0.4 does
    // not.
    EXPECT_TRUE(a.isOnLine(Vector2(1, 1.5f), 0.5f));
    EXPECT_FALSE(a.isOnLine(Vector2(1, 1.5f), 0.4f));
    EXPECT_TRUE(a.isPerpendicular(Vector2(1, -1)));
    EXPECT_TRUE(a.isPerpendicular(Vector2(1, -0.9f), 0.1f + 1e-7f));
    EXPECT_TRUE(a.hasSameDirection(Vector2(1, 0)));
    EXPECT_TRUE(a.hasOppositeDirection(Vector2(-1, 0)));
    // The dot product is 1 - 1 = 0, and perpendicular vectors do not count as having the same
    // direction.
    EXPECT_FALSE(a.hasSameDirection(Vector2(1, -1)));
}

TEST(Vector2, EpsilonEquals) {
    const Vector2 a(1, 2);
    // The margin applies to each component and includes its end: differences of 0.5 pass, while
    // 0.6 in y alone fails.
    EXPECT_TRUE(a.epsilonEquals(Vector2(1.5f, 2.5f), 0.5f));
    EXPECT_FALSE(a.epsilonEquals(Vector2(1.5f, 2.6f), 0.5f));
    // A null pointer compares as unequal and is not dereferenced.
    EXPECT_FALSE(a.epsilonEquals(nullptr, 1));
    const Vector2 b(1, 2.0000005f);
    EXPECT_TRUE(a.epsilonEquals(&b, 1e-6f));
    EXPECT_TRUE(a.epsilonEquals(b));
    EXPECT_TRUE(a.epsilonEquals(1, 2.000001f));
    EXPECT_TRUE(a.epsilonEquals(kNaN, 2, 0));  // NaN is never greater than epsilon
}

TEST(Vector2, EqualsAndHashFollowTheBits) {
    EXPECT_FALSE(Vector2(0, 0).equals(Vector2(-0.0f, 0)));
    EXPECT_NE(Vector2(0, 0).hashCode(), Vector2(-0.0f, 0).hashCode());
    // All NaNs count as one value here, whatever their sign bit, although the two zeros are kept
    // apart.
    EXPECT_TRUE(Vector2(kNaN, 0).equals(Vector2(-kNaN, 0)));
    EXPECT_TRUE(Vector2(kNaN, 0) == Vector2(kNaN, 0));
    // The hash starts at 1 and multiplies by 31 before adding each component's bits, so two zeros
    // leave 31 * 31 = 961.
    EXPECT_EQ(Vector2(0, 0).hashCode(), 961);
    // 961 + 31 * bits(1.0) + bits(2.0), wrapping
    const int32_t want = static_cast<int32_t>(961u + 31u * 0x3f800000u + 0x40000000u);
    EXPECT_EQ(Vector2(1, 2).hashCode(), want);
}

TEST(Vector2, TextForm) {
    EXPECT_EQ(Vector2(1, 2.5f).toString(), String(u"(1.0,2.5)"));
    EXPECT_EQ(Vector2(-0.5f, 1e7f).toString(), String(u"(-0.5,1.0E7)"));
    Vector2 v;
    v.fromString(String(u"(1.0,2.5)"));
    expectVec(v, 1, 2.5f);
    // The parser is wider than the printer: whole numbers and a lower case exponent are accepted,
    // though toString writes neither.
    v.fromString(String(u"(-3,4e2)"));
    expectVec(v, -3, 400);
    for (const char16_t* bad : {u"1,2", u"(1,2,3)", u"(1;2)", u"(,2)", u"(1,)", u"", u"(", u"(a,b)", u"(1,2"}) {
        // Starting from (7,8) makes a half-finished parse visible. In "(1,)" the first number is
        // good, yet x must still be 7 after the throw.
        Vector2 w(7, 8);
        try {
            w.fromString(String(bad));
            ADD_FAILURE() << String(bad).toUtf8();
        } catch (const ruv::RuvRuntimeException& e) {
            EXPECT_EQ(e.getMessage(), String(u"Malformed Vector2: ") + String(bad));
        }
        expectVec(w, 7, 8);
    }
}

TEST(Vector2, TimesMatrix3IsThePointWithOne) {
    ruv::math::Matrix3 m;
    // column-major: translation in val[6], val[7]
    const float vals[9] = {2, 3, 0, 4, 5, 0, 6, 7, 1};
    for (int i = 0; i < 9; i++) m.val[i] = vals[i];
    Vector2 v(1, 1);
    // The point is taken as (1,1,1), so the translation is added in full: x is 2 + 4 + 6 = 12 and
    // y is 3 + 5 + 7 = 15.
    v.mul(m);
    expectVec(v, 2 + 4 + 6, 3 + 5 + 7);
}

TEST(Vector2, SharedConstantsAndCopies) {
    expectVec(Vector2::X, 1, 0);
    expectVec(Vector2::Y, 0, 1);
    expectVec(Vector2::Zero, 0, 0);
    Vector2 a(1, 2);
    Vector2 b = a.cpy();
    b.x = 5;
    EXPECT_EQ(a.x, 1.0f);
    EXPECT_EQ(b.x, 5.0f);
}

TEST(Vector2, InPlaceOperationsAllocateNothing) {
    // The scope has to open before the calls it measures and is read while still open.
    ruv::test::AllocScope scope;
    Vector2 v(1, 2);
    for (int i = 0; i < 100; i++) {
        v.rotateDeg(3).nor().scl(2).add(1, 1).limit(10).interpolate(Vector2::X, 0.5f, Interpolation::smooth);
    }
    EXPECT_EQ(scope.count(), 0);
}

}  // namespace
