#pragma once
// Shared by the vertex, index and instance stores: typed views over one block of
// native memory, the copies into it, and pointing a shader's attributes at it.

#include "engine/backend_ios/core/Buffer.h"
#include "engine/graphics/VertexAttributes.h"
#include "engine/graphics/glutils/VertexData.h"

#include <cstdint>
#include <span>

namespace ruv::backend {
class GL20;
}

namespace ruv::graphics::detail {

using backend::Buffer;

// A view of another buffer's memory as other elements; it keeps that memory alive, so
// a view handed out by getBuffer() stays valid after the store is gone.
class BufferView : public Buffer {
public:
    BufferView(Ref<Buffer> owner, Kind kind, int64_t byteOffset, int32_t capacity);

private:
    Ref<Buffer> owner_;
};

// The element view over the whole capacity of a byte block (from its position, for
// an adopted index block), with its limit at the block's limit in elements.
Ref<Buffer> elementView(const Ref<Buffer>& bytes, Buffer::Kind kind, bool fromPosition = false);

// A fresh block of bytes with both limits left at 0 by the caller's views.
Ref<Buffer> unsafeBlock(int64_t bytes);
Ref<Buffer> plainBlock(int64_t bytes);

// Writes count floats at the start of the block: byte limit count * 4, float view
// position 0 and limit count. Fails before copying when they do not fit.
void setFloats(Buffer& floats, Buffer& bytes, std::span<const float> source, int32_t offset, int32_t count);
// count floats from the source's position, the same way.
void setFloats(Buffer& floats, Buffer& bytes, Buffer& source, int32_t count);
// Writes inside the block; no limit changes. IndexError when the range does not fit.
void updateFloats(Buffer& bytes, int32_t targetOffset, std::span<const float> source, int32_t sourceOffset,
                  int32_t count);
void updateFloats(Buffer& bytes, int32_t targetOffset, Buffer& source, int32_t sourceOffset, int32_t count);

void setShorts(Buffer& shorts, Buffer& bytes, std::span<const int16_t> source, int32_t offset, int32_t count);
// Every remaining value of a 16-bit buffer; its position is kept. With limitToSource
// the view's limit is first set to that count.
void setShorts(Buffer& shorts, Buffer& bytes, Buffer& source, bool limitToSource);
// The byte limit ends after the written range.
void updateShorts(Buffer& shorts, Buffer& bytes, int32_t targetOffset, std::span<const int16_t> source,
                  int32_t offset, int32_t count);

// Vertices (or instances) in use and the most the block holds.
int32_t countOf(const Buffer& floats, const VertexAttributes& attributes);
int32_t maxCountOf(const Buffer& bytes, const VertexAttributes& attributes);

// locations[i] when given (IndexError when too short), else the shader's location.
int32_t locationOf(ShaderProgram& shader, const VertexAttributes& attributes, AttributeLocations locations,
                   int32_t i);
// Enables and points every used attribute at the bound array buffer.
void pointAttributes(ShaderProgram& shader, const VertexAttributes& attributes, AttributeLocations locations);
// By name without locations, else each location of 0 or more.
void disableAttributes(ShaderProgram& shader, const VertexAttributes& attributes, AttributeLocations locations);

// Replaces the block of a buffer kind: RuvRuntimeException "Cannot change attributes
// while VBO is bound" / "Only ByteBuffer is currently supported" before anything
// changes; an owned old block is freed.
void replaceBlock(bool isBound, bool& ownsBuffer, Ref<Buffer>& byteBuffer, Ref<Buffer>& buffer,
                  const Ref<Buffer>& data, bool owns);
// Unbinds and deletes the GL buffer, then frees an owned block; each only once.
void deleteStore(backend::GL20& gl, int32_t target, int32_t& bufferHandle, bool& ownsBuffer,
                 const Ref<Buffer>& byteBuffer);

// A GL buffer with room for capacity bytes from the start (the SubData kinds).
int32_t createBufferObject(backend::GL20& gl, int32_t target, int32_t capacity, int32_t usage);
int32_t usageOf(bool isStatic);

}  // namespace ruv::graphics::detail
