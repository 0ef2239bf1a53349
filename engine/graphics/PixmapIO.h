#pragma once
// Pixmap files: PNG output (8-bit RGBA, Paeth filter on every row, one IDAT chunk) and
// the CIM dump, a zlib stream of width, height, native format code (big-endian ints)
// and the pixel memory exactly as the pixmap holds it.

#include "engine/backend_ios/core/Disposable.h"
#include "engine/data/Streams.h"
#include "engine/utils/lang/Object.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace ruv::backend {
class FileHandle;
}
namespace ruv::utils {
class ByteArray;
}

namespace ruv::graphics {

class Pixmap;

class PixmapIO {
public:
    PixmapIO() = delete;

    // Failures become RuvRuntimeException "Couldn't write Pixmap to file '<file>'".
    static void writeCIM(const backend::FileHandle& file, const Pixmap& pixmap);
    // Failures become RuvRuntimeException "Couldn't read Pixmap from file '<file>'".
    static Ref<Pixmap> readCIM(const backend::FileHandle& file);

    // A fresh writer per call, disposed whatever happens. I/O errors become
    // RuvRuntimeException "Error writing PNG: <file>"; failing to open the file passes
    // unchanged. compression is 0-9, or -1 for zlib's default.
    static void writePNG(const backend::FileHandle& file, const Pixmap& pixmap, int32_t compression, bool flipY);
    // Default compression, rows in order.
    static void writePNG(const backend::FileHandle& file, const Pixmap& pixmap);

    // PNG writer that keeps its deflater, chunk buffer and row arrays between images,
    // so writing again allocates only for a wider image. One thread at a time.
    class PNG : public Object, public backend::Disposable {
    public:
        static constexpr std::array<uint8_t, 8> SIGNATURE{137, 80, 78, 71, 13, 10, 26, 10};
        static constexpr int32_t IHDR = 0x49484452;
        static constexpr int32_t IDAT = 0x49444154;
        static constexpr int32_t IEND = 0x49454E44;
        static constexpr uint8_t COLOR_ARGB = 6;
        static constexpr uint8_t COMPRESSION_DEFLATE = 0;
        static constexpr uint8_t FILTER_NONE = 0;
        static constexpr uint8_t INTERLACE_NONE = 0;
        static constexpr uint8_t PAETH = 4;

        // Big-endian data output into memory, with a running CRC-32 of everything
        // written since the last endChunk.
        class ChunkBuffer : public data::OutputStream {
        public:
            explicit ChunkBuffer(int32_t initialSize);
            using OutputStream::write;
            void write(const uint8_t* buf, int32_t off, int32_t len) override;
            void writeInt(int32_t value);
            void writeByte(int32_t value);
            // Writes length (byte count - 4), the bytes and their CRC to target, then
            // starts empty again.
            void endChunk(data::OutputStream& target);
            // Drops whatever was written since the last endChunk.
            void reset() noexcept;
            int32_t size() const noexcept { return static_cast<int32_t>(buffer.size()); }

        private:
            std::vector<uint8_t> buffer;
            uint32_t crc;
        };

        // Chunk buffer room 16384 bytes. flipY starts true.
        PNG();
        explicit PNG(int32_t initBufferSize);
        ~PNG() override;
        PNG(const PNG&) = delete;
        PNG& operator=(const PNG&) = delete;

        // True writes the pixmap's last row first.
        virtual void setFlipY(bool flipY);
        // 0-9, or -1 for the default (6); ArgumentError otherwise.
        virtual void setCompression(int32_t level);
        // Replaces the file; the stream is closed quietly whatever happens.
        virtual void write(const backend::FileHandle& file, const Pixmap& pixmap);
        // Writes and flushes; the stream stays open.
        virtual void write(data::OutputStream& output, const Pixmap& pixmap);
        // Releases the deflater; writing afterwards raises StateError.
        void dispose() override;

        struct Deflater;

    private:
        void writeRows(const Pixmap& pixmap, int32_t lineLen);

        ChunkBuffer buffer;
        std::unique_ptr<Deflater> deflater;
        Ref<utils::ByteArray> curLineBytes;
        Ref<utils::ByteArray> prevLineBytes;
        Ref<utils::ByteArray> lineOutBytes;
        int32_t lastLineLen = 0;
        bool flipY = true;
    };

    // Pixel memory moves in BUFFER_SIZE pieces through two process-wide buffers; writes
    // take turns on writeBuffer's lock, reads on readBuffer's.
    class CIM {
    public:
        CIM() = delete;
        static constexpr int32_t BUFFER_SIZE = 32000;

        static void write(const backend::FileHandle& file, const Pixmap& pixmap);
        // Fewer pixel bytes than the pixmap holds leave the rest transparent black;
        // more, or a format code outside 1-6, fail.
        static Ref<Pixmap> read(const backend::FileHandle& file);

    private:
        static std::array<uint8_t, BUFFER_SIZE> writeBuffer;
        static std::array<uint8_t, BUFFER_SIZE> readBuffer;
        static std::mutex writeLock;
        static std::mutex readLock;
    };
};

}  // namespace ruv::graphics
