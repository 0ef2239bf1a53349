#pragma once
// Makes, fills, transforms and searches the native buffers through which data reaches
// GL, and keeps the registry of "unsafe" byte buffers released explicitly. Every
// buffer carries its own deleter: disposal never hands foreign memory to free().

#include "engine/backend_ios/core/Buffer.h"

#include <cstdint>
#include <span>

namespace ruv::math {
class Matrix3;
class Matrix4;
}  // namespace ruv::math

namespace ruv::data {

using Buffer = backend::Buffer;

class BufferUtils {
public:
    // Zero-filled, native byte order, position 0, limit = capacity.
    static Ref<Buffer> newByteBuffer(int32_t numBytes);
    static Ref<Buffer> newShortBuffer(int32_t numShorts);
    static Ref<Buffer> newCharBuffer(int32_t numChars);
    static Ref<Buffer> newIntBuffer(int32_t numInts);
    static Ref<Buffer> newLongBuffer(int32_t numLongs);
    static Ref<Buffer> newFloatBuffer(int32_t numFloats);
    static Ref<Buffer> newDoubleBuffer(int32_t numDoubles);

    // Uninitialised native memory, registered until disposeUnsafeByteBuffer.
    static Ref<Buffer> newUnsafeByteBuffer(int32_t numBytes);
    // Registers an existing byte buffer (its own deleter releases it).
    static Ref<Buffer> newUnsafeByteBuffer(const Ref<Buffer>& buffer);
    static bool isUnsafeByteBuffer(const Buffer* buffer);
    // Unregisters the buffer; its memory goes with its last reference. ArgumentError
    // "buffer not allocated with newUnsafeByteBuffer or already disposed" otherwise.
    static void disposeUnsafeByteBuffer(const Ref<Buffer>& buffer);
    static int32_t getAllocatedBytesUnsafe();
    // The storage address plus the position, counted in bytes.
    static int64_t getUnsafeBufferAddress(const Buffer& buffer);
    // Zeroes numBytes from the start of the storage (ArgumentError beyond the capacity).
    static void clear(Buffer& buffer, int32_t numBytes);

    // count floats to the START of the storage; limit count*4 (byte) or count (float);
    // position 0.
    static void copy(std::span<const float> src, Buffer& dst, int32_t numFloats, int32_t srcOffset);
    // Copies to the destination's position and sets its limit after the copied bytes.
    static void copy(std::span<const int8_t> src, int32_t srcOffset, Buffer& dst, int32_t numElements);
    static void copy(std::span<const uint8_t> src, int32_t srcOffset, Buffer& dst, int32_t numElements);
    static void copy(std::span<const int16_t> src, int32_t srcOffset, Buffer& dst, int32_t numElements);
    static void copy(std::span<const char16_t> src, int32_t srcOffset, Buffer& dst, int32_t numElements);
    static void copy(std::span<const int32_t> src, int32_t srcOffset, Buffer& dst, int32_t numElements);
    static void copy(std::span<const int64_t> src, int32_t srcOffset, Buffer& dst, int32_t numElements);
    static void copy(std::span<const float> src, int32_t srcOffset, Buffer& dst, int32_t numElements);
    static void copy(std::span<const double> src, int32_t srcOffset, Buffer& dst, int32_t numElements);
    // Copies to the destination's position; the limit stays.
    static void copy(std::span<const char16_t> src, int32_t srcOffset, int32_t numElements, Buffer& dst);
    static void copy(std::span<const int32_t> src, int32_t srcOffset, int32_t numElements, Buffer& dst);
    static void copy(std::span<const int64_t> src, int32_t srcOffset, int32_t numElements, Buffer& dst);
    static void copy(std::span<const float> src, int32_t srcOffset, int32_t numElements, Buffer& dst);
    static void copy(std::span<const double> src, int32_t srcOffset, int32_t numElements, Buffer& dst);
    // numElements of the source's kind from its position; sets the destination's limit.
    static void copy(const Buffer& src, Buffer& dst, int32_t numElements);

    // Transforms count vectors of dimensions floats, stride bytes apart, in place.
    static void transform(Buffer& data, int32_t dimensions, int32_t strideInBytes, int32_t count,
                          const math::Matrix4& matrix, int32_t offsetInBytes = 0);
    static void transform(std::span<float> data, int32_t dimensions, int32_t strideInBytes, int32_t count,
                          const math::Matrix4& matrix, int32_t offsetInBytes = 0);
    static void transform(Buffer& data, int32_t dimensions, int32_t strideInBytes, int32_t count,
                          const math::Matrix3& matrix, int32_t offsetInBytes = 0);
    static void transform(std::span<float> data, int32_t dimensions, int32_t strideInBytes, int32_t count,
                          const math::Matrix3& matrix, int32_t offsetInBytes = 0);

    // The index of the first of numVertices vertices equal to vertex, or -1.
    static int64_t findFloats(const Buffer& vertex, int32_t strideInBytes, const Buffer& vertices, int32_t numVertices);
    static int64_t findFloats(std::span<const float> vertex, int32_t strideInBytes, const Buffer& vertices,
                              int32_t numVertices);
    static int64_t findFloats(std::span<const float> vertex, int32_t strideInBytes, std::span<const float> vertices,
                              int32_t numVertices);
    static int64_t findFloats(const Buffer& vertex, int32_t strideInBytes, const Buffer& vertices, int32_t numVertices,
                              float epsilon);
    static int64_t findFloats(std::span<const float> vertex, int32_t strideInBytes, const Buffer& vertices,
                              int32_t numVertices, float epsilon);
    static int64_t findFloats(std::span<const float> vertex, int32_t strideInBytes, std::span<const float> vertices,
                              int32_t numVertices, float epsilon);

    static int32_t positionInBytes(const Buffer& buffer);
    static int32_t bytesToElements(const Buffer& buffer, int32_t bytes);
    static int32_t elementsToBytes(const Buffer& buffer, int32_t elements);
};

}  // namespace ruv::data
