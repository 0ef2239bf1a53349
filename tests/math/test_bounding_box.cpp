// BoundingBox: the cached centre and size, the empty box, extension, transforms,
// containment and overlap.

#include "engine/math/Matrix4.h"
#include "engine/math/collision/BoundingBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace test_bounding_box {

using namespace ruv::math;
using ruv::math::collision::BoundingBox;
using ruv::String;

namespace {

// The corners arrive by value, so the caller may pass the box's own min and max. The chained add,
// scl and sub calls work on temporaries and leave them unchanged.
void expectBox(const BoundingBox& b, Vector3 min, Vector3 max) {
    EXPECT_TRUE(b.min.idt(min)) << b.toString();
    EXPECT_TRUE(b.max.idt(max)) << b.toString();
    // The caches follow every change.
    EXPECT_TRUE(b.cnt.idt(Vector3(min).add(max).scl(0.5f))) << b.cnt.toString();
    EXPECT_TRUE(b.dim.idt(Vector3(max).sub(min))) << b.dim.toString();
}

TEST(BoundingBoxTest, NewEmptyAndFirstPoint) {
    BoundingBox b;
    EXPECT_TRUE(b.isValid());
    // A new box is the single point at the origin and not an empty box: min equals max, and that
    // still counts as valid.
    expectBox(b, Vector3(), Vector3());
    // inf() sets min to +infinity and max to -infinity, so the first extension replaces both
    // corners: (1,2,3) becomes min and max at once.
    b.inf();
    EXPECT_FALSE(b.isValid());
    const BoundingBox other(Vector3(1, 1, 1), Vector3(2, 2, 2));
    // The emptied box reports that it contains other, although infinity <= 1 is false, yet it
    // intersects nothing. Code that must tell an empty box apart has to ask isValid().
    EXPECT_TRUE(b.contains(other));
    EXPECT_FALSE(b.intersects(other));
    b.ext(1, 2, 3);
    expectBox(b, Vector3(1, 2, 3), Vector3(1, 2, 3));
    EXPECT_TRUE(b.isValid());
}

TEST(BoundingBoxTest, SetSortsCorners) {
    // The corners are sorted per axis: y gets 5 and 2 in the wrong order and is stored as 2 to 5,
    // while x stays 1 to 3.
    expectBox(BoundingBox(Vector3(1, 5, 0), Vector3(3, 2, 0)), Vector3(1, 2, 0), Vector3(3, 5, 0));
    const std::vector<Vector3> points = {Vector3(1, -1, 0), Vector3(-2, 4, 1), Vector3(0, 0, -3)};
    BoundingBox b;
    b.set(points);
    expectBox(b, Vector3(-2, -1, -3), Vector3(1, 4, 1));
    BoundingBox copy;
    copy.set(b);
    expectBox(copy, b.min, b.max);
    // clr() goes back to the origin point of a new box, unlike inf(), so a later extension would
    // still include the origin.
    expectBox(b.clr(), Vector3(), Vector3());
}

TEST(BoundingBoxTest, Extension) {
    BoundingBox b(Vector3(0, 0, 0), Vector3(1, 1, 1));
    // Each case extends a fresh copy, so b remains the unit box throughout.
    expectBox(BoundingBox(b).ext(Vector3(2, -1, 0.5f)), Vector3(0, -1, 0), Vector3(2, 1, 1));
    expectBox(BoundingBox(b).ext(BoundingBox(Vector3(-1, 0, 0), Vector3(0.5f, 3, 0.5f))), Vector3(-1, 0, 0),
              Vector3(1, 3, 1));
    // Centre and radius extend the box by the sphere's bounds: 4 to 6 in x and -1 to 1 in y and z,
    // joined with 0 to 1.
    expectBox(BoundingBox(b).ext(Vector3(5, 0, 0), 1), Vector3(0, -1, -1), Vector3(6, 1, 1));
    // ext(point) takes the standard maximum on the max side, where +0 is above -0; the
    // other forms keep the second argument of an unordered pair.
    BoundingBox z;
    z.ext(Vector3(-0.0f, 0, 0));
    // signbit is needed because +0 and -0 compare equal, so EXPECT_EQ could not tell the two forms
    // apart.
    EXPECT_FALSE(std::signbit(z.max.x));
    BoundingBox z2;
    z2.ext(-0.0f, 0, 0);
    EXPECT_TRUE(std::signbit(z2.max.x));
    BoundingBox n(b);
    n.ext(Vector3(NAN, 0.5f, 0.5f));
    // The same maximum passes a NaN through to the max corner instead of dropping it.
    EXPECT_TRUE(std::isnan(n.max.x));
    // ext by itself keeps the box.
    expectBox(BoundingBox(b).ext(b), Vector3(0, 0, 0), Vector3(1, 1, 1));
}

TEST(BoundingBoxTest, Transforms) {
    const BoundingBox unit(Vector3(0, 0, 0), Vector3(1, 1, 1));
    // A 45 degree turn about z widens the box to the rotated square's bounds.
    const Matrix4 rot = Matrix4().setToRotation(0, 0, 1, 45);
    const BoundingBox turned = BoundingBox(unit).mul(rot);
    // The turn sends (1,0) to (h,h), (0,1) to (-h,h) and (1,1) to (0,2h), so x spans -h to h and y
    // spans 0 to 2h, with h about 0.707.
    const float h = std::sqrt(0.5f);
    EXPECT_TRUE(turned.min.epsilonEquals(-h, 0, 0, 1e-6f)) << turned.toString();
    EXPECT_TRUE(turned.max.epsilonEquals(h, 2 * h, 1, 1e-6f)) << turned.toString();
    // ext with a transform extends rather than replaces.
    BoundingBox b(Vector3(-5, -5, -5), Vector3(-4, -4, -4));
    b.ext(unit, Matrix4().setToTranslation(10, 0, 0));
    expectBox(b, Vector3(-5, -5, -5), Vector3(11, 1, 1));
    // The box's own corners may be the source.
    BoundingBox self(unit);
    // The source corners must be read before the box grows. Reading max again after it had become
    // 2 would scale it to 4.
    self.ext(self, Matrix4().setToScaling(2, 2, 2));
    expectBox(self, Vector3(0, 0, 0), Vector3(2, 2, 2));
}

TEST(BoundingBoxTest, ContainsAndIntersects) {
    const BoundingBox b(Vector3(0, 0, 0), Vector3(2, 2, 2));
    EXPECT_TRUE(b.contains(Vector3(2, 2, 2)));  // faces and corners are inside
    EXPECT_TRUE(b.contains(Vector3(0, 1, 2)));
    EXPECT_FALSE(b.contains(Vector3(2.001f, 1, 1)));
    EXPECT_TRUE(b.contains(BoundingBox(Vector3(0, 0, 0), Vector3(1, 2, 1))));
    // Sharing some volume is not enough for containment: the other box reaches x = 3, past the
    // limit of 2.
    EXPECT_FALSE(b.contains(BoundingBox(Vector3(1, 1, 1), Vector3(3, 2, 2))));
    EXPECT_TRUE(b.intersects(BoundingBox(Vector3(1, 1, 1), Vector3(3, 3, 3))));
    EXPECT_TRUE(b.intersects(BoundingBox(Vector3(2, 2, 2), Vector3(3, 3, 3))));  // touching
    // A gap on one axis is enough to separate the boxes: y and z overlap here, but x starts at
    // 2.5.
    EXPECT_FALSE(b.intersects(BoundingBox(Vector3(2.5f, 0, 0), Vector3(3, 3, 3))));
}

TEST(BoundingBoxTest, GettersAndText) {
    const BoundingBox b(Vector3(1, 2, 3), Vector3(4, 6, 8));
    Vector3 out;
    // The digits stand for x, y and z, where 0 takes the min side and 1 the max side, so 011 gives
    // (1,6,8).
    EXPECT_TRUE(b.getCorner011(out).idt(Vector3(1, 6, 8)));
    EXPECT_TRUE(b.getCorner100(out).idt(Vector3(4, 2, 3)));
    EXPECT_TRUE(b.getCenter(out).idt(Vector3(2.5f, 4, 5.5f)));
    EXPECT_EQ(3.0f, b.getWidth());
    EXPECT_EQ(4.0f, b.getHeight());
    EXPECT_EQ(5.0f, b.getDepth());
    EXPECT_EQ(5.5f, b.getCenterZ());
    EXPECT_EQ(String(u"[(1.0,2.0,3.0)|(4.0,6.0,8.0)]"), b.toString());
    EXPECT_EQ(String(u"[(Infinity,Infinity,Infinity)|(-Infinity,-Infinity,-Infinity)]"), BoundingBox().inf().toString());
}

}  // namespace

}  // namespace test_bounding_box
