/*
 * Parses a text font description into a glyph table and font-wide measures, then serves text
 * layout from them. Loading reads the lines strictly in file order and derives the measures last,
 * since they need the finished table. Once a page's region is known, setGlyphRegion() turns a
 * glyph's pixel rectangle into texture coordinates. getGlyphs() turns characters into glyphs and
 * advances, and getWrapIndex() looks for a break point in such a glyph list. Glyphs keep unscaled
 * metrics that are multiplied when read, while the font-wide measures are stored already scaled.
 * Glyphs and kernings sit in two-level tables whose pages are made at the first write, so a lookup
 * has to expect a null page.
 */
#include "engine/g2d/BitmapFontData.h"

#include "engine/data/StreamUtils.h"
#include "engine/data/Streams.h"
#include "engine/g2d/GlyphLayout.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

namespace ruv::g2d {

using std::u16string_view;

namespace {

// The highest value a char16_t holds. Codes above it are skipped by load() and rejected by
// setGlyph() and setKerning().
constexpr int32_t kMaxChar = 0xFFFF;

// Splits at a separator into at most `limit` parts, the last keeping the rest; empty
// parts stay (two separators in a row give one).
std::vector<u16string_view> splitLimit(u16string_view s, char16_t separator, size_t limit) {
    // The parts are views into `s`, so its text must outlive them. "1,2,3,4,5" with limit 4 gives
    // "1", "2", "3" and "4,5"; text without a separator comes back as one part.
    std::vector<u16string_view> parts;
    size_t start = 0;
    while (parts.size() + 1 < limit) {
        const size_t at = s.find(separator, start);
        if (at == u16string_view::npos) break;
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(s.substr(start));
    return parts;
}

// Tokens cut at every run of blanks and '='.
class Tokens {
public:
    // "char id=65 x=2" becomes char, id, 65, x, 2, so the value of the n-th key is token 2n. The
    // tokens are views into the line and die when the next line is read into the same string.
    explicit Tokens(u16string_view line) {
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && isDelimiter(line[i])) i++;
            const size_t begin = i;
            while (i < line.size() && !isDelimiter(line[i])) i++;
            if (i > begin) tokens_.push_back(line.substr(begin, i - begin));
        }
    }
    bool has(size_t index) const { return index < tokens_.size(); }
    u16string_view at(size_t index) const {
        // A line cut short fails the load here; optional trailing values are asked for with has()
        // first.
        if (index >= tokens_.size()) throw NoSuchElementError(String(u"missing value"));
        return tokens_[index];
    }
    int32_t intAt(size_t index) const { return num::parseInt(String(at(index))); }
    float floatAt(size_t index) const { return num::parseFloat(String(at(index))); }

private:
    static bool isDelimiter(char16_t c) { return c == u' ' || c == u'='; }
    std::vector<u16string_view> tokens_;
};

// substr() shortens its count to what is there, so a string shorter than the prefix compares
// unequal and does not throw.
bool hasPrefix(u16string_view s, u16string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The value after the last `key` from which `valueAt(position after the key)` reads one.
template <class F>
std::optional<u16string_view> lastValueAfter(u16string_view line, u16string_view key, F valueAt) {
    size_t from = line.size();
    while (true) {
        const size_t at = line.rfind(key, from);
        if (at == u16string_view::npos) return std::nullopt;
        if (auto value = valueAt(at + key.size())) return value;
        // At position 0 nothing is left to search, and `at - 1` would wrap round to npos and start
        // again from the end of the line without ever finishing.
        if (at == 0) return std::nullopt;
        from = at - 1;
    }
}

// The digits after the last "id=" that is followed by at least one digit.
std::optional<u16string_view> findPageId(u16string_view line) {
    // In `page id=0 file="id=x.png"` the last "id=" has no digit behind it, so the search moves
    // back to the first one and gives "0".
    return lastValueAfter(line, u"id=", [line](size_t begin) -> std::optional<u16string_view> {
        size_t end = begin;
        while (end < line.size() && isDigit(line[end])) end++;
        if (end == begin) return std::nullopt;
        return line.substr(begin, end - begin);
    });
}

// The name after the last "file=" that gives one: an opening quote skipped, up to the
// next quote or the end of the line.
std::optional<u16string_view> findFileName(u16string_view line) {
    return lastValueAfter(line, u"file=", [line](size_t begin) -> std::optional<u16string_view> {
        // Without quotes the name runs to the end of the line, blanks included. An empty pair of
        // quotes gives no name, and the search goes on to an earlier "file=".
        if (begin < line.size() && line[begin] == u'"') begin++;
        size_t end = begin;
        while (end < line.size() && line[end] != u'"') end++;
        if (end == begin) return std::nullopt;
        return line.substr(begin, end - begin);
    });
}

// Borders that an atlas packer stripped from the page: left, and bottom in y-up terms.
void atlasOffsets(const TextureRegion& region, float& offsetX, float& offsetY) {
    // For a plain region both outputs are left as they are, so the caller must set them
    // beforehand.
    const auto* atlasRegion = dynamic_cast<const TextureAtlas::AtlasRegion*>(&region);
    if (!atlasRegion) return;
    offsetX = atlasRegion->offsetX;
    // This is the border on the side opposite the region's own offsetY: an original height of 256
    // packed to 240 lost 16 rows, and with an offsetY of 10 the result is 6.
    offsetY = static_cast<float>(atlasRegion->originalHeight - atlasRegion->packedHeight) - atlasRegion->offsetY;
}

RuvRuntimeException loadError(const char16_t* message) { return RuvRuntimeException(String(message)); }

}  // namespace

// ---- Glyph ----

int32_t Glyph::getKerning(char16_t ch) const {
    // A null table or a null page both mean that no pair was set there, which reads as no kerning.
    if (!kerning) return 0;
    const auto& page = (*kerning)[ch >> BitmapFontData::LOG2_PAGE_SIZE];
    if (!page) return 0;
    return (*page)[ch & (BitmapFontData::PAGE_SIZE - 1)];
}

// The kerning belongs to the first glyph of a pair and is indexed by the second character, which
// needs no glyph of its own. The amount goes through num::i2b, so only amounts within a byte's
// range come back unchanged.
void Glyph::setKerning(int32_t ch, int32_t value) {
    if (ch < 0 || ch > kMaxChar) throw IndexError(String(u"character out of range: ") + num::toString(ch));
    if (!kerning) kerning = std::make_unique<KerningTable>();
    auto& page = (*kerning)[static_cast<size_t>(ch >> BitmapFontData::LOG2_PAGE_SIZE)];
    // The page is value-initialised so that pairs on it that were never set read as 0.
    if (!page) page = std::make_unique<KerningPage>(KerningPage{});
    (*page)[static_cast<size_t>(ch & (BitmapFontData::PAGE_SIZE - 1))] = num::i2b(value);
}

String Glyph::toString() const { return String(num::i2c(id)); }

// ---- BitmapFontData ----

BitmapFontData::BitmapFontData(const Ref<backend::FileHandle>& fontFile, bool flip) : fontFile(fontFile), flipped(flip) {
    load(fontFile, flip);
}

void BitmapFontData::load(const Ref<backend::FileHandle>& file, bool flip) {
    // imagePaths doubles as the loaded mark. It is first set after the common line, so a load that
    // failed earlier than that may be tried again.
    if (!imagePaths.isNull()) throw StateError(String(u"Already loaded."));
    if (!file) throw NullPointerError(String(u"fontFile cannot be null."));
    name = file->nameWithoutExtension();
    const Ref<data::BufferedReader> reader = data::BufferedReader::of(file->reader(512), 512);
    try {
        data::BufferedReader& lines = *reader;
        std::u16string line;

        // Info line: only the padding is read.
        if (!lines.readLine(line)) throw loadError(u"File is empty.");
        {
            const size_t found = u16string_view(line).find(u"padding=");
            // Without the key the text from the eighth character on is taken, as always.
            const size_t from = found == u16string_view::npos ? 7 : found + 8;
            // Checked first because substr() throws its own standard exception for a start beyond
            // the end.
            if (from > line.size()) throw IndexError(String(u"padding out of range"));
            u16string_view rest = u16string_view(line).substr(from);
            const size_t blank = rest.find(u' ');
            if (blank == u16string_view::npos) throw IndexError(String(u"padding not followed by a blank"));
            // The order is top, right, bottom, left: "1,2,3,4" gives padTop 1 and padLeft 4. A
            // fifth number would stay inside the last part.
            const auto parts = splitLimit(rest.substr(0, blank), u',', 4);
            if (parts.size() != 4) throw loadError(u"Invalid padding.");
            padTop = static_cast<float>(num::parseInt(String(parts[0])));
            padRight = static_cast<float>(num::parseInt(String(parts[1])));
            padBottom = static_cast<float>(num::parseInt(String(parts[2])));
            padLeft = static_cast<float>(num::parseInt(String(parts[3])));
        }
        // Glyph heights include the padding; this sum is taken off again for xHeight and
        // capHeight.
        const float padY = padTop + padBottom;

        // Common line: keys by position.
        if (!lines.readLine(line)) throw loadError(u"Missing common header.");
        int32_t baseLine = 0;
        int32_t pageCount = 1;
        {
            // The keys are found by position, so they must be separated by exactly one blank: a
            // second one makes an empty part and shifts what follows. In "common lineHeight=32
            // base=26 scaleW=256 scaleH=256 pages=2" the parts used are 1, 2 and 5.
            const auto common = splitLimit(line, u' ', 9);
            if (common.size() < 3) throw loadError(u"Invalid common header.");
            if (!hasPrefix(common[1], u"lineHeight=")) throw loadError(u"Missing: lineHeight");
            lineHeight = static_cast<float>(num::parseInt(String(common[1].substr(11))));
            if (!hasPrefix(common[2], u"base=")) throw loadError(u"Missing: base");
            baseLine = num::parseInt(String(common[2].substr(5)));
            if (common.size() >= 6 && hasPrefix(common[5], u"pages=")) {
                // An unreadable or oversized count leaves one page, and zero or a negative count
                // is raised to one.
                if (auto pages = num::tryParseLong(common[5].substr(6));
                    pages && *pages >= INT32_MIN && *pages <= INT32_MAX) {
                    pageCount = std::max(1, static_cast<int32_t>(*pages));
                }
            }
        }

        // Page lines. The count comes from the file: the list grows with the lines that
        // are there. A font has at least one page; its slot is set first, so a failed
        // load still counts as loaded.
        imagePaths = utils::Storage<String>(1);
        std::vector<String> paths;
        for (int32_t p = 0; p < pageCount; p++) {
            if (!lines.readLine(line)) throw loadError(u"Missing additional page definitions.");
            // A page line without an id is accepted and takes its place from the order of the
            // lines.
            if (auto digits = findPageId(line)) {
                const String id(*digits);
                int32_t pageId = 0;
                try {
                    pageId = num::parseInt(id);
                } catch (const NumberFormatError&) {
                    throw RuvRuntimeException(String(u"Invalid page id: ") + id, std::current_exception());
                }
                // The position in imagePaths is the page number, so an id that differs from it is
                // refused.
                if (pageId != p) throw RuvRuntimeException(String(u"Page IDs must be indices starting at 0: ") + id);
            }
            auto fileName = findFileName(line);
            if (!fileName) throw loadError(u"Missing: file");
            // The name is taken relative to the font file's directory.
            paths.push_back(file->parent()->child(String(*fileName))->path().replace(u'\\', u'/'));
        }
        // The one-slot placeholder is replaced only after each page line has been read.
        imagePaths = utils::Storage<String>(static_cast<int32_t>(paths.size()));
        std::copy(paths.begin(), paths.end(), imagePaths.begin());

        // Glyph block.
        descent = 0;
        // `more` tells whether `line` still holds an unhandled line. After a break it stays true;
        // at the end of the input it is false and the blocks below are skipped.
        bool more = true;
        while ((more = lines.readLine(line))) {
            if (hasPrefix(line, u"kernings ") || hasPrefix(line, u"metrics ")) break;
            // The blank in the prefix matters: it keeps a "chars count=..." line from being read
            // as a glyph.
            if (!hasPrefix(line, u"char ")) continue;
            const Tokens tokens(line);
            // Values are taken by position alone and key names are not checked, so the order of
            // the keys in the line is fixed.
            const int32_t ch = tokens.intAt(2);
            if (ch > kMaxChar) continue;
            Ref<Glyph> glyph = make<Glyph>();
            if (ch <= 0) missingGlyph = glyph;
            else setGlyph(ch, glyph);
            glyph->id = ch;
            glyph->srcX = tokens.intAt(4);
            glyph->srcY = tokens.intAt(6);
            glyph->width = tokens.intAt(8);
            glyph->height = tokens.intAt(10);
            glyph->xoffset = tokens.intAt(12);
            const int32_t yoffset = tokens.intAt(14);
            // Unflipped, the offset becomes that of the glyph's bottom edge, counted upwards from
            // the line's top: height 20 and file offset 10 give -30.
            glyph->yoffset = flip ? yoffset : num::wneg(num::wadd(glyph->height, yoffset));
            glyph->xadvance = tokens.intAt(16);
            if (tokens.has(18)) {
                if (auto page = num::tryParseLong(tokens.at(18)); page && *page >= INT32_MIN && *page <= INT32_MAX) {
                    glyph->page = static_cast<int32_t>(*page);
                }
            }
            if (glyph->width > 0 && glyph->height > 0) {
                // With a base of 26, a bottom edge at -30 lies 4 below the baseline, so descent
                // becomes -4. Starting from 0, it can only go down, and glyphs without area do not
                // count.
                descent = std::min(static_cast<float>(num::wadd(baseLine, glyph->yoffset)), descent);
            }
        }
        descent += padBottom;

        // Kerning block: starts after the line that ended the glyph block.
        while (more && (more = lines.readLine(line))) {
            if (!hasPrefix(line, u"kerning ")) break;
            const Tokens tokens(line);
            const int32_t first = tokens.intAt(2);
            const int32_t second = tokens.intAt(4);
            if (first < 0 || first > kMaxChar || second < 0 || second > kMaxChar) continue;
            Glyph* glyph = getGlyph(static_cast<char16_t>(first));
            // Read before the glyph test, so an in-range pair without an amount fails the load
            // even if its first character has no glyph; otherwise such a pair is just dropped.
            const int32_t amount = tokens.intAt(6);
            if (glyph) glyph->setKerning(second, amount);
        }

        // Metrics line: only right after the kerning block.
        std::optional<std::array<float, 7>> metrics;
        if (more && hasPrefix(line, u"metrics ")) {
            const Tokens tokens(line);
            std::array<float, 7> values{};
            // Seven values at tokens 2, 4 and so on up to 14. They are parsed here but applied
            // last, over the derived ones.
            for (size_t i = 0; i < values.size(); i++) values[i] = tokens.floatAt(2 + 2 * i);
            metrics = values;
        }

        Glyph* spaceGlyph = getGlyph(u' ');
        if (!spaceGlyph) {
            Ref<Glyph> made = make<Glyph>();
            made->id = u' ';
            Glyph* advanceGlyph = getGlyph(u'l');
            // Throws when no glyph has an area, which fails the load.
            if (!advanceGlyph) advanceGlyph = getFirstGlyph();
            made->xadvance = advanceGlyph->xadvance;
            // The table now shares ownership, so the raw pointer kept below stays valid after
            // `made` goes out of scope.
            setGlyph(u' ', made);
            spaceGlyph = made.get();
        }
        // A space without width gets one from its advance: advance 8 with 1 of padding on either
        // side gives width 10 and xoffset -1.
        if (spaceGlyph->width == 0) {
            spaceGlyph->width = num::f2i(padLeft + static_cast<float>(spaceGlyph->xadvance) + padRight);
            spaceGlyph->xoffset = num::f2i(-padLeft);
        }
        spaceXadvance = static_cast<float>(spaceGlyph->xadvance);

        // The order of xChars is the order of preference: the first character that has a glyph
        // sets xHeight.
        Glyph* xGlyph = nullptr;
        for (char16_t c : xChars) {
            if ((xGlyph = getGlyph(c))) break;
        }
        if (!xGlyph) xGlyph = getFirstGlyph();
        xHeight = static_cast<float>(xGlyph->height) - padY;

        Glyph* capGlyph = nullptr;
        for (char16_t c : capChars) {
            if ((capGlyph = getGlyph(c))) break;
        }
        // Without one of the listed capitals, the tallest glyph with an area stands in. The
        // padding is taken off after both branches.
        if (!capGlyph) {
            for (const auto& page : glyphs) {
                if (!page) continue;
                for (const Ref<Glyph>& glyph : *page) {
                    if (!glyph || glyph->height == 0 || glyph->width == 0) continue;
                    capHeight = std::max(capHeight, static_cast<float>(glyph->height));
                }
            }
        } else {
            capHeight = static_cast<float>(capGlyph->height);
        }
        capHeight -= padY;

        // Base 26 and cap height 20 give an ascent of 6. Both this and `down` are worked out for y
        // pointing up, then negated for a flipped font.
        ascent = static_cast<float>(baseLine) - capHeight;
        down = -lineHeight;
        if (flip) {
            ascent = -ascent;
            down = -down;
        }

        // These come after the flip and replace the derived values as they stand, so the file must
        // already give the signs that suit the direction.
        if (metrics) {
            ascent = (*metrics)[0];
            descent = (*metrics)[1];
            down = (*metrics)[2];
            capHeight = (*metrics)[3];
            lineHeight = (*metrics)[4];
            spaceXadvance = (*metrics)[5];
            xHeight = (*metrics)[6];
        }
    } catch (...) {
        // The reader is closed on failure as well as on success. The caller gets an exception
        // naming the path, with the specific error as its cause.
        data::StreamUtils::closeQuietly(reader);
        throw RuvRuntimeException(String(u"Error loading font file: ") + file->path(), std::current_exception());
    }
    data::StreamUtils::closeQuietly(reader);
}

// Changes the glyph's size and offsets in place when stripped borders cut into it, while srcX and
// srcY stay. It should therefore run once per glyph: a second run would start from the trimmed
// size and cut again.
void BitmapFontData::setGlyphRegion(Glyph& glyph, const TextureRegion& region) {
    const Ref<graphics::Texture>& texture = region.getTexture();
    if (!texture) throw NullPointerError(String(u"region has no texture"));
    const float invTexWidth = 1.0f / static_cast<float>(texture->getWidth());
    const float invTexHeight = 1.0f / static_cast<float>(texture->getHeight());

    // The zeros matter: atlasOffsets() writes only for atlas regions, and zero means no trimming.
    float offsetX = 0, offsetY = 0;
    const float u = region.getU();
    const float v = region.getV();
    const float regionWidth = static_cast<float>(region.getRegionWidth());
    const float regionHeight = static_cast<float>(region.getRegionHeight());
    atlasOffsets(region, offsetX, offsetY);

    float x = static_cast<float>(glyph.srcX);
    // The far edges are fixed before any trimming, so cutting the near side does not move them.
    float x2 = static_cast<float>(num::wadd(glyph.srcX, glyph.width));
    float y = static_cast<float>(glyph.srcY);
    float y2 = static_cast<float>(num::wadd(glyph.srcY, glyph.height));

    // An atlas packer that stripped blank borders moved the page's pixels: cut the
    // glyph to what is left.
    if (offsetX > 0) {
        x -= offsetX;
        // With srcX 2, width 10 and offsetX 5, x is -3: the width drops to 7, xoffset grows by 3
        // and x2 ends at 7, so the remaining pixels keep their place on the line.
        if (x < 0) {
            glyph.width = num::f2i(static_cast<float>(glyph.width) + x);
            glyph.xoffset = num::f2i(static_cast<float>(glyph.xoffset) - x);
            x = 0;
        }
        x2 -= offsetX;
        if (x2 > regionWidth) {
            glyph.width = num::f2i(static_cast<float>(glyph.width) - (x2 - regionWidth));
            x2 = regionWidth;
        }
    }
    if (offsetY > 0) {
        y -= offsetY;
        if (y < 0) {
            glyph.height = num::f2i(static_cast<float>(glyph.height) + y);
            // A glyph lying wholly inside the stripped border would otherwise end with a negative
            // height.
            if (glyph.height < 0) glyph.height = 0;
            y = 0;
        }
        y2 -= offsetY;
        if (y2 > regionHeight) {
            // Cutting the bottom raises yoffset by the same amount. Height 20 at -26 cut by 3
            // becomes 17 at -23, and the top edge stays at -6.
            const float amount = y2 - regionHeight;
            glyph.height = num::f2i(static_cast<float>(glyph.height) - amount);
            glyph.yoffset = num::f2i(static_cast<float>(glyph.yoffset) + amount);
            y2 = regionHeight;
        }
    }

    glyph.u = u + x * invTexWidth;
    glyph.u2 = u + x2 * invTexWidth;
    // y is the glyph's upper row in the texture. A flipped font gives it to v; otherwise it goes
    // to v2, so the two are swapped.
    if (flipped) {
        glyph.v = v + y * invTexHeight;
        glyph.v2 = v + y2 * invTexHeight;
    } else {
        glyph.v2 = v + y * invTexHeight;
        glyph.v = v + y2 * invTexHeight;
    }
}

// `height` is in unscaled units: 20 at scaleY 2 stores 40, and `down` follows as -40, or 40 when
// flipped.
void BitmapFontData::setLineHeight(float height) {
    lineHeight = height * scaleY;
    down = flipped ? lineHeight : -lineHeight;
}

// Replaces what the slot held; an empty reference removes the glyph.
void BitmapFontData::setGlyph(int32_t ch, const Ref<Glyph>& glyph) {
    if (ch < 0 || ch > kMaxChar) throw IndexError(String(u"character out of range: ") + num::toString(ch));
    auto& page = glyphs[static_cast<size_t>(ch >> LOG2_PAGE_SIZE)];
    if (!page) page = std::make_unique<GlyphPage>();
    (*page)[static_cast<size_t>(ch & (PAGE_SIZE - 1))] = glyph;
}

// Gives the lowest code whose glyph has an area. The pointer is borrowed from the table, and
// missingGlyph is not considered.
Glyph* BitmapFontData::getFirstGlyph() const {
    for (const auto& page : glyphs) {
        if (!page) continue;
        for (const Ref<Glyph>& glyph : *page) {
            if (!glyph || glyph->height == 0 || glyph->width == 0) continue;
            return glyph.get();
        }
    }
    throw RuvRuntimeException(String(u"No glyphs found."));
}

bool BitmapFontData::hasGlyph(char16_t ch) const {
    // getGlyphs() puts the missing glyph in for unknown characters, so with one set each character
    // can be shown.
    if (missingGlyph) return true;
    return getGlyph(ch) != nullptr;
}

// Returns null for an unknown character; falling back to missingGlyph is left to the caller.
Glyph* BitmapFontData::getGlyph(char16_t ch) const {
    const auto& page = glyphs[ch >> LOG2_PAGE_SIZE];
    if (!page) return nullptr;
    return (*page)[ch & (PAGE_SIZE - 1)].get();
}

// Appends to the run without clearing it. Each advance stands before its glyph and a closing one
// follows, so n glyphs add n + 1 advances. For "AB" with scale 1, no padding, A's xoffset 2 and
// advance 10, and a kerning of -1, they are -2, 9 and the width of B. A `lastGlyph` passed in
// makes the run continue after that glyph.
void BitmapFontData::getGlyphs(GlyphRun& run, CharSequence str, int32_t start, int32_t end, Glyph* lastGlyph) {
    if (start < 0 || start > end || end > str.length()) {
        throw IndexError(String(u"range out of bounds: ") + num::toString(start) + u", " + num::toString(end) +
                         u", length " + num::toString(str.length()));
    }
    const int32_t max = end - start;
    if (max == 0) return;
    const bool markup = markupEnabled;
    const float sx = scaleX;
    utils::Array<Ref<Glyph>>& runGlyphs = run.glyphs;
    utils::FloatArray& xAdvances = run.xAdvances;
    runGlyphs.ensureCapacity(max);
    xAdvances.ensureCapacity(max + 1);
    do {
        const char16_t ch = str.charAt(start++);
        // `continue` goes to the loop's own test, and `start` has already moved on, so a skipped
        // last character ends the loop.
        if (ch == u'\r') continue;
        Glyph* glyph = getGlyph(ch);
        if (!glyph) {
            // A dropped character leaves lastGlyph alone, so the next glyph is kerned against the
            // one before the gap.
            if (!missingGlyph) continue;
            glyph = missingGlyph.get();
        }
        runGlyphs.add(Ref<Glyph>(glyph));
        if (!lastGlyph) {
            // Cancels the first glyph's left bearing so that its ink starts at the origin. padLeft
            // is already scaled by setScale(), hence only xoffset is multiplied.
            xAdvances.add(glyph->fixedWidth ? 0.0f : static_cast<float>(num::wneg(glyph->xoffset)) * sx - padLeft);
        } else {
            xAdvances.add(static_cast<float>(num::wadd(lastGlyph->xadvance, lastGlyph->getKerning(ch))) * sx);
        }
        lastGlyph = glyph;
        // "[[" is one literal bracket.
        if (markup && ch == u'[' && start < end && str.charAt(start) == u'[') start++;
    } while (start < end);
    // Null only if no glyph was found and none was passed in; then no advance is added. A
    // fixed-width glyph closes with its full advance.
    if (lastGlyph) {
        xAdvances.add(lastGlyph->fixedWidth ? static_cast<float>(lastGlyph->xadvance) * sx : glyphWidth(*lastGlyph));
    }
}

// `start` must be at least 1; the search runs backwards from the glyph before it. For "ab cd" and
// start 5 the blank at 2 is found and 3 is returned, the start of "cd". With start 3 the blank
// itself is that glyph, and 2 is returned.
int32_t BitmapFontData::getWrapIndex(const utils::Array<Ref<Glyph>>& runGlyphs, int32_t start) {
    int32_t i = start - 1;
    char16_t ch = num::i2c(runGlyphs.get(i)->id);
    if (isWhitespace(ch)) return i;
    // A break character that itself overflows is no break point.
    if (isBreakChar(ch)) i--;
    for (; i > 0; i--) {
        ch = num::i2c(runGlyphs.get(i)->id);
        if (isWhitespace(ch) || isBreakChar(ch)) return i + 1;
    }
    // No break point was found. Glyph 0 is not tested by the loop, so 0 has this one meaning
    // unless the very first test already hit a blank there.
    return 0;
}

bool BitmapFontData::isBreakChar(char16_t c) { return breakChars.find(c) != std::u16string::npos; }

bool BitmapFontData::isWhitespace(char16_t c) {
    switch (c) {
        case u'\n':
        case u'\r':
        case u'\t':
        case u' ':
            return true;
        default:
            return false;
    }
}

const String& BitmapFontData::getImagePath(int32_t index) const {
    if (index < 0 || index >= imagePaths.length()) {
        throw IndexError(String(u"Index ") + num::toString(index) + u" out of bounds for length " +
                         num::toString(imagePaths.length()));
    }
    return imagePaths[index];
}

void BitmapFontData::setScale(float newScaleX, float newScaleY) {
    // Zero is refused because the next call divides by the current scale.
    if (newScaleX == 0) throw ArgumentError(String(u"scaleX cannot be 0."));
    if (newScaleY == 0) throw ArgumentError(String(u"scaleY cannot be 0."));
    // Scales are absolute, so the measures move by the ratio of new to old: a line height of 20
    // goes to 40 at scale 2 and then to 60 at scale 3. The old scale must be overwritten last.
    const float x = newScaleX / scaleX;
    const float y = newScaleY / scaleY;
    lineHeight *= y;
    spaceXadvance *= x;
    xHeight *= y;
    capHeight *= y;
    ascent *= y;
    descent *= y;
    down *= y;
    padLeft *= x;
    padRight *= x;
    padTop *= y;
    padBottom *= y;
    scaleX = newScaleX;
    scaleY = newScaleY;
}

void BitmapFontData::setScale(float scaleXY) { setScale(scaleXY, scaleXY); }

// Adds to the current factors and does not multiply: 0.5 at scale 1 gives 1.5, and -1 there gives
// zero and throws.
void BitmapFontData::scale(float amount) { setScale(scaleX + amount, scaleY + amount); }

String BitmapFontData::toString() const { return name.isNull() ? Object::toString() : name; }

}  // namespace ruv::g2d
