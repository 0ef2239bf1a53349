#pragma once
// 2D particle effects, read on the driving thread; images from an atlas or a folder.

#include "engine/assets/AssetLoader.h"
#include "engine/g2d/ParticleEffect.h"

namespace ruv::assets {

class ParticleEffectLoader : public SynchronousAssetLoader {
public:
    class ParticleEffectParameter : public AssetLoaderParameters {
    public:
        String atlasFile;
        String atlasPrefix;
        Ref<backend::FileHandle> imagesDir;
    };

    using SynchronousAssetLoader::SynchronousAssetLoader;

    Ref<Dependencies> getDependencies(const String& fileName, const Ref<backend::FileHandle>& file,
                                      AssetLoaderParameters* parameters) override;
    Ref<Object> load(AssetManager& manager, const String& fileName, const Ref<backend::FileHandle>& file,
                     AssetLoaderParameters* parameters) override;
};

}  // namespace ruv::assets
