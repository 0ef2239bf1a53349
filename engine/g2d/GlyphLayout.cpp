/*
 * Turns text into positioned runs of glyphs, one per visual line, with colour changes kept apart
 * as pairs of glyph index and packed colour. layout() scans for line feeds, colour tags and the
 * end of the text, joins the pieces of a line into one run, and measures it once the line is
 * complete, wrapping or truncating on overflow. finish() then sets height, widths and alignment. A
 * run holds one more advance than glyphs: entry 0 is the offset before the first glyph, entry i +
 * 1 follows glyph i. Runs come from a shared pool.
 */
#include "engine/g2d/GlyphLayout.h"

#include "engine/g2d/BitmapFont.h"
#include "engine/graphics/Colors.h"
#include "engine/utils/Pools.h"
#include "engine/utils/StringBuilder.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ruv::g2d {

namespace {

// Line offset of a glyph list: the first glyph's offset from the pen start.
float lineOffset(const utils::Array<Ref<Glyph>>& glyphs, const BitmapFontData& data) {
    // The list must not be empty. With xoffset 2, scaleX 1 and padLeft 1 the result is -3, which
    // cancels the glyph's own left offset and padding so that its image starts at the line's edge.
    const Glyph& first = *glyphs.first();
    return static_cast<float>(num::wneg(first.xoffset)) * data.scaleX - data.padLeft;
}

// Four bytes reversed: RRGGBBAA becomes the packed ABGR form.
int32_t reverseBytes(uint32_t v) {
    // 0x11223344 becomes 0x44332211. The argument is unsigned so that the right shift brings in
    // zeros and not copies of the sign bit.
    return static_cast<int32_t>((v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24));
}

}  // namespace

// ---- GlyphRun ----

void GlyphRun::appendRun(const GlyphRun& run) {
    glyphs.addAll(run.glyphs);
    // The advance after the old last glyph gives way to the new run's entry 0, which spans the
    // same gap. Three glyphs with 4 advances plus two glyphs with 3 advances give five glyphs with
    // 6.
    if (xAdvances.notEmpty()) xAdvances.size--;
    xAdvances.addAll(run.xAdvances);
}

void GlyphRun::reset() {
    // x, y and width keep their old values: layout() sets the position of each run it uses, and
    // calculateWidths() the width.
    glyphs.clear();
    xAdvances.clear();
}

String GlyphRun::toString() const {
    std::u16string buffer;
    buffer.reserve(static_cast<size_t>(glyphs.size) + 32);
    for (int32_t i = 0; i < glyphs.size; i++) buffer.push_back(num::i2c(glyphs.items[i]->id));
    String text(buffer);
    return text + u", " + num::toString(x) + u", " + num::toString(y) + u", " + num::toString(width);
}

// ---- GlyphLayout ----

utils::Pool<GlyphRun>& GlyphLayout::glyphRunPool() {
    // Kept for the life of the process: layouts destroyed at exit still free runs.
    static utils::Pool<GlyphRun>* pool = [] {
        Ref<utils::Pool<GlyphRun>> p = utils::Pools::get<GlyphRun>();
        p->retain();
        return p.get();
    }();
    return *pool;
}

// One stack serves every layout, so two layouts must not run at the same time. It is expected to
// be empty when a layout starts, because the base colour has to lie at the bottom.
utils::IntArray& GlyphLayout::colorStack() {
    static utils::IntArray* stack = [] {
        auto* s = new utils::IntArray(4);
        s->retain();
        return s;
    }();
    return *stack;
}

GlyphLayout::GlyphLayout(BitmapFont& font, CharSequence str) { setText(font, str); }

GlyphLayout::GlyphLayout(BitmapFont& font, CharSequence str, const Color& color, float targetWidth, int32_t halign,
                         bool wrap) {
    setText(font, str, color, targetWidth, halign, wrap);
}

GlyphLayout::GlyphLayout(BitmapFont& font, CharSequence str, int32_t start, int32_t end, const Color& color,
                         float targetWidth, int32_t halign, bool wrap, const String& truncate) {
    setText(font, str, start, end, color, targetWidth, halign, wrap, truncate);
}

