/*
 * Saves pixmaps as PNG or CIM files and loads CIM files back. A PNG write filters each row,
 * deflates it into a ChunkBuffer and sends the chunk out once its length and CRC are known. A CIM
 * file is one zlib stream: a 12-byte big-endian header of width, height and format code, then the
 * raw pixel memory. A PNG object keeps its deflater and row arrays between writes until dispose(),
 * so two threads must not use one at once; the CIM calls guard their static buffers with locks.
 */
#include "engine/graphics/PixmapIO.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/data/StreamUtils.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/ruv2d/Ruv2D.h"
#include "engine/utils/ByteArray.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace ruv::graphics {

namespace {

// Big-endian, as PNG and the CIM header need: 300 is 0x12C and becomes 00 00 01 2C. The unsigned
// copy keeps the shifts independent of the sign.
void putInt(uint8_t* p, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

int32_t getInt(const uint8_t* p) {
    return static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
                                (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]));
}

void writeBigEndian(data::OutputStream& out, int32_t value) {
    uint8_t bytes[4];
    putInt(bytes, value);
    out.write(bytes, 0, 4);
}

String zlibMessage(const z_stream& zs, const char16_t* fallback) {
    return zs.msg != nullptr ? String::fromUtf8(zs.msg) : String(fallback);
}

// A zlib stream (RFC 1950) whose inflated content is read from a byte stream.
class InflaterInput {
public:
    explicit InflaterInput(data::InputStream& in) : in_(in) {
        if (inflateInit(&zs_) != Z_OK) throw IOException(u"Couldn't start the inflater");
    }
    ~InflaterInput() { inflateEnd(&zs_); }
    InflaterInput(const InflaterInput&) = delete;
    InflaterInput& operator=(const InflaterInput&) = delete;

    // Fills dst up to len bytes; fewer only at the stream's end, -1 when nothing is left.
    int32_t read(uint8_t* dst, int32_t len) {
        if (ended_) return -1;
        zs_.next_out = dst;
        zs_.avail_out = static_cast<uInt>(len);
        while (zs_.avail_out > 0) {
            if (zs_.avail_in == 0) {
                const int32_t n = in_.read(input_.data(), 0, static_cast<int32_t>(input_.size()));
                // Source data that stops before the zlib stream's end is an error here, not a
                // short read.
                if (n <= 0) throw IOException(u"Unexpected end of ZLIB input stream");
                zs_.next_in = input_.data();
                zs_.avail_in = static_cast<uInt>(n);
            }
            const int rc = inflate(&zs_, Z_NO_FLUSH);
            if (rc == Z_STREAM_END) {
                ended_ = true;
                break;
            }
            // Z_BUF_ERROR just means no progress was possible with the present input, so the loop
            // refills and tries again.
            if (rc != Z_OK && rc != Z_BUF_ERROR) throw IOException(zlibMessage(zs_, u"Invalid ZLIB data"));
        }
        const int32_t produced = len - static_cast<int32_t>(zs_.avail_out);
        // If a call fills dst with the very last byte, the end may not have been seen yet; the
        // next call then produces 0 bytes, meets the end and returns -1. With 40 bytes left and a
        // len of 100, the result is 40, then -1.
        return produced == 0 && ended_ ? -1 : produced;
    }

    void readFully(uint8_t* dst, int32_t len) {
        if (read(dst, len) != len) throw IOException(u"Unexpected end of pixmap data");
    }

private:
    data::InputStream& in_;
    z_stream zs_{};
    std::array<uint8_t, 16384> input_{};
    bool ended_ = false;
};

}  // namespace

// A zlib deflater (RFC 1950 wrapper) that sends what it makes to a sink stream.
struct PixmapIO::PNG::Deflater {
    z_stream zs{};
    bool open = false;
    int level = Z_DEFAULT_COMPRESSION;
    // The level the running stream uses; setCompression() changes just level, and reset() brings
    // the two together between pictures.
    int appliedLevel = Z_DEFAULT_COMPRESSION;
    std::array<uint8_t, 16384> out{};

