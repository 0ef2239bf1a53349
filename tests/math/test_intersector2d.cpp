/*
 * Tests the 2D intersection queries in two ways: hand-computed cases pin boundary rules, output
 * parameters and error behaviour, while grids of generated shapes are compared with
 * Boost.Geometry. Polygons travel as flat x, y float lists, as Polygon objects or as arrays of
 * points, and several tests check that these forms agree. Winding matters throughout: toBoost
 * needs counter-clockwise input, polygon clipping needs a clockwise clip polygon, and the triangle
 * test classifies its edges by winding. The last test requires repeated queries to run without
 * allocating once their buffers are warm.
 */
#include "engine/math/Intersector.h"

#include "engine/math/Circle.h"
#include "engine/math/Polygon.h"
#include "engine/math/Rectangle.h"
#include "engine/utils/Array.h"
#include "engine/utils/FloatArray.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/geometries/segment.hpp>

#include <cmath>
#include <limits>
#include <vector>

namespace test_intersector2d {

using ruv::math::Circle;
using ruv::math::Intersector;
using ruv::math::Polygon;
using ruv::math::Rectangle;
using ruv::math::Vector2;
using MTV = Intersector::MinimumTranslationVector;

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BSegment = bg::model::segment<BPoint>;
using BPolygon = bg::model::polygon<BPoint, false, false>;  // counter-clockwise, open

namespace {

// Expects counter-clockwise vertices without a repeated first point, matching the BPolygon type; a
// clockwise list would give a negative area.
BPolygon toBoost(const std::vector<float>& v) {
    BPolygon p;
    // Testing i + 1 < size() rather than i < size() - 1 avoids unsigned wrap-around on an empty
    // list and ignores an unpaired last value.
    for (size_t i = 0; i + 1 < v.size(); i += 2) bg::append(p.outer(), BPoint(v[i], v[i + 1]));
    return p;
}

// Numeric comparison: a normal component may be -0.
void expectNormal(const MTV& mtv, float x, float y) {
    EXPECT_EQ(mtv.normal.x, x);
    EXPECT_EQ(mtv.normal.y, y);
}

TEST(Intersector2D, SegmentsAndLines) {
    // (9, 9) is a marker that none of the expected crossings produce, so a write to out can be
    // told from no write.
    Vector2 out(9, 9);
    EXPECT_TRUE(Intersector::intersectSegments(Vector2(0, 0), Vector2(2, 0), Vector2(1, -1), Vector2(1, 1), &out));
    EXPECT_EQ(out, Vector2(1, 0));
    EXPECT_TRUE(Intersector::intersectSegments(Vector2(0, 0), Vector2(1, 0), Vector2(1, 0), Vector2(1, 1), &out));
    EXPECT_EQ(out, Vector2(1, 0));  // end points count
    out.set(9, 9);
    // The segments share the stretch from x = 1 to x = 2, but parallel input has no single
    // crossing point and counts as no hit.
    EXPECT_FALSE(Intersector::intersectSegments(Vector2(0, 0), Vector2(2, 0), Vector2(1, 0), Vector2(3, 0), &out));
    // The lines would meet at (2, 2), past the end of the first segment at (1, 1).
    EXPECT_FALSE(Intersector::intersectSegments(0, 0, 1, 1, 2, 0, 2, 5, &out));
    EXPECT_EQ(out, Vector2(9, 9));  // untouched on false
    EXPECT_TRUE(Intersector::intersectSegments(0, 0, 1, 1, 1, 0, 0, 1));  // no out point
    // Parallel lines y = x and y = x + 1 never meet.
    EXPECT_FALSE(Intersector::intersectLines(Vector2(0, 0), Vector2(1, 1), Vector2(0, 1), Vector2(1, 2), &out));
    EXPECT_TRUE(Intersector::intersectLines(0, 0, 1, 0, 5, -1, 5, 1, &out));
    EXPECT_EQ(out, Vector2(5, 0));  // infinite lines cross beyond the segments
}

TEST(Intersector2D, SegmentsAgreeWithBoost) {
    // Coordinates on a coarse grid: crossings are exact or clearly absent.
    int checked = 0;
    for (int a = 0; a < 6; a++) {
        for (int b = 0; b < 6; b++) {
            // The first segment starts at y 0 or 1 and ends at y 2 or 3, so it never has zero
            // length. For a = 4, b = 5 it runs from (1, 1) to (2, 3).
            const float x1 = static_cast<float>(a % 3), y1 = static_cast<float>(a / 3);
            const float x2 = static_cast<float>(3 - b % 4), y2 = static_cast<float>(2 + b / 4);
            for (int c = 0; c < 5; c++) {
                const float x3 = static_cast<float>(c), y3 = 0.5f * c, x4 = 3.0f - c, y4 = 3.0f;
                const BSegment s1(BPoint(x1, y1), BPoint(x2, y2)), s2(BPoint(x3, y3), BPoint(x4, y4));
                // A zero cross product means equal directions, so this skips every parallel pair,
                // whether or not the two overlap.
                const bool collinear = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1) == 0;
                if (collinear) continue;  // collinear overlaps are false here by design
                Vector2 out;
                const bool got = Intersector::intersectSegments(x1, y1, x2, y2, x3, y3, x4, y4, &out);
                std::vector<BPoint> pts;
                bg::intersection(s1, s2, pts);
                ASSERT_EQ(got, !pts.empty()) << x1 << "," << y1 << " " << x2 << "," << y2 << " / " << x3 << "," << y3;
                if (got) {
                    // Segments that are not parallel meet in at most one point, so pts[0] is the
                    // whole result.
                    EXPECT_NEAR(out.x, pts[0].x(), 1e-5);
                    EXPECT_NEAR(out.y, pts[0].y(), 1e-5);
                }
                checked++;
            }
        }
    }
    // The loops make 6 * 6 * 5 = 180 pairs. This guards against the parallel filter quietly
    // skipping most of them.
    EXPECT_GT(checked, 100);
}

TEST(Intersector2D, RayRay) {
    // Parallel rays report infinity instead of a hit.
    EXPECT_EQ(Intersector::intersectRayRay(Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(2, 0)),
              std::numeric_limits<float>::infinity());
    // The result is a multiple of the first direction, not a distance: the crossing is at (3, 0)
    // and the direction is (2, 0), so 1.5.
    EXPECT_FLOAT_EQ(Intersector::intersectRayRay(Vector2(0, 0), Vector2(2, 0), Vector2(3, -1), Vector2(0, 1)), 1.5f);
    // The crossing at (-3, 0) lies behind the start. It is still reported, as a negative scale, so
    // callers who want a true ray must check the sign.
    EXPECT_FLOAT_EQ(Intersector::intersectRayRay(Vector2(0, 0), Vector2(1, 0), Vector2(-3, -1), Vector2(0, 1)), -3.0f);
}

TEST(Intersector2D, SidesAndTriangles) {
    // 1 means left of the direction from the first point to the second, -1 right and 0 on the
    // line.
    EXPECT_EQ(Intersector::pointLineSide(Vector2(0, 0), Vector2(1, 0), Vector2(0, 1)), 1);
    EXPECT_EQ(Intersector::pointLineSide(Vector2(0, 0), Vector2(1, 0), Vector2(0, -1)), -1);
    EXPECT_EQ(Intersector::pointLineSide(0, 0, 1, 0, 5, 0), 0);
    // NaN is neither above nor below zero, so it falls through to 0 and looks the same as a point
    // on the line.
    EXPECT_EQ(Intersector::pointLineSide(0, 0, 1, 0, 5, std::numeric_limits<float>::quiet_NaN()), 0);
    // Boundary points are classified by the winding.
    const Vector2 a(0, 0), b(1, 0), c(0, 1);
    EXPECT_TRUE(Intersector::isPointInTriangle(Vector2(0.2f, 0.2f), a, b, c));
    EXPECT_FALSE(Intersector::isPointInTriangle(Vector2(1, 1), a, b, c));
    EXPECT_TRUE(Intersector::isPointInTriangle(Vector2(0, 0.5f), a, b, c));    // c-a
    EXPECT_FALSE(Intersector::isPointInTriangle(Vector2(0.5f, 0), a, b, c));   // a-b
    EXPECT_FALSE(Intersector::isPointInTriangle(Vector2(0.5f, 0.5f), a, b, c));  // b-c
    for (const Vector2& corner : {a, b, c}) EXPECT_FALSE(Intersector::isPointInTriangle(corner, a, b, c));
    // The same triangle listed clockwise swaps the boundary rule: edges a-b and b-c and the corner
    // b now count as inside, while c-a does not.
    const Vector2 a2(0, 0), b2(0, 1), c2(1, 0);
    EXPECT_TRUE(Intersector::isPointInTriangle(Vector2(0, 0.5f), a2, b2, c2));
    EXPECT_TRUE(Intersector::isPointInTriangle(Vector2(0.5f, 0.5f), a2, b2, c2));
    EXPECT_TRUE(Intersector::isPointInTriangle(b2, a2, b2, c2));
    EXPECT_FALSE(Intersector::isPointInTriangle(Vector2(0.5f, 0), a2, b2, c2));
}

TEST(Intersector2D, PointInPolygonFormsAgree) {
    const std::vector<float> sq = {0, 0, 1, 0, 1, 1, 0, 1};
    ruv::utils::Array<Vector2> arr{Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)};
    struct Case {
        float x, y;
        bool in;
    };
    // The boundary is half open: points on the left and bottom edges are outside, those on the
    // right and top edges inside. Squares laid side by side therefore do not both claim a shared
    // edge point.
    const Case cases[] = {{0.5f, 0.5f, true}, {1.5f, 0.5f, false}, {0, 0.5f, false}, {0.5f, 0, false},
                          {1, 0.5f, true},    {0.5f, 1, true},     {0, 0, false},    {1, 1, true}};
    for (const Case& c : cases) {
        // The offset and count are in floats, not vertices, so 8 covers the four corners.
        EXPECT_EQ(Intersector::isPointInPolygon(sq, 0, 8, c.x, c.y), c.in) << c.x << "," << c.y;
        EXPECT_EQ(Intersector::isPointInPolygon(arr, Vector2(c.x, c.y)), c.in) << c.x << "," << c.y;
    }
    // Off-boundary points against Boost on a concave shape.
    const std::vector<float> star = {0, -3, 1, -1, 3, 0, 1, 1, 0, 3, -1, 1, -3, 0, -1, -1};
    const BPolygon b = toBoost(star);
    ruv::utils::Array<Vector2> starArr;
    for (size_t i = 0; i < star.size(); i += 2) starArr.add(Vector2(star[i], star[i + 1]));
    for (int i = -35; i <= 35; i++) {
        for (int j = -35; j <= 35; j++) {
            // The uneven offsets keep every sample off the star's edges, where the two libraries
            // may disagree. The grid spans about -3.5 to 3.5, past the tips at 3.
            const float x = i * 0.1f + 0.013f, y = j * 0.1f + 0.007f;
            const bool want = bg::within(BPoint(x, y), b);
            ASSERT_EQ(Intersector::isPointInPolygon(star, 0, 16, x, y), want);
            ASSERT_EQ(Intersector::isPointInPolygon(starArr, Vector2(x, y)), want);
        }
    }
    ruv::utils::Array<Vector2> empty;
    try {
        Intersector::isPointInPolygon(empty, Vector2());
        FAIL();
    } catch (const ruv::StateError& e) {
        EXPECT_EQ(e.getMessage(), u"Array is empty.");
    }
    // Starting at float 2 and reading 8 values runs past the end of the 8-float list.
    EXPECT_THROW(Intersector::isPointInPolygon(sq, 2, 8, 0, 0), ruv::IndexError);
}

