/*
 * Checks the polygon and triangle helpers of GeometryUtils and the Polygon class, which wraps a
 * vertex array with position, origin, scale and rotation. Shapes are flat float arrays of x, y
 * pairs, and toBoost turns the same array into a Boost ring so that area, centroid and point tests
 * have an independent reference. Other cases use values worked out by hand, such as exact winding
 * signs, error messages and degenerate input. The later Polygon tests follow its cached state:
 * world vertices and bounds are kept until a setter or dirty() makes them stale, then recomputed
 * into the same storage.
 */
#include "engine/math/GeometryUtils.h"
#include "engine/math/MathUtils.h"
#include "engine/math/Polygon.h"

#include "engine/utils/lang/Throwable.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <vector>

namespace test_polygon {

using ruv::String;
using ruv::math::GeometryUtils;
using ruv::math::MathUtils;
using ruv::math::Polygon;
using ruv::math::Rectangle;
using ruv::math::Vector2;

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
// Counter-clockwise, open rings (the first point is not repeated).
using BPolygon = bg::model::polygon<BPoint, false, false>;

namespace {

// Keeps the vertex order. BPolygon is declared counter-clockwise, so a clockwise array would give
// a negative bg::area and the comparisons with Boost would no longer hold.
BPolygon toBoost(const std::vector<float>& v) {
    BPolygon p;
    // The bound i + 1 < size makes an unpaired last float drop out instead of being read past the
    // end.
    for (size_t i = 0; i + 1 < v.size(); i += 2) bg::append(p.outer(), BPoint(v[i], v[i + 1]));
    return p;
}

// Concave test shapes, counter-clockwise.
const std::vector<float> kL = {0, 0, 4, 0, 4, 1, 1, 1, 1, 3, 0, 3};
// An eight-vertex star whose inner corners lie at (±1, ±1). Each edge adds 3 to the cross-product
// sum, so the area is 8 * 3 / 2 = 12 and the centroid is the origin.
const std::vector<float> kStar = {0, -3, 1, -1, 3, 0, 1, 1, 0, 3, -1, 1, -3, 0, -1, -1};
const std::vector<float> kSquare = {0, 0, 1, 0, 1, 1, 0, 1};

TEST(GeometryUtils, PolygonAreaAndCentroidMatchBoost) {
    for (const auto& shape : {kL, kStar, kSquare}) {
        // The helpers take an offset and a count in floats, not in vertices: kL has 6 corners and
        // n = 12.
        const int32_t n = static_cast<int32_t>(shape.size());
        const BPolygon b = toBoost(shape);
        EXPECT_NEAR(GeometryUtils::polygonArea(shape, 0, n), bg::area(b), 1e-5);
        BPoint c;
        bg::centroid(b, c);
        Vector2 got;
        GeometryUtils::polygonCentroid(shape, 0, n, got);
        EXPECT_NEAR(got.x, c.x(), 1e-5);
        EXPECT_NEAR(got.y, c.y(), 1e-5);
        // Reversed order: negative area, same centroid.
        std::vector<float> rev = shape;
        // Reversal swaps whole x, y pairs. Swapping single floats would also exchange x with y and
        // mirror the shape, which would move the centroid.
        GeometryUtils::reverseVertices(rev, 0, n);
        EXPECT_NEAR(GeometryUtils::polygonArea(rev, 0, n), -bg::area(b), 1e-5);
        EXPECT_TRUE(GeometryUtils::isClockwise(rev, 0, n));
        EXPECT_FALSE(GeometryUtils::isClockwise(shape, 0, n));
    }
}

// Area is signed: counter-clockwise is positive and clockwise negative. The unit squares give
// exactly 1 and -1 in float, so plain equality is enough.
TEST(GeometryUtils, WindingAndRanges) {
    const std::vector<float> cw = {0, 0, 0, 1, 1, 1, 1, 0};
    EXPECT_EQ(GeometryUtils::polygonArea(kSquare, 0, 8), 1.0f);
    EXPECT_EQ(GeometryUtils::polygonArea(cw, 0, 8), -1.0f);
    EXPECT_TRUE(GeometryUtils::isClockwise(cw, 0, 8));
    // Two floats are a single point and zero floats are none; neither encloses an area, so neither
    // counts as clockwise.
    EXPECT_FALSE(GeometryUtils::isClockwise(cw, 0, 2));
    EXPECT_FALSE(GeometryUtils::isClockwise(cw, 0, 0));
    EXPECT_TRUE(GeometryUtils::isCCW(kSquare, 0, 8));
    // A range inside a larger array.
    const std::vector<float> padded = {9, 9, 0, 0, 1, 0, 1, 1, 0, 1, 9};
    EXPECT_EQ(GeometryUtils::polygonArea(padded, 2, 8), 1.0f);
    // Offset 4 plus count 8 ends at 12, beyond the 11 floats of the array. The next line covers a
    // negative offset; both must raise IndexError.
    EXPECT_THROW(GeometryUtils::polygonArea(padded, 4, 8), ruv::IndexError);
    EXPECT_THROW(GeometryUtils::polygonArea(padded, -2, 4), ruv::IndexError);
    std::vector<float> e = cw;
    GeometryUtils::ensureCCW(e);
    // The pairs of cw come out in opposite order, so the last corner (1, 0) is now first. The
    // start vertex therefore changes along with the winding.
    EXPECT_EQ(e, (std::vector<float>{1, 0, 1, 1, 0, 1, 0, 0}));
    GeometryUtils::ensureCCW(e);  // already counter-clockwise: unchanged
    EXPECT_EQ(e, (std::vector<float>{1, 0, 1, 1, 0, 1, 0, 0}));
    GeometryUtils::ensureClockwise(e);
    EXPECT_TRUE(GeometryUtils::isClockwise(e, 0, 8));
}

TEST(GeometryUtils, ReverseVertices) {
    std::vector<float> v = {9, 9, 1, 2, 3, 4, 5, 6};
    // Starts at float 2 and covers three pairs: (1, 2) and (5, 6) trade places, (3, 4) in the
    // middle stays, and the leading 9, 9 lies outside the range.
    GeometryUtils::reverseVertices(v, 2, 6);
    EXPECT_EQ(v, (std::vector<float>{9, 9, 5, 6, 3, 4, 1, 2}));
    std::vector<float> even = {1, 2, 3, 4, 5, 6, 7, 8};
    GeometryUtils::reverseVertices(even, 0, 8);
    EXPECT_EQ(even, (std::vector<float>{7, 8, 5, 6, 3, 4, 1, 2}));
    EXPECT_THROW(GeometryUtils::reverseVertices(even, 2, 8), ruv::IndexError);
}

TEST(GeometryUtils, CentroidFailuresAndDegenerates) {
    // Starts away from the origin so that the (0, 0) expected below proves that the call wrote its
    // output.
    Vector2 c(5, 5);
    const std::vector<float> line = {0, 0, 1, 1, 2, 2};
    // Colinear points have zero area, and the centroid formula divides by the area. The result is
    // defined as (0, 0) here, not NaN.
    GeometryUtils::polygonCentroid(line, 0, 6, c);
    EXPECT_EQ(c, Vector2(0, 0));
    Vector2 sq;
    GeometryUtils::polygonCentroid(kSquare, 0, 8, sq);
    EXPECT_EQ(sq, Vector2(0.5f, 0.5f));
    try {
        // Four floats are only two corners. FAIL() is reached only if the call does not throw, and
        // the catch then pins the exact message.
        GeometryUtils::polygonCentroid(kSquare, 0, 4, c);
        FAIL();
    } catch (const ruv::ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"A polygon must have 3 or more coordinate pairs.");
    }
}

TEST(GeometryUtils, Triangles) {
    Vector2 out;
    GeometryUtils::triangleCentroid(0, 0, 3, 0, 0, 3, out);
    EXPECT_EQ(out, Vector2(1, 1));
    GeometryUtils::triangleCircumcenter(0, 0, 2, 0, 0, 2, out);
    EXPECT_EQ(out, Vector2(1, 1));
    GeometryUtils::triangleCircumcenter(1, 1, 5, 2, 2, 6, out);
    const float r = GeometryUtils::triangleCircumradius(1, 1, 5, 2, 2, 6);
    // The circumcenter is equally far from each corner, so comparing the three distances with the
    // radius checks both functions without a known center.
    for (const Vector2& p : {Vector2(1, 1), Vector2(5, 2), Vector2(2, 6)}) EXPECT_NEAR(out.dst(p), r, 1e-4f);
    try {
        GeometryUtils::triangleCircumcenter(0, 0, 1, 1, 2, 2, out);
        FAIL();
    } catch (const ruv::ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"Triangle points must not be colinear.");
    }
    // All three branches of the bisector intersection.
    EXPECT_FLOAT_EQ(GeometryUtils::triangleCircumradius(0, 0, 2, 0, 0, 2), std::sqrt(2.0f));
    // The same right triangle listed from another corner, so the first edge is now vertical. The
    // hypotenuse is 2 * sqrt(2) long and the radius is half of that.
    EXPECT_FLOAT_EQ(GeometryUtils::triangleCircumradius(0, 2, 0, 0, 2, 0), std::sqrt(2.0f));
    // General branch against R = abc / (4 * area).
    EXPECT_FLOAT_EQ(GeometryUtils::triangleCircumradius(0, 0, 1, 3, 4, 1), std::sqrt(13.0f * 17 * 10) / (4 * 5.5f));
    EXPECT_EQ(GeometryUtils::triangleArea(0, 0, 4, 0, 0, 3), 6.0f);
    // The same triangle in clockwise order still gives +6: unlike polygonArea, triangleArea
    // carries no sign.
    EXPECT_EQ(GeometryUtils::triangleArea(0, 0, 0, 3, 4, 0), 6.0f);
    EXPECT_TRUE(GeometryUtils::colinear(0, 0, 1, 1, 3, 3));
    EXPECT_FALSE(GeometryUtils::colinear(0, 0, 1, 1, 3, 3.01f));
    // Quality as defined: nearest vertex distance from the origin over the circumradius.
    EXPECT_FLOAT_EQ(GeometryUtils::triangleQuality(1, 0, 3, 0, 1, 2), 1 / std::sqrt(2.0f));
    // Halfway between the centroids of (1, 2, 3) and (1, 4, 3).
    GeometryUtils::quadrilateralCentroid(0, 0, 3, 0, 3, 3, 0, 3, out);
    // The two triangles have centroids (2, 1) and (1, 2), whose midpoint is (1.5, 1.5).
    EXPECT_FLOAT_EQ(out.x, 1.5f);
    EXPECT_FLOAT_EQ(out.y, 1.5f);
}

