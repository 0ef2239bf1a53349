#pragma once
// A tile that always shows the same region.

#include "engine/g2d/maps/tiled/TiledMapTile.h"

namespace ruv::g2d::maps {

class StaticTiledMapTile : public TiledMapTile {
public:
    explicit StaticTiledMapTile(const Ref<TextureRegion>& textureRegion);
    // Takes the other tile's region, id and objects (the same list) and a copy of its
    // properties; offsets and blend mode start afresh.
    StaticTiledMapTile(const StaticTiledMapTile& copy);
    StaticTiledMapTile& operator=(const StaticTiledMapTile&) = delete;

    int32_t getId() const override { return id; }
    void setId(int32_t id) override { this->id = id; }
    BlendMode getBlendMode() const override { return blendMode; }
    void setBlendMode(BlendMode blendMode) override { this->blendMode = blendMode; }
    const Ref<TextureRegion>& getTextureRegion() const override { return textureRegion; }
    void setTextureRegion(const Ref<TextureRegion>& textureRegion) override { this->textureRegion = textureRegion; }
    float getOffsetX() const override { return offsetX; }
    void setOffsetX(float offsetX) override { this->offsetX = offsetX; }
    float getOffsetY() const override { return offsetY; }
    void setOffsetY(float offsetY) override { this->offsetY = offsetY; }
    const Ref<MapProperties>& getProperties() override;
    const Ref<MapObjects>& getObjects() override;

private:
    int32_t id = 0;
    BlendMode blendMode = BlendMode::ALPHA;
    Ref<MapProperties> properties;
    Ref<MapObjects> objects;
    Ref<TextureRegion> textureRegion;
    float offsetX = 0, offsetY = 0;
};

}  // namespace ruv::g2d::maps
