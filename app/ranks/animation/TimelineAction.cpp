#include "app/ranks/animation/TimelineAction.h"

namespace velmoria::ranks {

bool TimelineAction::act(float delta) {
    ruv::Ref<TimelineAction> self(this);  // a step may remove the actor and with it this action
    elapsed_ += static_cast<double>(delta);
    // A millionth of a second absorbs the rounding of summed float deltas.
    while (next_ < steps_.size() && steps_[next_].at <= elapsed_ + 1e-6) {
        auto run = steps_[next_++].run;
        if (run) run();
        if (!actor) return true;
    }
    return next_ >= steps_.size();
}

}  // namespace velmoria::ranks
