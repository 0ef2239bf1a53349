#pragma once
// Runs two actions side by side and starts the second over each time it ends while
// the first still runs; done when both end in the same frame, that is, at the end of
// the second's cycle in progress when the first has ended. A restart does not carry
// the rest of the frame's time over. Main thread, in the stage's act.

#include "engine/scene2d/actions/ParallelAction.h"

namespace velmoria::ui {

class WhileAction : public ruv::scene2d::actions::ParallelAction {
public:
    // Both go to the parallel base, so they share its actor, target, reset and restart.
    WhileAction(const ruv::Ref<ruv::scene2d::Action>& whileAction, const ruv::Ref<ruv::scene2d::Action>& repeatAction);

    bool act(float delta) override;

    const ruv::Ref<ruv::scene2d::Action>& getWhileAction() const noexcept { return whileAction; }
    const ruv::Ref<ruv::scene2d::Action>& getRepeatAction() const noexcept { return repeatAction; }

private:
    ruv::Ref<ruv::scene2d::Action> whileAction;
    ruv::Ref<ruv::scene2d::Action> repeatAction;
};

}  // namespace velmoria::ui
