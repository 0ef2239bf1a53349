#pragma once
// A behaviour attached to an actor and advanced once per frame until act() reports
// it done. `actor` runs it, `target` is what it changes (that same actor unless set
// before attaching). A pooled action goes back to its pool by itself when it is
// detached (setActor(nullptr)); the caller must not use it afterwards.

#include "engine/utils/Pool.h"
#include "engine/utils/Poolable.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

namespace ruv::scene2d {

class Actor;

class Action : public Object, public ruv::utils::Poolable {
public:
    // Advances by delta seconds; true when done.
    virtual bool act(float delta) = 0;
    // Back to the state before the first act(); the base has none.
    virtual void restart() {}
    // Attaches (an actor) or detaches (null); a detached pooled action is freed.
    virtual void setActor(Actor* actor);
    virtual Actor* getActor() const { return actor; }
    virtual void setTarget(Actor* target);
    // The target, or null when none was set or it has been deleted since.
    virtual Actor* getTarget() const;
    // Drops actor, target and pool, then restart().
    void reset() override;
    virtual const Ref<ruv::utils::AnyPool>& getPool() const { return pool; }
    virtual void setPool(const Ref<ruv::utils::AnyPool>& pool) { this->pool = pool; }

    // The type's simple name without a trailing "Action": MoveToAction prints MoveTo.
    String toString() const override;

    // Raised by liveTarget() when the target was deleted while this action still ran
    // (an action may change another actor, which it does not own); the acting actor
    // then drops the action as finished.
    struct TargetGone {};

protected:
    // The target to change: NullPointerError when none was set, TargetGone when it
    // has been deleted.
    Actor& liveTarget() const;

    // Plain links, cleared on detach and reset (see docs/CONVENTIONS.md); the target's
    // weak link tells whether the plain one is still valid.
    Actor* actor = nullptr;
    Actor* target = nullptr;
    WeakRef<Actor> targetLink;
    Ref<ruv::utils::AnyPool> pool;
};

}  // namespace ruv::scene2d
