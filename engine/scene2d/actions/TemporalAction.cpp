/*
 * Keeps the clock of timed actions and calls begin, update and end in that order, with began and
 * complete guarding against repeats.
 */
#include "engine/scene2d/actions/TemporalAction.h"

#include "engine/math/Interpolation.h"
#include "engine/scene2d/actions/HeldPool.h"

namespace ruv::scene2d::actions {

bool TemporalAction::act(float delta) {
    if (complete) return true;
    // The actor may drop its last reference to us from inside update or end.
    Ref<TemporalAction> self(this);
    detail::HeldPool<Action> held(*this);
    if (!began) {
        begin();
        began = true;
    }
    time += delta;
    complete = time >= duration;
    // A duration of 0 takes the complete branch on a first act with delta 0, so nothing divides by
    // zero.
    float percent = complete ? 1.0f : time / duration;
    if (interpolation) percent = interpolation->apply(percent);
    // The flip follows the curve: progress eased to 0.1 arrives as 0.9 when reversed.
    update(reverse ? 1.0f - percent : percent);
    if (complete) end();
    return complete;
}

void TemporalAction::restart() {
    time = 0.0f;
    began = false;
    complete = false;
}

void TemporalAction::reset() {
    Action::reset();
    reverse = false;
    interpolation = nullptr;
}

}  // namespace ruv::scene2d::actions
