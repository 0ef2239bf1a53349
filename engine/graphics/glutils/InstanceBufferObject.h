#pragma once
// Per-instance attributes in a GL array buffer read once per instance (divisor 1);
// needs GL ES 3.0. GL thread only.

#include "engine/graphics/glutils/InstanceData.h"

#include <initializer_list>

namespace ruv::graphics {

class InstanceBufferObject : public InstanceData {
public:
    // RuvRuntimeException "InstanceBufferObject requires a device running with GLES 3.0
    // compatibilty" without the GL 3.0 interface.
    InstanceBufferObject(bool isStatic, int32_t numInstances, std::initializer_list<Ref<VertexAttribute>> attributes);
    InstanceBufferObject(bool isStatic, int32_t numInstances, const Ref<VertexAttributes>& attributes);

    using InstanceData::bind;
    using InstanceData::unbind;
    int32_t getNumInstances() override;
    int32_t getNumMaxInstances() override;
    const Ref<VertexAttributes>& getAttributes() override { return attributes; }
    void setInstanceData(std::span<const float> data, int32_t offset, int32_t count) override;
    void updateInstanceData(int32_t targetOffset, std::span<const float> data, int32_t sourceOffset,
                            int32_t count) override;
    void setInstanceData(backend::Buffer& data, int32_t count) override;
    void updateInstanceData(int32_t targetOffset, backend::Buffer& data, int32_t sourceOffset,
                            int32_t count) override;
    Ref<backend::Buffer> getBuffer() override;
    // Attribute slot = location + unit, divisor 1 (left so by unbind).
    void bind(ShaderProgram& shader, AttributeLocations locations) override;
    void unbind(ShaderProgram& shader, AttributeLocations locations) override;
    void invalidate() override;
    void dispose() override;

protected:
    // The same rules as VertexBufferObject::setBuffer.
    virtual void setBuffer(const Ref<backend::Buffer>& data, bool ownsBuffer, const Ref<VertexAttributes>& value);
    virtual int32_t getUsage() { return usage; }
    virtual void setUsage(int32_t value);

    Ref<VertexAttributes> attributes;
    Ref<backend::Buffer> buffer;
    Ref<backend::Buffer> byteBuffer;
    bool ownsBuffer = false;
    int32_t bufferHandle = 0;
    int32_t usage = 0;
    bool isDirty = false;
    bool isBound = false;

private:
    void bufferChanged();
};

}  // namespace ruv::graphics
