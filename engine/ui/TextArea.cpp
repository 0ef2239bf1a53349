/*
 * Breaks the text into lines and lets the cursor, the selection and the drawing work by line.
 * calculateOffsets fills linesBreak with a start and end index per line, so line n sits at 2n and
 * 2n+1, and the other methods read those pairs. A soft wrap stores one index twice, as the end of
 * a line and the start of the next, so cursor alone can't tell the two apart and cursorLine has
 * to. Code that moves cursor must then call updateCurrentLine or showCursor, which bring
 * cursorLine and firstLineShowing back in step.
 */
#include "engine/ui/TextArea.h"

#include "engine/backend_ios/core/Input.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/BitmapFont.h"
#include "engine/g2d/BitmapFontData.h"
#include "engine/g2d/GlyphLayout.h"
#include "engine/math/MathUtils.h"
#include "engine/scene2d/utils/Drawable.h"
#if __has_include("engine/ui/Skin.h")
#include "engine/ui/Skin.h"
// Without the skin header the macro stays undefined and the two skin constructors drop out,
// leaving the one that takes a style.
#define RUV_UI_HAS_SKIN 1
#endif
#include "engine/utils/Align.h"
#include "engine/utils/Pools.h"
#include "engine/utils/lang/Numbers.h"

#include <algorithm>
#include <cmath>

