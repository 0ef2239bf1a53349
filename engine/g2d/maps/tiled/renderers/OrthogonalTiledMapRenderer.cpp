/*
 * The view bounds become a range of columns and rows, and each cell in it with something to draw
 * passes through setQuad, orient and drawQuad in that order. orient works in place on the quad
 * setQuad has just written, so it must run between the other two.
 */
#include "engine/g2d/maps/tiled/renderers/OrthogonalTiledMapRenderer.h"

#include "engine/g2d/maps/tiled/TiledMapTileLayer.h"
#include "engine/utils/lang/Numbers.h"

#include <algorithm>
#include <utility>

namespace ruv::g2d::maps {

namespace {
using MapCell = TiledMapTileLayer::Cell;

// Flips first, then quarter turns of the texture inside the unchanged quad.
void orient(float* q, bool flipX, bool flipY, int32_t rotation) {
    // Exchanging diagonal vertices mirrors the quad: U values (u1, u1, u2, u2) become (u2, u2, u1,
    // u1).
    if (flipX) {
        std::swap(q[Batch::U1], q[Batch::U3]);
        std::swap(q[Batch::U2], q[Batch::U4]);
    }
    if (flipY) {
        std::swap(q[Batch::V1], q[Batch::V3]);
        std::swap(q[Batch::V2], q[Batch::V4]);
    }
    // Each quarter counter-clockwise moves every vertex's texture coordinates one
    // vertex back (vertex 1 takes those of vertex 2); other values draw unturned.
    if (rotation < MapCell::ROTATE_90 || rotation > MapCell::ROTATE_270) return;
    // The copies are needed because the loop below overwrites coordinates it would still have to
    // read: for rotation 1, vertex 4 takes those vertex 1 had at the start.
    float u[4], v[4];
    for (int32_t i = 0; i < 4; i++) u[i] = q[Batch::U1 + 5 * i], v[i] = q[Batch::V1 + 5 * i];
    for (int32_t i = 0; i < 4; i++) {
        q[Batch::U1 + 5 * i] = u[(i + rotation) % 4];
        q[Batch::V1 + 5 * i] = v[(i + rotation) % 4];
    }
}
}  // namespace

void OrthogonalTiledMapRenderer::renderTileLayer(TiledMapTileLayer& layer) {
    const float color = layerColor(layer);
    const int32_t layerWidth = layer.getWidth();
    const int32_t layerHeight = layer.getHeight();
    const float tileW = static_cast<float>(layer.getTileWidth()) * unitScale;
    const float tileH = static_cast<float>(layer.getTileHeight()) * unitScale;
    const float offX = layer.getRenderOffsetX() * unitScale;
    // Negated because rows count upwards here: a positive vertical offset moves the layer down.
    const float offY = -layer.getRenderOffsetY() * unitScale;

    const float vx = viewBounds.x, vy = viewBounds.y, vw = viewBounds.width, vh = viewBounds.height;
    const int32_t col1 = std::max(0, num::f2i((vx - offX) / tileW));
    // Exclusive end; the added tileW takes in a partly visible last column. With tiles 32 wide, no
    // offset and a view from 40 to 140, col1 is 1 and col2 is 172 / 32 = 5, so columns 1 to 4
    // cover 32 to 160.
    const int32_t col2 = std::min(layerWidth, num::f2i((vw + vx + tileW - offX) / tileW));
    const int32_t row1 = std::max(0, num::f2i((vy - offY) / tileH));
    const int32_t row2 = std::min(layerHeight, num::f2i((vh + vy + tileH - offY) / tileH));

    float y = static_cast<float>(row2) * tileH + offY;
    const float xStart = static_cast<float>(col1) * tileW + offX;

    // Unlike col2, row2 is itself visited. When it equals layerHeight, getCell returns null for
    // that row and nothing is drawn.
    for (int32_t row = row2; row >= row1; row--) {
        float x = xStart;
        for (int32_t col = col1; col < col2; col++) {
            const Ref<MapCell>& cell = layer.getCell(col, row);
            const TiledMapTile* tile = cell ? cell->getTile().get() : nullptr;
            // A tile without a region draws nothing, as an empty cell.
            const TextureRegion* region = tile ? tile->getTextureRegion().get() : nullptr;
            if (region) {
                const float x1 = x + tile->getOffsetX() * unitScale;
                const float y1 = y + tile->getOffsetY() * unitScale;
                const float x2 = x1 + static_cast<float>(region->getRegionWidth()) * unitScale;
                const float y2 = y1 + static_cast<float>(region->getRegionHeight()) * unitScale;
                setQuad(x1, y1, x2, y2, color, *region);
                orient(vertices, cell->getFlipHorizontally(), cell->getFlipVertically(), cell->getRotation());
                drawQuad(*region);
            }
            // Empty cells advance x too, which keeps it in step with col.
            x += tileW;
        }
        y -= tileH;
    }
}

}  // namespace ruv::g2d::maps
