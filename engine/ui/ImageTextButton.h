#pragma once
// A button showing an image and a label (spaced 3 apart) that follow its state.

#include "engine/ui/Image.h"
#include "engine/ui/TextButton.h"

namespace ruv::ui {

class ImageTextButton : public Button {
public:
    using Color = graphics::Color;

    class ImageTextButtonStyle : public TextButton::TextButtonStyle {
    public:
        Ref<Drawable> imageUp, imageDown, imageOver, imageDisabled, imageChecked, imageCheckedDown, imageCheckedOver;

        ImageTextButtonStyle() = default;
        ImageTextButtonStyle(const Ref<Drawable>& up, const Ref<Drawable>& down, const Ref<Drawable>& checked,
                             const Ref<g2d::BitmapFont>& font)
            : TextButtonStyle(up, down, checked, font) {}
        // Only the text-button fields.
        explicit ImageTextButtonStyle(const TextButtonStyle& style) : TextButtonStyle(style) {}
        ImageTextButtonStyle(const ImageTextButtonStyle& style) = default;
    };

    ImageTextButton(const String& text, const Ref<ImageTextButtonStyle>& style);
    // These set the table's skin.
    ImageTextButton(const String& text, const Ref<Skin>& skin);
    ImageTextButton(const String& text, const Ref<Skin>& skin, const String& styleName);

    // Hook: an image without drawable scaled to fit.
    virtual Ref<Image> newImage();
    // Hook: a plain label.
    virtual Ref<Label> newLabel(const String& text, const Ref<Label::LabelStyle>& style);
    // ArgumentError "style must be a ImageTextButtonStyle." (also for none).
    void setStyle(const Ref<ButtonStyle>& style) override;
    ImageTextButtonStyle* getStyle() const override { return style.get(); }
    // The image of the current state (Button::pickByState without focus steps).
    virtual Ref<Drawable> getImageDrawable();
    virtual void updateImage();
    // The style colour of the current state; may be none.
    virtual std::optional<Color> getFontColor();
    virtual Image* getImage() const { return image.get(); }
    virtual Cell* getImageCell() const { return getCell(image.get()); }
    // Not checked: the label must not be none.
    virtual void setLabel(const Ref<Label>& label);
    virtual Label* getLabel() const { return label.get(); }
    virtual Cell* getLabelCell() const { return getCell(label.get()); }
    virtual void setText(const String& text) { label->setText(text); }
    virtual utils::StringBuilder& getText() { return label->getText(); }

    void draw(g2d::Batch& batch, float parentAlpha) override;
    // The name, else the class name, ": ", the image's drawable, " " and the text.
    String toString() const override;

private:
    Ref<Image> image;
    Ref<Label> label;
    Ref<ImageTextButtonStyle> style;
};

// Registers the style (for skin files) and the widget (for Skin::setEnabled).
void registerImageTextButtonClasses();

}  // namespace ruv::ui
