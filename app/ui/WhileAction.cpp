#include "app/ui/WhileAction.h"

#include "engine/scene2d/actions/HeldPool.h"

namespace velmoria::ui {

using ruv::Ref;
using ruv::scene2d::Action;

WhileAction::WhileAction(const Ref<Action>& whileAction, const Ref<Action>& repeatAction)
    : ParallelAction(whileAction, repeatAction), whileAction(whileAction), repeatAction(repeatAction) {}

bool WhileAction::act(float delta) {
    Ref<WhileAction> self(this);
    ruv::scene2d::actions::detail::HeldPool<Action> held(*this);
    const bool whileDone = whileAction->act(delta);
    // Detached from inside the first: the second must not run on an actor we left.
    if (!getActor()) return true;
    const bool repeatDone = repeatAction->act(delta);
    if (repeatDone && !whileDone) repeatAction->restart();
    return whileDone && repeatDone;
}

}  // namespace velmoria::ui
