/*
 * Decides when a tooltip appears. One tooltip at a time waits in showTooltip for the show task,
 * which puts its container on the target's stage and lowers the delay; hiding starts the reset
 * task, which raises the delay again. Both tasks are reused for all tooltips, so each is cancelled
 * before it is scheduled anew.
 */
#include "engine/ui/TooltipManager.h"

#include "engine/backend_ios/core/Ruv.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/ui/Tooltip.h"

namespace ruv::ui {

using math::Interpolation;
using scene2d::actions::Actions;

TooltipManager::TooltipManager() {
    time = initialTime;
    // A run already posted to the main loop still happens after cancel(): the tasks
    // reach the manager weakly.
    WeakRef<TooltipManager> weak(this);
    resetTask = data::Timer::Task::of([weak] {
        if (Ref<TooltipManager> manager = weak.lock()) manager->time = manager->initialTime;
    });
    showTask = data::Timer::Task::of([weak] {
        if (Ref<TooltipManager> manager = weak.lock()) manager->runShowTask();
    });
}

TooltipManager::~TooltipManager() {
    resetTask->cancel();
    showTask->cancel();
}

Ref<TooltipManager> TooltipManager::getInstance() {
    // Leaked on purpose: no static destructor runs it down after the timer.
    static Ref<TooltipManager>* instance = new Ref<TooltipManager>();
    static backend::Files* files = nullptr;
    // Tooltips made earlier keep the old manager through their own reference.
    if (!*instance || files != backend::Ruv::files) {
        files = backend::Ruv::files;
        *instance = make<TooltipManager>();
    }
    return *instance;
}

void TooltipManager::runShowTask() {
    // Empty after a hide, so a run that was already posted shows nothing.
    if (!showTooltip) return;
    Ref<scene2d::Actor> target = showTooltip->getTargetActor();
    if (!target) return;
    scene2d::Stage* stage = target->getStage();
    if (!stage) return;
    Ref<Tooltip> tooltip = showTooltip;
    const Ref<Tooltip::TooltipContainer>& container = tooltip->getContainer();
    stage->addActor(container);
    container->toFront();
    shown.add(tooltip);
    // Drops a hide animation still in progress; its last step would remove the container again.
    container->clearActions();
    showAction(*tooltip);
    // Follows showAction, which picks its duration from the old delay. The pending reset is
    // cancelled so the delay stays short while this tooltip is up.
    if (!tooltip->isInstant()) {
        time = subsequentTime;
        resetTask->cancel();
    }
}

void TooltipManager::touchDown(Tooltip& tooltip) {
    Ref<Tooltip> keep(&tooltip);
    showTask->cancel();
    if (tooltip.getContainer()->remove()) resetTask->cancel();
    shown.removeValue(keep, true);
    // Runs the reset at once, so the wait below lasts the full initialTime.
    resetTask->run();
    if (enabled || tooltip.isAlways()) {
        showTooltip = keep;
        data::Timer::schedule(showTask, time);
    }
}

void TooltipManager::enter(Tooltip& tooltip) {
    showTooltip = Ref<Tooltip>(&tooltip);
    showTask->cancel();
    if (enabled || tooltip.isAlways()) {
        // With the defaults the first hover waits 2 seconds; after that the delay is 0 and the
        // next tooltip shows within this call.
        if (time == 0 || tooltip.isInstant()) showTask->run();
        else data::Timer::schedule(showTask, time);
    }
}

void TooltipManager::hide(Tooltip& tooltip) {
    Ref<Tooltip> keep(&tooltip);
    // Clears the waiting tooltip, whichever it is.
    showTooltip = nullptr;
    showTask->cancel();
    // A tooltip that never showed leaves the delay untouched. One on stage stays there until its
    // hide animation removes it.
    if (tooltip.getContainer()->hasParent()) {
        shown.removeValue(keep, true);
        hideAction(tooltip);
        resetTask->cancel();
        data::Timer::schedule(resetTask, resetTime);
    }
}

void TooltipManager::showAction(Tooltip& tooltip) {
    // A delayed tooltip grows in 0.5 seconds, one shown without delay in 0.15.
    float actionTime = animations ? (time > 0 ? 0.5f : 0.15f) : 0.1f;
    Tooltip::TooltipContainer& container = *tooltip.getContainer();
    container.setTransform(true);
    container.getColor().a = 0.2f;
    container.setScale(0.05f);
    container.addAction(Actions::parallel(Actions::fadeIn(actionTime, &Interpolation::fade),
                                          Actions::scaleTo(1, 1, actionTime, &Interpolation::fade)));
}

void TooltipManager::hideAction(Tooltip& tooltip) {
    tooltip.getContainer()->addAction(
        Actions::sequence(Actions::parallel(Actions::alpha(0.2f, 0.2f, &Interpolation::fade),
                                            Actions::scaleTo(0.05f, 0.05f, 0.2f, &Interpolation::fade)),
                          Actions::removeActor()));
}

void TooltipManager::hideAll() {
    resetTask->cancel();
    showTask->cancel();
    time = initialTime;
    showTooltip = nullptr;
    // Hiding takes each tooltip out of `shown`: walk a copy.
    utils::Array<Ref<Tooltip>> toHide(shown);
    for (int32_t i = 0; i < toHide.size; i++) toHide.get(i)->hide();
    shown.clear();
}

void TooltipManager::instant() {
    time = 0;
    showTask->run();
    // The waiting tooltip has just been shown; its scheduled run must not show it again.
    showTask->cancel();
}

}  // namespace ruv::ui
