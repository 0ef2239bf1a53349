#pragma once

#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextureLoader.h"
#include "engine/g3d/model/data/ModelData.h"

#include "engine/g3d/utils/PendingLoads.h"

#include <vector>

namespace ruv::g3d {

class Model;
class TextureProvider;

// Base of the model loaders: the file is parsed into model data on the manager's
// worker (its textures become dependencies), and the Model with its meshes is built on
// the thread that drives the manager, taking the textures the manager loaded.
class ModelLoader : public assets::AsynchronousAssetLoader {
public:
    class ModelParameters : public assets::AssetLoaderParameters {
    public:
        // Handed to the texture dependencies: linear filtering, repeat wrapping.
        Ref<assets::TextureLoader::TextureParameter> textureParameter = defaultTextureParameter();
        static Ref<assets::TextureLoader::TextureParameter> defaultTextureParameter();
    };

    explicit ModelLoader(const Ref<assets::FileHandleResolver>& resolver) : AsynchronousAssetLoader(resolver) {}

    // Null when the file describes no model.
    virtual Ref<ModelData> loadModelData(const backend::FileHandle& file, assets::AssetLoaderParameters* parameters) = 0;

    // A model outside the asset manager, its textures from the internal files.
    virtual Ref<Model> loadModel(const backend::FileHandle& file, TextureProvider& textureProvider,
                                 assets::AssetLoaderParameters* parameters);
    virtual Ref<Model> loadModel(const backend::FileHandle& file, assets::AssetLoaderParameters* parameters);

    Ref<assets::Dependencies> getDependencies(const String& fileName, const Ref<backend::FileHandle>& file,
                                              assets::AssetLoaderParameters* parameters) override;
    void loadAsync(assets::AssetManager&, const String&, const Ref<backend::FileHandle>&,
                   assets::AssetLoaderParameters*) override {}
    // Cancelled while loading: the parsed data goes.
    void unloadAsync(assets::AssetManager& manager, const String& fileName, const Ref<backend::FileHandle>& file,
                     assets::AssetLoaderParameters* parameters) override;
    Ref<Object> loadSync(assets::AssetManager& manager, const String& fileName, const Ref<backend::FileHandle>& file,
                         assets::AssetLoaderParameters* parameters) override;

private:
    // Parsed on the worker, taken back on the driving thread.
    PendingLoads<ModelData> items;
};

}  // namespace ruv::g3d
