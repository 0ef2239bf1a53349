#pragma once
// Vertices in a GL array buffer sized for the whole block at construction; changes
// are written with glBufferSubData from offset 0: at once while bound, else at the
// next bind. GL thread only.

#include "engine/graphics/glutils/VertexData.h"

#include <initializer_list>

namespace ruv::graphics {

class VertexBufferObjectSubData : public VertexData {
public:
    VertexBufferObjectSubData(bool isStatic, int32_t numVertices,
                              std::initializer_list<Ref<VertexAttribute>> attributes);
    VertexBufferObjectSubData(bool isStatic, int32_t numVertices, const Ref<VertexAttributes>& attributes);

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
    // Deletes the GL buffer; the block goes with the object.
    void dispose() override;

protected:
    virtual int32_t getBufferHandle() { return bufferHandle; }

    Ref<VertexAttributes> attributes;
    Ref<backend::Buffer> buffer;
    Ref<backend::Buffer> byteBuffer;
    int32_t bufferHandle = 0;
    int32_t usage = 0;
    bool isDirty = false;
    bool isBound = false;

private:
    void bufferChanged();
};

}  // namespace ruv::graphics