void GlyphLayout::setText(BitmapFont& font, CharSequence str) {
    setText(font, str, 0, str.length(), font.getColor(), 0, ALIGN_LEFT, false, String());
}

void GlyphLayout::setText(BitmapFont& font, CharSequence str, const Color& color, float targetWidth, int32_t halign,
                          bool wrap) {
    setText(font, str, 0, str.length(), color, targetWidth, halign, wrap, String());
}

void GlyphLayout::setText(BitmapFont& font, CharSequence str, int32_t start, int32_t end, const Color& color,
                          float targetWidth, int32_t halign, bool wrap, const String& truncate) {
    const Ref<BitmapFontData>& data = font.getData();
    if (!data) throw NullPointerError(String(u"font has no data"));
    setText(*data, str, start, end, color, targetWidth, halign, wrap, truncate);
}

void GlyphLayout::setText(BitmapFontData& data, CharSequence str, int32_t start, int32_t end, const Color& color,
                          float targetWidth, int32_t halign, bool wrap, const String& truncate) {
    // With start at least 0 and not above end, a negative end is ruled out as well.
    if (start < 0 || start > end || end > str.length()) {
        throw IndexError(String(u"range out of bounds: ") + num::toString(start) + u", " + num::toString(end) +
                         u", length " + num::toString(str.length()));
    }
    try {
        layout(data, str, start, end, color, targetWidth, halign, wrap, truncate);
    } catch (...) {
        // The stack is shared: never leave a failed layout's colours on it.
        colorStack().clear();
        throw;
    }
}

