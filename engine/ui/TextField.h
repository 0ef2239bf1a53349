#pragma once
// A single-line text input: shows its text in one line of a bitmap font, scrolls it to
// keep the cursor visible, places the cursor and selects by touch, edits from typed
// characters and editing keys, copies, cuts and pastes through the clipboard, masks
// the text in password mode, shows a hint while empty, blinks its cursor, repeats held
// keys and moves the keyboard focus to the next field on tab. User edits fire a change
// event at the field; a listener that cancels it undoes the edit.

#include "engine/data/Timer.h"
#include "engine/graphics/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/ui/Disableable.h"
#include "engine/ui/Widget.h"
#include "engine/utils/FloatArray.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace ruv::backend {
class Clipboard;
}
namespace ruv::g2d {
class BitmapFont;
class GlyphLayout;
}  // namespace ruv::g2d
namespace ruv::scene2d::utils {
class Drawable;
}

namespace ruv::ui {

class Skin;

class TextField : public Widget, public Disableable {
public:
    static constexpr char16_t BACKSPACE = 8;
    static constexpr char16_t CARRIAGE_RETURN = 13;
    static constexpr char16_t NEWLINE = 10;
    static constexpr char16_t TAB = 9;
    static constexpr char16_t DELETE = 127;
    static constexpr char16_t BULLET = 149;

    // Seconds before a held key first repeats, and between repeats (all fields).
    static inline float keyRepeatInitialTime = 0.4f;
    static inline float keyRepeatTime = 0.1f;

    class TextFieldStyle : public Object {
    public:
        Ref<g2d::BitmapFont> font;
        graphics::Color fontColor;
        std::optional<graphics::Color> focusedFontColor, disabledFontColor;
        Ref<scene2d::utils::Drawable> background, focusedBackground, disabledBackground;
        Ref<scene2d::utils::Drawable> cursor, selection;
        Ref<g2d::BitmapFont> messageFont;
        std::optional<graphics::Color> messageFontColor;

        TextFieldStyle() = default;
        TextFieldStyle(Ref<g2d::BitmapFont> font, const graphics::Color& fontColor,
                       Ref<scene2d::utils::Drawable> cursor, Ref<scene2d::utils::Drawable> selection,
                       Ref<scene2d::utils::Drawable> background)
            : font(std::move(font)),
              fontColor(fontColor),
              background(std::move(background)),
              cursor(std::move(cursor)),
              selection(std::move(selection)) {}
        // Shares fonts and drawables; colours are values.
        TextFieldStyle(const TextFieldStyle& style) = default;
    };

    // Told of every typed character.
    class TextFieldListener : public Object {
    public:
        virtual void keyTyped(TextField* textField, char16_t c) = 0;
    };

    // Decides which typed or pasted characters are accepted.
    class TextFieldFilter : public Object {
    public:
        class DigitsOnlyFilter;
        virtual bool acceptChar(TextField* textField, char16_t c) = 0;
    };

    class OnscreenKeyboard : public Object {
    public:
        virtual void show(bool visible) = 0;
    };

    // Shows and hides the platform's keyboard.
    class DefaultOnscreenKeyboard : public OnscreenKeyboard {
    public:
        void show(bool visible) override;
    };

    class TextFieldClickListener;
    class KeyRepeatTask;

    TextField(const String& text, const Ref<Skin>& skin);
    TextField(const String& text, const Ref<Skin>& skin, const String& styleName);
    TextField(const String& text, const Ref<TextFieldStyle>& style);
    ~TextField() override;

    // Called once by the constructor: makes and adds the input listener.
    virtual void initialize();
    virtual Ref<scene2d::InputListener> createInputListener();
    // The cursor index nearest to x (field coordinates).
    virtual int32_t letterUnderCursor(float x);
    // A letter or digit.
    virtual bool isWordCharacter(char16_t c);
    // (left, right) of the word at the index; (length, 0) at or past the end.
    virtual std::pair<int32_t, int32_t> wordUnderCursor(int32_t at);
    virtual std::pair<int32_t, int32_t> wordUnderCursor(float x);
    virtual bool withinMaxLength(int32_t size);
    virtual void setMaxLength(int32_t maxLength) { this->maxLength = maxLength; }
    virtual int32_t getMaxLength() const { return maxLength; }
    // Whether typed and pasted characters without a glyph in the font are refused.
    virtual void setOnlyFontChars(bool onlyFontChars) { this->onlyFontChars = onlyFontChars; }
    // ArgumentError "style cannot be null." for none.
    virtual void setStyle(const Ref<TextFieldStyle>& style);
    virtual TextFieldStyle* getStyle() const { return style.get(); }

