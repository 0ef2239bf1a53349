/*
 * Loads a 2D particle effect and picks where its images come from: a named atlas, a given folder
 * or the folder of the effect file. An atlas is declared in getDependencies, so that load can
 * fetch it from the manager under the same name.
 */
#include "engine/assets/ParticleEffectLoader.h"

#include "engine/assets/AssetManager.h"
#include "engine/g2d/TextureAtlas.h"

namespace ruv::assets {

Ref<Dependencies> ParticleEffectLoader::getDependencies(const String&, const Ref<backend::FileHandle>&,
                                                        AssetLoaderParameters* parameters) {
    auto* parameter = parametersAs<ParticleEffectParameter>(parameters);
    if (!parameter || parameter->atlasFile.isNull()) return nullptr;
    auto deps = make<Dependencies>();
    deps->add(make<AssetDescriptor>(parameter->atlasFile, Class::of<g2d::TextureAtlas>()));
    return deps;
}

Ref<Object> ParticleEffectLoader::load(AssetManager& manager, const String&, const Ref<backend::FileHandle>& file,
                                       AssetLoaderParameters* parameters) {
    auto* parameter = parametersAs<ParticleEffectParameter>(parameters);
    auto effect = make<g2d::ParticleEffect>();
    // The atlas wins when both atlasFile and imagesDir are set; atlasPrefix counts in this branch
    // alone.
    if (parameter && !parameter->atlasFile.isNull()) {
        auto atlas = manager.get<g2d::TextureAtlas>(parameter->atlasFile);
        effect->load(file, *atlas, parameter->atlasPrefix);
    } else if (parameter && parameter->imagesDir) {
        effect->load(file, parameter->imagesDir);
    } else {
        // An effect at fx/fire.p then takes its images from fx.
        effect->load(file, file->parent());
    }
    return effect;
}

}  // namespace ruv::assets
