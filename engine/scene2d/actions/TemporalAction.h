#pragma once
// An action that changes its target over a duration, with an optional easing curve:
// it keeps the clock and hands update() the progress, 0 to 1 (1 to 0 reversed).

#include "engine/scene2d/Action.h"

namespace ruv::math {
class Interpolation;
}

namespace ruv::scene2d::actions {

class TemporalAction : public Action {
public:
    TemporalAction() = default;
    explicit TemporalAction(float duration) : duration(duration) {}
    TemporalAction(float duration, const math::Interpolation* interpolation)
        : duration(duration), interpolation(interpolation) {}

    bool act(float delta) override;

    // Makes the next act complete the action.
    virtual void finish() { time = duration; }

    virtual float getTime() const { return time; }
    virtual void setTime(float value) { time = value; }
    virtual float getDuration() const { return duration; }
    virtual void setDuration(float value) { duration = value; }
    // Null is linear progress.
    virtual const math::Interpolation* getInterpolation() const { return interpolation; }
    virtual void setInterpolation(const math::Interpolation* value) { interpolation = value; }
    virtual bool isReverse() const { return reverse; }
    virtual void setReverse(bool value) { reverse = value; }
    virtual bool isComplete() const { return complete; }

    void restart() override;
    // Keeps the duration and the end values of the subclasses.
    void reset() override;

protected:
    // Once, on the first act, before the first update.
    virtual void begin() {}
    // Once, on the act that completes the action, after its last update.
    virtual void end() {}
    virtual void update(float percent) = 0;

    float duration = 0.0f;
    float time = 0.0f;
    const math::Interpolation* interpolation = nullptr;
    bool reverse = false;
    bool began = false;
    bool complete = false;
};

// Turns the progress into increments, for the actions that change by an amount.
class RelativeTemporalAction : public TemporalAction {
protected:
    void begin() override { lastPercent = 0.0f; }
    void update(float percent) override {
        updateRelative(percent - lastPercent);
        lastPercent = percent;
    }
    virtual void updateRelative(float percentDelta) = 0;

    float lastPercent = 0.0f;
};

}  // namespace ruv::scene2d::actions
