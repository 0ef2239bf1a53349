#pragma once
// A texture region cut to a polygon: the outline in the region's texels (origin at its
// bottom-left, y up), a triangulation as point indices, and the texture coordinates of
// every point, for renderers that draw textured triangles. The arrays are kept as
// given (shared handles, not copies); the region is not owned.

#include "engine/g2d/TextureRegion.h"
#include "engine/utils/Collections.h"
#include "engine/utils/lang/Object.h"

#include <cstdint>

namespace ruv::g2d {

class PolygonRegion : public Object {
public:
    // NullPointerError for a null region; IndexError when vertices hold an odd number
    // of floats (the texture coordinates are computed per x, y pair).
    PolygonRegion(const Ref<TextureRegion>& region, utils::Storage<float> vertices, utils::Storage<int16_t> triangles);

    virtual const utils::Storage<float>& getVertices() const { return vertices; }
    virtual const utils::Storage<int16_t>& getTriangles() const { return triangles; }
    virtual const utils::Storage<float>& getTextureCoords() const { return textureCoords; }
    virtual const Ref<TextureRegion>& getRegion() const { return region; }

private:
    utils::Storage<float> textureCoords;
    utils::Storage<float> vertices;
    utils::Storage<int16_t> triangles;
    Ref<TextureRegion> region;
};

}  // namespace ruv::g2d
