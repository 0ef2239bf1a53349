/*
 * Checks BufferUtils on native buffers: creation, copies, the register of unsafe buffers,
 * transforms and vertex search. A later part covers ScreenUtils and copying a stream into a
 * buffer. Contents are mostly read from the raw address by byte offset, independent of position
 * and limit, which are checked on their own. The ScreenUtils test puts a fake GL into the global
 * Ruv::gl and restores the old pointer before it looks at the recorded calls.
 */
#include "engine/data/BufferUtils.h"

#include "engine/math/Matrix3.h"
#include "engine/math/Matrix4.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace test_buffer_utils {

using namespace ruv;
using namespace ruv::data;

namespace {
// The offset counts bytes from the start of the memory, not from the position, so element 2 of a
// float buffer is at 8. memcpy avoids reading through a pointer of the wrong type or alignment.
template <class T>
T at(const Buffer& b, int32_t byteOffset) {
    T v;
    std::memcpy(&v, static_cast<const uint8_t*>(b.address()) + byteOffset, sizeof(T));
    return v;
}
}  // namespace

TEST(BufferUtils, MakesTypedBuffers) {
    auto f = BufferUtils::newFloatBuffer(3);
    EXPECT_EQ(f->capacity(), 3);
    EXPECT_EQ(f->limit(), 3);
    EXPECT_EQ(f->kind(), Buffer::Kind::Float);
    EXPECT_EQ(at<float>(*f, 8), 0.0f);
    EXPECT_EQ(BufferUtils::elementsToBytes(*f, 3), 12);
    EXPECT_EQ(BufferUtils::newLongBuffer(2)->capacity(), 2);
}

TEST(BufferUtils, CopiesWithTheirPositionAndLimitRules) {
    std::vector<float> floats{1, 2, 3, 4};
    auto bytes = BufferUtils::newByteBuffer(32);
    // Starting away from 0 shows that this copy resets the position; it also sets the limit to the
    // 4 * 4 bytes written.
    bytes->position(5);
    BufferUtils::copy(std::span<const float>(floats), *bytes, 4, 0);
    EXPECT_EQ(bytes->limit(), 16);
    EXPECT_EQ(bytes->position(), 0);
    EXPECT_EQ(at<float>(*bytes, 12), 4.0f);

    std::vector<int16_t> shorts{9, 10, 11, 12};
    auto fb = BufferUtils::newFloatBuffer(8);
    fb->position(2);
    // Writing starts at the position, float 2 or byte 8, and takes the shorts 10, 11 and 12. Their
    // 6 bytes count as one whole float, so the limit is 3, although the last short lies at byte
    // 12, just past it.
    BufferUtils::copy(std::span<const int16_t>(shorts), 1, *fb, 3);
    EXPECT_EQ(fb->limit(), 3) << "2 + 6/4";
    EXPECT_EQ(at<int16_t>(*fb, 8), 10);
    EXPECT_EQ(at<int16_t>(*fb, 12), 12);

    auto ints = BufferUtils::newIntBuffer(4);
    std::vector<int32_t> values{7, 8, 9, 10};
    // The argument order picks the rule: with the count before the target the limit stays, with
    // the count last it moves.
    BufferUtils::copy(std::span<const int32_t>(values), 0, 4, *ints);
    EXPECT_EQ(ints->limit(), 4) << "this form keeps the limit";
    // The source is read from its position, so the copy takes 8 and 9 and the limit becomes 2 * 4
    // bytes.
    ints->position(1);
    auto dst = BufferUtils::newByteBuffer(16);
    BufferUtils::copy(*ints, *dst, 2);
    EXPECT_EQ(dst->limit(), 8);
    EXPECT_EQ(at<int32_t>(*dst, 0), 8);
    EXPECT_EQ(at<int32_t>(*dst, 4), 9);
}

TEST(BufferUtils, RefusesCopiesThatDoNotFit) {
    std::vector<int32_t> values{1, 2, 3};
    auto small = BufferUtils::newIntBuffer(2);
    // The first copy is too long for the target's two slots; the second wants elements 2 and 3 of
    // a source that ends at 2. Both are refused before anything is written.
    EXPECT_THROW(BufferUtils::copy(std::span<const int32_t>(values), 0, *small, 3), ArgumentError);
    EXPECT_THROW(BufferUtils::copy(std::span<const int32_t>(values), 2, *small, 2), ArgumentError);
    EXPECT_EQ(at<int32_t>(*small, 0), 0) << "nothing written";
    auto other = make<Buffer>(Buffer::Kind::Other, nullptr, 0);
    EXPECT_THROW(BufferUtils::positionInBytes(*other), RuvRuntimeException);
    auto b = BufferUtils::newByteBuffer(4);
    EXPECT_THROW(BufferUtils::clear(*b, 5), ArgumentError);
}