void GlyphLayout::layout(BitmapFontData& data, CharSequence str, int32_t start, int32_t end, const Color& color,
                         float targetWidth, int32_t halign, bool wrap, const String& truncate) {
    // Gives back the runs of the previous text first, so one layout object can be reused.
    reset();
    // Empty text still has the height of one line, but no runs and no colour pairs.
    if (start == end) {
        height = data.capHeight;
        return;
    }
    // No line narrower than three spaces, so text never wraps one character per line.
    if (wrap) targetWidth = std::max(targetWidth, 3 * data.spaceXadvance);
    // A null marker turns truncation off. One that is empty but not null still cuts the line and
    // adds nothing.
    const bool truncating = !truncate.isNull();
    const bool wrapOrTruncate = wrap || truncating;

    int32_t currentColor = color.toIntBits();
    int32_t nextColor = currentColor;
    // The first pair always starts at glyph 0, so each glyph has a colour and the code below can
    // read the last pair without a size test.
    colors.add(0, currentColor);
    const bool markupEnabled = data.markupEnabled;
    utils::IntArray& stack = colorStack();
    if (markupEnabled) stack.add(currentColor);

    utils::Pool<GlyphRun>& pool = glyphRunPool();
    float y = 0;
    const float down = data.down;
    Glyph* lastGlyph = nullptr;
    Ref<GlyphRun> lineRun;
    // runStart marks the first character not yet laid out, while start scans ahead of it. Ordinary
    // characters only move start; a line feed, a tag or the end closes the piece between them.
    int32_t runStart = start;
    bool isLastRun = false;
    while (true) {
        int32_t runEnd = 0;
        bool newline = false;
        if (start == end) {
            // Nothing is left after a final line feed or tag. A final line feed has already moved
            // y, so the height counts the empty line after it.
            if (runStart == end) break;
            runEnd = end;
            isLastRun = true;
        } else {
            const char16_t ch = str.charAt(start++);
            if (ch == u'\n') {
                runEnd = start - 1;
                newline = true;
            } else if (ch == u'[' && markupEnabled) {
                const int32_t length = parseColorMarkup(str, start, end);
                // With -1 the bracket was no tag and stays in the run as ordinary text.
                if (length < 0) {
                    if (length == -2) start++;  // the second '[' of "[[" stays in the run's text
                    continue;
                }
                // start is already past the '[', so the run ends just before it. In "a[RED]b" the
                // tag length is 3: runEnd is 1 and start moves from 2 to 6, the index of 'b'.
                runEnd = start - 1;
                start += length + 1;
                if (start == end) isLastRun = true;  // a tag at the very end changes nothing
                else nextColor = stack.peek();
            } else {
                continue;
            }
        }

        // The run that has ended.
        Ref<GlyphRun> run = pool.obtain();
        run->x = 0;
        run->y = y;
        // Passing lastGlyph lets the spacing carry on across a colour tag in the middle of a line.
        data.getGlyphs(*run, str, runStart, runEnd, lastGlyph);
        glyphCount += run->glyphs.size;

        if (nextColor != currentColor) {
            // glyphCount is the index of the next glyph, where the new colour begins. If the last
            // pair starts there too it covers no glyph and is overwritten: text opening with
            // "[RED]" replaces the base pair.
            if (colors.get(colors.size - 2) == glyphCount) {
                colors.set(colors.size - 1, nextColor);
            } else {
                colors.add(glyphCount, nextColor);
            }
        }

        bool fit = true;
        if (run->glyphs.size == 0) {
            pool.free(run);
            // An empty piece on an empty line leaves nothing to measure. An empty piece after
            // earlier text, as in "a[RED]" before a line feed, must still go on, since it may end
            // the line.
            if (!lineRun) fit = false;
        } else if (!lineRun) {
            lineRun = run;
            runs.add(lineRun);
        } else {
            lineRun->appendRun(*run);
            pool.free(run);
        }

        if (fit) {
            if (newline || isLastRun) {
                setLastGlyphXAdvance(data, *lineRun);
                lastGlyph = nullptr;
            } else {
                lastGlyph = lineRun->glyphs.peek().get();
            }

            // Waiting for the whole line lets a word split by a colour tag wrap as one word.
            if (wrapOrTruncate && lineRun->glyphs.size > 0 && (newline || isLastRun)) {
                // The first glyph always fits.
                float runWidth = lineRun->xAdvances.first() + lineRun->xAdvances.get(1);
                // runWidth is the pen position of glyph i - 1. With advances 0, 10, 10, 10, glyphs
                // 10 wide and a target of 25, the second glyph ends at 20 and fits; the third
                // would end at 30, so the line breaks at i = 3.
                for (int32_t i = 2; i < lineRun->xAdvances.size; i++) {
                    const Glyph& glyph = *lineRun->glyphs.get(i - 1);
                    if (runWidth + data.glyphWidth(glyph) - epsilon <= targetWidth) {
                        runWidth += lineRun->xAdvances.get(i);
                        continue;
                    }
                    // Truncation wins over wrapping and ends the layout: text after this line is
                    // not laid out at all.
                    if (truncating) {
                        truncateRun(data, *lineRun, targetWidth, truncate);
                        finish(data, y, targetWidth, halign);
                        return;
                    }
                    int32_t wrapIndex = data.getWrapIndex(lineRun->glyphs, i);
                    // At least one glyph per line, and at least the one that did not fit moves.
                    if (wrapIndex == 0 || wrapIndex >= lineRun->glyphs.size) wrapIndex = i - 1;
                    // "this->" is needed because the bool parameter wrap hides the method. A null
                    // result means only whitespace was left, so the line is done.
                    lineRun = this->wrap(data, *lineRun, wrapIndex);
                    if (!lineRun) break;
                    runs.add(lineRun);
                    y += down;
                    lineRun->x = 0;
                    lineRun->y = y;
                    runWidth = lineRun->xAdvances.first() + lineRun->xAdvances.get(1);
                    // The loop's i++ makes this 2, so the new line is measured from its second
                    // glyph.
                    i = 1;
                }
            }
        }

        if (newline) {
            lineRun = nullptr;
            lastGlyph = nullptr;
            // With down -20 and blankLineScale 0.5, the 'b' of "a", two line feeds and "b" lands
            // at y -30.
            if (runEnd == runStart) y += down * data.blankLineScale;
            else y += down;
        }
        runStart = start;
        currentColor = nextColor;
    }
    finish(data, y, targetWidth, halign);
}

