/*
 * Implements bounds-checked copying, in-place vector transforms and vertex search over native
 * buffers, plus a locked registry of explicitly released byte buffers. The public overloads are
 * thin: they turn buffers into float spans or raw addresses and pass them to the templates and
 * helpers in the unnamed namespace. Those helpers work in bytes or float indices, so positions and
 * offsets are converted on the way in. Range checks come before the memory access they guard. The
 * registry is the sole shared state, and its mutex does not protect the contents of the buffers.
 */
#include "engine/data/BufferUtils.h"

#include "engine/math/Matrix3.h"
#include "engine/math/Matrix4.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace ruv::data {

using Kind = Buffer::Kind;

namespace {

// lock guards both other fields. allocated is the sum of the capacities of the entries in buffers,
// so the two must change together.
struct Registry {
    std::mutex lock;
    std::vector<Ref<Buffer>> buffers;
    int32_t allocated = 0;
};
Registry& registry() {
    // Allocated once and not destroyed, so the registry stays usable while other static objects
    // are being torn down at exit.
    static Registry* r = new Registry();
    return *r;
}

const char16_t* kindName(Kind k) {
    switch (k) {
        case Kind::Byte: return u"ByteBuffer";
        case Kind::Short: return u"ShortBuffer";
        case Kind::Char: return u"CharBuffer";
        case Kind::Int: return u"IntBuffer";
        case Kind::Long: return u"LongBuffer";
        case Kind::Float: return u"FloatBuffer";
        case Kind::Double: return u"DoubleBuffer";
        default: return u"Buffer";
    }
}

int32_t elementSizeOf(const Buffer& b) {
    int32_t size = Buffer::elementSize(b.kind());
    // A kind with no element size cannot be converted between elements and bytes, so it stops here
    // rather than leading to a division by zero in the callers.
    if (size == 0) throw RuvRuntimeException(String(u"Can't copy to a ") + kindName(b.kind()) + u" instance");
    return size;
}

uint8_t* bytesOf(const Buffer& b) { return static_cast<uint8_t*>(b.address()); }

// Takes 64-bit values so that offset + count cannot wrap for the 32-bit arguments passed in. A
// range ending exactly at length passes, as does an empty one.
void checkRange(int64_t offset, int64_t count, int64_t length, const char16_t* what) {
    if (offset < 0 || count < 0 || offset + count > length)
        throw ArgumentError(String(what) + u" range out of bounds: offset " + num::toString(offset) + u", count " +
                            num::toString(count) + u", length " + num::toString(length));
}

int64_t capacityInBytes(const Buffer& b) { return static_cast<int64_t>(b.capacity()) * elementSizeOf(b); }

// Copies bytes to the destination's position; with setLimit the limit then lies
// after them (in elements of the destination's kind).
void copyToPosition(const void* src, int64_t bytes, Buffer& dst, bool setLimit) {
    int64_t at = BufferUtils::positionInBytes(dst);
    checkRange(at, bytes, capacityInBytes(dst), u"destination");
    if (setLimit) {
        // The limit counts elements of the destination, whatever the source type. Four shorts are
        // 8 bytes; copied to a float buffer at position 2 they start at byte 8 and set the limit
        // to 2 + 8 / 4 = 4.
        int64_t limit = dst.position() + bytes / elementSizeOf(dst);
        if (limit > dst.capacity()) throw ArgumentError(u"limit beyond the capacity");
        dst.limit(static_cast<int32_t>(limit));
    }
    // memmove allows source and destination to overlap, as when a buffer is copied onto itself.
    // The destination's position is left where it was.
    if (bytes > 0) std::memmove(bytesOf(dst) + at, src, static_cast<size_t>(bytes));
}

template <class T>
void copySet(std::span<const T> src, int32_t srcOffset, Buffer& dst, int32_t n) {
    // Must precede the pointer arithmetic below, since src.data() + srcOffset is not checked by
    // the span.
    checkRange(srcOffset, n, static_cast<int64_t>(src.size()), u"source");
    copyToPosition(src.data() + srcOffset, static_cast<int64_t>(n) * static_cast<int64_t>(sizeof(T)), dst, true);
}
template <class T>
void copyKeep(std::span<const T> src, int32_t srcOffset, int32_t n, Buffer& dst) {
    checkRange(srcOffset, n, static_cast<int64_t>(src.size()), u"source");
    copyToPosition(src.data() + srcOffset, static_cast<int64_t>(n) * static_cast<int64_t>(sizeof(T)), dst, false);
}

// Views the storage from its start to its capacity, ignoring position and limit, so callers must
// add the position themselves. Bytes left over after the last whole float are cut off: 10 bytes
// give 2 floats.
std::span<float> floatsOf(Buffer& b) {
    return {static_cast<float*>(b.address()), static_cast<size_t>(capacityInBytes(b) / 4)};
}
std::span<const float> floatsOf(const Buffer& b) {
    return {static_cast<const float*>(b.address()), static_cast<size_t>(capacityInBytes(b) / 4)};
}

// Multiplies count vectors by a column-major matrix and writes the results over the inputs. offset
// and stride are in bytes. A stride shorter than one vector would make neighbours overlap, so that
// one result feeds the next input.
void transformFloats(std::span<float> data, int32_t dimensions, int32_t stride, int32_t count, const float* m,
                     bool matrix4, int32_t offset) {
    bool ok = matrix4 ? (dimensions >= 2 && dimensions <= 4) : (dimensions == 2 || dimensions == 3);
    if (!ok) throw ArgumentError();
    int64_t start = offset / 4, step = stride / 4;
    // Checking the last vector bounds the ones before it when the stride is not negative. With
    // offset 12, stride 20, three dimensions and two vectors, start is 3 and step 5, so the data
    // needs 3 + 5 + 3 = 11 floats.
    if (count > 0) checkRange(start + (count - 1) * step, dimensions, static_cast<int64_t>(data.size()), u"vector");
    if (start < 0) throw ArgumentError(u"negative offset");
    for (int32_t k = 0; k < count; ++k) {
        float* v = data.data() + start + k * step;
        // The components are read out first because v is overwritten while the later rows still
        // need the old values.
        float x = v[0], y = v[1], z = dimensions > 2 ? v[2] : 0, w = dimensions > 3 ? v[3] : 0;
        if (matrix4) {
            if (dimensions == 4) {
                for (int i = 0; i < 4; ++i) v[i] = x * m[i] + y * m[i + 4] + z * m[i + 8] + w * m[i + 12];
            } else if (dimensions == 3) {
                // Here w counts as 1, so the translation in m[12] to m[14] is added whole. The
                // fourth row is not evaluated and no division by w takes place.
                for (int i = 0; i < 3; ++i) v[i] = x * m[i] + y * m[i + 4] + z * m[i + 8] + m[i + 12];
            } else {
                // z counts as 0 and w as 1, which drops the third column.
                for (int i = 0; i < 2; ++i) v[i] = x * m[i] + y * m[i + 4] + m[i + 12];
            }
        } else if (dimensions == 3) {
            // A full 3x3 product with no implied component, unlike the two-dimensional case below.
            for (int i = 0; i < 3; ++i) v[i] = x * m[i] + y * m[i + 3] + z * m[i + 6];
        } else {
            // The third component counts as 1, so m[6] and m[7] translate. With 5 and 7 there and
            // an identity elsewhere, (1, 2) becomes (6, 9).
            for (int i = 0; i < 2; ++i) v[i] = x * m[i] + y * m[i + 3] + m[i + 6];
        }
    }
}

// The == makes 0.0 equal to -0.0, and the bit comparison lets a NaN match a NaN with the same
// bits.
bool sameFloat(float a, float b) { return a == b || num::floatToRawIntBits(a) == num::floatToRawIntBits(b); }
// The tolerance is inclusive: with an epsilon of 0.5, 1.0 matches 1.5. Equal bits are accepted
// first, so equal infinities match without being subtracted.
bool closeFloat(float a, float b, float epsilon) {
    return num::floatToRawIntBits(a) == num::floatToRawIntBits(b) || !(std::abs(a - b) > epsilon);
}

template <class Eq>
int64_t find(std::span<const float> vertex, int64_t vertexStart, int32_t stride, std::span<const float> vertices,
             int64_t verticesStart, int32_t count, Eq eq) {
    // stride serves both as the vertex size and as the step, so the whole vertex takes part in the
    // comparison.
    int64_t size = stride / 4;
    if (count <= 0) return -1;
    // With no floats to compare, the first vertex matches trivially. The test for count comes
    // first, so an empty list still gives -1.
    if (size <= 0) return 0;
    checkRange(vertexStart, size, static_cast<int64_t>(vertex.size()), u"vertex");
    // The whole list is checked up front, so a list that is too short throws even if an early
    // vertex would match.
    checkRange(verticesStart, size * count, static_cast<int64_t>(vertices.size()), u"vertices");
    for (int64_t i = 0; i < count; ++i) {
        const float* v = vertices.data() + verticesStart + i * size;
        bool found = true;
        for (int64_t j = 0; j < size && found; ++j) found = eq(v[j], vertex[static_cast<size_t>(vertexStart + j)]);
        // The result counts vertices, not floats. With a stride of 12, searching 1, 2, 3, 4, 5, 6
        // for 4, 5, 6 returns 1.
        if (found) return i;
    }
    return -1;
}

}  // namespace