TEST(Intersector2D, Distances) {
    // The infinite line passes directly below the point, 4 away. The segment stops at (2, 0), so
    // the next check measures to that end: sqrt(1 + 16).
    EXPECT_EQ(Intersector::distanceLinePoint(0, 0, 2, 0, 3, 4), 4.0f);
    EXPECT_FLOAT_EQ(Intersector::distanceSegmentPoint(0, 0, 2, 0, 3, 4), std::sqrt(17.0f));
    EXPECT_FLOAT_EQ(Intersector::distanceSegmentPoint(Vector2(0, 0), Vector2(2, 0), Vector2(1, -3)), 3.0f);
    Vector2 n;
    // A zero-length segment has no direction to project on, so its start point is returned.
    EXPECT_EQ(Intersector::nearestSegmentPoint(Vector2(1, 1), Vector2(1, 1), Vector2(5, 5), n), Vector2(1, 1));
    // Projections before the start or past the end are clamped to the nearer end point; the last
    // case lands between them.
    EXPECT_EQ(Intersector::nearestSegmentPoint(0, 0, 4, 0, -1, 2, n), Vector2(0, 0));
    EXPECT_EQ(Intersector::nearestSegmentPoint(0, 0, 4, 0, 9, 2, n), Vector2(4, 0));
    EXPECT_EQ(Intersector::nearestSegmentPoint(0, 0, 4, 0, 1, 2, n), Vector2(1, 0));
    // Against Boost's point-segment distance.
    for (int i = -10; i <= 10; i++) {
        // The points sweep past both ends of the segment as well as alongside it, so the clamped
        // and unclamped cases are both compared.
        const float px = i * 0.7f, py = 1.3f - i * 0.2f;
        const double want = bg::distance(BPoint(px, py), BSegment(BPoint(-1, 2), BPoint(3, -1)));
        EXPECT_NEAR(Intersector::distanceSegmentPoint(-1, 2, 3, -1, px, py), want, 1e-5);
    }
}