TEST(GeometryUtils, Barycentric) {
    const Vector2 a(0, 0), b(4, 0), c(0, 4);
    Vector2 bc;
    // The result holds the weight of b in x and the weight of c in y; the weight of a is what is
    // left to 1. For (1, 2) that is 1/4 and 2/4, leaving 0.25 for a.
    GeometryUtils::toBarycoord(Vector2(1, 2), a, b, c, bc);
    EXPECT_FLOAT_EQ(bc.x, 0.25f);
    EXPECT_FLOAT_EQ(bc.y, 0.5f);
    Vector2 back;
    GeometryUtils::fromBarycoord(bc, a, b, c, back);
    EXPECT_EQ(back, Vector2(1, 2));
    EXPECT_EQ(GeometryUtils::fromBarycoord(bc, 10.0f, 20.0f, 30.0f), 0.25f * 10 + 0.25f * 20 + 0.5f * 30);
    // Points on an edge or a corner count as inside: a weight of 0 and a sum of exactly 1 are both
    // accepted.
    for (const Vector2& edge : {Vector2(0, 0.5f), Vector2(0.5f, 0), Vector2(0.5f, 0.5f), Vector2(0, 0)}) {
        EXPECT_TRUE(GeometryUtils::barycoordInsideTriangle(edge));
    }
    EXPECT_FALSE(GeometryUtils::barycoordInsideTriangle(Vector2(0.6f, 0.5f)));
    EXPECT_FALSE(GeometryUtils::barycoordInsideTriangle(Vector2(-0.01f, 0.5f)));
    // With three equal corners the denominator is 0, and 0 / 0 gives NaN rather than an error.
    GeometryUtils::toBarycoord(Vector2(1, 1), a, a, a, bc);
    EXPECT_TRUE(std::isnan(bc.x));
}

