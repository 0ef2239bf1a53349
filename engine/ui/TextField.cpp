/*
 * Edits and draws a line of text with a cursor, a selection, a password mask, clipboard use, undo
 * and focus moves between fields. Edits change text first; updateDisplayText then derives
 * displayText and glyphPositions from it, and draw calls calculateOffsets to turn those into a
 * scroll position and a visible range before painting. Key and touch events arrive in
 * TextFieldClickListener, which changes the field's cursor and selection directly. The selection
 * lies between selectionStart and cursor, in either order, so code that reads it sorts the two and
 * clamps them to the text.
 */
#include "engine/ui/TextField.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Input.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/BitmapFont.h"
#include "engine/g2d/BitmapFontData.h"
#include "engine/g2d/GlyphLayout.h"
#include "engine/scene2d/ChangeListener.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/scene2d/utils/UIUtils.h"
#include "engine/ui/TextArea.h"
#include "engine/ui/WidgetClasses.h"
#if __has_include("engine/ui/Skin.h")
#include "engine/ui/Skin.h"
#define RUV_UI_HAS_SKIN 1
#endif
#include "engine/utils/Align.h"
#include "engine/utils/Pools.h"
#include "engine/utils/TimeUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace ruv::ui {

using backend::Keys;
using backend::Ruv;
using g2d::BitmapFont;
using math::Vector2;
using ruv::utils::Align;
using ruv::utils::TimeUtils;
using scene2d::Actor;
using scene2d::InputEvent;
using scene2d::Stage;
using scene2d::utils::Drawable;
using scene2d::utils::UIUtils;

namespace {
// Read from a running clock, not from the date, so only the difference of two values has a
// meaning.
int64_t nowMillis() { return TimeUtils::nanosToMillis(TimeUtils::nanoTime()); }

// The first character the font draws, or fallback when it has none at all.
char16_t firstGlyphOf(const g2d::BitmapFontData& data, char16_t fallback) {
    try {
        return static_cast<char16_t>(data.getFirstGlyph()->id);
    } catch (const RuvRuntimeException&) {
        return fallback;
    }
}
}  // namespace

// Toggles the cursor; stops itself once the field has left the stage.
class TextField::BlinkTask : public data::Timer::Task {
public:
    explicit BlinkTask(TextField* field) : field(field) {}
    void run() override {
        if (field == nullptr || field->getStage() == nullptr) {
            cancel();
            return;
        }
        field->cursorOn = !field->cursorOn;
        // When frames are drawn only on demand, the toggled cursor would not show without this
        // request.
        if (Ruv::graphics) Ruv::graphics->requestRendering();
    }
    // Cleared by the field's destructor: a run already posted may still come.
    TextField* field;
};

bool TextField::TextFieldFilter::DigitsOnlyFilter::acceptChar(TextField*, char16_t c) {
    // Takes the decimal digits of all scripts, not just 0 to 9. Each 16-bit unit is tested alone,
    // so a digit stored as a surrogate pair is refused.
    return u_isdigit(static_cast<UChar32>(c));
}

void TextField::DefaultOnscreenKeyboard::show(bool visible) {
    if (Ruv::input) Ruv::input->setOnscreenKeyboardVisible(visible);
}

// Replays a held key by calling the listener's keyDown directly, past the stage. Shift and ctrl
// are read afresh in each replay, so letting go of ctrl during a repeat changes what the key does.
void TextField::KeyRepeatTask::run() {
    if (field == nullptr || field->getStage() == nullptr) {
        cancel();
        return;
    }
    // The field's listeners do not read the event of a replayed key.
    static InputEvent replayEvent;
    replayEvent.setType(InputEvent::Type::keyDown);
    replayEvent.setKeyCode(keycode);
    if (field->inputListener) field->inputListener->keyDown(replayEvent, keycode);
}

#ifdef RUV_UI_HAS_SKIN
TextField::TextField(const String& text, const Ref<Skin>& skin)
    : TextField(text, skin->get<TextFieldStyle>(u"default")) {}

TextField::TextField(const String& text, const Ref<Skin>& skin, const String& styleName)
    : TextField(text, skin->get<TextFieldStyle>(styleName)) {}
#endif

TextField::TextField(const String& text, const Ref<TextFieldStyle>& style) { construct(text, style); }

TextField::~TextField() {
    if (blinkTask) {
        // The pointer is cleared before the cancel; with null in field, run on either task only
        // cancels itself and touches no field.
        static_cast<BlinkTask*>(blinkTask.get())->field = nullptr;
        blinkTask->cancel();
    }
    if (keyRepeatTask) {
        keyRepeatTask->field = nullptr;
        keyRepeatTask->cancel();
    }
}

// The order matters: setStyle supplies the font that setText measures with and the textHeight that
// the preferred height is made of. When a TextField constructor calls this, the virtual calls in
// it reach TextField's versions, not those of a subclass.
void TextField::construct(const String& text, const Ref<TextFieldStyle>& style) {
    displayLayout = make<g2d::GlyphLayout>();
    keyboard = make<DefaultOnscreenKeyboard>();
    blinkTask = make<BlinkTask>(this);
    keyRepeatTask = make<KeyRepeatTask>(this);
    setStyle(style);
    if (Ruv::app) clipboard = Ruv::app->getClipboard();
    initialize();
    setText(text);
    setSize(getPrefWidth(), getPrefHeight());
}

void TextField::initialize() {
    // Kept in a field as well as registered, since the key repeat calls its keyDown directly.
    inputListener = createInputListener();
    addListener(inputListener);
}

