/*
 * Keeps a byte block and the float or 16-bit view over it in step while vertex, instance and index
 * data is written, and carries out the OpenGL calls that go with such blocks. A block comes from
 * unsafeBlock or plainBlock, and elementView lays a typed view over its memory. The set functions
 * then write from the start and fix the limits, while the update functions overwrite a range
 * inside. Nothing is stored here: buffers, handles and ownership flags belong to the caller and
 * are changed through references. Offsets and counts are in elements, so they are scaled to bytes
 * before a byte position is set.
 */
#include "engine/graphics/glutils/StoreSupport.h"

#include "engine/backend_ios/core/GL20.h"
#include "engine/data/BufferUtils.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <limits>

namespace ruv::graphics::detail {

using data::BufferUtils;

// Shares the owner's memory from byteOffset on, and owner_ keeps that block referenced as long as
// the view lives. The base is initialised before the member, so owner is still readable there
// before it is moved.
BufferView::BufferView(Ref<Buffer> owner, Kind kind, int64_t byteOffset, int32_t capacity)
    : Buffer(kind, static_cast<uint8_t*>(owner->address()) + byteOffset, capacity), owner_(std::move(owner)) {}

// Integer division drops a trailing partial element. For floats, a block with position 8 and limit
// 40 gives, with fromPosition, a view of 8 elements starting at byte 8. Without it, a capacity of
// 64 and the same limit give 16 elements with the limit at 10.
Ref<Buffer> elementView(const Ref<Buffer>& bytes, Buffer::Kind kind, bool fromPosition) {
    int32_t size = Buffer::elementSize(kind);
    int32_t start = fromPosition ? bytes->position() : 0;
    int32_t end = fromPosition ? bytes->limit() : bytes->capacity();
    auto view = make<BufferView>(bytes, kind, start, (end - start) / size);
    if (!fromPosition) view->limit(bytes->limit() / size);
    return view;
}

namespace {
// Takes 64 bits so that a size too large for int32_t is rejected here instead of being cut off by
// the cast.
int32_t blockSize(int64_t bytes) {
    if (bytes < 0 || bytes > std::numeric_limits<int32_t>::max())
        throw ArgumentError(u"buffer size out of range: " + num::toString(bytes));
    return static_cast<int32_t>(bytes);
}

void checkRange(int64_t offset, int64_t count, int64_t length, const char16_t* what) {
    // A range may end exactly at length, so an empty one at the very end passes. The 64-bit sum
    // cannot wrap for the 32-bit values passed in this file.
    if (offset < 0 || count < 0 || offset + count > length)
        throw IndexError(String(what) + u" range out of bounds: offset " + num::toString(offset) + u", count " +
                         num::toString(count) + u", length " + num::toString(length));
}
}  // namespace

Ref<Buffer> unsafeBlock(int64_t bytes) { return BufferUtils::newUnsafeByteBuffer(blockSize(bytes)); }
Ref<Buffer> plainBlock(int64_t bytes) { return BufferUtils::newByteBuffer(blockSize(bytes)); }

void setFloats(Buffer& floats, Buffer& bytes, std::span<const float> source, int32_t offset, int32_t count) {
    // This copy takes the count before the source offset; both are integers, so swapping them
    // would still compile.
    BufferUtils::copy(source, bytes, count, offset);
    floats.position(0);
    floats.limit(count);
}

void setFloats(Buffer& floats, Buffer& bytes, Buffer& source, int32_t count) {
    if (source.kind() != Buffer::Kind::Float) throw ArgumentError(u"instance data must be a float buffer");
    checkRange(0, count, floats.capacity(), u"instance data");
    bytes.position(0);
    // Opens the whole block first, since a limit left by an earlier, smaller write would otherwise
    // still apply.
    bytes.limit(bytes.capacity());
    BufferUtils::copy(source, bytes, count);
    bytes.position(0);
    floats.position(0);
    floats.limit(count);
}

namespace {
// Moves the byte position to the target (the limit opened to the capacity), copies,
// and puts position and limit back.
template <class Copy>
void writeAt(Buffer& bytes, int64_t targetByte, Copy copy) {
    int32_t position = bytes.position(), limit = bytes.limit();
    // The limit is raised before the position moves, because a position may not lie beyond the
    // limit. The same order is repeated after the copy, which may itself have changed both.
    bytes.limit(bytes.capacity());
    bytes.position(static_cast<int32_t>(targetByte));
    copy();
    bytes.limit(bytes.capacity());
    bytes.position(position);
    bytes.limit(limit);
}
}  // namespace

void updateFloats(Buffer& bytes, int32_t targetOffset, std::span<const float> source, int32_t sourceOffset,
                  int32_t count) {
    checkRange(sourceOffset, count, static_cast<int64_t>(source.size()), u"source");
    checkRange(targetOffset, count, bytes.capacity() / 4, u"target");
    // Float offsets become byte offsets: target 6 starts at byte 24. Both ranges are checked
    // before the block is touched.
    writeAt(bytes, int64_t{targetOffset} * 4, [&] { BufferUtils::copy(source, sourceOffset, count, bytes); });
}

void updateFloats(Buffer& bytes, int32_t targetOffset, Buffer& source, int32_t sourceOffset, int32_t count) {
    if (source.kind() != Buffer::Kind::Float) throw ArgumentError(u"instance data must be a float buffer");
    // sourceOffset counts from the start of the source, not from its position, and the range must
    // end within its limit. The source's previous position is replaced.
    checkRange(sourceOffset, count, source.limit(), u"source");
    checkRange(targetOffset, count, bytes.capacity() / 4, u"target");
    source.position(sourceOffset);
    writeAt(bytes, int64_t{targetOffset} * 4, [&] { BufferUtils::copy(source, bytes, count); });
}

void setShorts(Buffer& shorts, Buffer& bytes, std::span<const int16_t> source, int32_t offset, int32_t count) {
    checkRange(offset, count, static_cast<int64_t>(source.size()), u"source");
    checkRange(0, count, shorts.capacity(), u"index");
    shorts.clear();
    BufferUtils::copy(source, offset, shorts, count);
    shorts.position(0);
    bytes.position(0);
    // Two bytes per index, so 6 indices set the byte limit to 12.
    bytes.limit(count * 2);
}

void setShorts(Buffer& shorts, Buffer& bytes, Buffer& source, bool limitToSource) {
    // Tests the element size and not the kind, so any direct buffer of 16-bit elements is
    // accepted.
    if (Buffer::elementSize(source.kind()) != 2 || !source.isDirect())
        throw ArgumentError(u"indices must be a 16-bit buffer");
    int32_t position = source.position();
    // Copies only what lies between the source's position and limit; the position is put back
    // afterwards, so the caller can pass the same buffer again.
    int32_t count = source.remaining();
    checkRange(0, count, shorts.capacity(), u"index");
    shorts.clear();
    if (limitToSource) shorts.limit(count);
    BufferUtils::copy(source, shorts, count);
    shorts.position(0);
    source.position(position);
    bytes.position(0);
    // Follows the short view's limit as it stands after the copy, at two bytes per index.
    bytes.limit(shorts.limit() * 2);
}

void updateShorts(Buffer& shorts, Buffer& bytes, int32_t targetOffset, std::span<const int16_t> source,
                  int32_t offset, int32_t count) {
    checkRange(offset, count, static_cast<int64_t>(source.size()), u"source");
    // The short view serves only for its capacity here; the write goes through the byte block,
    // where target index 10 is byte 20.
    checkRange(targetOffset, count, shorts.capacity(), u"target");
    int32_t position = bytes.position();
    bytes.limit(bytes.capacity());
    bytes.position(targetOffset * 2);
    BufferUtils::copy(source, offset, bytes, count);  // the limit ends after the range
    bytes.position(position);
}

// The limit is in floats and vertexSize in bytes, hence the factor 4: 30 floats with 20-byte
// vertices make 6 vertices. Without attributes of any size the result is 0, which avoids a
// division by zero.
int32_t countOf(const Buffer& floats, const VertexAttributes& attributes) {
    return attributes.vertexSize > 0 ? static_cast<int32_t>(int64_t{floats.limit()} * 4 / attributes.vertexSize) : 0;
}

// The capacity is already in bytes, so unlike countOf it needs no factor.
int32_t maxCountOf(const Buffer& bytes, const VertexAttributes& attributes) {
    return attributes.vertexSize > 0 ? bytes.capacity() / attributes.vertexSize : 0;
}

// An empty list means lookup by alias in the shader; otherwise entry i belongs to attribute i, and
// a list that is too short throws.
int32_t locationOf(ShaderProgram& shader, const VertexAttributes& attributes, AttributeLocations locations,
                   int32_t i) {
    if (locations.empty()) return shader.getAttributeLocation(attributes.attributes[static_cast<size_t>(i)]->alias);
    if (static_cast<size_t>(i) >= locations.size())
        throw IndexError(u"Index " + num::toString(i) + u" out of bounds for length " +
                         num::toString(static_cast<int64_t>(locations.size())));
    return locations[static_cast<size_t>(i)];
}

void pointAttributes(ShaderProgram& shader, const VertexAttributes& attributes, AttributeLocations locations) {
    int32_t n = attributes.size();
    for (int32_t i = 0; i < n; i++) {
        int32_t location = locationOf(shader, attributes, locations, i);
        // A negative location marks an attribute to leave out, so the shader need not use all of
        // them.
        if (location < 0) continue;
        const VertexAttribute& a = *attributes.attributes[static_cast<size_t>(i)];
        shader.enableVertexAttribute(location);
        shader.setVertexAttribute(location, a.numComponents, a.type, a.normalized, attributes.vertexSize, a.offset);
    }
}

// Needs the same locations as the matching pointAttributes call, or other arrays would be switched
// off than were switched on.
void disableAttributes(ShaderProgram& shader, const VertexAttributes& attributes, AttributeLocations locations) {
    int32_t n = attributes.size();
    for (int32_t i = 0; i < n; i++) {
        if (locations.empty()) {
            shader.disableVertexAttribute(attributes.attributes[static_cast<size_t>(i)]->alias);
        } else {
            int32_t location = locationOf(shader, attributes, locations, i);
            if (location >= 0) shader.disableVertexAttribute(location);
        }
    }
}

void replaceBlock(bool isBound, bool& ownsBuffer, Ref<Buffer>& byteBuffer, Ref<Buffer>& buffer,
                  const Ref<Buffer>& data, bool owns) {
    if (isBound) throw RuvRuntimeException(u"Cannot change attributes while VBO is bound");
    requireNonNull(data, u"data");
    if (data->kind() != Buffer::Kind::Byte) throw RuvRuntimeException(u"Only ByteBuffer is currently supported");
    // Runs after all checks, so a rejected block leaves the old one in place. Passing the current
    // block again must not free it, as it stays in use.
    if (ownsBuffer && byteBuffer && byteBuffer != data) BufferUtils::disposeUnsafeByteBuffer(byteBuffer);
    byteBuffer = data;
    ownsBuffer = owns;
    // The view has to be rebuilt, since the old one still points into the previous block.
    buffer = elementView(byteBuffer, Buffer::Kind::Float);
}

// Clearing the handle and the ownership flag makes a second call do nothing. A block that is not
// owned is left to its owner.
void deleteStore(backend::GL20& gl, int32_t target, int32_t& bufferHandle, bool& ownsBuffer,
                 const Ref<Buffer>& byteBuffer) {
    if (bufferHandle != 0) {
        gl.glBindBuffer(target, 0);
        gl.glDeleteBuffer(bufferHandle);
        bufferHandle = 0;
    }
    if (ownsBuffer) {
        ownsBuffer = false;
        BufferUtils::disposeUnsafeByteBuffer(byteBuffer);
    }
}

int32_t createBufferObject(backend::GL20& gl, int32_t target, int32_t capacity, int32_t usage) {
    int32_t name = gl.glGenBuffer();
    gl.glBindBuffer(target, name);
    // The null data reserves capacity bytes with undefined contents, to be filled by a later
    // upload. The target is left unbound afterwards.
    gl.glBufferData(target, capacity, nullptr, usage);
    gl.glBindBuffer(target, 0);
    return name;
}

int32_t usageOf(bool isStatic) { return isStatic ? backend::GL20::GL_STATIC_DRAW : backend::GL20::GL_DYNAMIC_DRAW; }

}  // namespace ruv::graphics::detail
