/*
 * Keeps the grid of rooms and the links between them. Adding a room links it in both directions
 * with each neighbour whose facing door matches, and removing it clears both directions, so
 * walking code can follow links without comparing doors again. Obstacles and objects stay with
 * their tiles, where reset restores them.
 */
#include "games/in_the_darkness/model/TileMap.h"

#include "games/in_the_darkness/model/TileType.h"

namespace velmoria::in_the_darkness {

// Slots start out null. Both sizes must not be negative, since they are converted to size_t.
TileMap::TileMap(int32_t mapXSize, int32_t mapYSize)
    : xSize_(mapXSize), ySize_(mapYSize), map_(size_t(mapXSize) * size_t(mapYSize)) {}

bool TileMap::addTileAtPosition(int32_t x, int32_t y, const ruv::Ref<Tile>& tile) {
    if (!checkPositionInMap(x, y)) return false;
    ruv::Ref<Tile>& slot = map_[index(x, y)];
    // Must run before the slot is overwritten, which could drop the last reference to the old
    // tile.
    if (slot) replaced_.push_back(slot);
    slot = tile;
    if (!tile) return true;
    tile->setMapPositionX(x);
    tile->setMapPositionY(y);
    const TileType& t = tile->getTileType();
    // Outside the grid the lookup gives null, so border rooms need no special case below.
    Tile* n;
    // A tile with a top door at (2, 3) looks at (2, 2) and links only if that room has a bottom
    // door.
    if (t.isTopDoor() && (n = getTileAtPosition(x, y - 1)) && n->getTileType().isBottomDoor()) {
        tile->setTopNeighbor(n);
        n->setBottomNeighbor(tile.get());
    }
    if (t.isRightDoor() && (n = getTileAtPosition(x + 1, y)) && n->getTileType().isLeftDoor()) {
        tile->setRightNeighbor(n);
        n->setLeftNeighbor(tile.get());
    }
    if (t.isBottomDoor() && (n = getTileAtPosition(x, y + 1)) && n->getTileType().isTopDoor()) {
        tile->setBottomNeighbor(n);
        n->setTopNeighbor(tile.get());
    }
    if (t.isLeftDoor() && (n = getTileAtPosition(x - 1, y)) && n->getTileType().isRightDoor()) {
        tile->setLeftNeighbor(n);
        n->setRightNeighbor(tile.get());
    }
    return true;
}

void TileMap::removeTileAtPosition(int32_t x, int32_t y) {
    if (!checkPositionInMap(x, y)) return;
    ruv::Ref<Tile>& slot = map_[index(x, y)];
    if (Tile* t = slot.get()) {
        if (Tile* n = t->getTopNeighbor()) n->setBottomNeighbor(nullptr), t->setTopNeighbor(nullptr);
        if (Tile* n = t->getRightNeighbor()) n->setLeftNeighbor(nullptr), t->setRightNeighbor(nullptr);
        if (Tile* n = t->getBottomNeighbor()) n->setTopNeighbor(nullptr), t->setBottomNeighbor(nullptr);
        if (Tile* n = t->getLeftNeighbor()) n->setRightNeighbor(nullptr), t->setLeftNeighbor(nullptr);
    }
    // Comes last because the slot may hold the only reference to the tile, which the unlinking
    // above still uses.
    slot = nullptr;
}

// For (0, 0) on a 5 by 6 floor the orthogonal result is (0, 1), (1, 0); with diagonals (1, 1)
// follows. The order is fixed, so a random pick by index is repeatable.
std::vector<TileMapPosition> TileMap::getTileFreeBorders(int32_t x, int32_t y, bool onlyFree,
                                                         bool onlyOrthogonal) const {
    std::vector<TileMapPosition> out;
    for (int32_t dx = -1; dx <= 1; ++dx)
        for (int32_t dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            if (onlyOrthogonal && dx != 0 && dy != 0) continue;
            if (!checkPositionInMap(x + dx, y + dy)) continue;
            if (onlyFree && isTileAtPosition(x + dx, y + dy)) continue;
            out.push_back({x + dx, y + dy});
        }
    return out;
}

// Restores flags only: links, distances and alpha keep their values.
void TileMap::reset() {
    for (const ruv::Ref<Tile>& t : map_) {
        if (!t) continue;
        if (MapObject* o = t->getMapObject()) o->setEnable(true);
        for (MapObstacle* o : t->getMapObstacles())
            if (o) o->setActive();
    }
}

}  // namespace velmoria::in_the_darkness
