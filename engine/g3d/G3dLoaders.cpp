#include "engine/g3d/G3dLoaders.h"

#include "engine/assets/AssetManager.h"
#include "engine/data/JsonReader.h"
#include "engine/g3d/Attribute.h"
#include "engine/g3d/loader/G3dModelLoader.h"
#include "engine/g3d/loader/ObjLoader.h"
#include "engine/g3d/model/Model.h"
#include "engine/g3d/particles/ParticleEffectLoader.h"
#include "engine/utils/reflect/Define.h"

namespace ruv::g3d {

namespace {

void installModelLoaders(assets::AssetManager& manager, const Ref<assets::FileHandleResolver>& resolver) {
    const Class* model = &Class::of<Model>();
    manager.setLoader(model, u".g3dj", make<G3dModelLoader>(std::make_unique<data::JsonReader>(), resolver));
    manager.setLoader(model, u".g3db", make<G3dModelLoader>(G3dModelLoader::binaryReader(), resolver));
    manager.setLoader(model, u".obj", make<ObjLoader>(resolver));
}

void installParticleEffectLoader(assets::AssetManager& manager, const Ref<assets::FileHandleResolver>& resolver) {
    manager.setLoader(&Class::of<ParticleEffect>(), make<ParticleEffectLoader>(resolver));
}

// The types of 3D particle effect files, by the names the files carry.
void registerParticleClasses() {
    using namespace utils::reflect;
    using data::Json;
    define<ResourceData>(u"ruv.g3d.ResourceData").implements<Json::Serializable>().ctor();
    define<ResourceData::SaveData>(u"ruv.g3d.ResourceData$SaveData").implements<Json::Serializable>().ctor();
    define<ResourceData::AssetData>(u"ruv.g3d.ResourceData$AssetData").implements<Json::Serializable>().ctor();
    define<ParticleEffect>(u"ruv.g3d.ParticleEffect").implements<Json::Serializable>().ctor();
    define<ParticleController>(u"ruv.g3d.ParticleController").implements<Json::Serializable>().ctor();
    define<ParticleControllerComponent>(u"ruv.g3d.ParticleControllerComponent").implements<Json::Serializable>();
    define<Emitter>(u"ruv.g3d.Emitter").base<ParticleControllerComponent>();
    define<Influencer>(u"ruv.g3d.Influencer").base<ParticleControllerComponent>();
    define<ParticleControllerRenderer>(u"ruv.g3d.ParticleControllerRenderer").base<ParticleControllerComponent>();
}

}  // namespace

void registerDefaultLoaders() {
    Attribute::registerBuiltInTypes();
    registerParticleClasses();
    assets::AssetManager::setModelLoaders(&installModelLoaders);
    assets::AssetManager::setParticleEffect3DLoaders(&installParticleEffectLoader);
}

}  // namespace ruv::g3d
