// The 3D queries of Intersector: hits and misses of rays against planes, triangles,
// spheres and boxes (random rays cross-checked between the exact and fast forms),
// three planes, frustum against box, and triangle splitting.

#include "engine/math/Frustum.h"
#include "engine/math/Intersector.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "engine/math/collision/BoundingBox.h"
#include "engine/math/collision/Ray.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace test_intersector_ray {

using namespace ruv::math;
using ruv::math::collision::BoundingBox;
using ruv::math::collision::Ray;
using ruv::String;
using I = Intersector;

namespace {

// Compares with a tolerance, for hits that carry rounding error. Where the tests call idt directly
// they give no tolerance, because there the result is expected to be an input point or a face
// coordinate taken over unchanged.
void expectPoint(const Vector3& expected, const Vector3& actual, float tol = 1e-6f) {
    EXPECT_TRUE(actual.epsilonEquals(expected, tol)) << actual.toString() << " vs " << expected.toString();
}

// A right triangle in the plane z = 0 with legs of length 1. A point of that plane is inside when
// x >= 0, y >= 0 and x + y <= 1, which makes the expected results below easy to check by hand.
const Vector3 A(0, 0, 0), B(1, 0, 0), C(0, 1, 0);

TEST(IntersectorRayTest, RayTriangle) {
    Vector3 hit;
    EXPECT_TRUE(I::intersectRayTriangle(Ray(Vector3(0.25f, 0.25f, 1), Vector3(0, 0, -1)), A, B, C, &hit));
    expectPoint(Vector3(0.25f, 0.25f, 0), hit);
    EXPECT_TRUE(I::intersectRayTriangle(Ray(Vector3(0.25f, 0.25f, -1), Vector3(0, 0, 1)), A, B, C, &hit));  // back face
    // The origin is at z = 1 and the ray climbs, so the plane would be met only behind the origin;
    // that does not count.
    EXPECT_FALSE(I::intersectRayTriangle(Ray(Vector3(0.25f, 0.25f, 1), Vector3(0, 0, 1)), A, B, C, &hit));
    // 0.75 + 0.75 = 1.5 is beyond the slanted edge x + y = 1, so the plane is hit but the triangle
    // is not. The next case has 0.5 + 0.5 = 1 exactly, and the boundary belongs to the triangle.
    EXPECT_FALSE(I::intersectRayTriangle(Ray(Vector3(0.75f, 0.75f, 1), Vector3(0, 0, -1)), A, B, C));
    EXPECT_TRUE(I::intersectRayTriangle(Ray(Vector3(0.5f, 0.5f, 1), Vector3(0, 0, -1)), A, B, C));  // on the edge
    // Origin on the triangle: the origin itself.
    hit.set(9, 9, 9);
    // The point was set to 9, 9, 9 beforehand, so a call that returned true without writing the
    // result would fail the next check.
    EXPECT_TRUE(I::intersectRayTriangle(Ray(Vector3(0.2f, 0.2f, 0), Vector3(0, 0, -1)), A, B, C, &hit));
    EXPECT_TRUE(hit.idt(Vector3(0.2f, 0.2f, 0)));
    // Parallel to the plane: only from an origin inside the triangle.
    EXPECT_TRUE(I::intersectRayTriangle(Ray(Vector3(0.2f, 0.2f, 0), Vector3(1, 0, 0)), A, B, C, &hit));
    EXPECT_TRUE(hit.idt(Vector3(0.2f, 0.2f, 0)));
    // This ray runs in the triangle's plane and would sweep across it from x = 0 to x = 0.8, yet
    // it is a miss: in the coplanar case only the origin's position counts.
    EXPECT_FALSE(I::intersectRayTriangle(Ray(Vector3(-1, 0.2f, 0), Vector3(1, 0, 0)), A, B, C));
    EXPECT_FALSE(I::intersectRayTriangle(Ray(Vector3(0.2f, 0.2f, 1), Vector3(1, 0, 0)), A, B, C));
}

// The farther triangle comes first in both lists, so a search that stopped at its first hit would
// report z = 2 instead of z = 1.
TEST(IntersectorRayTest, NearestOfManyTriangles) {
    // Two triangles facing the ray at distances 2 and 1 from the origin (squared 4 and 1).
    const std::vector<float> tris = {-5, -5, 2, 5, -5, 2, 0, 5, 2, -5, -5, 1, 5, -5, 1, 0, 5, 1};
    const Ray ray(Vector3(0, 0, 0), Vector3(0, 0, 1));
    Vector3 hit;
    EXPECT_TRUE(I::intersectRayTriangles(ray, tris, &hit));
    expectPoint(Vector3(0, 0, 1), hit);
    const std::vector<Vector3> list = {Vector3(-5, -5, 2), Vector3(5, -5, 2), Vector3(0, 5, 2),
                                       Vector3(-5, -5, 1), Vector3(5, -5, 1), Vector3(0, 5, 1)};
    // The same triangles as Vector3 corners, three per triangle, must give the same answer as the
    // packed form with nine floats per triangle.
    EXPECT_TRUE(I::intersectRayTriangles(ray, std::span<const Vector3>(list), &hit));
    expectPoint(Vector3(0, 0, 1), hit);
    // From z = 3 looking up, both triangles lie behind the origin.
    EXPECT_FALSE(I::intersectRayTriangles(Ray(Vector3(0, 0, 3), Vector3(0, 0, 1)), tris, &hit));

    // Ten floats are one triangle and one float over. FAIL after the call is reached only when
    // nothing was thrown, and a RuvRuntimeException fails the test before the RuntimeError handler
    // can accept it.
    try {
        I::intersectRayTriangles(ray, std::vector<float>(10), &hit);
        FAIL();
    } catch (const ruv::RuvRuntimeException&) {
        FAIL() << "a plain runtime error is expected";
    } catch (const ruv::RuntimeError& e) {
        EXPECT_EQ(String(u"triangles array size is not a multiple of 9"), e.getMessage());
    }
    try {
        // Four corners are one full triangle plus one left over; the list must be refused, not cut
        // down to the full triangle.
        I::intersectRayTriangles(ray, std::span<const Vector3>(list.data(), 4), &hit);
        FAIL();
    } catch (const ruv::RuntimeError& e) {
        EXPECT_EQ(String(u"triangle list size is not a multiple of 3"), e.getMessage());
    }
}

TEST(IntersectorRayTest, IndexedTrianglesReadIndicesUnsigned) {
    // 40000 vertices (x, y, z, u, v); the triangle at vertex numbers above 32767 is hit.
    constexpr int vertexSize = 5, count = 40000;
    // Every float starts at 100, so vertices other than the three written below collapse into one
    // far point and cannot produce the expected hit.
    std::vector<float> vertices(count * vertexSize, 100.0f);
    const float corners[3][3] = {{-1, -1, 3}, {1, -1, 3}, {0, 1, 3}};
    // As 16-bit values these wrap: 39000 - 65536 = -26536. Casting back through uint16_t restores
    // 39000, so that vertex starts at float 39000 * 5 = 195000 of 200000.
    const int16_t numbers[3] = {static_cast<int16_t>(39000), static_cast<int16_t>(39001), static_cast<int16_t>(33000)};
    for (int k = 0; k < 3; k++) {
        for (int c = 0; c < 3; c++) vertices[static_cast<uint16_t>(numbers[k]) * vertexSize + c] = corners[k][c];
    }
    // Guards the premise of the test: if the stored index were not negative, reading it as signed
    // or as unsigned would make no difference.
    EXPECT_LT(numbers[0], 0);  // stored as negative shorts
    Vector3 hit;
    EXPECT_TRUE(I::intersectRayTriangles(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1)), vertices, numbers, vertexSize, &hit));
    expectPoint(Vector3(0, 0, 3), hit);
    // An index past the vertices is an index error; a partial triangle a plain runtime error.
    const int16_t beyond[3] = {0, 1, static_cast<int16_t>(45000)};
    // Vertex 45000 would start at float 225000, beyond the 200000 present, so the index is in
    // range for its type but not for this array.
    EXPECT_THROW(I::intersectRayTriangles(Ray(Vector3(), Vector3(0, 0, 1)), vertices, beyond, vertexSize, &hit),
                 ruv::IndexError);
    EXPECT_THROW(I::intersectRayTriangles(Ray(Vector3(), Vector3(0, 0, 1)), vertices, std::span<const int16_t>(numbers, 2),
                                          vertexSize, &hit),
                 ruv::RuntimeError);
}

