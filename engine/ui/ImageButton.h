#pragma once
// A button showing an image that follows the button's state.

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace ruv::ui {

class ImageButton : public Button {
public:
    class ImageButtonStyle : public Button::ButtonStyle {
    public:
        Ref<Drawable> imageUp, imageDown, imageOver, imageDisabled, imageChecked, imageCheckedDown, imageCheckedOver;

        ImageButtonStyle() = default;
        ImageButtonStyle(const Ref<Drawable>& up, const Ref<Drawable>& down, const Ref<Drawable>& checked,
                         const Ref<Drawable>& imageUp, const Ref<Drawable>& imageDown,
                         const Ref<Drawable>& imageChecked)
            : ButtonStyle(up, down, checked), imageUp(imageUp), imageDown(imageDown), imageChecked(imageChecked) {}
        // Only the button fields.
        explicit ImageButtonStyle(const ButtonStyle& style) : ButtonStyle(style) {}
        ImageButtonStyle(const ImageButtonStyle& style) = default;
    };

    explicit ImageButton(const Ref<ImageButtonStyle>& style);
    // A style without button drawables and these images.
    explicit ImageButton(const Ref<Drawable>& imageUp);
    ImageButton(const Ref<Drawable>& imageUp, const Ref<Drawable>& imageDown);
    ImageButton(const Ref<Drawable>& imageUp, const Ref<Drawable>& imageDown, const Ref<Drawable>& imageChecked);
    // These set the table's skin.
    explicit ImageButton(const Ref<Skin>& skin);
    ImageButton(const Ref<Skin>& skin, const String& styleName);

    // Hook: an image without drawable scaled to fit.
    virtual Ref<Image> newImage();
    // ArgumentError "style must be an ImageButtonStyle." (also for none).
    void setStyle(const Ref<ButtonStyle>& style) override;
    ImageButtonStyle* getStyle() const override { return style.get(); }
    // The image of the current state (Button::pickByState without focus steps).
    virtual Ref<Drawable> getImageDrawable();
    virtual void updateImage();
    virtual Image* getImage() const { return image.get(); }
    virtual Cell* getImageCell() const { return getCell(image.get()); }

    void draw(g2d::Batch& batch, float parentAlpha) override;
    // The name, else the class name, ": " and the image's drawable.
    String toString() const override;

private:
    Ref<Image> image;
    Ref<ImageButtonStyle> style;
};

// Registers the style (for skin files) and the widget (for Skin::setEnabled).
void registerImageButtonClasses();

}  // namespace ruv::ui