Ref<scene2d::InputListener> TextField::createInputListener() { return make<TextFieldClickListener>(this); }

// Finds the gap between characters nearest to x. With positions 0, 10, 22, an x of 4 gives 0, 5
// gives 1 because a tie goes right, and anything past 22 gives 2, the end of the text.
int32_t TextField::letterUnderCursor(float x) {
    Drawable* background = getBackgroundDrawable();
    // Brings x to the scale of glyphPositions, where the text starts at 0. The glyph at
    // visibleTextStart is the one drawn at textOffset, so its position is added back.
    x -= textOffset + fontOffset - style->font->getData()->cursorX - glyphPositions.items[visibleTextStart];
    if (background) x -= background->getLeftWidth();
    const int32_t n = glyphPositions.size;
    const float* positions = glyphPositions.items.data();
    for (int32_t i = 1; i < n; i++) {
        if (positions[i] > x) {
            if (positions[i] - x <= x - positions[i - 1]) return i;
            return i - 1;
        }
    }
    return n - 1;
}

bool TextField::isWordCharacter(char16_t c) { return u_isalnum(static_cast<UChar32>(c)); }

// Returns the word around an index as start and exclusive end. In "ab cd" index 4 gives 3 to 5,
// and index 2, the space, gives 0 to 2, the word before it.
std::pair<int32_t, int32_t> TextField::wordUnderCursor(int32_t at) {
    const int32_t length = text.length();
    // Past the end the pair is reversed on purpose of range: setSelection swaps it, so a double
    // click behind the text selects all of it.
    if (at >= length) return {length, 0};
    int32_t right = length, left = 0;
    for (int32_t index = std::max(at, 0); index < length; index++) {
        if (!isWordCharacter(text.charAt(index))) {
            right = index;
            break;
        }
    }
    for (int32_t index = at - 1; index > -1; index--) {
        if (!isWordCharacter(text.charAt(index))) {
            left = index + 1;
            break;
        }
    }
    return {left, right};
}

std::pair<int32_t, int32_t> TextField::wordUnderCursor(float x) { return wordUnderCursor(letterUnderCursor(x)); }

// Takes the length before one more character is added: with a maxLength of 3, size 2 passes and
// size 3 does not. Zero or less means no limit.
bool TextField::withinMaxLength(int32_t size) { return maxLength <= 0 || size < maxLength; }

void TextField::setStyle(const Ref<TextFieldStyle>& style) {
    if (!style) throw ArgumentError(u"style cannot be null.");
    if (!style->font) throw ArgumentError(u"Missing TextFieldStyle font.");
    this->style = style;
    // The descent counts twice, once below and once above the capitals: a cap height of 10 and a
    // descent of -3 give 16.
    textHeight = style->font->getCapHeight() - style->font->getDescent() * 2;
    // glyphPositions hold widths of the old font and must be rebuilt; a null text has nothing to
    // measure yet.
    if (!text.isNull()) updateDisplayText();
    invalidateHierarchy();
}

// Works out the scroll, the visible range, the text's start and the selection's rectangle for the
// current width. glyphPositions must hold at least one entry, which updateDisplayText ensures even
// for an empty text. renderOffset is zero or negative: its opposite is the distance scrolled.
void TextField::calculateOffsets() {
    float visibleWidth = getWidth();
    Drawable* background = getBackgroundDrawable();
    if (background) visibleWidth -= background->getLeftWidth() + background->getRightWidth();

    const int32_t glyphCount = glyphPositions.size;
    const float* positions = glyphPositions.items.data();

    // Bring the characters on both sides of the cursor into view.
    cursor = std::clamp(cursor, 0, glyphCount - 1);
    // The character before the cursor must not lie left of the view, nor the one after it right of
    // the view. Take positions 0, 10, 20, 30, 40, 50, a view 25 wide, no scroll and the cursor at
    // 5: minX is 50 - 25 = 25, so renderOffset becomes -25.
    float distance = positions[std::max(0, cursor - 1)] + renderOffset;
    if (distance <= 0) {
        renderOffset -= distance;
    } else {
        int32_t index = std::min(glyphCount - 1, cursor + 1);
        float minX = positions[index] - visibleWidth;
        if (-renderOffset < minX) renderOffset = -minX;
    }

    // Keep the field filled after deletions at the end of a scrolled text.
    float maxOffset = 0;
    float width = positions[glyphCount - 1];
    // Walks back from the end while the rest still fits the view. In the example, starting at 30
    // leaves 20 to show, but starting at 20 leaves 30, more than 25, so maxOffset is 30: a scroll
    // of 25 stays and one of 40 is pulled back.
    for (int32_t i = glyphCount - 2; i >= 0; i--) {
        float x = positions[i];
        if (width - x > visibleWidth) break;
        maxOffset = x;
    }
    if (-renderOffset > maxOffset) renderOffset = -maxOffset;

    // Drawing starts at the first glyph that begins at or after the scroll position, so one cut by
    // the left edge is left out. At a scroll of 25 that is index 3, with startX 30.
    visibleTextStart = 0;
    float startX = 0;
    for (int32_t i = 0; i < glyphCount; i++) {
        if (positions[i] >= -renderOffset) {
            visibleTextStart = i;
            startX = positions[i];
            break;
        }
    }

    // Never read past the last glyph position (fewer positions than characters).
    int32_t end = visibleTextStart + 1;
    float endX = visibleWidth - renderOffset;
    for (int32_t n = std::min(static_cast<int32_t>(displayText.size()), glyphCount); end <= n && end < glyphCount;
         end++) {
        if (positions[end] > endX) break;
    }
    // The loop ends one past the last position that fits. In the example endX is 25 + 25 = 50, end
    // runs to 6 and visibleTextEnd is 5, so characters 3 and 4 are drawn.
    visibleTextEnd = std::max(0, end - 1);

    // The left bit wins over the center bit, and with neither the text goes to the right edge.
    // Unscrolled, with no fontOffset, 40 of text in a view of 100 leaves 60: it starts at 60 on
    // the right or at 30 when centred.
    if ((textHAlign & Align::left) == 0) {
        textOffset = visibleWidth - positions[visibleTextEnd] - fontOffset + startX;
        if ((textHAlign & Align::center) != 0) textOffset = static_cast<float>(num::round(textOffset * 0.5f));
    } else {
        // The room of the glyph left out at the left edge, 30 - 25 = 5 in the example, so the
        // others keep their places while scrolling.
        textOffset = startX + renderOffset;
    }

    if (hasSelection) {
        int32_t minIndex = std::clamp(std::min(cursor, selectionStart), 0, glyphCount - 1);
        int32_t maxIndex = std::clamp(std::max(cursor, selectionStart), 0, glyphCount - 1);
        // Both ends count from the first visible glyph. In that scale -textOffset is the view's
        // left edge and visibleWidth - textOffset its right edge, so the parts scrolled out of
        // view are cut off.
        float minX = std::max(positions[minIndex] - positions[visibleTextStart], -textOffset);
        float maxX = std::min(positions[maxIndex] - positions[visibleTextStart], visibleWidth - textOffset);
        selectionX = minX;
        selectionWidth = maxX - minX - style->font->getData()->cursorX;
    }
}

