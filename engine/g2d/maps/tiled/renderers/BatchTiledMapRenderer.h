#pragma once
// What the tiled map renderers share: the walk over visible layers, image layers culled
// against the view, the layer opacity on the batch colour, and one begin/end of the
// batch per render (which also moves the animated tiles' clock). Subclasses draw the
// tile layers. Every step goes through its virtual slot, so a subclass can replace any.
// Rendering thread only: the scratch quad and rectangles belong to the renderer.

#include "engine/backend_ios/core/Disposable.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/maps/tiled/TiledMap.h"
#include "engine/g2d/maps/tiled/TiledMapRenderer.h"
#include "engine/math/Rectangle.h"

namespace ruv::g2d::maps {

class BatchTiledMapRenderer : public TiledMapRenderer, public backend::Disposable {
public:
    // Floats per quad.
    static constexpr int32_t NUM_VERTICES = 20;

    // Without a batch the renderer makes a SpriteBatch of the default size and disposes
    // it with itself; a given batch stays the caller's.
    explicit BatchTiledMapRenderer(const Ref<TiledMap>& map);
    BatchTiledMapRenderer(const Ref<TiledMap>& map, float unitScale);
    BatchTiledMapRenderer(const Ref<TiledMap>& map, const Ref<Batch>& batch);
    BatchTiledMapRenderer(const Ref<TiledMap>& map, float unitScale, const Ref<Batch>& batch);

    virtual const Ref<TiledMap>& getMap() const { return map; }
    virtual void setMap(const Ref<TiledMap>& map) { this->map = map; }
    // World units per map unit.
    virtual float getUnitScale() const { return unitScale; }
    virtual const Ref<Batch>& getBatch() const { return batch; }
    // The renderer's own rectangle.
    virtual math::Rectangle& getViewBounds() { return viewBounds; }

    // The bounding box of the camera's view, turned with its up vector.
    void setView(const graphics::OrthographicCamera& camera) override;
    void setView(const math::Matrix4& projectionMatrix, float x, float y, float width, float height) override;
    void render() override;
    // IndexError for an index outside the layer list.
    void render(std::span<const int32_t> layers) override;
    void renderObjects(MapLayer& layer) override;
    // Draws nothing; for subclasses that draw objects.
    void renderObject(MapObject& object) override;
    void renderImageLayer(TiledMapImageLayer& layer) override;
    // Disposes the batch only when the renderer made it.
    void dispose() override;

protected:
    virtual void renderMapLayer(MapLayer& layer);
    virtual void beginRender();
    virtual void endRender();
    // The batch colour with its alpha times the layer's opacity, packed.
    float layerColor(const MapLayer& layer) const;
    // Writes the scratch quad (x1, y1) to (x2, y2) over the region, unturned.
    void setQuad(float x1, float y1, float x2, float y2, float color, const TextureRegion& region);
    // Hands the scratch quad to the batch.
    void drawQuad(const TextureRegion& region);

    Ref<TiledMap> map;
    float unitScale;
    Ref<Batch> batch;
    math::Rectangle viewBounds;
    math::Rectangle imageBounds;
    bool ownsBatch;
    float vertices[NUM_VERTICES] = {};
};

}  // namespace ruv::g2d::maps
