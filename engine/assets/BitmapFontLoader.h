#pragma once
// Bitmap fonts: the font file is read on the worker, the page textures (or the atlas
// holding the font) load first, the font is built on the driving thread.

#include "engine/assets/AssetLoader.h"
#include "engine/g2d/BitmapFont.h"
#include "engine/g2d/BitmapFontData.h"
#include "engine/graphics/GLTexture.h"

namespace ruv::assets {

class BitmapFontLoader : public AsynchronousAssetLoader {
public:
    class BitmapFontParameter : public AssetLoaderParameters {
    public:
        bool flip = false;
        bool genMipMaps = false;
        const graphics::TextureFilter* minFilter = &graphics::TextureFilter::Nearest;
        const graphics::TextureFilter* magFilter = &graphics::TextureFilter::Nearest;
        Ref<g2d::BitmapFontData> bitmapFontData;
        String atlasName;
    };

    using AsynchronousAssetLoader::AsynchronousAssetLoader;

    Ref<Dependencies> getDependencies(const String& fileName, const Ref<backend::FileHandle>& file,
                                      AssetLoaderParameters* parameters) override;
    void loadAsync(AssetManager& manager, const String& fileName, const Ref<backend::FileHandle>& file,
                   AssetLoaderParameters* parameters) override;
    Ref<Object> loadSync(AssetManager& manager, const String& fileName, const Ref<backend::FileHandle>& file,
                         AssetLoaderParameters* parameters) override;

protected:
    Ref<g2d::BitmapFontData> data;
};

}  // namespace ruv::assets
