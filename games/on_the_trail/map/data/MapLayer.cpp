/*
 * Builds the square tile grid once, in the constructor, and afterwards only renders it through the
 * map camera. The difficulty decides the grid's width, the letter in the image names and the flag
 * passed to the region source; BONUS shares width and letter with MEDIUM and differs in the flag.
 */
#include "games/on_the_trail/map/data/MapLayer.h"

#include "app/model/definitions/GameDifficulty.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/g2d/maps/MapLayer.h"
#include "engine/g2d/maps/tiled/StaticTiledMapTile.h"
#include "engine/g2d/maps/tiled/TiledMap.h"
#include "engine/g2d/maps/tiled/TiledMapTileLayer.h"
#include "engine/g2d/maps/tiled/renderers/OrthogonalTiledMapRenderer.h"
#include "engine/graphics/OrthographicCamera.h"
#include "games/on_the_trail/map/data/MapData.h"

#include <string>

namespace velmoria::games::on_the_trail::data {

namespace maps = ruv::g2d::maps;
using model::definitions::GameDifficulty;

int32_t MapLayer::tileCount(const GameDifficulty* difficulty) {
    return difficulty == &GameDifficulty::MEDIUM || difficulty == &GameDifficulty::BONUS ? TILE_CNT_M : TILE_CNT;
}

MapLayer::MapLayer(ruv::graphics::OrthographicCamera* cam, const GameDifficulty* difficulty, int32_t tileSize,
                   const RegionSource& regions)
    : camera(cam) {
    const bool bonus = difficulty == &GameDifficulty::BONUS;
    // The one pixel overlap also shrinks the map: ten tiles of 257 give cells of 256 and a map
    // size of 2560, not 2570.
    const int32_t n = tileCount(difficulty), cell = tileSize - 1;
    mapSize = static_cast<float>(n * cell);
    if (camera) camera->update();
    map = ruv::make<maps::TiledMap>();
    auto layer = ruv::make<maps::TiledMapTileLayer>(n, n, cell, cell);
    const ruv::String letter(MapData::getPathDifficulty(difficulty));
    for (int32_t j = 0; j < n; ++j)
        for (int32_t i = 0; i < n; ++i) {
            const ruv::String name = ruv::String(u"gfx/maps/map") + letter + u"c" +
                                     ruv::String::fromUtf8(std::to_string(j)) + u"r" +
                                     ruv::String::fromUtf8(std::to_string(i));
            auto region = regions(name, bonus);
            // A missing image leaves its cell empty and the rest of the map is still built.
            if (!region) continue;
            auto c = ruv::make<maps::TiledMapTileLayer::Cell>();
            c->setTile(ruv::make<maps::StaticTiledMapTile>(region));
            layer->setCell(j, i, c);
        }
    map->getLayers()->add(layer);
    renderer = ruv::make<maps::OrthogonalTiledMapRenderer>(map);
}

MapLayer::~MapLayer() {
    if (renderer) renderer->dispose();
}

// Expects a batch that has begun and hands it back begun. The parent's alpha is ignored, so fading
// the parent does not fade the map.
void MapLayer::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    (void)parentAlpha;
    if (!camera) return;
    // The tile renderer draws outside this batch, so the batch is ended first; that flushes what
    // was drawn earlier and keeps it beneath the map.
    batch.end();
    camera->update();
    renderer->setView(*camera);
    renderer->render();
    batch.begin();
}

}  // namespace velmoria::games::on_the_trail::data
