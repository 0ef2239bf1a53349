#pragma once
// Vertices in a GL array buffer, filled from a CPU copy with glBufferData: at once
// while bound, else at the next bind. GL thread only.

#include "engine/graphics/glutils/VertexData.h"

#include <initializer_list>

namespace ruv::graphics {

class VertexBufferObject : public VertexData {
public:
    VertexBufferObject(bool isStatic, int32_t numVertices, std::initializer_list<Ref<VertexAttribute>> attributes);
    VertexBufferObject(bool isStatic, int32_t numVertices, const Ref<VertexAttributes>& attributes);

    using VertexData::bind;
    using VertexData::unbind;
    int32_t getNumVertices() override;
    int32_t getNumMaxVertices() override;
    const Ref<VertexAttributes>& getAttributes() override { return attributes; }
    void setVertices(std::span<const float> vertices, int32_t offset, int32_t count) override;
    void updateVertices(int32_t targetOffset, std::span<const float> vertices, int32_t sourceOffset,
                        int32_t count) override;
    Ref<backend::Buffer> getBuffer() override;
    void bind(ShaderProgram& shader, AttributeLocations locations) override;
    void unbind(ShaderProgram& shader, AttributeLocations locations) override;
    void invalidate() override;
    // Deletes the GL buffer and frees an owned block (once).
    void dispose() override;

protected:
    // Adopts a byte block; owned blocks are freed by dispose.
    VertexBufferObject(int32_t usage, const Ref<backend::Buffer>& data, bool ownsBuffer,
                       const Ref<VertexAttributes>& attributes);

    // RuvRuntimeException "Cannot change attributes while VBO is bound" / "Only
    // ByteBuffer is currently supported", before anything changes.
    virtual void setBuffer(const Ref<backend::Buffer>& data, bool ownsBuffer, const Ref<VertexAttributes>& value);
    virtual int32_t getUsage() { return usage; }
    // RuvRuntimeException "Cannot change usage while VBO is bound".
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
