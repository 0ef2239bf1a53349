#pragma once
// The map's background: a square tiled map of one layer whose cells are the tile
// images "gfx/maps/map<letter>c<column>r<row>" (row 0 at the bottom), drawn through
// the map camera. Cells are one pixel closer than the images, so neighbours overlap.
#include "engine/scene2d/Actor.h"

#include <functional>

namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::g2d::maps {
class TiledMap;
class OrthogonalTiledMapRenderer;
}
namespace ruv::graphics {
class OrthographicCamera;
}
namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::games::on_the_trail::data {

class MapLayer : public ruv::scene2d::Actor {
public:
    static constexpr int32_t TILE_CNT = 10;
    static constexpr int32_t TILE_CNT_M = 12;
    // A tile region by name; bonus asks for the MEDIUM difficulty's images.
    using RegionSource = std::function<ruv::Ref<ruv::g2d::TextureRegion>(const ruv::String& name, bool bonus)>;

    // camera: the map camera, outliving the layer.
    MapLayer(ruv::graphics::OrthographicCamera* camera, const model::definitions::GameDifficulty* difficulty,
             int32_t tileSize, const RegionSource& regions);
    ~MapLayer() override;
    static int32_t tileCount(const model::definitions::GameDifficulty* difficulty);
    float getMapSize() const noexcept { return mapSize; }
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;

private:
    ruv::graphics::OrthographicCamera* camera;
    ruv::Ref<ruv::g2d::maps::TiledMap> map;
    ruv::Ref<ruv::g2d::maps::OrthogonalTiledMapRenderer> renderer;
    float mapSize;
};

}  // namespace velmoria::games::on_the_trail::data
