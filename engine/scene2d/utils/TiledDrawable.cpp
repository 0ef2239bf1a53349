/*
 * Fills a rectangle with copies of a region at a fixed scale instead of stretching it. Whole tiles
 * are drawn first, then the cut tiles of the right edge, the top-right corner and the top edge,
 * whose texture coordinates are shortened to match. The tint is applied through the batch colour,
 * which is put back at the end.
 */
#include "engine/scene2d/utils/TiledDrawable.h"

#include "engine/g2d/Batch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::scene2d::utils {

TiledDrawable::TiledDrawable() = default;

TiledDrawable::TiledDrawable(const Ref<TextureRegion>& region) : TextureRegionDrawable(region) {}

TiledDrawable::TiledDrawable(const TextureRegionDrawable& drawable) : Drawable(), TextureRegionDrawable(drawable) {}

// Colour and scale are not taken over here, so their member initialisers apply.
TiledDrawable::TiledDrawable(const TiledDrawable& drawable)
    : Drawable(), TextureRegionDrawable(static_cast<const TextureRegionDrawable&>(drawable)) {}

void TiledDrawable::draw(Batch& batch, float x, float y, float width, float height) {
    const TextureRegion& region = *requireNonNull(getRegion().get(), u"region");
    // Tile size in drawing units: a 32 pixel region at scale 2 covers 64.
    float regionWidth = static_cast<float>(region.getRegionWidth()) * scale;
    float regionHeight = static_cast<float>(region.getRegionHeight()) * scale;
    // Tiles without size would never fill the area.
    if (!(regionWidth > 0 && regionHeight > 0)) return;

    // Saved only once drawing is certain, so the early return above has nothing to restore.
    float oldColor = batch.getPackedColor();
    Color tinted = batch.getColor();
    batch.setColor(tinted.mul(color));
    // For 32x32 tiles on a 100x70 area, 3 columns and 2 rows fit whole, leaving strips 4 wide and
    // 6 high.
    int32_t fullX = num::f2i(width / regionWidth);
    int32_t fullY = num::f2i(height / regionHeight);
    float remainingX = width - regionWidth * static_cast<float>(fullX);
    float remainingY = height - regionHeight * static_cast<float>(fullY);
    auto colX = [&](int32_t column) { return x + static_cast<float>(column) * regionWidth; };
    auto rowY = [&](int32_t row) { return y + static_cast<float>(row) * regionHeight; };

    for (int32_t column = 0; column < fullX; column++)
        for (int32_t row = 0; row < fullY; row++) batch.draw(region, colX(column), rowY(row), regionWidth, regionHeight);

    const Ref<Texture>& texture = region.getTexture();
    float u = region.getU();
    float v2 = region.getV2();
    // V grows downwards, so the cut tile starts at the bottom edge v2 and goes up. Dividing by the
    // scale turns drawing units back into texture pixels: 36 units at scale 2 are 18 pixels.
    float vTop = v2 - remainingY / (static_cast<float>(texture->getHeight()) * scale);
    if (remainingX > 0) {
        // Right edge: the left part of the region.
        float uRight = u + remainingX / (static_cast<float>(texture->getWidth()) * scale);
        // The strips pass v2 for the lower edge and the smaller V for the upper one, which keeps
        // the picture upright.
        float v = region.getV();
        float edgeX = colX(fullX);
        for (int32_t row = 0; row < fullY; row++)
            batch.draw(texture, edgeX, rowY(row), remainingX, regionHeight, u, v2, uRight, v);
        // Top-right corner: the bottom-left part of the region.
        if (remainingY > 0) batch.draw(texture, edgeX, rowY(fullY), remainingX, remainingY, u, v2, uRight, vTop);
    }
    // Covers the whole columns only, since the corner was drawn with the right edge. An area
    // smaller than one tile both ways gets just that corner.
    if (remainingY > 0) {
        // Top edge: the bottom part of the region.
        float u2 = region.getU2();
        for (int32_t column = 0; column < fullX; column++)
            batch.draw(texture, colX(column), rowY(fullY), regionWidth, remainingY, u, v2, u2, vTop);
    }

    batch.setPackedColor(oldColor);
}

// Replaces the inherited version, which would stretch a single region over the rectangle.
void TiledDrawable::draw(Batch&, float, float, float, float, float, float, float, float, float) {
    throw UnsupportedOperationError();
}

Ref<Drawable> TiledDrawable::tint(const Color& tint) {
    // The copy runs setRegion, so the minimum size returns to the region's.
    auto drawable = make<TiledDrawable>(static_cast<const TextureRegionDrawable&>(*this));
    // The tint replaces this drawable's colour and is not multiplied with it.
    drawable->color.set(tint);
    drawable->copyPaddings(*this);
    return drawable;
}

}  // namespace ruv::scene2d::utils