void GlyphLayout::finish(const BitmapFontData& data, float y, float targetWidth, int32_t halign) {
    // The absolute value lets down have either sign. Widths must come before alignment, which
    // shifts each run by its width.
    height = data.capHeight + std::fabs(y);
    calculateWidths(data);
    alignRuns(targetWidth, halign);
    if (data.markupEnabled) colorStack().clear();
}

// start is the index after the '['. Returns the number of characters between the brackets, -1 for
// no valid tag, or -2 for a second '['. A valid tag also changes the stack: a colour is pushed,
// "[]" pops one.
int32_t GlyphLayout::parseColorMarkup(CharSequence str, int32_t start, int32_t end) {
    if (start == end) return -1;  // the text ends with '['
    utils::IntArray& stack = colorStack();
    switch (str.charAt(start)) {
        case u'#': {
            // RRGGBBAA; fewer digits fill the high end, and up to six get alpha 255.
            uint32_t value = 0;
            for (int32_t i = start + 1; i < end; i++) {
                const char16_t ch = str.charAt(i);
                if (ch == u']') {
                    // Accepts one to eight digits. Longer input has already lost its high bits in
                    // value, but is refused here.
                    if (i < start + 2 || i > start + 9) break;
                    // Three digits are shifted by 20 bits, so "#F00" gives 0xF00000FF: digits are
                    // not doubled. Six digits are shifted by 8, which leaves just the alpha byte
                    // to fill.
                    if (i - start < 8) value = (value << ((9 - (i - start)) << 2)) | 0xFFu;
                    stack.add(reverseBytes(value));
                    return i - start;
                }
                uint32_t digit;
                if (ch >= u'0' && ch <= u'9') digit = ch - u'0';
                else if (ch >= u'A' && ch <= u'F') digit = ch - u'A' + 10;
                else if (ch >= u'a' && ch <= u'f') digit = ch - u'a' + 10;
                else break;
                value = (value << 4) + digit;
            }
            return -1;
        }
        case u'[':
            return -2;
        case u']':
            // The base colour is never popped.
            if (stack.size > 1) stack.pop();
            return 0;
        default:
            break;
    }
    for (int32_t i = start + 1; i < end; i++) {
        if (str.charAt(i) != u']') continue;
        const auto found = graphics::Colors::get(String(str.view().substr(static_cast<size_t>(start),
                                                                            static_cast<size_t>(i - start))));
        // An unknown name makes the whole bracket plain text, and the stack stays as it was.
        if (!found) return -1;
        stack.add(found->toIntBits());
        return i - start;
    }
    return -1;  // no closing bracket
}

