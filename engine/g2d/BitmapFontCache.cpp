/*
 * Keeps laid-out text as finished vertex quads, so it can be drawn, moved and recoloured again
 * without a new layout. Adding text checks the layout's glyph pages, makes room and writes 20
 * floats per glyph into the buffer of its page; drawing hands the used part of each buffer to the
 * batch. idx holds the floats in use per page, and what lies beyond is spare room. Caches with
 * several pages also list glyph numbers per page, so that ranges in text order find their quads.
 * Layouts stay stored because tinting starts from their colours.
 */
#include "engine/g2d/BitmapFontCache.h"

#include "engine/g2d/Batch.h"
#include "engine/g2d/BitmapFont.h"
#include "engine/g2d/GlyphLayout.h"
#include "engine/utils/NumberUtils.h"
#include "engine/utils/Pools.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <limits>

namespace ruv::g2d {

using graphics::Color;
using utils::NumberUtils;

namespace {

constexpr int32_t QUAD = 20;  // floats per glyph quad

// Shared by every tint: the design's one scratch colour (main thread only).
Color& tintScratch() {
    static Color color(1, 1, 1, 1);
    return color;
}

// Float offsets of glyph counts, saturated so a wild range is refused by the batch
// instead of wrapping into a plausible one.
int32_t quadFloats(int64_t glyphs) {
    // 214748365 glyphs make 4294967300 floats, which would wrap to 4 in 32 bits; clamped, they
    // become 2147483647.
    const int64_t floats = glyphs * QUAD;
    return static_cast<int32_t>(std::clamp<int64_t>(floats, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

float roundedToWhole(float value) { return static_cast<float>(num::round(value)); }

// Walks a layout's glyphs in order with the colour in force at each, as the colour
// pairs give it. visit(glyph, colourBits) gets the packed ABGR integer of the colour.
template <class Visit>
void forEachGlyph(const GlyphLayout& layout, Visit&& visit) {
    // Pairs are a glyph index, counted across all runs, and a colour: {0, A, 3, B} gives A to
    // glyphs 0 to 2 and B from 3 on. The indices must strictly grow, since only the next one is
    // compared and a missed one would block all later changes. Glyphs before the first pair get
    // colour 0.
    const utils::IntArray& colors = layout.colors;
    int32_t pair = 0;
    int32_t nextChange = colors.size > 0 ? colors.items[0] : -1;
    int32_t colorBits = 0;
    int32_t glyphIndex = 0;
    for (int32_t r = 0; r < layout.runs.size; r++) {
        const GlyphRun& run = *layout.runs.items[r];
        for (int32_t i = 0; i < run.glyphs.size; i++, glyphIndex++) {
            if (glyphIndex == nextChange) {
                colorBits = pair + 1 < colors.size ? colors.items[pair + 1] : colorBits;
                pair += 2;
                nextChange = pair < colors.size ? colors.items[pair] : -1;
            }
            visit(run, i, colorBits);
        }
    }
}

}  // namespace

BitmapFontCache::BitmapFontCache(BitmapFont& font) : BitmapFontCache(font, font.usesIntegerPositions()) {}

BitmapFontCache::BitmapFontCache(BitmapFont& font, bool integerPositions)
    : font(&font), fontHold(&font), integer(integerPositions) {
    const int32_t pages = font.getRegions().size;
    if (pages == 0) throw ArgumentError(String(u"The specified font must contain at least one texture page."));
    pageVertices.resize(static_cast<size_t>(pages));
    idx.assign(static_cast<size_t>(pages), 0);
    // With one page, quad n is glyph n and needs no list. An empty pageGlyphIndices is how
    // addGlyph and setPageCount recognise that case.
    if (pages > 1) pageGlyphIndices.resize(static_cast<size_t>(pages));
    tempGlyphCount.assign(static_cast<size_t>(pages), 0);
}

BitmapFontCache::~BitmapFontCache() = default;

// x and y record moves since clear(), not where text was added: text set at 100 and then given
// position 10 ends up at 110. With integer positions the move is rounded, so x can differ from the
// value asked for.
void BitmapFontCache::setPosition(float x, float y) { translate(x - this->x, y - this->y); }

void BitmapFontCache::translate(float xAmount, float yAmount) {
    if (xAmount == 0 && yAmount == 0) return;
    // Whole steps keep quads that addGlyph rounded on whole coordinates; a move of 0.3 becomes 0.
    if (integer) {
        xAmount = roundedToWhole(xAmount);
        yAmount = roundedToWhole(yAmount);
    }
    x += xAmount;
    y += yAmount;
    for (size_t p = 0; p < pageVertices.size(); p++) {
        float* vertices = pageVertices[p].data();
        for (int32_t i = 0, n = idx[p]; i < n; i += 5) {
            vertices[i] += xAmount;
            vertices[i + 1] += yAmount;
        }
    }
}

// Each quad gets its layout colour times the tint, so a new tint replaces the last one instead of
// multiplying onto it. Quads are found by counting glyphs per page in the order they were added,
// so the stored layouts must still hold the same glyphs.
void BitmapFontCache::tint(const Color& tint) {
    const float newTint = tint.toFloatBits();
    if (currentTint == newTint) return;
    currentTint = newTint;
    std::fill(tempGlyphCount.begin(), tempGlyphCount.end(), 0);
    Color& scratch = tintScratch();
    for (int32_t l = 0; l < layouts.size; l++) {
        int32_t lastBits = 0;
        float packed = 0;
        bool first = true;
        forEachGlyph(*layouts.items[l], [&](const GlyphRun& run, int32_t i, int32_t colorBits) {
            if (first || colorBits != lastBits) {
                first = false;
                lastBits = colorBits;
                Color::abgr8888ToColor(scratch, colorBits);
                packed = scratch.mul(tint).toFloatBits();
            }
            const int32_t page = run.glyphs.items[i]->page;
            // Colour is the third float of a vertex: a page's third quad starts at 40 and has its
            // colours at 42, 47, 52 and 57.
            const size_t offset = static_cast<size_t>(tempGlyphCount[static_cast<size_t>(page)]++) * QUAD + 2;
            float* vertices = pageVertices[static_cast<size_t>(page)].data() + offset;
            vertices[0] = vertices[5] = vertices[10] = vertices[15] = packed;
        });
    }
}

// Replaces the alpha byte and keeps the other three, so text of several colours keeps them. alpha
// must lie in 0 to 1: 0.5 puts 127 in the top byte, while 2 would overflow it.
void BitmapFontCache::setAlphas(float alpha) {
    const int32_t alphaBits = num::shl(num::f2i(254 * alpha), 24);
    float prev = 0, newColor = 0;
    for (size_t p = 0; p < pageVertices.size(); p++) {
        float* vertices = pageVertices[p].data();
        for (int32_t i = 2, n = idx[p]; i < n; i += 5) {
            const float c = vertices[i];
            // Equal neighbours reuse the last conversion. A page's first vertex is converted
            // regardless, since a colour of 0 would match the initial prev before newColor is
            // computed.
            if (c == prev && i != 2) {
                vertices[i] = newColor;
            } else {
                prev = c;
                int32_t rgba = NumberUtils::floatToIntColor(c);
                rgba = (rgba & 0x00FFFFFF) | alphaBits;
                newColor = NumberUtils::intToFloatColor(rgba);
                vertices[i] = newColor;
            }
        }
    }
}

void BitmapFontCache::setColors(float color) {
    for (size_t p = 0; p < pageVertices.size(); p++) {
        float* vertices = pageVertices[p].data();
        for (int32_t i = 2, n = idx[p]; i < n; i += 5) vertices[i] = color;
    }
}

void BitmapFontCache::setColors(const Color& tint) { setColors(tint.toFloatBits()); }

void BitmapFontCache::setColors(float r, float g, float b, float a) {
    // Alpha is the top byte, then blue, green and red: (1, 0.5, 0, 1) gives 0xFF007FFF. Components
    // must lie in 0 to 1, as nothing masks them; a red of 2 gives 510 and spills into green.
    const int32_t bits = num::shl(num::f2i(255 * a), 24) | num::shl(num::f2i(255 * b), 16) |
                         num::shl(num::f2i(255 * g), 8) | num::f2i(255 * r);
    setColors(NumberUtils::intToFloatColor(bits));
}

void BitmapFontCache::setColors(const Color& tint, int32_t start, int32_t end) {
    setColors(tint.toFloatBits(), start, end);
}

void BitmapFontCache::setColors(float color, int32_t start, int32_t end) {
    if (start < 0) throw IndexError(String(u"start can't be < 0: ") + num::toString(start));
    if (pageVertices.size() == 1) {
        float* vertices = pageVertices[0].data();
        // Glyph n starts at float 20n, and end is exclusive: start 2 and end 4 colour floats 42 to
        // 77 in steps of 5. The end is cut to the floats in use, and 64-bit products keep a huge
        // end from wrapping.
        const int64_t n = std::min<int64_t>(static_cast<int64_t>(end) * QUAD, idx[0]);
        for (int64_t i = static_cast<int64_t>(start) * QUAD + 2; i < n; i += 5) vertices[i] = color;
        return;
    }
    for (size_t p = 0; p < pageVertices.size(); p++) {
        float* vertices = pageVertices[p].data();
        const utils::IntArray& indices = pageGlyphIndices[p];
        // Glyph indices grow along a page's list.
        for (int32_t j = 0; j < indices.size; j++) {
            const int32_t glyphIndex = indices.items[j];
            if (glyphIndex >= end) break;
            if (glyphIndex < start) continue;
            float* quad = vertices + static_cast<size_t>(j) * QUAD + 2;
            quad[0] = quad[5] = quad[10] = quad[15] = color;
        }
    }
}

// One batch call per used page, so glyphs are drawn page by page and not in text order, which
// shows where glyphs of different pages overlap.
void BitmapFontCache::draw(Batch& batch) {
    const BitmapFont::Regions& regions = font->getRegions();
    for (size_t p = 0; p < pageVertices.size(); p++) {
        if (idx[p] > 0) batch.draw(regions.get(static_cast<int32_t>(p))->getTexture(), pageVertices[p], 0, idx[p]);
    }
}

void BitmapFontCache::draw(Batch& batch, int32_t start, int32_t end) {
    const BitmapFont::Regions& regions = font->getRegions();
    if (pageVertices.size() == 1) {
        // The range is not cut to the text; the batch checks it against the whole buffer.
        // Subtracting in 64 bits avoids a wrap before quadFloats clamps.
        batch.draw(regions.first()->getTexture(), pageVertices[0], quadFloats(start),
                   quadFloats(static_cast<int64_t>(end) - start));
        return;
    }
    for (size_t p = 0; p < pageVertices.size(); p++) {
        // Glyph numbers grow along the list, so those in range lie side by side and one offset and
        // count cover them. For glyphs 1, 4, 5 and 9 the range 4 to 6 gives offset 1 and count 2,
        // which is floats 20 to 59.
        int32_t offset = -1, count = 0;
        const utils::IntArray& indices = pageGlyphIndices[p];
        for (int32_t j = 0; j < indices.size; j++) {
            const int32_t glyphIndex = indices.items[j];
            if (glyphIndex >= end) break;
            if (glyphIndex < start) continue;
            if (offset == -1) offset = j;
            count++;
        }
        if (offset == -1 || count == 0) continue;
        batch.draw(regions.get(static_cast<int32_t>(p))->getTexture(), pageVertices[p], offset * QUAD, count * QUAD);
    }
}

void BitmapFontCache::draw(Batch& batch, float alphaModulation) {
    if (alphaModulation == 1) {
        draw(batch);
        return;
    }
    // This changes the colour object itself, so its alpha is put back afterwards: 0.8 modulated by
    // 0.5 draws at 0.4. Both setColors calls overwrite every quad, so the text ends up in the
    // cache's colour, whatever colours its layouts or a tint gave it.
    Color& c = getColor();
    const float oldAlpha = c.a;
    c.a *= alphaModulation;
    setColors(c);
    draw(batch);
    c.a = oldAlpha;
    setColors(c);
}

// Layouts obtained by addText return to the pool; those a caller passed in are merely let go. The
// vertex buffers keep their size, with idx at 0 marking them unused, so new text that fits needs
// no allocation.
void BitmapFontCache::clear() {
    x = 0;
    y = 0;
    utils::Pools::freeAll(pooledLayouts, true);
    pooledLayouts.clear();
    layouts.clear();
    for (utils::IntArray& indices : pageGlyphIndices) indices.clear();
    std::fill(idx.begin(), idx.end(), 0);
    glyphCount = 0;
}

Ref<GlyphLayout> BitmapFontCache::setText(CharSequence str, float x, float y) {
    clear();
    return addText(str, x, y);
}

Ref<GlyphLayout> BitmapFontCache::setText(CharSequence str, float x, float y, float targetWidth, int32_t halign,
                                          bool wrap) {
    clear();
    return addText(str, x, y, targetWidth, halign, wrap);
}

Ref<GlyphLayout> BitmapFontCache::setText(CharSequence str, float x, float y, int32_t start, int32_t end,
                                          float targetWidth, int32_t halign, bool wrap) {
    clear();
    return addText(str, x, y, start, end, targetWidth, halign, wrap);
}

Ref<GlyphLayout> BitmapFontCache::setText(CharSequence str, float x, float y, int32_t start, int32_t end,
                                          float targetWidth, int32_t halign, bool wrap, const String& truncate) {
    clear();
    return addText(str, x, y, start, end, targetWidth, halign, wrap, truncate);
}

void BitmapFontCache::setText(const Ref<GlyphLayout>& layout, float x, float y) {
    clear();
    addText(layout, x, y);
}

Ref<GlyphLayout> BitmapFontCache::addText(CharSequence str, float x, float y) {
    return addText(str, x, y, 0, str.length(), 0, GlyphLayout::ALIGN_LEFT, false, String());
}

Ref<GlyphLayout> BitmapFontCache::addText(CharSequence str, float x, float y, float targetWidth, int32_t halign,
                                          bool wrap) {
    return addText(str, x, y, 0, str.length(), targetWidth, halign, wrap, String());
}

Ref<GlyphLayout> BitmapFontCache::addText(CharSequence str, float x, float y, int32_t start, int32_t end,
                                          float targetWidth, int32_t halign, bool wrap) {
    return addText(str, x, y, start, end, targetWidth, halign, wrap, String());
}

Ref<GlyphLayout> BitmapFontCache::addText(CharSequence str, float x, float y, int32_t start, int32_t end,
                                          float targetWidth, int32_t halign, bool wrap, const String& truncate) {
    Ref<GlyphLayout> layout = utils::Pools::obtain<GlyphLayout>();
    // Listed before setText runs, so the next clear() returns the layout to the pool even if
    // setText throws.
    pooledLayouts.add(layout);
    layout->setText(*font, str, start, end, color, targetWidth, halign, wrap, truncate);
    addText(layout, x, y);
    return layout;
}

// Strings and finished layouts both pass through here, so the ascent is added exactly once. The
// layout is kept for tint() and must not change while cached.
void BitmapFontCache::addText(const Ref<GlyphLayout>& layout, float x, float y) {
    if (!layout) throw NullPointerError(String(u"layout cannot be null."));
    addToCache(layout, x, y + font->getData()->ascent);
}

// The span includes spare room; getVertexCount gives the floats in use. Adding text can reallocate
// the buffer and leave an earlier span dangling.
std::span<float> BitmapFontCache::getVertices(int32_t page) {
    if (page < 0 || page >= pageCount()) {
        throw IndexError(String(u"page out of range: ") + num::toString(page) + u" of " + num::toString(pageCount()));
    }
    return pageVertices[static_cast<size_t>(page)];
}

int32_t BitmapFontCache::getVertexCount(int32_t page) const {
    if (page < 0 || page >= pageCount()) {
        throw IndexError(String(u"page out of range: ") + num::toString(page) + u" of " + num::toString(pageCount()));
    }
    return idx[static_cast<size_t>(page)];
}

// addGlyph writes without a bounds check, so all room is made here first. With one page,
// layout.glyphCount must equal the glyphs in its runs; with several, they are counted per page.
void BitmapFontCache::requireGlyphs(const GlyphLayout& layout) {
    if (pageVertices.size() == 1) {
        requirePageGlyphs(0, layout.glyphCount);
        return;
    }
    std::fill(tempGlyphCount.begin(), tempGlyphCount.end(), 0);
    for (int32_t r = 0; r < layout.runs.size; r++) {
        const GlyphRun& run = *layout.runs.items[r];
        for (int32_t i = 0; i < run.glyphs.size; i++) tempGlyphCount[static_cast<size_t>(run.glyphs.items[i]->page)]++;
    }
    for (size_t p = 0; p < tempGlyphCount.size(); p++) requirePageGlyphs(static_cast<int32_t>(p), tempGlyphCount[p]);
}

void BitmapFontCache::requirePageGlyphs(int32_t page, int32_t glyphs) {
    const auto p = static_cast<size_t>(page);
    if (!pageGlyphIndices.empty()) {
        utils::IntArray& indices = pageGlyphIndices[p];
        if (glyphs > indices.size) indices.ensureCapacity(glyphs - indices.size);
    }
    const size_t needed = static_cast<size_t>(idx[p]) + static_cast<size_t>(glyphs) * QUAD;
    std::vector<float>& vertices = pageVertices[p];
    if (vertices.size() < needed) {
        // Exactly the room needed, kept across clear(); only the floats in use carry over.
        std::fill(vertices.begin() + idx[p], vertices.end(), 0.0f);
        vertices.reserve(needed);
        vertices.resize(needed);
    }
}

void BitmapFontCache::setPageCount(int32_t count) {
    const auto n = static_cast<size_t>(count);
    const bool hadIndices = !pageGlyphIndices.empty();
    pageVertices.resize(n);
    idx.resize(n, 0);
    pageGlyphIndices.resize(n);
    if (!hadIndices) {
        // A one-page cache numbered nothing: number the glyphs already on page 0 so the
        // range forms still reach them.
        utils::IntArray& first = pageGlyphIndices[0];
        for (int32_t i = 0, glyphs = idx[0] / QUAD; i < glyphs; i++) first.add(i);
        // One-page caches do not advance glyphCount, so it catches up here: 60 floats are glyphs 0
        // to 2, and the next gets number 3.
        glyphCount = idx[0] / QUAD;
    }
    tempGlyphCount.assign(n, 0);
}

void BitmapFontCache::addToCache(const Ref<GlyphLayout>& layout, float x, float y) {
    if (layout->runs.size == 0) return;
    const int32_t regionCount = font->getRegions().size;
    if (pageCount() < regionCount) setPageCount(regionCount);
    // Every glyph's page must have a region before anything is stored.
    for (int32_t r = 0; r < layout->runs.size; r++) {
        const GlyphRun& run = *layout->runs.items[r];
        for (int32_t i = 0; i < run.glyphs.size; i++) {
            const int32_t page = run.glyphs.items[i]->page;
            if (page < 0 || page >= pageCount()) {
                throw IndexError(String(u"glyph page without a region: ") + num::toString(page));
            }
        }
    }
    layouts.add(layout);
    requireGlyphs(*layout);

    const GlyphRun* currentRun = nullptr;
    float gx = 0, gy = 0;
    int32_t lastBits = 0;
    float packed = 0;
    bool first = true;
    forEachGlyph(*layout, [&](const GlyphRun& run, int32_t i, int32_t colorBits) {
        if (&run != currentRun) {
            currentRun = &run;
            gx = x + run.x;
            gy = y + run.y;
        }
        if (first || colorBits != lastBits) {
            first = false;
            lastBits = colorBits;
            packed = NumberUtils::intToFloatColor(colorBits);
        }
        // Each advance is added before its glyph is placed, so the first one shifts the first
        // glyph: from 100, advances of 1, 8 and 7 place glyphs at 101, 109 and 116.
        gx += run.xAdvances.items[i];
        addGlyph(*run.glyphs.items[i], gx, gy, packed);
    });
    // The new quads carry untinted colours. With the old value kept, repeating the last tint would
    // return early and leave them so.
    currentTint = Color::WHITE_FLOAT_BITS;
}

void BitmapFontCache::addGlyph(const Glyph& glyph, float x, float y, float color) {
    const BitmapFontData& data = *font->getData();
    const float scaleX = data.scaleX, scaleY = data.scaleY;
    x += static_cast<float>(glyph.xoffset) * scaleX;
    y += static_cast<float>(glyph.yoffset) * scaleY;
    float width = static_cast<float>(glyph.width) * scaleX, height = static_cast<float>(glyph.height) * scaleY;
    const float u = glyph.u, u2 = glyph.u2, v = glyph.v, v2 = glyph.v2;

    // Rounding here, not in the running position, keeps errors from adding up: 7.4, 14.8 and 22.2
    // become 7, 15 and 22. Width is rounded apart from x, so a glyph has the same size wherever it
    // stands.
    if (integer) {
        x = roundedToWhole(x);
        y = roundedToWhole(y);
        width = roundedToWhole(width);
        height = roundedToWhole(height);
    }
    const float x2 = x + width, y2 = y + height;

    const auto page = static_cast<size_t>(glyph.page);
    const int32_t offset = idx[page];
    idx[page] += QUAD;
    if (!pageGlyphIndices.empty()) pageGlyphIndices[page].add(glyphCount++);

    float* vertices = pageVertices[page].data() + offset;
    vertices[0] = x;
    vertices[1] = y;
    vertices[2] = color;
    vertices[3] = u;
    vertices[4] = v;

    vertices[5] = x;
    vertices[6] = y2;
    vertices[7] = color;
    vertices[8] = u;
    vertices[9] = v2;

    vertices[10] = x2;
    vertices[11] = y2;
    vertices[12] = color;
    vertices[13] = u2;
    vertices[14] = v2;

    vertices[15] = x2;
    vertices[16] = y;
    vertices[17] = color;
    vertices[18] = u2;
    vertices[19] = v;
}

}  // namespace ruv::g2d
