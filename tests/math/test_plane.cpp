// Plane: construction forms (which normalise and which do not), point sides and the
// side enumeration.

#include "engine/math/Plane.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test_plane {

using namespace ruv::math;
using ruv::String;
using Side = Plane::PlaneSide;

namespace {

TEST(PlaneTest, ConstructionForms) {
    // The constructor normalises the normal but keeps d as given, while the four-number set below
    // stores both unchanged.
    const Plane a(Vector3(0, 2, 0), 3);
    EXPECT_TRUE(a.normal.idt(Vector3(0, 1, 0)));
    EXPECT_EQ(3.0f, a.d);
    Plane b;
    b.set(0, 2, 0, 3);
    EXPECT_TRUE(b.normal.idt(Vector3(0, 2, 0)));
    // Through (0, 5, 0) with normal +y: d = -5.
    EXPECT_EQ(-5.0f, Plane(Vector3(0, 3, 0), Vector3(0, 5, 0)).d);
    // set takes the point first, the constructor above the normal first. The normal keeps its
    // length here, so d is -(2 * 5) = -10.
    b.set(Vector3(0, 5, 0), Vector3(0, 2, 0));
    EXPECT_EQ(-10.0f, b.d);
    b.set(1, 2, 3, 0, 0, 2);
    EXPECT_EQ(-6.0f, b.d);
    Plane c;
    c.set(a);
    EXPECT_TRUE(c.normal.idt(a.normal));
    EXPECT_EQ(a.d, c.d);
    // getNormal returns a reference to the field itself, so later changes to the plane show
    // through it.
    EXPECT_EQ(&c.normal, &c.getNormal());
}

TEST(PlaneTest, ThreePointsFollowTheWinding) {
    // Counter-clockwise seen from +z: the normal points to +z.
    const Plane ccw(Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(0, 1, 1));
    // The edges (1, 0, 0) and (0, 1, 0) have the cross product (0, 0, 1), and d = -1 puts the
    // plane at z = 1. Swapping two points flips the normal.
    EXPECT_TRUE(ccw.normal.epsilonEquals(0, 0, 1, 1e-7f)) << ccw.toString();
    EXPECT_EQ(-1.0f, ccw.d);
    const Plane cw(Vector3(0, 0, 1), Vector3(0, 1, 1), Vector3(1, 0, 1));
    EXPECT_TRUE(cw.normal.epsilonEquals(0, 0, -1, 1e-7f));
    // Collinear points: a zero normal and d = 0.
    const Plane flat(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(2, 2, 2));
    // Parallel edges have a zero cross product, and normalising it must leave zero rather than
    // produce NaN.
    EXPECT_TRUE(flat.normal.isZero());
    EXPECT_EQ(0.0f, flat.d);
}

TEST(PlaneTest, TestPointAndFacing) {
    // The signed distance is y - 5, so y = 6 gives 1 (front) and y = 4 gives -1 (back). NaN is
    // neither zero nor negative and counts as front.
    Plane p(Vector3(0, 1, 0), -5);
    struct Case {
        Vector3 point;
        Side side;
    };
    for (const Case& c : {Case{{0, 5, 0}, Side::OnPlane}, Case{{7, 6, -3}, Side::Front}, Case{{0, 4, 0}, Side::Back},
                          Case{{0, NAN, 0}, Side::Front}}) {
        EXPECT_EQ(c.side, p.testPoint(c.point)) << c.point.toString();
        EXPECT_EQ(c.side, p.testPoint(c.point.x, c.point.y, c.point.z));
    }
    // A distance of -0 is on the plane too.
    Plane z;
    z.set(0, 0, 1, 0);
    EXPECT_EQ(Side::OnPlane, z.testPoint(0, 0, -0.0f));
    EXPECT_EQ(2.0f, p.distance(Vector3(1, 7, 1)));
    EXPECT_TRUE(p.isFrontFacing(Vector3(0, -1, 0)));
    // Facing depends on the dot product of normal and direction being at most zero; d plays no
    // part, and NaN fails the comparison.
    EXPECT_TRUE(p.isFrontFacing(Vector3(1, 0, 0)));  // perpendicular
    EXPECT_FALSE(p.isFrontFacing(Vector3(0, 1, 0)));
    EXPECT_FALSE(p.isFrontFacing(Vector3(0, NAN, 0)));
    EXPECT_EQ(String(u"(0.0,1.0,0.0), -5.0"), p.toString());
}

TEST(PlaneTest, SideEnumeration) {
    const auto& values = Plane::planeSideValues();
    ASSERT_EQ(3u, values.size());
    EXPECT_EQ(Side::OnPlane, values[0]);
    EXPECT_EQ(Side::Back, values[1]);
    EXPECT_EQ(Side::Front, values[2]);
    for (const Side s : values) EXPECT_EQ(s, Plane::planeSideValueOf(Plane::planeSideName(s)));
    // Names must match exactly, including upper and lower case.
    EXPECT_THROW(Plane::planeSideValueOf(u"front"), ruv::ArgumentError);
    EXPECT_THROW(Plane::planeSideValueOf(String()), ruv::ArgumentError);
}

}  // namespace

}  // namespace test_plane
