#pragma once
// Vertices in a GL array buffer with a vertex array object (GL ES 3.0) that keeps the
// attribute pointers: they are set again only when the shader's locations differ from
// those of the last set-up. GL thread only.

#include "engine/graphics/glutils/VertexData.h"

#include <initializer_list>
#include <vector>

namespace ruv::graphics {

class VertexBufferObjectWithVAO : public VertexData {
public:
    VertexBufferObjectWithVAO(bool isStatic, int32_t numVertices,
                              std::initializer_list<Ref<VertexAttribute>> attributes);
    VertexBufferObjectWithVAO(bool isStatic, int32_t numVertices, const Ref<VertexAttributes>& attributes);
    // Uses the caller's byte block, which the caller keeps.
    VertexBufferObjectWithVAO(bool isStatic, const Ref<backend::Buffer>& unmanagedBuffer,
                              const Ref<VertexAttributes>& attributes);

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
    // Leaves the attribute arrays enabled inside the vertex array object.
    void unbind(ShaderProgram& shader, AttributeLocations locations) override;
    // New buffer and vertex array object; the cached locations are cleared, so the next
    // bind sets the pointers up in the new object.
    void invalidate() override;
    void dispose() override;

protected:
    Ref<VertexAttributes> attributes;
    Ref<backend::Buffer> buffer;
    Ref<backend::Buffer> byteBuffer;
    bool ownsBuffer = false;
    int32_t bufferHandle = 0;
    int32_t usage = 0;
    bool isDirty = false;
    bool isBound = false;
    int32_t vaoHandle = -1;
    std::vector<int32_t> cachedLocations;

private:
    void bufferChanged();
    void bindAttributes(ShaderProgram& shader, AttributeLocations locations);
    void unbindAttributes(ShaderProgram& shader);
    void bindData();
    void createVAO();
    void deleteVAO();
};

}  // namespace ruv::graphics
