/*
 * Declares a cube map loader whose two load stages communicate through a single info member rather
 * than through return values. The optional parameter object lets a caller supply ready data, an
 * existing cube map to refill, and the sampling settings applied at the end.
 */
#pragma once
// Cube maps, as textures: data prepared on the worker, GL object on the driving thread.

#include "engine/assets/AssetLoader.h"
#include "engine/graphics/Cubemap.h"
#include "engine/graphics/CubemapData.h"
#include "engine/graphics/Pixmap.h"

#include <optional>

namespace ruv::assets {

class CubemapLoader : public AsynchronousAssetLoader {
public:
    // Hand-over from loadAsync to loadSync; data and cubemap are null again once loadSync
    // completes.
    class CubemapLoaderInfo {
    public:
        String filename;
        Ref<graphics::CubemapData> data;
        Ref<graphics::Cubemap> cubemap;
    };

    class CubemapParameter : public AssetLoaderParameters {
    public:
        std::optional<graphics::Pixmap::Format> format;
        // When set, this object receives the data and is the one returned; when null, a new cube
        // map is made.
        Ref<graphics::Cubemap> cubemap;
        // When set, it replaces reading the file.
        Ref<graphics::CubemapData> cubemapData;
        // Filters and wraps are applied to a refilled cube map as well, so these defaults
        // overwrite its earlier settings unless the caller changes them.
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
    // One slot per loader, so loads through the same instance must not overlap.
    CubemapLoaderInfo info;
};

}  // namespace ruv::assets