Ref<Buffer> BufferUtils::newByteBuffer(int32_t n) { return Buffer::allocate(Kind::Byte, n); }
Ref<Buffer> BufferUtils::newShortBuffer(int32_t n) { return Buffer::allocate(Kind::Short, n); }
Ref<Buffer> BufferUtils::newCharBuffer(int32_t n) { return Buffer::allocate(Kind::Char, n); }
Ref<Buffer> BufferUtils::newIntBuffer(int32_t n) { return Buffer::allocate(Kind::Int, n); }
Ref<Buffer> BufferUtils::newLongBuffer(int32_t n) { return Buffer::allocate(Kind::Long, n); }
Ref<Buffer> BufferUtils::newFloatBuffer(int32_t n) { return Buffer::allocate(Kind::Float, n); }
Ref<Buffer> BufferUtils::newDoubleBuffer(int32_t n) { return Buffer::allocate(Kind::Double, n); }

Ref<Buffer> BufferUtils::newUnsafeByteBuffer(int32_t numBytes) {
    if (numBytes < 0) throw ArgumentError(u"capacity < 0: " + num::toString(numBytes));
    // The extra byte keeps a request for 0 bytes from yielding a null that would be taken for
    // exhausted memory. The cast comes before the addition, so the largest int32_t does not
    // overflow.
    void* p = std::malloc(static_cast<size_t>(numBytes) + 1);
    if (!p) throw RuvRuntimeException(u"Out of native memory");
    // The memory came from malloc, so the buffer must be given std::free as its deleter.
    auto buffer = make<Buffer>(Kind::Byte, p, numBytes, &std::free);
    return newUnsafeByteBuffer(buffer);
}