// A disabled field without a disabled background goes on to the focused test and then to the plain
// one. The result may be null, so callers check it.
Drawable* TextField::getBackgroundDrawable() {
    if (disabled && style->disabledBackground) return style->disabledBackground.get();
    if (style->focusedBackground && hasKeyboardFocus()) return style->focusedBackground.get();
    return style->background.get();
}

// Shows the cursor at once and waits a full blinkTime before the first toggle, so it stays visible
// while it moves. focused is the value from the last draw; a field that has just gained the focus
// starts blinking in draw instead.
void TextField::restartBlink() {
    cursorOn = focused;
    blinkTask->cancel();
    if (focused) data::Timer::schedule(blinkTask, blinkTime, blinkTime);
}

void TextField::draw(g2d::Batch& batch, float parentAlpha) {
    const bool nowFocused = hasKeyboardFocus();
    // Focus changes are noticed by comparing with the last draw, not through an event. The second
    // test restarts the blinking after BlinkTask has stopped itself off stage.
    if (nowFocused != focused || (nowFocused && !blinkTask->isScheduled())) {
        focused = nowFocused;
        blinkTask->cancel();
        cursorOn = nowFocused;
        // A held key must stop repeating once the focus is gone, even if its release never reaches
        // this field.
        if (nowFocused)
            data::Timer::schedule(blinkTask, blinkTime, blinkTime);
        else
            keyRepeatTask->cancel();
    } else if (!nowFocused) {
        cursorOn = false;
    }

    BitmapFont& font = *style->font;
    const graphics::Color& fontColor = (disabled && style->disabledFontColor) ? *style->disabledFontColor
                                       : (focused && style->focusedFontColor) ? *style->focusedFontColor
                                                                              : style->fontColor;
    Drawable* selection = style->selection.get();
    Drawable* cursorPatch = style->cursor.get();
    Drawable* background = getBackgroundDrawable();

    const graphics::Color& color = getColor();
    const float x = getX(), y = getY(), width = getWidth(), height = getHeight();

    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
    float bgLeftWidth = 0, bgRightWidth = 0;
    if (background) {
        background->draw(batch, x, y, width, height);
        bgLeftWidth = background->getLeftWidth();
        bgRightWidth = background->getRightWidth();
    }

    const float textY = getTextY(font, background);
    // Must run before the selection, the text and the cursor are drawn, as it sets the offsets and
    // the visible range they use.
    calculateOffsets();

    if (focused && hasSelection && selection) drawSelection(*selection, batch, font, x + bgLeftWidth, y + textY);

    // A flipped font needs its text moved by one text height; the selection and the cursor are
    // drawn from the unmoved y.
    const float yOffset = font.isFlipped() ? -textHeight : 0;
    if (displayText.empty()) {
        // The message stands in for an empty text, and gives way once an enabled field has the
        // focus.
        if ((!focused || disabled) && !messageText.isNull()) {
            BitmapFont& messageFont = style->messageFont ? *style->messageFont : font;
            if (style->messageFontColor) {
                const graphics::Color& c = *style->messageFontColor;
                messageFont.setColor(c.r, c.g, c.b, c.a * color.a * parentAlpha);
            } else {
                messageFont.setColor(0.7f, 0.7f, 0.7f, color.a * parentAlpha);
            }
            drawMessageText(batch, messageFont, x + bgLeftWidth, y + textY + yOffset, width - bgLeftWidth - bgRightWidth);
        }
    } else {
        font.setColor(fontColor.r, fontColor.g, fontColor.b, fontColor.a * color.a * parentAlpha);
        drawText(batch, font, x + bgLeftWidth, y + textY + yOffset);
    }
    if (!disabled && cursorOn && cursorPatch) drawCursor(*cursorPatch, batch, font, x + bgLeftWidth, y + textY);
}

