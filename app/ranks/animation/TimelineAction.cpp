#include "app/ranks/animation/TimelineAction.h"

#include "app/ranks/animation/TapListener.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/actions/Actions.h"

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

void fadeOutAndRemove(ruv::scene2d::Actor& actor, float seconds) {
    using ruv::scene2d::actions::Actions;
    actor.addAction(Actions::sequence(Actions::fadeOut(seconds, &ruv::math::Interpolation::linear),
                                      Actions::removeActor()));
}

}  // namespace velmoria::ranks