TEST(IntersectorRayTest, Planes) {
    // The plane y = 0 with its normal pointing up; the second argument is the constant d in normal
    // . p + d = 0.
    Plane ground(Vector3(0, 1, 0), 0);
    Vector3 hit;
    EXPECT_TRUE(I::intersectRayPlane(Ray(Vector3(1, 5, 2), Vector3(0, -1, 0)), ground, &hit));
    expectPoint(Vector3(1, 0, 2), hit);
    EXPECT_FALSE(I::intersectRayPlane(Ray(Vector3(1, 5, 2), Vector3(0, 1, 0)), ground, &hit));
    // A direction parallel to the plane hits only if the origin is already on it. At y = 1, in the
    // next case, the same direction misses.
    EXPECT_TRUE(I::intersectRayPlane(Ray(Vector3(1, 0, 2), Vector3(1, 0, 0)), ground, &hit));  // lies in it
    EXPECT_FALSE(I::intersectRayPlane(Ray(Vector3(1, 1, 2), Vector3(1, 0, 0)), ground));

    EXPECT_TRUE(I::intersectSegmentPlane(Vector3(0, 2, 0), Vector3(0, 0, 0), ground, hit));  // ends on it: t = 1
    expectPoint(Vector3(0, 0, 0), hit);
    // The segment stops at y = 1. Its line would reach the plane at t = 2, past the end at t = 1,
    // so this is a miss where a ray would hit.
    EXPECT_FALSE(I::intersectSegmentPlane(Vector3(0, 2, 0), Vector3(0, 1, 0), ground, hit));
    EXPECT_FALSE(I::intersectSegmentPlane(Vector3(0, 1, 0), Vector3(5, 1, 0), ground, hit));

    // The result is the parameter along the line from the first point to the second: from y = 1
    // down to y = -1 the plane is met at t = 1 / 2. In the next case y rises from 1 to 3, so t =
    // -1 / 2 lies before the first point.
    EXPECT_EQ(0.5f, I::intersectLinePlane(0, 1, 0, 0, -1, 0, ground, &hit));
    EXPECT_EQ(-0.5f, I::intersectLinePlane(0, 1, 0, 0, 3, 0, ground, &hit));  // unbounded line
    hit.set(7, 7, 7);
    EXPECT_EQ(-1.0f, I::intersectLinePlane(0, 1, 0, 5, 1, 0, ground, &hit));  // parallel, off
    // The parallel case must leave the output point as it was, so callers have to look at the
    // returned value before using it.
    EXPECT_TRUE(hit.idt(Vector3(7, 7, 7)));
    EXPECT_EQ(0.0f, I::intersectLinePlane(0, 0, 0, 5, 0, 0, ground, &hit));

    Plane px, py, pz;
    // With d = -1 the plane is x - 1 = 0, that is x = 1. The other two are y = 2 and z = 3, hence
    // the common point (1, 2, 3).
    px.set(1, 0, 0, -1);
    py.set(0, 1, 0, -2);
    pz.set(0, 0, 1, -3);
    EXPECT_TRUE(I::intersectPlanes(px, py, pz, hit));
    expectPoint(Vector3(1, 2, 3), hit);
    Plane px2;
    // x = -5 is parallel to x = 1, so the three planes share no point and the output must stay
    // untouched.
    px2.set(1, 0, 0, 5);
    hit.set(7, 7, 7);
    EXPECT_FALSE(I::intersectPlanes(px, px2, pz, hit));
    EXPECT_TRUE(hit.idt(Vector3(7, 7, 7)));

    const BoundingBox box(Vector3(0, 0, 0), Vector3(2, 2, 2));
    Plane y15, yMinus1;
    y15.set(0, 1, 0, -1.5f);
    yMinus1.set(0, 1, 0, 1);
    // The plane y = 1.5 is 0.5 from the box centre at y = 1, within the half height of 1. The
    // plane y = -1 is 2 away and passes below the box.
    EXPECT_TRUE(I::intersectBoundsPlaneFast(box, y15));
    EXPECT_FALSE(I::intersectBoundsPlaneFast(box, yMinus1));
}