TEST(BufferUtils, UnsafeBuffersAreRegisteredUntilDisposed) {
    // The counter is shared by the whole process, so only the difference to this value is checked.
    int32_t before = BufferUtils::getAllocatedBytesUnsafe();
    auto b = BufferUtils::newUnsafeByteBuffer(100);
    EXPECT_TRUE(BufferUtils::isUnsafeByteBuffer(b.get()));
    EXPECT_EQ(BufferUtils::getAllocatedBytesUnsafe(), before + 100);
    BufferUtils::clear(*b, 100);
    b->position(3);
    // The reported address includes the position, hence the 3 added here.
    EXPECT_EQ(BufferUtils::getUnsafeBufferAddress(*b), reinterpret_cast<intptr_t>(b->address()) + 3);
    BufferUtils::disposeUnsafeByteBuffer(b);
    EXPECT_EQ(BufferUtils::getAllocatedBytesUnsafe(), before);
    EXPECT_FALSE(BufferUtils::isUnsafeByteBuffer(b.get()));
    try {
        // The reference is still set after the first dispose, but the buffer is no longer
        // registered, so a second dispose is an error and not a silent no-op.
        BufferUtils::disposeUnsafeByteBuffer(b);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"buffer not allocated with newUnsafeByteBuffer or already disposed");
    }
    // A buffer over memory of another allocator is released by its own deleter.
    static int released = 0;
    static uint8_t storage[16];
    auto foreign = make<Buffer>(Buffer::Kind::Byte, storage, 16, [](void*) { ++released; });
    BufferUtils::newUnsafeByteBuffer(foreign);
    BufferUtils::disposeUnsafeByteBuffer(foreign);
    // The count is checked only after the last reference is gone, when the deleter must have run
    // exactly once.
    foreign = nullptr;
    EXPECT_EQ(released, 1);
}

TEST(BufferUtils, TransformsInPlace) {
    math::Matrix4 m;
    // Elements 12 to 14 hold the translation, here (1, 2, 3).
    m.val[12] = 1;
    m.val[13] = 2;
    m.val[14] = 3;
    std::vector<float> v{1, 1, 1, 9, 2, 2, 2, 9};
    // The stride of 16 bytes is four floats, of which three are transformed: (1, 1, 1) becomes (2,
    // 3, 4), and the 9 in between stays.
    BufferUtils::transform(std::span<float>(v), 3, 16, 2, m);
    EXPECT_EQ(v, (std::vector<float>{2, 3, 4, 9, 3, 4, 5, 9}));
    std::vector<float> before = v;
    // An unsupported number of dimensions is refused before the data is touched.
    EXPECT_THROW(BufferUtils::transform(std::span<float>(v), 5, 16, 2, m), ArgumentError);
    EXPECT_EQ(v, before);

    math::Matrix3 r;  // rotation by 90 degrees and a translation
    // In column order this gives x' = -y + 10 and y' = x + 20, so the point (1, 0) moves to (10,
    // 21).
    r.val[0] = 0, r.val[1] = 1, r.val[3] = -1, r.val[4] = 0, r.val[6] = 10, r.val[7] = 20;
    auto buf = BufferUtils::newFloatBuffer(4);
    std::vector<float> xy{0, 0, 1, 0};
    BufferUtils::copy(std::span<const float>(xy), 0, 4, *buf);
    // The position counts floats, so the transform starts at the second point.
    buf->position(2);
    BufferUtils::transform(*buf, 2, 8, 1, r);
    EXPECT_EQ(at<float>(*buf, 8), 10.0f);
    EXPECT_EQ(at<float>(*buf, 12), 21.0f);
    EXPECT_EQ(at<float>(*buf, 0), 0.0f) << "vectors before the position stay";
}

