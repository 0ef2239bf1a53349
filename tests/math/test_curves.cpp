/*
 * Checks the two curve types against independent formulas: De Casteljau's construction for Bezier
 * curves, and the written-out basis polynomials for Catmull-Rom splines. Both curves refer to the
 * caller's control points instead of copying them, so those points must outlive the curve, and
 * moving one changes the next result. Evaluation writes into a vector supplied by the caller,
 * which lets the allocation tests demand a count of zero. The other cases cover the searches from
 * a position back to a parameter, repeated points, and what state a failed set leaves behind.
 */
#include "engine/math/Bezier.h"
#include "engine/math/CatmullRomSpline.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include "engine/utils/Array.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace test_curves {

using ruv::String;
using ruv::math::Bezier;
using ruv::math::CatmullRomSpline;
using ruv::math::Vector2;
using ruv::math::Vector3;

namespace {

void expectNear(const Vector2& v, const Vector2& want, float tol = 1e-5f) {
    EXPECT_NEAR(v.x, want.x, tol);
    EXPECT_NEAR(v.y, want.y, tol);
}

// De Casteljau, an independent evaluation of a Bezier curve.
Vector2 deCasteljau(std::vector<Vector2> p, float t) {
    // Each level replaces the points with one fewer interpolated points, until one is left.
    // Writing in place works because p[i + 1] still holds the previous level's value when p[i] is
    // computed. p must hold at least one point, since size() - 1 would wrap around on an empty
    // vector.
    for (size_t level = p.size() - 1; level > 0; level--) {
        for (size_t i = 0; i < level; i++) p[i] = Vector2(p[i].x + (p[i + 1].x - p[i].x) * t, p[i].y + (p[i + 1].y - p[i].y) * t);
    }
    return p[0];
}

TEST(Bezier, ValuesMatchDeCasteljauAndHitTheEnds) {
    std::vector<Vector2> pts = {{0, 0}, {1, 3}, {4, 3}, {5, -1}};
    for (int degree = 1; degree <= 3; degree++) {
        // The offset and length choose the first degree + 1 points, so one list of four serves as
        // a line, a quadratic and a cubic.
        Bezier<Vector2> b(std::span<Vector2>(pts), 0, degree + 1);
        const std::vector<Vector2> ctrl(pts.begin(), pts.begin() + degree + 1);
        Vector2 out;
        // The ends are compared exactly: at t = 0 and t = 1 all weights but one vanish, so no
        // rounding is accepted.
        EXPECT_EQ(b.valueAt(out, 0), ctrl.front()) << degree;
        EXPECT_EQ(b.valueAt(out, 1), ctrl.back()) << degree;
        for (int i = 0; i <= 20; i++) {
            const float t = i / 20.0f;
            expectNear(b.valueAt(out, t), deCasteljau(ctrl, t));
            // Derivative against a central difference of the reference.
            const float h = 1e-3f;
            // At the first and last samples, t - h and t + h fall just outside 0 to 1. The
            // reference is a polynomial and carries on smoothly there.
            const Vector2 a = deCasteljau(ctrl, t - h), c = deCasteljau(ctrl, t + h);
            // Dividing by 2h = 0.002 magnifies rounding in the two reference points 500 times,
            // hence the much wider tolerance.
            expectNear(b.derivativeAt(out, t), Vector2((c.x - a.x) / (2 * h), (c.y - a.y) / (2 * h)), 2e-2f);
        }
    }
}

TEST(Bezier, LinearCase) {
    Vector2 p0(1, 1), p1(3, 5);
    Bezier<Vector2> b{&p0, &p1};
    Vector2 out;
    EXPECT_EQ(b.valueAt(out, 0.5f), Vector2(2, 3));
    // A line's derivative is p1 - p0 = (2,4) for any t, even 7, so t is neither clamped nor
    // rejected here.
    for (float t : {0.0f, 0.3f, 1.0f, 7.0f}) EXPECT_EQ(b.derivativeAt(out, t), Vector2(2, 4));
    // Two samples are just the two ends, so the length is the single chord between them. One
    // sample gives no segment to measure, so the length is 0.
    EXPECT_FLOAT_EQ(b.approxLength(2), p0.dst(p1));
    EXPECT_EQ(b.approxLength(1), 0.0f);
    // Control points are held by reference.
    p1.set(1, 9);
    EXPECT_EQ(b.valueAt(out, 1), Vector2(1, 9));
}

TEST(Bezier, ApproximateProjectsOntoTheChord) {
    std::vector<Vector2> pts = {{0, 0}, {5, 5}, {10, 0}};
    Bezier<Vector2> b(pts);
    // Only the first and last points matter: the chord runs from (0,0) to (10,0), so x = 2.5 gives
    // 0.25 whatever y is. Positions beyond the ends are clamped to 0 or 1.
    EXPECT_FLOAT_EQ(b.approximate(Vector2(2.5f, 7)), 0.25f);
    EXPECT_EQ(b.approximate(Vector2(20, 0)), 1.0f);
    EXPECT_EQ(b.approximate(Vector2(-3, 1)), 0.0f);
    EXPECT_FLOAT_EQ(b.locate(Vector2(5, -2)), 0.5f);
}

TEST(Bezier, CoincidentEndsGiveNoNaN) {
    std::vector<Vector2> pts = {{1, 1}, {3, 4}, {1, 1}};
    Bezier<Vector2> b(pts);
    // The chord has zero length, so a plain projection would divide 0 by 0. The defined answer is
    // 0, even when the middle point differs.
    EXPECT_EQ(b.approximate(Vector2(2, 2)), 0.0f);
    std::vector<Vector2> same = {{2, 2}, {2, 2}};
    Bezier<Vector2> s(same);
    EXPECT_EQ(s.approximate(Vector2(2, 2)), 0.0f);
    EXPECT_EQ(s.approximate(Vector2(9, -9)), 0.0f);
    EXPECT_EQ(s.approxLength(10), 0.0f);
}

TEST(Bezier, Failures) {
    // Five points would make a fourth-degree curve, one above the highest supported.
    std::vector<Vector2> five(5);
    try {
        Bezier<Vector2> b(five);
        FAIL();
    } catch (const ruv::RuvRuntimeException& e) {
        EXPECT_EQ(e.getMessage(), u"Only first, second and third degree Bezier curves are supported.");
    }
    std::vector<Vector2> pts = {{0, 0}, {1, 1}, {2, 0}};
    Bezier<Vector2> b(pts);
    // A length of 1 is refused before the curve is touched, so the three old points survive.
    EXPECT_THROW(b.set(std::span<Vector2>(pts), 0, 1), ruv::RuvRuntimeException);
    EXPECT_EQ(b.points.size(), 3u);  // kept
    // A length of 2 is a valid degree, so this call gets past that check and clears the points. It
    // then fails because offset 2 plus length 2 runs past the three points.
    EXPECT_THROW(b.set(std::span<Vector2>(pts), 2, 2), ruv::IndexError);
    EXPECT_TRUE(b.points.empty());  // cleared before the range failed
    Bezier<Vector2> none;
    // Without points the two calls differ: approximate needs an end point and throws, while
    // valueAt returns quietly with out as it was.
    EXPECT_THROW(none.approximate(Vector2()), ruv::IndexError);
    Vector2 out(7, 7);
    EXPECT_EQ(none.valueAt(out, 0.5f), Vector2(7, 7));  // no points: out unchanged
}

TEST(Bezier, FromAnEngineArray) {
    ruv::utils::Array<Vector2> arr{Vector2(9, 9), Vector2(0, 0), Vector2(2, 2), Vector2(4, 0)};
    Bezier<Vector2> b;
    // Offset 1 skips (9,9). The midpoint weights 0.25, 0.5 and 0.25 on the other three points give
    // (2,1).
    b.set(arr, 1, 3);
    Vector2 out;
    EXPECT_EQ(b.valueAt(out, 0.5f), Vector2(2, 1));
    arr.items[3].set(4, 4);  // held by reference
    EXPECT_EQ(b.valueAt(out, 1), Vector2(4, 4));
    // Offset 2 plus length 3 needs five elements, and the array has four.
    EXPECT_THROW(b.set(arr, 2, 3), ruv::IndexError);
}

TEST(Bezier, WorksOverVector3) {
    std::vector<Vector3> pts = {{0, 0, 0}, {0, 2, 2}, {2, 2, 4}};
    Bezier<Vector3> b(pts);
    Vector3 out;
    // With weights 0.25, 0.5 and 0.25, x is 0.25 * 2 = 0.5, y is 1 + 0.5 = 1.5 and z is 1 + 1 = 2.
    b.valueAt(out, 0.5f);
    EXPECT_FLOAT_EQ(out.x, 0.5f);
    EXPECT_FLOAT_EQ(out.y, 1.5f);
    EXPECT_FLOAT_EQ(out.z, 2.0f);
}

TEST(Bezier, EvaluationAllocatesNothing) {
    std::vector<Vector2> pts = {{0, 0}, {1, 3}, {4, 3}, {5, -1}};
    Bezier<Vector2> b(pts);
    Vector2 out;
    // The scope opens after the vector and the curve exist, so their own allocations are not
    // counted.
    ruv::test::AllocScope scope;
    float sum = b.approxLength(50);
    for (int i = 0; i < 50; i++) sum += b.valueAt(out, i / 50.0f).x + b.derivativeAt(out, i / 50.0f).y + b.approximate(out);
    EXPECT_EQ(scope.count(), 0);
    EXPECT_TRUE(std::isfinite(sum));
}

// --- Catmull-Rom ---

TEST(CatmullRomSpline, OpenSplinePassesThroughInnerPoints) {
    std::vector<Vector2> pts = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    CatmullRomSpline<Vector2> s(pts, false);
    // An open spline has three spans fewer than points, because each span needs a neighbour on
    // both sides. Four points give 1 span and six give 3.
    EXPECT_EQ(s.spanCount, 1);
    Vector2 out;
    EXPECT_EQ(s.valueAt(out, 0), Vector2(1, 1));
    // t = 1 has to evaluate the end of the last span, not the start of one beyond it, which would
    // need a fifth point.
    EXPECT_EQ(s.valueAt(out, 1), Vector2(2, 0));
    std::vector<Vector2> six = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 5}};
    s.set(six, false);
    EXPECT_EQ(s.spanCount, 3);
    // The parameter k / 3 meets point k + 1. The first and last points only shape the curve and
    // are not passed through.
    for (int k = 0; k <= 3; k++) expectNear(s.valueAt(out, k / 3.0f), six[static_cast<size_t>(k + 1)], 1e-5f);
}

