#pragma once
// Registration of the widgets and their styles, so that skin files read every style
// tag and Skin::setEnabled finds a widget's style methods.

#include "engine/utils/lang/String.h"
#include "engine/utils/reflect/Define.h"

namespace ruv::ui {

// Every widget and widget style of this module; registerSkinClasses calls it.
void registerWidgetClasses();

namespace detail {

// The actor types the widgets derive from (name and supertype only).
void registerActorBases();

// A widget with the two style methods Skin::setEnabled looks for.
template <class W, class Base>
void defineStyledWidget(const char16_t* name) {
    utils::reflect::define<W>(String(name))
        .template base<Base>()
        .method(String(u"getStyle"), &W::getStyle)
        .method(String(u"setStyle"), &W::setStyle);
}

// The seven image fields both image buttons' styles declare, in their order.
template <class Style>
void defineImageFields(utils::reflect::TypeBuilder<Style>& type) {
    type.field(String(u"imageUp"), &Style::imageUp)
        .field(String(u"imageDown"), &Style::imageDown)
        .field(String(u"imageOver"), &Style::imageOver)
        .field(String(u"imageDisabled"), &Style::imageDisabled)
        .field(String(u"imageChecked"), &Style::imageChecked)
        .field(String(u"imageCheckedDown"), &Style::imageCheckedDown)
        .field(String(u"imageCheckedOver"), &Style::imageCheckedOver);
}

}  // namespace detail
}  // namespace ruv::ui
