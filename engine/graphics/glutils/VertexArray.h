/*
 * Declares a vertex store that owns its native block and no GL object, so drawing reads the block
 * itself and there is no upload step between a write and a draw.
 */
#pragma once
// Vertices kept in client memory only: bind points the shader's attributes straight at
// the native block. GL thread only.

#include "engine/graphics/glutils/VertexData.h"

#include <initializer_list>

namespace ruv::graphics {

class VertexArray : public VertexData {
public:
    VertexArray(int32_t numVertices, std::initializer_list<Ref<VertexAttribute>> attributes);
    VertexArray(int32_t numVertices, const Ref<VertexAttributes>& attributes);

    using VertexData::bind;
    using VertexData::unbind;
    int32_t getNumVertices() override;
    int32_t getNumMaxVertices() override;
    const Ref<VertexAttributes>& getAttributes() override { return attributes; }
    void setVertices(std::span<const float> vertices, int32_t offset, int32_t count) override;
    void updateVertices(int32_t targetOffset, std::span<const float> vertices, int32_t sourceOffset,
                        int32_t count) override;
    // The same view that bind reads, so a limit set on it by the caller decides how many vertices
    // are in use.
    Ref<backend::Buffer> getBuffer() override { return buffer; }
    void bind(ShaderProgram& shader, AttributeLocations locations) override;
    void unbind(ShaderProgram& shader, AttributeLocations locations) override;
    // With no GL object held, there is nothing to create again.
    void invalidate() override {}
    // Frees the block (once).
    void dispose() override;

protected:
    Ref<VertexAttributes> attributes;
    Ref<backend::Buffer> buffer;
    // Same memory as buffer; its capacity gives the most vertices the store can hold.
    Ref<backend::Buffer> byteBuffer;
    bool isBound = false;

private:
    bool freed_ = false;
};

}  // namespace ruv::graphics