// The registry keeps its own reference, so the buffer outlives the caller's until it is disposed
// of. Duplicates are not filtered: a buffer registered twice is counted twice and takes two
// disposals.
Ref<Buffer> BufferUtils::newUnsafeByteBuffer(const Ref<Buffer>& buffer) {
    requireNonNull(buffer, u"buffer");
    Registry& r = registry();
    std::lock_guard<std::mutex> l(r.lock);
    r.allocated += buffer->capacity();
    r.buffers.push_back(buffer);
    return buffer;
}

bool BufferUtils::isUnsafeByteBuffer(const Buffer* buffer) {
    Registry& r = registry();
    std::lock_guard<std::mutex> l(r.lock);
    // Compares identity, not contents: another Buffer over the same memory does not count as
    // registered.
    return std::any_of(r.buffers.begin(), r.buffers.end(), [&](const Ref<Buffer>& b) { return b.get() == buffer; });
}

void BufferUtils::disposeUnsafeByteBuffer(const Ref<Buffer>& buffer) {
    // Declared outside the inner block so that a deleter triggered by this last reference runs
    // without holding the registry's mutex.
    Ref<Buffer> released;  // dropped after the lock
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> l(r.lock);
        auto it = std::find_if(r.buffers.begin(), r.buffers.end(), [&](const Ref<Buffer>& b) { return b.get() == buffer.get(); });
        if (it == r.buffers.end())
            throw ArgumentError(u"buffer not allocated with newUnsafeByteBuffer or already disposed");
        released = std::move(*it);
        r.buffers.erase(it);
        // The capacity is read through released, because the entry in the list has already been
        // erased.
        r.allocated -= released->capacity();
    }
}

