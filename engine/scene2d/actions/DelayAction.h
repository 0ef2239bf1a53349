#pragma once
// Waits for a duration, then runs the wrapped action (if any) with the time left over.

#include "engine/scene2d/actions/DelegateAction.h"

namespace ruv::scene2d::actions {

class DelayAction : public DelegateAction {
public:
    DelayAction() = default;
    explicit DelayAction(float duration) : duration(duration) {}

    // Ends the wait: the wrapped action starts on the next act.
    virtual void finish() { time = duration; }
    virtual float getTime() const { return time; }
    virtual void setTime(float value) { time = value; }
    virtual float getDuration() const { return duration; }
    virtual void setDuration(float value) { duration = value; }

    void restart() override;

protected:
    bool delegate(float delta) override;

    float duration = 0.0f;
    float time = 0.0f;
};

}  // namespace ruv::scene2d::actions
