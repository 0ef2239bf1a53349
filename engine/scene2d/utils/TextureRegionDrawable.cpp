/*
 * Draws a texture region stretched over a rectangle, handing the region straight to the batch
 * without changing it. Setting a region also sets the minimum size, so the constructors that take
 * a texture, a region or another drawable all go through setRegion. Tinting turns the region into
 * a new sprite and leaves the rest to SpriteDrawable::tinted.
 */
#include "engine/scene2d/utils/TextureRegionDrawable.h"

#include "engine/g2d/Batch.h"
#include "engine/g2d/Sprite.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Color.h"
#include "engine/scene2d/utils/SpriteDrawable.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::scene2d::utils {

TextureRegionDrawable::TextureRegionDrawable() = default;

TextureRegionDrawable::TextureRegionDrawable(const Ref<Texture>& texture) {
    setRegion(make<TextureRegion>(texture));
}

TextureRegionDrawable::TextureRegionDrawable(const Ref<TextureRegion>& region) { setRegion(region); }

// A source without a region still copies: setRegion then leaves the sizes that BaseDrawable took
// over.
TextureRegionDrawable::TextureRegionDrawable(const TextureRegionDrawable& drawable)
    : Drawable(), BaseDrawable(static_cast<const Drawable&>(drawable)), TransformDrawable() {
    setRegion(drawable.region);
}

TextureRegionDrawable::~TextureRegionDrawable() = default;

void TextureRegionDrawable::draw(Batch& batch, float x, float y, float width, float height) {
    batch.draw(*requireNonNull(region.get(), u"region"), x, y, width, height);
}

void TextureRegionDrawable::draw(Batch& batch, float x, float y, float originX, float originY, float width,
                                 float height, float scaleX, float scaleY, float rotation) {
    // Drawing before a region is set is an error, while constructing without one is allowed.
    const TextureRegion& drawn = *requireNonNull(region.get(), u"region");
    batch.draw(drawn, x, y, originX, originY, width, height, scaleX, scaleY, rotation);
}

void TextureRegionDrawable::setRegion(const Ref<TextureRegion>& region) {
    this->region = region;
    // The region's size is in whole pixels, one pixel becoming one unit of minimum size.
    if (region) {
        setMinWidth(static_cast<float>(region->getRegionWidth()));
        setMinHeight(static_cast<float>(region->getRegionHeight()));
    }
}

Ref<Drawable> TextureRegionDrawable::tint(const Color& tint) {
    Ref<g2d::Sprite> sprite;
    // An atlas region gets the matching sprite type, so what that type adds is not lost in a plain
    // Sprite.
    if (auto* atlasRegion = dynamic_cast<const g2d::TextureAtlas::AtlasRegion*>(region.get()))
        sprite = make<g2d::TextureAtlas::AtlasSprite>(*atlasRegion);
    else
        sprite = make<g2d::Sprite>(*region);
    // The sprite is sized to this drawable's minimum size, which may have been changed since
    // setRegion, and not to the region's.
    return SpriteDrawable::tinted(sprite, tint, *this);
}

}  // namespace ruv::scene2d::utils