int32_t BufferUtils::getAllocatedBytesUnsafe() {
    Registry& r = registry();
    std::lock_guard<std::mutex> l(r.lock);
    return r.allocated;
}

int64_t BufferUtils::getUnsafeBufferAddress(const Buffer& buffer) {
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(buffer.address())) + buffer.position();
}

void BufferUtils::clear(Buffer& buffer, int32_t numBytes) {
    checkRange(0, numBytes, capacityInBytes(buffer), u"clear");
    if (numBytes > 0) std::memset(buffer.address(), 0, static_cast<size_t>(numBytes));
}

int32_t BufferUtils::positionInBytes(const Buffer& b) { return b.position() * elementSizeOf(b); }
// Rounds down: 10 bytes in a float buffer are 2 elements.
int32_t BufferUtils::bytesToElements(const Buffer& b, int32_t bytes) { return bytes / elementSizeOf(b); }
int32_t BufferUtils::elementsToBytes(const Buffer& b, int32_t elements) { return elements * elementSizeOf(b); }

// Unlike the overloads below, this one ignores the destination's position and resets it to 0. Both
// ranges are checked before the buffer is touched, so a failed check leaves it unchanged.
void BufferUtils::copy(std::span<const float> src, Buffer& dst, int32_t numFloats, int32_t srcOffset) {
    checkRange(srcOffset, numFloats, static_cast<int64_t>(src.size()), u"source");
    checkRange(0, static_cast<int64_t>(numFloats) * 4, capacityInBytes(dst), u"destination");
    // The limit is in elements: 6 floats give 24 in a byte buffer and 6 in a float buffer. For
    // other kinds it stays as it was.
    if (dst.kind() == Kind::Byte) dst.limit(numFloats * 4);
    else if (dst.kind() == Kind::Float) dst.limit(numFloats);
    if (numFloats > 0) std::memmove(dst.address(), src.data() + srcOffset, static_cast<size_t>(numFloats) * 4);
    dst.position(0);
}

// The order of the last two parameters selects the behaviour: buffer before count, as here, moves
// the limit. Swapping them in a call can compile and silently pick a keeping overload.
void BufferUtils::copy(std::span<const int8_t> s, int32_t o, Buffer& d, int32_t n) { copySet(s, o, d, n); }
void BufferUtils::copy(std::span<const uint8_t> s, int32_t o, Buffer& d, int32_t n) { copySet(s, o, d, n); }
void BufferUtils::copy(std::span<const int16_t> s, int32_t o, Buffer& d, int32_t n) { copySet(s, o, d, n); }
void BufferUtils::copy(std::span<const char16_t> s, int32_t o, Buffer& d, int32_t n) { copySet(s, o, d, n); }
void BufferUtils::copy(std::span<const int32_t> s, int32_t o, Buffer& d, int32_t n) { copySet(s, o, d, n); }
void BufferUtils::copy(std::span<const int64_t> s, int32_t o, Buffer& d, int32_t n) { copySet(s, o, d, n); }
void BufferUtils::copy(std::span<const float> s, int32_t o, Buffer& d, int32_t n) { copySet(s, o, d, n); }
void BufferUtils::copy(std::span<const double> s, int32_t o, Buffer& d, int32_t n) { copySet(s, o, d, n); }
// Count before buffer leaves the limit alone, so data written past it stays outside the readable
// range until the caller raises it.
void BufferUtils::copy(std::span<const char16_t> s, int32_t o, int32_t n, Buffer& d) { copyKeep(s, o, n, d); }
void BufferUtils::copy(std::span<const int32_t> s, int32_t o, int32_t n, Buffer& d) { copyKeep(s, o, n, d); }
void BufferUtils::copy(std::span<const int64_t> s, int32_t o, int32_t n, Buffer& d) { copyKeep(s, o, n, d); }
void BufferUtils::copy(std::span<const float> s, int32_t o, int32_t n, Buffer& d) { copyKeep(s, o, n, d); }
void BufferUtils::copy(std::span<const double> s, int32_t o, int32_t n, Buffer& d) { copyKeep(s, o, n, d); }

