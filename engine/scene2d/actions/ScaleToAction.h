/*
 * Moves the target's scale from the values begin reads to the end values set here, each axis on
 * its own.
 */
#pragma once
// Scales the target to end scales.

#include "engine/scene2d/actions/TemporalAction.h"

namespace ruv::scene2d::actions {

class ScaleToAction : public TemporalAction {
public:
    virtual void setScale(float x, float y) {
        endX = x;
        endY = y;
    }
    virtual void setScale(float scale) {
        endX = scale;
        endY = scale;
    }
    virtual float getX() const { return endX; }
    virtual void setX(float x) { endX = x; }
    virtual float getY() const { return endY; }
    virtual void setY(float y) { endY = y; }

protected:
    void begin() override;
    void update(float percent) override;

    // Filled by begin on the first act, so scale changes made to the target before then count as
    // the start.
    float startX = 0.0f, startY = 0.0f;
    float endX = 0.0f, endY = 0.0f;
};

}  // namespace ruv::scene2d::actions
