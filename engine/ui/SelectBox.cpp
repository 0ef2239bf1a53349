/*
 * Adds the select box to the reflection registry under fixed names, after the list classes: first
 * its style with the fields that can be set by name, then the box itself as a styled widget.
 */
#include "engine/ui/SelectBox.h"

#include "engine/ui/WidgetClasses.h"
#include "engine/utils/reflect/Define.h"

namespace ruv::ui {

void registerSelectBoxClasses() {
    registerListClasses();
    using Style = SelectBoxStyle;
    utils::reflect::define<Style>(u"ruv.ui.SelectBox$SelectBoxStyle")
        .ctor()
        .field(u"font", &Style::font)
        .field(u"fontColor", &Style::fontColor)
        .field(u"overFontColor", &Style::overFontColor)
        .field(u"disabledFontColor", &Style::disabledFontColor)
        .field(u"background", &Style::background)
        .field(u"scrollStyle", &Style::scrollStyle)
        .field(u"listStyle", &Style::listStyle)
        .field(u"backgroundOver", &Style::backgroundOver)
        .field(u"backgroundOpen", &Style::backgroundOpen)
        .field(u"backgroundDisabled", &Style::backgroundDisabled);
    // Only the String form is registered here; a box of some other item type gets no entry from
    // this call.
    detail::defineStyledWidget<SelectBox<String>, Widget>(u"ruv.ui.SelectBox<java.lang.String>");
}

}  // namespace ruv::ui
