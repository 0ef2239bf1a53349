/*
 * Lays out a text button as an image followed by its label, and picks the image's drawable from
 * the style anew at each draw, so changes of state need no listener. The style is kept in a field
 * of its own type beside the one in the base class, and setStyle has to update both.
 */
#include "engine/ui/CheckBox.h"

#include "engine/scene2d/utils/Scaling.h"
#include "engine/ui/Skin.h"
#include "engine/ui/WidgetClasses.h"
#include "engine/utils/Align.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::ui {

CheckBox::CheckBox(const String& text, const Ref<CheckBoxStyle>& style) : TextButton(text, style) {
    // The base construction ran the text button's setStyle.
    this->style = style;
    label->setAlignment(utils::Align::left);
    image = newImage();
    image->setDrawable(style->checkboxOff);
    // Drops what the base constructor laid out, so that the image takes the first cell and the
    // label, added again, comes to its right.
    clearChildren();
    imageCell = &add(image);
    add(label);
    // Measured only now, when both cells are in the table and count towards the preferred size.
    setSize(getPrefWidth(), getPrefHeight());
}

CheckBox::CheckBox(const String& text, const Ref<Skin>& skin) : CheckBox(text, skin->get<CheckBoxStyle>()) {}

CheckBox::CheckBox(const String& text, const Ref<Skin>& skin, const String& styleName)
    : CheckBox(text, skin->get<CheckBoxStyle>(styleName)) {}

Ref<Image> CheckBox::newImage() { return make<Image>(nullptr, scene2d::utils::Scaling::none); }

void CheckBox::setStyle(const Ref<ButtonStyle>& style) {
    Ref<CheckBoxStyle> checkStyle = dynamicRef<CheckBoxStyle>(style);
    if (!checkStyle) throw ArgumentError(String(u"style must be a CheckBoxStyle."));
    // The type check comes first, so a rejected style leaves the old one in place. getStyle
    // returns this field, which is why it is set before the base class runs.
    this->style = checkStyle;
    TextButton::setStyle(style);
}

void CheckBox::draw(g2d::Batch& batch, float parentAlpha) {
    // The checked state is read from the field here.
    Ref<Drawable> checkbox;
    if (isDisabled()) {
        if (checked && style->checkboxOnDisabled)
            checkbox = style->checkboxOnDisabled;
        else
            checkbox = style->checkboxOffDisabled;
    }
    // Also reached when disabled but the chosen disabled drawable is missing: a checked, disabled
    // box whose style has neither disabled drawable shows checkboxOn, without its hover form.
    if (!checkbox) {
        bool over = isOver() && !isDisabled();
        if (checked && style->checkboxOn)
            checkbox = over && style->checkboxOnOver ? style->checkboxOnOver : style->checkboxOn;
        else if (over && style->checkboxOver)
            checkbox = style->checkboxOver;
        else
            checkbox = style->checkboxOff;
    }
    // Has to precede the base draw, which paints the children, or the image would lag one frame
    // behind.
    image->setDrawable(checkbox);
    TextButton::draw(batch, parentAlpha);
}

void registerCheckBoxClasses() {
    detail::registerActorBases();
    using Style = CheckBox::CheckBoxStyle;
    utils::reflect::define<Style>(u"ruv.ui.CheckBox$CheckBoxStyle")
        .base<TextButton::TextButtonStyle>()
        .ctor()
        .field(u"checkboxOn", &Style::checkboxOn)
        .field(u"checkboxOff", &Style::checkboxOff)
        .field(u"checkboxOnOver", &Style::checkboxOnOver)
        .field(u"checkboxOver", &Style::checkboxOver)
        .field(u"checkboxOnDisabled", &Style::checkboxOnDisabled)
        .field(u"checkboxOffDisabled", &Style::checkboxOffDisabled);
    detail::defineStyledWidget<CheckBox, TextButton>(u"ruv.ui.CheckBox");
}

}  // namespace ruv::ui