TEST(CatmullRomSpline, ClosedSplineVisitsEveryPoint) {
    std::vector<Vector2> pts = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    CatmullRomSpline<Vector2> s(pts, true);
    // A closed spline wraps its neighbours around, so it has as many spans as points, and t = 0.25
    // falls on point 1.
    EXPECT_EQ(s.spanCount, 4);
    Vector2 out;
    EXPECT_EQ(s.valueAt(out, 0), Vector2(0, 0));
    EXPECT_EQ(s.valueAt(out, 0.25f), Vector2(4, 0));
    expectNear(s.valueAt(out, 1), Vector2(0, 0));
    // The classic uniform Catmull-Rom tangent at a point: (next - previous) / 2.
    s.derivativeAt(out, 0.25f);
    // At point 1 the neighbours are (4,4) and (0,0), giving (2,2). The derivative is taken along
    // the span's own 0 to 1 parameter and is not multiplied by the four spans.
    expectNear(out, Vector2((4 - 0) * 0.5f, (4 - 0) * 0.5f));
    // Control points are held by reference.
    pts[1].set(5, 0);
    EXPECT_EQ(s.valueAt(out, 0.25f), Vector2(5, 0));
}

TEST(CatmullRomSpline, MatchesTheMatrixForm) {
    // p(u) = 0.5 * [1 u u^2 u^3] M [p0 p1 p2 p3], M the uniform Catmull-Rom basis.
    const Vector2 p[4] = {{-1, 2}, {0, 0}, {3, 1}, {4, 4}};
    std::vector<Vector2> pts(p, p + 4);
    CatmullRomSpline<Vector2> s(pts, false);
    for (int i = 0; i <= 10; i++) {
        const float u = i / 10.0f;
        // The four weights always add up to 2, which the factor 0.5 brings back to 1. At u = 0
        // only c1 is non-zero, giving p[1]; at u = 1 only c2 is, giving p[2].
        const float c0 = -u + 2 * u * u - u * u * u;
        const float c1 = 2 - 5 * u * u + 3 * u * u * u;
        const float c2 = u + 4 * u * u - 3 * u * u * u;
        const float c3 = -u * u + u * u * u;
        const Vector2 want(0.5f * (c0 * p[0].x + c1 * p[1].x + c2 * p[2].x + c3 * p[3].x),
                           0.5f * (c0 * p[0].y + c1 * p[1].y + c2 * p[2].y + c3 * p[3].y));
        Vector2 out;
        expectNear(s.valueAt(out, 0, u), want);
        Vector2 viaStatic;
        Vector2 tmp;
        // The static form takes the index of the point where the span starts, here 1, while
        // valueAt above takes span 0. On an open spline the two differ by one.
        expectNear(CatmullRomSpline<Vector2>::calculate(viaStatic, 1, u, pts, false, tmp), want);
    }
}

