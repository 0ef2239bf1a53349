#pragma once
// Static 2D geometry: barycentric coordinates, triangle measures, quadratic roots,
// collinearity, and the area, centroid and winding of polygons given as flat x, y
// pairs. Polygon ranges are (offset, count) in floats; a range past the end of the
// array is an IndexError.

#include "engine/math/Vector2.h"

#include <span>

namespace ruv::math {

class GeometryUtils {
public:
    GeometryUtils() = delete;

    // p = a + out.x * (b - a) + out.y * (c - a); a degenerate triangle gives inf/NaN.
    static Vector2& toBarycoord(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c,
                                Vector2& barycentricOut) noexcept;
    // Edges included.
    static bool barycoordInsideTriangle(const Vector2& barycentric) noexcept {
        return barycentric.x >= 0 && barycentric.y >= 0 && barycentric.x + barycentric.y <= 1;
    }
    static Vector2& fromBarycoord(const Vector2& barycentric, const Vector2& a, const Vector2& b, const Vector2& c,
                                  Vector2& interpolatedOut) noexcept;
    static float fromBarycoord(const Vector2& barycentric, float a, float b, float c) noexcept {
        const float u = 1 - barycentric.x - barycentric.y;
        return u * a + barycentric.x * b + barycentric.y * c;
    }

    // The smallest positive root of a*t^2 + b*t + c, or NaN.
    static float lowestPositiveRoot(float a, float b, float c) noexcept;
    static bool colinear(float x1, float y1, float x2, float y2, float x3, float y3) noexcept;

    static Vector2& triangleCentroid(float x1, float y1, float x2, float y2, float x3, float y3,
                                     Vector2& centroid) noexcept;
    // ArgumentError "Triangle points must not be colinear." for (nearly) collinear points.
    static Vector2& triangleCircumcenter(float x1, float y1, float x2, float y2, float x3, float y3,
                                         Vector2& circumcenter);
    static float triangleCircumradius(float x1, float y1, float x2, float y2, float x3, float y3) noexcept;
    // The smallest distance of a vertex from the origin over the circumradius.
    static float triangleQuality(float x1, float y1, float x2, float y2, float x3, float y3) noexcept;
    static float triangleArea(float x1, float y1, float x2, float y2, float x3, float y3) noexcept;
    // Halfway between the centroids of triangles 1-2-3 and 1-4-3 (not area-weighted).
    static Vector2& quadrilateralCentroid(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                          float y4, Vector2& centroid) noexcept;

    // Area-weighted centroid; (0, 0) for a zero area. ArgumentError for fewer than 6 floats.
    static Vector2& polygonCentroid(std::span<const float> polygon, int32_t offset, int32_t count, Vector2& centroid);
    // Signed: positive for counter-clockwise order (y up).
    static float polygonArea(std::span<const float> polygon, int32_t offset, int32_t count);
    // False for 2 floats or fewer.
    static bool isClockwise(std::span<const float> polygon, int32_t offset, int32_t count);
    static bool isCCW(std::span<const float> polygon, int32_t offset, int32_t count) {
        return !isClockwise(polygon, offset, count);
    }
    static void ensureCCW(std::span<float> polygon) { ensureCCW(polygon, 0, static_cast<int32_t>(polygon.size())); }
    static void ensureCCW(std::span<float> polygon, int32_t offset, int32_t count);
    static void ensureClockwise(std::span<float> polygon) {
        ensureClockwise(polygon, 0, static_cast<int32_t>(polygon.size()));
    }
    static void ensureClockwise(std::span<float> polygon, int32_t offset, int32_t count);
    // Reverses the order of the x, y pairs in the range; x and y move together.
    static void reverseVertices(std::span<float> vertices, int32_t offset, int32_t count);

    // IndexError unless 0 <= offset, 0 <= count and offset + count <= size.
    static void checkRange(size_t size, int32_t offset, int32_t count);

private:
    // Sum of x1*y2 - x2*y1 over the edges of the range, starting from the last pair.
    static float shoelace(std::span<const float> polygon, int32_t offset, int32_t count) noexcept;
};

}  // namespace ruv::math