TEST(Intersector2D, SegmentRectangleAndCircle) {
    const Rectangle r(0, 0, 2, 2);
    EXPECT_TRUE(Intersector::intersectSegmentRectangle(-1, 1, 3, 1, r));
    EXPECT_TRUE(Intersector::intersectSegmentRectangle(0.5f, 0.5f, 1, 1, r));  // inside, crossing nothing
    EXPECT_FALSE(Intersector::intersectSegmentRectangle(Vector2(3, 3), Vector2(4, 0), r));
    // This segment runs along the rectangle's diagonal, through the corners (0, 2) and (2, 0).
    EXPECT_TRUE(Intersector::intersectSegmentRectangle(Vector2(-1, 3), Vector2(3, -1), r));

    EXPECT_TRUE(Intersector::intersectSegmentCircle(Vector2(-2, 1), Vector2(2, 1), Vector2(0, 0), 1));  // tangent
    EXPECT_FALSE(Intersector::intersectSegmentCircle(Vector2(-2, 1.01f), Vector2(2, 1.01f), Vector2(0, 0), 1));
    EXPECT_TRUE(Intersector::intersectSegmentCircle(Vector2(2, 0), Vector2(5, 0), Vector2(0, 0), 4));  // end point
    EXPECT_FALSE(Intersector::intersectSegmentCircle(Vector2(3, 3), Vector2(3, 3), Vector2(0, 0), 4));  // zero length

    MTV mtv;
    // The closest point on the segment is (0, 0.5). The normal points from the centre towards it,
    // and depth is radius minus distance: 1 - 0.5.
    EXPECT_TRUE(Intersector::intersectSegmentCircle(Vector2(-2, 0.5f), Vector2(2, 0.5f), Circle(0, 0, 1), &mtv));
    expectNormal(mtv, 0, 1);
    EXPECT_FLOAT_EQ(mtv.depth, 0.5f);
    // Here the depth is 1 - 3 = -2, so callers must test the return value before using mtv as a
    // push-out.
    EXPECT_FALSE(Intersector::intersectSegmentCircle(Vector2(-2, 3), Vector2(2, 3), Circle(0, 0, 1), &mtv));
    EXPECT_FLOAT_EQ(mtv.depth, -2.0f);  // written anyway: the gap
    // With distance 0 there is no vector from the centre to normalise, so the normal comes from
    // the segment direction (1, 0) instead.
    EXPECT_TRUE(Intersector::intersectSegmentCircle(Vector2(-2, 0), Vector2(2, 0), Circle(0, 0, 1), &mtv));
    expectNormal(mtv, 0, -1);  // through the centre: the direction turned clockwise
    EXPECT_EQ(mtv.depth, 1.0f);
    EXPECT_TRUE(Intersector::intersectSegmentCircle(Vector2(-2, 0), Vector2(2, 0), Circle(0, 0, 1), nullptr));
}