TEST(CatmullRomSpline, TooFewPointsAreRejected) {
    for (size_t n : {0u, 1u, 2u, 3u}) {
        std::vector<Vector2> pts(n, Vector2(1, 1));
        try {
            CatmullRomSpline<Vector2> s(pts, false);
            // ADD_FAILURE records the failure and lets the loop try the remaining sizes, where
            // FAIL would leave the test.
            ADD_FAILURE() << n;
        } catch (const ruv::ArgumentError& e) {
            EXPECT_EQ(e.getMessage(), String(u"An open spline needs at least 4 control points: ") + ruv::num::toString(static_cast<int32_t>(n)));
        }
    }
    std::vector<Vector2> none;
    EXPECT_THROW((CatmullRomSpline<Vector2>(none, true)), ruv::ArgumentError);
    // A failed set keeps the old points.
    std::vector<Vector2> four(4);
    CatmullRomSpline<Vector2> s(four, false);
    std::vector<Vector2> two(2);
    EXPECT_THROW(s.set(two, false), ruv::ArgumentError);
    // Comparing addresses shows that the spline still refers to the storage of four and not to a
    // copy with equal values.
    EXPECT_EQ(s.controlPoints.data(), four.data());
    EXPECT_EQ(s.spanCount, 1);
    // Small closed splines are fine.
    std::vector<Vector2> pair = {{0, 0}, {2, 0}};
    // Two points are enough when closed, because the neighbour indexes wrap. There are 2 spans, so
    // t = 0.5 starts the second one at (2,0).
    CatmullRomSpline<Vector2> c(pair, true);
    Vector2 out;
    EXPECT_EQ(c.valueAt(out, 0.5f), Vector2(2, 0));
}

