#pragma once
// A multi-line text field: accepts newlines, breaks its text into lines at newlines
// and word boundaries to fit its width, scrolls by whole lines to keep the cursor's
// line visible and moves the cursor between lines with the up and down keys.

#include "engine/ui/TextField.h"
#include "engine/utils/IntArray.h"

#include <cstdint>

namespace ruv::ui {

class TextArea : public TextField {
public:
    class TextAreaListener;

    TextArea(const String& text, const Ref<Skin>& skin);
    TextArea(const String& text, const Ref<Skin>& skin, const String& styleName);
    TextArea(const String& text, const Ref<TextFieldStyle>& style);

    void initialize() override;
    Ref<scene2d::InputListener> createInputListener() override;
    int32_t letterUnderCursor(float x) override;
    void setStyle(const Ref<TextFieldStyle>& style) override;
    // Rows of the font's line height; 0 or less: the text field's preferred height.
    virtual void setPrefRows(float prefRows) { this->prefRows = prefRows; }
    float getPrefHeight() override;
    // Lines of the text, counting an empty last line after a final newline.
    virtual int32_t getLines();
    virtual bool newLineAtEnd();
    virtual void moveCursorLine(int32_t line);
    virtual void updateCurrentLine();
    virtual void showCursor();
    virtual int32_t getCursorLine() const { return cursorLine; }
    virtual int32_t getFirstLineShowing() const { return firstLineShowing; }
    virtual int32_t getLinesShowing() const { return linesShowing; }
    // The cursor's position relative to the text's top-left corner.
    virtual float getCursorX();
    virtual float getCursorY();
    void setSelection(int32_t selectionStart, int32_t selectionEnd) override;

protected:
    void updateFirstLineShowing();
    void sizeChanged() override;
    float getTextY(g2d::BitmapFont& font, scene2d::utils::Drawable* background) override;
    void drawSelection(scene2d::utils::Drawable& selection, g2d::Batch& batch, g2d::BitmapFont& font, float x,
                       float y) override;
    void drawText(g2d::Batch& batch, g2d::BitmapFont& font, float x, float y) override;
    void drawCursor(scene2d::utils::Drawable& cursorPatch, g2d::Batch& batch, g2d::BitmapFont& font, float x,
                    float y) override;
    void calculateOffsets() override;
    void moveCursor(bool forward, bool jump) override;
    bool continueCursor(int32_t index, int32_t offset) override;

    // Two entries per line: its first character and one past its last.
    ruv::utils::IntArray linesBreak;
    // The text linesBreak was made for; null forces a new line breaking.
    String lastText;
    int32_t cursorLine = 0;
    int32_t firstLineShowing = 0;
    int32_t linesShowing = 0;
    // The x within its line that up and down keep; below 0 when unset.
    float moveOffset = -1;
    float prefRows = 0;

private:
    int32_t calculateCurrentLineIndex(int32_t cursor) const;
    // Offset of the first glyph of the line that starts at the index.
    float lineGlyphOffset(int32_t lineStart);
    float glyphPosition(int32_t index) const;
};

class TextArea::TextAreaListener : public TextField::TextFieldClickListener {
public:
    explicit TextAreaListener(TextArea* area) : TextFieldClickListener(area), area(area) {}

    bool keyDown(scene2d::InputEvent& event, int32_t keycode) override;
    bool keyTyped(scene2d::InputEvent& event, char16_t character) override;
    void setCursorPosition(float x, float y) override;
    void goHome(bool jump) override;
    void goEnd(bool jump) override;
    // Only tab moves the focus; enter always inserts a newline.
    bool checkFocusTraversal(char16_t character) override;

private:
    TextArea* area;
};

}  // namespace ruv::ui
