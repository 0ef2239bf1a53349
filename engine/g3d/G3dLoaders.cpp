#include "engine/g3d/G3dLoaders.h"

#include "engine/assets/AssetManager.h"
#include "engine/data/JsonReader.h"
#include "engine/g3d/Attribute.h"
#include "engine/g3d/loader/G3dModelLoader.h"
#include "engine/g3d/loader/ObjLoader.h"
#include "engine/g3d/model/Model.h"

namespace ruv::g3d {

namespace {

void installModelLoaders(assets::AssetManager& manager, const Ref<assets::FileHandleResolver>& resolver) {
    const Class* model = &Class::of<Model>();
    manager.setLoader(model, u".g3dj", make<G3dModelLoader>(std::make_unique<data::JsonReader>(), resolver));
    manager.setLoader(model, u".g3db", make<G3dModelLoader>(G3dModelLoader::binaryReader(), resolver));
    manager.setLoader(model, u".obj", make<ObjLoader>(resolver));
}

}  // namespace

void registerDefaultLoaders() {
    Attribute::registerBuiltInTypes();
    assets::AssetManager::setModelLoaders(&installModelLoaders);
}

}  // namespace ruv::g3d
