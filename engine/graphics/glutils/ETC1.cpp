#include "engine/graphics/glutils/ETC1.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/data/BufferUtils.h"
#include "engine/data/StreamUtils.h"
#include "engine/graphics/ruv2d/etc1_codec.h"
#include "engine/math/MathUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ruv::graphics {

using backend::Buffer;
using data::BufferUtils;

namespace {

constexpr int32_t kChunk = 10240;

// Inflates a gzip stream read from an input stream.
class GzipReader {
public:
    explicit GzipReader(Ref<data::InputStream> in) : in_(std::move(in)) {
        if (inflateInit2(&z_, 16 + MAX_WBITS) != Z_OK) throw IOException(u"Cannot start the gzip decompressor");
    }
    ~GzipReader() { inflateEnd(&z_); }
    GzipReader(const GzipReader&) = delete;
    GzipReader& operator=(const GzipReader&) = delete;

    // Up to len bytes; -1 once the stream has ended.
    int32_t read(uint8_t* dst, int32_t len) {
        if (len <= 0) return 0;
        z_.next_out = dst;
        z_.avail_out = static_cast<uInt>(len);
        while (z_.avail_out == static_cast<uInt>(len) && !ended_) {
            if (z_.avail_in == 0) {
                int32_t n = in_->read(buffer_, 0, int32_t(sizeof buffer_));
                if (n < 0) throw IOException(u"Unexpected end of ZLIB input stream");
                z_.next_in = buffer_;
                z_.avail_in = static_cast<uInt>(n);
                if (n == 0) continue;
            }
            int rc = inflate(&z_, Z_NO_FLUSH);
            if (rc == Z_STREAM_END) {
                ended_ = true;
            } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
                throw IOException(String(u"Corrupt gzip stream: ") + String(z_.msg ? z_.msg : "inflate failed"));
            }
        }
        int32_t produced = len - static_cast<int32_t>(z_.avail_out);
        return produced == 0 && ended_ ? -1 : produced;
    }

    void readFully(uint8_t* dst, int32_t len) {
        while (len > 0) {
            int32_t n = read(dst, len);
            if (n < 0) throw IOException(u"Unexpected end of stream");
            dst += n;
            len -= n;
        }
    }

private:
    Ref<data::InputStream> in_;
    z_stream z_{};
    uint8_t buffer_[8192];
    bool ended_ = false;
};

