#pragma once
// Axis-aligned rectangle by its lower-left corner and size (y up). Sizes may be
// negative; nothing normalises them. Mutators return *this.

#include "engine/math/Shape2D.h"
#include "engine/math/Vector2.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <span>

namespace ruv::math {

class Circle;

class Rectangle : public Shape2D {
public:
    float x = 0, y = 0, width = 0, height = 0;

    // Shared scratch rectangles for the main thread (the scene graph's clip area).
    static Rectangle tmp;
    static Rectangle tmp2;

    constexpr Rectangle() noexcept = default;
    constexpr Rectangle(float x, float y, float width, float height) noexcept : x(x), y(y), width(width), height(height) {}
    constexpr Rectangle(const Rectangle&) noexcept = default;
    constexpr Rectangle& operator=(const Rectangle&) noexcept = default;

    Rectangle& set(float nx, float ny, float w, float h) noexcept {
        x = nx;
        y = ny;
        width = w;
        height = h;
        return *this;
    }
    Rectangle& set(const Rectangle& r) noexcept { return set(r.x, r.y, r.width, r.height); }

    float getX() const noexcept { return x; }
    Rectangle& setX(float v) noexcept { x = v; return *this; }
    float getY() const noexcept { return y; }
    Rectangle& setY(float v) noexcept { y = v; return *this; }
    float getWidth() const noexcept { return width; }
    Rectangle& setWidth(float v) noexcept { width = v; return *this; }
    float getHeight() const noexcept { return height; }
    Rectangle& setHeight(float v) noexcept { height = v; return *this; }

    Vector2& getPosition(Vector2& position) const noexcept { return position.set(x, y); }
    Rectangle& setPosition(const Vector2& position) noexcept { return setPosition(position.x, position.y); }
    Rectangle& setPosition(float nx, float ny) noexcept {
        x = nx;
        y = ny;
        return *this;
    }
    Rectangle& setSize(float w, float h) noexcept {
        width = w;
        height = h;
        return *this;
    }
    Rectangle& setSize(float sizeXY) noexcept { return setSize(sizeXY, sizeXY); }
    Vector2& getSize(Vector2& size) const noexcept { return size.set(width, height); }

    // Closed on all four edges.
    bool contains(float px, float py) const noexcept override {
        return x <= px && x + width >= px && y <= py && y + height >= py;
    }
    bool contains(const Vector2& point) const noexcept override { return contains(point.x, point.y); }
    // Boundary contact allowed.
    bool contains(const Circle& circle) const noexcept;
    // Strictly inside: not an equal rectangle, not one sharing an edge.
    bool contains(const Rectangle& r) const noexcept;
    // Interiors intersect: rectangles that only touch do not overlap.
    bool overlaps(const Rectangle& r) const noexcept {
        return x < r.x + r.width && x + width > r.x && y < r.y + r.height && y + height > r.y;
    }

    Rectangle& merge(const Rectangle& rect) noexcept;
    Rectangle& merge(float px, float py) noexcept;
    Rectangle& merge(const Vector2& vec) noexcept { return merge(vec.x, vec.y); }
    Rectangle& merge(std::span<const Vector2> vecs) noexcept;

    // width / height; NaN when height is 0.
    float getAspectRatio() const noexcept;
    Vector2& getCenter(Vector2& center) const noexcept { return center.set(x + width * 0.5f, y + height * 0.5f); }
    Rectangle& setCenter(float cx, float cy) noexcept { return setPosition(cx - width * 0.5f, cy - height * 0.5f); }
    Rectangle& setCenter(const Vector2& position) noexcept { return setCenter(position.x, position.y); }
    // Resize keeping the aspect ratio, then centre on rect.
    Rectangle& fitOutside(const Rectangle& rect) noexcept;
    Rectangle& fitInside(const Rectangle& rect) noexcept;

    float area() const noexcept { return width * height; }
    float perimeter() const noexcept { return (width + height) * 2; }

    // "[x,y,width,height]".
    String toString() const;
    // Parses the text form; RuvRuntimeException "Malformed Rectangle: <text>" otherwise, unchanged.
    Rectangle& fromString(const String& text);

    // Same dynamic class and equal raw bits of all four fields (0 and -0 differ).
    bool equals(const Rectangle& other) const noexcept;
    friend bool operator==(const Rectangle& a, const Rectangle& b) noexcept { return a.equals(b); }
    int32_t hashCode() const noexcept;
};

inline constinit Rectangle Rectangle::tmp{};
inline constinit Rectangle Rectangle::tmp2{};

}  // namespace ruv::math