TEST(Intersector2D, ShapeOverlaps) {
    // The rectangle is given as x, y, width and height and spans x 1 to 3. Its nearest point is
    // exactly one radius away, and the comparison is strict.
    EXPECT_FALSE(Intersector::overlaps(Circle(0, 0, 1), Rectangle(1, -1, 2, 2)));  // touching
    EXPECT_TRUE(Intersector::overlaps(Circle(0, 0, 1.01f), Rectangle(1, -1, 2, 2)));
    EXPECT_TRUE(Intersector::overlaps(Circle(2, 0, 0.1f), Rectangle(1, -1, 2, 2)));  // inside
    // The nearest rectangle point is the corner (1, 1), about 2.24 from the centre.
    EXPECT_FALSE(Intersector::overlaps(Circle(0, 3, 1), Rectangle(1, -1, 2, 2)));
    EXPECT_TRUE(Intersector::overlaps(Circle(0, 0, 1), Circle(1, 0, 1)));
    EXPECT_TRUE(Intersector::overlaps(Rectangle(0, 0, 2, 2), Rectangle(1, 1, 2, 2)));
}

TEST(Intersector2D, IntersectRectangles) {
    Rectangle out(7, 7, 7, 7);
    EXPECT_TRUE(Intersector::intersectRectangles(Rectangle(0, 0, 2, 2), Rectangle(1, 1, 2, 2), out));
    EXPECT_EQ(out, Rectangle(1, 1, 1, 1));
    out.set(7, 7, 7, 7);
    // The rectangles share only the edge x = 2. That is no overlap, and out must keep its marker
    // values.
    EXPECT_FALSE(Intersector::intersectRectangles(Rectangle(0, 0, 2, 2), Rectangle(2, 0, 2, 2), out));
    EXPECT_EQ(out, Rectangle(7, 7, 7, 7));
    // The out rectangle may be one of the inputs.
    Rectangle a(0, 0, 4, 4);
    // x runs from 1 to min(4, 11) and y from 2 to 3, giving width 3 and height 1. Every input must
    // be read before the shared rectangle is overwritten.
    EXPECT_TRUE(Intersector::intersectRectangles(a, Rectangle(1, 2, 10, 1), a));
    EXPECT_EQ(a, Rectangle(1, 2, 3, 1));
}

