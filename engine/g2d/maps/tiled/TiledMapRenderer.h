#pragma once
// A map renderer for tiled maps, with one step per kind of layer.

#include "engine/g2d/maps/MapRenderer.h"

namespace ruv::g2d::maps {

class MapLayer;
class MapObject;
class TiledMapTileLayer;
class TiledMapImageLayer;

class TiledMapRenderer : public MapRenderer {
public:
    virtual void renderObjects(MapLayer& layer) = 0;
    virtual void renderObject(MapObject& object) = 0;
    virtual void renderTileLayer(TiledMapTileLayer& layer) = 0;
    virtual void renderImageLayer(TiledMapImageLayer& layer) = 0;
};

}  // namespace ruv::g2d::maps
