#pragma once
// Stateless geometric queries. 2D: where a point lies relative to a line, triangle or
// polygon; distances to segments; crossings of lines, segments and rays with each
// other and with rectangles, circles and polygons; convex polygon overlap with a
// minimum translation vector; convex clipping. Comparisons are exactly as documented
// (strict or inclusive); a comparison with NaN is false, so NaN never rejects.
// Optional out-parameters are pointers and may be null.

#include "engine/math/Vector2.h"

#include <cstdint>
#include <span>
#include <vector>

namespace ruv::utils {
template <class T> class Array;
class FloatArray;
}  // namespace ruv::utils

namespace ruv::math {

class Circle;
class Polygon;
class Rectangle;
class Vector3;
class Plane;
class Frustum;
class Matrix4;
namespace collision {
class BoundingBox;
class Ray;
}  // namespace collision

class Intersector {
public:
    Intersector() = delete;

    // Moving the first shape by normal * depth separates it from the second.
    struct MinimumTranslationVector {
        Vector2 normal;
        float depth = 0;
    };

    // --- point location ---
    // Strict side tests: boundary points are classified by the winding of a, b, c.
    static bool isPointInTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) noexcept;
    static bool isPointInTriangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) noexcept;
    // 1 left of the directed line from point 1 to point 2, -1 right, 0 on it (or NaN).
    static int32_t pointLineSide(const Vector2& linePoint1, const Vector2& linePoint2, const Vector2& point) noexcept;
    static int32_t pointLineSide(float linePoint1X, float linePoint1Y, float linePoint2X, float linePoint2Y,
                                 float pointX, float pointY) noexcept;
    // Even-odd rule. StateError "Array is empty." for an empty array.
    static bool isPointInPolygon(const utils::Array<Vector2>& polygon, const Vector2& point);
    // The same over `count` floats from `offset`; false for fewer than one pair.
    static bool isPointInPolygon(std::span<const float> polygon, int32_t offset, int32_t count, float x, float y);

    // --- distances and nearest points on 2D segments ---
    // To the infinite line; equal start and end divide by zero.
    static float distanceLinePoint(float startX, float startY, float endX, float endY, float pointX,
                                   float pointY) noexcept;
    static Vector2& nearestSegmentPoint(const Vector2& start, const Vector2& end, const Vector2& point,
                                        Vector2& nearest) noexcept;
    static Vector2& nearestSegmentPoint(float startX, float startY, float endX, float endY, float pointX, float pointY,
                                        Vector2& nearest) noexcept;
    static float distanceSegmentPoint(float startX, float startY, float endX, float endY, float pointX,
                                      float pointY) noexcept;
    static float distanceSegmentPoint(const Vector2& start, const Vector2& end, const Vector2& point) noexcept;

    // --- lines, segments and rays ---
    // Infinite lines; false when parallel (the out point is then untouched).
    static bool intersectLines(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4,
                               Vector2* intersection = nullptr) noexcept;
    static bool intersectLines(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                               Vector2* intersection = nullptr) noexcept;
    // End points count; collinear overlapping segments are false.
    static bool intersectSegments(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4,
                                  Vector2* intersection = nullptr) noexcept;
    static bool intersectSegments(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                                  Vector2* intersection = nullptr) noexcept;
    // The position t of the crossing on ray 1 (start1 + t * direction1), possibly
    // negative; +infinity for parallel directions.
    static float intersectRayRay(const Vector2& start1, const Vector2& direction1, const Vector2& start2,
                                 const Vector2& direction2) noexcept;
    // Against the edges of the transformed vertices; IndexError without vertices.
    static bool intersectSegmentPolygon(const Vector2& p1, const Vector2& p2, const Polygon& polygon);
    // True when some edge's supporting line crosses the segment from p1 to p2.
    static bool intersectLinePolygon(const Vector2& p1, const Vector2& p2, const Polygon& polygon);
    // Crosses a side, or starts inside.
    static bool intersectSegmentRectangle(float startX, float startY, float endX, float endY,
                                          const Rectangle& rectangle) noexcept;
    static bool intersectSegmentRectangle(const Vector2& start, const Vector2& end, const Rectangle& rectangle) noexcept;
    // The nearest segment point lies within the squared radius of the centre.
    static bool intersectSegmentCircle(const Vector2& start, const Vector2& end, const Vector2& center,
                                       float squareRadius) noexcept;
    // The same against circle.radius^2; writes mtv (when given) whether or not they
    // touch: a negative depth is the gap.
    static bool intersectSegmentCircle(const Vector2& start, const Vector2& end, const Circle& circle,
                                       MinimumTranslationVector* mtv) noexcept;

    // --- 2D shapes ---
    static bool overlaps(const Circle& c1, const Circle& c2) noexcept;
    static bool overlaps(const Rectangle& r1, const Rectangle& r2) noexcept;
    // Strict: touching does not overlap.
    static bool overlaps(const Circle& circle, const Rectangle& rectangle) noexcept;
    // False (intersection untouched) unless the rectangles overlap.
    static bool intersectRectangles(const Rectangle& rectangle1, const Rectangle& rectangle2,
                                    Rectangle& intersection) noexcept;
    // Separating axes over convex polygons in either winding; touching counts as overlap.
    static bool overlapConvexPolygons(const Polygon& polygon1, const Polygon& polygon2,
                                      MinimumTranslationVector* mtv = nullptr);
    static bool overlapConvexPolygons(std::span<const float> verts1, std::span<const float> verts2,
                                      MinimumTranslationVector* mtv) noexcept;
    static bool overlapConvexPolygons(std::span<const float> verts1, int32_t offset1, int32_t count1,
                                      std::span<const float> verts2, int32_t offset2, int32_t count2,
                                      MinimumTranslationVector* mtv) noexcept;
    // Clips p1 by p2 (which must list its vertices clockwise, y up) and stores the
    // overlap region, in p1's winding. Shared edges or corners alone give false.
    static bool intersectPolygons(const Polygon& p1, const Polygon& p2, Polygon* overlap);
    // Either polygon's first vertex inside the other, or crossing edges.
    // IndexError when either holds no vertex.
    static bool intersectPolygons(const utils::FloatArray& polygon1, const utils::FloatArray& polygon2);
    static bool intersectPolygonEdges(const utils::FloatArray& polygon1, const utils::FloatArray& polygon2);

    // --- small helpers ---
    static float det(float a, float b, float c, float d) noexcept { return a * d - b * c; }
    static double detd(double a, double b, double c, double d) noexcept { return a * d - b * c; }

    // --- Ray, plane and triangle tests ---
    // Defined in IntersectorRay.cpp. Rays carry a unit direction; a plane holds the
    // points x with normal . x + d = 0. Both faces of a triangle are hit; edges count.

    // The result of splitTriangle: room for two triangles on each side of the plane,
    // numAttributes floats per vertex (x, y, z first).
    class SplitTriangle {
    public:
        std::vector<float> front;
        std::vector<float> back;
        std::vector<float> edgeSplit;
        int32_t numFront = 0;
        int32_t numBack = 0;
        int32_t total = 0;

        explicit SplitTriangle(int32_t numAttributes);
        void setSide(bool front) noexcept { frontCurrent = front; }
        bool getSide() const noexcept { return frontCurrent; }
        // Copies stride floats from vertex[offset] to the current side; IndexError past the end.
        void add(std::span<const float> vertex, int32_t offset, int32_t stride);
        void reset() noexcept;
        // "SplitTriangle [front=[...], back=[...], numFront=n, numBack=n, total=n]".
        String toString() const;

    private:
        bool frontCurrent = false;
        int32_t frontOffset = 0;
        int32_t backOffset = 0;
    };

    // The point is taken to lie in the triangle's plane; any winding, edges count.
    static bool isPointInTriangle(const Vector3& point, const Vector3& t1, const Vector3& t2,
                                  const Vector3& t3) noexcept;
    // False when the segment is parallel to the plane or does not reach it.
    static bool intersectSegmentPlane(const Vector3& start, const Vector3& end, const Plane& plane,
                                      Vector3& intersection) noexcept;
    // A ray lying in the plane hits at its origin.
    static bool intersectRayPlane(const collision::Ray& ray, const Plane& plane,
                                  Vector3* intersection = nullptr) noexcept;
    // The position t on the line (0 at the first point, 1 at the second, unbounded);
    // 0 for a line in the plane, -1 (intersection untouched) for a parallel line off it.
    static float intersectLinePlane(float x, float y, float z, float x2, float y2, float z2, const Plane& plane,
                                    Vector3* intersection = nullptr) noexcept;
    // The one point common to three planes; false (untouched) when there is none.
    static bool intersectPlanes(const Plane& a, const Plane& b, const Plane& c, Vector3& intersection) noexcept;
    // Here the plane holds the points x with normal . x = distance.
    static bool intersectBoundsPlaneFast(const Vector3& center, const Vector3& halfDimensions, const Vector3& normal,
                                         float distance) noexcept;
    static bool intersectBoundsPlaneFast(const collision::BoundingBox& box, const Plane& plane) noexcept;
    // Moeller-Trumbore; a ray parallel to the triangle hits only from an origin inside it.
    static bool intersectRayTriangle(const collision::Ray& ray, const Vector3& t1, const Vector3& t2,
                                     const Vector3& t3, Vector3* intersection = nullptr) noexcept;
    // The nearest hit over whole triangles of 9 floats. RuntimeError "triangles array
    // size is not a multiple of 9" before any work otherwise.
    static bool intersectRayTriangles(const collision::Ray& ray, std::span<const float> triangles,
                                      Vector3* intersection = nullptr);
    // Indices (read as unsigned 16-bit vertex numbers) in whole triangles; corner k starts
    // at vertices[index * vertexSize]. RuntimeError "triangle list size is not a multiple
    // of 3"; IndexError for an index past the vertices.
    static bool intersectRayTriangles(const collision::Ray& ray, std::span<const float> vertices,
                                      std::span<const int16_t> indices, int32_t vertexSize,
                                      Vector3* intersection = nullptr);
    // Each 3 consecutive points form a triangle; RuntimeError as the indexed form.
    static bool intersectRayTriangles(const collision::Ray& ray, std::span<const Vector3> triangles,
                                      Vector3* intersection = nullptr);
    // The entry point; false when the centre lies behind the origin, even from inside.
    static bool intersectRaySphere(const collision::Ray& ray, const Vector3& center, float radius,
                                   Vector3* intersection = nullptr) noexcept;
    // The first point where the ray enters the box; an origin inside hits at itself.
    static bool intersectRayBounds(const collision::Ray& ray, const collision::BoundingBox& box,
                                   Vector3* intersection = nullptr) noexcept;
    static bool intersectRayBoundsFast(const collision::Ray& ray, const collision::BoundingBox& box) noexcept;
    // Slab test; a box wholly behind the origin is missed.
    static bool intersectRayBoundsFast(const collision::Ray& ray, const Vector3& center,
                                       const Vector3& dimensions) noexcept;
    // bounds in the box's own frame, placed by transform (rotation and translation).
    static bool intersectRayOrientedBoundsFast(const collision::Ray& ray, const collision::BoundingBox& bounds,
                                               const Matrix4& transform) noexcept;
    // A corner of either inside the other; crossing without such a corner gives false.
    static bool intersectFrustumBounds(const Frustum& frustum, const collision::BoundingBox& bounds) noexcept;
    // Splits a triangle of 3 vertices (stride = size / 3 floats each) by the plane;
    // corners on the plane count as front. IndexError when an array is too short.
    static void splitTriangle(std::span<const float> triangle, const Plane& plane, SplitTriangle& split);
};

}  // namespace ruv::math