TEST(Intersector2D, ConvexOverlapWithTranslation) {
    const std::vector<float> a = {0, 0, 2, 0, 2, 2, 0, 2};
    const std::vector<float> b = {1, 0, 3, 0, 3, 2, 1, 2};
    MTV mtv;
    EXPECT_TRUE(Intersector::overlapConvexPolygons(a, b, &mtv));
    // The normal is the direction in which to push the first polygon: moving a left by 1 clears b.
    // Swapping the arguments flips it.
    expectNormal(mtv, -1, 0);
    EXPECT_EQ(mtv.depth, 1.0f);
    EXPECT_TRUE(Intersector::overlapConvexPolygons(b, a, &mtv));
    expectNormal(mtv, 1, 0);
    // Clockwise listings give the same answer.
    const std::vector<float> acw = {0, 0, 0, 2, 2, 2, 2, 0};
    const std::vector<float> bcw = {1, 0, 1, 2, 3, 2, 3, 0};
    EXPECT_TRUE(Intersector::overlapConvexPolygons(acw, bcw, &mtv));
    expectNormal(mtv, -1, 0);
    EXPECT_EQ(mtv.depth, 1.0f);
    // Sharing an edge: overlap with depth 0.
    const std::vector<float> c = {2, 0, 4, 0, 4, 2, 2, 2};
    EXPECT_TRUE(Intersector::overlapConvexPolygons(a, c, &mtv));
    EXPECT_EQ(mtv.depth, 0.0f);
    // Separated: false, mtv zeroed.
    const std::vector<float> d = {5, 0, 6, 0, 6, 1, 5, 1};
    // Nonzero values are put in first, so the zero check proves that mtv was written.
    mtv.normal.set(3, 3);
    EXPECT_FALSE(Intersector::overlapConvexPolygons(a, d, &mtv));
    EXPECT_EQ(mtv.depth, 0.0f);
    EXPECT_EQ(mtv.normal, Vector2(0, 0));
    // One inside the other.
    const std::vector<float> big = {0, 0, 4, 0, 4, 4, 0, 4};
    const std::vector<float> small = {1, 1, 2, 1, 2, 2, 1, 2};
    EXPECT_TRUE(Intersector::overlapConvexPolygons(big, small, &mtv));
    // Containment costs more than the shared width of 1: big must rise by 2 before its bottom edge
    // reaches small's top at y = 2. Moving along x would also take 2; the y axis is the one
    // reported.
    EXPECT_EQ(mtv.depth, 2.0f);
    expectNormal(mtv, 0, 1);
    // Polygon forms use the transformed vertices.
    Polygon pa(a), pd(d);
    EXPECT_FALSE(Intersector::overlapConvexPolygons(pa, pd));
    // Shifted left, pd spans x 1.5 to 2.5 and overlaps pa, which ends at 2, by 0.5.
    pd.translate(-3.5f, 0);
    EXPECT_TRUE(Intersector::overlapConvexPolygons(pa, pd, &mtv));
    EXPECT_FLOAT_EQ(mtv.depth, 0.5f);
    // Offsets into larger arrays.
    const std::vector<float> padded = {99, 99, 1, 0, 3, 0, 3, 2, 1, 2};
    // Offset 2 skips the (99, 99) pair and the count 8 is in floats; wrongly reading the padding
    // would change the depth.
    EXPECT_TRUE(Intersector::overlapConvexPolygons(a, 0, 8, padded, 2, 8, &mtv));
    EXPECT_EQ(mtv.depth, 1.0f);
}