// Splits the line at wrapIndex, which must be at least 1, and returns the tail, or null if none is
// left. first must be the last entry of runs. For "ab cd" and index 3, firstEnd is 2 and
// secondStart 3: the head keeps "ab", the tail gets "cd" and one glyph is dropped.
Ref<GlyphRun> GlyphLayout::wrap(BitmapFontData& data, GlyphRun& first, int32_t wrapIndex) {
    utils::Array<Ref<Glyph>>& glyphs2 = first.glyphs;
    const int32_t runGlyphCount = glyphs2.size;
    utils::FloatArray& xAdvances2 = first.xAdvances;

    // Whitespace around the break goes.
    int32_t firstEnd = wrapIndex;
    for (; firstEnd > 0; firstEnd--) {
        if (!data.isWhitespace(num::i2c(glyphs2.get(firstEnd - 1)->id))) break;
    }
    int32_t secondStart = wrapIndex;
    for (; secondStart < runGlyphCount; secondStart++) {
        if (!data.isWhitespace(num::i2c(glyphs2.get(secondStart)->id))) break;
    }

    Ref<GlyphRun> second;
    if (secondStart < runGlyphCount) {
        // The second run takes over the first run's lists; only the head is copied.
        second = glyphRunPool().obtain();
        utils::Array<Ref<Glyph>>& glyphs1 = second->glyphs;
        glyphs1.addAll(glyphs2, 0, firstEnd);
        glyphs2.removeRange(0, secondStart - 1);
        // From here glyphs2 names the head and second->glyphs the tail.
        std::swap(first.glyphs, second->glyphs);

        utils::FloatArray& xAdvances1 = second->xAdvances;
        xAdvances1.addAll(xAdvances2, 0, firstEnd + 1);
        // The range includes its end. This leaves entry 0 and the advances that follow the tail's
        // glyphs, so the tail again has one more advance than glyphs.
        xAdvances2.removeRange(1, secondStart);  // entry 0 becomes the new line's offset
        // Must follow the swap of the glyph lists, because only then does second->glyphs hold the
        // tail.
        xAdvances2.items[0] = lineOffset(second->glyphs, data);
        std::swap(first.xAdvances, second->xAdvances);

        const int32_t firstGlyphCount = first.glyphs.size;
        const int32_t secondGlyphCount = second->glyphs.size;
        const int32_t dropped = runGlyphCount - firstGlyphCount - secondGlyphCount;
        glyphCount -= dropped;

        if (data.markupEnabled && dropped > 0) {
            // Counts the glyphs up to the end of the first line. In "ab cd" with a colour change
            // at 'c', glyphCount is now 4 and the threshold 2, so the change moves from index 3 to
            // 2.
            const int32_t threshold = glyphCount - secondGlyphCount;
            // The first pair holds the base colour.
            for (int32_t i = colors.size - 2; i >= 2; i -= 2) {
                const int32_t changeIndex = colors.get(i);
                if (changeIndex <= threshold) break;
                colors.set(i, changeIndex - dropped);
            }
        }
    } else {
        // Only whitespace follows: trim it from the end of the first run.
        glyphs2.truncate(firstEnd);
        xAdvances2.truncate(firstEnd + 1);
        const int32_t dropped = secondStart - firstEnd;
        if (dropped > 0) {
            glyphCount -= dropped;
            if (data.markupEnabled && colors.get(colors.size - 2) > glyphCount) {
                // Colour changes hidden in the dropped whitespace: only the last one counts.
                const int32_t lastColor = colors.peek();
                while (colors.get(colors.size - 2) > glyphCount) colors.size -= 2;
                // A pair before glyphCount keeps its place (the base pair above all):
                // moving it would recolour the glyphs kept on this line.
                if (colors.get(colors.size - 2) == glyphCount) colors.set(colors.size - 1, lastColor);
                else colors.add(glyphCount, lastColor);
            }
        }
    }

    if (firstEnd == 0) {
        // The head was only whitespace. The extra reference keeps the run alive while it leaves
        // the list on its way to the pool.
        Ref<GlyphRun> keep(&first);
        runs.pop();
        glyphRunPool().free(keep);
    } else {
        // The head has a new last glyph, so its final advance must be set again.
        setLastGlyphXAdvance(data, first);
    }
    return second;
}

