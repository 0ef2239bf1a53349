/*
 * Reads a KTX file, plain or gzipped, checks its header and level sizes, and uploads its images to
 * the bound GL texture. prepare loads the bytes and has parse fill the header fields;
 * consumeCustomData then checks these against the target and GL's limits, uploads the faces asked
 * for and frees the bytes. The block in compressedData links the steps: prepare refuses to run
 * while it is set, and consumeCustomData refuses to run without it. Between the two, getData gives
 * views of single images.
 */
#include "engine/graphics/glutils/KTXTextureData.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/BufferUtils.h"
#include "engine/graphics/glutils/ETC1.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace ruv::graphics {

using backend::Buffer;
using backend::GL20;
using backend::Ruv;
using data::BufferUtils;

namespace {

constexpr uint8_t kIdentifier[12] = {0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31, 0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};
// The 12-byte identifier and the 13 four-byte fields that parse reads after it: 12 + 13 * 4 = 64.
constexpr int32_t kHeaderSize = 64;
// GL numbers the six cube faces consecutively, so a face index added to the first gives its
// target, and a range test tells whether a target is a face.
constexpr int32_t kFirstFace = GL20::GL_TEXTURE_CUBE_MAP_POSITIVE_X;
constexpr int32_t kLastFace = GL20::GL_TEXTURE_CUBE_MAP_NEGATIVE_Z;

// A byte view of another buffer's memory that keeps that buffer's memory alive.
class KtxBufferView : public Buffer {
public:
    // The base class is initialised before owner_, so the address is read while owner still holds
    // the buffer; only then is the reference moved.
    KtxBufferView(Ref<Buffer> owner, int32_t offset, int32_t length)
        : Buffer(Kind::Byte, static_cast<uint8_t*>(owner->address()) + offset, length), owner_(std::move(owner)) {}

private:
    Ref<Buffer> owner_;
};

// 32-bit fields of the file in its byte order, checked against its length.
struct FieldReader {
    const uint8_t* bytes;
    int64_t size;
    bool littleEndian;

