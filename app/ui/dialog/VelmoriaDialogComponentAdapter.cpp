/*
 * Gives a component its surroundings through the dialog it is linked to: each viewport getter asks
 * getStage anew and passes the stage it finds to VelmoriaSettings, so no size is cached here.
 * getStage is virtual, so a subclass that overrides it redirects all the viewport getters as well.
 */
#include "app/ui/dialog/VelmoriaDialogComponentAdapter.h"

#include "app/shell/VelmoriaSettings.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "engine/scene2d/Stage.h"

namespace velmoria::ui {

using shell::VelmoriaSettings;

ruv::scene2d::Stage* VelmoriaDialogComponentAdapter::getStage() const { return dialog ? dialog->getDialogStage() : nullptr; }

float VelmoriaDialogComponentAdapter::getViewportWidth() const {
    // Until setDialog has run there is no stage, so a size read in a component's constructor is 0.
    auto* s = getStage();
    return s ? VelmoriaSettings::getViewportWidth(*s) : 0;
}
float VelmoriaDialogComponentAdapter::getViewportHeight() const {
    auto* s = getStage();
    return s ? VelmoriaSettings::getViewportHeight(*s) : 0;
}
float VelmoriaDialogComponentAdapter::getViewportLeftX() const {
    auto* s = getStage();
    return s ? VelmoriaSettings::getViewportLeftX(*s) : 0;
}
float VelmoriaDialogComponentAdapter::getViewportRightX() const {
    auto* s = getStage();
    return s ? VelmoriaSettings::getViewportRightX(*s) : 0;
}
float VelmoriaDialogComponentAdapter::getViewportBottomY() const {
    auto* s = getStage();
    return s ? VelmoriaSettings::getViewportBottomY(*s) : 0;
}
float VelmoriaDialogComponentAdapter::getViewportTopY() const {
    auto* s = getStage();
    return s ? VelmoriaSettings::getViewportTopY(*s) : 0;
}

}  // namespace velmoria::ui
