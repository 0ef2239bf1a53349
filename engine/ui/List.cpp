#include "engine/ui/List.h"

#include "engine/ui/WidgetClasses.h"
#include "engine/utils/reflect/Define.h"

namespace ruv::ui {

void registerListClasses() {
    detail::registerActorBases();
    using Style = ListStyle;
    utils::reflect::define<Style>(u"ruv.ui.List$ListStyle")
        .ctor()
        .field(u"font", &Style::font)
        .field(u"fontColorSelected", &Style::fontColorSelected)
        .field(u"fontColorUnselected", &Style::fontColorUnselected)
        .field(u"selection", &Style::selection)
        .field(u"down", &Style::down)
        .field(u"over", &Style::over)
        .field(u"background", &Style::background);
    // The list of texts (the one skin-built screens use); the template is its raw type.
    detail::defineStyledWidget<List<String>, Widget>(u"ruv.ui.List<java.lang.String>");
}

}  // namespace ruv::ui
