/*
 * Steps a group of child actions, all of them in each act for the parallel form and one at a time
 * for the sequence. The sequence shares the child array, attaching and text form, and adds only
 * the index of its current child. Both act methods hold a reference to themselves and a HeldPool
 * while children run, because a child may detach the group.
 */
#include "engine/scene2d/actions/ParallelAction.h"

#include "engine/scene2d/actions/HeldPool.h"
#include "engine/scene2d/actions/SequenceAction.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::scene2d::actions {

void ParallelAction::addAction(const Ref<Action>& child) {
    if (!child) throw ArgumentError(String(u"action cannot be null."));
    actions.add(child);
    if (actor) child->setActor(actor);
}

bool ParallelAction::act(float delta) {
    if (complete) return true;
    // Assumed done until an attached child returns false; a child without an actor counts as done.
    complete = true;
    Ref<ParallelAction> self(this);
    detail::HeldPool<Action> held(*this);
    // n is fixed at the start, so a child added during the loop waits for the next act, while the
    // second test covers an array that shrinks.
    for (int32_t i = 0, n = actions.size; i < n && i < actions.size && actor; i++) {
        Ref<Action> child = actions.get(i);
        if (child->getActor() && !child->act(delta)) complete = false;
        // Detached from inside a child: the rest must not run on an actor we left.
        if (!actor) return true;
    }
    return complete;
}

void ParallelAction::restart() {
    complete = false;
    for (int32_t i = 0; i < actions.size; i++) actions.get(i)->restart();
}

void ParallelAction::reset() {
    Action::reset();
    actions.clear();
}

void ParallelAction::setActor(Actor* actor) {
    for (int32_t i = 0; i < actions.size; i++) actions.get(i)->setActor(actor);
    Action::setActor(actor);
}

String ParallelAction::toString() const {
    std::u16string text(Action::toString().view());
    text += u'(';
    for (int32_t i = 0; i < actions.size; i++) {
        if (i > 0) text += u", ";
        text += actions.get(i)->toString().view();
    }
    text += u')';
    return String(text);
}

bool SequenceAction::act(float delta) {
    if (index >= actions.size) return true;
    Ref<SequenceAction> self(this);
    detail::HeldPool<Action> held(*this);
    Ref<Action> child = actions.get(index);
    if (child->act(delta)) {
        if (!actor) return true;
        index++;
        if (index >= actions.size) return true;
    }
    return false;
}

void SequenceAction::restart() {
    ParallelAction::restart();
    index = 0;
}

}  // namespace ruv::scene2d::actions
