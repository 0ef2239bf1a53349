/*
 * Places a polygon's local vertices in the world and answers area, centroid, bounds and
 * containment queries on the result. Mutators only store a value and set dirty_; the next query
 * goes through getTransformedVertices, which rebuilds the cached world array once and clears the
 * flag. The queries are const but write the mutable cache, so a reference obtained earlier shows
 * new contents after a later rebuild.
 */
#include "engine/math/Polygon.h"

#include "engine/math/GeometryUtils.h"
#include "engine/math/MathUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::math {

namespace {
Polygon::Vertices checked(Polygon::Vertices vertices) {
    if (!vertices) throw NullPointerError(String(u"vertices"));
    if (vertices->size() < 6) throw ArgumentError(String(u"polygons must contain at least 3 points."));
    return vertices;
}
}  // namespace

// An empty array rather than a null handle, since getVertexCount and getTransformedVertices
// dereference it unconditionally. This skips checked(), which would reject zero vertices.
Polygon::Polygon() : localVertices_(std::make_shared<std::vector<float>>()) {}

Polygon::Polygon(Vertices vertices) : localVertices_(checked(std::move(vertices))) {}

Polygon::Polygon(std::vector<float> vertices)
    : Polygon(std::make_shared<std::vector<float>>(std::move(vertices))) {}

void Polygon::setVertices(Vertices vertices) {
    // checked() throws before the assignment, so a rejected array leaves both the old handle and
    // dirty_ untouched.
    localVertices_ = checked(std::move(vertices));
    dirty_ = true;
}

void Polygon::setVertices(std::vector<float> vertices) {
    setVertices(std::make_shared<std::vector<float>>(std::move(vertices)));
}

const std::vector<float>& Polygon::getTransformedVertices() const {
    if (!dirty_) return worldVertices_;
    const std::vector<float>& local = *localVertices_;
    const size_t n = local.size();
    // With an odd length the last pair would read its y at local[n], hence an index equal to the
    // length in the message. Throwing before dirty_ is cleared makes later calls throw too instead
    // of returning a stale cache.
    if (n % 2 != 0) {
        throw IndexError(String(u"Index ") + num::toString(static_cast<int64_t>(n)) + u" out of bounds for length " +
                         num::toString(static_cast<int64_t>(n)));
    }
    dirty_ = false;
    if (worldVertices_.size() != n) worldVertices_.assign(n, 0.0f);

    const float posX = x_, posY = y_;
    const float ox = originX_, oy = originY_;
    const float sx = scaleX_, sy = scaleY_;
    const bool scaled = sx != 1 || sy != 1;
    const float rot = rotation_;
    const float cos = MathUtils::cosDeg(rot);
    const float sin = MathUtils::sinDeg(rot);
    // Example: vertex (2,0), origin (1,0), scale 2, rotation 90, position (5,0). Relative to the
    // origin it is (1,0), scaled (2,0), rotated (0,2), and adding position and origin back gives
    // (6,2).
    for (size_t i = 0; i < n; i += 2) {
        float px = local[i] - ox;
        float py = local[i + 1] - oy;
        if (scaled) {
            px *= sx;
            py *= sy;
        }
        if (rot != 0) {
            // The y line needs the x from before the rotation, which px no longer holds.
            const float oldX = px;
            px = cos * px - sin * py;
            py = sin * oldX + cos * py;
        }
        worldVertices_[i] = posX + px + ox;
        worldVertices_[i + 1] = posY + py + oy;
    }
    return worldVertices_;
}

void Polygon::setOrigin(float originX, float originY) noexcept {
    originX_ = originX;
    originY_ = originY;
    dirty_ = true;
}

void Polygon::setPosition(float x, float y) noexcept {
    x_ = x;
    y_ = y;
    dirty_ = true;
}

void Polygon::setRotation(float degrees) noexcept {
    rotation_ = degrees;
    dirty_ = true;
}

void Polygon::setScale(float scaleX, float scaleY) noexcept {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    dirty_ = true;
}

