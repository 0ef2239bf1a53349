#pragma once
// Content that draws only what lies inside a given area of its own coordinates.

#include "engine/math/Rectangle.h"

namespace ruv::scene2d {

class Cullable {
public:
    virtual ~Cullable() = default;
    // Keeps a copy of the area (null switches culling off): the caller's rectangle may
    // go at any time, and a caller that moves the visible window calls again.
    virtual void setCullingArea(const math::Rectangle* cullingArea) = 0;
};

// The area a Cullable keeps: a copy of the last one given, or none.
class CullingArea {
public:
    void set(const math::Rectangle* area) {
        present = area != nullptr;
        if (area) rect = *area;
    }
    const math::Rectangle* get() const { return present ? &rect : nullptr; }

private:
    math::Rectangle rect;
    bool present = false;
};

}  // namespace ruv::scene2d