TEST(CatmullRomSpline, EmptySplineAndOutOfRangeSpans) {
    CatmullRomSpline<Vector2> empty;
    Vector2 out;
    // On an empty spline the two searches throw ArithmeticError, while evaluation throws
    // IndexError.
    EXPECT_THROW(empty.nearest(Vector2()), ruv::ArithmeticError);
    EXPECT_THROW(empty.approximate(Vector2()), ruv::ArithmeticError);
    EXPECT_THROW(empty.valueAt(out, 0.5f), ruv::IndexError);
    std::vector<Vector2> pts = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    CatmullRomSpline<Vector2> closed(pts, true);
    // Slightly before 0 still lies in the first span; a whole span before has no points.
    closed.valueAt(out, -0.1f);
    EXPECT_TRUE(std::isfinite(out.x));
    EXPECT_THROW(closed.valueAt(out, -0.3f), ruv::IndexError);
    EXPECT_THROW(closed.derivativeAt(out, -0.3f), ruv::IndexError);
    CatmullRomSpline<Vector2> open(pts, false);
    EXPECT_THROW(open.valueAt(out, 3, 0.5f), ruv::IndexError);
    EXPECT_THROW(open.valueAt(out, -2, 0.5f), ruv::IndexError);
    Vector2 tmp;
    // The static form takes the points directly, without the constructor's count check, so two
    // points fail only when a missing one is needed.
    EXPECT_THROW(CatmullRomSpline<Vector2>::calculate(out, 1.0f, std::span<const Vector2>(pts.data(), 2), false, tmp),
                 ruv::IndexError);
}

