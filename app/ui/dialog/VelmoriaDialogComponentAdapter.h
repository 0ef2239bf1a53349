#pragma once
// The contract of a dialog component: hooks that a component dialog calls in the
// order of its component list at fixed points of its life. Every hook does nothing
// by default. Hooks run on the main thread.

#include "engine/utils/lang/Object.h"

namespace ruv::g2d {
class Batch;
}
namespace ruv::scene2d {
class Group;
class Stage;
}  // namespace ruv::scene2d
namespace ruv::ui {
class Cell;
}

namespace velmoria::ui {

class VelmoriaComponentDialog;

class VelmoriaDialogComponentAdapter : public ruv::Object {
public:
    // Once, in the dialog's constructor. The dialog owns its components: the link
    // back is plain.
    virtual void setDialog(VelmoriaComponentDialog* dialog) { this->dialog = dialog; }
    virtual VelmoriaComponentDialog* getDialog() const { return dialog; }
    // The dialog's stage; null without dialog or stage.
    virtual ruv::scene2d::Stage* getStage() const;
    // The viewport of the dialog's stage; 0 without a stage.
    virtual float getViewportWidth() const;
    virtual float getViewportHeight() const;
    virtual float getViewportLeftX() const;
    virtual float getViewportRightX() const;
    virtual float getViewportBottomY() const;
    virtual float getViewportTopY() const;

    virtual void prepareBackground(ruv::scene2d::Group&) {}
    virtual void prepareContent(ruv::ui::Cell&) {}
    virtual void show() {}
    virtual void hide() {}
    virtual void beforeDraw() {}
    virtual void afterDraw() {}
    virtual void drawAdditions(ruv::g2d::Batch&, float) {}
    virtual void adaptiveSizeThresholdChanged() {}
    virtual void dialogTouched(float, float) {}
    virtual void sizeChanged() {}

protected:
    VelmoriaComponentDialog* dialog = nullptr;
};

}  // namespace velmoria::ui
