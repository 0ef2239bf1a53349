/*
 * Construction, copying and first-use creation of properties and objects for a fixed-region tile.
 */
#include "engine/g2d/maps/tiled/StaticTiledMapTile.h"

namespace ruv::g2d::maps {

StaticTiledMapTile::StaticTiledMapTile(const Ref<TextureRegion>& textureRegion) : textureRegion(textureRegion) {}

StaticTiledMapTile::StaticTiledMapTile(const StaticTiledMapTile& copy)
    : TiledMapTile(), id(copy.id), objects(copy.objects), textureRegion(copy.textureRegion) {
    // getProperties() makes this tile's own map before the entries go in; a source without
    // properties leaves the slot null.
    if (copy.properties) getProperties()->putAll(*copy.properties);
}

const Ref<MapProperties>& StaticTiledMapTile::getProperties() { return made(properties); }

const Ref<MapObjects>& StaticTiledMapTile::getObjects() { return made(objects); }

}  // namespace ruv::g2d::maps
