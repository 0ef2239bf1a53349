#pragma once
// Per-instance attributes of an instanced mesh (GL ES 3.0). Offsets and counts are in
// floats. GL thread only.

#include "engine/graphics/glutils/VertexData.h"

namespace ruv::graphics {

class InstanceData : public Object, public backend::Disposable {
public:
    virtual int32_t getNumInstances() = 0;
    virtual int32_t getNumMaxInstances() = 0;
    virtual const Ref<VertexAttributes>& getAttributes() = 0;
    virtual void setInstanceData(std::span<const float> data, int32_t offset, int32_t count) = 0;
    virtual void updateInstanceData(int32_t targetOffset, std::span<const float> data, int32_t sourceOffset,
                                    int32_t count) = 0;
    // count floats from the buffer's position.
    virtual void setInstanceData(backend::Buffer& data, int32_t count) = 0;
    virtual void updateInstanceData(int32_t targetOffset, backend::Buffer& data, int32_t sourceOffset,
                                    int32_t count) = 0;
    virtual Ref<backend::Buffer> getBuffer() = 0;
    virtual void bind(ShaderProgram& shader) { bind(shader, {}); }
    virtual void bind(ShaderProgram& shader, AttributeLocations locations) = 0;
    virtual void unbind(ShaderProgram& shader) { unbind(shader, {}); }
    virtual void unbind(ShaderProgram& shader, AttributeLocations locations) = 0;
    virtual void invalidate() = 0;
};

}  // namespace ruv::graphics
