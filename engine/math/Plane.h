#pragma once
// Plane: the points p with normal . p + d = 0. The signed distance normal . p + d is
// positive on the Front side (where the normal points) and negative on the Back side,
// so d is minus the plane's offset along a unit normal.

#include "engine/math/Vector3.h"
#include "engine/utils/lang/String.h"

#include <array>

namespace ruv::math {

class Plane {
public:
    enum class PlaneSide { OnPlane, Back, Front };

    Vector3 normal;
    float d = 0.0f;

    constexpr Plane() noexcept = default;
    // The normal is normalised (a zero normal stays zero).
    Plane(const Vector3& normal, float d) noexcept;
    // d = -(normal . point) with the normalised normal.
    Plane(const Vector3& normal, const Vector3& point) noexcept;
    Plane(const Vector3& point1, const Vector3& point2, const Vector3& point3) noexcept;

    // Normal ((point1 - point2) x (point2 - point3)), normalised; the winding sets the side.
    void set(const Vector3& point1, const Vector3& point2, const Vector3& point3) noexcept;
    // The forms below keep the normal as given.
    void set(float nx, float ny, float nz, float d) noexcept;
    void set(const Vector3& point, const Vector3& normal) noexcept;
    void set(float pointX, float pointY, float pointZ, float norX, float norY, float norZ) noexcept;
    void set(const Plane& plane) noexcept;

    float distance(const Vector3& point) const noexcept { return normal.dot(point) + d; }
    // OnPlane for a distance of exactly 0 (either sign), Back below, Front otherwise (NaN too).
    PlaneSide testPoint(const Vector3& point) const noexcept;
    PlaneSide testPoint(float x, float y, float z) const noexcept;
    // True when normal . direction <= 0: a view along direction sees the front face.
    bool isFrontFacing(const Vector3& direction) const noexcept { return normal.dot(direction) <= 0; }
    Vector3& getNormal() noexcept { return normal; }
    const Vector3& getNormal() const noexcept { return normal; }
    float getD() const noexcept { return d; }

    // "(nx,ny,nz), d".
    String toString() const;

    // The side constants in ordinal order, their names, and look-up by exact name
    // (ArgumentError for any other name).
    static const std::array<PlaneSide, 3>& planeSideValues() noexcept;
    static String planeSideName(PlaneSide side);
    static PlaneSide planeSideValueOf(const String& name);
};

}  // namespace ruv::math
