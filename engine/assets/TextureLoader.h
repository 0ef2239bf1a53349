/*
 * Declares the texture loader, the state its two steps share and the parameters that steer them. A
 * plain load reads the named file, while a reload passes textureData together with the texture to
 * refill.
 */
#pragma once
// Textures: the file is decoded on the worker, the GL texture made (or reloaded) on the
// driving thread.

#include "engine/assets/AssetLoader.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureData.h"

#include <optional>

namespace ruv::assets {

class TextureLoader : public AsynchronousAssetLoader {
public:
    // Filled by loadAsync and emptied of its references by loadSync, so one loader can carry one
    // texture at a time.
    class TextureLoaderInfo {
    public:
        String filename;
        Ref<graphics::TextureData> data;
        Ref<graphics::Texture> texture;
    };

    class TextureParameter : public AssetLoaderParameters {
    public:
        std::optional<graphics::Pixmap::Format> format;
        // Like format, this counts only without textureData, since both are just handed to
        // loadFromFile.
        bool genMipMaps = false;
        // When set, this object is loaded into and returned as the asset; null makes a new one.
        Ref<graphics::Texture> texture;
        Ref<graphics::TextureData> textureData;
        // Filters and wraps are applied whenever parameters are given, so setting just a format
        // also brings Nearest filtering and clamped edges.
        const graphics::TextureFilter* minFilter = &graphics::TextureFilter::Nearest;
        const graphics::TextureFilter* magFilter = &graphics::TextureFilter::Nearest;
        const graphics::TextureWrap* wrapU = &graphics::TextureWrap::ClampToEdge;
        const graphics::TextureWrap* wrapV = &graphics::TextureWrap::ClampToEdge;
    };

    using AsynchronousAssetLoader::AsynchronousAssetLoader;

    Ref<Dependencies> getDependencies(const String& fileName, const Ref<backend::FileHandle>& file,
                                      AssetLoaderParameters* parameters) override;
    void loadAsync(AssetManager& manager, const String& fileName, const Ref<backend::FileHandle>& file,
                   AssetLoaderParameters* parameters) override;
    Ref<Object> loadSync(AssetManager& manager, const String& fileName, const Ref<backend::FileHandle>& file,
                         AssetLoaderParameters* parameters) override;

protected:
    TextureLoaderInfo info;
};

}  // namespace ruv::assets
