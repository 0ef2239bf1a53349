#pragma once
// Where a mesh keeps its vertices: a CPU copy in native memory and, for the buffer
// kinds, a GL buffer filled from it. Offsets and counts are in floats. GL thread only.

#include "engine/backend_ios/core/Buffer.h"
#include "engine/backend_ios/core/Disposable.h"
#include "engine/graphics/VertexAttributes.h"
#include "engine/utils/lang/Object.h"

#include <cstdint>
#include <span>

namespace ruv::graphics {

class ShaderProgram;

// Attribute locations handed to bind/unbind, one per attribute; an empty span
// means none (the shader's own locations are used).
using AttributeLocations = std::span<const int32_t>;

class VertexData : public Object, public backend::Disposable {
public:
    virtual int32_t getNumVertices() = 0;
    virtual int32_t getNumMaxVertices() = 0;
    virtual const Ref<VertexAttributes>& getAttributes() = 0;
    virtual void setVertices(std::span<const float> vertices, int32_t offset, int32_t count) = 0;
    // Writes inside the block without changing how many vertices are in use;
    // IndexError when the range passes the block's end.
    virtual void updateVertices(int32_t targetOffset, std::span<const float> vertices, int32_t sourceOffset,
                                int32_t count) = 0;
    // The float view; the buffer kinds take it as a change and upload at the next bind.
    virtual Ref<backend::Buffer> getBuffer() = 0;
    virtual void bind(ShaderProgram& shader) { bind(shader, {}); }
    virtual void bind(ShaderProgram& shader, AttributeLocations locations) = 0;
    virtual void unbind(ShaderProgram& shader) { unbind(shader, {}); }
    virtual void unbind(ShaderProgram& shader, AttributeLocations locations) = 0;
    // After a context loss: new GL objects, filled at the next bind.
    virtual void invalidate() = 0;
};

}  // namespace ruv::graphics
