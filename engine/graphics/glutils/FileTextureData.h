#pragma once
// Texture data read from an image file (or a CIM pixel dump). Unprepared after
// construction and after each consumePixmap(); prepare() decodes the file again when
// the last image was handed out, which is how a managed texture gets its pixels back.

#include "engine/graphics/TextureData.h"

namespace ruv::backend {
class FileHandle;
}

namespace ruv::graphics {

class FileTextureData : public TextureData {
public:
    // preloadedPixmap may be null; a null format means the first image's format.
    FileTextureData(Ref<backend::FileHandle> file, Ref<Pixmap> preloadedPixmap, std::optional<Pixmap::Format> format,
                    bool useMipMaps);

    TextureDataType getType() const override { return TextureDataType::Pixmap; }
    bool isPrepared() const override { return prepared; }
    // RuvRuntimeException "Already prepared"; a failing decode leaves it unprepared.
    void prepare() override;
    // RuvRuntimeException "Call prepare() before calling getPixmap()" when unprepared.
    Ref<Pixmap> consumePixmap() override;
    // The consumer owns every pixmap it takes.
    bool disposePixmap() const override { return true; }
    void consumeCustomData(int32_t target) override;
    int32_t getWidth() const override { return width; }
    int32_t getHeight() const override { return height; }
    // StateError while no format was requested and no image decoded yet.
    Pixmap::Format getFormat() const override;
    bool useMipMaps() const override { return mipMaps; }
    bool isManaged() const override { return true; }

    const Ref<backend::FileHandle>& getFileHandle() const { return file; }
    // The file's path.
    String toString() const override;

    // A ".cim" name is read as a pixel dump, anything else decoded as an image.
    static Ref<Pixmap> loadPixmap(const backend::FileHandle& file);

private:
    const Ref<backend::FileHandle> file;
    int32_t width = 0;
    int32_t height = 0;
    std::optional<Pixmap::Format> format;
    Ref<Pixmap> pixmap;
    bool mipMaps;
    bool prepared = false;
};

}  // namespace ruv::graphics
