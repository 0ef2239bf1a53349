#pragma once
// BoundingBox: an axis-aligned box given by its min and max corners, with the centre
// cnt and size dim cached (every operation but inf keeps cnt = (min + max) / 2 and
// dim = max - min). inf makes the empty, invalid box that the first ext absorbs.

#include "engine/math/Vector3.h"
#include "engine/utils/lang/String.h"

#include <span>

namespace ruv::math {
class Matrix4;
}

namespace ruv::math::collision {

class BoundingBox {
public:
    Vector3 min;
    Vector3 max;
    Vector3 cnt;
    Vector3 dim;

    // The valid zero box at the origin.
    constexpr BoundingBox() noexcept = default;
    BoundingBox(const Vector3& minimum, const Vector3& maximum) noexcept;

    BoundingBox& set(const BoundingBox& bounds) noexcept { return set(bounds.min, bounds.max); }
    // Sorted per axis, so the corners may come in either order.
    BoundingBox& set(const Vector3& minimum, const Vector3& maximum) noexcept;
    // inf, then ext by each point in order.
    BoundingBox& set(std::span<const Vector3> points) noexcept;
    BoundingBox& update() noexcept;
    BoundingBox& inf() noexcept;
    BoundingBox& clr() noexcept;
    bool isValid() const noexcept { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }

    BoundingBox& ext(const Vector3& point) noexcept;
    BoundingBox& ext(float x, float y, float z) noexcept;
    BoundingBox& ext(const BoundingBox& bounds) noexcept;
    BoundingBox& ext(const Vector3& center, float radius) noexcept;
    // Extends (not replaces) by the 8 transformed corners of bounds.
    BoundingBox& ext(const BoundingBox& bounds, const Matrix4& transform) noexcept;
    // The axis-aligned box around the 8 transformed corners of this box.
    BoundingBox& mul(const Matrix4& transform) noexcept;

    // True when this box is invalid.
    bool contains(const BoundingBox& bounds) const noexcept;
    // False when this box is invalid; reads the cached cnt and dim.
    bool intersects(const BoundingBox& bounds) const noexcept;
    // Inclusive on every face.
    bool contains(const Vector3& point) const noexcept;

    Vector3& getCenter(Vector3& out) const noexcept { return out.set(cnt); }
    Vector3& getDimensions(Vector3& out) const noexcept { return out.set(dim); }
    Vector3& getMin(Vector3& out) const noexcept { return out.set(min); }
    Vector3& getMax(Vector3& out) const noexcept { return out.set(max); }
    float getCenterX() const noexcept { return cnt.x; }
    float getCenterY() const noexcept { return cnt.y; }
    float getCenterZ() const noexcept { return cnt.z; }
    float getWidth() const noexcept { return dim.x; }
    float getHeight() const noexcept { return dim.y; }
    float getDepth() const noexcept { return dim.z; }
    // Digits name x, y, z: 0 takes the component from min, 1 from max.
    Vector3& getCorner000(Vector3& out) const noexcept { return out.set(min.x, min.y, min.z); }
    Vector3& getCorner001(Vector3& out) const noexcept { return out.set(min.x, min.y, max.z); }
    Vector3& getCorner010(Vector3& out) const noexcept { return out.set(min.x, max.y, min.z); }
    Vector3& getCorner011(Vector3& out) const noexcept { return out.set(min.x, max.y, max.z); }
    Vector3& getCorner100(Vector3& out) const noexcept { return out.set(max.x, min.y, min.z); }
    Vector3& getCorner101(Vector3& out) const noexcept { return out.set(max.x, min.y, max.z); }
    Vector3& getCorner110(Vector3& out) const noexcept { return out.set(max.x, max.y, min.z); }
    Vector3& getCorner111(Vector3& out) const noexcept { return out.set(max.x, max.y, max.z); }

    // "[(min)|(max)]".
    String toString() const;

private:
    BoundingBox& extCorners(const Vector3& lo, const Vector3& hi, const Matrix4& transform) noexcept;
};

}  // namespace ruv::math::collision
