#pragma once
// A map of tile and image layers with its tile sets. It disposes exactly the resources
// handed to it (typically the textures behind the tiles), and nothing else.

#include "engine/g2d/maps/Map.h"
#include "engine/g2d/maps/tiled/TiledMapTileSets.h"
#include "engine/utils/Array.h"

namespace ruv::g2d::maps {

class TiledMap : public Map {
public:
    // Each element must be a backend::Disposable (dispose raises ClassCastError for one
    // that is not).
    using Resources = utils::Array<Ref<Object>>;

    // Every owned resource in list order, again on every call.
    void dispose() override;
    virtual const Ref<TiledMapTileSets>& getTileSets() const { return tilesets; }
    // Keeps the list itself; the resources of an earlier list are not disposed.
    virtual void setOwnedResources(const Ref<Resources>& resources) { ownedResources = resources; }

private:
    Ref<TiledMapTileSets> tilesets = make<TiledMapTileSets>();
    Ref<Resources> ownedResources;
};

}  // namespace ruv::g2d::maps
