#pragma once
// ETC1 compression of RGB pixmaps, decompression back into pixmaps, and the engine's
// ".etc1" files (gzip over a big-endian byte count and a PKM image). The buffer forms
// work on byte buffers at absolute byte offsets from their start; ranges that do not
// fit the buffers raise IndexError before anything is read or written.

#include "engine/backend_ios/core/Buffer.h"
#include "engine/backend_ios/core/Disposable.h"
#include "engine/graphics/Pixmap.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace ruv::backend {
class FileHandle;
}

namespace ruv::graphics {

class ETC1 {
public:
    ETC1() = delete;

    static constexpr int32_t PKM_HEADER_SIZE = 16;
    static constexpr int32_t ETC1_RGB8_OES = 0x8D64;

    // One compressed image. The buffer is registered with BufferUtils' unsafe buffers
    // and owned by this object, unless it is a view of memory someone else owns, which
    // is then never disposed. Idle, the buffer's position stands at dataOffset.
    class ETC1Data : public Object, public backend::Disposable {
    public:
        const int32_t width;
        const int32_t height;
        const Ref<backend::Buffer> compressedData;
        // 16 when the buffer starts with a PKM header, else 0.
        const int32_t dataOffset;

        // Prints a warning for sizes that are not powers of two.
        ETC1Data(int32_t width, int32_t height, Ref<backend::Buffer> compressedData, int32_t dataOffset);
        // Reads an ".etc1" file; the size comes from its PKM header, which is not
        // validated. RuvRuntimeException "Couldn't load pkm file '<file>'" with the cause.
        explicit ETC1Data(const backend::FileHandle& pkmFile);

        bool hasPKMHeader() const { return dataOffset == PKM_HEADER_SIZE; }
        // Writes an ".etc1" file (only data with a header reads back).
        // RuvRuntimeException "Couldn't write PKM file to '<file>'" with the cause.
        void write(const backend::FileHandle& file);
        // Frees the registered buffer; a second call does nothing.
        void dispose() override;
        // "valid pkm [64x32], compressed: 1024" / "raw [64x32], compressed: 1024".
        String toString() const override;

    private:
        // Over a buffer that starts with a PKM header.
        explicit ETC1Data(Ref<backend::Buffer> pkm);
        static Ref<backend::Buffer> readFile(const backend::FileHandle& pkmFile);
        bool disposed = false;
    };

    // RuvRuntimeException "Can only handle RGB565 or RGB888 images" for other formats.
    static Ref<ETC1Data> encodeImage(const Pixmap& pixmap);
    static Ref<ETC1Data> encodeImagePKM(const Pixmap& pixmap);
    // A new pixmap in format (RGB565 or RGB888) that the caller owns.
    static Ref<Pixmap> decodeImage(const ETC1Data& etc1Data, Pixmap::Format format);

    static int32_t getCompressedDataSize(int32_t width, int32_t height);
    static void formatHeader(backend::Buffer& header, int32_t offset, int32_t width, int32_t height);
    static int32_t getWidthPKM(const backend::Buffer& header, int32_t offset);
    static int32_t getHeightPKM(const backend::Buffer& header, int32_t offset);
    static bool isValidPKM(const backend::Buffer& header, int32_t offset);
    static void decodeImage(const backend::Buffer& compressedData, int32_t offset, backend::Buffer& decodedData,
                            int32_t offsetDec, int32_t width, int32_t height, int32_t pixelSize);
    // A new native buffer (not registered) of exactly the encoded size.
    static Ref<backend::Buffer> encodeImage(const backend::Buffer& imageData, int32_t offset, int32_t width,
                                            int32_t height, int32_t pixelSize);
    // The same, behind a PKM header.
    static Ref<backend::Buffer> encodeImagePKM(const backend::Buffer& imageData, int32_t offset, int32_t width,
                                               int32_t height, int32_t pixelSize);
};

namespace detail {
// The shared layout of ".etc1" and ".zktx" files: a gzip stream holding a big-endian
// 32-bit byte count N, then N bytes. Returns a new registered unsafe byte buffer of
// N bytes holding them; content longer than N fails, shorter leaves the rest zero.
// Failures pass through unchanged (the buffer is released first).
Ref<backend::Buffer> readCountedGzip(const backend::FileHandle& file);
}  // namespace detail

}  // namespace ruv::graphics
