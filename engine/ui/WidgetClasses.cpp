#include "engine/ui/WidgetClasses.h"

#include "engine/scene2d/Actor.h"
#include "engine/scene2d/Group.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/ImageTextButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/List.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollPane.h"
#include "engine/ui/SelectBox.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SplitPane.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextButton.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextTooltip.h"
#include "engine/ui/Touchpad.h"
#include "engine/ui/Tree.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/ui/Window.h"

namespace ruv::ui {

void detail::registerActorBases() {
    using utils::reflect::define;
    define<scene2d::Actor>(String(u"ruv.scene2d.Actor"));
    define<scene2d::Group>(String(u"ruv.scene2d.Group")).base<scene2d::Actor>();
    define<Widget>(String(u"ruv.ui.Widget")).base<scene2d::Actor>();
    define<WidgetGroup>(String(u"ruv.ui.WidgetGroup")).base<scene2d::Group>();
    define<Table>(String(u"ruv.ui.Table")).base<WidgetGroup>();
}

void registerWidgetClasses() {
    detail::registerActorBases();
    registerLabelClasses();
    registerButtonClasses();
    registerTextButtonClasses();
    registerCheckBoxClasses();
    registerImageButtonClasses();
    registerImageTextButtonClasses();
    registerScrollPaneClasses();
    registerSplitPaneClasses();
    registerTextFieldClasses();
    registerTouchpadClasses();
    registerListClasses();
    registerSelectBoxClasses();
    registerProgressBarClasses();
    registerSliderClasses();
    registerWindowClasses();
    registerTreeClasses();
    registerTextTooltipClasses();
}

}  // namespace ruv::ui
