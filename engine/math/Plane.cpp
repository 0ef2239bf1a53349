/*
 * Builds planes from a normal and an offset, a normal and a point, or three points, and sorts
 * points by side. The constructors and the three-point set normalise the normal, while the other
 * setters store it as passed. testPoint reads only the sign of normal . p + d, so it works with a
 * normal of any non-zero length, but distance() is a true length only for a unit normal.
 */
#include "engine/math/Plane.h"

#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::math {

Plane::Plane(const Vector3& n, float dist) noexcept : normal(n), d(dist) { normal.nor(); }

// d must come after nor(): for n = (0,0,2) and point (0,0,3) the stored plane is (0,0,1), -3,
// whereas the raw n would give -6.
Plane::Plane(const Vector3& n, const Vector3& point) noexcept : normal(n) {
    normal.nor();
    d = -normal.dot(point);
}

Plane::Plane(const Vector3& point1, const Vector3& point2, const Vector3& point3) noexcept {
    set(point1, point2, point3);
}

void Plane::set(const Vector3& point1, const Vector3& point2, const Vector3& point3) noexcept {
    const Vector3 edge(point2.x - point3.x, point2.y - point3.y, point2.z - point3.z);
    // (0,0,0), (1,0,0), (0,1,0) give (-1,0,0) x (1,-1,0) = (0,0,1), so the points run
    // counter-clockwise when seen from the Front side.
    normal.set(point1).sub(point2).crs(edge).nor();
    d = -point1.dot(normal);
}

void Plane::set(float nx, float ny, float nz, float dist) noexcept {
    normal.set(nx, ny, nz);
    d = dist;
}

void Plane::set(const Vector3& point, const Vector3& n) noexcept {
    normal.set(n);
    d = -point.dot(n);
}

void Plane::set(float pointX, float pointY, float pointZ, float norX, float norY, float norZ) noexcept {
    normal.set(norX, norY, norZ);
    d = -(pointX * norX + pointY * norY + pointZ * norZ);
}

void Plane::set(const Plane& plane) noexcept {
    normal.set(plane.normal);
    d = plane.d;
}

Plane::PlaneSide Plane::testPoint(const Vector3& point) const noexcept { return testPoint(point.x, point.y, point.z); }

Plane::PlaneSide Plane::testPoint(float x, float y, float z) const noexcept {
    const float dist = normal.dot(x, y, z) + d;
    if (dist == 0) return PlaneSide::OnPlane;
    if (dist < 0) return PlaneSide::Back;
    return PlaneSide::Front;
}

String Plane::toString() const { return normal.toString() + u", " + num::toString(d); }

const std::array<Plane::PlaneSide, 3>& Plane::planeSideValues() noexcept {
    static constexpr std::array<PlaneSide, 3> values = {PlaneSide::OnPlane, PlaneSide::Back, PlaneSide::Front};
    return values;
}

String Plane::planeSideName(PlaneSide side) {
    switch (side) {
        case PlaneSide::OnPlane: return u"OnPlane";
        case PlaneSide::Back: return u"Back";
        case PlaneSide::Front: return u"Front";
    }
    // Reached only by a value cast from outside the enum.
    return String();
}

Plane::PlaneSide Plane::planeSideValueOf(const String& name) {
    for (const PlaneSide side : planeSideValues()) {
        if (planeSideName(side) == name) return side;
    }
    throw ArgumentError(u"No enum constant ruv.math.Plane.PlaneSide." + valueOrNull(name));
}

}  // namespace ruv::math
