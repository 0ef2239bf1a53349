/*
 * Keeps the whole x and y distance, which the relative base class hands out in steps through
 * updateRelative.
 */
#pragma once
// Moves the target by an amount over the duration.

#include "engine/scene2d/actions/TemporalAction.h"

namespace ruv::scene2d::actions {

class MoveByAction : public RelativeTemporalAction {
public:
    virtual void setAmount(float x, float y) {
        amountX = x;
        amountY = y;
    }
    virtual float getAmountX() const { return amountX; }
    virtual void setAmountX(float x) { amountX = x; }
    virtual float getAmountY() const { return amountY; }
    virtual void setAmountY(float y) { amountY = y; }

protected:
    // Receives a share of the whole amount: with amountX 100, a percentDelta of 0.25 stands for 25
    // units.
    void updateRelative(float percentDelta) override;

    float amountX = 0.0f, amountY = 0.0f;
};

}  // namespace ruv::scene2d::actions
