/*
 * Reads the atlas file in getDependencies, because its pages name the textures to load first, and
 * keeps the parsed data in a field until load. That step puts the loaded textures into the pages
 * and builds the atlas. The field holds one atlas at a time, so load has to follow before another
 * file's getDependencies.
 */
#include "engine/assets/TextureAtlasLoader.h"

#include "engine/assets/AssetManager.h"
#include "engine/assets/TextureLoader.h"

namespace ruv::assets {

using g2d::TextureAtlas;

Ref<Dependencies> TextureAtlasLoader::getDependencies(const String&, const Ref<backend::FileHandle>& file,
                                                      AssetLoaderParameters* parameters) {
    auto* parameter = parametersAs<TextureAtlasParameter>(parameters);
    Ref<backend::FileHandle> imgDir = file->parent();
    data = make<TextureAtlas::TextureAtlasData>(file, imgDir, parameter ? parameter->flip : false);

    auto dependencies = make<Dependencies>();
    auto& pages = data->getPages();
    for (int32_t i = 0; i < pages.size; i++) {
        const auto& page = *pages.get(i);
        // Format, mipmaps and filters follow the page; the wrap modes keep the TextureParameter
        // defaults.
        auto params = make<TextureLoader::TextureParameter>();
        params->format = page.format;
        params->genMipMaps = page.useMipMaps;
        params->minFilter = page.minFilter;
        params->magFilter = page.magFilter;
        dependencies->add(make<AssetDescriptor>(page.textureFile, Class::of<graphics::Texture>(), params));
    }
    return dependencies;
}

Ref<Object> TextureAtlasLoader::load(AssetManager& manager, const String&, const Ref<backend::FileHandle>&,
                                     AssetLoaderParameters*) {
    // Null means that no getDependencies has run since the last finished load.
    if (!data) throw StateError(u"The atlas file was not read.");
    auto& pages = data->getPages();
    for (int32_t i = 0; i < pages.size; i++) {
        auto& page = *pages.get(i);
        // The lookup uses forward slashes, so img\a.png is asked for as img/a.png.
        page.texture = manager.get<graphics::Texture>(page.textureFile->path().replace(u'\\', u'/'));
    }
    auto atlas = make<TextureAtlas>(*data);
    data = nullptr;
    return atlas;
}

}  // namespace ruv::assets
