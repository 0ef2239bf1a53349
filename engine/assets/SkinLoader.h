/*
 * Declares the skin loader and its parameters, which can name the atlas, supply ready-made
 * resources or do both. The loader adds no fields: each step works out what it needs from the file
 * and the parameters.
 */
#pragma once
// Skins: the skin's atlas loads first; the skin file is read on the driving thread.

#include "engine/assets/AssetLoader.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/ui/Skin.h"
#include "engine/utils/ObjectMap.h"

namespace ruv::assets {

class SkinLoader : public AsynchronousAssetLoader {
public:
    // The fields are const and set by the constructor; one that is left out stays null, which the
    // loader takes as not given.
    class SkinParameter : public AssetLoaderParameters {
    public:
        using Resources = utils::ObjectMap<String, Ref<Object>>;
        explicit SkinParameter(const Ref<Resources>& resources) : resources(resources) {}
        explicit SkinParameter(const String& textureAtlasPath) : textureAtlasPath(textureAtlasPath) {}
        SkinParameter(const String& textureAtlasPath, const Ref<Resources>& resources)
            : textureAtlasPath(textureAtlasPath), resources(resources) {}
        const String textureAtlasPath;
        // Added to the skin before its file is read.
        const Ref<Resources> resources;
    };

    using AsynchronousAssetLoader::AsynchronousAssetLoader;

    Ref<Dependencies> getDependencies(const String& fileName, const Ref<backend::FileHandle>& file,
                                      AssetLoaderParameters* parameters) override;
    void loadAsync(AssetManager& manager, const String& fileName, const Ref<backend::FileHandle>& file,
                   AssetLoaderParameters* parameters) override;
    Ref<Object> loadSync(AssetManager& manager, const String& fileName, const Ref<backend::FileHandle>& file,
                         AssetLoaderParameters* parameters) override;

protected:
    // Lets a subclass supply its own skin type. It is called before the resources and the skin
    // file go in, so an override must not expect them yet.
    virtual Ref<ui::Skin> newSkin(const Ref<g2d::TextureAtlas>& atlas);

private:
    // Serves both the dependency and the later lookup; if the two names differed, loadSync would
    // ask for an atlas this loader never declared.
    static String atlasPath(const Ref<backend::FileHandle>& file, const SkinParameter* parameter);
};

}  // namespace ruv::assets
