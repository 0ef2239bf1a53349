#pragma once
// A layer showing one picture with its bottom-left corner at (x, y) in map units.

#include "engine/g2d/TextureRegion.h"
#include "engine/g2d/maps/MapLayer.h"

namespace ruv::g2d::maps {

class TiledMapImageLayer : public MapLayer {
public:
    TiledMapImageLayer(const Ref<TextureRegion>& region, float x, float y) : region(region), x(x), y(y) {}

    virtual const Ref<TextureRegion>& getTextureRegion() const { return region; }
    virtual void setTextureRegion(const Ref<TextureRegion>& region) { this->region = region; }
    virtual float getX() const { return x; }
    virtual void setX(float x) { this->x = x; }
    virtual float getY() const { return y; }
    virtual void setY(float y) { this->y = y; }

private:
    Ref<TextureRegion> region;
    float x, y;
};

}  // namespace ruv::g2d::maps
