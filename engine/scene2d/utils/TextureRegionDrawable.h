#pragma once
// A texture region stretched to the rectangle. The region is shared, not copied.

#include "engine/scene2d/utils/BaseDrawable.h"
#include "engine/scene2d/utils/TransformDrawable.h"

namespace ruv::graphics {
class Color;
class Texture;
}  // namespace ruv::graphics

namespace ruv::g2d {
class TextureRegion;
}

namespace ruv::scene2d::utils {

class TextureRegionDrawable : public BaseDrawable, public TransformDrawable {
public:
    using Color = graphics::Color;
    using Texture = graphics::Texture;
    using TextureRegion = g2d::TextureRegion;

    TextureRegionDrawable();
    // A region covering the whole texture.
    explicit TextureRegionDrawable(const Ref<Texture>& texture);
    explicit TextureRegionDrawable(const Ref<TextureRegion>& region);
    // The BaseDrawable copy, then the other's region (minimum size back to the region's).
    TextureRegionDrawable(const TextureRegionDrawable& drawable);
    ~TextureRegionDrawable() override;

    void draw(Batch& batch, float x, float y, float width, float height) override;
    void draw(Batch& batch, float x, float y, float originX, float originY, float width, float height, float scaleX,
              float scaleY, float rotation) override;
    // Sets the minimum size to the region's size; null keeps the sizes.
    virtual void setRegion(const Ref<TextureRegion>& region);
    virtual const Ref<TextureRegion>& getRegion() const { return region; }
    // A SpriteDrawable (TiledDrawable answers a tiled copy) tinted with the colour.
    virtual Ref<Drawable> tint(const Color& tint);

private:
    Ref<TextureRegion> region;
};

}  // namespace ruv::scene2d::utils
