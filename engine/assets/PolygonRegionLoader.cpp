/*
 * Loads a polygon region in two steps: getDependencies has the 2D parser find the texture file,
 * and load wraps the loaded texture in a region and parses the polygon file over it. The manager's
 * dependency list carries the texture's name between the steps.
 */
#include "engine/assets/PolygonRegionLoader.h"

#include "engine/assets/AssetManager.h"
#include "engine/graphics/Texture.h"

namespace ruv::assets {

Ref<Dependencies> PolygonRegionLoader::getDependencies(const String& fileName, const Ref<backend::FileHandle>& file,
                                                       AssetLoaderParameters* parameters) {
    // The parser has a parameter class of its own, so the settings are copied across. Without
    // parameters this stays null and is passed on as null.
    Ref<g2d::PolygonRegionLoader::PolygonRegionParameters> own;
    if (auto* parameter = parametersAs<PolygonRegionParameters>(parameters)) {
        own = make<g2d::PolygonRegionLoader::PolygonRegionParameters>();
        own->texturePrefix = parameter->texturePrefix;
        own->readerBuffer = parameter->readerBuffer;
        own->textureExtensions = parameter->textureExtensions;
    }
    Ref<backend::FileHandle> image = parser.findTexture(fileName, file, own.get());
    // A missing image is not reported here; load throws when it finds no dependency listed.
    if (!image) return nullptr;
    auto deps = make<Dependencies>();
    deps->add(make<AssetDescriptor>(image, Class::of<graphics::Texture>()));
    return deps;
}

Ref<Object> PolygonRegionLoader::load(AssetManager& manager, const String& fileName,
                                      const Ref<backend::FileHandle>& file, AssetLoaderParameters*) {
    Ref<utils::Array<String>> deps = manager.getDependencies(fileName);
    if (!deps || deps->size == 0) throw RuvRuntimeException(u"No texture for polygon region: " + fileName);
    // The first entry is the texture, because getDependencies adds just one.
    auto texture = manager.get<graphics::Texture>(deps->first());
    return load(make<g2d::TextureRegion>(texture), file);
}

Ref<g2d::PolygonRegion> PolygonRegionLoader::load(const Ref<g2d::TextureRegion>& textureRegion,
                                                  const Ref<backend::FileHandle>& file) {
    return parser.load(textureRegion, file);
}

}  // namespace ruv::assets
