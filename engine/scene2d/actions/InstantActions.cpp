// The actions that do one thing on their first act and are done.

#include "engine/scene2d/Actor.h"
#include "engine/scene2d/actions/AddAction.h"
#include "engine/scene2d/actions/AddListenerAction.h"
#include "engine/scene2d/actions/HeldPool.h"
#include "engine/scene2d/actions/LayoutAction.h"
#include "engine/scene2d/actions/RemoveAction.h"
#include "engine/scene2d/actions/RemoveActorAction.h"
#include "engine/scene2d/actions/RemoveListenerAction.h"
#include "engine/scene2d/actions/RunnableAction.h"
#include "engine/scene2d/actions/TouchableAction.h"
#include "engine/scene2d/actions/VisibleAction.h"
#include "engine/scene2d/utils/Layout.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::scene2d::actions {

// Reports completion straight away, without waiting for the added action to finish.
bool AddAction::act(float) {
    liveTarget().addAction(action);
    return true;
}

void AddAction::restart() {
    // Rewinds the held action as well, so that a repeated AddAction adds it ready to run from its
    // beginning.
    if (action) action->restart();
}

void AddAction::reset() {
    Action::reset();
    // Dropped so that an AddAction waiting in its pool does not keep the other action alive.
    action = nullptr;
}

bool RemoveAction::act(float) {
    liveTarget().removeAction(action);
    return true;
}

void RemoveAction::reset() {
    Action::reset();
    action = nullptr;
}

bool AddListenerAction::act(float) {
    // The flag picks the matching pair of calls here and in RemoveListenerAction, so both must be
    // given the same value to undo each other.
    if (capture) {
        liveTarget().addCaptureListener(listener);
    } else {
        liveTarget().addListener(listener);
    }
    return true;
}

void AddListenerAction::reset() {
    Action::reset();
    listener = nullptr;
}

bool RemoveListenerAction::act(float) {
    if (capture) {
        liveTarget().removeCaptureListener(listener);
    } else {
        liveTarget().removeListener(listener);
    }
    return true;
}

void RemoveListenerAction::reset() {
    Action::reset();
    listener = nullptr;
}

bool RemoveActorAction::act(float) {
    if (!removed) {
        // Set before the call because remove() can reach back into this action. A further act then
        // skips the removal.
        removed = true;
        liveTarget().remove();
    }
    return true;
}

bool RunnableAction::act(float) {
    if (!ran) {
        // Set before the call, so a runnable that causes this action to be acted again does not
        // run twice.
        ran = true;
        run();
    }
    return true;
}

void RunnableAction::run() {
    // The runnable may clear our actor's actions, dropping its reference to us.
    Ref<RunnableAction> self(this);
    detail::HeldPool<Action> held(*this);
    if (!runnable) throw NullPointerError(String(u"RunnableAction has no runnable."));
    // A second reference, because the runnable may replace or clear the member while its own run()
    // is still executing.
    Ref<backend::Runnable> current = runnable;
    current->run();
}

void RunnableAction::reset() {
    Action::reset();
    runnable = nullptr;
}

bool VisibleAction::act(float) {
    liveTarget().setVisible(visible);
    return true;
}

bool TouchableAction::act(float) {
    liveTarget().setTouchable(touchable);
    return true;
}

void LayoutAction::setTarget(Actor* actor) {
    // A null actor skips the check, so the target can be cleared.
    if (actor && !dynamic_cast<scene2d::utils::Layout*>(actor))
        throw RuvRuntimeException(String(u"Actor must implement layout: ") + actor->toString());
    Action::setTarget(actor);
}

bool LayoutAction::act(float) {
    // The reference form of dynamic_cast throws std::bad_cast on a mismatch. The check in
    // setTarget normally catches a wrong actor earlier, with a readable message.
    dynamic_cast<scene2d::utils::Layout&>(liveTarget()).setLayoutEnabled(enabled);
    return true;
}

}  // namespace ruv::scene2d::actions
