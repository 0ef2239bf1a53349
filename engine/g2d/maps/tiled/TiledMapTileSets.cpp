/*
 * Linear searches over the list of sets, by name from the front and by id from the back.
 */
#include "engine/g2d/maps/tiled/TiledMapTileSets.h"

namespace ruv::g2d::maps {

Ref<TiledMapTileSet> TiledMapTileSets::getTileSet(const String& name) const {
    for (int32_t i = 0; i < tilesets.size; i++)
        if (name == tilesets.items[i]->getName()) return tilesets.items[i];
    return {};
}

Ref<TiledMapTile> TiledMapTileSets::getTile(int32_t id) const {
    // An empty result keeps the search going into earlier sets.
    for (int32_t i = tilesets.size - 1; i >= 0; i--)
        if (Ref<TiledMapTile> tile = tilesets.items[i]->getTile(id)) return tile;
    return {};
}

}  // namespace ruv::g2d::maps
