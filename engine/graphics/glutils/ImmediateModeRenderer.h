#pragma once
// A sink for vertices given one attribute at a time: colour, normal and texture
// coordinates first, then the position that completes the vertex. Everything collected
// is drawn with the primitive type and matrix of the last begin() when flushed.

#include "engine/utils/lang/Object.h"

#include <cstdint>

namespace ruv::math {
class Matrix4;
}

namespace ruv::graphics {

class Color;

class ImmediateModeRenderer : public Object {
public:
    virtual void begin(const math::Matrix4& projModelView, int32_t primitiveType) = 0;
    virtual void flush() = 0;
    virtual void color(const Color& color) = 0;
    virtual void color(float r, float g, float b, float a) = 0;
    // A packed colour (Color::toFloatBits).
    virtual void color(float colorBits) = 0;
    virtual void texCoord(float u, float v) = 0;
    virtual void normal(float x, float y, float z) = 0;
    virtual void vertex(float x, float y, float z) = 0;
    virtual void end() = 0;
    virtual int32_t getNumVertices() = 0;
    virtual int32_t getMaxVertices() = 0;
    virtual void dispose() = 0;
};

}  // namespace ruv::graphics
