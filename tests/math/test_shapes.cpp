/*
 * Pins down how Rectangle and Circle behave at their boundaries, and how they merge, fit, parse,
 * compare and hash. The contact rules differ by case: a point on a rectangle's edge is inside, a
 * rectangle sharing an edge is not contained, and a circle touching the edges is. Point
 * containment and overlap are also checked against Boost.Geometry, with box() converting position
 * and size into two corners. Many setters return the rectangle itself, which lets expectRect check
 * the result of a call directly.
 */
#include "engine/math/Circle.h"
#include "engine/math/Rectangle.h"

#include "engine/utils/lang/Throwable.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point_xy.hpp>

#include <cmath>
#include <limits>
#include <vector>

namespace test_shapes {

using ruv::String;
using ruv::math::Circle;
using ruv::math::Rectangle;
using ruv::math::Vector2;

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BBox = bg::model::box<BPoint>;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Compares exactly, without tolerance, so expected values must be what float arithmetic really
// yields. NaN fails here even against NaN, which is why NaN results are tested with isnan instead.
void expectRect(const Rectangle& r, float x, float y, float w, float h) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, w);
    EXPECT_EQ(r.height, h);
}

// Boost wants the minimum and maximum corners, so width and height must not be negative. The far
// corner is added in float before it widens to double.
BBox box(const Rectangle& r) { return BBox(BPoint(r.x, r.y), BPoint(r.x + r.width, r.y + r.height)); }

