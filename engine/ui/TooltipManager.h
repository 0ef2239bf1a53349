#pragma once
// Keeps the shared delay of tooltips: the first shows after initialTime, those that
// follow a recent one after subsequentTime, and the delay returns resetTime seconds
// after the last hide. Both delays run as tasks of the engine's shared timer.

#include "engine/data/Timer.h"
#include "engine/utils/Array.h"
#include "engine/utils/lang/Object.h"

namespace ruv::backend {
class Files;
}

namespace ruv::ui {

class Tooltip;

class TooltipManager : public Object {
public:
    // Needs the running application (its timer tasks).
    TooltipManager();
    ~TooltipManager() override;
    TooltipManager(const TooltipManager&) = delete;
    TooltipManager& operator=(const TooltipManager&) = delete;

    // The shared manager, made anew for a new application (another file service object).
    static Ref<TooltipManager> getInstance();

    virtual void touchDown(Tooltip& tooltip);
    virtual void enter(Tooltip& tooltip);
    virtual void hide(Tooltip& tooltip);
    // Hooks: the grow-and-fade-in and the shrink-fade-and-remove animations.
    virtual void showAction(Tooltip& tooltip);
    virtual void hideAction(Tooltip& tooltip);
    virtual void hideAll();
    // Shows the waiting tooltip now; later ones show without delay until the next reset.
    virtual void instant();

    // Seconds before the first tooltip shows.
    float initialTime = 2;
    // Seconds before a tooltip shows while the previous one is recent.
    float subsequentTime = 0;
    // Seconds after a hide before the delay returns to initialTime.
    float resetTime = 1.5f;
    // Tooltips show at all (one with `always` shows regardless).
    bool enabled = true;
    // The longer show animation.
    bool animations = true;
    // The width contents is laid out in before it is sized (2^31: unlimited).
    float maxWidth = 2147483648.0f;
    // Distance right of and below the pointer.
    float offsetX = 15, offsetY = 19;
    // Least distance kept from the stage's edges.
    float edgeDistance = 7;

protected:
    utils::Array<Ref<Tooltip>> shown;
    // The current delay.
    float time = 2;
    Ref<data::Timer::Task> resetTask;
    Ref<Tooltip> showTooltip;
    Ref<data::Timer::Task> showTask;

private:
    void runShowTask();
};

}  // namespace ruv::ui
