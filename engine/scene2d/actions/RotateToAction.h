#pragma once
// Turns the target to an end rotation in degrees, linearly or the shorter way round.

#include "engine/scene2d/actions/TemporalAction.h"

namespace ruv::scene2d::actions {

class RotateToAction : public TemporalAction {
public:
    RotateToAction() = default;
    explicit RotateToAction(bool useShortestDirection) : useShortestDirection(useShortestDirection) {}

    // The end rotation.
    virtual float getRotation() const { return endRotation; }
    virtual void setRotation(float rotation) { endRotation = rotation; }
    // Not cleared by reset.
    virtual bool isUseShortestDirection() const { return useShortestDirection; }
    virtual void setUseShortestDirection(bool value) { useShortestDirection = value; }

protected:
    void begin() override;
    void update(float percent) override;

    float start = 0.0f, endRotation = 0.0f;
    bool useShortestDirection = false;
};

}  // namespace ruv::scene2d::actions
