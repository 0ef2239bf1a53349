/*
 * Builds a button as a table with an image cell followed by a label cell, and keeps both in step
 * with the button's state. The style supplies the drawables and font colours; getImageDrawable()
 * and getFontColor() choose among them, and draw() applies the choice just before the table is
 * drawn. Drawing needs both children, so the constructor creates them before it applies the style
 * and takes the preferred size.
 */
#include "engine/ui/ImageTextButton.h"

#include "engine/scene2d/utils/Scaling.h"
#include "engine/ui/Skin.h"
#include "engine/ui/WidgetClasses.h"
#include "engine/utils/Align.h"
#include "engine/utils/StringBuilder.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::ui {

ImageTextButton::ImageTextButton(const String& text, const Ref<ImageTextButtonStyle>& style)
    : Button(Ref<ButtonStyle>(style)) {
    this->style = style;
    defaults().space(3);
    image = newImage();
    // This label gets a LabelStyle of its own because setStyle() and draw() write font and colour
    // into it; a shared one would recolour other labels.
    label = newLabel(text, make<Label::LabelStyle>(style->font, style->fontColor));
    label->setAlignment(utils::Align::center);
    add(image);
    add(label);
    setStyle(style);
    setSize(getPrefWidth(), getPrefHeight());
}

ImageTextButton::ImageTextButton(const String& text, const Ref<Skin>& skin)
    : ImageTextButton(text, skin->get<ImageTextButtonStyle>()) {
    setSkin(skin);
}

ImageTextButton::ImageTextButton(const String& text, const Ref<Skin>& skin, const String& styleName)
    : ImageTextButton(text, skin->get<ImageTextButtonStyle>(styleName)) {
    setSkin(skin);
}

Ref<Image> ImageTextButton::newImage() { return make<Image>(nullptr, scene2d::utils::Scaling::fit); }

Ref<Label> ImageTextButton::newLabel(const String& text, const Ref<Label::LabelStyle>& style) {
    return make<Label>(text, style);
}

void ImageTextButton::setStyle(const Ref<ButtonStyle>& style) {
    Ref<ImageTextButtonStyle> imageStyle = dynamicRef<ImageTextButtonStyle>(style);
    if (!imageStyle) throw ArgumentError(String(u"style must be a ImageTextButtonStyle."));
    this->style = imageStyle;
    Button::setStyle(style);
    if (image) updateImage();
    if (label) {
        Label::LabelStyle* labelStyle = label->getStyle();
        labelStyle->font = imageStyle->font;
        labelStyle->fontColor = getFontColor();
        // Hands the label its own style back: Label creates its font cache in setStyle(), so
        // without this call a new font would not show.
        label->setStyle(Ref<Label::LabelStyle>(labelStyle));
    }
}

Ref<scene2d::utils::Drawable> ImageTextButton::getImageDrawable() {
    const ImageTextButtonStyle& s = *style;
    const Ref<Drawable> none;
    return pickByState(s.imageDisabled, s.imageCheckedDown, s.imageDown, s.imageCheckedOver, s.imageOver, none,
                       s.imageChecked, none, s.imageUp);
}

void ImageTextButton::updateImage() { image->setDrawable(getImageDrawable()); }

std::optional<graphics::Color> ImageTextButton::getFontColor() { return TextButton::fontColorOf(*this, *style); }

void ImageTextButton::setLabel(const Ref<Label>& label) {
    // The cell is looked up through the current label, so this must come before the field changes;
    // otherwise the old label would stay in the table.
    if (Cell* cell = getLabelCell()) cell->setActor(label);
    this->label = label;
}

void ImageTextButton::draw(g2d::Batch& batch, float parentAlpha) {
    updateImage();
    // Label::draw reads the colour from its style on each call, so no new layout is needed.
    label->getStyle()->fontColor = getFontColor();
    Button::draw(batch, parentAlpha);
}

String ImageTextButton::toString() const {
    const Ref<Drawable>& drawable = image->getDrawable();
    utils::StringBuilder detail;
    detail.append(drawable ? drawable->toString() : String(u"null")).append(u' ').append(label->getText());
    return describe(*this, u"ImageTextButton ", detail.toString());
}

void registerImageTextButtonClasses() {
    detail::registerActorBases();
    using Style = ImageTextButton::ImageTextButtonStyle;
    auto style = utils::reflect::define<Style>(u"ruv.ui.ImageTextButton$ImageTextButtonStyle");
    style.base<TextButton::TextButtonStyle>().ctor();
    detail::defineImageFields(style);
    detail::defineStyledWidget<ImageTextButton, Button>(u"ruv.ui.ImageTextButton");
}

}  // namespace ruv::ui
