#pragma once
// A value between a minimum and a maximum shown as a bar: background, the stretch
// before the knob, the stretch after it and the knob, horizontal or vertical. Value
// changes fire vetoable change events and can be animated.

#include "engine/ui/Disableable.h"
#include "engine/ui/Widget.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

namespace ruv::math {
class Interpolation;
}
namespace ruv::g2d {
class Batch;
}
namespace ruv::scene2d::utils {
class Drawable;
}

namespace ruv::ui {

class Skin;

class ProgressBar : public Widget, public Disableable {
public:
    class ProgressBarStyle : public Object {
    public:
        Ref<scene2d::utils::Drawable> background, disabledBackground;
        Ref<scene2d::utils::Drawable> knob, disabledKnob;
        Ref<scene2d::utils::Drawable> knobBefore, disabledKnobBefore;
        Ref<scene2d::utils::Drawable> knobAfter, disabledKnobAfter;

        ProgressBarStyle() = default;
        ProgressBarStyle(Ref<scene2d::utils::Drawable> background, Ref<scene2d::utils::Drawable> knob)
            : background(std::move(background)), knob(std::move(knob)) {}
        ProgressBarStyle(const ProgressBarStyle& style) = default;
    };

    ProgressBar(float min, float max, float stepSize, bool vertical, const Ref<Skin>& skin);
    ProgressBar(float min, float max, float stepSize, bool vertical, const Ref<Skin>& skin, const String& styleName);
    ProgressBar(float min, float max, float stepSize, bool vertical, const Ref<ProgressBarStyle>& style);

    // ArgumentError "style cannot be null." for none.
    virtual void setStyle(const Ref<ProgressBarStyle>& style);
    // The style given; a slider answers its SliderStyle.
    virtual ProgressBarStyle* getStyle() const { return style.get(); }
    virtual float getValue() const { return value; }
    virtual float getVisualValue() const;
    virtual void updateVisualValue() { animateTime = 0; }
    virtual float getPercent() const;
    virtual float getVisualPercent() const;
    virtual Ref<scene2d::utils::Drawable> getBackgroundDrawable() const;
    virtual Ref<scene2d::utils::Drawable> getKnobDrawable() const;
    virtual Ref<scene2d::utils::Drawable> getKnobBeforeDrawable() const;
    virtual Ref<scene2d::utils::Drawable> getKnobAfterDrawable() const;
    virtual float getKnobPosition() const { return position; }
    // Rounds to a step and clamps; false when the value stays or a listener vetoed.
    virtual bool setValue(float value);
    virtual float round(float value) const;
    virtual float clamp(float value) const;
    virtual void setRange(float min, float max);
    virtual void setStepSize(float stepSize);
    virtual float getMinValue() const { return min; }
    virtual float getMaxValue() const { return max; }
    virtual float getStepSize() const { return stepSize; }
    virtual void setAnimateDuration(float duration) { animateDuration = duration; }
    virtual void setAnimateInterpolation(const math::Interpolation* interpolation);
    virtual void setVisualInterpolation(const math::Interpolation* interpolation) { visualInterpolation = interpolation; }
    virtual void setRound(bool round) { rounded = round; }
    void setDisabled(bool disabled) override { this->disabled = disabled; }
    virtual bool isAnimating() const { return animateTime > 0; }
    bool isDisabled() const override { return disabled; }
    virtual bool isVertical() const { return vertical; }
    virtual void setProgrammaticChangeEvents(bool programmaticChangeEvents) {
        this->programmaticChangeEvents = programmaticChangeEvents;
    }

    void act(float delta) override;
    void draw(g2d::Batch& batch, float parentAlpha) override;
    float getPrefWidth() override;
    float getPrefHeight() override;

protected:
    // Fires a pooled change event at this bar; true when a listener cancelled it.
    bool fireChangeEvent();

    Ref<ProgressBarStyle> style;
    float min = 0, max = 0, stepSize = 0;
    float value = 0, animateFromValue = 0;
    float position = 0;
    bool vertical = false;
    float animateDuration = 0, animateTime = 0;
    const math::Interpolation* animateInterpolation;
    const math::Interpolation* visualInterpolation;
    bool disabled = false;
    bool rounded = true;  // `round` in the design; round(float) is the method
    bool programmaticChangeEvents = true;

private:
    void drawRound(g2d::Batch& batch, scene2d::utils::Drawable& drawable, float x, float y, float w, float h) const;
};

// Registers ProgressBar$ProgressBarStyle for skin files. Call at start-up.
void registerProgressBarClasses();

}  // namespace ruv::ui