// Centres the text between the background's top and bottom edges. With a textHeight of 16, a
// descent of -3 and a height of 30, the result is 8 - 3 + 15 = 20 without a background; edges of 4
// at the top and 6 at the bottom give 5 + 10 + 6 = 21.
float TextField::getTextY(BitmapFont& font, Drawable* background) {
    const float height = getHeight();
    float textY = textHeight / 2 + font.getDescent();
    if (background) {
        const float bottom = background->getBottomHeight();
        textY = textY + (height - background->getTopHeight() - bottom) / 2 + bottom;
    } else {
        textY = textY + height / 2;
    }
    if (font.usesIntegerPositions()) textY = static_cast<float>(num::f2i(textY));
    return textY;
}

void TextField::drawSelection(Drawable& selection, g2d::Batch& batch, BitmapFont& font, float x, float y) {
    // selectionX counts from the first visible glyph, which stands at textOffset, hence the sum.
    selection.draw(batch, x + textOffset + selectionX + fontOffset, y - textHeight - font.getDescent(), selectionWidth,
                   textHeight);
}

void TextField::drawText(g2d::Batch& batch, BitmapFont& font, float x, float y) {
    // Indexes into displayText, with visibleTextEnd exclusive.
    font.draw(batch, g2d::CharSequence(displayText), x + textOffset, y, visibleTextStart, visibleTextEnd, 0,
              Align::left, false);
}

void TextField::drawMessageText(g2d::Batch& batch, BitmapFont& font, float x, float y, float maxWidth) {
    font.draw(batch, g2d::CharSequence(messageText), x, y, 0, messageText.length(), maxWidth, textHAlign, false,
              String(u"..."));
}

void TextField::drawCursor(Drawable& cursorPatch, g2d::Batch& batch, BitmapFont& font, float x, float y) {
    const float* positions = glyphPositions.items.data();
    // cursor is used as an index without a check here; calculateOffsets has clamped it earlier in
    // the same draw.
    cursorPatch.draw(batch,
                     x + textOffset + positions[cursor] - positions[visibleTextStart] + fontOffset +
                         font.getData()->cursorX,
                     y - textHeight - font.getDescent(), cursorPatch.getMinWidth(), textHeight);
}

// Rebuilds what is drawn and measured from text. It must follow each change of text, font or mask,
// or the cursor and the hit test would work with old positions.
void TextField::updateDisplayText() {
    BitmapFont& font = *style->font;
    g2d::BitmapFontData& data = *font.getData();
    const int32_t textLength = text.length();

    std::u16string plain(text.view());
    // Replaced and not dropped, so that an index into displayText is the same index into text.
    for (char16_t& c : plain)
        if (!data.hasGlyph(c)) c = u' ';

    if (passwordMode) {
        // A font without the mask character masks with '*' or any glyph it has; the
        // text itself is never shown.
        char16_t mask = passwordCharacter;
        if (!data.hasGlyph(mask)) mask = data.hasGlyph(u'*') ? u'*' : firstGlyphOf(data, mask);
        if (!passwordBuffer) {
            passwordBuffer.emplace();
            passwordBuffer->reserve(static_cast<size_t>(textLength));
        }
        // The mask buffer is kept between calls and only trimmed or extended by the difference in
        // length.
        if (static_cast<int32_t>(passwordBuffer->size()) > textLength)
            passwordBuffer->resize(static_cast<size_t>(textLength));
        else
            passwordBuffer->append(static_cast<size_t>(textLength) - passwordBuffer->size(), mask);
        displayText = *passwordBuffer;
    } else {
        displayText = plain;
    }

    // Line breaks become spaces for measuring, because only the first run of the layout is read
    // below and a break would start another.
    std::u16string oneLine(displayText);
    std::replace(oneLine.begin(), oneLine.end(), u'\r', u' ');
    std::replace(oneLine.begin(), oneLine.end(), u'\n', u' ');
    displayLayout->setText(font, g2d::CharSequence(oneLine));

    glyphPositions.clear();
    float x = 0;
    if (displayLayout->runs.size > 0) {
        const ruv::utils::FloatArray& xAdvances = displayLayout->runs.first()->xAdvances;
        // The first advance is the offset before the first glyph, not a width. Advances of 1, 10,
        // 12 give a fontOffset of 1 and the positions 0, 10, 22.
        fontOffset = xAdvances.items[0];
        for (int32_t i = 1, n = xAdvances.size; i < n; i++) {
            glyphPositions.add(x);
            x += xAdvances.items[i];
        }
    } else {
        fontOffset = 0;
    }
    // The end of the last glyph, so there is a position for the cursor behind the text; for an
    // empty text it is the only entry.
    glyphPositions.add(x);

    // A shorter text may leave both indexes past the end. The start comes first, since the clamp
    // of the end needs a lower bound that does not exceed the upper one.
    visibleTextStart = std::min(visibleTextStart, glyphPositions.size - 1);
    visibleTextEnd = std::clamp(visibleTextEnd, visibleTextStart, glyphPositions.size - 1);

    if (selectionStart > static_cast<int32_t>(plain.size())) selectionStart = textLength;
}

// Does nothing in password mode, so the masked text does not get to the clipboard.
void TextField::copy() {
    if (hasSelection && !passwordMode && clipboard) {
        const int32_t length = text.length();
        const int32_t from = std::clamp(std::min(cursor, selectionStart), 0, length);
        const int32_t to = std::clamp(std::max(cursor, selectionStart), 0, length);
        clipboard->setContents(text.substring(from, to));
    }
}

