// What of a stage is still to change by itself: an action that will end. An action that
// repeats forever (a button's glow, a pointer's swing, a loader's hand) is the place as it
// stays, not a change still to come, and a rest that waited for it would wait out its
// whole budget on every step.
#pragma once

#include "engine/scene2d/Action.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/actions/DelayAction.h"
#include "engine/scene2d/actions/ParallelAction.h"
#include "engine/scene2d/actions/RepeatAction.h"
#include "engine/scene2d/actions/SequenceAction.h"
#include "engine/scene2d/actions/TemporalAction.h"
#include "engine/scene2d/actions/TimeScaleAction.h"

namespace velmoria::walk {

namespace quiet_detail {
// The child a sequence runs now: its index is the sequence's own (read through a member
// pointer, which a derived class may name).
struct SequenceIndex : ruv::scene2d::actions::SequenceAction {
    static int32_t of(const ruv::scene2d::actions::SequenceAction& s) {
        constexpr int32_t ruv::scene2d::actions::SequenceAction::*index = &SequenceIndex::index;
        return s.*index;
    }
};
}  // namespace quiet_detail

// Whether the action never ends by itself: a repeat forever; a sequence whose running
// child is endless; a parallel whose children are each endless or done; a delay run out
// into an endless action; a time scale over one. Anything else is taken to end.
inline bool endless(ruv::scene2d::Action& action) {
    using namespace ruv::scene2d::actions;
    if (auto* r = dynamic_cast<RepeatAction*>(&action))
        return r->getCount() == RepeatAction::FOREVER || (r->getAction() && endless(*r->getAction()));
    if (auto* s = dynamic_cast<SequenceAction*>(&action)) {
        const int32_t at = quiet_detail::SequenceIndex::of(*s);
        return at >= 0 && at < s->getActions().size && endless(*s->getActions().get(at));
    }
    if (auto* p = dynamic_cast<ParallelAction*>(&action)) {
        bool anyEndless = false;
        for (int32_t i = 0; i < p->getActions().size; ++i) {
            ruv::scene2d::Action& child = *p->getActions().get(i);
            if (endless(child)) {
                anyEndless = true;
                continue;
            }
            auto* t = dynamic_cast<TemporalAction*>(&child);
            if (!t || !t->isComplete()) return false;
        }
        return anyEndless;
    }
    if (auto* d = dynamic_cast<DelayAction*>(&action))
        return d->getTime() >= d->getDuration() && d->getAction() && endless(*d->getAction());
    if (auto* t = dynamic_cast<TimeScaleAction*>(&action)) return t->getAction() && endless(*t->getAction());
    return false;
}

// The first actor under it whose action will still end (what a rest waits for).
inline ruv::scene2d::Actor* firstChanging(ruv::scene2d::Actor& actor) {
    auto& actions = actor.getActions();
    for (int32_t i = 0; i < actions.size; ++i)
        if (!endless(*actions.get(i))) return &actor;
    if (auto* group = dynamic_cast<ruv::scene2d::Group*>(&actor))
        for (int32_t i = 0; i < group->getChildren().size; ++i)
            if (ruv::scene2d::Actor* a = firstChanging(*group->getChildren().get(i))) return a;
    return nullptr;
}
// Whether an action on the actor or under it will still end: something still to change.
inline bool changing(ruv::scene2d::Actor& actor) { return firstChanging(actor) != nullptr; }

}  // namespace velmoria::walk
