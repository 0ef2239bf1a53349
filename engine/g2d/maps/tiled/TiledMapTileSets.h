#pragma once
// Tiles gathered by id (TiledMapTileSet), and the map's list of such sets, where a set
// added later hides the same id in an earlier one.

#include "engine/g2d/maps/tiled/TiledMapTile.h"
#include "engine/utils/Array.h"
#include "engine/utils/IntMap.h"

namespace ruv::g2d::maps {

class TiledMapTileSet : public Object, public utils::Iterable<Ref<TiledMapTile>> {
public:
    virtual const String& getName() const { return name; }
    virtual void setName(const String& name) { this->name = name; }
    virtual const Ref<MapProperties>& getProperties() const { return properties; }
    // Null when no tile has the id.
    virtual Ref<TiledMapTile> getTile(int32_t id) const { return tiles.get(id); }
    // The tiles in the table's own order, not by id.
    utils::IteratorRef<utils::Iterator<Ref<TiledMapTile>>> iterator() override { return tiles.values(); }
    virtual void putTile(int32_t id, const Ref<TiledMapTile>& tile) { tiles.put(id, tile); }
    virtual void removeTile(int32_t id) { tiles.remove(id); }
    virtual int32_t size() const { return tiles.size; }

private:
    String name;
    utils::IntMap<Ref<TiledMapTile>> tiles;
    Ref<MapProperties> properties = make<MapProperties>();
};

class TiledMapTileSets : public Object, public utils::Iterable<Ref<TiledMapTileSet>> {
public:
    // IndexError outside the list.
    virtual const Ref<TiledMapTileSet>& getTileSet(int32_t index) const { return tilesets.get(index); }
    // The first set with exactly this name, or null.
    virtual Ref<TiledMapTileSet> getTileSet(const String& name) const;
    virtual void addTileSet(const Ref<TiledMapTileSet>& tileset) { tilesets.add(tileset); }
    virtual void removeTileSet(int32_t index) { tilesets.removeIndex(index); }
    virtual void removeTileSet(const Ref<TiledMapTileSet>& tileset) { tilesets.removeValue(tileset, true); }
    // From the last set to the first; null when none has the id.
    virtual Ref<TiledMapTile> getTile(int32_t id) const;
    utils::IteratorRef<utils::Iterator<Ref<TiledMapTileSet>>> iterator() override { return tilesets.iterator(); }

private:
    utils::Array<Ref<TiledMapTileSet>> tilesets;
};

}  // namespace ruv::g2d::maps
