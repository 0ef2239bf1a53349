/*
 * Bounds-checked access to a grid of shared cells whose size is fixed at construction.
 */
#include "engine/g2d/maps/tiled/TiledMapTileLayer.h"

#include "engine/utils/lang/Numbers.h"

namespace ruv::g2d::maps {

namespace {
int32_t checkedSize(int32_t value, const char16_t* name) {
    if (value < 0) throw ArgumentError(String(name) + u" must be >= 0: " + num::toString(value));
    return value;
}
}  // namespace

// width and height are declared before cells, so their checks run first and a negative size throws
// before the casts could turn it into a huge count.
TiledMapTileLayer::TiledMapTileLayer(int32_t width, int32_t height, int32_t tileWidth, int32_t tileHeight)
    : width(checkedSize(width, u"width")),
      height(checkedSize(height, u"height")),
      tileWidth(tileWidth),
      tileHeight(tileHeight),
      cells(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

const Ref<TiledMapTileLayer::Cell>& TiledMapTileLayer::getCell(int32_t x, int32_t y) const {
    // Handed out by reference, so it must outlive the call.
    static const Ref<Cell> none;
    if (!inside(x, y)) return none;
    return cells[index(x, y)];
}

void TiledMapTileLayer::setCell(int32_t x, int32_t y, const Ref<Cell>& cell) {
    if (!inside(x, y)) return;
    cells[index(x, y)] = cell;
}

}  // namespace ruv::g2d::maps