void BufferUtils::copy(const Buffer& src, Buffer& dst, int32_t numElements) {
    int32_t size = elementSizeOf(src);
    // The source is bounded by its capacity, not its limit, and its position is not advanced. Two
    // ints from position 3 are 8 bytes starting at byte 12.
    checkRange(src.position(), numElements, src.capacity(), u"source");
    copyToPosition(bytesOf(src) + static_cast<int64_t>(src.position()) * size, static_cast<int64_t>(numElements) * size,
                   dst, true);
}

void BufferUtils::transform(Buffer& data, int32_t dimensions, int32_t stride, int32_t count, const math::Matrix4& m,
                            int32_t offset) {
    // floatsOf starts at the beginning of the storage, so the position is added here and offset
    // counts from it. The span overloads count from the start of the span.
    transformFloats(floatsOf(data), dimensions, stride, count, m.val, true, positionInBytes(data) + offset);
}
void BufferUtils::transform(std::span<float> data, int32_t dimensions, int32_t stride, int32_t count,
                            const math::Matrix4& m, int32_t offset) {
    transformFloats(data, dimensions, stride, count, m.val, true, offset);
}
void BufferUtils::transform(Buffer& data, int32_t dimensions, int32_t stride, int32_t count, const math::Matrix3& m,
                            int32_t offset) {
    transformFloats(floatsOf(data), dimensions, stride, count, m.val, false, positionInBytes(data) + offset);
}
void BufferUtils::transform(std::span<float> data, int32_t dimensions, int32_t stride, int32_t count,
                            const math::Matrix3& m, int32_t offset) {
    transformFloats(data, dimensions, stride, count, m.val, false, offset);
}

int64_t BufferUtils::findFloats(const Buffer& vertex, int32_t stride, const Buffer& vertices, int32_t n) {
    // Both searches start at the buffers' positions, converted to float indices. The returned
    // index is therefore relative to the position of vertices.
    return find(floatsOf(vertex), positionInBytes(vertex) / 4, stride, floatsOf(vertices), positionInBytes(vertices) / 4,
                n, sameFloat);
}
int64_t BufferUtils::findFloats(std::span<const float> vertex, int32_t stride, const Buffer& vertices, int32_t n) {
    return find(vertex, 0, stride, floatsOf(vertices), positionInBytes(vertices) / 4, n, sameFloat);
}
int64_t BufferUtils::findFloats(std::span<const float> vertex, int32_t stride, std::span<const float> vertices,
                                int32_t n) {
    return find(vertex, 0, stride, vertices, 0, n, sameFloat);
}
int64_t BufferUtils::findFloats(const Buffer& vertex, int32_t stride, const Buffer& vertices, int32_t n, float e) {
    return find(floatsOf(vertex), positionInBytes(vertex) / 4, stride, floatsOf(vertices), positionInBytes(vertices) / 4,
                n, [e](float a, float b) { return closeFloat(a, b, e); });
}
int64_t BufferUtils::findFloats(std::span<const float> vertex, int32_t stride, const Buffer& vertices, int32_t n,
                                float e) {
    return find(vertex, 0, stride, floatsOf(vertices), positionInBytes(vertices) / 4, n,
                [e](float a, float b) { return closeFloat(a, b, e); });
}
int64_t BufferUtils::findFloats(std::span<const float> vertex, int32_t stride, std::span<const float> vertices,
                                int32_t n, float e) {
    return find(vertex, 0, stride, vertices, 0, n, [e](float a, float b) { return closeFloat(a, b, e); });
}

}  // namespace ruv::data
