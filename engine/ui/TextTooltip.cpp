/*
 * Builds a tooltip around one wrapping label and dresses it from a style. The constructors resolve
 * the style and the manager, then delegate to the last one, which puts the label in the container
 * and calls setStyle. Calling setStyle again later restyles the label and the container in place.
 */
#include "engine/ui/TextTooltip.h"

#include "engine/ui/Skin.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/reflect/Define.h"

namespace ruv::ui {

TextTooltip::TextTooltipStyle::TextTooltipStyle(const TextTooltipStyle& style)
    : Object(), label(style.label ? make<Label::LabelStyle>(*style.label) : Ref<Label::LabelStyle>()),
      background(style.background), wrapWidth(style.wrapWidth) {}

TextTooltip::TextTooltip(const String& text, const Ref<Skin>& skin)
    : TextTooltip(text, TooltipManager::getInstance(), skin->get<TextTooltipStyle>(String(u"default"))) {}

TextTooltip::TextTooltip(const String& text, const Ref<Skin>& skin, const String& styleName)
    : TextTooltip(text, TooltipManager::getInstance(), skin->get<TextTooltipStyle>(styleName)) {}

TextTooltip::TextTooltip(const String& text, const Ref<TextTooltipStyle>& style)
    : TextTooltip(text, TooltipManager::getInstance(), style) {}

TextTooltip::TextTooltip(const String& text, const Ref<TooltipManager>& manager, const Ref<Skin>& skin)
    : TextTooltip(text, manager, skin->get<TextTooltipStyle>(String(u"default"))) {}

TextTooltip::TextTooltip(const String& text, const Ref<TooltipManager>& manager, const Ref<Skin>& skin, const String& styleName)
    : TextTooltip(text, manager, skin->get<TextTooltipStyle>(styleName)) {}

TextTooltip::TextTooltip(const String& text, const Ref<TooltipManager>& manager, const Ref<TextTooltipStyle>& style)
    : Tooltip(nullptr, manager) {
    // Checked here as well as in setStyle, because style->label is read on the next line, before
    // setStyle runs.
    if (!style) throw NullPointerError(u"style cannot be null");
    Ref<Label> label = newLabel(text, style->label);
    label->setWrap(true);
    container->fill();
    container->setActor(label);
    // Comes after setActor: setStyle finds the label through the container and would otherwise
    // skip it.
    setStyle(style);
}

Ref<Label> TextTooltip::newLabel(const String& text, const Ref<Label::LabelStyle>& style) {
    return make<Label>(text, style);
}

// Null when setActor has put something other than a Label in the container.
Label* TextTooltip::getLabel() const { return dynamic_cast<Label*>(container->getActor()); }

void TextTooltip::setStyle(const Ref<TextTooltipStyle>& style) {
    if (!style) throw NullPointerError(u"style cannot be null");
    // Contents that are not a label keep their own look; the background and the width limit still
    // go to the container.
    if (Label* label = getLabel()) label->setStyle(style->label);
    container->setBackground(style->background);
    container->maxWidth(style->wrapWidth);
}

void registerTextTooltipClasses() {
    using Style = TextTooltip::TextTooltipStyle;
    utils::reflect::define<Style>(u"ruv.ui.TextTooltip$TextTooltipStyle")
        .ctor()
        .field(u"label", &Style::label)
        .field(u"background", &Style::background)
        .field(u"wrapWidth", &Style::wrapWidth);
}

}  // namespace ruv::ui
