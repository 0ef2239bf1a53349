#pragma once
// A progress bar the user drags, with looks for hover and drag and optional snapping
// of dragged values to given values.

#include "engine/ui/ProgressBar.h"
#include "engine/utils/Collections.h"

namespace ruv::ui {

class Slider : public ProgressBar {
public:
    class SliderStyle : public ProgressBarStyle {
    public:
        Ref<scene2d::utils::Drawable> backgroundOver, backgroundDown;
        Ref<scene2d::utils::Drawable> knobOver, knobDown;
        Ref<scene2d::utils::Drawable> knobBeforeOver, knobBeforeDown;
        Ref<scene2d::utils::Drawable> knobAfterOver, knobAfterDown;

        SliderStyle() = default;
        SliderStyle(Ref<scene2d::utils::Drawable> background, Ref<scene2d::utils::Drawable> knob)
            : ProgressBarStyle(std::move(background), std::move(knob)) {}
        SliderStyle(const SliderStyle& style) = default;
    };

    Slider(float min, float max, float stepSize, bool vertical, const Ref<Skin>& skin);
    Slider(float min, float max, float stepSize, bool vertical, const Ref<Skin>& skin, const String& styleName);
    Slider(float min, float max, float stepSize, bool vertical, const Ref<SliderStyle>& style);

    // ArgumentError "style must be a SliderStyle." for a plain progress bar style.
    void setStyle(const Ref<ProgressBarStyle>& style) override;
    SliderStyle* getStyle() const override { return static_cast<SliderStyle*>(style.get()); }
    virtual bool isOver() const { return mouseOver; }
    // Moves the knob to a point in the slider's own coordinates; true when the value changed.
    virtual bool calculatePositionAndValue(float x, float y);
    virtual float snap(float value) const;
    // Keeps the caller's block (a shared handle); a null handle turns snapping off.
    virtual void setSnapToValues(utils::Storage<float> values, float threshold);
    virtual bool isDragging() const { return draggingPointer != -1; }
    virtual void setButton(int32_t button) { this->button = button; }
    virtual void setVisualInterpolationInverse(const math::Interpolation* interpolation) {
        visualInterpolationInverse = interpolation;
    }
    virtual void setVisualPercent(float percent);

    Ref<scene2d::utils::Drawable> getBackgroundDrawable() const override;
    Ref<scene2d::utils::Drawable> getKnobDrawable() const override;
    Ref<scene2d::utils::Drawable> getKnobBeforeDrawable() const override;
    Ref<scene2d::utils::Drawable> getKnobAfterDrawable() const override;

protected:
    int32_t button = -1;
    int32_t draggingPointer = -1;
    bool mouseOver = false;
    const math::Interpolation* visualInterpolationInverse;
    utils::Storage<float> snapValues;
    float threshold = 0;

private:
    class DragListener;
    Ref<scene2d::utils::Drawable> pick(const Ref<scene2d::utils::Drawable>& disabledLook,
                                       const Ref<scene2d::utils::Drawable>& downLook,
                                       const Ref<scene2d::utils::Drawable>& overLook,
                                       const Ref<scene2d::utils::Drawable>& plain) const;
};

// Registers Slider$SliderStyle (and its base style) for skin files. Call at start-up.
void registerSliderClasses();

}  // namespace ruv::ui