TEST(IntersectorRayTest, Spheres) {
    Vector3 hit;
    EXPECT_TRUE(I::intersectRaySphere(Ray(Vector3(0, 0, 0), Vector3(1, 0, 0)), Vector3(5, 0, 0), 1, &hit));
    expectPoint(Vector3(4, 0, 0), hit);
    // The origin is inside the sphere, but the centre lies 0.5 behind it. This counts as a miss
    // even though the ray leaves the sphere at (1, 0, 0).
    EXPECT_FALSE(I::intersectRaySphere(Ray(Vector3(0.5f, 0, 0), Vector3(1, 0, 0)), Vector3(0, 0, 0), 1, &hit));
    EXPECT_FALSE(I::intersectRaySphere(Ray(Vector3(0, 0, 0), Vector3(1, 0, 0)), Vector3(5, 1.5f, 0), 1));
    // The ray passes the centre at a distance of exactly the radius, so entry and exit fall
    // together at (5, 0, 0). With 1.5 in the case before, it stays clear.
    EXPECT_TRUE(I::intersectRaySphere(Ray(Vector3(0, 0, 0), Vector3(1, 0, 0)), Vector3(5, 1, 0), 1, &hit));  // grazes
    expectPoint(Vector3(5, 0, 0), hit);
}

TEST(IntersectorRayTest, Boxes) {
    const BoundingBox unit(Vector3(0, 0, 0), Vector3(1, 1, 1));
    Vector3 hit;
    EXPECT_TRUE(I::intersectRayBounds(Ray(Vector3(-5, 0.5f, 0.5f), Vector3(1, 0, 0)), unit, &hit));
    EXPECT_TRUE(hit.idt(Vector3(0, 0.5f, 0.5f)));
    // From inside the box the reported point is the origin, not the face where the ray leaves.
    EXPECT_TRUE(I::intersectRayBounds(Ray(Vector3(0.5f, 0.5f, 0.5f), Vector3(1, 0, 0)), unit, &hit));
    EXPECT_TRUE(hit.idt(Vector3(0.5f, 0.5f, 0.5f)));
    EXPECT_TRUE(I::intersectRayBounds(Ray(Vector3(0.5f, 9, 0.5f), Vector3(0, -1, 0)), unit, &hit));
    EXPECT_TRUE(hit.idt(Vector3(0.5f, 1, 0.5f)));
    EXPECT_FALSE(I::intersectRayBounds(Ray(Vector3(-5, 0.5f, 0.5f), Vector3(-1, 0, 0)), unit, &hit));
    EXPECT_FALSE(I::intersectRayBounds(Ray(Vector3(-5, 2, 0.5f), Vector3(1, 0, 0)), unit));

    EXPECT_TRUE(I::intersectRayBoundsFast(Ray(Vector3(-5, 0.5f, 0.5f), Vector3(1, 0, 0)), unit));
    EXPECT_TRUE(I::intersectRayBoundsFast(Ray(Vector3(0.5f, 0.5f, 0.5f), Vector3(1, 1, 0)), unit));  // from inside
    EXPECT_FALSE(I::intersectRayBoundsFast(Ray(Vector3(5, 0.5f, 0.5f), Vector3(1, 0, 0)), unit));  // behind
    // This overload takes the centre and the full dimensions, not two corners: centre 0.5 and size
    // 1 describe the same unit box.
    EXPECT_FALSE(I::intersectRayBoundsFast(Ray(Vector3(-5, 2, 0.5f), Vector3(1, 0, 0)), Vector3(0.5f, 0.5f, 0.5f),
                                           Vector3(1, 1, 1)));

    // Random rays: the exact and the slab test agree, and an exact hit lies on the box.
    std::mt19937 rng(17);
    // Origins range over -3 to 3 on each axis while the box spans at most -2 to 1.5, so rays can
    // start both inside and outside it. The fixed seed repeats the same rays on each run.
    std::uniform_real_distribution<float> d(-3, 3);
    const BoundingBox box(Vector3(-1, -0.5f, -2), Vector3(1.5f, 1, 0.5f));
    int hits = 0;
    for (int i = 0; i < 2000; i++) {
        const Ray ray(Vector3(d(rng), d(rng), d(rng)), Vector3(d(rng), d(rng), d(rng)));
        const bool exact = I::intersectRayBounds(ray, box, &hit);
        EXPECT_EQ(exact, I::intersectRayBoundsFast(ray, box)) << ray.toString();
        if (exact) {
            hits++;
            EXPECT_TRUE(box.contains(hit)) << hit.toString();
        }
    }
    // Keeps the loop from passing emptily: if both forms nearly always answered false, they would
    // still agree and the containment check would hardly run.
    EXPECT_GT(hits, 200);
}