TEST(GeometryUtils, LowestPositiveRoot) {
    EXPECT_EQ(GeometryUtils::lowestPositiveRoot(1, 0, -4), 2.0f);
    EXPECT_TRUE(std::isnan(GeometryUtils::lowestPositiveRoot(1, 0, 4)));
    // Both roots, -1 and -2, are negative, so the answer is NaN, just as for the equation above
    // that has no real root.
    EXPECT_TRUE(std::isnan(GeometryUtils::lowestPositiveRoot(1, 3, 2)));
    EXPECT_EQ(GeometryUtils::lowestPositiveRoot(1, -5, 6), 2.0f);
    EXPECT_EQ(GeometryUtils::lowestPositiveRoot(-1, 5, -6), 2.0f);  // negative a swaps the roots
}

TEST(Polygon, Construction) {
    Polygon empty;
    EXPECT_EQ(empty.getVertexCount(), 0);
    EXPECT_FALSE(empty.contains(0, 0));
    EXPECT_THROW(empty.getBoundingRectangle(), ruv::IndexError);
    try {
        Polygon bad(std::vector<float>{0, 0, 1, 1});
        FAIL();
    } catch (const ruv::ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"polygons must contain at least 3 points.");
    }
    Polygon p(kSquare);
    const auto before = p.getVerticesHandle();
    EXPECT_THROW(p.setVertices(std::vector<float>{1, 2}), ruv::ArgumentError);
    EXPECT_EQ(p.getVerticesHandle(), before);  // unchanged on failure
    // Seven floats pass the minimum of six and count as 7 / 2 = 3 vertices. The unpaired float
    // causes an error only once the vertices are transformed.
    Polygon odd(std::vector<float>{0, 0, 1, 0, 1, 1, 5});
    EXPECT_EQ(odd.getVertexCount(), 3);
    EXPECT_THROW(odd.getTransformedVertices(), ruv::IndexError);
}

