#pragma once
// Runs the wrapped action a number of times, or until removed or finished (FOREVER).

#include "engine/scene2d/actions/DelegateAction.h"

#include <cstdint>

namespace ruv::scene2d::actions {

class RepeatAction : public DelegateAction {
public:
    static constexpr int32_t FOREVER = -1;

    // Ends the repeat when the current run of the wrapped action completes.
    virtual void finish() { finished = true; }
    virtual void setCount(int32_t count) { repeatCount = count; }
    virtual int32_t getCount() const { return repeatCount; }

    void restart() override;

protected:
    bool delegate(float delta) override;

    int32_t repeatCount = 0;
    int32_t executedCount = 0;
    bool finished = false;
};

}  // namespace ruv::scene2d::actions
