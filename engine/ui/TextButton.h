#pragma once
// A button showing a label whose colour follows the button's state.

#include "engine/g2d/BitmapFont.h"
#include "engine/graphics/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <optional>

namespace ruv::ui {

class TextButton : public Button {
public:
    using Color = graphics::Color;

    class TextButtonStyle : public Button::ButtonStyle {
    public:
        Ref<g2d::BitmapFont> font;
        // Each optional; a copy of the style owns copies of the colours.
        std::optional<Color> fontColor, downFontColor, overFontColor, focusedFontColor, disabledFontColor;
        std::optional<Color> checkedFontColor, checkedDownFontColor, checkedOverFontColor, checkedFocusedFontColor;

        TextButtonStyle() = default;
        TextButtonStyle(const Ref<Drawable>& up, const Ref<Drawable>& down, const Ref<Drawable>& checked,
                        const Ref<g2d::BitmapFont>& font)
            : ButtonStyle(up, down, checked), font(font) {}
        TextButtonStyle(const TextButtonStyle& style) = default;
    };

    TextButton(const String& text, const Ref<TextButtonStyle>& style);
    // These set the table's skin.
    TextButton(const String& text, const Ref<Skin>& skin);
    TextButton(const String& text, const Ref<Skin>& skin, const String& styleName);

    // Hook: a plain label.
    virtual Ref<Label> newLabel(const String& text, const Ref<Label::LabelStyle>& style);
    // NullPointerError "style cannot be null", ArgumentError "style must be a TextButtonStyle.".
    void setStyle(const Ref<ButtonStyle>& style) override;
    TextButtonStyle* getStyle() const override { return style.get(); }
    // The style colour of the current state (see Button::pickByState); may be none.
    virtual std::optional<Color> getFontColor();
    // ArgumentError "label cannot be null." for none.
    virtual void setLabel(const Ref<Label>& label);
    virtual Label* getLabel() const { return label.get(); }
    virtual Cell* getLabelCell() const { return getCell(label.get()); }
    virtual void setText(const String& text) { label->setText(text); }
    virtual utils::StringBuilder& getText() { return label->getText(); }

    void draw(g2d::Batch& batch, float parentAlpha) override;
    // The name, else the class name, ": " and the text.
    String toString() const override;

    // The font colour of button by the state order, from a text-button style.
    static std::optional<Color> fontColorOf(const Button& button, const TextButtonStyle& style);

protected:
    Ref<Label> label;

private:
    Ref<TextButtonStyle> style;
};

// Registers the style (for skin files) and the widget (for Skin::setEnabled).
void registerTextButtonClasses();

}  // namespace ruv::ui