TEST(IntersectorRayTest, OrientedBoxes) {
    const BoundingBox local(Vector3(-1, -1, -1), Vector3(1, 1, 1));
    // The cube turned 45 degrees about z and moved to (10, 0, 0): its corner reaches x = 10 - sqrt(2).
    const Matrix4 place = Matrix4().setToTranslation(10, 0, 0).rotate(0, 0, 1, 45);
    EXPECT_TRUE(I::intersectRayOrientedBoundsFast(Ray(Vector3(0, 0, 0), Vector3(1, 0, 0)), local, place));
    // At y = 1.3 the ray misses an unrotated cube of half height 1 but meets the turned one, whose
    // corner reaches sqrt(2), about 1.414. The case at 1.5 passes above that corner.
    EXPECT_TRUE(I::intersectRayOrientedBoundsFast(Ray(Vector3(0, 1.3f, 0), Vector3(1, 0, 0)), local, place));
    EXPECT_FALSE(I::intersectRayOrientedBoundsFast(Ray(Vector3(0, 1.5f, 0), Vector3(1, 0, 0)), local, place));
    EXPECT_FALSE(I::intersectRayOrientedBoundsFast(Ray(Vector3(0, 0, 0), Vector3(-1, 0, 0)), local, place));
    // Parallel to a slab and outside it.
    EXPECT_FALSE(I::intersectRayOrientedBoundsFast(Ray(Vector3(0, 0, 5), Vector3(1, 0, 0)), local, place));
    // With the identity it agrees with the axis-aligned test.
    std::mt19937 rng(23);
    std::uniform_real_distribution<float> d(-3, 3);
    for (int i = 0; i < 500; i++) {
        const Ray ray(Vector3(d(rng), d(rng), d(rng)), Vector3(d(rng), d(rng), d(rng)));
        EXPECT_EQ(I::intersectRayBoundsFast(ray, local), I::intersectRayOrientedBoundsFast(ray, local, Matrix4()));
    }
}

