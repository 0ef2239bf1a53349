#pragma once
// Circle by centre and radius.

#include "engine/math/Shape2D.h"
#include "engine/math/Vector2.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace ruv::math {

class Circle : public Shape2D {
public:
    float x = 0, y = 0, radius = 0;

    constexpr Circle() noexcept = default;
    constexpr Circle(float x, float y, float radius) noexcept : x(x), y(y), radius(radius) {}
    constexpr Circle(const Vector2& position, float radius) noexcept : x(position.x), y(position.y), radius(radius) {}
    constexpr Circle(const Circle&) noexcept = default;
    constexpr Circle& operator=(const Circle&) noexcept = default;
    // Centre at center, radius the distance to edge.
    Circle(const Vector2& center, const Vector2& edge) noexcept { set(center, edge); }

    void set(float nx, float ny, float r) noexcept {
        x = nx;
        y = ny;
        radius = r;
    }
    void set(const Vector2& position, float r) noexcept { set(position.x, position.y, r); }
    void set(const Circle& circle) noexcept { set(circle.x, circle.y, circle.radius); }
    void set(const Vector2& center, const Vector2& edge) noexcept {
        x = center.x;
        y = center.y;
        radius = Vector2::len(center.x - edge.x, center.y - edge.y);
    }
    void setPosition(const Vector2& position) noexcept { setPosition(position.x, position.y); }
    void setPosition(float nx, float ny) noexcept {
        x = nx;
        y = ny;
    }
    void setX(float v) noexcept { x = v; }
    void setY(float v) noexcept { y = v; }
    void setRadius(float r) noexcept { radius = r; }

    // Boundary included.
    bool contains(float px, float py) const noexcept override {
        const float dx = x - px;
        const float dy = y - py;
        return dx * dx + dy * dy <= radius * radius;
    }
    bool contains(const Vector2& point) const noexcept override { return contains(point.x, point.y); }
    // The other circle lies inside this one (touching from inside allowed).
    bool contains(const Circle& c) const noexcept;
    // Touching circles do not overlap.
    bool overlaps(const Circle& c) const noexcept;

    float circumference() const noexcept { return radius * 6.2831855f; }
    float area() const noexcept { return radius * radius * 3.1415927f; }

    // "x,y,radius", without brackets.
    String toString() const;
    // Same dynamic class and fields equal as floats (0 equals -0, NaN equals nothing).
    bool equals(const Circle& other) const noexcept;
    friend bool operator==(const Circle& a, const Circle& b) noexcept { return a.equals(b); }
    int32_t hashCode() const noexcept;
};

}  // namespace ruv::math
