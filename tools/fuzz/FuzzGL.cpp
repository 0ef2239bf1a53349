/*
 * Works out how many bytes of client memory a GL upload would read, then reads that many from the
 * buffer's current position into a running checksum. Texture uploads derive the count from
 * dimensions, format, type and the unpack alignment last accepted; compressed and buffer uploads
 * take the size the caller passes. A refused call becomes a count of -1 or an early return, so it
 * touches no memory.
 */
#include "tools/fuzz/FuzzGL.h"

#include "engine/backend_ios/core/Buffer.h"
#include "engine/backend_ios/core/Ruv.h"

namespace velmoria::fuzz {

using ruv::backend::Buffer;
using ruv::backend::GL20;

namespace {
// GL constants not in GL20 (a desktop Mesa context accepts them in glTexImage2D).
constexpr int32_t kBgraExt = 0x80E1;
constexpr int32_t kDepthStencil = 0x84F9;
constexpr int32_t kUnsignedInt248 = 0x84FA;
constexpr int32_t kRed = 0x1903;
constexpr int32_t kRg = 0x8227;
constexpr int32_t kHalfFloat = 0x140B;
constexpr int32_t kHalfFloatOes = 0x8D61;

// Gives the values per pixel that uploadBytes multiplies by the type's size; 0 marks an unlisted
// format, which it turns into -1.
int32_t components(int32_t format) {
    switch (format) {
        case GL20::GL_ALPHA:
        case GL20::GL_LUMINANCE:
        case GL20::GL_DEPTH_COMPONENT:
        case kRed: return 1;
        case GL20::GL_LUMINANCE_ALPHA:
        case kRg: return 2;
        case GL20::GL_RGB: return 3;
        case GL20::GL_RGBA:
        case kBgraExt: return 4;
        case kDepthStencil: return 1;  // only with a packed type
        default: return 0;
    }
}
}  // namespace

int64_t FuzzGL::uploadBytes(int32_t width, int32_t height, int32_t format, int32_t type) const {
    if (width < 0 || height < 0 || width > kMaxTextureSize || height > kMaxTextureSize) return -1;
    const int32_t n = components(format);
    if (n == 0) return -1;
    int64_t pixelBytes;
    switch (type) {
        case GL20::GL_UNSIGNED_BYTE:
        case GL20::GL_BYTE: pixelBytes = n; break;
        case GL20::GL_UNSIGNED_SHORT:
        case GL20::GL_SHORT:
        case kHalfFloat:
        case kHalfFloatOes: pixelBytes = 2 * n; break;
        case GL20::GL_UNSIGNED_INT:
        case GL20::GL_INT:
        case GL20::GL_FLOAT: pixelBytes = 4 * n; break;
        // A packed type holds the whole pixel in one 16-bit value, so the component count no
        // longer multiplies the size and only has to match.
        case GL20::GL_UNSIGNED_SHORT_5_6_5: pixelBytes = n == 3 ? 2 : -1; break;
        case GL20::GL_UNSIGNED_SHORT_4_4_4_4:
        case GL20::GL_UNSIGNED_SHORT_5_5_5_1: pixelBytes = n == 4 ? 2 : -1; break;
        // Tests the format itself, because n is 1 for alpha and red as well.
        case kUnsignedInt248: pixelBytes = format == kDepthStencil ? 4 : -1; break;
        default: pixelBytes = -1;
    }
    if (pixelBytes < 0) return -1;
    // Comes after the format and type checks, so an empty picture with a bad pair still gives -1,
    // and height - 1 below cannot go negative.
    if (width == 0 || height == 0) return 0;
    const int64_t row = static_cast<int64_t>(width) * pixelBytes;
    // Rows start on aligned offsets, but the last one carries no padding: 3 x 2 RGB bytes at
    // alignment 4 give row 9, alignedRow 12 and 12 * 1 + 9 = 21 bytes.
    const int64_t alignedRow = (row + unpackAlignment_ - 1) / unpackAlignment_ * unpackAlignment_;
    return alignedRow * (height - 1) + row;
}

// Every byte is still loaded under the address checks; only the comparison tracing is left
// out, which took over half of each picture's time and adds no path (the loop has none).
__attribute__((no_sanitize("coverage"))) void FuzzGL::readAll(const Buffer* buffer, int64_t bytes) {
    // Null pixels are legal in GL, which then only reserves storage.
    if (!buffer || bytes <= 0 || !buffer->address()) return;
    // The position counts elements, so it is scaled to bytes.
    const auto* p = static_cast<const uint8_t*>(buffer->address()) +
                    static_cast<int64_t>(buffer->position()) * Buffer::elementSize(buffer->kind());
    uint64_t sum = checksum_;
    for (int64_t i = 0; i < bytes; ++i) sum = sum * 31 + p[i];
    checksum_ = sum;
}

void FuzzGL::glPixelStorei(int32_t pname, int32_t param) {
    // Other values leave the old alignment standing, which also keeps the divisor in uploadBytes
    // from being zero.
    if (pname == GL20::GL_UNPACK_ALIGNMENT && (param == 1 || param == 2 || param == 4 || param == 8))
        unpackAlignment_ = param;
}

void FuzzGL::glGetIntegerv(int32_t pname, Buffer* data) {
    if (!data || !data->address()) return;
    auto* out = static_cast<int32_t*>(data->address()) + data->position();
    *out = pname == GL20::GL_MAX_TEXTURE_SIZE ? kMaxTextureSize : 0;
}

void FuzzGL::glTexImage2D(int32_t, int32_t, int32_t, int32_t width, int32_t height, int32_t, int32_t format,
                          int32_t type, Buffer* pixels) {
    readAll(pixels, uploadBytes(width, height, format, type));
}

void FuzzGL::glTexSubImage2D(int32_t, int32_t, int32_t, int32_t, int32_t width, int32_t height, int32_t format,
                             int32_t type, Buffer* pixels) {
    readAll(pixels, uploadBytes(width, height, format, type));
}

void FuzzGL::glCompressedTexImage2D(int32_t, int32_t, int32_t, int32_t width, int32_t height, int32_t,
                                    int32_t imageSize, Buffer* data) {
    // The dimensions only decide whether the call is refused; imageSize alone sets the length
    // read.
    if (width < 0 || height < 0 || width > kMaxTextureSize || height > kMaxTextureSize) return;
    readAll(data, imageSize);
}

void FuzzGL::glCompressedTexSubImage2D(int32_t, int32_t, int32_t, int32_t, int32_t width, int32_t height, int32_t,
                                       int32_t imageSize, Buffer* data) {
    if (width < 0 || height < 0 || width > kMaxTextureSize || height > kMaxTextureSize) return;
    readAll(data, imageSize);
}

void FuzzGL::glBufferData(int32_t, int32_t size, Buffer* data, int32_t) { readAll(data, size); }

void FuzzGL::glBufferSubData(int32_t, int32_t, int32_t size, Buffer* data) { readAll(data, size); }

void FuzzGL::install() {
    calls.clear();
    // clear() alone would keep the recording's capacity.
    calls.shrink_to_fit();
    ruv::backend::Ruv::gl = this;
    ruv::backend::Ruv::gl20 = this;
    ruv::backend::Ruv::gl30 = nullptr;
}

}  // namespace velmoria::fuzz
