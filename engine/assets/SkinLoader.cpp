/*
 * Loads a skin over its texture atlas: getDependencies declares the atlas, then loadSync fetches
 * it, makes the skin, adds the caller's resources and reads the skin file. Both steps get the
 * atlas name from atlasPath, so they ask for the same asset.
 */
#include "engine/assets/SkinLoader.h"

#include "engine/assets/AssetManager.h"

namespace ruv::assets {

String SkinLoader::atlasPath(const Ref<backend::FileHandle>& file, const SkinParameter* parameter) {
    if (parameter && !parameter->textureAtlasPath.isNull()) return parameter->textureAtlasPath;
    // A skin at ui/main.json is paired with ui/main.atlas.
    return file->pathWithoutExtension() + u".atlas";
}

Ref<Dependencies> SkinLoader::getDependencies(const String&, const Ref<backend::FileHandle>& file,
                                              AssetLoaderParameters* parameters) {
    auto deps = make<Dependencies>();
    deps->add(make<AssetDescriptor>(atlasPath(file, parametersAs<SkinParameter>(parameters)),
                                    Class::of<g2d::TextureAtlas>()));
    return deps;
}

// Nothing is prepared on the worker, so loadSync does not rely on state left by this call.
void SkinLoader::loadAsync(AssetManager&, const String&, const Ref<backend::FileHandle>&, AssetLoaderParameters*) {}

Ref<Object> SkinLoader::loadSync(AssetManager& manager, const String&, const Ref<backend::FileHandle>& file,
                                 AssetLoaderParameters* parameters) {
    auto* parameter = parametersAs<SkinParameter>(parameters);
    Ref<ui::Skin> skin = newSkin(manager.get<g2d::TextureAtlas>(atlasPath(file, parameter)));
    if (parameter && parameter->resources) {
        for (auto entry : *parameter->resources) skin->add(entry.key, utils::reflect::Any(entry.value));
    }
    // Comes last, so the atlas and the added resources are already in the skin when its file is
    // read.
    skin->load(file);
    return skin;
}

Ref<ui::Skin> SkinLoader::newSkin(const Ref<g2d::TextureAtlas>& atlas) { return make<ui::Skin>(atlas); }

}  // namespace ruv::assets
