#pragma once
// The parsed form of a bitmap font file (".fnt"): line metrics, one Glyph per
// character (two-level table: 128 pages of 512 slots), kerning, the page image paths,
// and the per-font text rules the layout asks for (whitespace, break points, x
// advances of a run). Knows nothing of GL: textures come in later through
// setGlyphRegion. BitmapFont names these types as BitmapFont::BitmapFontData and
// BitmapFont::Glyph.

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/utils/Array.h"
#include "engine/utils/Collections.h"
#include "engine/utils/StringBuilder.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ruv::g2d {

class TextureRegion;
class GlyphRun;

// Read-only text handed to the font and layout calls: a String, a StringBuilder, a
// literal or a view. It only borrows the characters, for the length of the call.
class CharSequence {
public:
    CharSequence(const String& s) noexcept : text_(s.view()) {}
    CharSequence(const utils::StringBuilder& s) noexcept
        : text_(s.chars, static_cast<size_t>(s.length < 0 ? 0 : s.length)) {}
    CharSequence(std::u16string_view s) noexcept : text_(s) {}
    CharSequence(const std::u16string& s) noexcept : text_(s) {}
    CharSequence(const char16_t* s) noexcept : text_(s ? std::u16string_view(s) : std::u16string_view()) {}

    int32_t length() const noexcept { return static_cast<int32_t>(text_.size()); }
    // Unchecked: callers keep indexes within length().
    char16_t charAt(int32_t index) const noexcept { return text_[static_cast<size_t>(index)]; }
    std::u16string_view view() const noexcept { return text_; }

private:
    std::u16string_view text_;
};

// One character of a font: its image in a page, its metrics and its kerning.
class Glyph : public Object {
public:
    using KerningPage = std::array<int8_t, 512>;
    using KerningTable = std::array<std::unique_ptr<KerningPage>, 128>;

    int32_t id = 0;
    int32_t srcX = 0, srcY = 0;
    int32_t width = 0, height = 0;
    float u = 0, v = 0, u2 = 0, v2 = 0;
    int32_t xoffset = 0, yoffset = 0;
    int32_t xadvance = 0;
    // Pages made on first use; null until the first setKerning.
    std::unique_ptr<KerningTable> kerning;
    bool fixedWidth = false;
    int32_t page = 0;

    Glyph() = default;

    // 0 when nothing is stored for ch.
    virtual int32_t getKerning(char16_t ch) const;
    // Keeps the low 8 bits as a signed byte (200 is stored as -56). IndexError for a
    // ch outside 0 to 65535.
    virtual void setKerning(int32_t ch, int32_t value);
    // The character of id.
    String toString() const override;
};

class BitmapFontData : public Object {
public:
    static constexpr int32_t LOG2_PAGE_SIZE = 9;
    static constexpr int32_t PAGE_SIZE = 1 << LOG2_PAGE_SIZE;
    static constexpr int32_t PAGES = 0x10000 / PAGE_SIZE;
    using GlyphPage = std::array<Ref<Glyph>, PAGE_SIZE>;

    // One path per page; the null handle until load(): the data counts as not loaded.
    utils::Storage<String> imagePaths;
    Ref<backend::FileHandle> fontFile;
    bool flipped = false;
    bool markupEnabled = false;

    float padTop = 0, padRight = 0, padBottom = 0, padLeft = 0;
    float lineHeight = 0;
    float capHeight = 1;
    float ascent = 0;
    float descent = 0;
    float down = 0;
    float blankLineScale = 1;
    float scaleX = 1, scaleY = 1;
    float cursorX = 0;

    // Page ch >> 9, slot ch & 511; a page is made when a glyph in its range is set.
    std::array<std::unique_ptr<GlyphPage>, PAGES> glyphs;
    // Stands in for every character without a glyph; null for none.
    Ref<Glyph> missingGlyph;

    float spaceXadvance = 0;
    float xHeight = 1;

    // Characters after which a line may also wrap; empty for none.
    std::u16string breakChars;
    // Tried in order for the glyph that gives xHeight / capHeight.
    std::u16string xChars = u"xeaonsrcumvwz";
    std::u16string capChars = u"MNBDCEFKAGHIJLOPQRSTUVWXYZ";

    // The font file's name without extension; set by load.
    String name;

    BitmapFontData() = default;
    // Loads at once; fails as load() does.
    BitmapFontData(const Ref<backend::FileHandle>& fontFile, bool flip);
    BitmapFontData(const BitmapFontData&) = delete;
    BitmapFontData& operator=(const BitmapFontData&) = delete;

    // StateError "Already loaded." when imagePaths is set; any other failure is
    // RuvRuntimeException "Error loading font file: <path>" with the failure as cause.
    virtual void load(const Ref<backend::FileHandle>& fontFile, bool flip);
    // Texture coordinates of the glyph from its page region; an atlas region's
    // stripped borders cut the glyph's size and offsets.
    virtual void setGlyphRegion(Glyph& glyph, const TextureRegion& region);
    virtual void setLineHeight(float height);
    // IndexError for a ch outside 0 to 65535.
    virtual void setGlyph(int32_t ch, const Ref<Glyph>& glyph);
    // The first glyph with a size; RuvRuntimeException "No glyphs found." for none.
    virtual Glyph* getFirstGlyph() const;
    // True for every character once a missing glyph is set.
    virtual bool hasGlyph(char16_t ch) const;
    // The character's own glyph (never the missing glyph), or null. Owned by the table.
    virtual Glyph* getGlyph(char16_t ch) const;
    // Appends glyphs and x advances for str[start, end) to the run; lastGlyph is the
    // glyph before start on the same line, null at a line start.
    virtual void getGlyphs(GlyphRun& run, CharSequence str, int32_t start, int32_t end, Glyph* lastGlyph);
    // The index of the glyph that begins the next line when glyph start - 1 is the
    // first that overflows; 0 when there is no break point.
    virtual int32_t getWrapIndex(const utils::Array<Ref<Glyph>>& glyphs, int32_t start);
    virtual bool isBreakChar(char16_t c);
    // Tab, line feed, carriage return and space only.
    virtual bool isWhitespace(char16_t c);
    // IndexError outside the page list (or before load).
    virtual const String& getImagePath(int32_t index) const;
    virtual const utils::Storage<String>& getImagePaths() const { return imagePaths; }
    virtual const Ref<backend::FileHandle>& getFontFile() const { return fontFile; }
    // ArgumentError "scaleX cannot be 0." / "scaleY cannot be 0."; metrics are
    // rescaled, glyphs stay unscaled.
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScale(float scaleXY);
    virtual void scale(float amount);
    // name when set.
    String toString() const override;

    // How far a glyph reaches past its pen position, in the current scale: one formula
    // for the layout's fit test, widths and line ends.
    float glyphWidth(const Glyph& glyph) const {
        return static_cast<float>(num::wadd(glyph.width, glyph.xoffset)) * scaleX - padRight;
    }
};

}  // namespace ruv::g2d
