#pragma once
// Texture atlases: the atlas file is read on the driving thread, its page textures load
// first as dependencies, then the atlas is built over them.

#include "engine/assets/AssetLoader.h"
#include "engine/g2d/TextureAtlas.h"

namespace ruv::assets {

class TextureAtlasLoader : public SynchronousAssetLoader {
public:
    class TextureAtlasParameter : public AssetLoaderParameters {
    public:
        TextureAtlasParameter() = default;
        explicit TextureAtlasParameter(bool flip) : flip(flip) {}
        bool flip = false;
    };

    using SynchronousAssetLoader::SynchronousAssetLoader;

    Ref<Dependencies> getDependencies(const String& fileName, const Ref<backend::FileHandle>& file,
                                      AssetLoaderParameters* parameters) override;
    Ref<Object> load(AssetManager& manager, const String& fileName, const Ref<backend::FileHandle>& file,
                     AssetLoaderParameters* parameters) override;

protected:
    Ref<g2d::TextureAtlas::TextureAtlasData> data;
};

}  // namespace ruv::assets