// The volume spans -10 to 10 in x and y and 0 to -100 in z. The last bar overlaps it for x from
// -10 to 10 and still gives false, so a false answer does not prove that the two are apart.
TEST(IntersectorRayTest, FrustumAgainstBox) {
    Frustum f;
    f.update(Matrix4().setToOrtho(-10, 10, -10, 10, 0, 100).inv());
    EXPECT_TRUE(I::intersectFrustumBounds(f, BoundingBox(Vector3(-1, -1, -5), Vector3(1, 1, -3))));
    // No corner of this box is in the volume, but the volume's own corners are all in the box, so
    // corners have to be tested both ways.
    EXPECT_TRUE(I::intersectFrustumBounds(f, BoundingBox(Vector3(-500, -500, -500), Vector3(500, 500, 500))));
    EXPECT_FALSE(I::intersectFrustumBounds(f, BoundingBox(Vector3(20, 20, -5), Vector3(30, 30, -3))));
    // A bar crossing the volume with no corner of either inside the other: not reported.
    EXPECT_FALSE(I::intersectFrustumBounds(f, BoundingBox(Vector3(-50, -1, -6), Vector3(50, 1, -5))));
}

TEST(IntersectorRayTest, PointInTriangle3D) {
    EXPECT_TRUE(I::isPointInTriangle(Vector3(0.25f, 0.25f, 0), A, B, C));
    EXPECT_TRUE(I::isPointInTriangle(Vector3(0.25f, 0.25f, 0), A, C, B));  // either winding
    EXPECT_TRUE(I::isPointInTriangle(Vector3(0.5f, 0.5f, 0), A, B, C));    // edge
    EXPECT_TRUE(I::isPointInTriangle(Vector3(1, 0, 0), A, B, C));          // corner
    EXPECT_FALSE(I::isPointInTriangle(Vector3(0.75f, 0.75f, 0), A, B, C));
}

