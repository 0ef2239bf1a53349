#pragma once
// The point test every 2D shape answers.

namespace ruv::math {

class Vector2;

class Shape2D {
public:
    constexpr virtual ~Shape2D() = default;
    virtual bool contains(const Vector2& point) const = 0;
    virtual bool contains(float x, float y) const = 0;

protected:
    constexpr Shape2D() noexcept = default;
    constexpr Shape2D(const Shape2D&) noexcept = default;
    constexpr Shape2D& operator=(const Shape2D&) noexcept = default;
};

}  // namespace ruv::math
