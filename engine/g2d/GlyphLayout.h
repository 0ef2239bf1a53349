#pragma once
// Text and a font turned into positioned glyphs: one GlyphRun per visible line (its
// glyphs, the x advances around them, its x, y and width), the colour changes of
// the text, and the layout's width, height and glyph count. Applies colour markup,
// line feeds, wrapping at whitespace and break characters, truncation with a marker
// and horizontal alignment. Runs come from and return to one shared pool and the
// markup uses one shared colour stack, so layouts are filled on the main thread only.

#include "engine/g2d/BitmapFontData.h"
#include "engine/graphics/Color.h"
#include "engine/utils/Array.h"
#include "engine/utils/FloatArray.h"
#include "engine/utils/IntArray.h"
#include "engine/utils/Pool.h"
#include "engine/utils/Poolable.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace ruv::g2d {

class BitmapFont;

// One line of a layout (GlyphLayout::GlyphRun). A run of n glyphs has n + 1 x
// advances: the first glyph's offset from x, the steps between glyphs, and the
// visible extent of the last glyph past its pen position.
class GlyphRun : public Object, public utils::Poolable {
public:
    utils::Array<Ref<Glyph>> glyphs;
    utils::FloatArray xAdvances;
    float x = 0, y = 0, width = 0;

    GlyphRun() = default;

    // Appends the other run's glyphs; this run's last x advance is replaced by all of
    // the other run's.
    virtual void appendRun(const GlyphRun& run);
    // Clears glyphs and x advances; x, y and width are set by whoever takes the run.
    void reset() override;
    // The glyphs' characters, then ", x, y, width".
    String toString() const override;
};

class GlyphLayout : public Object, public utils::Poolable {
public:
    using GlyphRun = g2d::GlyphRun;
    using Color = graphics::Color;

    // Alignment flags of halign; neither means right.
    static constexpr int32_t ALIGN_CENTER = 1;
    static constexpr int32_t ALIGN_LEFT = 8;
    // Tolerance of the fit test.
    static constexpr float epsilon = 0.0001f;

    utils::Array<Ref<GlyphRun>> runs{1};
    // Pairs (glyph index, packed ABGR colour as Color::toIntBits): the colour applies
    // from that glyph on, counting over all runs.
    utils::IntArray colors{2};
    int32_t glyphCount = 0;
    float width = 0, height = 0;

    GlyphLayout() = default;
    GlyphLayout(BitmapFont& font, CharSequence str);
    GlyphLayout(BitmapFont& font, CharSequence str, const Color& color, float targetWidth, int32_t halign, bool wrap);
    GlyphLayout(BitmapFont& font, CharSequence str, int32_t start, int32_t end, const Color& color, float targetWidth,
                int32_t halign, bool wrap, const String& truncate);
    GlyphLayout(const GlyphLayout&) = delete;
    GlyphLayout& operator=(const GlyphLayout&) = delete;

    // The whole text in the font's colour, left-aligned, no wrapping.
    virtual void setText(BitmapFont& font, CharSequence str);
    virtual void setText(BitmapFont& font, CharSequence str, const Color& color, float targetWidth, int32_t halign,
                         bool wrap);
    // Characters start to end - 1; truncate, when not null, is the marker put at the
    // end of a line that is cut (the text after it is not laid out).
    virtual void setText(BitmapFont& font, CharSequence str, int32_t start, int32_t end, const Color& color,
                         float targetWidth, int32_t halign, bool wrap, const String& truncate);
    // The same over font data alone (what the font forms use of the font): measuring
    // needs no textures.
    virtual void setText(BitmapFontData& data, CharSequence str, int32_t start, int32_t end, const Color& color,
                         float targetWidth, int32_t halign, bool wrap, const String& truncate);

    // Frees every run to the pool; clears colours, glyph count and size.
    void reset() override;
    // "" without runs; else "<width>x<height>" and one line per run.
    String toString() const override;

    // Shared by every layout: the run pool (the engine's pool of GlyphRun) and the
    // colour stack of the markup.
    static utils::Pool<GlyphRun>& glyphRunPool();
    static utils::IntArray& colorStack();

private:
    void layout(BitmapFontData& data, CharSequence str, int32_t start, int32_t end, const Color& color,
                float targetWidth, int32_t halign, bool wrap, const String& truncate);
    // The markup tag after the '[' at start: its length, -1 for none, -2 for "[[".
    static int32_t parseColorMarkup(CharSequence str, int32_t start, int32_t end);
    // Second run of a line wrapped at glyph wrapIndex, or null.
    Ref<GlyphRun> wrap(BitmapFontData& data, GlyphRun& first, int32_t wrapIndex);
    void truncateRun(BitmapFontData& data, GlyphRun& run, float targetWidth, const String& truncate);
    static void setLastGlyphXAdvance(const BitmapFontData& data, GlyphRun& run);
    // Height, widths, alignment; the colour stack is emptied.
    void finish(const BitmapFontData& data, float y, float targetWidth, int32_t halign);
    void calculateWidths(const BitmapFontData& data);
    void alignRuns(float targetWidth, int32_t halign);
};

}  // namespace ruv::g2d