    // Takes a 64-bit position so that adding 4 cannot wrap for offsets derived from file data.
    // Putting the value together byte by byte works at any alignment and on any host: bytes 00 00
    // 00 40 (hex) give 64 when read as big-endian.
    int32_t at(int64_t position) const {
        if (position < 0 || position + 4 > size)
            throw IndexError(u"read outside the KTX data: " + num::toString(position) + u" of " + num::toString(size));
        const uint8_t* p = bytes + position;
        uint32_t v = littleEndian ? (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0]
                                  : (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
        return static_cast<int32_t>(v);
    }
};

// The side of a mip level; files may claim more levels than a 32-bit side has.
int32_t levelSize(int32_t size, int32_t level) { return std::max(1, level < 31 ? size >> level : 0); }

// Rounds an image size up to a multiple of 4, the step at which images follow each other in the
// file: 10 becomes 12 and 8 stays 8. The sum is made in 64 bits, so sizes near the 32-bit maximum
// do not overflow.
int64_t padded(int32_t imageSize) { return (int64_t(imageSize) + 3) & ~int64_t(3); }

// Bytes per pixel of an uncompressed format and type, 0 when unknown.
int32_t bytesPerPixel(int32_t format, int32_t type) {
    int32_t components = 0;
    switch (format) {
        case 0x1906: case 0x1909: case 0x1903: case 0x8D94: case 0x1902: components = 1; break;  // ALPHA, LUMINANCE, RED
        case 0x190A: case 0x8227: case 0x8228: components = 2; break;  // LUMINANCE_ALPHA, RG
        case 0x1907: case 0x8D98: components = 3; break;  // RGB
        case 0x1908: case 0x8D99: components = 4; break;  // RGBA
        default: return 0;
    }
    switch (type) {
        case 0x1400: case 0x1401: return components;  // (UNSIGNED_)BYTE
        case 0x1402: case 0x1403: case 0x140B: case 0x8D61: return 2 * components;  // shorts, half floats
        case 0x1404: case 0x1405: case 0x1406: return 4 * components;  // ints, floats
        // A packed type holds all components of a pixel in one value, so its size is not
        // multiplied by the component count.
        case 0x8363: case 0x8033: case 0x8034: return 2;  // packed 16-bit pixels
        case 0x8368: case 0x8C3B: case 0x8C3E: case 0x84FA: return 4;  // packed 32-bit pixels
        default: return 0;
    }
}

int32_t integer(int32_t pname) {
    // glGetIntegerv writes several values for some parameters, hence room for 16; only the first
    // is returned.
    auto out = Buffer::allocate(Buffer::Kind::Int, 16);
    Ruv::gl->glGetIntegerv(pname, out.get());
    return static_cast<int32_t*>(out->address())[0];
}

// What GL reads for a w x h image with 4-byte row alignment.
int64_t uncompressedSize(int32_t width, int32_t height, int32_t bpp) {
    // Every row but the last is padded to 4 bytes. A 3 x 2 image at 3 bytes per pixel has rows of
    // 9 bytes, padded to 12, and needs 12 * 1 + 9 = 21.
    int64_t row = int64_t(width) * bpp;
    return ((row + 3) & ~int64_t(3)) * (height - 1) + row;
}

}  // namespace

KTXTextureData::KTXTextureData(Ref<backend::FileHandle> file, bool genMipMaps)
    : file(std::move(file)), mipMaps(genMipMaps) {}

KTXTextureData::~KTXTextureData() { disposePreparedData(); }

void KTXTextureData::prepare() {
    // Replacing a block that is still held would lose it without disposal. After consumeCustomData
    // or disposePreparedData the reference is null and prepare can run again.
    if (compressedData) throw RuvRuntimeException(u"Already prepared");
    if (!file) throw RuvRuntimeException(u"Need a file to load from");
    if (file->name().endsWith(u".zktx")) {
        Ref<Buffer> buffer;
        try {
            buffer = detail::readCountedGzip(*file);
        } catch (...) {
            throw RuvRuntimeException(u"Couldn't load zktx file '" + file->toString() + u"'", std::current_exception());
        }
        // Only a starting assumption: parse flips it when the file's byte order mark reads
        // reversed. It has to be set before parse runs.
        littleEndian = std::endian::native == std::endian::little;
        try {
            (void)parse(static_cast<const uint8_t*>(buffer->address()), buffer->capacity());
        } catch (...) {
            // A failed prepare leaves nothing prepared behind.
            BufferUtils::disposeUnsafeByteBuffer(buffer);
            // Format errors keep their own type and message, while a failed read above is wrapped
            // with the file's name.
            throw;
        }
        compressedData = buffer;
        return;
    }
    std::vector<uint8_t> bytes = file->readBytes();
    littleEndian = false;
    // Only the levels are kept; whatever follows them in the file is dropped.
    int64_t position = parse(bytes.data(), int64_t(bytes.size()));
    // The bytes move from the vector to an unsafe buffer, which has to be disposed explicitly;
    // disposePreparedData does so.
    auto buffer = BufferUtils::newUnsafeByteBuffer(static_cast<int32_t>(position));
    std::memcpy(buffer->address(), bytes.data(), static_cast<size_t>(position));
    compressedData = buffer;
}

int64_t KTXTextureData::parse(const uint8_t* bytes, int64_t size) {
    // Comes before memcmp, which would otherwise read past the end of a shorter file.
    if (size < 12) throw IndexError(u"shorter than a KTX identifier: " + num::toString(size));
    if (std::memcmp(bytes, kIdentifier, 12) != 0) throw RuvRuntimeException(u"Invalid KTX Header");
    FieldReader in{bytes, size, littleEndian};
    int32_t endianness = in.at(12);
    // The mark must read as 0x04030201. Bytes 01 02 03 04 read as big-endian give 0x01020304, so
    // the reader switches to little-endian for this file; any other value is refused. Every field
    // below depends on this having been settled first.
    if (endianness != 0x04030201) {
        if (endianness != 0x01020304) throw RuvRuntimeException(u"Invalid KTX Header");
        littleEndian = !littleEndian;
        in.littleEndian = littleEndian;
    }
    glType = in.at(16);
    glTypeSize = in.at(20);
    glFormat = in.at(24);
    glInternalFormat = in.at(28);
    glBaseInternalFormat = in.at(32);
    pixelWidth = in.at(36);
    pixelHeight = in.at(40);
    pixelDepth = in.at(44);
    numberOfArrayElements = in.at(48);
    numberOfFaces = in.at(52);
    numberOfMipmapLevels = in.at(56);
    // A level count of 0 stands for one stored level, with the rest of the chain to be generated.
    if (numberOfMipmapLevels == 0) {
        numberOfMipmapLevels = 1;
        mipMaps = true;
    }
    int32_t bytesOfKeyValueData = in.at(60);
    // Counts from the file are checked against the bytes present before anything walks
    // or copies by them.
    if (numberOfMipmapLevels < 0)
        throw RuvRuntimeException(u"Invalid KTX level count: " + num::toString(numberOfMipmapLevels));
    // A count of 0 passes here; consumeCustomData later accepts only 1 or 6.
    if (numberOfFaces < 0) throw RuvRuntimeException(u"Invalid KTX face count: " + num::toString(numberOfFaces));
    // Reading the field at 60 has already shown that there are at least 64 bytes, so the
    // subtraction cannot go negative.
    if (bytesOfKeyValueData < 0 || bytesOfKeyValueData > size - kHeaderSize)
        throw IndexError(u"KTX key/value data beyond the end of the file: " + num::toString(bytesOfKeyValueData));
    imagePos = kHeaderSize + bytesOfKeyValueData;
    // Every level holds at least its 4-byte size.
    if (numberOfMipmapLevels > (size - imagePos) / 4)
        throw IndexError(u"KTX level count beyond the end of the file: " + num::toString(numberOfMipmapLevels));
    int64_t position = imagePos;
    for (int32_t level = 0; level < numberOfMipmapLevels; level++) {
        // A level is a 4-byte size followed by its faces, and that size is for one face, without
        // padding.
        int32_t imageSize = in.at(position);
        if (imageSize < 0) throw IndexError(u"negative KTX image size: " + num::toString(imageSize));
        // With a size of 10 and 6 faces the level takes 12 * 6 + 4 = 76 bytes. The product of two
        // non-negative 32-bit counts fits in 64 bits, and the test below keeps position within the
        // file before the next round adds to it.
        position += padded(imageSize) * numberOfFaces + 4;
        if (position > size) throw IndexError(u"KTX levels beyond the end of the file: " + num::toString(position));
    }
    // The end of the last level, which tells prepare how many bytes of a plain file to keep.
    return position;
}

// Uses the byte order that parse settled, and needs compressedData to be set.
int32_t KTXTextureData::readInt(int64_t position) const {
    return FieldReader{static_cast<const uint8_t*>(compressedData->address()), compressedData->capacity(), littleEndian}
        .at(position);
}

void KTXTextureData::consumeCustomData(int32_t target) {
    if (!compressedData) throw RuvRuntimeException(u"Call prepare() before calling consumeCompressedData()");
    bool compressed = false;
    // Both fields at zero mark compressed data, which is described by glInternalFormat alone. Just
    // one of them at zero is contradictory and refused.
    if (glType == 0 || glFormat == 0) {
        if (glType != 0 || glFormat != 0)
            throw RuvRuntimeException(u"either both or none of glType, glFormat must be zero");
        compressed = true;
    }
    bool twoDimensional = pixelHeight > 0 && pixelDepth <= 0;
    int32_t fileTarget = GL_TEXTURE_1D;
    if (numberOfFaces == 6) {
        if (!twoDimensional) throw RuvRuntimeException(u"cube map needs 2D faces");
        fileTarget = GL20::GL_TEXTURE_CUBE_MAP;
    } else if (numberOfFaces == 1) {
        fileTarget = twoDimensional ? GL20::GL_TEXTURE_2D : GL_TEXTURE_1D;
    } else {
        throw RuvRuntimeException(u"numberOfFaces must be either 1 or 6");
    }
    if (numberOfArrayElements > 0) {
        if (fileTarget == GL20::GL_TEXTURE_CUBE_MAP) throw RuvRuntimeException(u"No API for 3D and cube arrays yet");
        fileTarget = GL_TEXTURE_2D_ARRAY_EXT;
    }
    if (fileTarget == GL_TEXTURE_1D)
        throw RuvRuntimeException(u"Unsupported texture format (only 2D textures are supported for the time being)");

    // -1 uploads all faces; otherwise this is the index of the one face requested.
    int32_t singleFace = -1;
    if (fileTarget == GL20::GL_TEXTURE_CUBE_MAP) {
        if (target != GL20::GL_TEXTURE_CUBE_MAP) {
            if (target < kFirstFace || target > kLastFace)
                throw RuvRuntimeException(
                    u"You must specify either GL_TEXTURE_CUBE_MAP to bind all 6 faces of the cube or the requested "
                    u"face GL_TEXTURE_CUBE_MAP_POSITIVE_X and followings.");
            // GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, the last of the six targets, gives 5.
            singleFace = target - kFirstFace;
        }
    } else if (target != fileTarget) {
        throw RuvRuntimeException(u"Invalid target requested : 0x" + num::toHexString(target) + u", expecting : 0x" +
                                  num::toHexString(fileTarget));
    }

    // GL reads what the format, type and size need: pairs outside the table and sizes
    // beyond GL's limits are refused before any upload.
    int32_t bpp = 0;
    if (!compressed) {
        bpp = bytesPerPixel(glFormat, glType);
        if (bpp == 0)
            throw RuvRuntimeException(u"Unsupported KTX format and type: 0x" + num::toHexString(glFormat) + u", 0x" +
                                      num::toHexString(glType));
    }
    if (fileTarget == GL20::GL_TEXTURE_CUBE_MAP && pixelWidth != pixelHeight)
        throw RuvRuntimeException(u"KTX cube faces must be square: " + num::toString(pixelWidth) + u"x" +
                                  num::toString(pixelHeight));
    const int32_t maxSize = integer(fileTarget == GL20::GL_TEXTURE_CUBE_MAP ? GL20::GL_MAX_CUBE_MAP_TEXTURE_SIZE
                                                                            : GL20::GL_MAX_TEXTURE_SIZE);
    // The number of levels from the largest side down to 1: 4096 gives 13. If GL reports no size,
    // the result is 0 and the test below refuses the texture.
    const int32_t maxLevels = maxSize > 0 ? std::bit_width(static_cast<uint32_t>(maxSize)) : 0;
    if (pixelWidth < 1 || pixelWidth > maxSize || pixelHeight > maxSize || numberOfMipmapLevels > maxLevels)
        throw RuvRuntimeException(u"KTX texture beyond what GL takes: " + num::toString(pixelWidth) + u"x" +
                                  num::toString(pixelHeight) + u", " + num::toString(numberOfMipmapLevels) +
                                  u" levels (largest side " + num::toString(maxSize) + u")");
    // Without driver support for ETC1, the images are decoded on the CPU and uploaded as plain
    // RGB888.
    const bool decodeEtc1 = compressed && glInternalFormat == ETC1::ETC1_RGB8_OES &&
                            !Ruv::graphics->supportsExtension(u"GL_OES_compressed_ETC1_RGB8_texture");

    // The unpack alignment is GL state shared with other uploads. Rows in the file are padded to 4
    // bytes, so a different value is replaced for the loop, and both the normal and the error path
    // put it back.
    int32_t previousAlignment = integer(GL20::GL_UNPACK_ALIGNMENT);
    if (previousAlignment != 4) Ruv::gl->glPixelStorei(GL20::GL_UNPACK_ALIGNMENT, 4);
    try {
        int64_t position = imagePos;
        const int64_t capacity = compressedData->capacity();
        for (int32_t level = 0; level < numberOfMipmapLevels; level++) {
            int32_t width = levelSize(pixelWidth, level);
            int32_t height = levelSize(pixelHeight, level);
            int32_t imageSize = readInt(position);
            position += 4;
            int64_t faceSize = padded(imageSize);
            // Moving position in the loop header means that a face skipped by continue is still
            // stepped over, so the next level's size is read from the right place.
            for (int32_t face = 0; face < numberOfFaces; face++, position += faceSize) {
                if (singleFace >= 0 && face != singleFace) continue;
                // Checked before the view is made, since GL reads through a raw address and knows
                // nothing of the block's end.
                if (faceSize < 0 || position + faceSize > capacity)
                    throw IndexError(u"KTX image beyond the end of the data: " + num::toString(position));
                // Each cube face has its own GL target, while a plain texture uses the caller's.
                int32_t faceTarget = fileTarget == GL20::GL_TEXTURE_CUBE_MAP ? kFirstFace + face : target;
                auto bytes = make<KtxBufferView>(compressedData, static_cast<int32_t>(position),
                                              static_cast<int32_t>(faceSize));
                if (decodeEtc1) {
                    // The view does not own its bytes: this data is never disposed.
                    auto etc1 = make<ETC1::ETC1Data>(width, height, Ref<Buffer>(bytes), 0);
                    auto pixmap = ETC1::decodeImage(*etc1, Pixmap::Format::RGB888);
                    // RGB888 rows are not 4-byte aligned in general.
                    Ruv::gl->glPixelStorei(GL20::GL_UNPACK_ALIGNMENT, 1);
                    Ruv::gl->glTexImage2D(faceTarget, level, pixmap->getGLInternalFormat(), pixmap->getWidth(),
                                          pixmap->getHeight(), 0, pixmap->getGLFormat(), pixmap->getGLType(),
                                          pixmap->getPixels().get());
                    // The next upload that reads straight from the file's block relies on 4 again.
                    Ruv::gl->glPixelStorei(GL20::GL_UNPACK_ALIGNMENT, 4);
                    pixmap->dispose();
                } else if (compressed) {
                    // GL gets the exact image size here, because it has to match what the format
                    // and dimensions need; the view's length includes the padding.
                    Ruv::gl->glCompressedTexImage2D(faceTarget, level, glInternalFormat, width, height, 0, imageSize,
                                                    bytes.get());
                } else {
                    // GL reads what the size and format need, whatever the file claims.
                    if (uncompressedSize(width, height, bpp) > faceSize)
                        throw IndexError(u"KTX image shorter than its size needs: level " + num::toString(level));
                    Ruv::gl->glTexImage2D(faceTarget, level, glInternalFormat, width, height, 0, glFormat, glType,
                                          bytes.get());
                }
            }
        }
    } catch (...) {
        if (previousAlignment != 4) Ruv::gl->glPixelStorei(GL20::GL_UNPACK_ALIGNMENT, previousAlignment);
        throw;
    }
    if (previousAlignment != 4) Ruv::gl->glPixelStorei(GL20::GL_UNPACK_ALIGNMENT, previousAlignment);
    if (useMipMaps()) {
        if (compressed && !decodeEtc1) {
            // GL makes no levels of compressed data; a short chain leaves the texture to
            // sample its stored levels without mip filtering.
            const int32_t chain = std::bit_width(static_cast<uint32_t>(std::max(pixelWidth, pixelHeight)));
            // A 256 x 128 texture has a full chain of 9 levels, from 256 down to 1, so a file with
            // 5 sets the flag and one with 9 clears it.
            missingMipLevels = numberOfMipmapLevels < chain;
        } else if (singleFace < 0) {
            // One face of a cube gets its levels from the cube map's owner once all are in.
            Ruv::gl->glGenerateMipmap(fileTarget);
        }
    }
    // Reached only after a complete upload. When something above throws, the data stays prepared
    // until disposePreparedData or the destructor releases it.
    disposePreparedData();
}

void KTXTextureData::consumeCubemapData() { consumeCustomData(GL20::GL_TEXTURE_CUBE_MAP); }

void KTXTextureData::disposePreparedData() {
    // The null test lets this run repeatedly, as happens when the destructor follows a finished
    // upload.
    if (compressedData) BufferUtils::disposeUnsafeByteBuffer(compressedData);
    compressedData = nullptr;
}

// The images go to GL through consumeCustomData, so the pixmap calls and getFormat have nothing to
// return and throw.
Ref<Pixmap> KTXTextureData::consumePixmap() {
    throw RuvRuntimeException(u"This TextureData implementation does not return a Pixmap");
}

bool KTXTextureData::disposePixmap() const {
    throw RuvRuntimeException(u"This TextureData implementation does not return a Pixmap");
}

Pixmap::Format KTXTextureData::getFormat() const {
    throw RuvRuntimeException(u"This TextureData implementation directly handles texture formats.");
}

Ref<Buffer> KTXTextureData::getData(int32_t level, int32_t face) const {
    // Gives null before prepare, after the data has been consumed, and for a level or face that
    // the file does not have.
    if (!compressedData || level < 0 || face < 0 || level >= numberOfMipmapLevels || face >= numberOfFaces)
        return nullptr;
    int64_t position = imagePos;
    // The file has no table of level offsets, so each earlier level's size is read to find the
    // next one.
    for (int32_t l = 0; l < level; l++) position += padded(readInt(position)) * numberOfFaces + 4;
    int64_t faceSize = padded(readInt(position));
    // Skips the level's size field and the faces before the wanted one: with a padded size of 12,
    // face 2 starts 4 + 24 = 28 bytes into the level.
    position += 4 + faceSize * face;
    if (faceSize < 0 || position < 0 || position + faceSize > compressedData->capacity())
        throw IndexError(u"KTX image beyond the end of the data: " + num::toString(position));
    // The view shares memory with the prepared block instead of copying it, and its length
    // includes the padding.
    return make<KtxBufferView>(compressedData, static_cast<int32_t>(position), static_cast<int32_t>(faceSize));
}

}  // namespace ruv::graphics