TEST(Intersector2D, ConvexOverlapSeparatesTheShapes) {
    // Moving polygon 1 by normal * depth must leave the two just touching. (Offsets
    // avoid projections that share an end, where the direction is a tie.)
    const std::vector<float> tri = {0, 0, 3, 0, 1, 2};
    for (int k = 0; k < 12; k++) {
        // The square slides across the triangle in twelve steps, with some positions overlapping
        // and some possibly clear, so hit is taken from Boost and not assumed.
        const float dx = -1.5f + 0.3f * k + 0.01f, dy = 0.2f * k - 1.0f + 0.05f;
        std::vector<float> sq = {1 + dx, 0 + dy, 2 + dx, 0 + dy, 2 + dx, 1 + dy, 1 + dx, 1 + dy};
        MTV mtv;
        const bool hit = Intersector::overlapConvexPolygons(tri, sq, &mtv);
        EXPECT_EQ(hit, bg::intersects(toBoost(tri), toBoost(sq))) << k;
        if (!hit) continue;
        std::vector<float> moved = tri;
        for (size_t i = 0; i < moved.size(); i += 2) {
            // The extra 1e-3 is needed because shapes that just touch still count as overlapping
            // with depth 0.
            moved[i] += mtv.normal.x * (mtv.depth + 1e-3f);
            moved[i + 1] += mtv.normal.y * (mtv.depth + 1e-3f);
        }
        EXPECT_FALSE(Intersector::overlapConvexPolygons(moved, sq, nullptr)) << k;
    }
}

