#pragma once
// Texture data from a KTX (version 1) file, or a ".zktx" file (gzip over a big-endian
// byte count and the KTX bytes). Uploads compressed or uncompressed data with all its
// stored mip levels, as a 2D texture or as a cube map (one face or all six); ETC1
// data is decoded on the CPU when the GL lacks ETC1. Every prepare() reads the file
// again, so the data is managed.

#include "engine/backend_ios/core/Buffer.h"
#include "engine/graphics/CubemapData.h"
#include "engine/graphics/TextureData.h"

namespace ruv::backend {
class FileHandle;
}

namespace ruv::graphics {

class KTXTextureData : public TextureData, public CubemapData {
public:
    // Targets the engine does not support; never sent to GL.
    static constexpr int32_t GL_TEXTURE_1D = 0x1234;
    static constexpr int32_t GL_TEXTURE_3D = 0x1234;
    static constexpr int32_t GL_TEXTURE_1D_ARRAY_EXT = 0x1234;
    static constexpr int32_t GL_TEXTURE_2D_ARRAY_EXT = 0x1234;

    KTXTextureData(Ref<backend::FileHandle> file, bool genMipMaps);
    // Frees prepared bytes that were never uploaded.
    ~KTXTextureData() override;

    RUV_CUBEMAP_DATA_COUNTED

    TextureDataType getType() const override { return TextureDataType::Custom; }
    bool isPrepared() const override { return compressedData != nullptr; }
    // Reads and checks the file. RuvRuntimeException "Already prepared", "Need a file
    // to load from", "Couldn't load zktx file '<file>'" (with the cause), "Invalid KTX
    // Header"; a file too short for its header or levels raises IndexError. A failed
    // prepare leaves the data unprepared.
    void prepare() override;
    // Into the texture bound to target (GL_TEXTURE_2D for 2D data; the cube-map target
    // or one face target for cube data), then frees the bytes. A failure leaves the
    // data prepared.
    void consumeCustomData(int32_t target) override;
    void consumeCubemapData() override;
    // Frees the file's bytes; the next upload needs a new prepare().
    void disposePreparedData();

    // RuvRuntimeException "This TextureData implementation does not return a Pixmap".
    Ref<Pixmap> consumePixmap() override;
    bool disposePixmap() const override;
    // RuvRuntimeException "This TextureData implementation directly handles texture formats."
    Pixmap::Format getFormat() const override;

    int32_t getWidth() const override { return pixelWidth; }
    int32_t getHeight() const override { return pixelHeight; }
    int32_t getNumberOfMipMapLevels() const { return numberOfMipmapLevels; }
    int32_t getNumberOfFaces() const { return numberOfFaces; }
    int32_t getGlInternalFormat() const { return glInternalFormat; }
    bool useMipMaps() const override { return mipMaps; }
    bool isManaged() const override { return true; }
    bool isMissingMipLevels() const override { return missingMipLevels; }

    // The padded bytes of one face of one level, a view that keeps the file's bytes
    // alive but is meant for use while prepared; null when not prepared or when the
    // level or face does not exist.
    Ref<backend::Buffer> getData(int32_t level, int32_t face) const;

private:
    int32_t readInt(int64_t position) const;
    // Reads and checks the header and the level walk; returns where the last level ends.
    int64_t parse(const uint8_t* bytes, int64_t size);

    const Ref<backend::FileHandle> file;
    int32_t glType = 0;
    int32_t glTypeSize = 0;
    int32_t glFormat = 0;
    int32_t glInternalFormat = 0;
    int32_t glBaseInternalFormat = 0;
    int32_t pixelWidth = -1;
    int32_t pixelHeight = -1;
    int32_t pixelDepth = -1;
    int32_t numberOfArrayElements = 0;
    int32_t numberOfFaces = 0;
    int32_t numberOfMipmapLevels = 0;
    int32_t imagePos = 0;
    Ref<backend::Buffer> compressedData;
    bool mipMaps;
    bool missingMipLevels = false;
    // The byte order the 32-bit fields are read in.
    bool littleEndian = false;
};

}  // namespace ruv::graphics