void TextField::cut() { cut(programmaticChangeEvents); }

void TextField::cut(bool fireChangeEvent) {
    if (hasSelection && !passwordMode) {
        // Comes before delete_, which clears the selection that copy reads.
        copy();
        cursor = delete_(fireChangeEvent);
        updateDisplayText();
    }
}

// Inserts the characters that pass the limit, the font and the filter, replacing a selection. Null
// leaves the field and its selection alone. With fireChangeEvent, the removal and the insertion
// are two separate changes to listeners.
void TextField::paste(const String& content, bool fireChangeEvent) {
    if (content.isNull()) return;
    std::u16string buffer;
    int32_t textLength = text.length();
    // Selected characters are about to go and free their room: with a maxLength of 5 and two of
    // "abcd" selected, three characters can come in.
    if (hasSelection) textLength -= std::abs(cursor - selectionStart);
    g2d::BitmapFontData& data = *style->font->getData();
    for (int32_t i = 0, n = content.length(); i < n; i++) {
        if (!withinMaxLength(textLength + static_cast<int32_t>(buffer.size()))) break;
        const char16_t c = content.charAt(i);
        if (c == u'\r' || c == u'\n') {
            // Line breaks depend on writeEnters alone and skip the font and filter tests.
            if (!writeEnters) continue;
        } else {
            if (onlyFontChars && !data.hasGlyph(c)) continue;
            if (filter && !filter->acceptChar(this, c)) continue;
        }
        buffer.push_back(c);
    }
    const String insertion(buffer);

    // Before the insertion, because the cursor must first move to the start of the removed range.
    if (hasSelection) cursor = delete_(fireChangeEvent);
    if (fireChangeEvent)
        changeText(text, insert(cursor, insertion, text));
    else
        text = insert(cursor, insertion, text);
    updateDisplayText();
    cursor += insertion.length();
}

String TextField::insert(int32_t position, const String& insertion, const String& text) {
    if (text.isEmpty()) return insertion;
    // A cursor left past the end of a shorter text inserts at the end.
    position = std::clamp(position, 0, text.length());
    return text.substring(0, position) + insertion + text.substring(position);
}

// Removes the selected range and returns its start without moving the cursor; the caller has to
// store the result. In "abcdef" with selectionStart 4 and cursor 1 it leaves "aef" and returns 1.
// Listeners run while the old selection is still set.
int32_t TextField::delete_(bool fireChangeEvent) {
    const int32_t length = text.length();
    const int32_t minIndex = std::clamp(std::min(selectionStart, cursor), 0, length);
    const int32_t maxIndex = std::clamp(std::max(selectionStart, cursor), 0, length);
    String newText = (minIndex > 0 ? text.substring(0, minIndex) : String::empty()) +
                     (maxIndex < length ? text.substring(maxIndex) : String::empty());
    if (fireChangeEvent)
        changeText(text, newText);
    else
        text = newText;
    clearSelection();
    return minIndex;
}

// Moves the focus in reading order by stage position: down the stage and left to right, or the
// reverse with up. A field that refuses the focus becomes the new starting point, and the search
// goes on from there.
void TextField::next(bool up) {
    Stage* stage = getStage();
    if (!stage) return;
    TextField* current = this;
    auto stagePosition = [](Actor* actor, Vector2& v) -> Vector2& {
        v.set(actor->getX(), actor->getY());
        if (actor->getParent()) actor->getParent()->localToStageCoordinates(v);
        return v;
    };
    // A copy, so tmp2 is free again for the next position; bestCoords stays in tmp1 and the search
    // uses tmp3.
    Vector2 currentCoords = stagePosition(current, tmp2);
    Vector2& bestCoords = tmp1;
    // Every candidate may refuse the focus: stop when one comes round again.
    std::vector<TextField*> tried;
    while (true) {
        TextField* textField = findNextTextField(stage->getActors(), nullptr, bestCoords, currentCoords, up, current);
        if (!textField) {
            // Nothing lies further on, so the search starts over from beyond the far edge: for a
            // forward move every field is below the largest y, and the topmost, leftmost one wins.
            const float far = up ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
            currentCoords.set(far, far);
            textField = findNextTextField(stage->getActors(), nullptr, bestCoords, currentCoords, up, current);
        }
        if (!textField) {
            if (Ruv::input) Ruv::input->setOnscreenKeyboardVisible(false);
            return;
        }
        if (stage->setKeyboardFocus(textField)) {
            textField->selectAll();
            return;
        }
        if (std::find(tried.begin(), tried.end(), textField) != tried.end()) return;
        tried.push_back(textField);
        current = textField;
        currentCoords = stagePosition(current, tmp2);
    }
}

