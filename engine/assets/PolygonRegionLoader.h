#pragma once
// Polygon regions through the manager: the texture named in the polygon file loads
// first; the outline is read and triangulated by the 2D module's parser.

#include "engine/assets/AssetLoader.h"
#include "engine/g2d/PolygonRegion.h"
#include "engine/g2d/PolygonRegionLoader.h"

#include <vector>

namespace ruv::assets {

class PolygonRegionLoader : public SynchronousAssetLoader {
public:
    class PolygonRegionParameters : public AssetLoaderParameters {
    public:
        String texturePrefix = u"i ";
        int32_t readerBuffer = 1024;
        std::vector<String> textureExtensions = g2d::PolygonRegionLoader::PolygonRegionParameters().textureExtensions;
    };

    using SynchronousAssetLoader::SynchronousAssetLoader;

    Ref<Dependencies> getDependencies(const String& fileName, const Ref<backend::FileHandle>& file,
                                      AssetLoaderParameters* parameters) override;
    Ref<Object> load(AssetManager& manager, const String& fileName, const Ref<backend::FileHandle>& file,
                     AssetLoaderParameters* parameters) override;
    virtual Ref<g2d::PolygonRegion> load(const Ref<g2d::TextureRegion>& textureRegion,
                                         const Ref<backend::FileHandle>& file);

private:
    g2d::PolygonRegionLoader parser;
};

}  // namespace ruv::assets
