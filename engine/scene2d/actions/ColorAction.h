#pragma once
// Changes a colour (the target's own unless one is set) to an end colour.

#include "engine/graphics/Color.h"
#include "engine/scene2d/actions/TemporalAction.h"

namespace ruv::scene2d::actions {

class ColorAction : public TemporalAction {
public:
    // The colour changed, kept by reference; null is the target's colour.
    virtual graphics::Color* getColor() const { return color; }
    virtual void setColor(graphics::Color* value) { color = value; }
    // The action's own end colour, changeable in place.
    virtual graphics::Color& getEndColor() { return endColor; }
    // Copies the colour.
    virtual void setEndColor(const graphics::Color& value) { endColor.set(value); }

    void reset() override;

protected:
    void begin() override;
    void update(float percent) override;

    float startR = 0.0f, startG = 0.0f, startB = 0.0f, startA = 0.0f;
    graphics::Color* color = nullptr;
    graphics::Color endColor;
};

}  // namespace ruv::scene2d::actions
