#pragma once
// One floor: an X by Y grid of rooms, (0, 0) top-left, y growing downwards.

#include "engine/utils/lang/Object.h"
#include "games/in_the_darkness/model/Tile.h"

#include <vector>

namespace velmoria::in_the_darkness {

class TileMap : public ruv::Object {
public:
    TileMap(int32_t mapXSize, int32_t mapYSize);

    int32_t getMapXSize() const noexcept { return xSize_; }
    int32_t getMapYSize() const noexcept { return ySize_; }
    const TileMapPosition& getMapStartPosition() const noexcept { return start_; }
    void setMapStartPosition(TileMapPosition p) noexcept { start_ = p; }
    const TileMapPosition& getMapFinishPosition() const noexcept { return finish_; }
    void setMapFinishPosition(TileMapPosition p) noexcept { finish_ = p; }

    bool checkPositionInMap(int32_t x, int32_t y) const noexcept { return x >= 0 && x < xSize_ && y >= 0 && y < ySize_; }
    // False outside the grid. Links the tile to the neighbours whose facing doors match;
    // a previous occupant is not unlinked. A null tile empties the slot.
    bool addTileAtPosition(int32_t x, int32_t y, const ruv::Ref<Tile>& tile);
    bool addTileAtPosition(TileMapPosition p, const ruv::Ref<Tile>& tile) {
        return addTileAtPosition(p.positionX, p.positionY, tile);
    }
    // Unlinks the occupant on all four sides and empties the slot.
    void removeTileAtPosition(int32_t x, int32_t y);
    Tile* getTileAtPosition(int32_t x, int32_t y) const noexcept {
        return checkPositionInMap(x, y) ? map_[index(x, y)].get() : nullptr;
    }
    Tile* getTileAtPosition(TileMapPosition p) const noexcept { return getTileAtPosition(p.positionX, p.positionY); }
    bool isTileAtPosition(int32_t x, int32_t y) const noexcept { return getTileAtPosition(x, y) != nullptr; }
    // Surrounding positions, dx outer and dy inner from -1 to 1.
    std::vector<TileMapPosition> getTileFreeBorders(int32_t x, int32_t y, bool onlyFree, bool onlyOrthogonal) const;
    // Every object enabled and every obstacle active again.
    void reset();

private:
    size_t index(int32_t x, int32_t y) const noexcept { return size_t(x) * size_t(ySize_) + size_t(y); }
    int32_t xSize_, ySize_;
    std::vector<ruv::Ref<Tile>> map_;
    // Tiles put out of a slot without unlinking stay alive with the map, so the
    // neighbours' back links to them never dangle.
    std::vector<ruv::Ref<Tile>> replaced_;
    TileMapPosition start_, finish_;
};

}  // namespace velmoria::in_the_darkness
