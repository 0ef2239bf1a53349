/*
 * Turns a KTX file, or data supplied by the caller, into a cube map. loadAsync picks and prepares
 * the data and leaves it in info; loadSync creates or refills the cube map from it, then empties
 * info. Each loadSync therefore relies on the loadAsync just before it.
 */
#include "engine/assets/CubemapLoader.h"

#include "engine/graphics/glutils/KTXTextureData.h"

namespace ruv::assets {

Ref<Dependencies> CubemapLoader::getDependencies(const String&, const Ref<backend::FileHandle>&,
                                                 AssetLoaderParameters*) {
    return nullptr;
}

void CubemapLoader::loadAsync(AssetManager&, const String& fileName, const Ref<backend::FileHandle>& file,
                              AssetLoaderParameters* parameters) {
    auto* parameter = parametersAs<CubemapParameter>(parameters);
    info.filename = fileName;
    info.data = nullptr;
    // Supplied data wins over the file, whose name is then not checked.
    if (parameter && parameter->cubemapData) {
        info.data = parameter->cubemapData;
        info.cubemap = parameter->cubemap;
    } else {
        info.cubemap = parameter ? parameter->cubemap : nullptr;
        // Both tests are needed, since "sky.zktx" does not contain ".ktx". The match may fall
        // anywhere in the name, so "sky.ktx.bak" passes too.
        if (fileName.contains(u".ktx") || fileName.contains(u".zktx"))
            info.data = Ref<graphics::CubemapData>(make<graphics::KTXTextureData>(file, false));
    }
    // Only KTX files carry a whole cube map; another name must not reuse an earlier load's data.
    if (!info.data) throw RuvRuntimeException(u"No cube map data for: " + fileName);
    // Supplied data may arrive already prepared.
    if (!info.data->isPrepared()) info.data->prepare();
}

Ref<Object> CubemapLoader::loadSync(AssetManager&, const String&, const Ref<backend::FileHandle>&,
                                    AssetLoaderParameters* parameters) {
    auto* parameter = parametersAs<CubemapParameter>(parameters);
    Ref<graphics::Cubemap> cubemap = info.cubemap;
    // A supplied cube map is refilled in place, so whoever holds it keeps the same object.
    if (cubemap) {
        cubemap->load(info.data);
    } else {
        cubemap = make<graphics::Cubemap>(info.data);
    }
    if (parameter) {
        cubemap->setFilter(parameter->minFilter, parameter->magFilter);
        cubemap->setWrap(parameter->wrapU, parameter->wrapV);
    }
    // Drops the loader's references, so it does not keep the data or the cube map alive between
    // loads.
    info.data = nullptr;
    info.cubemap = nullptr;
    return cubemap;
}

}  // namespace ruv::assets
