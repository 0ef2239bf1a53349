// Managed textures and cube maps after a context loss: those an asset manager loaded
// are unloaded and queued again with their own data and object, keeping their counts.

#include "engine/assets/AssetManager.h"
#include "engine/assets/CubemapLoader.h"
#include "engine/assets/TextureLoader.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/Cubemap.h"
#include "engine/graphics/Texture.h"
#include "engine/utils/Array.h"

namespace ruv::assets {

namespace {
// Mirrors of what Texture and Cubemap were given, so that a manager that goes can
// take itself out.
AssetManager* textureManager = nullptr;
AssetManager* cubemapManager = nullptr;
}  // namespace

void forgetReloadManager(AssetManager* manager) {
    if (textureManager == manager) graphics::Texture::setAssetManager(nullptr);
    if (cubemapManager == manager) graphics::Cubemap::setAssetManager(nullptr);
}

namespace {

// The count the asset had comes back once it is loaded again.
Ref<AssetLoaderParameters::LoadedCallback> restoreCount(int32_t refCount) {
    return AssetLoaderParameters::LoadedCallback::of(
        [refCount](AssetManager& manager, const String& fileName, const Class&) {
            manager.setReferenceCount(fileName, refCount);
        });
}

template <class T, class Param, class Fill>
void reloadThrough(AssetManager& manager, utils::Array<Ref<T>>& objects, Fill fill) {
    manager.finishLoading();
    utils::Array<Ref<T>> copy(objects);
    for (int32_t i = 0; i < copy.size; i++) {
        Ref<T> object = copy.get(i);
        String fileName = manager.getAssetFileName(*object);
        if (fileName.isNull()) {
            object->reload();
            continue;
        }
        const int32_t refCount = manager.getReferenceCount(fileName);
        manager.setReferenceCount(fileName, 0);
        auto params = make<Param>();
        params->minFilter = object->getMinFilter();
        params->magFilter = object->getMagFilter();
        params->wrapU = object->getUWrap();
        params->wrapV = object->getVWrap();
        params->loadedCallback = restoreCount(refCount);
        // fill clears the GL name first, so the unload's dispose neither deletes it nor
        // drops the object from the managed list, then makes a fresh one after.
        fill(*object, *params, [&] { manager.unload(fileName); });
        manager.load(fileName, Class::of<T>(), params);
    }
    objects.clear();
    for (int32_t i = 0; i < copy.size; i++) objects.add(copy.get(i));
}

}  // namespace

}  // namespace ruv::assets

namespace ruv::graphics {

using assets::AssetManager;
using backend::Ruv;

void reloadTexturesThroughManager(utils::Array<Ref<Texture>>& textures) {
    assets::reloadThrough<Texture, assets::TextureLoader::TextureParameter>(
        *Texture::assetManager, textures, [](Texture& texture, auto& params, auto unload) {
            params.textureData = texture.getTextureData();
            params.genMipMaps = texture.data->useMipMaps();
            params.texture = Ref<Texture>(&texture);
            texture.glHandle = 0;
            unload();
            texture.glHandle = Ruv::gl->glGenTexture();
        });
}

void reloadCubemapsThroughManager(utils::Array<Ref<Cubemap>>& cubemaps) {
    assets::reloadThrough<Cubemap, assets::CubemapLoader::CubemapParameter>(
        *Cubemap::assetManager, cubemaps, [](Cubemap& cubemap, auto& params, auto unload) {
            params.cubemapData = cubemap.getCubemapData();
            params.cubemap = Ref<Cubemap>(&cubemap);
            cubemap.glHandle = 0;
            unload();
            cubemap.glHandle = Ruv::gl->glGenTexture();
        });
}

void Texture::setAssetManager(AssetManager* manager) {
    assetManager = manager;
    reloadThroughManager = manager ? &reloadTexturesThroughManager : nullptr;
    assets::textureManager = manager;
}

void Cubemap::setAssetManager(AssetManager* manager) {
    assetManager = manager;
    reloadThroughManager = manager ? &reloadCubemapsThroughManager : nullptr;
    assets::cubemapManager = manager;
}

}  // namespace ruv::graphics
