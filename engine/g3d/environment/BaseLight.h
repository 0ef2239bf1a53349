#pragma once

#include "engine/graphics/Color.h"
#include "engine/utils/lang/Object.h"

namespace ruv::g3d {

// A light of an environment; the setters of each kind return that kind (covariant).
class BaseLight : public Object {
public:
    graphics::Color color{0, 0, 0, 1};

    virtual BaseLight& setColor(float r, float g, float b, float a) {
        color.set(r, g, b, a);
        return *this;
    }
    virtual BaseLight& setColor(const graphics::Color& c) {
        color.set(c);
        return *this;
    }
};

}  // namespace ruv::g3d
