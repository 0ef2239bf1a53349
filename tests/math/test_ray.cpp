// Ray: the direction stays unit length through every setter and transform.

#include "engine/math/Matrix4.h"
#include "engine/math/collision/Ray.h"
#include "engine/utils/lang/Numbers.h"

#include <gtest/gtest.h>

namespace test_ray {

using namespace ruv::math;
using ruv::math::collision::Ray;
using ruv::String;

namespace {

TEST(RayTest, DirectionIsNormalised) {
    // The direction is given with length 5 but stored with length 1, so the distance passed to
    // getEndPoint is a true length: 2 leads to z = 2, not 10.
    const Ray r(Vector3(0, 0, 0), Vector3(0, 0, 5));
    EXPECT_TRUE(r.direction.idt(Vector3(0, 0, 1)));
    Vector3 end;
    EXPECT_TRUE(r.getEndPoint(end, 2).idt(Vector3(0, 0, 2)));
    Ray s;
    // A default ray is the exception to the unit length: its direction is zero until it is set.
    EXPECT_TRUE(s.direction.isZero());
    s.set(1, 2, 3, 3, 0, 4);
    // (3, 0, 4) has length 5, hence 0.6 and 0.8.
    EXPECT_TRUE(s.direction.epsilonEquals(0.6f, 0, 0.8f, 1e-7f));
    EXPECT_TRUE(Ray().set(s).equals(s));
    EXPECT_TRUE(s.cpy().equals(s));
}

TEST(RayTest, TransformKeepsUnitDirection) {
    Ray r(Vector3(1, 1, 0), Vector3(1, 0, 0));
    r.mul(Matrix4().setToScaling(2, 2, 2));
    EXPECT_TRUE(r.origin.idt(Vector3(2, 2, 0)));
    // The scale doubles the origin, but the direction is normalised again afterwards.
    EXPECT_TRUE(r.direction.idt(Vector3(1, 0, 0)));
    // A translation moves the origin only; a non-uniform scale turns the direction.
    Ray t(Vector3(0, 0, 0), Vector3(1, 1, 0));
    t.mul(Matrix4().setToTranslation(5, 0, 0));
    EXPECT_TRUE(t.origin.idt(Vector3(5, 0, 0)));
    EXPECT_TRUE(t.direction.epsilonEquals(Vector3(1, 1, 0).nor(), 1e-6f));
    t.set(Vector3(), Vector3(1, 1, 0)).mul(Matrix4().setToScaling(3, 1, 1));
    EXPECT_TRUE(t.direction.epsilonEquals(Vector3(3, 1, 0).nor(), 1e-6f));
    EXPECT_NEAR(1.0f, t.direction.len(), 1e-6f);
}

TEST(RayTest, EqualityHashAndText) {
    // The directions differ only in length, so both are stored as (0, 1, 0) and the rays are
    // equal.
    const Ray a(Vector3(1, 2, 3), Vector3(0, 1, 0)), b(Vector3(1, 2, 3), Vector3(0, 2, 0));
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.hashCode(), b.hashCode());
    // Starting from 1 and taking 73 * h + part for direction, then origin, gives 73 * 73 + 73 *
    // direction + origin, and 73 * 73 is 5329.
    EXPECT_EQ(ruv::num::wadd(5329, ruv::num::wadd(ruv::num::wmul(73, a.direction.hashCode()), a.origin.hashCode())),
              a.hashCode());
    EXPECT_FALSE(a == Ray(Vector3(1, 2, 3), Vector3(1, 0, 0)));
    EXPECT_FALSE(a == Ray(Vector3(1, 2, 4), Vector3(0, 1, 0)));
    EXPECT_EQ(String(u"ray [(1.0,2.0,3.0):(0.0,1.0,0.0)]"), a.toString());
}

}  // namespace

}  // namespace test_ray
