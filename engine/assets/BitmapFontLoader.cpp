/*
 * Builds a bitmap font in two stages joined by the data member. getDependencies parses the font
 * file, or adopts data the caller supplies, and names the atlas or page textures to load first;
 * loadSync then takes that data and fetches those assets from the manager to assemble the font.
 * The member holds one font at a time, so the two calls for a font must pair up before the same
 * loader starts another.
 */
#include "engine/assets/BitmapFontLoader.h"

#include "engine/assets/AssetManager.h"
#include "engine/assets/TextureLoader.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/g2d/TextureRegion.h"

namespace ruv::assets {

Ref<Dependencies> BitmapFontLoader::getDependencies(const String&, const Ref<backend::FileHandle>& file,
                                                    AssetLoaderParameters* parameters) {
    auto* parameter = parametersAs<BitmapFontParameter>(parameters);
    auto deps = make<Dependencies>();
    // Supplied font data queues nothing, even with an atlas name set, yet loadSync still asks the
    // manager for the atlas or pages, so those must already be loaded.
    if (parameter && parameter->bitmapFontData) {
        data = parameter->bitmapFontData;
        return deps;
    }
    data = make<g2d::BitmapFontData>(file, parameter ? parameter->flip : false);
    if (parameter && !parameter->atlasName.isNull()) {
        deps->add(make<AssetDescriptor>(parameter->atlasName, Class::of<g2d::TextureAtlas>()));
        return deps;
    }
    // One texture per page: image paths "a.png" and "b.png" give two descriptors. With no
    // parameter, the texture parameters keep their own defaults.
    const auto& paths = data->getImagePaths();
    for (int32_t i = 0; i < paths.length(); i++) {
        Ref<backend::FileHandle> resolved = resolve(paths[i]);
        auto textureParams = make<TextureLoader::TextureParameter>();
        if (parameter) {
            textureParams->genMipMaps = parameter->genMipMaps;
            textureParams->minFilter = parameter->minFilter;
            textureParams->magFilter = parameter->magFilter;
        }
        deps->add(make<AssetDescriptor>(resolved, Class::of<graphics::Texture>(), textureParams));
    }
    return deps;
}

// Empty because getDependencies has already done the reading.
void BitmapFontLoader::loadAsync(AssetManager&, const String&, const Ref<backend::FileHandle>&,
                                 AssetLoaderParameters*) {}

Ref<Object> BitmapFontLoader::loadSync(AssetManager& manager, const String&, const Ref<backend::FileHandle>& file,
                                       AssetLoaderParameters* parameters) {
    auto* parameter = parametersAs<BitmapFontParameter>(parameters);
    if (!data) throw StateError(u"The font file was not read.");
    // Taking the data out of the member makes a second loadSync without a new getDependencies
    // throw instead of reusing the previous font.
    Ref<g2d::BitmapFontData> fontData = data;
    data = nullptr;
    if (parameter && !parameter->atlasName.isNull()) {
        auto atlas = manager.get<g2d::TextureAtlas>(parameter->atlasName);
        // Only the first page names the region: an image path of "ui.png" looks up "ui" in the
        // atlas.
        String name = file->sibling(fontData->getImagePath(0))->nameWithoutExtension();
        Ref<g2d::TextureAtlas::AtlasRegion> region = atlas->findRegion(name);
        if (!region)
            throw RuvRuntimeException(u"Could not find font region " + name + u" in atlas " + parameter->atlasName);
        return make<g2d::BitmapFont>(file, Ref<g2d::TextureRegion>(region));
    }
    const auto& paths = fontData->getImagePaths();
    g2d::BitmapFont::Regions regions;
    // Regions are added in page order, so region i belongs to page i.
    for (int32_t i = 0; i < paths.length(); i++)
        regions.add(make<g2d::TextureRegion>(manager.get<graphics::Texture>(paths[i])));
    return make<g2d::BitmapFont>(fontData, regions, true);
}

}  // namespace ruv::assets