    void draw(g2d::Batch& batch, float parentAlpha) override;
    float getPrefWidth() override { return 150; }
    float getPrefHeight() override;

    virtual void copy();
    virtual void cut();
    virtual void cut(bool fireChangeEvent);
    virtual void paste(const String& content, bool fireChangeEvent);
    virtual String insert(int32_t position, const String& insertion, const String& text);
    // Removes the selection; returns where it started (the caller puts the cursor there).
    virtual int32_t delete_(bool fireChangeEvent);
    // Moves the keyboard focus to the next (or, with up, the previous) text field.
    virtual void next(bool up);
    virtual scene2d::InputListener* getDefaultInputListener() const { return inputListener.get(); }
    virtual void setTextFieldListener(const Ref<TextFieldListener>& listener) { this->listener = listener; }
    virtual void setTextFieldFilter(const Ref<TextFieldFilter>& filter) { this->filter = filter; }
    virtual TextFieldFilter* getTextFieldFilter() const { return filter.get(); }
    // Tab moves the focus; the field is also a traversal target only while on.
    virtual void setFocusTraversal(bool focusTraversal) { this->focusTraversal = focusTraversal; }
    virtual const String& getMessageText() const { return messageText; }
    // Hint shown while the field is empty and not focused.
    virtual void setMessageText(const String& messageText) { this->messageText = messageText; }
    virtual void appendText(const String& str);
    virtual void setText(const String& str);
    // Never null.
    virtual const String& getText() const { return text; }
    // Sets the text and fires a change event; a cancelled event restores the old text.
    virtual bool changeText(const String& oldText, const String& newText);
    // Whether setText, appendText and cut() fire change events (off by default).
    virtual void setProgrammaticChangeEvents(bool programmaticChangeEvents) {
        this->programmaticChangeEvents = programmaticChangeEvents;
    }
    virtual bool getProgrammaticChangeEvents() const { return programmaticChangeEvents; }
    virtual int32_t getSelectionStart() const { return selectionStart; }
    virtual String getSelection() const;
    // ArgumentError for negative values; both are cut to the text's length.
    virtual void setSelection(int32_t selectionStart, int32_t selectionEnd);
    virtual void selectAll();
    virtual void clearSelection() { hasSelection = false; }
    // ArgumentError "cursorPosition must be >= 0" for a negative value.
    virtual void setCursorPosition(int32_t cursorPosition);
    virtual int32_t getCursorPosition() const { return cursor; }
    virtual OnscreenKeyboard* getOnscreenKeyboard() const { return keyboard.get(); }
    virtual void setOnscreenKeyboard(const Ref<OnscreenKeyboard>& keyboard) { this->keyboard = keyboard; }
    virtual void setClipboard(const Ref<backend::Clipboard>& clipboard);
    // Left 8, center 1, right 16.
    virtual void setAlignment(int32_t alignment) { textHAlign = alignment; }
    virtual int32_t getAlignment() const { return textHAlign; }
    virtual void setPasswordMode(bool passwordMode);
    virtual bool isPasswordMode() const { return passwordMode; }
    // Positions already masked keep the old character.
    virtual void setPasswordCharacter(char16_t passwordCharacter);
    // Half period of the cursor blink, seconds.
    virtual void setBlinkTime(float blinkTime) { this->blinkTime = blinkTime; }
    void setDisabled(bool disabled) override { this->disabled = disabled; }
    bool isDisabled() const override { return disabled; }

protected:
    virtual void moveCursor(bool forward, bool jump);
    virtual bool continueCursor(int32_t index, int32_t offset);
    // Scrolls the text to keep the cursor visible; run by draw before drawing.
    virtual void calculateOffsets();
    virtual scene2d::utils::Drawable* getBackgroundDrawable();
    virtual float getTextY(g2d::BitmapFont& font, scene2d::utils::Drawable* background);
    virtual void drawSelection(scene2d::utils::Drawable& selection, g2d::Batch& batch, g2d::BitmapFont& font, float x,
                               float y);
    virtual void drawText(g2d::Batch& batch, g2d::BitmapFont& font, float x, float y);
    virtual void drawMessageText(g2d::Batch& batch, g2d::BitmapFont& font, float x, float y, float maxWidth);
    virtual void drawCursor(scene2d::utils::Drawable& cursorPatch, g2d::Batch& batch, g2d::BitmapFont& font, float x,
                            float y);
    // Rebuilds the display text and glyph positions after a change of text, style or mode.
    virtual void updateDisplayText();