TEST(Intersector2D, ClippingMatchesBoost) {
    Polygon p1(std::vector<float>{0, 0, 0, 2, 2, 2, 2, 0});
    Polygon p2(std::vector<float>{1, 1, 1, 3, 3, 3, 3, 1});
    Polygon overlap;
    EXPECT_TRUE(Intersector::intersectPolygons(p1, p2, &overlap));
    // The squares share the region from (1, 1) to (2, 2), returned in the clockwise order of the
    // inputs.
    EXPECT_EQ(overlap.getVertices(), (std::vector<float>{1, 1, 1, 2, 2, 2, 2, 1}));
    // Counter-clockwise clip polygon: everything counts as outside.
    Polygon p2ccw(std::vector<float>{1, 1, 3, 1, 3, 3, 1, 3});
    EXPECT_FALSE(Intersector::intersectPolygons(p1, p2ccw, nullptr));
    // Shared edge or corner only.
    EXPECT_FALSE(Intersector::intersectPolygons(p1, Polygon(std::vector<float>{2, 0, 2, 2, 4, 2, 4, 0}), nullptr));
    EXPECT_FALSE(Intersector::intersectPolygons(p1, Polygon(std::vector<float>{2, 2, 2, 4, 4, 4, 4, 2}), nullptr));
    // An empty polygon gives false here, unlike the FloatArray form, which throws an index error.
    EXPECT_FALSE(Intersector::intersectPolygons(Polygon(), p1, nullptr));

    // A convex clip against Boost's intersection area (hexagon by a triangle).
    const std::vector<float> hex = {2, 0, 1, 1.7f, -1, 1.7f, -2, 0, -1, -1.7f, 1, -1.7f};  // ccw
    // Only the clip polygon, the second argument, has to be clockwise; the counter-clockwise
    // hexagon is clipped correctly as the first.
    const std::vector<float> triCw = {-2.5f, -1, 0, 2.5f, 2.5f, -1};                       // clockwise
    Polygon h(hex), t(triCw), out;
    ASSERT_TRUE(Intersector::intersectPolygons(h, t, &out));
    // The same triangle in reverse order, since Boost's polygon type expects counter-clockwise
    // input.
    std::vector<float> triCcw = {-2.5f, -1, 2.5f, -1, 0, 2.5f};
    std::vector<BPolygon> result;
    bg::intersection(toBoost(hex), toBoost(triCcw), result);
    // Two convex shapes meet in a single region, so one area describes the whole result.
    ASSERT_EQ(result.size(), 1u);
    EXPECT_NEAR(out.area(), bg::area(result[0]), 1e-4);
}

TEST(Intersector2D, ClippingIntoAnExistingPolygonRefreshesIt) {
    Polygon p1(std::vector<float>{0, 0, 0, 2, 2, 2, 2, 0});
    Polygon p2(std::vector<float>{1, 1, 1, 3, 3, 3, 3, 1});
    Polygon overlap(std::vector<float>{10, 10, 10, 11, 11, 11, 11, 10});
    const auto handle = overlap.getVerticesHandle();
    EXPECT_FALSE(overlap.contains(1.5f, 1.5f));  // caches the old transformed vertices
    EXPECT_TRUE(Intersector::intersectPolygons(p1, p2, &overlap));
    EXPECT_EQ(overlap.getVerticesHandle(), handle);  // same length: copied in place
    // Passes only if the in-place copy also marked the cached transformed vertices as out of date;
    // otherwise contains would still test the old square near 10.
    EXPECT_TRUE(overlap.contains(1.5f, 1.5f));
    // A different length gets a new array; a region of fewer than 3 points cannot be stored.
    Polygon tri(std::vector<float>{0, 0, 1, 0, 0, 1});
    // The triangle holds 6 floats and the overlap needs 8, so the stored array cannot be reused.
    EXPECT_TRUE(Intersector::intersectPolygons(p1, p2, &tri));
    EXPECT_EQ(tri.getVertexCount(), 4);
}

