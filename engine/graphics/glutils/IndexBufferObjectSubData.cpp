/*
 * Keeps 16-bit indices in a CPU byte block with a 16-bit view over it, and copies them into a GL
 * element array buffer made for the block's full capacity. A change made while the store is bound
 * goes to GL at once; otherwise the dirty flag has the next bind send it. The view's limit serves
 * as the index count, and uploads stop at the byte block's limit.
 */
#include "engine/graphics/glutils/IndexBufferObjectSubData.h"

#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/glutils/StoreSupport.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::graphics {

using backend::Buffer;
using backend::GL20;
using backend::Ruv;

IndexBufferObjectSubData::IndexBufferObjectSubData(int32_t maxIndices) : IndexBufferObjectSubData(true, maxIndices) {}

IndexBufferObjectSubData::IndexBufferObjectSubData(bool isStatic, int32_t maxIndices)
    : usage(detail::usageOf(isStatic)) {
    // Two bytes per index, multiplied in 64 bits so that a large count cannot overflow here; 100
    // indices ask for 200 bytes.
    byteBuffer = detail::plainBlock(int64_t{maxIndices} * 2);
    buffer = detail::elementView(byteBuffer, Buffer::Kind::Short);
    bufferHandle =
        detail::createBufferObject(*Ruv::gl20, GL20::GL_ELEMENT_ARRAY_BUFFER, byteBuffer->capacity(), usage);
    // With both limits at 0 the store starts out holding no indices, while the capacity still
    // reports the maximum.
    buffer->limit(0);
    byteBuffer->limit(0);
}

int32_t IndexBufferObjectSubData::getNumIndices() { return buffer->limit(); }
int32_t IndexBufferObjectSubData::getNumMaxIndices() { return buffer->capacity(); }

Ref<Buffer> IndexBufferObjectSubData::getBuffer() {
    // The caller can write through the view unnoticed, so the data counts as changed from here on.
    // Even a bound store sends such writes only at its next bind or set call.
    isDirty = true;
    return buffer;
}

void IndexBufferObjectSubData::bufferChanged() {
    if (!isBound) return;
    Ruv::gl20->glBufferSubData(GL20::GL_ELEMENT_ARRAY_BUFFER, 0, byteBuffer->limit(), byteBuffer.get());
    isDirty = false;
}

void IndexBufferObjectSubData::setIndices(std::span<const int16_t> indices, int32_t offset, int32_t count) {
    isDirty = true;
    detail::setShorts(*buffer, *byteBuffer, indices, offset, count);
    bufferChanged();
}

void IndexBufferObjectSubData::setIndices(Buffer& indices) {
    isDirty = true;
    detail::setShorts(*buffer, *byteBuffer, indices, false);
    bufferChanged();
}

void IndexBufferObjectSubData::updateIndices(int32_t targetOffset, std::span<const int16_t> indices, int32_t offset,
                                             int32_t count) {
    isDirty = true;
    detail::updateShorts(*buffer, *byteBuffer, targetOffset, indices, offset, count);
    buffer->position(0);
    bufferChanged();
}

void IndexBufferObjectSubData::bind() {
    if (bufferHandle == 0)
        throw RuvRuntimeException(u"IndexBufferObject cannot be used after it has been disposed.");
    GL20& gl = *Ruv::gl20;
    gl.glBindBuffer(GL20::GL_ELEMENT_ARRAY_BUFFER, bufferHandle);
    if (isDirty) {
        // The caller may have moved the view's limit through getBuffer, so the byte limit is
        // derived from it again: 6 indices give 12 bytes.
        byteBuffer->limit(buffer->limit() * 2);
        gl.glBufferSubData(GL20::GL_ELEMENT_ARRAY_BUFFER, 0, byteBuffer->limit(), byteBuffer.get());
        isDirty = false;
    }
    isBound = true;
}

void IndexBufferObjectSubData::unbind() {
    Ruv::gl20->glBindBuffer(GL20::GL_ELEMENT_ARRAY_BUFFER, 0);
    isBound = false;
}

void IndexBufferObjectSubData::invalidate() {
    bufferHandle =
        detail::createBufferObject(*Ruv::gl20, GL20::GL_ELEMENT_ARRAY_BUFFER, byteBuffer->capacity(), usage);
    // The new GL buffer lacks the indices, so the next bind has to upload them from the CPU block.
    isDirty = true;
}

void IndexBufferObjectSubData::dispose() {
    // Handle 0 marks a disposed store: a second dispose returns here, and bind throws.
    if (bufferHandle == 0) return;
    GL20& gl = *Ruv::gl20;
    gl.glBindBuffer(GL20::GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.glDeleteBuffer(bufferHandle);
    bufferHandle = 0;
}

}  // namespace ruv::graphics