// Walks the actor tree and keeps the nearest field that lies beyond currentCoords. From a field at
// (0, 100), with others at (50, 100) and (0, 60), a forward search picks (50, 100) because the
// same row comes before a lower one.
TextField* TextField::findNextTextField(ruv::utils::Array<Ref<Actor>>& actors, TextField* best,
                                        Vector2& bestCoords, const Vector2& currentCoords, bool up,
                                        TextField* current) {
    for (int32_t i = 0, n = actors.size; i < n; i++) {
        Actor* actor = actors.get(i).get();
        if (auto* textField = dynamic_cast<TextField*>(actor)) {
            if (textField == current) continue;
            if (textField->isDisabled() || !textField->focusTraversal || !textField->ascendantsVisible()) continue;
            tmp3.set(actor->getX(), actor->getY());
            if (actor->getParent()) actor->getParent()->localToStageCoordinates(tmp3);
            const Vector2& p = tmp3;
            bool qualifies, better;
            if (!up) {
                qualifies = p.y < currentCoords.y || (p.y == currentCoords.y && p.x > currentCoords.x);
                better = !best || p.y > bestCoords.y || (p.y == bestCoords.y && p.x < bestCoords.x);
            } else {
                qualifies = p.y > currentCoords.y || (p.y == currentCoords.y && p.x <= currentCoords.x);
                better = !best || p.y < bestCoords.y || (p.y == bestCoords.y && p.x >= bestCoords.x);
            }
            if (qualifies && better) {
                best = textField;
                bestCoords.set(p);
            }
        } else if (auto* group = dynamic_cast<scene2d::Group*>(actor)) {
            // best and bestCoords go down and come back, so fields in different groups compete
            // with each other.
            best = findNextTextField(group->getChildren(), best, bestCoords, currentCoords, up, current);
        }
    }
    return best;
}

void TextField::setClipboard(const Ref<backend::Clipboard>& clipboard) { this->clipboard = clipboard; }

void TextField::appendText(const String& str) {
    // Otherwise paste would replace the selected text instead of adding to the end.
    clearSelection();
    cursor = text.length();
    paste(str.isNull() ? String::empty() : str, programmaticChangeEvents);
}

// Runs the new text through paste, so the limit, the font test and the filter apply here too, and
// leaves the cursor at 0. An equal text returns early and keeps the cursor and the selection.
void TextField::setText(const String& str) {
    const String newText = str.isNull() ? String::empty() : str;
    if (newText == text) return;
    clearSelection();
    String oldText = text;
    // Emptied first, so that paste inserts into nothing and the length limit counts the new
    // characters only.
    text = String::empty();
    // No event here: the change is reported once below, from the old text to the filtered new one.
    paste(newText, false);
    if (programmaticChangeEvents) changeText(oldText, text);
    cursor = 0;
}

// Sets text before firing, so listeners read the new value, and puts the old one back on a cancel.
// False means cancelled or unchanged. Refreshing displayText is left to the caller.
bool TextField::changeText(const String& oldText, const String& newText) {
    if (newText == oldText) return false;
    // Copies: the arguments may be this field's own text.
    const String before = oldText;
    text = newText;
    Ref<scene2d::ChangeListener::ChangeEvent> changeEvent = ruv::utils::Pools::obtain<scene2d::ChangeListener::ChangeEvent>();
    const bool cancelled = fire(*changeEvent);
    if (cancelled) text = before;
    // The event goes back to the pool, so a listener must not hold on to it.
    ruv::utils::Pools::free(changeEvent);
    return !cancelled;
}

String TextField::getSelection() const {
    if (!hasSelection) return String::empty();
    const int32_t length = text.length();
    const int32_t from = std::clamp(std::min(selectionStart, cursor), 0, length);
    const int32_t to = std::clamp(std::max(selectionStart, cursor), 0, length);
    return text.substring(from, to);
}

// Negative indexes throw, those past the end are cut to it. A reversed pair is swapped, so the
// cursor ends up at the higher index.
void TextField::setSelection(int32_t selectionStart, int32_t selectionEnd) {
    if (selectionStart < 0) throw ArgumentError(u"selectionStart must be >= 0");
    if (selectionEnd < 0) throw ArgumentError(u"selectionEnd must be >= 0");
    selectionStart = std::min(text.length(), selectionStart);
    selectionEnd = std::min(text.length(), selectionEnd);
    // An empty range only clears the selection; the cursor stays where it was.
    if (selectionEnd == selectionStart) {
        clearSelection();
        return;
    }
    if (selectionEnd < selectionStart) std::swap(selectionStart, selectionEnd);
    hasSelection = true;
    this->selectionStart = selectionStart;
    cursor = selectionEnd;
}

void TextField::selectAll() { setSelection(0, text.length()); }

void TextField::setCursorPosition(int32_t cursorPosition) {
    if (cursorPosition < 0) throw ArgumentError(u"cursorPosition must be >= 0");
    clearSelection();
    cursor = std::min(cursorPosition, text.length());
}

void TextField::setPasswordMode(bool passwordMode) {
    this->passwordMode = passwordMode;
    updateDisplayText();
}

void TextField::setPasswordCharacter(char16_t passwordCharacter) {
    this->passwordCharacter = passwordCharacter;
    if (passwordMode) updateDisplayText();
}

// Takes the largest values over all the backgrounds, so a change of focus or state does not change
// the height. Edges of 10 and a textHeight of 16 give 26, unless some background's minimum height
// is larger.
float TextField::getPrefHeight() {
    float topAndBottom = 0, minHeight = 0;
    for (Drawable* background :
         {style->background.get(), style->focusedBackground.get(), style->disabledBackground.get()}) {
        if (!background) continue;
        topAndBottom = std::max(topAndBottom, background->getBottomHeight() + background->getTopHeight());
        minHeight = std::max(minHeight, background->getMinHeight());
    }
    return std::max(topAndBottom + textHeight, minHeight);
}

