#pragma once
// A sprite placed on the rectangle for each draw, tinted by the batch colour. The sprite
// is changed while drawing: do not share it with others drawing at the same time.

#include "engine/scene2d/utils/BaseDrawable.h"
#include "engine/scene2d/utils/TransformDrawable.h"

namespace ruv::graphics {
class Color;
}

namespace ruv::g2d {
class Sprite;
}

namespace ruv::scene2d::utils {

class SpriteDrawable : public BaseDrawable, public TransformDrawable {
public:
    using Color = graphics::Color;
    using Sprite = g2d::Sprite;

    SpriteDrawable();
    explicit SpriteDrawable(const Ref<Sprite>& sprite);
    // The BaseDrawable copy, then the other's sprite (minimum size = the sprite's size).
    SpriteDrawable(const SpriteDrawable& drawable);
    ~SpriteDrawable() override;

    void draw(Batch& batch, float x, float y, float width, float height) override;
    void draw(Batch& batch, float x, float y, float originX, float originY, float width, float height, float scaleX,
              float scaleY, float rotation) override;
    // Required (ArgumentError "sprite cannot be null."); the minimum size becomes its size.
    virtual void setSprite(const Ref<Sprite>& sprite);
    virtual const Ref<Sprite>& getSprite() const { return sprite; }
    // A drawable over a tinted copy of the sprite, sized to this minimum size.
    virtual Ref<SpriteDrawable> tint(const Color& tint);

    // The tints' result: a drawable over the given sprite copy, coloured, sized to the
    // source's minimum size, with the source's paddings.
    static Ref<SpriteDrawable> tinted(const Ref<Sprite>& copy, const Color& tint, const Drawable& source);

private:
    Ref<Sprite> sprite;
};

}  // namespace ruv::scene2d::utils
