#pragma once
// Content that draws only what lies inside a given area of its own coordinates.

namespace ruv::math {
class Rectangle;
}

namespace ruv::scene2d {

class Cullable {
public:
    virtual ~Cullable() = default;
    // Keeps the rectangle itself (not a copy): the caller keeps it alive and may
    // change it in place; null switches culling off.
    virtual void setCullingArea(math::Rectangle* cullingArea) = 0;
};

}  // namespace ruv::scene2d