// The loop condition moves the cursor, so it takes one step even without jump. At an end of the
// text that step leads to -1 or length + 1, and the caller has to clamp. With jump in "ab cd", 0
// goes forward to 2 and 5 goes back to 3.
void TextField::moveCursor(bool forward, bool jump) {
    const int32_t limit = forward ? text.length() : 0;
    // Going back, the character to test is the one left of the cursor.
    const int32_t charOffset = forward ? 0 : -1;
    while ((forward ? ++cursor < limit : --cursor > limit) && jump) {
        if (!continueCursor(cursor, charOffset)) break;
    }
}

bool TextField::continueCursor(int32_t index, int32_t offset) {
    const int32_t at = index + offset;
    if (at < 0 || at >= text.length()) return false;
    return isWordCharacter(text.charAt(at));
}

// ---- The input listener ----

void TextField::TextFieldClickListener::clicked(InputEvent&, float x, float) {
    // The count starts over after four: two clicks select a word, three the whole text, and the
    // fourth clears the selection.
    const int32_t count = getTapCount() % 4;
    if (count == 0) field->clearSelection();
    if (count == 2) {
        auto [left, right] = field->wordUnderCursor(x);
        field->setSelection(left, right);
    }
    if (count == 3) field->selectAll();
}

bool TextField::TextFieldClickListener::touchDown(InputEvent& event, float x, float y, int32_t pointer,
                                                  int32_t button) {
    // The button first: a press the base took and this refused would never be released.
    if (pointer == 0 && button != 0) return false;
    if (!ClickListener::touchDown(event, x, y, pointer, button)) return false;
    // The press is still taken, but a disabled field gets neither the cursor nor the focus.
    if (field->disabled) return true;
    setCursorPosition(x, y);
    // The anchor of a drag: touchDragged moves only the cursor, which may end up on either side of
    // it.
    field->selectionStart = field->cursor;
    if (Stage* stage = field->getStage()) stage->setKeyboardFocus(field);
    if (field->keyboard) field->keyboard->show(true);
    field->hasSelection = true;
    return true;
}

void TextField::TextFieldClickListener::touchDragged(InputEvent& event, float x, float y, int32_t pointer) {
    ClickListener::touchDragged(event, x, y, pointer);
    setCursorPosition(x, y);
}

void TextField::TextFieldClickListener::touchUp(InputEvent& event, float x, float y, int32_t pointer,
                                                int32_t button) {
    // A press without a drag ends with an empty range, which must not count as a selection for
    // typing or cutting.
    if (field->selectionStart == field->cursor) field->hasSelection = false;
    ClickListener::touchUp(event, x, y, pointer, button);
}

// y is ignored because there is one line; TextAreaListener overrides this to use it.
void TextField::TextFieldClickListener::setCursorPosition(float x, float) {
    field->cursor = field->letterUnderCursor(x);
    field->restartBlink();
}

// jump makes no difference in a single line; TextAreaListener overrides both this and goEnd.
void TextField::TextFieldClickListener::goHome(bool) { field->cursor = 0; }

void TextField::TextFieldClickListener::goEnd(bool) { field->cursor = field->text.length(); }

bool TextField::TextFieldClickListener::keyDown(InputEvent&, int32_t keycode) {
    if (field->disabled) return false;
    field->restartBlink();
    if (!field->hasKeyboardFocus()) return false;

    bool repeat = false;
    const bool ctrl = UIUtils::ctrl();
    // Word jumps are off in password mode, as they would show where the hidden words end.
    const bool jump = ctrl && !field->passwordMode;
    // Stays true for every key pressed without ctrl. With ctrl an unlisted key sets it to false,
    // and move sets it back for a cursor key.
    bool handled = true;

    auto clipboardText = [this] { return field->clipboard ? field->clipboard->getContents() : String(); };

    if (ctrl) {
        switch (keycode) {
            case Keys::V:
                field->paste(clipboardText(), true);
                repeat = true;
                break;
            case Keys::C:
            case Keys::INSERT:
                field->copy();
                return true;
            case Keys::X:
                field->cut(true);
                return true;
            case Keys::A:
                field->selectAll();
                return true;
            // Swaps text and undoText, so pressing the keys again brings the undone text back.
            case Keys::Z: {
                String oldText = field->text;
                field->setText(field->undoText);
                field->undoText = oldText;
                field->updateDisplayText();
                return true;
            }
            default:
                handled = false;
        }
    }

    // Runs a cursor key and tells whether it was one; other keys return before the selection is
    // touched.
    auto move = [&](bool keepSelection) {
        switch (keycode) {
            case Keys::LEFT:
                field->moveCursor(false, jump);
                repeat = true;
                break;
            case Keys::RIGHT:
                field->moveCursor(true, jump);
                repeat = true;
                break;
            case Keys::HOME:
                goHome(jump);
                break;
            case Keys::END:
                goEnd(jump);
                break;
            default:
                return false;
        }
        if (!keepSelection) field->clearSelection();
        handled = true;
        return true;
    };

    if (UIUtils::shift()) {
        if (keycode == Keys::INSERT) field->paste(clipboardText(), true);
        if (keycode == Keys::FORWARD_DEL) field->cut(true);
        // The place before the move becomes the anchor of a new selection; an existing selection
        // keeps its own anchor and only the cursor's end moves.
        const int32_t temp = field->cursor;
        if (move(true) && !field->hasSelection) {
            field->selectionStart = temp;
            field->hasSelection = true;
        }
    } else {
        move(false);
    }

    // Needed after moveCursor, which can step one past either end.
    field->cursor = std::clamp(field->cursor, 0, field->text.length());
    if (repeat) scheduleKeyRepeatTask(keycode);
    return handled;
}

