/*
 * Draws a sprite as a widget background by moving the sprite itself onto the target rectangle.
 * Both draw methods go through drawTinted, which multiplies in the batch colour for one draw and
 * then restores the sprite's own colour. Position, origin, rotation and scale are not restored, so
 * a draw sets the ones it depends on. The tint path works on a copy, leaving this drawable's
 * sprite as it was.
 */
#include "engine/scene2d/utils/SpriteDrawable.h"

#include "engine/g2d/Batch.h"
#include "engine/g2d/Sprite.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/graphics/Color.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::scene2d::utils {

namespace {

// Draws the sprite tinted by the batch colour and puts its own colour back.
template <class Place>
void drawTinted(g2d::Sprite& sprite, g2d::Batch& batch, Place place) {
    // A reference into the sprite, so the old value is packed before setColor overwrites it.
    graphics::Color& spriteColor = sprite.getColor();
    float oldColor = spriteColor.toFloatBits();
    // mul changes the colour it is called on, so it works on this copy.
    graphics::Color tinted = spriteColor;
    sprite.setColor(tinted.mul(batch.getColor()));
    place(sprite);
    sprite.draw(batch);
    sprite.setPackedColor(oldColor);
}

}  // namespace

SpriteDrawable::SpriteDrawable() = default;

SpriteDrawable::SpriteDrawable(const Ref<Sprite>& sprite) { setSprite(sprite); }

// The sizes copied by BaseDrawable are replaced by the sprite's. Copying a drawable that has no
// sprite yet raises the ArgumentError from setSprite.
SpriteDrawable::SpriteDrawable(const SpriteDrawable& drawable)
    : Drawable(), BaseDrawable(static_cast<const Drawable&>(drawable)), TransformDrawable() {
    setSprite(drawable.sprite);
}

SpriteDrawable::~SpriteDrawable() = default;

void SpriteDrawable::draw(Batch& batch, float x, float y, float width, float height) {
    drawTinted(*requireNonNull(sprite.get(), u"sprite"), batch, [&](Sprite& s) {
        // Clears what an earlier transformed draw may have left on the sprite.
        s.setRotation(0);
        s.setScale(1, 1);
        s.setBounds(x, y, width, height);
    });
}

void SpriteDrawable::draw(Batch& batch, float x, float y, float originX, float originY, float width, float height,
                          float scaleX, float scaleY, float rotation) {
    drawTinted(*requireNonNull(sprite.get(), u"sprite"), batch, [&](Sprite& s) {
        s.setOrigin(originX, originY);
        s.setRotation(rotation);
        s.setScale(scaleX, scaleY);
        s.setBounds(x, y, width, height);
    });
}

void SpriteDrawable::setSprite(const Ref<Sprite>& sprite) {
    if (!sprite) throw ArgumentError(u"sprite cannot be null.");
    this->sprite = sprite;
    setMinWidth(sprite->getWidth());
    setMinHeight(sprite->getHeight());
}

Ref<SpriteDrawable> SpriteDrawable::tint(const Color& tint) {
    Ref<Sprite> copy;
    // Copying an AtlasSprite as a plain Sprite would slice it, so its own type is kept.
    if (auto* atlasSprite = dynamic_cast<const g2d::TextureAtlas::AtlasSprite*>(sprite.get()))
        copy = make<g2d::TextureAtlas::AtlasSprite>(*atlasSprite);
    else
        copy = make<Sprite>(*sprite);
    return tinted(copy, tint, *this);
}

Ref<SpriteDrawable> SpriteDrawable::tinted(const Ref<Sprite>& copy, const Color& tint, const Drawable& source) {
    copy->setColor(tint);
    // Must come before the drawable is made, because its constructor takes the minimum size from
    // the sprite: a 64x32 sprite under a 40x20 source gives a 40x20 minimum.
    copy->setSize(source.getMinWidth(), source.getMinHeight());
    auto drawable = make<SpriteDrawable>(copy);
    drawable->copyPaddings(source);
    return drawable;
}

}  // namespace ruv::scene2d::utils
