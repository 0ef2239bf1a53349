#pragma once
// Runs its children one after another; the next child starts on the frame after the
// one in which the previous finished.

#include "engine/scene2d/actions/ParallelAction.h"

#include <cstdint>

namespace ruv::scene2d::actions {

class SequenceAction : public ParallelAction {
public:
    SequenceAction() = default;
    template <class... A>
        requires(sizeof...(A) > 0 && (std::is_convertible_v<const A&, Ref<Action>> && ...))
    explicit SequenceAction(const A&... children) : ParallelAction(children...) {}

    bool act(float delta) override;
    void restart() override;

protected:
    int32_t index = 0;
};

}  // namespace ruv::scene2d::actions
