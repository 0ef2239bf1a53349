/*
 * Converts texel rectangles to normalised texture coordinates and back, keeping the whole-texel
 * size in step. The texture is stored first, and the setRegion overloads then funnel into the one
 * taking four floats. That order matters because the conversions need the texture's size and throw
 * while no texture is set. The single-edge setters recompute the size on their axis from the
 * opposite edge, which stays put. split reads the region back as texels and cuts it into new
 * regions on the same texture.
 */
#include "engine/g2d/TextureRegion.h"

#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <cmath>
#include <utility>

namespace ruv::g2d {

namespace {
// Halves go up: floor(x + 0.5).
int32_t rounded(float x) { return num::round(x); }
}  // namespace

TextureRegion::TextureRegion(const Ref<Texture>& texture) {
    if (!texture) throw ArgumentError(u"texture cannot be null.");
    this->texture = texture;
    setRegion(0, 0, texture->getWidth(), texture->getHeight());
}

// A null texture is not checked here; it surfaces as the NullPointerError from textureWidth, not
// the ArgumentError of the whole-texture constructor.
TextureRegion::TextureRegion(const Ref<Texture>& texture, int32_t width, int32_t height) {
    this->texture = texture;
    setRegion(0, 0, width, height);
}

TextureRegion::TextureRegion(const Ref<Texture>& texture, int32_t x, int32_t y, int32_t width, int32_t height) {
    this->texture = texture;
    setRegion(x, y, width, height);
}

TextureRegion::TextureRegion(const Ref<Texture>& texture, float u, float v, float u2, float v2) {
    this->texture = texture;
    setRegion(u, v, u2, v2);
}

// Starts from a fresh Object and an empty opaqueNote, so only the texture and rectangle come from
// the other region. As in every constructor here, the virtual setRegion call resolves to this
// class's version, not to a subclass override.
TextureRegion::TextureRegion(const TextureRegion& region) : Object() { setRegion(region); }

TextureRegion::TextureRegion(const TextureRegion& region, int32_t x, int32_t y, int32_t width, int32_t height) {
    setRegion(region, x, y, width, height);
}

// Returned as float so that dividing a texel count by it keeps the fraction.
float TextureRegion::textureWidth() const {
    if (!texture) throw NullPointerError(u"texture is not set.");
    return static_cast<float>(texture->getWidth());
}

float TextureRegion::textureHeight() const {
    if (!texture) throw NullPointerError(u"texture is not set.");
    return static_cast<float>(texture->getHeight());
}

void TextureRegion::setRegion(const Ref<Texture>& texture) {
    this->texture = texture;
    if (!texture) throw NullPointerError(u"texture cannot be null.");
    setRegion(0, 0, texture->getWidth(), texture->getHeight());
}

void TextureRegion::setRegion(int32_t x, int32_t y, int32_t width, int32_t height) {
    float invTexWidth = 1.0f / textureWidth();
    float invTexHeight = 1.0f / textureHeight();
    // A negative width puts u2 left of u, which is what marks the flip: x 10 and width -4 on a
    // 64-texel texture give u = 10/64 and u2 = 6/64.
    setRegion(static_cast<float>(x) * invTexWidth, static_cast<float>(y) * invTexHeight,
              static_cast<float>(num::wadd(x, width)) * invTexWidth,
              static_cast<float>(num::wadd(y, height)) * invTexHeight);
    // Replaces the sizes the float overload has just rounded from coordinates with the exact
    // integers, sign dropped, so this must come after that call.
    regionWidth = width < 0 ? num::wneg(width) : width;
    regionHeight = height < 0 ? num::wneg(height) : height;
}

void TextureRegion::setRegion(float u, float v, float u2, float v2) {
    float texWidth = textureWidth(), texHeight = textureHeight();
    // Measured before the one-texel adjustment below, which would otherwise halve the measured
    // span. fabs keeps the size positive for flipped regions.
    regionWidth = rounded(std::fabs(u2 - u) * texWidth);
    regionHeight = rounded(std::fabs(v2 - v) * texHeight);
    // A single texel is sampled from its centre, away from its neighbours.
    if (regionWidth == 1 && regionHeight == 1) {
        // On a 64-texel-wide texture, texel 10 goes from 10/64..11/64 to 10.25/64..10.75/64.
        // getRegionX still reports 10, since 10.25 rounds down.
        float adjustX = 0.25f / texWidth;
        u += adjustX;
        u2 -= adjustX;
        float adjustY = 0.25f / texHeight;
        v += adjustY;
        v2 -= adjustY;
    }
    this->u = u;
    this->v = v;
    this->u2 = u2;
    this->v2 = v2;
}

void TextureRegion::setRegion(const TextureRegion& region) {
    texture = region.texture;
    setRegion(region.u, region.v, region.u2, region.v2);
}

void TextureRegion::setRegion(const TextureRegion& region, int32_t x, int32_t y, int32_t width, int32_t height) {
    texture = region.texture;
    // The offset counts from the other region's u, v corner: a region at x 32 with offset 8 starts
    // at 40. Nothing clips the result to the other region's bounds.
    setRegion(num::wadd(region.getRegionX(), x), num::wadd(region.getRegionY(), y), width, height);
}

void TextureRegion::setU(float u) {
    this->u = u;
    regionWidth = rounded(std::fabs(u2 - u) * textureWidth());
}

void TextureRegion::setV(float v) {
    this->v = v;
    regionHeight = rounded(std::fabs(v2 - v) * textureHeight());
}

void TextureRegion::setU2(float u2) {
    this->u2 = u2;
    regionWidth = rounded(std::fabs(u2 - u) * textureWidth());
}

void TextureRegion::setV2(float v2) {
    this->v2 = v2;
    regionHeight = rounded(std::fabs(v2 - v) * textureHeight());
}

// Rounds instead of truncating because u times the width can land just below the intended whole
// number.
int32_t TextureRegion::getRegionX() const { return rounded(u * textureWidth()); }
int32_t TextureRegion::getRegionY() const { return rounded(v * textureHeight()); }

// Moves only the u edge, so the width changes too: a region from 10 to 30 set to x 14 shrinks from
// 20 texels to 16.
void TextureRegion::setRegionX(int32_t x) { setU(static_cast<float>(x) / textureWidth()); }
void TextureRegion::setRegionY(int32_t y) { setV(static_cast<float>(y) / textureHeight()); }

void TextureRegion::setRegionWidth(int32_t width) {
    // When flipped, u is the larger coordinate, so u moves and u2 is the anchor: with u2 at 10/64,
    // a width of 5 puts u at 15/64.
    if (isFlipX()) setU(u2 + static_cast<float>(width) / textureWidth());
    else setU2(u + static_cast<float>(width) / textureWidth());
}

void TextureRegion::setRegionHeight(int32_t height) {
    if (isFlipY()) setV(v2 + static_cast<float>(height) / textureHeight());
    else setV2(v + static_cast<float>(height) / textureHeight());
}

// The sizes need no update, since they are absolute distances between the swapped edges.
void TextureRegion::flip(bool x, bool y) {
    if (x) std::swap(u, u2);
    if (y) std::swap(v, v2);
}

void TextureRegion::scroll(float xAmount, float yAmount) {
    if (xAmount != 0) {
        float texWidth = textureWidth();
        // Kept signed, so a flipped region is still flipped after the scroll.
        float width = (u2 - u) * texWidth;
        // Amounts are fractions of the texture, not texels: u 0.75 scrolled by 0.5 becomes 0.25.
        // Only u is wrapped; u2 follows at the old distance and may pass 1, as when 0.75..1
        // scrolled by 0.125 becomes 0.875..1.125.
        u = std::fmod(u + xAmount, 1.0f);
        u2 = u + width / texWidth;
    }
    if (yAmount != 0) {
        float texHeight = textureHeight();
        float height = (v2 - v) * texHeight;
        v = std::fmod(v + yAmount, 1.0f);
        v2 = v + height / texHeight;
    }
}

TextureRegion::Grid TextureRegion::split(int32_t tileWidth, int32_t tileHeight) {
    int32_t x = getRegionX();
    int32_t y = getRegionY();
    int32_t width = regionWidth;
    int32_t height = regionHeight;
    // Whole tiles only: a 100 by 70 region cut into 32 by 32 tiles gives 2 rows and 3 columns.
    int32_t rows = num::idiv(height, tileHeight);
    int32_t cols = num::idiv(width, tileWidth);
    int32_t startX = x;
    // A negative count is clamped to 0 because the cast to size_t would turn it into a huge size.
    Grid tiles(static_cast<size_t>(rows < 0 ? 0 : rows));
    for (auto& row : tiles) {
        x = startX;
        row.reserve(static_cast<size_t>(cols < 0 ? 0 : cols));
        for (int32_t col = 0; col < cols; col++, x += tileWidth)
            row.push_back(make<TextureRegion>(texture, x, y, tileWidth, tileHeight));
        y += tileHeight;
    }
    return tiles;
}

TextureRegion::Grid TextureRegion::split(const Ref<Texture>& texture, int32_t tileWidth, int32_t tileHeight) {
    // A temporary is enough, since each tile holds its own texture reference and none refers back
    // to this region.
    TextureRegion region(texture);
    return region.split(tileWidth, tileHeight);
}

}  // namespace ruv::g2d
