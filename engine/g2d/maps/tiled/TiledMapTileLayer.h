#pragma once
// A grid of cells, each showing one tile (possibly flipped or turned by quarters).
// Cell (x, y) is column x from the left and row y from the bottom.

#include "engine/g2d/maps/MapLayer.h"
#include "engine/g2d/maps/tiled/TiledMapTile.h"

#include <vector>

namespace ruv::g2d::maps {

class TiledMapTileLayer : public MapLayer {
public:
    class Cell : public Object {
    public:
        static constexpr int32_t ROTATE_0 = 0;
        static constexpr int32_t ROTATE_90 = 1;  // a quarter counter-clockwise
        static constexpr int32_t ROTATE_180 = 2;
        static constexpr int32_t ROTATE_270 = 3;  // a quarter clockwise

        virtual const Ref<TiledMapTile>& getTile() const { return tile; }
        virtual Cell& setTile(const Ref<TiledMapTile>& tile) {
            this->tile = tile;
            return *this;
        }
        virtual bool getFlipHorizontally() const { return flipHorizontally; }
        virtual Cell& setFlipHorizontally(bool flipHorizontally) {
            this->flipHorizontally = flipHorizontally;
            return *this;
        }
        virtual bool getFlipVertically() const { return flipVertically; }
        virtual Cell& setFlipVertically(bool flipVertically) {
            this->flipVertically = flipVertically;
            return *this;
        }
        // Values other than the four constants are kept and draw unturned.
        virtual int32_t getRotation() const { return rotation; }
        virtual Cell& setRotation(int32_t rotation) {
            this->rotation = rotation;
            return *this;
        }

    private:
        Ref<TiledMapTile> tile;
        bool flipHorizontally = false;
        bool flipVertically = false;
        int32_t rotation = ROTATE_0;
    };

    // width x height empty cells of tileWidth x tileHeight map units; ArgumentError for
    // a negative width or height.
    TiledMapTileLayer(int32_t width, int32_t height, int32_t tileWidth, int32_t tileHeight);

    virtual int32_t getWidth() const { return width; }
    virtual int32_t getHeight() const { return height; }
    virtual int32_t getTileWidth() const { return tileWidth; }
    virtual int32_t getTileHeight() const { return tileHeight; }
    // Null outside the grid.
    virtual const Ref<Cell>& getCell(int32_t x, int32_t y) const;
    // Null clears; outside the grid nothing happens.
    virtual void setCell(int32_t x, int32_t y, const Ref<Cell>& cell);

private:
    bool inside(int32_t x, int32_t y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    size_t index(int32_t x, int32_t y) const {
        return static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y);
    }

    int32_t width, height;
    int32_t tileWidth, tileHeight;
    // Column by column: cell (x, y) at x * height + y.
    std::vector<Ref<Cell>> cells;
};

}  // namespace ruv::g2d::maps
