/*
 * Adds a width and a height amount to the target in steps that follow the change in progress.
 */
#pragma once
// Sizes the target by amounts over the duration.

#include "engine/scene2d/actions/TemporalAction.h"

namespace ruv::scene2d::actions {

class SizeByAction : public RelativeTemporalAction {
public:
    virtual void setAmount(float width, float height) {
        amountWidth = width;
        amountHeight = height;
    }
    virtual float getAmountWidth() const { return amountWidth; }
    virtual void setAmountWidth(float width) { amountWidth = width; }
    virtual float getAmountHeight() const { return amountHeight; }
    virtual void setAmountHeight(float height) { amountHeight = height; }

protected:
    // percentDelta is negative when progress falls: with amountWidth 40, a step from 0.75 to 0.5
    // passes -10.
    void updateRelative(float percentDelta) override;

    float amountWidth = 0.0f, amountHeight = 0.0f;
};

}  // namespace ruv::scene2d::actions
