#pragma once
// Reads polygon shape files: a line starting with the texture prefix ("i ") names the
// image beside the file; the first line starting with "s" holds the outline as
// comma-separated x, y floats, which is triangulated by ear clipping. The asset
// manager's loader wraps findTexture (its dependency step) and load.

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/g2d/PolygonRegion.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/math/EarClippingTriangulator.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <vector>

namespace ruv::g2d {

class PolygonRegionLoader : public Object {
public:
    using FileHandle = backend::FileHandle;

    class PolygonRegionParameters : public Object {
    public:
        // The start of the line naming the texture; the rest of the line, untrimmed,
        // is the image's file name relative to the polygon file's folder.
        String texturePrefix = u"i ";
        // Characters of the line reader used for the texture scan.
        int32_t readerBuffer = 1024;
        // Tried in order for a sibling image when no texture line exists; the last one
        // found wins. Empty: no sibling search.
        std::vector<String> textureExtensions = {u"png", u"PNG", u"jpeg", u"JPEG", u"jpg",  u"JPG",  u"cim",
                                                 u"CIM", u"etc1", u"ETC1", u"ktx", u"KTX", u"zktx", u"ZKTX"};
    };

    // Used when a call passes no parameters.
    Ref<PolygonRegionParameters> defaultParameters = make<PolygonRegionParameters>();

    PolygonRegionLoader() = default;

    // The texture the polygon file needs, as the file's sibling, or null when neither a
    // texture line nor a sibling image exists. Null parameters mean defaultParameters.
    // RuvRuntimeException "Error reading <fileName>" (the read failure as cause);
    // ArgumentError "Buffer size <= 0" for a readerBuffer below 1.
    virtual Ref<FileHandle> findTexture(const String& fileName, const Ref<FileHandle>& file,
                                        const PolygonRegionParameters* parameters);
    // The outline of the first "s" line on the given region. RuvRuntimeException
    // "Polygon shape not found: <path>" without one, "Error reading polygon shape file:
    // <path>" for a read failure; NumberFormatError for a piece that is no number. Loads
    // through one loader must not overlap (the triangulator is shared).
    virtual Ref<PolygonRegion> load(const Ref<TextureRegion>& textureRegion, const Ref<FileHandle>& file);

private:
    math::EarClippingTriangulator triangulator;
};

}  // namespace ruv::g2d
