/*
 * Builds a button as a table around one centred label and paints the label's text in a colour that
 * follows the button's state. The style is split in two: the button keeps the whole
 * TextButtonStyle, while the label has a small style of its own with the font and the current
 * colour. setStyle refreshes both halves, and draw picks the colour anew each time through
 * fontColorOf, so a state change needs no event to reach the label.
 */
#include "engine/ui/TextButton.h"

#include "engine/ui/Skin.h"
#include "engine/ui/WidgetClasses.h"
#include "engine/utils/Align.h"
#include "engine/utils/StringBuilder.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::ui {

TextButton::TextButton(const String& text, const Ref<TextButtonStyle>& style) {
    // The label is still null in this call, so only the button's half of the style is set.
    setStyle(style);
    label = newLabel(text, make<Label::LabelStyle>(style->font, style->fontColor));
    label->setAlignment(utils::Align::center);
    add(label).expand().fill();
    setSize(getPrefWidth(), getPrefHeight());
}

TextButton::TextButton(const String& text, const Ref<Skin>& skin)
    : TextButton(text, skin->get<TextButtonStyle>()) {
    setSkin(skin);
}

TextButton::TextButton(const String& text, const Ref<Skin>& skin, const String& styleName)
    : TextButton(text, skin->get<TextButtonStyle>(styleName)) {
    setSkin(skin);
}

Ref<Label> TextButton::newLabel(const String& text, const Ref<Label::LabelStyle>& style) {
    return make<Label>(text, style);
}

void TextButton::setStyle(const Ref<ButtonStyle>& style) {
    if (!style) throw NullPointerError(String(u"style cannot be null"));
    Ref<TextButtonStyle> textStyle = dynamicRef<TextButtonStyle>(style);
    if (!textStyle) throw ArgumentError(String(u"style must be a TextButtonStyle."));
    // Both checks come before this line, so a rejected style leaves the button as it was.
    this->style = textStyle;
    Button::setStyle(style);
    if (label) {
        Label::LabelStyle* labelStyle = label->getStyle();
        labelStyle->font = textStyle->font;
        labelStyle->fontColor = textStyle->fontColor;
        label->setStyle(Ref<Label::LabelStyle>(labelStyle));
    }
}

std::optional<graphics::Color> TextButton::fontColorOf(const Button& button, const TextButtonStyle& s) {
    // The arguments share one type, so two swapped by mistake would still compile; their order
    // must match pickByState's parameters.
    return button.pickByState(s.disabledFontColor, s.checkedDownFontColor, s.downFontColor, s.checkedOverFontColor,
                              s.overFontColor, s.checkedFocusedFontColor, s.checkedFontColor, s.focusedFontColor,
                              s.fontColor);
}

std::optional<graphics::Color> TextButton::getFontColor() { return fontColorOf(*this, *style); }

void TextButton::setLabel(const Ref<Label>& label) {
    if (!label) throw ArgumentError(String(u"label cannot be null."));
    // The cell is looked up by the old label, so this must run before the field takes the new one.
    if (Cell* cell = getLabelCell()) cell->setActor(label);
    this->label = label;
}

void TextButton::draw(g2d::Batch& batch, float parentAlpha) {
    // Written into the label's style without reapplying it.
    label->getStyle()->fontColor = getFontColor();
    Button::draw(batch, parentAlpha);
}

String TextButton::toString() const {
    return describe(*this, u"TextButton ", label->getText().toString());
}

void registerTextButtonClasses() {
    detail::registerActorBases();
    using Style = TextButton::TextButtonStyle;
    // The strings are the names used at run time; renaming a C++ member does not change them.
    utils::reflect::define<Style>(u"ruv.ui.TextButton$TextButtonStyle")
        .base<Button::ButtonStyle>()
        .ctor()
        .field(u"font", &Style::font)
        .field(u"fontColor", &Style::fontColor)
        .field(u"downFontColor", &Style::downFontColor)
        .field(u"overFontColor", &Style::overFontColor)
        .field(u"focusedFontColor", &Style::focusedFontColor)
        .field(u"disabledFontColor", &Style::disabledFontColor)
        .field(u"checkedFontColor", &Style::checkedFontColor)
        .field(u"checkedDownFontColor", &Style::checkedDownFontColor)
        .field(u"checkedOverFontColor", &Style::checkedOverFontColor)
        .field(u"checkedFocusedFontColor", &Style::checkedFocusedFontColor);
    detail::defineStyledWidget<TextButton, Button>(u"ruv.ui.TextButton");
}

}  // namespace ruv::ui
