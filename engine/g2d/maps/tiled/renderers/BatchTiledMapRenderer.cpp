/*
 * A render moves the animation clock, begins the batch, sends each visible layer to a draw step
 * chosen by its dynamic type, and ends the batch. setView supplies both the projection and the
 * bounds used for culling, so it belongs before the render it is meant for. Drawing shares one
 * scratch quad: setQuad overwrites it and drawQuad submits it, so each quad must be submitted
 * before the next is written.
 */
#include "engine/g2d/maps/tiled/renderers/BatchTiledMapRenderer.h"

#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/maps/tiled/AnimatedTiledMapTile.h"
#include "engine/g2d/maps/tiled/TiledMapImageLayer.h"
#include "engine/g2d/maps/tiled/TiledMapTileLayer.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/OrthographicCamera.h"

#include <cmath>

namespace ruv::g2d::maps {

BatchTiledMapRenderer::BatchTiledMapRenderer(const Ref<TiledMap>& map) : BatchTiledMapRenderer(map, 1.0f) {}

BatchTiledMapRenderer::BatchTiledMapRenderer(const Ref<TiledMap>& map, float unitScale)
    : map(map), unitScale(unitScale), batch(make<SpriteBatch>()), ownsBatch(true) {}

BatchTiledMapRenderer::BatchTiledMapRenderer(const Ref<TiledMap>& map, const Ref<Batch>& batch)
    : BatchTiledMapRenderer(map, 1.0f, batch) {}

BatchTiledMapRenderer::BatchTiledMapRenderer(const Ref<TiledMap>& map, float unitScale, const Ref<Batch>& batch)
    : map(map), unitScale(unitScale), batch(batch), ownsBatch(false) {}

void BatchTiledMapRenderer::setView(const graphics::OrthographicCamera& camera) {
    batch->setProjectionMatrix(camera.combined);
    const float width = camera.viewportWidth * camera.zoom;
    const float height = camera.viewportHeight * camera.zoom;
    const float upX = std::fabs(camera.up.x), upY = std::fabs(camera.up.y);
    // Size of the upright box around the turned view, for an up vector of length 1. An 800 x 600
    // view stays 800 x 600 with up (0, 1) and becomes 600 x 800 with up (1, 0).
    const float w = width * upY + height * upX;
    const float h = height * upY + width * upX;
    viewBounds.set(camera.position.x - w * 0.5f, camera.position.y - h * 0.5f, w, h);
}

void BatchTiledMapRenderer::setView(const math::Matrix4& projectionMatrix, float x, float y, float width,
                                    float height) {
    batch->setProjectionMatrix(projectionMatrix);
    viewBounds.set(x, y, width, height);
}

void BatchTiledMapRenderer::render() {
    beginRender();
    const MapLayers& layers = *map->getLayers();
    for (int32_t i = 0; i < layers.getCount(); i++) renderMapLayer(*layers.get(i));
    endRender();
}

void BatchTiledMapRenderer::render(std::span<const int32_t> indexes) {
    const MapLayers& layers = *map->getLayers();
    // A bad index found halfway would leave the batch begun, and every later render
    // would fail on its begin: check them all first.
    for (int32_t index : indexes) layers.get(index);
    beginRender();
    // Layers draw in the order given, and a repeated index draws its layer again.
    for (int32_t index : indexes) renderMapLayer(*layers.get(index));
    endRender();
}

void BatchTiledMapRenderer::renderMapLayer(MapLayer& layer) {
    // Returning here for a group hides its whole subtree, whatever the children's own flags say.
    if (!layer.isVisible()) return;
    if (auto* group = dynamic_cast<MapGroupLayer*>(&layer)) {
        const MapLayers& children = *group->getLayers();
        for (int32_t i = 0; i < children.getCount(); i++) {
            MapLayer& child = *children.get(i);
            if (child.isVisible()) renderMapLayer(child);
        }
    } else if (auto* tiles = dynamic_cast<TiledMapTileLayer*>(&layer)) {
        renderTileLayer(*tiles);
    } else if (auto* image = dynamic_cast<TiledMapImageLayer*>(&layer)) {
        renderImageLayer(*image);
    } else {
        // Whatever is not a group, tile or image layer is taken as a layer of objects.
        renderObjects(layer);
    }
}

void BatchTiledMapRenderer::renderObjects(MapLayer& layer) {
    const MapObjects& objects = *layer.getObjects();
    for (int32_t i = 0; i < objects.getCount(); i++) renderObject(*objects.get(i));
}

void BatchTiledMapRenderer::renderObject(MapObject&) {}

// The opacity goes into the vertex colour and the batch's own colour is left alone, so nothing has
// to be restored between layers. A batch alpha of 0.5 and an opacity of 0.5 give 0.25.
float BatchTiledMapRenderer::layerColor(const MapLayer& layer) const {
    const graphics::Color& tint = batch->getColor();
    return graphics::Color::toFloatBits(tint.r, tint.g, tint.b, tint.a * layer.getOpacity());
}

void BatchTiledMapRenderer::setQuad(float x1, float y1, float x2, float y2, float color,
                                    const TextureRegion& region) {
    // V is swapped on purpose: the region's V2 goes to the lower edge y1 and its V to the upper
    // edge y2. The vertices run bottom left, top left, top right, bottom right, with five floats
    // each, which makes the 20 of NUM_VERTICES.
    const float u1 = region.getU(), v1 = region.getV2(), u2 = region.getU2(), v2 = region.getV();
    float* q = vertices;
    q[Batch::X1] = x1, q[Batch::Y1] = y1, q[Batch::C1] = color, q[Batch::U1] = u1, q[Batch::V1] = v1;
    q[Batch::X2] = x1, q[Batch::Y2] = y2, q[Batch::C2] = color, q[Batch::U2] = u1, q[Batch::V2] = v2;
    q[Batch::X3] = x2, q[Batch::Y3] = y2, q[Batch::C3] = color, q[Batch::U3] = u2, q[Batch::V3] = v2;
    q[Batch::X4] = x2, q[Batch::Y4] = y1, q[Batch::C4] = color, q[Batch::U4] = u2, q[Batch::V4] = v1;
}

void BatchTiledMapRenderer::drawQuad(const TextureRegion& region) {
    batch->draw(region.getTexture(), std::span<const float>(vertices), 0, NUM_VERTICES);
}

void BatchTiledMapRenderer::renderImageLayer(TiledMapImageLayer& layer) {
    const float color = layerColor(layer);
    const Ref<TextureRegion>& region = layer.getTextureRegion();
    if (!region) return;
    // Position and pixel size are both scaled to world units: x 10 and a region 64 wide at
    // unitScale 0.5 span 5 to 37.
    const float x1 = layer.getX() * unitScale;
    const float y1 = layer.getY() * unitScale;
    const float x2 = x1 + static_cast<float>(region->getRegionWidth()) * unitScale;
    const float y2 = y1 + static_cast<float>(region->getRegionHeight()) * unitScale;
    imageBounds.set(x1, y1, x2 - x1, y2 - y1);
    if (!viewBounds.contains(imageBounds) && !viewBounds.overlaps(imageBounds)) return;
    setQuad(x1, y1, x2, y2, color, *region);
    drawQuad(*region);
}

void BatchTiledMapRenderer::beginRender() {
    // Read once before any layer is drawn, so an animated tile cannot change frame partway through
    // a render.
    AnimatedTiledMapTile::updateAnimationBaseTime();
    batch->begin();
}

void BatchTiledMapRenderer::endRender() { batch->end(); }

void BatchTiledMapRenderer::dispose() {
    if (ownsBatch) batch->dispose();
}

}  // namespace ruv::g2d::maps
