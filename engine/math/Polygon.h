#pragma once
// A polygon: local x, y pairs with its own position, origin, rotation (degrees,
// counter-clockwise) and scale, and a cached transformed copy of the vertices. The
// local vertex array is kept by reference (a shared handle): after changing its
// contents in place, call dirty().

#include "engine/math/Rectangle.h"
#include "engine/math/Shape2D.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ruv::math {

class Polygon : public Shape2D {
public:
    using Vertices = std::shared_ptr<std::vector<float>>;

    // No vertices.
    Polygon();
    // Keeps the caller's array; ArgumentError when it holds fewer than 6 floats.
    explicit Polygon(Vertices vertices);
    // A new array owned by the polygon.
    explicit Polygon(std::vector<float> vertices);

    // The local vertex array itself.
    std::vector<float>& getVertices() const noexcept { return *localVertices_; }
    const Vertices& getVerticesHandle() const noexcept { return localVertices_; }
    // Keeps the array; ArgumentError "polygons must contain at least 3 points." for
    // fewer than 6 floats, leaving the polygon as it was.
    void setVertices(Vertices vertices);
    void setVertices(std::vector<float> vertices);

    // Scaled about the origin, rotated about it, moved by the position; recomputed only
    // when dirty. The same array is returned by every call. IndexError for an odd length.
    const std::vector<float>& getTransformedVertices() const;

    void setOrigin(float originX, float originY) noexcept;
    void setPosition(float x, float y) noexcept;
    void setRotation(float degrees) noexcept;
    void setScale(float scaleX, float scaleY) noexcept;
    void translate(float dx, float dy) noexcept;
    void rotate(float degrees) noexcept;
    // Adds to both scales (not a multiplication).
    void scale(float amount) noexcept;
    void dirty() noexcept { dirty_ = true; }

    int32_t getVertexCount() const noexcept { return static_cast<int32_t>(localVertices_->size() / 2); }
    // ArgumentError "the vertex <index> doesn't exist" outside [0, getVertexCount()).
    void setVertex(int32_t index, float x, float y);
    Vector2& getVertex(int32_t index, Vector2& pos) const;

    // Signed, positive for counter-clockwise order.
    float area() const;
    Vector2& getCentroid(Vector2& centroid) const;
    // The cached bounds, recomputed on every call; IndexError without vertices.
    const Rectangle& getBoundingRectangle() const;

    // Even-odd rule on the transformed vertices; half-open edges (a point on the lower
    // edge of a square is inside, one on the upper edge outside).
    bool contains(float x, float y) const override;
    bool contains(const Vector2& point) const override { return contains(point.x, point.y); }

    float getX() const noexcept { return x_; }
    float getY() const noexcept { return y_; }
    float getOriginX() const noexcept { return originX_; }
    float getOriginY() const noexcept { return originY_; }
    float getRotation() const noexcept { return rotation_; }
    float getScaleX() const noexcept { return scaleX_; }
    float getScaleY() const noexcept { return scaleY_; }

private:
    void checkVertex(int32_t index) const;

    Vertices localVertices_;
    mutable std::vector<float> worldVertices_;
    float x_ = 0, y_ = 0;
    float originX_ = 0, originY_ = 0;
    float rotation_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    mutable bool dirty_ = true;
    mutable Rectangle bounds_;
};

}  // namespace ruv::math