namespace ruv::ui {

using backend::Keys;
using backend::Ruv;
using g2d::BitmapFont;
using scene2d::InputEvent;
using scene2d::utils::Drawable;

#ifdef RUV_UI_HAS_SKIN
// The skin is dereferenced at once, so it must not be null.
TextArea::TextArea(const String& text, const Ref<Skin>& skin)
    : TextArea(text, skin->get<TextFieldStyle>(u"default")) {}

TextArea::TextArea(const String& text, const Ref<Skin>& skin, const String& styleName)
    : TextArea(text, skin->get<TextFieldStyle>(styleName)) {}
#endif

// While a base constructor runs, virtual calls resolve to the base's own versions. Calling
// construct from this body lets the virtual calls it makes reach the overrides here.
TextArea::TextArea(const String& text, const Ref<TextFieldStyle>& style) : TextField(DeferredInit{}) {
    construct(text, style);
}

void TextArea::initialize() {
    TextField::initialize();
    writeEnters = true;
    linesBreak.clear();
    cursorLine = 0;
    firstLineShowing = 0;
    // A negative moveOffset means that no column is remembered for moving up and down.
    moveOffset = -1;
    linesShowing = 0;
}

Ref<scene2d::InputListener> TextArea::createInputListener() { return make<TextAreaListener>(this); }

// Clamps the index, so a line end past the last stored position yields that last position; with no
// positions the result is 0.
float TextArea::glyphPosition(int32_t index) const {
    if (glyphPositions.size == 0) return 0;
    return glyphPositions.items[std::clamp(index, 0, glyphPositions.size - 1)];
}

// Horizontal shift that cancels the left bearing of a line's first glyph, so the cursor and
// selection match the drawn text. It is 0 for an empty line at the end of the text and for
// fixed-width glyphs.
float TextArea::lineGlyphOffset(int32_t lineStart) {
    if (lineStart < 0 || lineStart >= static_cast<int32_t>(displayText.size())) return 0;
    g2d::BitmapFontData& data = *style->font->getData();
    g2d::Glyph* first = data.getGlyph(displayText[static_cast<size_t>(lineStart)]);
    if (!first || first->fixedWidth) return 0;
    return -static_cast<float>(first->xoffset) * data.scaleX - data.padLeft;
}

// Turns an x measured from the line's start into the nearest index on cursorLine, so cursorLine
// must be set first. With positions 0, 10 and 20, x = 13 first finds index 2, then steps back to 1
// because 3 is less than 7; at x = 15 the tie keeps 2.
int32_t TextArea::letterUnderCursor(float x) {
    if (linesBreak.size == 0) return 0;
    if (cursorLine * 2 >= linesBreak.size) return text.length();
    const int32_t start = linesBreak.items[cursorLine * 2];
    const int32_t end = linesBreak.items[cursorLine * 2 + 1];
    x += glyphPosition(start);
    int32_t index = end;
    for (int32_t i = start; i <= end; i++) {
        if (glyphPosition(i) > x) {
            index = i;
            break;
        }
    }
    if (index > start && glyphPosition(index) - x > x - glyphPosition(index - 1)) index--;
    return std::max(0, index);
}

void TextArea::setStyle(const Ref<TextFieldStyle>& style) {
    TextField::setStyle(style);
    // One descent: lines are stacked at the font's line height.
    textHeight = style->font->getCapHeight() - style->font->getDescent();
}

// With prefRows set, the height is that many font lines rounded up, plus the background's insets,
// and no less than the background's minimum height.
float TextArea::getPrefHeight() {
    if (prefRows <= 0) return TextField::getPrefHeight();
    float prefHeight = static_cast<float>(math::MathUtils::ceil(style->font->getLineHeight() * prefRows));
    if (Drawable* background = style->background.get()) {
        prefHeight = std::max(prefHeight + background->getBottomHeight() + background->getTopHeight(),
                              background->getMinHeight());
    }
    return prefHeight;
}

bool TextArea::newLineAtEnd() {
    const int32_t length = text.length();
    return length != 0 && (text.charAt(length - 1) == NEWLINE || text.charAt(length - 1) == CARRIAGE_RETURN);
}

// A final line break adds no pair of its own, so the empty line after it is counted here: "a\n"
// has the one pair 0, 1 but two lines. Empty text has 0 lines.
int32_t TextArea::getLines() { return linesBreak.size / 2 + (newLineAtEnd() ? 1 : 0); }

// Moves the cursor to another line at about the same x. moveOffset keeps the x of the first move,
// so passing through a short line doesn't lose the column.
void TextArea::moveCursorLine(int32_t line) {
    if (line < 0) {
        cursorLine = 0;
        cursor = 0;
        moveOffset = -1;
    } else if (line >= getLines()) {
        // For empty text this gives -1. The showCursor call at the end of keyDown sets cursorLine
        // back to 0.
        const int32_t newLine = getLines() - 1;
        cursor = text.length();
        if (line > getLines() || newLine == cursorLine) moveOffset = -1;
        cursorLine = newLine;
    } else if (line != cursorLine) {
        if (moveOffset < 0) {
            moveOffset = linesBreak.size <= cursorLine * 2
                             ? 0
                             : glyphPosition(cursor) - glyphPosition(linesBreak.items[cursorLine * 2]);
        }
        cursorLine = line;
        cursor = cursorLine * 2 >= linesBreak.size ? text.length() : linesBreak.items[cursorLine * 2];
        // Stops at the first index at or beyond moveOffset, or at the line's end: with glyphs 10
        // wide, an offset of 45 lands five characters in. The length test must come first, because
        // the empty last line has no pair to read.
        while (cursor < text.length() && cursor <= linesBreak.items[cursorLine * 2 + 1] - 1 &&
               glyphPosition(cursor) - glyphPosition(linesBreak.items[cursorLine * 2]) < moveOffset) {
            cursor++;
        }
        showCursor();
    }
}

int32_t TextArea::calculateCurrentLineIndex(int32_t cursor) const {
    int32_t index = 0;
    while (index < linesBreak.size && cursor > linesBreak.items[index]) index++;
    return index;
}

void TextArea::updateCurrentLine() {
    const int32_t index = calculateCurrentLineIndex(cursor);
    const int32_t line = index / 2;
    // A cursor exactly at a break inside a word wider than the box stays on its line.
    const bool atBreak = index % 2 == 1 && index + 1 < linesBreak.size && cursor == linesBreak.items[index] &&
                         linesBreak.items[index + 1] == linesBreak.items[index];
    if (!atBreak) {
        // A line past the last pair is accepted only for empty text or after a final line break;
        // otherwise cursorLine stays as it was.
        if (line < linesBreak.size / 2 || text.length() == 0 || newLineAtEnd()) cursorLine = line;
    }
    updateFirstLineShowing();
}

void TextArea::updateFirstLineShowing() {
    if (cursorLine == firstLineShowing) return;
    const int32_t step = cursorLine >= firstLineShowing ? 1 : -1;
    // A box lower than one line still shows the cursor's line.
    const int32_t shown = std::max(1, linesShowing);
    while (firstLineShowing > cursorLine || firstLineShowing + shown - 1 < cursorLine) firstLineShowing += step;
}

void TextArea::showCursor() {
    updateCurrentLine();
    updateFirstLineShowing();
}

void TextArea::sizeChanged() {
    // The width may have changed although the text has not, so the remembered text is dropped to
    // make calculateOffsets break the lines again.
    lastText = String();
    BitmapFont& font = *style->font;
    float availableHeight = getHeight();
    if (Drawable* background = style->background.get())
        availableHeight -= background->getBottomHeight() + background->getTopHeight();
    linesShowing = num::f2i(std::floor(availableHeight / font.getLineHeight()));
}

float TextArea::getTextY(BitmapFont& font, Drawable* background) {
    float textY = getHeight();
    if (background) textY -= background->getTopHeight();
    if (font.usesIntegerPositions()) textY = static_cast<float>(num::f2i(textY));
    return textY;
}

void TextArea::drawSelection(Drawable& selection, g2d::Batch& batch, BitmapFont& font, float x, float y) {
    const int32_t minIndex = std::min(cursor, selectionStart);
    const int32_t maxIndex = std::max(cursor, selectionStart);
    const float lineHeight = font.getLineHeight();
    float offsetY = 0;
    for (int32_t i = firstLineShowing * 2; i + 1 < linesBreak.size && i < (firstLineShowing + linesShowing) * 2;
         i += 2) {
        const int32_t lineStart = linesBreak.items[i];
        const int32_t lineEnd = linesBreak.items[i + 1];
        const bool before = maxIndex < lineStart;
        const bool after = minIndex > lineEnd;
        if (!before && !after) {
            const int32_t start = std::max(lineStart, minIndex);
            const int32_t end = std::min(lineEnd, maxIndex);
            float offsetX = 0, offsetWidth = 0;
            const float glyphOffset = lineGlyphOffset(lineStart);
            // The glyph offset moves the right edge in both cases. A selection from the line's
            // start keeps its left edge and grows by the offset, while one starting further in is
            // shifted whole.
            if (start == lineStart)
                offsetWidth = glyphOffset;
            else
                offsetX = glyphOffset;
            const float selectionX = glyphPosition(start) - glyphPosition(lineStart);
            const float selectionWidth = glyphPosition(end) - glyphPosition(start);
            selection.draw(batch, x + selectionX + offsetX, y - lineHeight - offsetY, selectionWidth + offsetWidth,
                           lineHeight);
        }
        // Advances for unselected lines too, since it follows the line's place in the box.
        offsetY += lineHeight;
    }
}

void TextArea::drawText(g2d::Batch& batch, BitmapFont& font, float x, float y) {
    const int32_t length = static_cast<int32_t>(displayText.size());
    // Centres the text in its line: a line height of 20 and a textHeight of 14 start it 3 lower.
    float offsetY = -(font.getLineHeight() - textHeight) / 2;
    for (int32_t i = firstLineShowing * 2; i < (firstLineShowing + linesShowing) * 2 && i + 1 < linesBreak.size;
         i += 2) {
        // The breaks index text but displayText is what gets drawn, so both ends are clamped to
        // its length.
        const int32_t start = std::clamp(linesBreak.items[i], 0, length);
        const int32_t end = std::clamp(linesBreak.items[i + 1], start, length);
        font.draw(batch, g2d::CharSequence(displayText), x, y + offsetY, start, end, 0, ruv::utils::Align::left,
                  false);
        offsetY -= font.getLineHeight();
    }
}

void TextArea::drawCursor(Drawable& cursorPatch, g2d::Batch& batch, BitmapFont& font, float x, float y) {
    cursorPatch.draw(batch, x + getCursorX(), y + getCursorY(), cursorPatch.getMinWidth(), font.getLineHeight());
}

float TextArea::getCursorX() {
    float offset = 0;
    if (cursor < glyphPositions.size && cursorLine * 2 < linesBreak.size) {
        const int32_t lineStart = linesBreak.items[cursorLine * 2];
        offset = glyphPosition(cursor) - glyphPosition(lineStart) + lineGlyphOffset(lineStart);
    }
    return offset + style->font->getData()->cursorX;
}

float TextArea::getCursorY() {
    return -static_cast<float>(cursorLine - firstLineShowing + 1) * style->font->getLineHeight();
}

void TextArea::calculateOffsets() {
    TextField::calculateOffsets();
    // Breaking lines measures text for each character, so it is skipped while the text is
    // unchanged.
    if (text == lastText) return;
    lastText = text;
    BitmapFont& font = *style->font;
    float maxWidthLine = getWidth();
    if (Drawable* background = style->background.get())
        maxWidthLine -= background->getLeftWidth() + background->getRightWidth();
    linesBreak.clear();
    int32_t lineStart = 0, lastSpace = 0;
    Ref<g2d::GlyphLayout> layout = ruv::utils::Pools::obtain<g2d::GlyphLayout>();
    const graphics::Color white(1, 1, 1, 1);
    for (int32_t i = 0, n = text.length(); i < n; i++) {
        const char16_t c = text.charAt(i);
        if (c == CARRIAGE_RETURN || c == NEWLINE) {
            linesBreak.add(lineStart, i);
            lineStart = i + 1;
        } else {
            if (!continueCursor(i, 0)) lastSpace = i;
            layout->setText(font, g2d::CharSequence(text), lineStart, i + 1, white, 0, ruv::utils::Align::left, false,
                            String());
            if (layout->width > maxWidthLine) {
                // No break opportunity: break before the current character.
                if (lineStart >= lastSpace) lastSpace = i - 1;
                // The break falls after the last break opportunity, which stays on the upper line.
                // If "ab cd" has room for four characters, the overflow at index 4 adds 0, 3 and
                // the next line starts at 3; the loop's end then adds 3, 5.
                linesBreak.add(lineStart, lastSpace + 1);
                lineStart = lastSpace + 1;
                lastSpace = lineStart;
            }
        }
    }
    ruv::utils::Pools::free(layout);
    if (lineStart < text.length()) linesBreak.add(lineStart, text.length());
    showCursor();
}

void TextArea::moveCursor(bool forward, bool jump) {
    const int32_t count = forward ? 1 : -1;
    const int32_t index = cursorLine * 2 + count;
    if (index >= 0 && index + 1 < linesBreak.size && linesBreak.items[index] == cursor &&
        linesBreak.items[index + 1] == cursor) {
        // On a soft break shared by two lines: only the line changes.
        cursorLine += count;
        if (jump) TextField::moveCursor(forward, jump);
        showCursor();
    } else {
        TextField::moveCursor(forward, jump);
    }
    updateCurrentLine();
}

// For "ab\ncd" the breaks are 0, 2, 3, 5. Index 3 with offset -1 gives p = 1, entry 2 equals the
// index and entry 3 differs, so the result is false and the jump stops at the second line's start.
bool TextArea::continueCursor(int32_t index, int32_t offset) {
    const int32_t p = calculateCurrentLineIndex(index + offset);
    // Word jumps stop at line breaks.
    const bool lineBreak = p <= linesBreak.size - 3 && linesBreak.items[p + 1] == index &&
                           linesBreak.items[p + 2] != linesBreak.items[p + 1];
    return TextField::continueCursor(index, offset) && !lineBreak;
}

void TextArea::setSelection(int32_t selectionStart, int32_t selectionEnd) {
    TextField::setSelection(selectionStart, selectionEnd);
    updateCurrentLine();
}

// ---- The input listener ----

bool TextArea::TextAreaListener::keyDown(InputEvent& event, int32_t keycode) {
    const bool result = TextFieldClickListener::keyDown(event, keycode);
    if (!area->hasKeyboardFocus()) return result;
    const bool shift = Ruv::input && (Ruv::input->isKeyPressed(Keys::SHIFT_LEFT) ||
                                      Ruv::input->isKeyPressed(Keys::SHIFT_RIGHT));
    if (keycode == Keys::DOWN || keycode == Keys::UP) {
        if (shift) {
            if (!area->hasSelection) {
                // The selection is anchored at the cursor before the move, and only if none
                // exists, so repeated presses extend it from the same point.
                area->selectionStart = area->cursor;
                area->hasSelection = true;
            }
        } else {
            area->clearSelection();
        }
        area->moveCursorLine(area->cursorLine + (keycode == Keys::DOWN ? 1 : -1));
        scheduleKeyRepeatTask(keycode);
    } else {
        // Any other key forgets the column, so the next move up or down takes it from the cursor's
        // new place.
        area->moveOffset = -1;
    }
    area->showCursor();
    return true;
}

bool TextArea::TextAreaListener::keyTyped(InputEvent& event, char16_t character) {
    const bool result = TextFieldClickListener::keyTyped(event, character);
    area->showCursor();
    return result;
}

void TextArea::TextAreaListener::setCursorPosition(float x, float y) {
    area->moveOffset = -1;
    BitmapFont& font = *area->style->font;
    float height = area->getHeight();
    if (Drawable* background = area->style->background.get()) {
        height -= background->getTopHeight();
        x -= background->getLeftWidth();
        y -= background->getTopHeight();
    }
    x = std::max(0.0f, x);
    const int32_t line = area->firstLineShowing + num::f2i(std::floor((height - y) / font.getLineHeight()));
    // The inner maximum keeps the clamp's bounds in order when the text is empty and has 0 lines.
    // The line is chosen before the base call because letterUnderCursor searches only cursorLine.
    area->cursorLine = std::clamp(line, 0, std::max(0, area->getLines() - 1));
    TextFieldClickListener::setCursorPosition(x, y);
    area->updateCurrentLine();
}

// A jump goes to the start of the whole text, otherwise to the line's start. On the empty last
// line there is no pair, so the cursor stays put.
void TextArea::TextAreaListener::goHome(bool jump) {
    if (jump)
        area->cursor = 0;
    else if (area->cursorLine * 2 < area->linesBreak.size)
        area->cursor = area->linesBreak.items[area->cursorLine * 2];
}

// At a hard break the line's end is the index of the break character, so the cursor stops before
// it. At a soft wrap it is also the next line's start, and cursorLine keeps the cursor on this
// line.
void TextArea::TextAreaListener::goEnd(bool jump) {
    if (jump || area->cursorLine >= area->getLines())
        area->cursor = area->text.length();
    else if (area->cursorLine * 2 + 1 < area->linesBreak.size)
        area->cursor = area->linesBreak.items[area->cursorLine * 2 + 1];
}

bool TextArea::TextAreaListener::checkFocusTraversal(char16_t character) {
    return area->focusTraversal && character == TAB;
}

}  // namespace ruv::ui
