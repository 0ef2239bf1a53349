#include "engine/scene2d/Action.h"

#include "engine/scene2d/Actor.h"

namespace ruv::scene2d {

void Action::setActor(Actor* actor) {
    this->actor = actor;
    if (!target) setTarget(actor);
    if (!actor && pool) {
        // The pool's free() resets this action, which drops `pool`: keep it for the call.
        Ref<ruv::utils::AnyPool> owner = pool;
        Ref<Action> self(this);
        owner->freeObject(self);
        pool = nullptr;
    }
}

void Action::reset() {
    actor = nullptr;
    target = nullptr;
    pool = nullptr;
    restart();
}

String Action::toString() const {
    String name = Actor::simpleClassName(*this);
    if (name.endsWith(u"Action")) name = name.substring(0, name.length() - 6);
    return name;
}

}  // namespace ruv::scene2d
