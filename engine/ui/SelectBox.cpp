#include "engine/ui/SelectBox.h"

#include "engine/utils/reflect/Define.h"

namespace ruv::ui {

void registerSelectBoxClasses() {
    registerListClasses();
    using Style = SelectBoxStyle;
    // overFontColor and disabledFontColor (optional colours) are not registered: the
    // reflection layer has no boxed form of an optional Color yet.
    utils::reflect::define<Style>(u"ruv.ui.SelectBox$SelectBoxStyle")
        .ctor()
        .field(u"font", &Style::font)
        .field(u"fontColor", &Style::fontColor)
        .field(u"background", &Style::background)
        .field(u"scrollStyle", &Style::scrollStyle)
        .field(u"listStyle", &Style::listStyle)
        .field(u"backgroundOver", &Style::backgroundOver)
        .field(u"backgroundOpen", &Style::backgroundOpen)
        .field(u"backgroundDisabled", &Style::backgroundDisabled);
}

}  // namespace ruv::ui
