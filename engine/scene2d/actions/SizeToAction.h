/*
 * Moves the target's size from what begin reads to the end width and height set here.
 */
#pragma once
// Sizes the target to an end width and height.

#include "engine/scene2d/actions/TemporalAction.h"

namespace ruv::scene2d::actions {

class SizeToAction : public TemporalAction {
public:
    virtual void setSize(float width, float height) {
        endWidth = width;
        endHeight = height;
    }
    virtual float getWidth() const { return endWidth; }
    virtual void setWidth(float width) { endWidth = width; }
    virtual float getHeight() const { return endHeight; }
    virtual void setHeight(float height) { endHeight = height; }

protected:
    void begin() override;
    void update(float percent) override;

    // Read again by begin after a restart, so a second run starts from the size the target has by
    // then.
    float startWidth = 0.0f, startHeight = 0.0f;
    float endWidth = 0.0f, endHeight = 0.0f;
};

}  // namespace ruv::scene2d::actions
