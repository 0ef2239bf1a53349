#pragma once
// Draws a map for a view: set the view whenever the camera moved, then render.

#include "engine/utils/lang/Object.h"

#include <cstdint>
#include <span>

namespace ruv::graphics {
class OrthographicCamera;
}
namespace ruv::math {
class Matrix4;
}

namespace ruv::g2d::maps {

class MapRenderer : public Object {
public:
    // The camera must be updated (its combined matrix current).
    virtual void setView(const graphics::OrthographicCamera& camera) = 0;
    virtual void setView(const math::Matrix4& projectionMatrix, float x, float y, float width, float height) = 0;
    // Every layer in list order.
    virtual void render() = 0;
    // The layers at these indexes, in this order.
    virtual void render(std::span<const int32_t> layers) = 0;
};

}  // namespace ruv::g2d::maps