void Polygon::translate(float dx, float dy) noexcept {
    x_ += dx;
    y_ += dy;
    dirty_ = true;
}

void Polygon::rotate(float degrees) noexcept {
    rotation_ += degrees;
    dirty_ = true;
}

void Polygon::scale(float amount) noexcept {
    scaleX_ += amount;
    scaleY_ += amount;
    dirty_ = true;
}

// Must run before an index is cast to size_t, where a negative one would turn into a huge offset.
void Polygon::checkVertex(int32_t index) const {
    if (index < 0 || index >= getVertexCount()) {
        throw ArgumentError(String(u"the vertex ") + num::toString(index) + u" doesn't exist");
    }
}

// Writes local coordinates, while getVertex returns transformed ones. The array may be shared:
// another polygon holding the same handle sees the change but needs its own dirty() call.
void Polygon::setVertex(int32_t index, float x, float y) {
    checkVertex(index);
    std::vector<float>& v = *localVertices_;
    v[static_cast<size_t>(2 * index)] = x;
    v[static_cast<size_t>(2 * index + 1)] = y;
    dirty_ = true;
}

Vector2& Polygon::getVertex(int32_t index, Vector2& pos) const {
    checkVertex(index);
    const std::vector<float>& w = getTransformedVertices();
    return pos.set(w[static_cast<size_t>(2 * index)], w[static_cast<size_t>(2 * index + 1)]);
}

float Polygon::area() const {
    const std::vector<float>& w = getTransformedVertices();
    return GeometryUtils::polygonArea(w, 0, static_cast<int32_t>(w.size()));
}

Vector2& Polygon::getCentroid(Vector2& centroid) const {
    const std::vector<float>& w = getTransformedVertices();
    return GeometryUtils::polygonCentroid(w, 0, static_cast<int32_t>(w.size()), centroid);
}

const Rectangle& Polygon::getBoundingRectangle() const {
    const std::vector<float>& w = getTransformedVertices();
    // Odd lengths have already thrown above, so this catches only the polygon without vertices.
    if (w.size() < 2) {
        throw IndexError(String(u"Index ") + num::toString(static_cast<int64_t>(w.size())) +
                         u" out of bounds for length " + num::toString(static_cast<int64_t>(w.size())));
    }
    float minX = w[0], minY = w[1], maxX = w[0], maxY = w[1];
    for (size_t i = 2; i < w.size(); i += 2) {
        minX = minX > w[i] ? w[i] : minX;
        minY = minY > w[i + 1] ? w[i + 1] : minY;
        maxX = maxX < w[i] ? w[i] : maxX;
        maxY = maxY < w[i + 1] ? w[i + 1] : maxY;
    }
    bounds_.set(minX, minY, maxX - minX, maxY - minY);
    return bounds_;
}

bool Polygon::contains(float x, float y) const {
    const std::vector<float>& v = getTransformedVertices();
    const size_t n = v.size();
    int32_t intersects = 0;
    // Counts the edges crossed by a ray from the point toward +x; an odd count means inside. The
    // modulo closes the outline by joining the last vertex to the first.
    for (size_t i = 0; i < n; i += 2) {
        const float x1 = v[i];
        const float y1 = v[i + 1];
        const float x2 = v[(i + 2) % n];
        const float y2 = v[(i + 3) % n];
        // Each edge includes its lower y and excludes its upper one, so a ray through a vertex
        // joining a rising and another rising edge counts once. Horizontal edges fail both range
        // tests, and the short-circuit then keeps y2 - y1 = 0 out of the division. For the unit
        // square, (0.5,0) crosses only the edge at x = 1 and is inside; (0.5,1) crosses none.
        if (((y1 <= y && y < y2) || (y2 <= y && y < y1)) && x < x1 + ((x2 - x1) / (y2 - y1)) * (y - y1)) intersects++;
    }
    return (intersects & 1) == 1;
}

}  // namespace ruv::math
