/*
 * Stores indices in one native block seen through two buffers, bytes and 16-bit elements, which
 * the setters pass on together. No GL object is involved.
 */
#include "engine/graphics/glutils/IndexArray.h"

#include "engine/data/BufferUtils.h"
#include "engine/graphics/glutils/StoreSupport.h"

namespace ruv::graphics {

using backend::Buffer;

IndexArray::IndexArray(int32_t maxIndices) {
    empty = maxIndices == 0;
    if (empty) maxIndices = 1;
    // Two bytes per index, multiplied in 64 bits so a large count cannot overflow before the call.
    byteBuffer = detail::unsafeBlock(int64_t{maxIndices} * 2);
    byteBuffer->limit(0);
    buffer = detail::elementView(byteBuffer, Buffer::Kind::Short);
}

int32_t IndexArray::getNumIndices() { return empty ? 0 : buffer->limit(); }
int32_t IndexArray::getNumMaxIndices() { return empty ? 0 : buffer->capacity(); }

void IndexArray::setIndices(std::span<const int16_t> indices, int32_t offset, int32_t count) {
    detail::setShorts(*buffer, *byteBuffer, indices, offset, count);
}

void IndexArray::setIndices(Buffer& indices) { detail::setShorts(*buffer, *byteBuffer, indices, true); }

void IndexArray::updateIndices(int32_t targetOffset, std::span<const int16_t> indices, int32_t offset, int32_t count) {
    detail::updateShorts(*buffer, *byteBuffer, targetOffset, indices, offset, count);
}

void IndexArray::dispose() {
    // Lets dispose() be called repeatedly while the native block is released only once.
    if (freed_) return;
    freed_ = true;
    data::BufferUtils::disposeUnsafeByteBuffer(byteBuffer);
}

}  // namespace ruv::graphics
