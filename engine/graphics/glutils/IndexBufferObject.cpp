/*
 * Keeps indices in client memory and mirrors them in a GL element array buffer. Changes mark the
 * copy dirty; they are uploaded at once if this object is bound, otherwise by the next bind(). GL
 * calls are made from construction on, so a current context is needed.
 */
#include "engine/graphics/glutils/IndexBufferObject.h"

#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/glutils/StoreSupport.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::graphics {

using backend::Buffer;
using backend::GL20;
using backend::Ruv;

IndexBufferObject::IndexBufferObject(int32_t maxIndices) : IndexBufferObject(true, maxIndices) {}

IndexBufferObject::IndexBufferObject(bool isStatic, int32_t maxIndices) : ownsBuffer(true) {
    empty = maxIndices == 0;
    if (empty) maxIndices = 1;
    byteBuffer = detail::unsafeBlock(int64_t{maxIndices} * 2);
    byteBuffer->limit(0);
    buffer = detail::elementView(byteBuffer, Buffer::Kind::Short);
    bufferHandle = Ruv::gl20->glGenBuffer();
    usage = detail::usageOf(isStatic);
}

// Uses the given byte buffer as the store itself, so its contents are shared with the caller. A
// limit of 0 makes the store report no indices.
IndexBufferObject::IndexBufferObject(bool isStatic, const Ref<Buffer>& data)
    : byteBuffer(requireNonNull(data, u"data")) {
    empty = data->limit() == 0;
    buffer = detail::elementView(byteBuffer, Buffer::Kind::Short, true);
    bufferHandle = Ruv::gl20->glGenBuffer();
    usage = detail::usageOf(isStatic);
}

int32_t IndexBufferObject::getNumIndices() { return empty ? 0 : buffer->limit(); }
int32_t IndexBufferObject::getNumMaxIndices() { return empty ? 0 : buffer->capacity(); }

Ref<Buffer> IndexBufferObject::getBuffer() {
    // The caller may write through the returned buffer unnoticed, so the next bind() uploads
    // again.
    isDirty = true;
    return buffer;
}

void IndexBufferObject::bufferChanged() {
    // Uploading now would hit whichever element buffer is current; the dirty flag stays set for
    // bind().
    if (!isBound) return;
    Ruv::gl20->glBufferData(GL20::GL_ELEMENT_ARRAY_BUFFER, buffer->limit() * 2, byteBuffer.get(), usage);
    isDirty = false;
}

void IndexBufferObject::setIndices(std::span<const int16_t> indices, int32_t offset, int32_t count) {
    isDirty = true;
    detail::setShorts(*buffer, *byteBuffer, indices, offset, count);
    bufferChanged();
}

void IndexBufferObject::setIndices(Buffer& indices) {
    isDirty = true;
    detail::setShorts(*buffer, *byteBuffer, indices, false);
    bufferChanged();
}

void IndexBufferObject::updateIndices(int32_t targetOffset, std::span<const int16_t> indices, int32_t offset,
                                      int32_t count) {
    isDirty = true;
    detail::updateShorts(*buffer, *byteBuffer, targetOffset, indices, offset, count);
    buffer->position(0);
    bufferChanged();
}

void IndexBufferObject::bind() {
    // Binding 0 would merely unbind in GL, so a missing handle is reported instead.
    if (bufferHandle == 0) throw RuvRuntimeException(u"No buffer allocated!");
    GL20& gl = *Ruv::gl20;
    gl.glBindBuffer(GL20::GL_ELEMENT_ARRAY_BUFFER, bufferHandle);
    if (isDirty) {
        // The element view decides how much is valid, so the byte limit follows it: 6 indices give
        // 12 bytes.
        byteBuffer->limit(buffer->limit() * 2);
        gl.glBufferData(GL20::GL_ELEMENT_ARRAY_BUFFER, byteBuffer->limit(), byteBuffer.get(), usage);
        isDirty = false;
    }
    isBound = true;
}

void IndexBufferObject::unbind() {
    Ruv::gl20->glBindBuffer(GL20::GL_ELEMENT_ARRAY_BUFFER, 0);
    isBound = false;
}

void IndexBufferObject::invalidate() {
    // For a lost GL context: the old name is dropped without deletion, and the new buffer is empty
    // until the dirty flag triggers an upload from client memory.
    bufferHandle = Ruv::gl20->glGenBuffer();
    isDirty = true;
}

void IndexBufferObject::dispose() {
    detail::deleteStore(*Ruv::gl20, GL20::GL_ELEMENT_ARRAY_BUFFER, bufferHandle, ownsBuffer, byteBuffer);
}

}  // namespace ruv::graphics
