#pragma once
// A text button with a check-box image left of its label; the image follows the
// checked, hovered and disabled states.

#include "engine/ui/Image.h"
#include "engine/ui/TextButton.h"

namespace ruv::ui {

class CheckBox : public TextButton {
public:
    class CheckBoxStyle : public TextButton::TextButtonStyle {
    public:
        Ref<Drawable> checkboxOn, checkboxOff, checkboxOnOver, checkboxOver, checkboxOnDisabled, checkboxOffDisabled;

        CheckBoxStyle() = default;
        CheckBoxStyle(const Ref<Drawable>& checkboxOff, const Ref<Drawable>& checkboxOn,
                      const Ref<g2d::BitmapFont>& font, std::optional<Color> fontColor)
            : checkboxOn(checkboxOn), checkboxOff(checkboxOff) {
            this->font = font;
            this->fontColor = fontColor;
        }
        CheckBoxStyle(const CheckBoxStyle& style) = default;
    };

    CheckBox(const String& text, const Ref<CheckBoxStyle>& style);
    // The table's skin is not set.
    CheckBox(const String& text, const Ref<Skin>& skin);
    CheckBox(const String& text, const Ref<Skin>& skin, const String& styleName);

    // Hook: an image without drawable that does not scale.
    virtual Ref<Image> newImage();
    // ArgumentError "style must be a CheckBoxStyle." (also for none).
    void setStyle(const Ref<ButtonStyle>& style) override;
    CheckBoxStyle* getStyle() const override { return style.get(); }
    virtual Image* getImage() const { return image.get(); }
    virtual Cell* getImageCell() const { return imageCell; }

    void draw(g2d::Batch& batch, float parentAlpha) override;

private:
    Ref<Image> image;
    // The table owns its cells.
    Cell* imageCell = nullptr;
    Ref<CheckBoxStyle> style;
};

// Registers the style (for skin files) and the widget (for Skin::setEnabled).
void registerCheckBoxClasses();

}  // namespace ruv::ui
