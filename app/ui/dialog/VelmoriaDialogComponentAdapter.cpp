#include "app/ui/dialog/VelmoriaDialogComponentAdapter.h"

#include "app/shell/VelmoriaSettings.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "engine/scene2d/Stage.h"

namespace velmoria::ui {

using shell::VelmoriaSettings;

ruv::scene2d::Stage* VelmoriaDialogComponentAdapter::getStage() const { return dialog ? dialog->getDialogStage() : nullptr; }

namespace {

// A viewport value of the dialog's stage; 0 without one.
float ofStage(const VelmoriaDialogComponentAdapter& c, float (*value)(const ruv::scene2d::Stage&)) {
    ruv::scene2d::Stage* s = c.getStage();
    return s ? value(*s) : 0;
}

}  // namespace

float VelmoriaDialogComponentAdapter::getViewportWidth() const { return ofStage(*this, VelmoriaSettings::getViewportWidth); }
float VelmoriaDialogComponentAdapter::getViewportHeight() const {
    return ofStage(*this, VelmoriaSettings::getViewportHeight);
}
float VelmoriaDialogComponentAdapter::getViewportLeftX() const { return ofStage(*this, VelmoriaSettings::getViewportLeftX); }
float VelmoriaDialogComponentAdapter::getViewportRightX() const {
    return ofStage(*this, VelmoriaSettings::getViewportRightX);
}
float VelmoriaDialogComponentAdapter::getViewportBottomY() const {
    return ofStage(*this, VelmoriaSettings::getViewportBottomY);
}
float VelmoriaDialogComponentAdapter::getViewportTopY() const { return ofStage(*this, VelmoriaSettings::getViewportTopY); }

}  // namespace velmoria::ui
