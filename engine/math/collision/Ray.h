#pragma once
// Ray: an origin and a direction. Every operation that sets the direction
// normalises it, so callers may treat it as unit length.

#include "engine/math/Vector3.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace ruv::math {
class Matrix4;
}

namespace ruv::math::collision {

class Ray {
public:
    Vector3 origin;
    Vector3 direction;

    constexpr Ray() noexcept = default;
    Ray(const Vector3& origin, const Vector3& direction) noexcept;

    Ray cpy() const noexcept { return Ray(origin, direction); }
    Ray& set(const Vector3& o, const Vector3& d) noexcept;
    Ray& set(float x, float y, float z, float dx, float dy, float dz) noexcept;
    Ray& set(const Ray& ray) noexcept { return set(ray.origin, ray.direction); }

    // out = origin + direction * distance.
    Vector3& getEndPoint(Vector3& out, float distance) const noexcept;
    // Moves the origin and the point one unit along; the direction follows, unit length.
    Ray& mul(const Matrix4& matrix) noexcept;

    // "ray [(origin):(direction)]".
    String toString() const;
    bool equals(const Ray& other) const noexcept;
    friend bool operator==(const Ray& a, const Ray& b) noexcept { return a.equals(b); }
    int32_t hashCode() const noexcept;
};

}  // namespace ruv::math::collision