    // Scratch for focus traversal, shared by all fields.
    static inline math::Vector2 tmp1, tmp2, tmp3;

    String text;
    int32_t cursor = 0, selectionStart = 0;
    bool hasSelection = false;
    bool writeEnters = false;
    // The one-line layout of the display text ("layout" is the widget's method).
    Ref<g2d::GlyphLayout> displayLayout;
    // x of every character boundary of the display text, from 0.
    ruv::utils::FloatArray glyphPositions;
    Ref<TextFieldStyle> style;
    String messageText;
    // What is drawn: the text with glyph-less characters blanked, or the mask.
    std::u16string displayText;
    Ref<backend::Clipboard> clipboard;
    Ref<scene2d::InputListener> inputListener;
    Ref<TextFieldListener> listener;
    Ref<TextFieldFilter> filter;
    Ref<OnscreenKeyboard> keyboard;
    bool focusTraversal = true, onlyFontChars = true, disabled = false;
    int32_t textHAlign = 8;
    float selectionX = 0, selectionWidth = 0;
    String undoText = String::empty();
    // Milliseconds of the monotonic clock.
    int64_t lastChangeTime = 0;
    bool passwordMode = false;
    // Made on first use in password mode.
    std::optional<std::u16string> passwordBuffer;
    char16_t passwordCharacter = BULLET;
    float fontOffset = 0, textHeight = 0, textOffset = 0;
    float renderOffset = 0;
    int32_t visibleTextStart = 0, visibleTextEnd = 0;
    int32_t maxLength = 0;
    bool focused = false;
    bool cursorOn = false;
    float blinkTime = 0.32f;
    Ref<data::Timer::Task> blinkTask;
    Ref<KeyRepeatTask> keyRepeatTask;
    bool programmaticChangeEvents = false;

    friend class TextFieldClickListener;
    friend class KeyRepeatTask;

    // Construction in two steps, so the steps reach a subclass's overrides: a subclass
    // constructor passes DeferredInit and then calls construct() in its body.
    struct DeferredInit {};
    explicit TextField(DeferredInit) {}
    void construct(const String& text, const Ref<TextFieldStyle>& style);
    // Shows the cursor at once and restarts its blink when focused.
    void restartBlink();

private:
    class BlinkTask;
    TextField* findNextTextField(ruv::utils::Array<Ref<scene2d::Actor>>& actors, TextField* best,
                                 math::Vector2& bestCoords, const math::Vector2& currentCoords, bool up,
                                 TextField* current);
};

// Accepts the Unicode decimal digits only.
class TextField::TextFieldFilter::DigitsOnlyFilter : public TextField::TextFieldFilter {
public:
    bool acceptChar(TextField* textField, char16_t c) override;
};

// Replays a held key through the field's input listener.
class TextField::KeyRepeatTask : public data::Timer::Task {
public:
    explicit KeyRepeatTask(TextField* field) : field(field) {}
    void run() override;

    int32_t keycode = 0;
    // Cleared by the field's destructor.
    TextField* field;
};

// All touch and key handling of a text field.
class TextField::TextFieldClickListener : public scene2d::utils::ClickListener {
public:
    explicit TextFieldClickListener(TextField* field) : field(field) {}

    void clicked(scene2d::InputEvent& event, float x, float y) override;
    bool touchDown(scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    void touchDragged(scene2d::InputEvent& event, float x, float y, int32_t pointer) override;
    void touchUp(scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    bool keyDown(scene2d::InputEvent& event, int32_t keycode) override;
    bool keyUp(scene2d::InputEvent& event, int32_t keycode) override;
    bool keyTyped(scene2d::InputEvent& event, char16_t character) override;

    virtual void setCursorPosition(float x, float y);
    virtual void goHome(bool jump);
    virtual void goEnd(bool jump);
    virtual void scheduleKeyRepeatTask(int32_t keycode);
    virtual bool checkFocusTraversal(char16_t character);

protected:
    // The listener lives on its field; a plain back link.
    TextField* field;
};

// Registers the style (for skin files) and the widgets (for Skin::setEnabled).
void registerTextFieldClasses();

}  // namespace ruv::ui
