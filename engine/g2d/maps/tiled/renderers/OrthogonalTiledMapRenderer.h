#pragma once
// Draws tile layers on a rectangular grid: only the cells in the view, rows from the top
// down and cells left to right, so a lower row covers the row above where tiles overlap.

#include "engine/g2d/maps/tiled/renderers/BatchTiledMapRenderer.h"

namespace ruv::g2d::maps {

class OrthogonalTiledMapRenderer : public BatchTiledMapRenderer {
public:
    using BatchTiledMapRenderer::BatchTiledMapRenderer;

    void renderTileLayer(TiledMapTileLayer& layer) override;
};

}  // namespace ruv::g2d::maps