TEST(CatmullRomSpline, Nearest) {
    std::vector<Vector2> pts = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    CatmullRomSpline<Vector2> s(pts, true);
    EXPECT_EQ(s.nearest(Vector2(3.9f, 3.5f)), 2);
    EXPECT_EQ(s.nearest(Vector2(2, 0)), 0);  // tie between 0 and 1: the first met
    // The search starts at 1 and visits 1, 2, 3, 0. Points 0 and 1 are equally near, so the
    // starting index decides the tie.
    EXPECT_EQ(s.nearest(Vector2(2, 0), 1, 4), 1);
    EXPECT_EQ(s.nearest(Vector2(0, 3.5f), -1, 2), 3);  // starts at 3, then 0
    EXPECT_EQ(s.nearest(Vector2(0, 0.1f), -1, 2), 0);
    // The start index is wrapped into 0 to 3 even at the lowest int. The remainder is 0 here, so
    // point 0 is the only candidate.
    EXPECT_EQ(s.nearest(Vector2(0, 0), INT32_MIN, 1), (INT32_MIN % 4 + 4) % 4);  // no endless loop
    std::vector<Vector2> open = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    CatmullRomSpline<Vector2> o(open, false);
    // Five open points give 2 spans, so only 0 and 1 are considered, although point 4 matches the
    // position exactly.
    EXPECT_EQ(o.nearest(Vector2(4, 0)), 1);  // only indexes below spanCount are candidates
}

TEST(CatmullRomSpline, Approximate) {
    std::vector<Vector2> pts = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    CatmullRomSpline<Vector2> s(pts, true);
    // The nearest point is 1, and its neighbour 0 is closer than 2. The position projects to 0.75
    // along the segment from 0 to 1, and dividing by four spans gives 0.1875.
    EXPECT_FLOAT_EQ(s.approximate(Vector2(3, -1)), 0.75f / 4);    // between 0 and 1
    EXPECT_FLOAT_EQ(s.approximate(Vector2(5, 1)), (1 + 0.25f) / 4);  // between 1 and 2
    // The second argument names the near point, so no search is made. From point 1 the previous
    // point is closer than the next, so the result lies in span 0.
    EXPECT_FLOAT_EQ(s.approximate(Vector2(1, 0), 1), 0.25f / 4);     // segment toward the previous
    EXPECT_EQ(s.locate(Vector2(0, 0)), s.approximate(Vector2(0, 0)));
    EXPECT_FLOAT_EQ(s.approximate(Vector2(1, -1), 0, 2), 0.25f / 4);
    // A given near index is not wrapped, unlike the start index of nearest, so 4 is out of range
    // for four points.
    EXPECT_THROW(s.approximate(Vector2(), 4), ruv::IndexError);
}

TEST(CatmullRomSpline, RepeatedPointsGiveNoNaN) {
    std::vector<Vector2> pts = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    CatmullRomSpline<Vector2> s(pts, true);
    // Every segment has zero length, so the projection must avoid 0 / 0. Any finite t then
    // evaluates to (1,1), since all the control points are the same.
    const float t = s.approximate(Vector2(1, 1));
    EXPECT_TRUE(std::isfinite(t));
    Vector2 out;
    s.valueAt(out, t);
    EXPECT_EQ(out, Vector2(1, 1));
    std::vector<Vector2> dup = {{0, 0}, {2, 0}, {2, 0}, {4, 0}};
    CatmullRomSpline<Vector2> d(dup, true);
    // Point 1 is nearest, and the closer of its neighbours is its duplicate, point 2, so the
    // segment chosen has no length.
    EXPECT_TRUE(std::isfinite(d.approximate(Vector2(2, 1))));
}

TEST(CatmullRomSpline, LengthOfAStraightSpline) {
    std::vector<Vector2> pts = {{-1, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}};
    CatmullRomSpline<Vector2> s(pts, false);
    // The curve runs only from (0,0) to (2,0), because the outer points are not passed through, so
    // the length is 2 and not 4.
    EXPECT_NEAR(s.approxLength(100), 2.0f, 1e-4f);
    ruv::test::AllocScope scope;
    Vector2 out;
    float sum = s.approxLength(20);
    for (int i = 0; i < 20; i++) sum += s.valueAt(out, i / 20.0f).x + s.derivativeAt(out, i / 20.0f).x + s.approximate(out);
    EXPECT_EQ(scope.count(), 0);
    EXPECT_TRUE(std::isfinite(sum));
}

}  // namespace

}  // namespace test_curves
