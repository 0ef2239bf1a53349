#pragma once

#include "engine/graphics/GLTexture.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

namespace ruv::assets {
class AssetManager;
}
namespace ruv::graphics {
class Texture;
}

namespace ruv::g3d {

// Turns a texture file name of model data into a texture while a model is built.
class TextureProvider : public Object {
public:
    virtual Ref<graphics::Texture> load(const String& fileName) = 0;

    // A new texture of the internal file; the caller owns it.
    class FileTextureProvider;
    // The texture the asset manager has loaded already.
    class AssetTextureProvider;
};

class TextureProvider::FileTextureProvider : public TextureProvider {
public:
    const graphics::TextureFilter* minFilter = &graphics::TextureFilter::Linear;
    const graphics::TextureFilter* magFilter = &graphics::TextureFilter::Linear;
    const graphics::TextureWrap* uWrap = &graphics::TextureWrap::Repeat;
    const graphics::TextureWrap* vWrap = &graphics::TextureWrap::Repeat;
    bool useMipMaps = false;

    FileTextureProvider() = default;
    FileTextureProvider(const graphics::TextureFilter& minFilter, const graphics::TextureFilter& magFilter,
                        const graphics::TextureWrap& uWrap, const graphics::TextureWrap& vWrap, bool useMipMaps)
        : minFilter(&minFilter), magFilter(&magFilter), uWrap(&uWrap), vWrap(&vWrap), useMipMaps(useMipMaps) {}

    Ref<graphics::Texture> load(const String& fileName) override;
};

class TextureProvider::AssetTextureProvider : public TextureProvider {
public:
    // Not owned: the manager builds the model that asks.
    assets::AssetManager* assetManager;

    explicit AssetTextureProvider(assets::AssetManager& assetManager) : assetManager(&assetManager) {}

    // Fails as the manager's get does when the texture is not loaded.
    Ref<graphics::Texture> load(const String& fileName) override;
};

}  // namespace ruv::g3d
