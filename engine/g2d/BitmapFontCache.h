#pragma once
// The glyph quads of laid-out text, kept per page texture so that drawing is one raw
// batch draw per page. Labels keep one each and move and tint it every frame. Glyphs
// are numbered in the order they were added since the last clear(); tint() and the
// range forms rely on that order. GL thread only; tint() shares one scratch colour.
//
// A cache keeps its font alive, except the font's own cache (the font holds it).

#include "engine/g2d/BitmapFontData.h"
#include "engine/g2d/GlyphLayout.h"
#include "engine/graphics/Color.h"
#include "engine/utils/Array.h"
#include "engine/utils/IntArray.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <span>
#include <vector>

namespace ruv::g2d {

class Batch;
class BitmapFont;

class BitmapFontCache : public Object {
public:
    using Color = graphics::Color;
    using Layouts = utils::Array<Ref<GlyphLayout>>;

    // Integer positions as the font's.
    explicit BitmapFontCache(BitmapFont& font);
    // ArgumentError when the font has no page region.
    BitmapFontCache(BitmapFont& font, bool integerPositions);
    ~BitmapFontCache() override;
    BitmapFontCache(const BitmapFontCache&) = delete;
    BitmapFontCache& operator=(const BitmapFontCache&) = delete;

    // Moves the glyphs by the difference to how far they have been moved since clear().
    virtual void setPosition(float x, float y);
    virtual void translate(float xAmount, float yAmount);
    // Every glyph's own colour (markup included) times the tint; repeated tints of the
    // same colour do nothing.
    virtual void tint(const Color& tint);
    // Alpha byte truncate(254 * alpha) on every glyph.
    virtual void setAlphas(float alpha);
    virtual void setColors(float color);
    virtual void setColors(const Color& tint);
    virtual void setColors(float r, float g, float b, float a);
    // Glyphs start to end - 1 (0 <= start <= end <= glyphs cached).
    virtual void setColors(const Color& tint, int32_t start, int32_t end);
    virtual void setColors(float color, int32_t start, int32_t end);

    // The colour object new text starts in; cached glyphs keep theirs.
    virtual Color& getColor() { return color; }
    virtual void setColor(const Color& c) { color.set(c); }
    virtual void setColor(float r, float g, float b, float a) { color.set(r, g, b, a); }

    // The batch must be drawing.
    virtual void draw(Batch& batch);
    // Glyphs start to end - 1.
    virtual void draw(Batch& batch, int32_t start, int32_t end);
    // Every glyph drawn in the cache colour at alpha times alphaModulation; afterwards
    // every glyph has the plain cache colour (markup colours are gone).
    virtual void draw(Batch& batch, float alphaModulation);

    // Layouts the cache made go back to the pool; vertex lists keep their room.
    virtual void clear();

    // The text forms take a layout from the pool, valid until the next clear().
    virtual Ref<GlyphLayout> setText(CharSequence str, float x, float y);
    virtual Ref<GlyphLayout> setText(CharSequence str, float x, float y, float targetWidth, int32_t halign,
                                     bool wrap);
    virtual Ref<GlyphLayout> setText(CharSequence str, float x, float y, int32_t start, int32_t end,
                                     float targetWidth, int32_t halign, bool wrap);
    virtual Ref<GlyphLayout> setText(CharSequence str, float x, float y, int32_t start, int32_t end,
                                     float targetWidth, int32_t halign, bool wrap, const String& truncate);
    virtual void setText(const Ref<GlyphLayout>& layout, float x, float y);
    virtual Ref<GlyphLayout> addText(CharSequence str, float x, float y);
    virtual Ref<GlyphLayout> addText(CharSequence str, float x, float y, float targetWidth, int32_t halign,
                                     bool wrap);
    virtual Ref<GlyphLayout> addText(CharSequence str, float x, float y, int32_t start, int32_t end,
                                     float targetWidth, int32_t halign, bool wrap);
    virtual Ref<GlyphLayout> addText(CharSequence str, float x, float y, int32_t start, int32_t end,
                                     float targetWidth, int32_t halign, bool wrap, const String& truncate);
    // The layout stays the caller's; its origin goes to (x, y + ascent), so the top of
    // the first line's capitals of a y-up font is at y.
    virtual void addText(const Ref<GlyphLayout>& layout, float x, float y);

    virtual float getX() const { return x; }
    virtual float getY() const { return y; }
    virtual BitmapFont& getFont() const { return *font; }
    // Applies to glyphs added and moves made afterwards.
    virtual void setUseIntegerPositions(bool use) { integer = use; }
    virtual bool usesIntegerPositions() const { return integer; }
    // Page 0's list.
    virtual std::span<float> getVertices() { return getVertices(0); }
    // The whole list of the page (empty before it first needed room); it may be longer
    // than the floats in use (getVertexCount).
    virtual std::span<float> getVertices(int32_t page);
    virtual int32_t getVertexCount(int32_t page) const;
    virtual const Layouts& getLayouts() const { return layouts; }

private:
    friend class BitmapFont;

    void requireGlyphs(const GlyphLayout& layout);
    void requirePageGlyphs(int32_t page, int32_t glyphCount);
    void setPageCount(int32_t pageCount);
    void addToCache(const Ref<GlyphLayout>& layout, float x, float y);
    void addGlyph(const Glyph& glyph, float x, float y, float color);
    // The font's own cache lets go of its font, which holds it.
    void releaseFont() { fontHold = nullptr; }
    int32_t pageCount() const { return static_cast<int32_t>(idx.size()); }

    BitmapFont* font;
    Ref<BitmapFont> fontHold;
    bool integer;
    Color color{1, 1, 1, 1};
    float x = 0, y = 0;
    float currentTint = 0;
    std::vector<std::vector<float>> pageVertices;
    std::vector<int32_t> idx;
    // Only for fonts of more than one page.
    std::vector<utils::IntArray> pageGlyphIndices;
    std::vector<int32_t> tempGlyphCount;
    int32_t glyphCount = 0;
    Layouts layouts;
    Layouts pooledLayouts;
};

}  // namespace ruv::g2d
