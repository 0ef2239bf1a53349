/*
 * A button with one image inside that follows the button's state. The style supplies a drawable
 * per state; the current one is picked again before each draw and handed to the image, so a state
 * change needs no notification.
 */
#include "engine/ui/ImageButton.h"

#include "engine/scene2d/utils/Scaling.h"
#include "engine/ui/Skin.h"
#include "engine/ui/WidgetClasses.h"
#include "engine/utils/StringBuilder.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::ui {

// The image must exist before setStyle, which fills it only if it is there. While the Button
// constructor runs, virtual calls do not reach this class, so the setStyle call here is the one
// that stores the image style. For the same reason, a subclass's newImage is not used here.
ImageButton::ImageButton(const Ref<ImageButtonStyle>& style) : Button(Ref<ButtonStyle>(style)) {
    image = newImage();
    add(image);
    setStyle(style);
    setSize(getPrefWidth(), getPrefHeight());
}

namespace {

Ref<ImageButton::ImageButtonStyle> imagesOnly(const Ref<scene2d::utils::Drawable>& imageUp,
                                              const Ref<scene2d::utils::Drawable>& imageDown,
                                              const Ref<scene2d::utils::Drawable>& imageChecked) {
    // The first three style arguments stay null; only the image ones are filled.
    return make<ImageButton::ImageButtonStyle>(nullptr, nullptr, nullptr, imageUp, imageDown, imageChecked);
}

}  // namespace

ImageButton::ImageButton(const Ref<Drawable>& imageUp) : ImageButton(imagesOnly(imageUp, nullptr, nullptr)) {}

ImageButton::ImageButton(const Ref<Drawable>& imageUp, const Ref<Drawable>& imageDown)
    : ImageButton(imagesOnly(imageUp, imageDown, nullptr)) {}

ImageButton::ImageButton(const Ref<Drawable>& imageUp, const Ref<Drawable>& imageDown,
                         const Ref<Drawable>& imageChecked)
    : ImageButton(imagesOnly(imageUp, imageDown, imageChecked)) {}

ImageButton::ImageButton(const Ref<Skin>& skin) : ImageButton(skin->get<ImageButtonStyle>()) { setSkin(skin); }

ImageButton::ImageButton(const Ref<Skin>& skin, const String& styleName)
    : ImageButton(skin->get<ImageButtonStyle>(styleName)) {
    setSkin(skin);
}

Ref<Image> ImageButton::newImage() { return make<Image>(nullptr, scene2d::utils::Scaling::fit); }

void ImageButton::setStyle(const Ref<ButtonStyle>& style) {
    // The type is checked before anything changes, so a rejected style leaves the button as it
    // was.
    Ref<ImageButtonStyle> imageStyle = dynamicRef<ImageButtonStyle>(style);
    if (!imageStyle) throw ArgumentError(String(u"style must be an ImageButtonStyle."));
    this->style = imageStyle;
    Button::setStyle(style);
    if (image) updateImage();
}

Ref<scene2d::utils::Drawable> ImageButton::getImageDrawable() {
    const ImageButtonStyle& s = *style;
    const Ref<Drawable> none;
    // none fills the two state slots for which no drawable is passed.
    return pickByState(s.imageDisabled, s.imageCheckedDown, s.imageDown, s.imageCheckedOver, s.imageOver, none,
                       s.imageChecked, none, s.imageUp);
}

void ImageButton::updateImage() { image->setDrawable(getImageDrawable()); }

void ImageButton::draw(g2d::Batch& batch, float parentAlpha) {
    // Cheap when nothing changed, as setDrawable returns at once for the same drawable. A drawable
    // with another minimum size invalidates the hierarchy.
    updateImage();
    Button::draw(batch, parentAlpha);
}

String ImageButton::toString() const {
    const Ref<Drawable>& drawable = image->getDrawable();
    return describe(*this, u"ImageButton ", drawable ? drawable->toString() : String(u"null"));
}

void registerImageButtonClasses() {
    // The base classes are registered before the style and the widget that name them as bases.
    detail::registerActorBases();
    using Style = ImageButton::ImageButtonStyle;
    auto style = utils::reflect::define<Style>(u"ruv.ui.ImageButton$ImageButtonStyle");
    style.base<Button::ButtonStyle>().ctor();
    detail::defineImageFields(style);
    detail::defineStyledWidget<ImageButton, Button>(u"ruv.ui.ImageButton");
}

}  // namespace ruv::ui