TEST(Intersector2D, FloatArrayPolygons) {
    ruv::utils::FloatArray a{0, 0, 4, 0, 4, 4, 0, 4};
    ruv::utils::FloatArray inside{1, 1, 2, 1, 2, 2};
    ruv::utils::FloatArray crossing{-1, 2, 5, 2, 5, 3, -1, 3};  // no vertex inside, edges cross
    ruv::utils::FloatArray apart{10, 10, 11, 10, 11, 11};
    // Containment is tested in both argument orders, since in each order only one of the polygons
    // has its vertices inside the other.
    EXPECT_TRUE(Intersector::intersectPolygons(a, inside));
    EXPECT_TRUE(Intersector::intersectPolygons(inside, a));
    EXPECT_TRUE(Intersector::intersectPolygons(a, crossing));
    EXPECT_TRUE(Intersector::intersectPolygonEdges(a, crossing));
    // The edge test alone misses containment, which is why the full polygon test also needs a
    // point check.
    EXPECT_FALSE(Intersector::intersectPolygonEdges(a, inside));
    EXPECT_FALSE(Intersector::intersectPolygons(a, apart));
    ruv::utils::FloatArray empty;
    EXPECT_THROW(Intersector::intersectPolygons(a, empty), ruv::IndexError);
    EXPECT_THROW(Intersector::intersectPolygons(empty, a), ruv::IndexError);
    EXPECT_THROW(Intersector::intersectPolygonEdges(empty, a), ruv::IndexError);
    EXPECT_THROW(Intersector::intersectPolygonEdges(a, empty), ruv::IndexError);
}

TEST(Intersector2D, PolygonEdgeWalks) {
    Polygon sq(std::vector<float>{0, 0, 2, 0, 2, 2, 0, 2});
    EXPECT_TRUE(Intersector::intersectSegmentPolygon(Vector2(-1, 1), Vector2(1, 1), sq));
    EXPECT_FALSE(Intersector::intersectSegmentPolygon(Vector2(0.5f, 0.5f), Vector2(1, 1), sq));  // inside, no edge
    EXPECT_FALSE(Intersector::intersectSegmentPolygon(Vector2(3, 0), Vector2(3, 5), sq));
    // The line form only asks whether an edge's line crosses the segment.
    EXPECT_TRUE(Intersector::intersectLinePolygon(Vector2(3, -1), Vector2(3, 1), sq));
    // No extended edge (x = 0, x = 2, y = 0 or y = 2) passes through a segment with x from 3 to 4
    // and y from 0.5 to 1.
    EXPECT_FALSE(Intersector::intersectLinePolygon(Vector2(3, 0.5f), Vector2(4, 1), sq));
    EXPECT_THROW(Intersector::intersectSegmentPolygon(Vector2(), Vector2(1, 1), Polygon()), ruv::IndexError);
    EXPECT_THROW(Intersector::intersectLinePolygon(Vector2(), Vector2(1, 1), Polygon()), ruv::IndexError);
}

TEST(Intersector2D, HotQueriesAllocateNothing) {
    const std::vector<float> a = {0, 0, 2, 0, 2, 2, 0, 2};
    const std::vector<float> b = {1, 0, 3, 0, 3, 2, 1, 2};
    Polygon p1(std::vector<float>{0, 0, 0, 2, 2, 2, 2, 0});
    Polygon p2(std::vector<float>{1, 1, 1, 3, 3, 3, 3, 1});
    // Eight floats match the four-vertex result, so clipping copies into the existing array and
    // does not replace it.
    Polygon overlap(std::vector<float>(8, 0.0f));
    Intersector::intersectPolygons(p1, p2, &overlap);  // warms the clipping buffers
    MTV mtv;
    Rectangle out;
    // Counting starts after the inputs and the warm-up call, so only the repeated queries are
    // measured.
    ruv::test::AllocScope scope;
    int hits = 0;
    for (int i = 0; i < 50; i++) {
        hits += Intersector::overlapConvexPolygons(a, b, &mtv);
        hits += Intersector::intersectRectangles(Rectangle(0, 0, 2, 2), Rectangle(1, 1, 2, 2), out);
        hits += Intersector::intersectSegmentCircle(Vector2(-2, 0.5f), Vector2(2, 0.5f), Circle(0, 0, 1), &mtv);
        hits += Intersector::intersectPolygons(p1, p2, &overlap);
    }
    EXPECT_EQ(scope.count(), 0);
    // Four queries hit in each of the 50 rounds; a query that returned early with false would make
    // the allocation check meaningless.
    EXPECT_EQ(hits, 200);
}

}  // namespace

}  // namespace test_intersector2d
