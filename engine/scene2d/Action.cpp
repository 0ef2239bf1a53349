/*
 * Links an action to the actor that runs it and the actor it changes, and hands a pooled action
 * back when it is detached. The target is held as a plain pointer beside a weak link, so a deleted
 * target can be told from one that was not set.
 */
#include "engine/scene2d/Action.h"

#include "engine/scene2d/Actor.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::scene2d {

void Action::setActor(Actor* actor) {
    this->actor = actor;
    if (!target) setTarget(actor);
    if (!actor && pool) {
        // The pool's free() resets this action, which drops `pool`: keep it for the call.
        Ref<ruv::utils::AnyPool> owner = pool;
        // Holds the action through the call, since the pool may drop it.
        Ref<Action> self(this);
        owner->freeObject(self);
        pool = nullptr;
    }
}

void Action::setTarget(Actor* target) {
    this->target = target;
    targetLink = WeakRef<Actor>(target);
}

Actor* Action::getTarget() const { return target && !targetLink.expired() ? target : nullptr; }

Actor& Action::liveTarget() const {
    if (!target) throw NullPointerError(String(u"the action has no target."));
    if (targetLink.expired()) throw TargetGone{};
    return *target;
}

void Action::reset() {
    actor = nullptr;
    target = nullptr;
    targetLink.reset();
    pool = nullptr;
    restart();
}

String Action::toString() const {
    String name = Actor::simpleClassName(*this);
    // 6 is the length of "Action".
    if (name.endsWith(u"Action")) name = name.substring(0, name.length() - 6);
    return name;
}

}  // namespace ruv::scene2d