void GlyphLayout::truncateRun(BitmapFontData& data, GlyphRun& run, float targetWidth, const String& truncate) {
    const int32_t runGlyphCount = run.glyphs.size;
    utils::Pool<GlyphRun>& pool = glyphRunPool();

    Ref<GlyphRun> marker = pool.obtain();
    data.getGlyphs(*marker, truncate, 0, truncate.length(), nullptr);
    float markerWidth = 0;
    if (marker->xAdvances.size > 0) {
        setLastGlyphXAdvance(data, *marker);
        // The marker's first offset is left out, for tight bounds.
        for (int32_t i = 1, n = marker->xAdvances.size; i < n; i++) markerWidth += marker->xAdvances.items[i];
    }
    // What remains is the room for the text's own glyphs; it may be negative, and then the marker
    // stands alone.
    targetWidth -= markerWidth;

    int32_t count = 0;
    float w = run.x;
    // Counts the advances that fit, which is one more than the glyphs kept. With advances 0, 10,
    // 10, 10 and 23 units of room, count ends at 3 and two glyphs stay.
    while (count < run.xAdvances.size) {
        w += run.xAdvances.items[count];
        if (w > targetWidth) break;
        count++;
    }

    if (count > 1) {
        run.glyphs.truncate(count - 1);
        run.xAdvances.truncate(count);
        setLastGlyphXAdvance(data, run);
        // The marker's entry 0 is skipped, since the last kept glyph's advance already leads up to
        // it.
        if (marker->xAdvances.size > 0) run.xAdvances.addAll(marker->xAdvances, 1, marker->xAdvances.size - 1);
    } else {
        // At most the first glyph fits: the marker alone.
        run.glyphs.clear();
        run.xAdvances.clear();
        run.xAdvances.addAll(marker->xAdvances);
    }

    const int32_t dropped = runGlyphCount - run.glyphs.size;
    if (dropped > 0) {
        glyphCount -= dropped;
        // Colour changes that began in the removed text go, so the marker takes the colour in
        // force at the cut. The base pair stays.
        if (data.markupEnabled) {
            while (colors.size > 2 && colors.get(colors.size - 2) >= glyphCount) colors.size -= 2;
        }
    }

    run.glyphs.addAll(marker->glyphs);
    glyphCount += truncate.length();
    pool.free(marker);
}

void GlyphLayout::setLastGlyphXAdvance(const BitmapFontData& data, GlyphRun& run) {
    if (run.glyphs.size == 0 || run.xAdvances.size == 0) return;
    const Glyph& last = *run.glyphs.peek();
    // Nothing follows the last glyph, so its image counts and not its advance: width 8 and xoffset
    // 1 at scale 1 without padding give 9, even if xadvance is 12. Fixed-width glyphs keep their
    // advance.
    if (!last.fixedWidth) run.xAdvances.items[run.xAdvances.size - 1] = data.glyphWidth(last);
}

void GlyphLayout::calculateWidths(const BitmapFontData& data) {
    float maxRight = 0;
    for (int32_t i = 0, n = runs.size; i < n; i++) {
        GlyphRun& run = *runs.items[i];
        // A run cut down to an empty marker has no advances at all.
        if (run.xAdvances.size == 0) {
            run.width = 0;
            maxRight = std::max(maxRight, run.x);
            continue;
        }
        const float* xAdvances = run.xAdvances.items.data();
        float runWidth = run.x + xAdvances[0];
        float max = 0;
        for (int32_t g = 0, gn = run.glyphs.size; g < gn;) {
            const Glyph& glyph = *run.glyphs.items[g];
            // A glyph may reach past the right edge of the glyphs after it.
            max = std::max(max, runWidth + data.glyphWidth(glyph));
            g++;
            if (g < run.xAdvances.size) runWidth += xAdvances[g];
        }
        // A first glyph reaching to 20 makes the run 20 wide even if the pen ends at 10.
        run.width = std::max(runWidth, max) - run.x;
        maxRight = std::max(maxRight, run.x + run.width);
    }
    width = maxRight;
}

void GlyphLayout::alignRuns(float targetWidth, int32_t halign) {
    if ((halign & ALIGN_LEFT) != 0) return;
    const bool center = (halign & ALIGN_CENTER) != 0;
    for (int32_t i = 0, n = runs.size; i < n; i++) {
        GlyphRun& run = *runs.items[i];
        // Uses each run's own width. For a target of 100 and a run of 60, centring moves x by 20
        // and right alignment by 40. A run wider than the target moves left, below 0.
        run.x += center ? 0.5f * (targetWidth - run.width) : targetWidth - run.width;
    }
}

void GlyphLayout::reset() {
    glyphRunPool().freeAll(runs);
    // The list must let go of the freed runs, because the pool may hand them to another layout.
    runs.clear();
    colors.clear();
    glyphCount = 0;
    width = 0;
    height = 0;
}

String GlyphLayout::toString() const {
    if (runs.size == 0) return String(u"");
    String text = num::toString(width) + u"x" + num::toString(height);
    for (int32_t i = 0; i < runs.size; i++) text += String(u"\n") + runs.items[i]->toString();
    return text;
}

}  // namespace ruv::g2d