    explicit Deflater(int initialLevel) : level(initialLevel), appliedLevel(initialLevel) {
        if (deflateInit(&zs, initialLevel) != Z_OK) throw IOException(u"Couldn't start the deflater");
        open = true;
    }
    ~Deflater() { end(); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void end() {
        // Guarded by open, so dispose() followed by the destructor frees the zlib state once.
        if (open) deflateEnd(&zs);
        open = false;
    }

    // A new stream, at the level last set.
    void reset() {
        // Comes before deflateParams() so the new level meets an empty stream; otherwise zlib
        // could have to flush data compressed at the old level.
        deflateReset(&zs);
        if (level != appliedLevel) {
            if (deflateParams(&zs, level, Z_DEFAULT_STRATEGY) != Z_OK) throw IOException(zlibMessage(zs, u"deflateParams"));
            appliedLevel = level;
        }
    }

    void write(const uint8_t* bytes, int32_t len, data::OutputStream& sink) {
        // zlib declares next_in without const but does not write through it. It points into the
        // caller's memory, so the loop runs until the input is used up.
        zs.next_in = const_cast<Bytef*>(bytes);
        zs.avail_in = static_cast<uInt>(len);
        while (zs.avail_in > 0) pump(Z_NO_FLUSH, sink);
    }

    // Ends the stream with its Adler-32 checksum.
    void finish(data::OutputStream& sink) {
        zs.next_in = nullptr;
        zs.avail_in = 0;
        // One round hands over at most one full out array, so Z_FINISH is repeated until zlib
        // reports the end.
        while (pump(Z_FINISH, sink) != Z_STREAM_END) {
        }
    }

private:
    // Runs deflate() once and forwards what came out: if 16000 of the 16384 bytes stay free, 384
    // go to the sink. zlib may also hold data back and produce nothing.
    int pump(int flush, data::OutputStream& sink) {
        zs.next_out = out.data();
        zs.avail_out = static_cast<uInt>(out.size());
        const int rc = deflate(&zs, flush);
        if (rc == Z_STREAM_ERROR) throw IOException(zlibMessage(zs, u"Deflater failed"));
        const auto produced = static_cast<int32_t>(out.size() - zs.avail_out);
        if (produced > 0) sink.write(out.data(), 0, produced);
        return rc;
    }
};

// --- ChunkBuffer ---

PixmapIO::PNG::ChunkBuffer::ChunkBuffer(int32_t initialSize) : crc(static_cast<uint32_t>(crc32(0L, Z_NULL, 0))) {
    buffer.reserve(static_cast<size_t>(initialSize > 0 ? initialSize : 0));
}

void PixmapIO::PNG::ChunkBuffer::write(const uint8_t* buf, int32_t off, int32_t len) {
    if (len <= 0) return;
    buffer.insert(buffer.end(), buf + off, buf + off + len);
    // Covers the same bytes as the buffer, which are the chunk's type and data; PNG leaves the
    // length out of the CRC.
    crc = static_cast<uint32_t>(crc32(crc, buf + off, static_cast<uInt>(len)));
}

void PixmapIO::PNG::ChunkBuffer::writeInt(int32_t value) {
    uint8_t bytes[4];
    putInt(bytes, value);
    write(bytes, 0, 4);
}

void PixmapIO::PNG::ChunkBuffer::writeByte(int32_t value) {
    const auto byte = static_cast<uint8_t>(value);
    write(&byte, 0, 1);
}

void PixmapIO::PNG::ChunkBuffer::endChunk(data::OutputStream& target) {
    flush();
    // The first four buffered bytes are the chunk type, which PNG does not count: IHDR buffers 17
    // bytes and declares 13, IEND buffers 4 and declares 0.
    writeBigEndian(target, size() - 4);
    target.write(buffer.data(), 0, size());
    writeBigEndian(target, static_cast<int32_t>(crc));
    reset();
}

void PixmapIO::PNG::ChunkBuffer::reset() noexcept {
    buffer.clear();
    crc = static_cast<uint32_t>(crc32(0L, Z_NULL, 0));
}

// --- PNG ---

PixmapIO::PNG::PNG() : PNG(128 * 128) {}

PixmapIO::PNG::PNG(int32_t initBufferSize)
    : buffer(initBufferSize), deflater(std::make_unique<Deflater>(Z_DEFAULT_COMPRESSION)) {}

PixmapIO::PNG::~PNG() = default;

void PixmapIO::PNG::setFlipY(bool flip) { flipY = flip; }

void PixmapIO::PNG::setCompression(int32_t level) {
    if (level < -1 || level > 9) throw ArgumentError(u"invalid compression level");
    // Takes effect at the next write(), when reset() compares the levels. -1 stands for zlib's
    // default.
    if (deflater) deflater->level = level;
}

void PixmapIO::PNG::write(const backend::FileHandle& file, const Pixmap& pixmap) {
    // This overload opens the stream and so closes it on both paths; the stream overload leaves
    // that to its caller and ends with a flush(), so errors from it surface before the quiet
    // close.
    Ref<data::OutputStream> output = file.write(false);
    try {
        write(*output, pixmap);
    } catch (...) {
        data::StreamUtils::closeQuietly(output);
        throw;
    }
    data::StreamUtils::closeQuietly(output);
}

void PixmapIO::PNG::write(data::OutputStream& output, const Pixmap& pixmap) {
    if (!deflater || !deflater->open) throw StateError(u"Deflater has been closed");
    const int32_t width = pixmap.getWidth();
    const int32_t height = pixmap.getHeight();
    // Computed in 64 bits because width * 4 passes INT32_MAX above a width of 536870911.
    const int64_t rowBytes = static_cast<int64_t>(width) * 4;
    if (rowBytes > INT32_MAX) throw IOException(u"Pixmap too wide for PNG: " + num::toString(width));
    const auto lineLen = static_cast<int32_t>(rowBytes);

    // A write that failed earlier may have left part of a chunk behind.
    buffer.reset();

    output.write(SIGNATURE.data(), 0, static_cast<int32_t>(SIGNATURE.size()));

    buffer.writeInt(IHDR);
    buffer.writeInt(width);
    buffer.writeInt(height);
    buffer.writeByte(8);  // 8 bits per channel
    buffer.writeByte(COLOR_ARGB);
    buffer.writeByte(COMPRESSION_DEFLATE);
    buffer.writeByte(FILTER_NONE);
    buffer.writeByte(INTERLACE_NONE);
    buffer.endChunk(output);

    // The whole compressed image becomes one IDAT chunk. It is gathered in memory because its
    // length has to be written ahead of the data.
    buffer.writeInt(IDAT);
    deflater->reset();

    // The three arrays outlive the call and are reused. After an earlier picture prevLineBytes can
    // still hold that picture's last row, hence the clearing below.
    if (!curLineBytes) {
        curLineBytes = make<utils::ByteArray>(lineLen);
        prevLineBytes = make<utils::ByteArray>(lineLen);
        lineOutBytes = make<utils::ByteArray>(lineLen);
    } else {
        curLineBytes->ensureCapacity(lineLen);
        prevLineBytes->ensureCapacity(lineLen);
        lineOutBytes->ensureCapacity(lineLen);
        // The filters of the first row see a zero row above it.
        if (lineLen > 0) std::memset(prevLineBytes->items.data(), 0, static_cast<size_t>(lineLen));
    }
    lastLineLen = lineLen;

    writeRows(pixmap, lineLen);

    // Has to come before endChunk(), as the deflater may still hold output that belongs in this
    // chunk.
    deflater->finish(buffer);
    buffer.endChunk(output);

    buffer.writeInt(IEND);
    buffer.endChunk(output);

    output.flush();
}

void PixmapIO::PNG::writeRows(const Pixmap& pixmap, int32_t lineLen) {
    const int32_t width = pixmap.getWidth();
    const int32_t height = pixmap.getHeight();
    const Ref<backend::Buffer>& pixels = pixmap.getPixels();
    const bool rgba8888 = pixmap.getFormat() == Pixmap::Format::RGBA8888;
    const auto* memory = static_cast<const uint8_t*>(pixels->address());
    const uint8_t filterType = PAETH;

    for (int32_t y = 0; y < height; y++) {
        // With flipY and a height of 3 the rows go out as 2, 1, 0, which turns a pixmap from
        // createFromFrameBuffer() upright.
        const int32_t row = flipY ? height - 1 - y : y;
        auto* cur = reinterpret_cast<uint8_t*>(curLineBytes->items.data());
        const auto* prev = reinterpret_cast<const uint8_t*>(prevLineBytes->items.data());
        auto* out = reinterpret_cast<uint8_t*>(lineOutBytes->items.data());

        if (rgba8888) {
            // This format's memory already holds R, G, B, A bytes, the order PNG wants; the 64-bit
            // product keeps the offset from overflowing.
            std::memcpy(cur, memory + static_cast<int64_t>(row) * lineLen, static_cast<size_t>(lineLen));
        } else {
            for (int32_t px = 0, x = 0; px < width; px++) {
                const auto pixel = static_cast<uint32_t>(pixmap.getPixel(px, row));
                cur[x++] = static_cast<uint8_t>(pixel >> 24);
                cur[x++] = static_cast<uint8_t>(pixel >> 16);
                cur[x++] = static_cast<uint8_t>(pixel >> 8);
                cur[x++] = static_cast<uint8_t>(pixel);
            }
        }

        // Paeth: the left and upper-left neighbours count as 0 in the first pixel.
        const int32_t head = lineLen < 4 ? lineLen : 4;
        // With a and c at 0, p equals b, so the predictor is simply the byte above.
        for (int32_t i = 0; i < head; i++) out[i] = static_cast<uint8_t>(cur[i] - prev[i]);
        for (int32_t i = 4; i < lineLen; i++) {
            const int a = cur[i - 4];
            const int b = prev[i];
            const int c = prev[i - 4];
            const int p = a + b - c;
            const int pa = p > a ? p - a : a - p;
            const int pb = p > b ? p - b : b - p;
            const int pc = p > c ? p - c : c - p;
            // Picks the neighbour nearest to a + b - c, with ties going to a, then b, then c, the
            // order a PNG decoder repeats. For a=50, b=80, c=60, p is 70 and the distances are 20,
            // 10 and 10, so b wins; a current byte of 78 is stored as 78 - 80 = -2, or 254 after
            // the cast.
            const int predictor = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
            out[i] = static_cast<uint8_t>(cur[i] - predictor);
        }

        deflater->write(&filterType, 1, buffer);
        deflater->write(out, lineLen, buffer);

        // The next row is predicted from this row's unfiltered bytes, so cur, not out, becomes
        // prev.
        std::swap(curLineBytes, prevLineBytes);
    }
}

void PixmapIO::PNG::dispose() {
    // A later write() finds the deflater closed and throws StateError.
    if (deflater) deflater->end();
}

// --- CIM ---

std::array<uint8_t, PixmapIO::CIM::BUFFER_SIZE> PixmapIO::CIM::writeBuffer{};
std::array<uint8_t, PixmapIO::CIM::BUFFER_SIZE> PixmapIO::CIM::readBuffer{};
// One lock for each buffer, so a read and a write can run at the same time while two writes take
// turns.
std::mutex PixmapIO::CIM::writeLock;
std::mutex PixmapIO::CIM::readLock;

void PixmapIO::CIM::write(const backend::FileHandle& file, const Pixmap& pixmap) {
    Ref<data::OutputStream> out;
    try {
        out = file.write(false);
        PNG::Deflater deflater(Z_DEFAULT_COMPRESSION);
        uint8_t header[12];
        putInt(header, pixmap.getWidth());
        putInt(header + 4, pixmap.getHeight());
        putInt(header + 8, Pixmap::toRuv2DPixmapFormat(pixmap.getFormat()));
        deflater.write(header, 12, *out);

        const Ref<backend::Buffer>& pixels = pixmap.getPixels();
        pixels->clear();
        const auto* memory = static_cast<const uint8_t*>(pixels->address());
        const int32_t total = pixels->capacity();
        {
            // Held for the whole loop, since another thread could otherwise overwrite writeBuffer
            // between the copy and the deflate.
            std::lock_guard<std::mutex> lock(writeLock);
            for (int32_t done = 0; done < total;) {
                const int32_t piece = total - done < BUFFER_SIZE ? total - done : BUFFER_SIZE;
                std::memcpy(writeBuffer.data(), memory + done, static_cast<size_t>(piece));
                deflater.write(writeBuffer.data(), piece, *out);
                done += piece;
            }
        }
        pixels->clear();
        // Finished here, not in close, so a failing last write is reported.
        deflater.finish(*out);
        out->flush();
    } catch (...) {
        data::StreamUtils::closeQuietly(out);
        throw RuvRuntimeException(u"Couldn't write Pixmap to file '" + file.toString() + u"'", std::current_exception());
    }
    data::StreamUtils::closeQuietly(out);
}

Ref<Pixmap> PixmapIO::CIM::read(const backend::FileHandle& file) {
    Ref<data::InputStream> in;
    try {
        in = file.read();
        InflaterInput inflater(*in);
        uint8_t header[12];
        inflater.readFully(header, 12);
        const int32_t width = getInt(header);
        const int32_t height = getInt(header + 4);
        const int32_t code = getInt(header + 8);
        const Pixmap::Format format = Pixmap::fromRuv2DPixmapFormat(code);
        if (width < 0 || height < 0) throw IndexError(u"Negative pixmap size");
        const int64_t count = int64_t(width) * height;
        // Both sides can be near 2^31, so count can near 2^62, and four times that overflows
        // int64_t; such a count is kept unmultiplied and fails the next test anyway.
        const int64_t size = count > INT32_MAX ? count : count * pixmap_bytes_per_pixel(static_cast<uint32_t>(code));
        if (size > INT32_MAX) throw IndexError(u"Pixmap larger than a buffer holds: " + num::toString(size));
        // The pixel bytes are gathered as they arrive, so a header alone never sizes
        // memory; the pixmap is made once they are all there.
        std::vector<uint8_t> bytes;
        {
            std::lock_guard<std::mutex> lock(readLock);
            for (;;) {
                // Reading goes on to the end of the stream even once size bytes are there, which
                // catches surplus data and lets zlib verify its checksum.
                const int32_t n = inflater.read(readBuffer.data(), BUFFER_SIZE);
                if (n <= 0) break;
                // Tested before the insert: with a size of 100 and 90 bytes held, a piece of 20 is
                // more than the 10 left and throws.
                if (n > size - int64_t(bytes.size())) throw IndexError(u"More pixel data than the pixmap holds");
                bytes.insert(bytes.end(), readBuffer.begin(), readBuffer.begin() + n);
            }
        }
        if (int64_t(bytes.size()) < size)
            throw IndexError(u"Less pixel data than the pixmap holds: " + num::toString(int64_t(bytes.size())) +
                             u" of " + num::toString(size));
        Ref<Pixmap> pixmap = make<Pixmap>(width, height, format);
        const Ref<backend::Buffer>& pixels = pixmap->getPixels();
        pixels->clear();
        if (size > 0) std::memcpy(pixels->address(), bytes.data(), bytes.size());
        data::StreamUtils::closeQuietly(in);
        return pixmap;
    } catch (...) {
        data::StreamUtils::closeQuietly(in);
        throw RuvRuntimeException(u"Couldn't read Pixmap from file '" + file.toString() + u"'", std::current_exception());
    }
}

// --- PixmapIO ---

void PixmapIO::writeCIM(const backend::FileHandle& file, const Pixmap& pixmap) { CIM::write(file, pixmap); }

Ref<Pixmap> PixmapIO::readCIM(const backend::FileHandle& file) { return CIM::read(file); }

void PixmapIO::writePNG(const backend::FileHandle& file, const Pixmap& pixmap, int32_t compression, bool flipY) {
    try {
        const float pixelCount = static_cast<float>(num::wmul(pixmap.getWidth(), pixmap.getHeight()));
        // Reserves 1.5 bytes per pixel, 15000 for 100 by 100, as a first guess at the compressed
        // size; the buffer grows if needed.
        PNG writer(num::f2i(pixelCount * 1.5f));
        try {
            writer.setFlipY(flipY);
            writer.setCompression(compression);
            writer.write(file, pixmap);
        } catch (...) {
            writer.dispose();
            throw;
        }
        writer.dispose();
    } catch (const IOException&) {
        // Other types, such as the ArgumentError for a compression of 12, reach the caller
        // unwrapped.
        throw RuvRuntimeException(u"Error writing PNG: " + file.toString(), std::current_exception());
    }
}

void PixmapIO::writePNG(const backend::FileHandle& file, const Pixmap& pixmap) { writePNG(file, pixmap, -1, false); }

}  // namespace ruv::graphics
