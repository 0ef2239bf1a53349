/*
 * Holds a start point, an end point and the alignment that says which point of the target they
 * refer to, while the timing comes from TemporalAction through begin and update.
 */
#pragma once
// Moves the target so that its point at the alignment (bottom-left by default)
// travels to an end position.

#include "engine/scene2d/actions/TemporalAction.h"

#include <cstdint>

namespace ruv::scene2d::actions {

class MoveToAction : public TemporalAction {
public:
    // The alignment of a newly built action. Actions::moveTo relies on it, as it sets no alignment
    // itself.
    static constexpr int32_t kBottomLeft = 12;

    virtual void setStartPosition(float x, float y) {
        startX = x;
        startY = y;
    }
    // Leaves the alignment alone, so one set earlier still applies to the new end position.
    virtual void setPosition(float x, float y) {
        endX = x;
        endY = y;
    }
    virtual void setPosition(float x, float y, int32_t align) {
        endX = x;
        endY = y;
        alignment = align;
    }
    virtual float getX() const { return endX; }
    virtual void setX(float x) { endX = x; }
    virtual float getY() const { return endY; }
    virtual void setY(float y) { endY = y; }
    virtual float getStartX() const { return startX; }
    virtual float getStartY() const { return startY; }
    virtual int32_t getAlignment() const { return alignment; }
    virtual void setAlignment(int32_t align) { alignment = align; }

    void reset() override;

protected:
    void begin() override;
    void update(float percent) override;

    float startX = 0.0f, startY = 0.0f;
    float endX = 0.0f, endY = 0.0f;
    int32_t alignment = kBottomLeft;
};

}  // namespace ruv::scene2d::actions
