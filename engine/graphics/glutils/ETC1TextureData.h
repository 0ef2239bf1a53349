#pragma once
// Texture data of an ETC1 image, from an ".etc1" file or an encoded ETC1Data. Uploads
// the blocks as they are when the GL has ETC1, else decodes them to RGB565 first.
// A file-backed instance reads its file again at every prepare(); one built over an
// ETC1Data uploads once (the upload disposes the data).

#include "engine/graphics/TextureData.h"
#include "engine/graphics/glutils/ETC1.h"

namespace ruv::backend {
class FileHandle;
}

namespace ruv::graphics {

class ETC1TextureData : public TextureData {
public:
    explicit ETC1TextureData(Ref<backend::FileHandle> file, bool useMipMaps = false);
    ETC1TextureData(Ref<ETC1::ETC1Data> encodedImage, bool useMipMaps);
    // Frees prepared data that was never uploaded.
    ~ETC1TextureData() override;

    TextureDataType getType() const override { return TextureDataType::Custom; }
    bool isPrepared() const override { return prepared; }
    // RuvRuntimeException "Already prepared"; "Can only load once from ETC1Data" once
    // the data built over an ETC1Data was uploaded.
    void prepare() override;
    // RuvRuntimeException "This TextureData implementation does not return a Pixmap".
    Ref<Pixmap> consumePixmap() override;
    bool disposePixmap() const override;
    // Into the texture bound to target; disposes the data and leaves it unprepared.
    // RuvRuntimeException "Call prepare() before calling consumeCompressedData()".
    void consumeCustomData(int32_t target) override;
    int32_t getWidth() const override { return width; }
    int32_t getHeight() const override { return height; }
    Pixmap::Format getFormat() const override { return Pixmap::Format::RGB565; }
    // Turns false for good after a CPU-decoded upload made the mip-maps.
    bool useMipMaps() const override { return mipMaps; }
    bool isManaged() const override { return true; }
    bool isMissingMipLevels() const override { return missingMipLevels; }

private:
    const Ref<backend::FileHandle> file;
    Ref<ETC1::ETC1Data> data;
    bool mipMaps;
    bool missingMipLevels = false;
    int32_t width = 0;
    int32_t height = 0;
    bool prepared = false;
};

}  // namespace ruv::graphics
