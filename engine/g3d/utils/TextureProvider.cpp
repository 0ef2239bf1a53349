/*
 * Supplies textures by file name in two ways: one creates a new texture on each call and applies
 * its own filter and wrap settings, the other returns what the asset manager holds, with its
 * settings untouched.
 */
#include "engine/g3d/utils/TextureProvider.h"

#include "engine/assets/AssetManager.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/Texture.h"

namespace ruv::g3d {

Ref<graphics::Texture> TextureProvider::FileTextureProvider::load(const String& fileName) {
    auto texture = make<graphics::Texture>(backend::Ruv::files->internal(fileName), useMipMaps);
    texture->setFilter(minFilter, magFilter);
    texture->setWrap(uWrap, vWrap);
    return texture;
}

Ref<graphics::Texture> TextureProvider::AssetTextureProvider::load(const String& fileName) {
    return assetManager->get<graphics::Texture>(fileName);
}

}  // namespace ruv::g3d
