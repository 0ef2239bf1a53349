/*
 * Turns parsed model data into a Model, either in one call or in the steps of the asset manager.
 * The loadModel overloads parse and build at once. Under the manager, getDependencies parses the
 * file, parks the result in items under the file name and reports its textures; loadSync later
 * takes that entry out and builds from it, and unloadAsync discards it. The file is thus parsed
 * once, and loadSync has nothing to build unless getDependencies ran before it for the same name.
 */
#include "engine/g3d/loader/ModelLoader.h"

#include "engine/assets/AssetManager.h"
#include "engine/g3d/model/Model.h"
#include "engine/g3d/utils/TextureProvider.h"
#include "engine/graphics/Texture.h"

namespace ruv::g3d {

Ref<assets::TextureLoader::TextureParameter> ModelLoader::ModelParameters::defaultTextureParameter() {
    auto p = make<assets::TextureLoader::TextureParameter>();
    p->minFilter = p->magFilter = &graphics::TextureFilter::Linear;
    p->wrapU = p->wrapV = &graphics::TextureWrap::Repeat;
    return p;
}

Ref<Model> ModelLoader::loadModel(const backend::FileHandle& file, TextureProvider& textureProvider,
                                  assets::AssetLoaderParameters* parameters) {
    Ref<ModelData> data = loadModelData(file, parameters);
    return data ? make<Model>(*data, textureProvider) : nullptr;
}

Ref<Model> ModelLoader::loadModel(const backend::FileHandle& file, assets::AssetLoaderParameters* parameters) {
    TextureProvider::FileTextureProvider provider;
    return loadModel(file, provider, parameters);
}

Ref<assets::Dependencies> ModelLoader::getDependencies(const String& fileName, const Ref<backend::FileHandle>& file,
                                                       assets::AssetLoaderParameters* parameters) {
    auto* modelParameters = dynamic_cast<ModelParameters*>(parameters);
    Ref<ModelData> data = loadModelData(*file, parameters);
    auto deps = make<assets::Dependencies>();
    // Stored before the null check, so a file without a model still passes through here; loadSync
    // then finds no data and returns null.
    items.put(fileName, data);
    if (!data) return deps;
    // One parameter object serves all textures of the model. The cast above yields null for
    // missing parameters as well as for another type, and both cases get the defaults.
    Ref<assets::AssetLoaderParameters> textureParameter =
        modelParameters ? Ref<assets::AssetLoaderParameters>(modelParameters->textureParameter)
                        : Ref<assets::AssetLoaderParameters>(ModelParameters::defaultTextureParameter());
    for (int32_t i = 0; i < data->materials.size; i++) {
        const auto& textures = data->materials.items[i]->textures;
        if (!textures) continue;
        for (int32_t t = 0; t < textures->size; t++)
            deps->add(make<assets::AssetDescriptor>(textures->items[t]->fileName, Class::of<graphics::Texture>(),
                                                    textureParameter));
    }
    return deps;
}

void ModelLoader::unloadAsync(assets::AssetManager&, const String& fileName, const Ref<backend::FileHandle>&,
                              assets::AssetLoaderParameters*) {
    items.take(fileName);
}

Ref<Object> ModelLoader::loadSync(assets::AssetManager& manager, const String& fileName, const Ref<backend::FileHandle>&,
                                  assets::AssetLoaderParameters*) {
    Ref<ModelData> data = items.take(fileName);
    if (!data) return nullptr;
    TextureProvider::AssetTextureProvider provider(manager);
    auto model = make<Model>(*data, provider);
    // The manager owns the textures; the model keeps only its meshes to dispose.
    auto& disposables = model->getManagedDisposables();
    // A texture left in this list would be disposed along with the model while the manager still
    // holds it.
    for (auto it = disposables.iterator(); it->hasNext();)
        if (dynamic_cast<graphics::Texture*>(it->next().get())) it->remove();
    return model;
}

}  // namespace ruv::g3d
