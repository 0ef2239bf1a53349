/*
 * Maps a polygon's points from region texels to texture coordinates once, at construction, keeping
 * both arrays in step index for index.
 */
#include "engine/g2d/PolygonRegion.h"

#include "engine/utils/lang/Throwable.h"

namespace ruv::g2d {

PolygonRegion::PolygonRegion(const Ref<TextureRegion>& region, utils::Storage<float> vertices,
                             utils::Storage<int16_t> triangles)
    : vertices(std::move(vertices)), triangles(std::move(triangles)), region(region) {
    if (!region) throw NullPointerError(String(u"region"));
    // The parameter of the same name was moved from in the initialiser list, so the points must be
    // read through the member.
    const int32_t n = this->vertices.length();
    // An unpaired x would make the loop below read and write past both arrays.
    if (n % 2 != 0) throw IndexError(utils::msg(u"vertices must hold x, y pairs: ", n));
    textureCoords = utils::Storage<float>(n);
    const float u = region->getU(), v = region->getV();
    const float uvWidth = region->getU2() - u, uvHeight = region->getV2() - v;
    const float width = static_cast<float>(region->getRegionWidth());
    const float height = static_cast<float>(region->getRegionHeight());
    for (int32_t i = 0; i < n; i += 2) {
        textureCoords[i] = u + this->vertices[i] / width * uvWidth;
        // Points count y upwards, v runs downwards: with v 0.5, v2 1 and height 100, y 25 gives
        // 0.5 + 0.5 * 0.75 = 0.875.
        textureCoords[i + 1] = v + uvHeight * (1 - this->vertices[i + 1] / height);
    }
}

}  // namespace ruv::g2d
