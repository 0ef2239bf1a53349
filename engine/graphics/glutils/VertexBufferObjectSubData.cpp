/*
 * Keeps vertices in a native block and a GL buffer whose storage is allocated once for the block's
 * full capacity, then overwritten from the start. Writes mark the store dirty and are sent at once
 * while bound, or by the next bind. An upload covers the bytes up to the byte limit, which cannot
 * exceed the capacity, so it fits the storage.
 */
#include "engine/graphics/glutils/VertexBufferObjectSubData.h"

#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/graphics/glutils/StoreSupport.h"

namespace ruv::graphics {

using backend::Buffer;
using backend::GL20;
using backend::Ruv;

VertexBufferObjectSubData::VertexBufferObjectSubData(bool isStatic, int32_t numVertices,
                                                     std::initializer_list<Ref<VertexAttribute>> list)
    : VertexBufferObjectSubData(isStatic, numVertices, make<VertexAttributes>(list)) {}

VertexBufferObjectSubData::VertexBufferObjectSubData(bool isStatic, int32_t numVertices,
                                                     const Ref<VertexAttributes>& attrs)
    : attributes(attrs), usage(detail::usageOf(isStatic)) {
    byteBuffer = detail::plainBlock(int64_t{attributes->vertexSize} * numVertices);
    buffer = detail::elementView(byteBuffer, Buffer::Kind::Float);
    // Sized from the capacity, not the limit: 100 vertices of 20 bytes reserve 2000 bytes although
    // none is in use yet.
    bufferHandle = detail::createBufferObject(*Ruv::gl20, GL20::GL_ARRAY_BUFFER, byteBuffer->capacity(), usage);
    // Both limits go to 0 together, so the store starts with no vertices and nothing to upload.
    buffer->limit(0);
    byteBuffer->limit(0);
}

int32_t VertexBufferObjectSubData::getNumVertices() { return detail::countOf(*buffer, *attributes); }
int32_t VertexBufferObjectSubData::getNumMaxVertices() { return detail::maxCountOf(*byteBuffer, *attributes); }

Ref<Buffer> VertexBufferObjectSubData::getBuffer() {
    // Writes through the returned view are not seen here, so the next bind has to send the data.
    isDirty = true;
    return buffer;
}

void VertexBufferObjectSubData::bufferChanged() {
    if (!isBound) return;
    // Sends everything in use from offset 0, even when updateVertices changed only a few floats.
    Ruv::gl20->glBufferSubData(GL20::GL_ARRAY_BUFFER, 0, byteBuffer->limit(), byteBuffer.get());
    isDirty = false;
}

void VertexBufferObjectSubData::setVertices(std::span<const float> vertices, int32_t offset, int32_t count) {
    isDirty = true;
    detail::setFloats(*buffer, *byteBuffer, vertices, offset, count);
    bufferChanged();
}

void VertexBufferObjectSubData::updateVertices(int32_t targetOffset, std::span<const float> vertices,
                                               int32_t sourceOffset, int32_t count) {
    isDirty = true;
    detail::updateFloats(*byteBuffer, targetOffset, vertices, sourceOffset, count);
    bufferChanged();
}

void VertexBufferObjectSubData::bind(ShaderProgram& shader, AttributeLocations locations) {
    GL20& gl = *Ruv::gl20;
    // Must come first: the upload and the attribute pointers both act on the buffer bound to this
    // target.
    gl.glBindBuffer(GL20::GL_ARRAY_BUFFER, bufferHandle);
    if (isDirty) {
        // Brings the byte limit in line with a float limit the caller may have changed: 30 floats
        // make 120 bytes.
        byteBuffer->limit(buffer->limit() * 4);
        gl.glBufferSubData(GL20::GL_ARRAY_BUFFER, 0, byteBuffer->limit(), byteBuffer.get());
        isDirty = false;
    }
    detail::pointAttributes(shader, *attributes, locations);
    isBound = true;
}

void VertexBufferObjectSubData::unbind(ShaderProgram& shader, AttributeLocations locations) {
    detail::disableAttributes(shader, *attributes, locations);
    Ruv::gl20->glBindBuffer(GL20::GL_ARRAY_BUFFER, 0);
    isBound = false;
}

void VertexBufferObjectSubData::invalidate() {
    // glBufferSubData cannot allocate, so the new buffer needs its full storage before the next
    // bind writes into it.
    bufferHandle = detail::createBufferObject(*Ruv::gl20, GL20::GL_ARRAY_BUFFER, byteBuffer->capacity(), usage);
    isDirty = true;
}

void VertexBufferObjectSubData::dispose() {
    // A handle of 0 marks a store already disposed, which makes a second call do nothing.
    if (bufferHandle == 0) return;
    GL20& gl = *Ruv::gl20;
    gl.glBindBuffer(GL20::GL_ARRAY_BUFFER, 0);
    gl.glDeleteBuffer(bufferHandle);
    bufferHandle = 0;
}

}  // namespace ruv::graphics
