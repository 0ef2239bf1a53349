// The delegate family: one wrapped action, run when and as fast as the wrapper says.

#include "engine/scene2d/Actor.h"
#include "engine/scene2d/actions/AfterAction.h"
#include "engine/scene2d/actions/DelayAction.h"
#include "engine/scene2d/actions/DelegateAction.h"
#include "engine/scene2d/actions/HeldPool.h"
#include "engine/scene2d/actions/RepeatAction.h"
#include "engine/scene2d/actions/TimeScaleAction.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::scene2d::actions {

namespace {
// Turns a missing wrapped action into a clear error. The owner's name opens the message, as in
// "RepeatAction needs an action to run."
Action& required(const Ref<Action>& action, const char16_t* owner) {
    if (!action) throw NullPointerError(String(owner) + u" needs an action to run.");
    return *action;
}
}  // namespace

bool DelegateAction::act(float delta) {
    // The wrapped action may detach this one, dropping the last outside reference, so self keeps
    // it alive. It is declared before held so that it is destroyed after it, and the pool is put
    // back into an object that still exists.
    Ref<DelegateAction> self(this);
    detail::HeldPool<Action> held(*this);
    return delegate(delta);
}

void DelegateAction::restart() {
    if (action) action->restart();
}

void DelegateAction::reset() {
    Action::reset();
    action = nullptr;
}

void DelegateAction::setActor(Actor* actor) {
    if (action) action->setActor(actor);
    Action::setActor(actor);
}

void DelegateAction::setTarget(Actor* target) {
    if (action) action->setTarget(target);
    Action::setTarget(target);
}

String DelegateAction::toString() const {
    String text = Action::toString();
    if (!action) return text;
    return text + u"(" + action->toString() + u")";
}

bool DelayAction::delegate(float delta) {
    if (time < duration) {
        time += delta;
        if (time < duration) return false;
        // Only the time beyond the wait is passed on. With duration 1, time 0.75 and delta 0.5,
        // time becomes 1.25 and the wrapped action gets 0.25. On later calls the wait is over and
        // the whole delta goes through.
        delta = time - duration;
    }
    if (!action) return true;
    return action->act(delta);
}

void DelayAction::restart() {
    DelegateAction::restart();
    time = 0.0f;
}

// With a count of 2, the first completion makes executedCount 1 and restarts the action, and the
// second makes it 2 and returns true. A count of 0 completes without running anything.
bool RepeatAction::delegate(float delta) {
    if (executedCount == repeatCount) return true;
    if (required(action, u"RepeatAction").act(delta)) {
        if (finished) return true;
        if (repeatCount > 0) executedCount++;
        if (executedCount == repeatCount) return true;
        // Tested again because the act above may have cleared the wrapped action.
        if (action) action->restart();
    }
    return false;
}

void RepeatAction::restart() {
    DelegateAction::restart();
    executedCount = 0;
    finished = false;
}

void AfterAction::setTarget(Actor* target) {
    // Copies the list as it is now, so changes to the target's actions do not alter it.
    if (target) waitForActions.addAll(target->getActions());
    DelegateAction::setTarget(target);
}

void AfterAction::restart() {
    DelegateAction::restart();
    waitForActions.clear();
}

bool AfterAction::delegate(float delta) {
    ruv::utils::Array<Ref<Action>>& current = liveTarget().getActions();
    // A single action left on the target is taken to be this one, so there is nothing to wait for.
    if (current.size == 1) waitForActions.clear();
    // Goes backwards so that a removal cannot make the loop skip an entry. Entries are matched by
    // identity.
    for (int32_t i = waitForActions.size - 1; i >= 0; i--) {
        if (current.indexOf(waitForActions.get(i), true) == -1) waitForActions.removeIndex(i);
    }
    if (waitForActions.size > 0) return false;
    return required(action, u"AfterAction").act(delta);
}

bool TimeScaleAction::delegate(float delta) {
    // With nothing to run it is done at once, unlike RepeatAction and AfterAction, which throw.
    if (!action) return true;
    return action->act(delta * scale);
}

}  // namespace ruv::scene2d::actions
