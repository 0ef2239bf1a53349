#pragma once
// A region repeated from the lower-left corner; partial tiles along the right and top
// edges show the left and bottom parts of the region. The region must be positive in
// size and the scale positive.

#include "engine/graphics/Color.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"

namespace ruv::scene2d::utils {

class TiledDrawable : public TextureRegionDrawable {
public:
    TiledDrawable();
    explicit TiledDrawable(const Ref<TextureRegion>& region);
    // Both copies take the region drawable's part only: white colour, scale 1.
    explicit TiledDrawable(const TextureRegionDrawable& drawable);
    TiledDrawable(const TiledDrawable& drawable);

    void draw(Batch& batch, float x, float y, float width, float height) override;
    // UnsupportedOperationError: tiles are not drawn transformed.
    void draw(Batch& batch, float x, float y, float originX, float originY, float width, float height, float scaleX,
              float scaleY, float rotation) override;

    // The tiles' tint, changed in place.
    virtual Color& getColor() { return color; }
    virtual void setScale(float scale) { this->scale = scale; }
    virtual float getScale() const { return scale; }
    // A TiledDrawable (scale 1) with the tint as colour.
    Ref<Drawable> tint(const Color& tint) override;

private:
    Color color{1, 1, 1, 1};
    float scale = 1;
};

}  // namespace ruv::scene2d::utils