TEST(BufferUtils, FindsVertices) {
    // Read as pairs these are (0, 0), (1, 1), (2, 2.0005) and (-0, 5), and results are pair
    // indices. The search for (2, 2) fails when exact but finds index 2 with a tolerance of 0.001.
    std::vector<float> vertices{0, 0, 1, 1, 2, 2.0005f, -0.0f, 5};
    std::vector<float> vertex{2, 2};
    EXPECT_EQ(BufferUtils::findFloats(std::span<const float>(vertex), 8, std::span<const float>(vertices), 4), -1);
    EXPECT_EQ(BufferUtils::findFloats(std::span<const float>(vertex), 8, std::span<const float>(vertices), 4, 0.001f), 2);
    std::vector<float> zero{0.0f, 5};
    EXPECT_EQ(BufferUtils::findFloats(std::span<const float>(zero), 8, std::span<const float>(vertices), 4), 3) << "-0 equals 0";
    std::vector<float> nan{std::nanf(""), 0};
    std::vector<float> withNan{1, 0, std::nanf(""), 0};
    // A NaN finds a NaN here, which a plain == would never do.
    EXPECT_EQ(BufferUtils::findFloats(std::span<const float>(nan), 8, std::span<const float>(withNan), 2), 1);
    // With a stride of 0 there is nothing to compare, so the first vertex matches; with no
    // vertices the result is -1.
    EXPECT_EQ(BufferUtils::findFloats(std::span<const float>(vertex), 0, std::span<const float>(vertices), 1), 0);
    EXPECT_EQ(BufferUtils::findFloats(std::span<const float>(vertex), 8, std::span<const float>(vertices), 0), -1);
    auto buf = BufferUtils::newFloatBuffer(8);
    BufferUtils::copy(std::span<const float>(vertices), 0, 8, *buf);
    EXPECT_EQ(BufferUtils::findFloats(std::span<const float>(vertex), 8, *buf, 4, 0.001f), 2);
}

}  // namespace test_buffer_utils

#include "engine/backend_ios/core/RecordingGL.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/ScreenUtils.h"
#include "engine/data/StreamUtils.h"

namespace test_buffer_utils {

namespace {
// A 2 x 2 frame buffer whose bottom row is red and top row blue, as GL returns it.
struct FrameGL : backend::RecordingGL {
    // The base call comes first so that the read is recorded. The 16 bytes are then copied
    // whatever size was asked for, so the buffer must hold a 2 x 2 RGBA image.
    void glReadPixels(int32_t x, int32_t y, int32_t w, int32_t h, int32_t format, int32_t type, Buffer* b) override {
        RecordingGL::glReadPixels(x, y, w, h, format, type, b);
        const uint8_t rows[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
        std::memcpy(b->address(), rows, sizeof rows);
    }
};
}  // namespace

TEST(ScreenUtils, ClearsAndReadsTheFrameBuffer) {
    FrameGL gl;
    backend::GL20* saved = backend::Ruv::gl;
    backend::Ruv::gl = &gl;
    ScreenUtils::clear(0.5f, 0, 0, 1, true);
    ScreenUtils::clear(0, 0, 0, 1);
    auto flipped = ScreenUtils::getFrameBufferPixels(0, 0, 2, 2, true);
    auto plain = ScreenUtils::getFrameBufferPixels(0, 0, 2, 2, false);
    // The old pointer returns before the checks, since gl is a local that must not stay installed.
    backend::Ruv::gl = saved;
    EXPECT_EQ(gl.calls[0], "glClearColor(0.5, 0.0, 0.0, 1.0)");
    // The true flag adds 256 to the mask: 16640 is 16384 + 256. Each clear records two calls, so
    // the pixel reads begin at index 4.
    EXPECT_EQ(gl.calls[1], "glClear(16640)");
    EXPECT_EQ(gl.calls[3], "glClear(16384)");
    EXPECT_EQ(gl.calls[4], "glPixelStorei(3333, 1)");
    EXPECT_EQ(gl.calls[5], "glReadPixels(0, 0, 2, 2, 6408, 5121, buffer)");
    // Index 2 is the blue byte of the first pixel, index 0 the red one.
    EXPECT_EQ(flipped[2], 255) << "blue, the top row, first";
    EXPECT_EQ(plain[0], 255) << "red, GL's bottom row, first";
}

TEST(StreamUtils, CopiesIntoNativeBuffers) {
    std::string payload(10000, 'q');
    ByteArrayInputStream in(payload);
    auto b = BufferUtils::newByteBuffer(10010);
    b->position(4);
    // Chunks of 3000 leave a last one of 1000. The data starts at position 4, which is kept, and
    // the limit marks its end at 4 + 10000.
    EXPECT_EQ(StreamUtils::copyStream(in, *b, 3000), 10000);
    EXPECT_EQ(b->position(), 4);
    EXPECT_EQ(b->limit(), 10004);
    EXPECT_EQ(static_cast<const char*>(b->address())[10003], 'q');
}

}  // namespace test_buffer_utils
