#pragma once
// Calls each step once the time since the action first acted reaches the step's time.
// Time is summed in double over the frame deltas, so a long list of steps does not
// drift by the frame that a sequence of delays loses after each of its children.
// Not pooled; main thread.

#include "engine/scene2d/Action.h"

#include <functional>
#include <vector>

namespace velmoria::ranks {

class TimelineAction : public ruv::scene2d::Action {
public:
    struct Step {
        double at;  // seconds since the first act()
        std::function<void()> run;
    };
    explicit TimelineAction(std::vector<Step> steps) : steps_(std::move(steps)) {}
    // Runs every step that has come due, in order; true after the last one.
    bool act(float delta) override;
    double elapsed() const noexcept { return elapsed_; }

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
    double elapsed_ = 0;
};

}  // namespace velmoria::ranks
