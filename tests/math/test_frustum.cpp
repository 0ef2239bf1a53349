// Frustum built from real camera matrices: planes, corners and the point, sphere and
// box tests.

#include "engine/math/Frustum.h"
#include "engine/math/Matrix4.h"
#include "engine/math/collision/BoundingBox.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace test_frustum {

using namespace ruv::math;
using ruv::math::collision::BoundingBox;

namespace {

// A camera at the origin looking down -z.
Frustum orthoFrustum() {
    Frustum f;
    f.update(Matrix4().setToOrtho(-400, 400, -240, 240, 0, 100).inv());
    return f;
}

// Perspective camera at (0, 0, 10) looking at the origin: near 1, far 100, 90 degrees.
Frustum perspectiveFrustum() {
    const Matrix4 view = Matrix4().setToLookAt(Vector3(0, 0, 10), Vector3(0, 0, 0), Vector3(0, 1, 0));
    Frustum f;
    f.update(Matrix4().setToProjection(1, 100, 90, 1).mul(view).inv());
    return f;
}

TEST(FrustumTest, OrthographicPlanesAndCorners) {
    const Frustum f = orthoFrustum();
    EXPECT_TRUE(f.planes[2].normal.epsilonEquals(1, 0, 0, 1e-6f));
    EXPECT_NEAR(400.0f, f.planes[2].d, 1e-3f);
    EXPECT_TRUE(f.planes[4].normal.epsilonEquals(0, -1, 0, 1e-6f));
    EXPECT_NEAR(240.0f, f.planes[4].d, 1e-3f);
    EXPECT_TRUE(f.planePoints[0].epsilonEquals(-400, -240, 0, 1e-3f));
    EXPECT_TRUE(f.planePoints[6].epsilonEquals(400, 240, -100, 1e-3f));
    EXPECT_EQ(f.planePoints[6].x, f.planePointsArray[18]);
    EXPECT_TRUE(f.pointInFrustum(Vector3(0, 0, -10)));
    EXPECT_TRUE(f.pointInFrustum(-400, 240, -100));  // corners are on the planes: inside
    EXPECT_FALSE(f.pointInFrustum(0, 0, 10));
    EXPECT_FALSE(f.pointInFrustum(401, 0, -10));
    EXPECT_FALSE(f.pointInFrustum(0, 0, -101));
}

TEST(FrustumTest, IdentityMatrixFacesOutward) {
    Frustum f;
    f.update(Matrix4());
    for (const Plane& p : f.planes) EXPECT_EQ(Plane::PlaneSide::Back, p.testPoint(0, 0, 0));
    EXPECT_FALSE(f.pointInFrustum(0, 0, 0));
}

TEST(FrustumTest, PerspectivePoints) {
    const Frustum f = perspectiveFrustum();
    struct Case {
        Vector3 p;
        bool inside;
    };
    for (const Case& c : {Case{{0, 0, 0}, true}, Case{{0, 0, 9.5f}, false},  // before the near plane
                          Case{{0, 0, -89}, true}, Case{{0, 0, -91}, false},   // far plane at z = -90
                          Case{{8, 0, 0}, true}, Case{{11, 0, 0}, false},      // half width 10 at distance 10
                          Case{{0, -9, 0}, true}, Case{{0, 0, 11}, false}}) {
        EXPECT_EQ(c.inside, f.pointInFrustum(c.p)) << c.p.toString();
    }
}

TEST(FrustumTest, PointsAgreeWithClipSpace) {
    // Inside exactly when the projected point lies in the clip cube (w > 0).
    const Matrix4 view = Matrix4().setToLookAt(Vector3(3, 2, 10), Vector3(0, 0, 0), Vector3(0, 1, 0));
    const Matrix4 combined = Matrix4().setToProjection(1, 50, 60, 1.5f).mul(view);
    Frustum f;
    f.update(Matrix4(combined).inv());
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> d(-40, 40);
    int inside = 0, checked = 0;
    for (int i = 0; i < 5000; i++) {
        const Vector3 p(d(rng), d(rng), d(rng) - 20);
        const float* m = combined.val;
        const float w = m[Matrix4::M30] * p.x + m[Matrix4::M31] * p.y + m[Matrix4::M32] * p.z + m[Matrix4::M33];
        const Vector3 c = Vector3(p).prj(combined);
        const float edge = std::fmax(std::fabs(c.x), std::fmax(std::fabs(c.y), std::fabs(c.z)));
        if (std::fabs(edge - 1) < 1e-3f) continue;  // too close to a face to call
        const bool expected = w > 0 && edge < 1;
        EXPECT_EQ(expected, f.pointInFrustum(p)) << p.toString();
        inside += expected;
        checked++;
    }
    EXPECT_GT(inside, 100);
    EXPECT_GT(checked, 4500);
}

TEST(FrustumTest, Spheres) {
    const Frustum f = orthoFrustum();
    // Left plane x = -400: a sphere touching it from outside counts as inside.
    EXPECT_TRUE(f.sphereInFrustum(Vector3(-410, 0, -50), 10));
    EXPECT_FALSE(f.sphereInFrustum(-410.5f, 0, -50, 10));
    EXPECT_TRUE(f.sphereInFrustum(0, 0, 5, 6));
    EXPECT_FALSE(f.sphereInFrustum(0, 0, 5, 4));
    // Without near and far, only the side planes reject.
    EXPECT_TRUE(f.sphereInFrustumWithoutNearFar(Vector3(0, 0, 500), 1));
    EXPECT_FALSE(f.sphereInFrustumWithoutNearFar(0, 500, 0, 1));
}

TEST(FrustumTest, Boxes) {
    const Frustum f = perspectiveFrustum();
    EXPECT_TRUE(f.boundsInFrustum(BoundingBox(Vector3(-1, -1, -1), Vector3(1, 1, 1))));
    EXPECT_FALSE(f.boundsInFrustum(BoundingBox(Vector3(20, -1, -1), Vector3(22, 1, 1))));
    EXPECT_TRUE(f.boundsInFrustum(BoundingBox(Vector3(5, -1, -1), Vector3(22, 1, 1))));  // straddles
    EXPECT_TRUE(f.boundsInFrustum(Vector3(0, 0, -50), Vector3(4, 4, 4)));
    EXPECT_FALSE(f.boundsInFrustum(Vector3(0, 0, 50), Vector3(4, 4, 4)));
    EXPECT_FALSE(f.boundsInFrustum(0, 100, 0, 1, 1, 1));
    // A box enclosing the whole view volume has no corner inside, yet counts as inside.
    EXPECT_TRUE(f.boundsInFrustum(BoundingBox(Vector3(-500, -500, -500), Vector3(500, 500, 500))));
}

TEST(FrustumTest, UpdateAndTestsAllocateNothing) {
    Frustum f;
    const Matrix4 inv = Matrix4().setToProjection(1, 100, 60, 1.5f).inv();
    const BoundingBox box(Vector3(-1, -1, -5), Vector3(1, 1, -3));
    ruv::test::AllocScope scope;
    f.update(inv);
    bool any = f.pointInFrustum(0, 0, -5) && f.sphereInFrustum(0, 0, -5, 1) && f.boundsInFrustum(box);
    EXPECT_TRUE(any);
    EXPECT_EQ(0, scope.count());
}

}  // namespace

}  // namespace test_frustum
