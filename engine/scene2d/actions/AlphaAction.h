#pragma once
// Fades the alpha of a colour (the target's own unless one is set) to an end value.

#include "engine/scene2d/actions/TemporalAction.h"

namespace ruv::graphics {
class Color;
}

namespace ruv::scene2d::actions {

class AlphaAction : public TemporalAction {
public:
    // The colour changed, kept by reference; null is the target's colour.
    virtual graphics::Color* getColor() const { return color; }
    virtual void setColor(graphics::Color* value) { color = value; }
    // The end alpha.
    virtual float getAlpha() const { return endAlpha; }
    virtual void setAlpha(float alpha) { endAlpha = alpha; }

    void reset() override;

protected:
    void begin() override;
    void update(float percent) override;

    float start = 0.0f;
    float endAlpha = 0.0f;
    graphics::Color* color = nullptr;
};

}  // namespace ruv::scene2d::actions