// The plane x = 1 cuts edges 1 -> 2 and 2 -> 3 at (1, 0, 0) and (1, 1, 0). Only the corner at x =
// 2 is in front, giving one triangle there; the four-sided rest behind becomes two, so the total
// is 3.
TEST(IntersectorRayTest, SplitTriangle) {
    Plane x1;
    x1.set(1, 0, 0, -1);
    const float tri[9] = {0, 0, 0, 2, 0, 0, 0, 2, 0};
    I::SplitTriangle split(3);
    I::splitTriangle(tri, x1, split);
    EXPECT_EQ(3, split.total);
    EXPECT_EQ(1, split.numFront);
    EXPECT_EQ(2, split.numBack);
    const std::vector<float> front = {1, 0, 0, 2, 0, 0, 1, 1, 0};
    // The front array has room for two triangles, so only its first nine floats are compared. The
    // back array is completely filled and can be compared whole.
    EXPECT_EQ(front, std::vector<float>(split.front.begin(), split.front.begin() + 9));
    const std::vector<float> back = {0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 0, 2, 0, 0, 0, 0};
    EXPECT_EQ(back, split.back);

    // One corner on the plane, the others in front: one front triangle.
    const float touching[9] = {1, 0, 0, 2, 0, 0, 2, 1, 0};
    // The same result object is used again, so the counts of the previous split must be replaced,
    // not added to.
    I::splitTriangle(touching, x1, split);
    EXPECT_EQ(1, split.total);
    EXPECT_EQ(1, split.numFront);
    EXPECT_EQ(0, split.numBack);
    EXPECT_EQ(2.0f, split.front[3]);

    // Extra attributes are interpolated along the cut edges.
    const float uv[15] = {0, 0, 0, 0, 10, 2, 0, 0, 1, 20, 0, 2, 0, 0, 30};
    I::SplitTriangle split5(5);
    I::splitTriangle(uv, x1, split5);
    EXPECT_EQ(1, split5.numFront);
    // With five floats per vertex, indices 3 and 4 are the u and v of the first front corner.
    EXPECT_EQ(0.5f, split5.front[3]);   // the cut of edge 1 -> 2 at t = 0.5: u 0.5
    EXPECT_EQ(15.0f, split5.front[4]);  // v halfway between 10 and 20

    EXPECT_THROW(I::splitTriangle(uv, x1, split), ruv::IndexError);  // split built for stride 3
    // Six floats cannot hold three corners of x, y and z.
    EXPECT_THROW(I::splitTriangle(std::span<const float>(tri, 6), x1, split), ruv::IndexError);

    // A fresh object holds 18 zeros per side: two triangles of three corners with three floats
    // each. The text prints the whole arrays, so a change of capacity changes it.
    I::SplitTriangle small(3);
    EXPECT_EQ(String(u"SplitTriangle [front=[0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, "
                     u"0.0, 0.0, 0.0, 0.0], back=[0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, "
                     u"0.0, 0.0, 0.0, 0.0, 0.0], numFront=0, numBack=0, total=0]"),
              small.toString());
}

TEST(IntersectorRayTest, QueriesAllocateNothing) {
    const std::vector<float> tris = {-5, -5, 2, 5, -5, 2, 0, 5, 2};
    const BoundingBox box(Vector3(-1, -1, 1), Vector3(1, 1, 3));
    const Ray ray(Vector3(0, 0, 0), Vector3(0, 0.1f, 1));
    I::SplitTriangle split(3);
    const float tri[9] = {0, 0, 0, 2, 0, 0, 0, 2, 0};
    Plane plane;
    plane.set(1, 0, 0, -1);
    Vector3 hit;
    // The vector, the split buffers and the shapes are built before the counter starts, so only
    // the queries and the split are measured.
    ruv::test::AllocScope scope;
    bool all = I::intersectRayTriangles(ray, tris, &hit) && I::intersectRayBounds(ray, box, &hit) &&
               I::intersectRayBoundsFast(ray, box) && I::intersectRaySphere(ray, Vector3(0, 0, 5), 1, &hit);
    I::splitTriangle(tri, plane, split);
    // The calls are joined by &&, so a miss would skip the queries after it. Requiring true shows
    // that each of them really ran.
    EXPECT_TRUE(all);
    EXPECT_EQ(0, scope.count());
}

}  // namespace

}  // namespace test_intersector_ray
