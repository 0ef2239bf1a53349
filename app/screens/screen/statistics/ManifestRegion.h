#pragma once
// One region of a screen atlas, as the content screens' describers add them.

#include "app/manifest/AssetManifest.h"

namespace velmoria::screens {

inline manifest::AtlasRegionEntry atlasRegion(const std::string& atlas, const std::string& name, int32_t w, int32_t h) {
    manifest::AtlasRegionEntry e;
    e.atlas = atlas;
    e.name = name;
    e.width = w;
    e.height = h;
    return e;
}

}  // namespace velmoria::screens
