/*
 * Keeps vertices in one native block seen through two views, bytes for size and non-float
 * attributes, floats for writing and counting. Writes only touch the block; bind then hands the
 * shader a position in it for each attribute the shader uses, so the block must outlive the draws
 * made from it.
 */
#include "engine/graphics/glutils/VertexArray.h"

#include "engine/backend_ios/core/GL20.h"
#include "engine/data/BufferUtils.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/graphics/glutils/StoreSupport.h"

namespace ruv::graphics {

using backend::Buffer;
using backend::GL20;

VertexArray::VertexArray(int32_t numVertices, std::initializer_list<Ref<VertexAttribute>> list)
    : VertexArray(numVertices, make<VertexAttributes>(list)) {}

VertexArray::VertexArray(int32_t numVertices, const Ref<VertexAttributes>& attrs) : attributes(attrs) {
    byteBuffer = detail::unsafeBlock(int64_t{attributes->vertexSize} * numVertices);
    // The float view takes its limit from the block, so clearing this first makes the store start
    // with no vertices.
    byteBuffer->limit(0);
    buffer = detail::elementView(byteBuffer, Buffer::Kind::Float);
}

int32_t VertexArray::getNumVertices() { return detail::countOf(*buffer, *attributes); }
int32_t VertexArray::getNumMaxVertices() { return detail::maxCountOf(*byteBuffer, *attributes); }

void VertexArray::setVertices(std::span<const float> vertices, int32_t offset, int32_t count) {
    detail::setFloats(*buffer, *byteBuffer, vertices, offset, count);
}

void VertexArray::updateVertices(int32_t targetOffset, std::span<const float> vertices, int32_t sourceOffset,
                                 int32_t count) {
    detail::updateFloats(*byteBuffer, targetOffset, vertices, sourceOffset, count);
}

void VertexArray::bind(ShaderProgram& shader, AttributeLocations locations) {
    // The float limit is the one that counts, as callers can change it through getBuffer(): 12
    // floats in use become 48 bytes.
    byteBuffer->limit(buffer->limit() * 4);
    int32_t n = attributes->size();
    for (int32_t i = 0; i < n; i++) {
        int32_t location = detail::locationOf(shader, *attributes, locations, i);
        if (location < 0) continue;
        const VertexAttribute& a = *attributes->attributes[static_cast<size_t>(i)];
        shader.enableVertexAttribute(location);
        bool floats = a.type == GL20::GL_FLOAT;
        Buffer& view = floats ? *buffer : *byteBuffer;
        // Positions are in the view's own elements: a byte offset of 12 is position 3 in the float
        // view but 12 in the byte view.
        int32_t at = floats ? a.offset / 4 : a.offset;
        // A position may not lie past the limit, which is 0 while the store is empty.
        if (at <= view.limit()) {
            view.position(at);
            shader.setVertexAttribute(location, a.numComponents, a.type, a.normalized, attributes->vertexSize, &view);
        } else {
            // No vertices in use: point at the block without moving past the limit.
            auto start = make<detail::BufferView>(byteBuffer, view.kind(), int64_t{a.offset}, 0);
            shader.setVertexAttribute(location, a.numComponents, a.type, a.normalized, attributes->vertexSize,
                                      start.get());
        }
    }
    isBound = true;
}

void VertexArray::unbind(ShaderProgram& shader, AttributeLocations locations) {
    detail::disableAttributes(shader, *attributes, locations);
    isBound = false;
}

void VertexArray::dispose() {
    // The block is freed by hand, so a second call must not reach the free.
    if (freed_) return;
    freed_ = true;
    data::BufferUtils::disposeUnsafeByteBuffer(byteBuffer);
}

}  // namespace ruv::graphics
