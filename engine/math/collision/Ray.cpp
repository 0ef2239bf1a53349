/*
 * Keeps a ray's direction at unit length whenever it is set or transformed, and derives end
 * points, equality and the hash from the origin and that direction.
 */
#include "engine/math/collision/Ray.h"

#include "engine/math/Matrix4.h"
#include "engine/utils/lang/Numbers.h"

namespace ruv::math::collision {

Ray::Ray(const Vector3& o, const Vector3& d) noexcept : origin(o), direction(d) { direction.nor(); }

Ray& Ray::set(const Vector3& o, const Vector3& d) noexcept {
    origin.set(o);
    direction.set(d).nor();
    return *this;
}

Ray& Ray::set(float x, float y, float z, float dx, float dy, float dz) noexcept {
    origin.set(x, y, z);
    direction.set(dx, dy, dz).nor();
    return *this;
}

Vector3& Ray::getEndPoint(Vector3& out, float distance) const noexcept {
    // Scaling comes before adding the origin, which would otherwise be scaled too.
    return out.set(direction).scl(distance).add(origin);
}

Ray& Ray::mul(const Matrix4& matrix) noexcept {
    // Taken before the origin moves. Both ends go through the matrix as points, so its translation
    // cancels in the subtraction below and does not bend the direction.
    Vector3 end = Vector3(origin).add(direction).mul(matrix);
    origin.mul(matrix);
    direction.set(end.sub(origin)).nor();
    return *this;
}

String Ray::toString() const { return u"ray [" + origin.toString() + u":" + direction.toString() + u"]"; }

bool Ray::equals(const Ray& other) const noexcept {
    if (this == &other) return true;
    return direction.equals(other.direction) && origin.equals(other.origin);
}

int32_t Ray::hashCode() const noexcept {
    constexpr int32_t prime = 73;
    int32_t result = 1;
    // The two steps give 73 * (73 + direction hash) + origin hash, so the vectors' order matters.
    result = num::wadd(num::wmul(prime, result), direction.hashCode());
    result = num::wadd(num::wmul(prime, result), origin.hashCode());
    return result;
}

}  // namespace ruv::math::collision