TEST(Polygon, KeepsTheCallersArray) {
    auto verts = std::make_shared<std::vector<float>>(kSquare);
    Polygon p(verts);
    EXPECT_EQ(&p.getVertices(), verts.get());
    EXPECT_TRUE(p.contains(0.5f, 0.5f));
    (*verts)[2] = 0.25f;  // (1, 0) -> (0.25, 0)
    (*verts)[4] = 0.25f;  // (1, 1) -> (0.25, 1)
    EXPECT_TRUE(p.contains(0.5f, 0.5f)) << "cached until dirty()";
    // Writing through the shared array does not tell the polygon anything. After dirty() the
    // narrowed shape, x from 0 to 0.25, is used and (0.5, 0.5) falls outside.
    p.dirty();
    EXPECT_FALSE(p.contains(0.5f, 0.5f));
}

TEST(Polygon, Transform) {
    Polygon p(std::vector<float>{1, 0, 2, 1, 0, 3});
    p.setRotation(90);
    Vector2 v;
    EXPECT_EQ(p.getVertex(0, v), Vector2(0, 1));  // sinDeg(90) and cosDeg(90) are exact
    p.setRotation(0);
    p.setScale(2, 2);
    p.setOrigin(1, 1);
    // Relative to the origin (1, 1), vertex (2, 1) is (1, 0); doubled it is (2, 0), and adding the
    // origin back gives (3, 1).
    EXPECT_EQ(p.getVertex(1, v), Vector2(3, 1));
    p.setScale(1, 1);
    // scale() adds to both factors rather than multiplying them: 1 + 0.5 = 1.5.
    p.scale(0.5f);
    EXPECT_EQ(p.getScaleX(), 1.5f);
    EXPECT_EQ(p.getScaleY(), 1.5f);
    p.setScale(1, 1);
    p.setOrigin(0, 0);
    p.setPosition(10, 20);
    p.translate(1, 1);
    EXPECT_EQ(p.getVertex(2, v), Vector2(11, 24));
    p.rotate(45);
    p.rotate(45);
    EXPECT_EQ(p.getRotation(), 90.0f);
    // Scale, then rotate about the origin, then move: (2,1) - (1,1) = (1,0) * (2,3) = (2,0) -> (0,2) -> +(1,1) +pos
    Polygon q(std::vector<float>{2, 1, 5, 5, 0, 9});
    q.setOrigin(1, 1);
    q.setScale(2, 3);
    q.setRotation(90);
    q.setPosition(100, 0);
    EXPECT_EQ(q.getVertex(0, v), Vector2(101, 3));
    // Arbitrary angles follow the sine table.
    q.setRotation(30);
    q.getVertex(0, v);
    EXPECT_NEAR(v.x, 100 + 1 + 2 * std::cos(30 * std::numbers::pi / 180), 1e-3);
    EXPECT_NEAR(v.y, 1 + 2 * std::sin(30 * std::numbers::pi / 180), 1e-3);
}