TEST(Rectangle, PointContainmentIsClosedOnAllEdges) {
    const Rectangle r(0, 0, 10, 10);
    struct Case {
        float x, y;
        bool in;
    };
    // All four corners and a point on each edge count as inside. NaN is outside because every
    // ordered comparison with it is false.
    const Case cases[] = {{0, 0, true},    {10, 10, true},  {0, 10, true},  {10, 0, true},   {5, 0, true},
                          {0, 5, true},    {10, 5, true},   {5, 10, true},  {5, 5, true},    {-0.001f, 5, false},
                          {10.001f, 5, false}, {5, -0.001f, false}, {5, 10.001f, false}, {kNaN, 5, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(r.contains(c.x, c.y), c.in) << c.x << "," << c.y;
        EXPECT_EQ(r.contains(Vector2(c.x, c.y)), c.in);
        // Boost's covered_by is the closed-set reference.
        if (!std::isnan(c.x)) {
            EXPECT_EQ(bg::covered_by(BPoint(c.x, c.y), box(r)), c.in);
        }
    }
    // Through the shape interface.
    const ruv::math::Shape2D& s = r;
    EXPECT_TRUE(s.contains(10, 10));
}

TEST(Rectangle, RectangleContainmentIsStrict) {
    const Rectangle r(0, 0, 10, 10);
    EXPECT_FALSE(r.contains(Rectangle(0, 0, 10, 10)));  // equal
    EXPECT_FALSE(r.contains(Rectangle(0, 2, 5, 5)));    // shares the left edge
    EXPECT_FALSE(r.contains(Rectangle(2, 2, 8, 5)));    // shares the right edge
    // Spans 1 to 9 on both axes, clear of all four edges; touching even one edge is enough for a
    // false result.
    EXPECT_TRUE(r.contains(Rectangle(1, 1, 8, 8)));
    EXPECT_FALSE(r.contains(Rectangle(5, 5, 10, 1)));
    EXPECT_FALSE(r.contains(Rectangle(-5, -5, 20, 20)));
}

TEST(Rectangle, CircleContainmentAllowsContact) {
    const Rectangle r(0, 0, 10, 10);
    // This circle touches all four edges at once. Moving its centre to 4.9 puts its left side at
    // -0.1, outside.
    EXPECT_TRUE(r.contains(Circle(5, 5, 5)));
    EXPECT_FALSE(r.contains(Circle(5, 5, 5.01f)));
    EXPECT_FALSE(r.contains(Circle(4.9f, 5, 5)));
    EXPECT_TRUE(r.contains(Circle(2, 2, 1)));
}

// The scene graph, the map games and the hit tests rely on these exact boundaries.
TEST(Rectangle, OverlapsMeansInteriorsIntersect) {
    struct Case {
        Rectangle b;
        bool overlaps;
    };
    const Rectangle a(0, 0, 2, 2);
    // Shared edges and shared corners do not count as overlap, so tiles laid side by side do not
    // hit each other; starting at 1.99 instead of 2 is enough to overlap.
    const Case cases[] = {
        {{1, 1, 2, 2}, true},     {{2, 0, 2, 2}, false},     {{0, 2, 2, 2}, false},  {{2, 2, 1, 1}, false},
        {{-2, 0, 2, 2}, false},   {{0.5f, 0.5f, 1, 1}, true}, {{-1, -1, 4, 4}, true}, {{1.99f, 1.99f, 1, 1}, true},
        {{3, 3, 1, 1}, false},    {{0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a.overlaps(c.b), c.overlaps) << c.b.toString().toUtf8();
        EXPECT_EQ(c.b.overlaps(a), c.overlaps) << "symmetric " << c.b.toString().toUtf8();
        // The zero-size rectangle has no interior to compare, so only the table decides that case.
        if (c.b.width > 0) {
            // Interiors intersect exactly when the boxes intersect and do not merely touch.
            const bool boost = bg::intersects(box(a), box(c.b)) && !bg::touches(box(a), box(c.b));
            EXPECT_EQ(boost, c.overlaps) << c.b.toString().toUtf8();
        }
    }
}

TEST(Rectangle, Merge) {
    Rectangle r(0, 0, 1, 1);
    // The union runs from 0 to 3 in x and from -1 to 1 in y, hence width 3 and height 2.
    expectRect(r.merge(Rectangle(2, -1, 1, 1)), 0, -1, 3, 2);
    Rectangle p(0, 0, 4, 4);
    expectRect(p.merge(2, 2), 0, 0, 4, 4);  // a point inside changes nothing
    expectRect(p.merge(Vector2(-1, 5)), -1, 0, 5, 5);
    Rectangle q(1, 1, 1, 1);
    const Vector2 pts[] = {{0, 3}, {4, -2}, {2, 2}};
    // The points stretch the rectangle to 0..4 in x and -2..3 in y; (2, 2) adds nothing.
    expectRect(q.merge(pts), 0, -2, 4, 5);
    Rectangle e(1, 2, 3, 4);
    // An empty span leaves the rectangle as it was.
    expectRect(e.merge(std::span<const Vector2>()), 1, 2, 3, 4);
    Rectangle n(0, 0, 1, 1);
    n.merge(kNaN, 0);
    EXPECT_TRUE(std::isnan(n.x));  // NaN wins in the float minimum
}

TEST(Rectangle, AspectAndFitting) {
    EXPECT_EQ(Rectangle(0, 0, 4, 2).getAspectRatio(), 2.0f);
    // A zero height gives NaN, where a plain float division of 4 by 0 would give infinity.
    EXPECT_TRUE(std::isnan(Rectangle(0, 0, 4, 0).getAspectRatio()));
    Rectangle wide(0, 0, 4, 2);
    // Fitting inside uses the smaller scale, 10 / 4 = 2.5, giving 10 by 5 centred at y = (10 - 5)
    // / 2.
    expectRect(wide.fitInside(Rectangle(0, 0, 10, 10)), 0, 2.5f, 10, 5);
    Rectangle wide2(0, 0, 4, 2);
    // Fitting outside uses the larger scale, 10 / 2 = 5, giving 20 by 10, so x = (10 - 20) / 2 =
    // -5.
    expectRect(wide2.fitOutside(Rectangle(0, 0, 10, 10)), -5, 0, 20, 10);
    Rectangle tall(0, 0, 1, 2);
    expectRect(tall.fitInside(Rectangle(10, 10, 4, 4)), 11, 10, 2, 4);
    Rectangle flat(0, 0, 3, 0);
    flat.fitInside(Rectangle(0, 0, 4, 4));
    EXPECT_TRUE(std::isnan(flat.height));
    Vector2 c;
    Rectangle(1, 1, 2, 4).getCenter(c);
    EXPECT_EQ(c, Vector2(2, 3));
    Rectangle s(0, 0, 2, 4);
    // The centre moves and the size stays: x = 5 - 2 / 2 and y = 5 - 4 / 2.
    expectRect(s.setCenter(Vector2(5, 5)), 4, 3, 2, 4);
    EXPECT_EQ(Rectangle(0, 0, 2, 3).area(), 6.0f);
    EXPECT_EQ(Rectangle(0, 0, 2, 3).perimeter(), 10.0f);
}

TEST(Rectangle, TextForm) {
    EXPECT_EQ(Rectangle(1, 2, 3, 4).toString(), String(u"[1.0,2.0,3.0,4.0]"));
    Rectangle r;
    expectRect(r.fromString(String(u"[1.0,2.0,3.0,4.0]")), 1, 2, 3, 4);
    expectRect(r.fromString(String(u"[ -1.5 ,2e1,0,1E-1]")), -1.5f, 20, 0, 0.1f);
    for (const char16_t* bad : {u"1.0,2.0,3.0,4.0", u"[1,2,3]", u"[a,2,3,4]", u"[1,2,3,4", u"", u"[,,,]", u"[1,2,3,4,5]"}) {
        Rectangle k(9, 9, 9, 9);
        try {
            k.fromString(String(bad));
            // Records the failure without leaving the test, so the remaining strings are still
            // tried.
            ADD_FAILURE() << String(bad).toUtf8();
        } catch (const ruv::RuvRuntimeException& e) {
            EXPECT_EQ(e.getMessage(), String(u"Malformed Rectangle: ") + String(bad));
        }
        // A rejected string must change no field, even when its first numbers are readable, as in
        // [1,2,3].
        expectRect(k, 9, 9, 9, 9);
    }
}

TEST(Rectangle, EqualityByRawBits) {
    EXPECT_EQ(Rectangle(1, 2, 3, 4), Rectangle(1, 2, 3, 4));
    // 0.0f and -0.0f compare equal as floats but differ in the sign bit, so here they are unequal
    // and hash differently. For the same reason a NaN equals another NaN with the same bits.
    EXPECT_FALSE(Rectangle(0, 0, 1, 1) == Rectangle(-0.0f, 0, 1, 1));
    EXPECT_NE(Rectangle(0, 0, 1, 1).hashCode(), Rectangle(-0.0f, 0, 1, 1).hashCode());
    EXPECT_TRUE(Rectangle(kNaN, 0, 1, 1).equals(Rectangle(kNaN, 0, 1, 1)));
    // h = 1, then 31*h + bits for height, width, x, y
    int32_t h = 1;
    // The bit patterns of 4, 3, 1 and 2. The arithmetic is unsigned because the hash is meant to
    // wrap and signed overflow is undefined.
    for (uint32_t bits : {0x40800000u, 0x40400000u, 0x3f800000u, 0x40000000u}) {
        h = static_cast<int32_t>(31u * static_cast<uint32_t>(h) + bits);
    }
    EXPECT_EQ(Rectangle(1, 2, 3, 4).hashCode(), h);
    // A subclass is never equal to a plain rectangle.
    struct Tagged : Rectangle {
        using Rectangle::Rectangle;
        int tag = 0;
    };
    EXPECT_FALSE(Rectangle(1, 2, 3, 4).equals(Tagged(1, 2, 3, 4)));
}

TEST(Rectangle, SharedScratchAndChaining) {
    Rectangle::tmp.set(1, 2, 3, 4);
    expectRect(Rectangle::tmp, 1, 2, 3, 4);
    EXPECT_NE(&Rectangle::tmp, &Rectangle::tmp2);
    Rectangle r;
    // setSize with one argument sets both sides, replacing the 3 and 4 set just before.
    Rectangle& same = r.setX(1).setY(2).setWidth(3).setHeight(4).setSize(5);
    EXPECT_EQ(&same, &r);
    expectRect(r, 1, 2, 5, 5);
}

TEST(Rectangle, HotTestsAllocateNothing) {
    const Rectangle a(0, 0, 2, 2), b(1, 1, 2, 2);
    Rectangle m(0, 0, 1, 1);
    ruv::test::AllocScope scope;
    int hits = 0;
    for (int i = 0; i < 100; i++) {
        hits += a.overlaps(b) + a.contains(1.0f, 1.0f) + a.contains(b);
        m.merge(b);
    }
    EXPECT_EQ(scope.count(), 0);
    // Each round adds 2: the overlap and the point count, but b reaches to 3 and is not contained
    // in a.
    EXPECT_EQ(hits, 200);
}

TEST(Circle, PointsAndCircles) {
    const Circle c(0, 0, 2);
    EXPECT_TRUE(c.contains(2, 0));  // boundary
    EXPECT_TRUE(c.contains(Vector2(0, -2)));
    // The squared distance is 2.25 + 2.25 = 4.5, above the squared radius 4.
    EXPECT_FALSE(c.contains(1.5f, 1.5f));
    // The centre distance 4 equals the sum of the radii, and overlap needs it to be smaller.
    EXPECT_FALSE(c.overlaps(Circle(4, 0, 2)));  // touching from outside
    EXPECT_TRUE(c.overlaps(Circle(3.99f, 0, 2)));
    EXPECT_TRUE(c.contains(Circle(0, 0, 2)));  // an equal circle
    EXPECT_TRUE(c.contains(Circle(1, 0, 1)));  // touching from inside
    EXPECT_FALSE(c.contains(Circle(1.01f, 0, 1)));
    EXPECT_FALSE(c.contains(Circle(0, 0, 3)));
    // A circle of radius zero contains nothing, not even its equal.
    EXPECT_FALSE(Circle(1, 1, 0).contains(Circle(1, 1, 0)));
}

TEST(Circle, ConstructionAndMeasures) {
    // The second point lies on the circle, so the radius is the length of (3, 4).
    const Circle e(Vector2(1, 1), Vector2(4, 5));
    EXPECT_EQ(e.radius, 5.0f);
    EXPECT_EQ(e.x, 1.0f);
    Circle c;
    c.set(Vector2(2, 3), 4);
    c.setPosition(5, 6);
    c.setRadius(2);
    EXPECT_EQ(c, Circle(5, 6, 2));
    EXPECT_EQ(c.circumference(), 2 * 6.2831855f);
    EXPECT_EQ(c.area(), 4 * 3.1415927f);
    EXPECT_EQ(Circle(1, 2.5f, 3).toString(), String(u"1.0,2.5,3.0"));
}

TEST(Circle, EqualityComparesAsFloats) {
    EXPECT_TRUE(Circle(0, 0, 1).equals(Circle(-0.0f, 0, 1)));
    // Unlike Rectangle, fields are compared as floats, so NaN makes two separate circles unequal.
    // Comparing an object with itself still gives true.
    EXPECT_FALSE(Circle(kNaN, 0, 1).equals(Circle(kNaN, 0, 1)));
    const Circle self(kNaN, 0, 1);
    EXPECT_TRUE(self.equals(self));
    int32_t h = 1;
    // The order is radius, x, y with multiplier 41.
    for (uint32_t bits : {0x40400000u, 0x3f800000u, 0x40000000u}) h = static_cast<int32_t>(41u * static_cast<uint32_t>(h) + bits);
    EXPECT_EQ(Circle(1, 2, 3).hashCode(), h);
}

}  // namespace

}  // namespace test_shapes