// Deflates into a gzip stream written to an output stream.
class GzipWriter {
public:
    explicit GzipWriter(Ref<data::OutputStream> out) : out_(std::move(out)) {
        if (deflateInit2(&z_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw IOException(u"Cannot start the gzip compressor");
    }
    ~GzipWriter() { deflateEnd(&z_); }
    GzipWriter(const GzipWriter&) = delete;
    GzipWriter& operator=(const GzipWriter&) = delete;

    void write(const uint8_t* src, int32_t len) { run(src, len, Z_NO_FLUSH); }
    // Writes the trailer and flushes: failures here are real, not left to close().
    void finish() {
        run(nullptr, 0, Z_FINISH);
        out_->flush();
    }

private:
    void run(const uint8_t* src, int32_t len, int flush) {
        z_.next_in = const_cast<Bytef*>(src);
        z_.avail_in = static_cast<uInt>(len);
        for (;;) {
            z_.next_out = buffer_;
            z_.avail_out = sizeof buffer_;
            int rc = deflate(&z_, flush);
            if (rc == Z_STREAM_ERROR) throw IOException(u"gzip compression failed");
            int32_t produced = int32_t(sizeof buffer_ - z_.avail_out);
            if (produced > 0) out_->write(buffer_, 0, produced);
            if (flush == Z_FINISH ? rc == Z_STREAM_END : (z_.avail_in == 0 && z_.avail_out != 0)) break;
        }
    }

    Ref<data::OutputStream> out_;
    z_stream z_{};
    uint8_t buffer_[8192];
};

int64_t byteCapacity(const Buffer& b) { return int64_t(b.capacity()) * Buffer::elementSize(b.kind()); }

// The address of bytes [offset, offset + length) of the buffer, or IndexError.
uint8_t* bytesAt(const Buffer& b, int64_t offset, int64_t length) {
    if (!b.isDirect()) throw ArgumentError(u"buffer has no native memory");
    if (offset < 0 || length < 0 || offset + length > byteCapacity(b))
        throw IndexError(u"range outside the buffer: " + num::toString(offset) + u" + " + num::toString(length) +
                         u" > " + num::toString(byteCapacity(b)));
    return static_cast<uint8_t*>(b.address()) + offset;
}

int32_t getPixelSize(Pixmap::Format format) {
    if (format == Pixmap::Format::RGB565) return 2;
    if (format == Pixmap::Format::RGB888) return 3;
    throw RuvRuntimeException(u"Can only handle RGB565 or RGB888 images");
}

void checkPixelSize(int32_t pixelSize) {
    if (pixelSize != 2 && pixelSize != 3) throw ArgumentError(u"pixelSize must be 2 or 3: " + num::toString(pixelSize));
}

Ref<Buffer> encode(const Buffer& imageData, int32_t offset, int32_t width, int32_t height, int32_t pixelSize,
                   int32_t headerSize) {
    checkPixelSize(pixelSize);
    if (width < 0 || height < 0) throw ArgumentError(u"negative image size");
    const uint8_t* in = bytesAt(imageData, offset, int64_t(width) * height * pixelSize);
    int32_t size = etc1::getCompressedDataSize(width, height);
    auto out = Buffer::allocate(Buffer::Kind::Byte, headerSize + size);
    auto* bytes = static_cast<uint8_t*>(out->address());
    if (headerSize) etc1::formatHeader(bytes, width, height);
    etc1::encodeImage(in, width, height, pixelSize, bytes + headerSize);
    return out;
}

Ref<ETC1::ETC1Data> encodePixmap(const Pixmap& pixmap, int32_t headerSize) {
    int32_t pixelSize = getPixelSize(pixmap.getFormat());
    auto buffer = encode(*pixmap.getPixels(), 0, pixmap.getWidth(), pixmap.getHeight(), pixelSize, headerSize);
    BufferUtils::newUnsafeByteBuffer(buffer);
    return make<ETC1::ETC1Data>(pixmap.getWidth(), pixmap.getHeight(), buffer, headerSize);
}

}  // namespace

namespace detail {

Ref<Buffer> readCountedGzip(const backend::FileHandle& file) {
    Ref<data::InputStream> in;
    Ref<Buffer> buffer;
    try {
        in = file.read();
        GzipReader gzip(in);
        uint8_t count[4];
        gzip.readFully(count, 4);
        int32_t size = int32_t((uint32_t(count[0]) << 24) | (uint32_t(count[1]) << 16) | (uint32_t(count[2]) << 8) |
                               uint32_t(count[3]));
        if (size < 0) throw IndexError(u"negative byte count: " + num::toString(size));
        // The bytes are gathered as they arrive: the count alone never sizes memory.
        std::vector<uint8_t> bytes;
        for (;;) {
            size_t filled = bytes.size();
            bytes.resize(filled + kChunk);
            int32_t n = gzip.read(bytes.data() + filled, kChunk);
            bytes.resize(filled + static_cast<size_t>(std::max(n, 0)));
            if (n < 0) break;
            if (bytes.size() > static_cast<size_t>(size))
                throw IndexError(u"content longer than its byte count " + num::toString(size));
        }
        if (bytes.size() < static_cast<size_t>(size))
            throw IndexError(u"content shorter than its byte count " + num::toString(size) + u": " +
                             num::toString(static_cast<int64_t>(bytes.size())));
        buffer = BufferUtils::newUnsafeByteBuffer(size);
        if (size > 0) std::memcpy(buffer->address(), bytes.data(), static_cast<size_t>(size));
        buffer->clear();
    } catch (...) {
        data::StreamUtils::closeQuietly(in);
        if (buffer) BufferUtils::disposeUnsafeByteBuffer(buffer);
        throw;
    }
    data::StreamUtils::closeQuietly(in);
    return buffer;
}

}  // namespace detail

ETC1::ETC1Data::ETC1Data(int32_t width, int32_t height, Ref<Buffer> compressedData, int32_t dataOffset)
    : width(width), height(height), compressedData(requireNonNull(compressedData, u"compressedData")),
      dataOffset(dataOffset) {
    this->compressedData->position(dataOffset);
    if (!math::MathUtils::isPowerOfTwo(width) || !math::MathUtils::isPowerOfTwo(height)) {
        std::fputs("ETC1Data warning: non-power-of-two ETC1 textures may crash the driver of PowerVR GPUs\n", stdout);
        std::fflush(stdout);
    }
}

ETC1::ETC1Data::ETC1Data(const backend::FileHandle& pkmFile) : ETC1Data(readFile(pkmFile)) {}

ETC1::ETC1Data::ETC1Data(Ref<Buffer> pkm)
    : ETC1Data(getWidthPKM(*pkm, 0), getHeightPKM(*pkm, 0), pkm, PKM_HEADER_SIZE) {}

Ref<Buffer> ETC1::ETC1Data::readFile(const backend::FileHandle& pkmFile) {
    try {
        auto buffer = detail::readCountedGzip(pkmFile);
        if (buffer->capacity() < PKM_HEADER_SIZE) {
            BufferUtils::disposeUnsafeByteBuffer(buffer);
            throw IndexError(u"shorter than a PKM header: " + num::toString(buffer->capacity()));
        }
        return buffer;
    } catch (...) {
        throw RuvRuntimeException(u"Couldn't load pkm file '" + pkmFile.toString() + u"'", std::current_exception());
    }
}

void ETC1::ETC1Data::write(const backend::FileHandle& file) {
    compressedData->clear();
    Ref<data::OutputStream> out;
    try {
        out = file.write(false);
        GzipWriter gzip(out);
        int32_t size = compressedData->capacity();
        const uint8_t count[4] = {uint8_t(uint32_t(size) >> 24), uint8_t(size >> 16), uint8_t(size >> 8),
                                  uint8_t(size)};
        gzip.write(count, 4);
        const auto* bytes = static_cast<const uint8_t*>(compressedData->address());
        for (int32_t done = 0; done < size; done += kChunk) gzip.write(bytes + done, std::min(kChunk, size - done));
        gzip.finish();
    } catch (...) {
        data::StreamUtils::closeQuietly(out);
        compressedData->position(dataOffset);
        throw RuvRuntimeException(u"Couldn't write PKM file to '" + file.toString() + u"'", std::current_exception());
    }
    data::StreamUtils::closeQuietly(out);
    compressedData->position(dataOffset);
}

void ETC1::ETC1Data::dispose() {
    if (disposed) return;
    disposed = true;
    BufferUtils::disposeUnsafeByteBuffer(compressedData);
}

String ETC1::ETC1Data::toString() const {
    if (hasPKMHeader()) {
        return String(isValidPKM(*compressedData, 0) ? u"valid" : u"invalid") + u" pkm [" +
               num::toString(getWidthPKM(*compressedData, 0)) + u"x" +
               num::toString(getHeightPKM(*compressedData, 0)) +
               u"], compressed: " + num::toString(compressedData->capacity() - PKM_HEADER_SIZE);
    }
    return u"raw [" + num::toString(width) + u"x" + num::toString(height) +
           u"], compressed: " + num::toString(compressedData->capacity());
}

Ref<ETC1::ETC1Data> ETC1::encodeImage(const Pixmap& pixmap) { return encodePixmap(pixmap, 0); }

Ref<ETC1::ETC1Data> ETC1::encodeImagePKM(const Pixmap& pixmap) { return encodePixmap(pixmap, PKM_HEADER_SIZE); }

Ref<Pixmap> ETC1::decodeImage(const ETC1Data& etc1Data, Pixmap::Format format) {
    int32_t width = etc1Data.width, height = etc1Data.height, offset = 0;
    if (etc1Data.hasPKMHeader()) {
        offset = PKM_HEADER_SIZE;
        width = getWidthPKM(*etc1Data.compressedData, 0);
        height = getHeightPKM(*etc1Data.compressedData, 0);
    }
    int32_t pixelSize = getPixelSize(format);
    // Checked before the pixmap exists, so a short buffer leaves nothing behind.
    bytesAt(*etc1Data.compressedData, offset, getCompressedDataSize(width, height));
    auto pixmap = make<Pixmap>(width, height, format);
    decodeImage(*etc1Data.compressedData, offset, *pixmap->getPixels(), 0, width, height, pixelSize);
    return pixmap;
}

int32_t ETC1::getCompressedDataSize(int32_t width, int32_t height) { return etc1::getCompressedDataSize(width, height); }

void ETC1::formatHeader(Buffer& header, int32_t offset, int32_t width, int32_t height) {
    etc1::formatHeader(bytesAt(header, offset, PKM_HEADER_SIZE), width, height);
}

int32_t ETC1::getWidthPKM(const Buffer& header, int32_t offset) {
    return etc1::getWidthPKM(bytesAt(header, offset, PKM_HEADER_SIZE));
}

int32_t ETC1::getHeightPKM(const Buffer& header, int32_t offset) {
    return etc1::getHeightPKM(bytesAt(header, offset, PKM_HEADER_SIZE));
}

bool ETC1::isValidPKM(const Buffer& header, int32_t offset) {
    return etc1::isValidPKM(bytesAt(header, offset, PKM_HEADER_SIZE));
}

void ETC1::decodeImage(const Buffer& compressedData, int32_t offset, Buffer& decodedData, int32_t offsetDec,
                       int32_t width, int32_t height, int32_t pixelSize) {
    checkPixelSize(pixelSize);
    if (width < 0 || height < 0) throw ArgumentError(u"negative image size");
    const uint8_t* in = bytesAt(compressedData, offset, getCompressedDataSize(width, height));
    uint8_t* out = bytesAt(decodedData, offsetDec, int64_t(width) * height * pixelSize);
    etc1::decodeImage(in, out, width, height, pixelSize);
}

Ref<Buffer> ETC1::encodeImage(const Buffer& imageData, int32_t offset, int32_t width, int32_t height,
                              int32_t pixelSize) {
    return encode(imageData, offset, width, height, pixelSize, 0);
}

Ref<Buffer> ETC1::encodeImagePKM(const Buffer& imageData, int32_t offset, int32_t width, int32_t height,
                                 int32_t pixelSize) {
    return encode(imageData, offset, width, height, pixelSize, PKM_HEADER_SIZE);
}

}  // namespace ruv::graphics