// A replayed key comes back here through keyDown. The repeat already running for that key is left
// alone, or each replay would start the long first delay again; another key takes over the task.
void TextField::TextFieldClickListener::scheduleKeyRepeatTask(int32_t keycode) {
    KeyRepeatTask& task = *field->keyRepeatTask;
    if (!task.isScheduled() || task.keycode != keycode) {
        task.keycode = keycode;
        task.cancel();
        data::Timer::schedule(field->keyRepeatTask, keyRepeatInitialTime, keyRepeatTime);
    }
}

bool TextField::TextFieldClickListener::keyUp(InputEvent&, int32_t) {
    if (field->disabled) return false;
    // The release of whichever key ends the repeat, as one task serves the whole field.
    field->keyRepeatTask->cancel();
    return true;
}

// Enter moves the focus only on Android and iOS; elsewhere it is treated as text.
bool TextField::TextFieldClickListener::checkFocusTraversal(char16_t character) {
    return field->focusTraversal &&
           (character == TAB ||
            ((character == CARRIAGE_RETURN || character == NEWLINE) && (UIUtils::isAndroid || UIUtils::isIos)));
}

bool TextField::TextFieldClickListener::keyTyped(InputEvent&, char16_t character) {
    if (field->disabled) return false;
    switch (character) {
        case BACKSPACE:
        case TAB:
        case NEWLINE:
        case CARRIAGE_RETURN:
            break;
        default:
            // Control characters other than the four above stop here and never reach the text.
            if (character < 32) return false;
    }
    if (!field->hasKeyboardFocus()) return false;
    if (UIUtils::isMac && Ruv::input && Ruv::input->isKeyPressed(63)) return true;

    if (checkFocusTraversal(character)) {
        field->next(UIUtils::shift());
    } else {
        const bool enter = character == CARRIAGE_RETURN || character == NEWLINE;
        const bool del = character == DELETE;
        const bool backspace = character == BACKSPACE;
        // add can also be true for a deleting key whose character the font has; remove takes
        // precedence below.
        const bool add = enter ? field->writeEnters
                               : (!field->onlyFontChars || field->style->font->getData()->hasGlyph(character));
        const bool remove = backspace || del;
        if (add || remove) {
            // text and cursor below are references, so the edit happens in the field itself; these
            // copies serve the comparison, the undo and the way back after a cancel.
            const String oldText = field->text;
            const int32_t oldCursor = field->cursor;
            String& text = field->text;
            int32_t& cursor = field->cursor;
            if (remove) {
                if (field->hasSelection) {
                    cursor = field->delete_(false);
                } else {
                    if (backspace && cursor > 0) {
                        text = text.substring(0, cursor - 1) + text.substring(cursor);
                        cursor--;
                        // Drops the scroll, so calculateOffsets scrolls again just far enough to
                        // show the cursor, with the text before it in view.
                        field->renderOffset = 0;
                    }
                    if (del && cursor < text.length()) text = text.substring(0, cursor) + text.substring(cursor + 1);
                }
            }
            if (add && !remove) {
                // The filter and length tests return before the selection is deleted, so a refused
                // character changes nothing.
                if (!enter && field->filter && !field->filter->acceptChar(field, character)) return true;
                const int32_t selected = field->hasSelection ? std::abs(cursor - field->selectionStart) : 0;
                if (!field->withinMaxLength(text.length() - selected)) return true;
                if (field->hasSelection) cursor = field->delete_(false);
                const String insertion = enter ? String(u"\n") : String(character);
                text = field->insert(cursor, insertion, text);
                cursor++;
            }
            // A cancel has already restored the text, so only the cursor is left to put back in
            // the other branch.
            if (field->changeText(oldText, text)) {
                const int64_t time = nowMillis();
                // A burst of typing within 750 ms undoes as one.
                if (time - 750 > field->lastChangeTime) field->undoText = oldText;
                // Moves on with each accepted edit, so the pause between edits counts, not the
                // length of the burst: keys at 5000, 5500 and 6000 ms undo together, one at 7000
                // starts anew.
                field->lastChangeTime = time;
                field->updateDisplayText();
            } else {
                cursor = oldCursor;
            }
        }
    }
    // Also told of keys that moved the focus or changed nothing.
    if (field->listener) field->listener->keyTyped(field, character);
    return true;
}

void registerTextFieldClasses() {
    detail::registerActorBases();
    using Style = TextField::TextFieldStyle;
    // The strings are run-time names, independent of the C++ member names, so the two must be kept
    // in step by hand.
    utils::reflect::define<Style>(u"ruv.ui.TextField$TextFieldStyle")
        .ctor()
        .field(u"font", &Style::font)
        .field(u"fontColor", &Style::fontColor)
        .field(u"focusedFontColor", &Style::focusedFontColor)
        .field(u"disabledFontColor", &Style::disabledFontColor)
        .field(u"background", &Style::background)
        .field(u"focusedBackground", &Style::focusedBackground)
        .field(u"disabledBackground", &Style::disabledBackground)
        .field(u"cursor", &Style::cursor)
        .field(u"selection", &Style::selection)
        .field(u"messageFont", &Style::messageFont)
        .field(u"messageFontColor", &Style::messageFontColor);
    detail::defineStyledWidget<TextField, Widget>(u"ruv.ui.TextField");
    // TextArea takes a TextFieldStyle, so no second style is defined for it.
    detail::defineStyledWidget<TextArea, TextField>(u"ruv.ui.TextArea");
}

}  // namespace ruv::ui
