#pragma once
// Turns the target by an amount in degrees over the duration.

#include "engine/scene2d/actions/TemporalAction.h"

namespace ruv::scene2d::actions {

class RotateByAction : public RelativeTemporalAction {
public:
    virtual float getAmount() const { return amount; }
    virtual void setAmount(float value) { amount = value; }

protected:
    void updateRelative(float percentDelta) override;

    float amount = 0.0f;
};

}  // namespace ruv::scene2d::actions
