#pragma once
// Texture data over an existing pixmap: always prepared, hands out the same pixmap on
// every consumePixmap(), never disposes it itself (the consumer does when
// disposePixmap() says so, after which the data must not be uploaded again).

#include "engine/graphics/TextureData.h"

namespace ruv::graphics {

class PixmapTextureData : public TextureData {
public:
    // A null format means the pixmap's own.
    PixmapTextureData(Ref<Pixmap> pixmap, std::optional<Pixmap::Format> format, bool useMipMaps, bool disposePixmap,
                      bool managed = false);

    TextureDataType getType() const override { return TextureDataType::Pixmap; }
    bool isPrepared() const override { return true; }
    // RuvRuntimeException: this data is always prepared.
    void prepare() override;
    Ref<Pixmap> consumePixmap() override { return pixmap; }
    bool disposePixmap() const override { return shouldDisposePixmap; }
    void consumeCustomData(int32_t target) override;
    // The pixmap's current size.
    int32_t getWidth() const override;
    int32_t getHeight() const override;
    Pixmap::Format getFormat() const override { return format; }
    bool useMipMaps() const override { return mipMaps; }
    bool isManaged() const override { return managed; }

private:
    const Ref<Pixmap> pixmap;
    Pixmap::Format format;
    bool mipMaps;
    bool shouldDisposePixmap;
    bool managed;
};

}  // namespace ruv::graphics