TEST(Polygon, VertexIndexErrors) {
    Polygon p(kSquare);
    Vector2 v;
    for (int32_t bad : {4, -1}) {
        try {
            p.getVertex(bad, v);
            FAIL();
        } catch (const ruv::ArgumentError& e) {
            EXPECT_EQ(e.getMessage(), String(u"the vertex ") + ruv::num::toString(bad) + u" doesn't exist");
        }
        EXPECT_THROW(p.setVertex(bad, 0, 0), ruv::ArgumentError);
    }
    p.setVertex(3, 0, 2);
    EXPECT_EQ(p.getVertex(3, v), Vector2(0, 2));
}

TEST(Polygon, ContainsHalfOpenEdgesAndAgreesWithBoost) {
    Polygon sq(kSquare);
    // The lower edge belongs to the square and the upper one does not, so of two squares stacked
    // on each other only one claims a point on the shared edge.
    EXPECT_TRUE(sq.contains(0.5f, 0));   // lower edge inside
    EXPECT_FALSE(sq.contains(0.5f, 1));  // upper edge outside
    EXPECT_TRUE(sq.contains(Vector2(0.5f, 0.5f)));
    EXPECT_FALSE(sq.contains(1.5f, 0.5f));
    for (const auto& shape : {kL, kStar}) {
        Polygon p(shape);
        const BPolygon b = toBoost(shape);
        // Covers -4 to 4 in steps of 0.1, which is 81 * 81 points per shape and reaches beyond the
        // outlines of both.
        for (int i = -40; i <= 40; i++) {
            for (int j = -40; j <= 40; j++) {
                // Off-grid points never lie on an edge, where the rules may differ.
                const float x = i * 0.1f + 0.0137f, y = j * 0.1f + 0.0071f;
                ASSERT_EQ(p.contains(x, y), bg::within(BPoint(x, y), b)) << x << "," << y;
            }
        }
    }
}

TEST(Polygon, AreaCentroidBounds) {
    Polygon p(kL);
    p.setPosition(1, 1);
    EXPECT_FLOAT_EQ(p.area(), 6.0f);
    Vector2 c;
    p.getCentroid(c);
    BPoint bc;
    bg::centroid(toBoost(kL), bc);
    EXPECT_NEAR(c.x, bc.x() + 1, 1e-5);
    EXPECT_NEAR(c.y, bc.y() + 1, 1e-5);
    const Rectangle& r = p.getBoundingRectangle();
    EXPECT_EQ(r, Rectangle(1, 1, 4, 3));
    p.translate(1, 0);
    // The polygon hands out a reference to one rectangle that it reuses, so r shows the moved
    // bounds afterwards. Callers who need the old bounds must copy them.
    EXPECT_EQ(&p.getBoundingRectangle(), &r);
    EXPECT_EQ(r, Rectangle(2, 1, 4, 3));
    Polygon cw(std::vector<float>{0, 0, 0, 1, 1, 1, 1, 0});
    EXPECT_EQ(cw.area(), -1.0f);
}

TEST(Polygon, CleanQueriesAllocateNothing) {
    Polygon p(kStar);
    p.setRotation(10);
    // Forces the first transform before counting starts, so that the allocation of the world array
    // is not charged to the loop.
    const std::vector<float>* first = &p.getTransformedVertices();
    ruv::test::AllocScope scope;
    int hits = 0;
    // Each round adds 1 for the point being inside and 1 for a positive width, hence 200 after 100
    // rounds.
    for (int i = 0; i < 100; i++) hits += p.contains(0.1f, 0.1f) + (p.getBoundingRectangle().width > 0);
    p.setRotation(20);
    EXPECT_EQ(&p.getTransformedVertices(), first);  // the same array, recomputed in place
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(hits, 200);
}

}  // namespace

}  // namespace test_polygon
