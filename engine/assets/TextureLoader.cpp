/*
 * Loads a texture in two halves joined by the info field: loadAsync obtains and prepares the
 * texture data, and loadSync puts it into a new texture or into one the caller supplied. Data
 * given in the parameters replaces reading the file, which is how a managed reload refills an
 * existing object.
 */
#include "engine/assets/TextureLoader.h"

namespace ruv::assets {

Ref<Dependencies> TextureLoader::getDependencies(const String&, const Ref<backend::FileHandle>&,
                                                 AssetLoaderParameters*) {
    return nullptr;
}

void TextureLoader::loadAsync(AssetManager&, const String& fileName, const Ref<backend::FileHandle>& file,
                              AssetLoaderParameters* parameters) {
    auto* parameter = parametersAs<TextureParameter>(parameters);
    info.filename = fileName;
    if (parameter && parameter->textureData) {
        info.data = parameter->textureData;
        info.texture = parameter->texture;
    } else {
        std::optional<graphics::Pixmap::Format> format;
        bool genMipMaps = false;
        // The info field outlives a load, so a texture left by one that never reached loadSync
        // would otherwise be refilled here.
        info.texture = nullptr;
        if (parameter) {
            format = parameter->format;
            genMipMaps = parameter->genMipMaps;
            info.texture = parameter->texture;
        }
        info.data = graphics::TextureData::Factory::loadFromFile(file, format, genMipMaps);
    }
    if (!info.data->isPrepared()) info.data->prepare();
}

Ref<Object> TextureLoader::loadSync(AssetManager&, const String&, const Ref<backend::FileHandle>&,
                                    AssetLoaderParameters* parameters) {
    auto* parameter = parametersAs<TextureParameter>(parameters);
    Ref<graphics::Texture> texture = info.texture;
    if (texture) {
        // Keeps the caller's object, so references held elsewhere see the new data.
        texture->load(info.data);
    } else {
        texture = make<graphics::Texture>(info.data);
    }
    // Without parameters the texture's own filter and wrap settings stay as they are.
    if (parameter) {
        texture->setFilter(parameter->minFilter, parameter->magFilter);
        texture->setWrap(parameter->wrapU, parameter->wrapV);
    }
    // Hand over: the loader keeps nothing of this load.
    info.data = nullptr;
    info.texture = nullptr;
    return texture;
}

}  // namespace ruv::assets
