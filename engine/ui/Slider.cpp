/*
 * Turns pointer drags into values of a ProgressBar and chooses the drawables that show its state.
 * DragListener claims one pointer on touch down and hands its positions to
 * calculatePositionAndValue, which maps them to the value range, snaps the result and passes it to
 * setValue. The disabled, dragging and hover flags decide in pick which look is drawn, and the
 * chosen background's edges in turn limit the track used by a drag.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/WidgetClasses.h"

#include <cmath>

#include "engine/backend_ios/core/Input.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Skin.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/reflect/Define.h"

namespace ruv::ui {

using math::Interpolation;
using scene2d::InputEvent;
using scene2d::utils::Drawable;

// The slider owns its listener; the back link is raw.
class Slider::DragListener : public scene2d::InputListener {
public:
    explicit DragListener(Slider* slider) : slider_(slider) {}

    bool touchDown(InputEvent&, float x, float y, int32_t pointer, int32_t button) override {
        if (slider_->disabled) return false;
        if (slider_->button != -1 && slider_->button != button) return false;
        if (slider_->draggingPointer != -1) return false;
        // Set before the position is worked out, so the first touch already uses the edges of
        // backgroundDown when the style has one.
        slider_->draggingPointer = pointer;
        slider_->calculatePositionAndValue(x, y);
        return true;
    }

    void touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t) override {
        if (pointer != slider_->draggingPointer) return;
        // Cleared first, so isDragging() is already false for listeners of the closing event. A
        // cancelled touch fires it without applying its coordinates.
        slider_->draggingPointer = -1;
        // Listeners see the end of every drag, also one that changed nothing.
        if (event.isTouchFocusCancel() || !slider_->calculatePositionAndValue(x, y)) slider_->fireChangeEvent();
    }

    void touchDragged(InputEvent&, float x, float y, int32_t) override { slider_->calculatePositionAndValue(x, y); }

    void enter(InputEvent&, float, float, int32_t pointer, scene2d::Actor*) override {
        if (pointer == -1) slider_->mouseOver = true;
    }

    void exit(InputEvent&, float, float, int32_t pointer, scene2d::Actor*) override {
        if (pointer == -1) slider_->mouseOver = false;
    }

private:
    Slider* slider_;
};

Slider::Slider(float min, float max, float stepSize, bool vertical, const Ref<Skin>& skin)
    : Slider(min, max, stepSize, vertical, skin, String(u"default-") + (vertical ? u"vertical" : u"horizontal")) {}

Slider::Slider(float min, float max, float stepSize, bool vertical, const Ref<Skin>& skin, const String& styleName)
    : Slider(min, max, stepSize, vertical, skin->get<SliderStyle>(styleName)) {}


Slider::Slider(float min, float max, float stepSize, bool vertical, const Ref<SliderStyle>& style)
    : ProgressBar(min, max, stepSize, vertical, style), visualInterpolationInverse(&Interpolation::linear) {
    addListener(make<DragListener>(this));
}

// getStyle casts to SliderStyle without a check, so a plain progress bar style has to be refused
// here. Both tests come before the base call, so a refused style leaves the old one in place.
void Slider::setStyle(const Ref<ProgressBarStyle>& style) {
    if (!style) throw ArgumentError(u"style cannot be null.");
    if (!dynamic_cast<SliderStyle*>(style.get())) throw ArgumentError(u"style must be a SliderStyle.");
    ProgressBar::setStyle(style);
}

// A look the style lacks falls through to the next: a disabled slider without a disabled look
// still gets overLook under the mouse. The result can be null when plain is.
Ref<Drawable> Slider::pick(const Ref<Drawable>& disabledLook, const Ref<Drawable>& downLook,
                           const Ref<Drawable>& overLook, const Ref<Drawable>& plain) const {
    if (disabled && disabledLook) return disabledLook;
    if (isDragging() && downLook) return downLook;
    if (mouseOver && overLook) return overLook;
    return plain;
}

Ref<Drawable> Slider::getBackgroundDrawable() const {
    SliderStyle* s = getStyle();
    return pick(s->disabledBackground, s->backgroundDown, s->backgroundOver, s->background);
}
Ref<Drawable> Slider::getKnobDrawable() const {
    SliderStyle* s = getStyle();
    return pick(s->disabledKnob, s->knobDown, s->knobOver, s->knob);
}
Ref<Drawable> Slider::getKnobBeforeDrawable() const {
    SliderStyle* s = getStyle();
    return pick(s->disabledKnobBefore, s->knobBeforeDown, s->knobBeforeOver, s->knobBefore);
}
Ref<Drawable> Slider::getKnobAfterDrawable() const {
    SliderStyle* s = getStyle();
    return pick(s->disabledKnobAfter, s->knobAfterDown, s->knobAfterOver, s->knobAfter);
}

// With a width of 220, edges of 10 on each side and a knob 20 wide, the knob can travel 200 - 20 =
// 180. A touch at x = 110 gives position 110 - 10 - 10 = 90, half the travel, so a linear 0 to 100
// slider gets 50.
bool Slider::calculatePositionAndValue(float x, float y) {
    // The plain knob is measured whichever look is showing, so a larger hover or drag knob does
    // not alter the travel.
    Ref<Drawable> knob = style->knob;
    Ref<Drawable> bg = getBackgroundDrawable();  // a missing one has no edges
    float bgLeft = bg ? bg->getLeftWidth() : 0, bgRight = bg ? bg->getRightWidth() : 0;
    float bgTop = bg ? bg->getTopHeight() : 0, bgBottom = bg ? bg->getBottomHeight() : 0;

    float newValue;
    float oldPosition = position;
    float minValue = getMinValue(), maxValue = getMaxValue();

    if (vertical) {
        float height = getHeight() - bgTop - bgBottom;
        float knobHeight = knob ? knob->getMinHeight() : 0;
        position = y - bgBottom - knobHeight * 0.5f;
        // Taken before the clamp below, so a pointer past the ends hands the interpolation a share
        // below 0 or above 1.
        newValue = minValue + (maxValue - minValue) * visualInterpolationInverse->apply(position / (height - knobHeight));
        position = std::max(std::min(0.0f, bgBottom), position);
        position = std::min(height - knobHeight, position);
    } else {
        float width = getWidth() - bgLeft - bgRight;
        float knobWidth = knob ? knob->getMinWidth() : 0;
        position = x - bgLeft - knobWidth * 0.5f;
        newValue = minValue + (maxValue - minValue) * visualInterpolationInverse->apply(position / (width - knobWidth));
        position = std::max(std::min(0.0f, bgLeft), position);
        position = std::min(width - knobWidth, position);
    }

    float oldValue = newValue;
    backend::Input* input = backend::Ruv::input;
    bool shift = input && (input->isKeyPressed(59) || input->isKeyPressed(60));
    if (!shift) newValue = snap(newValue);
    bool changed = setValue(newValue);
    // oldValue is the value before snapping, not the slider's former one, so the new position
    // stays only when snapping moved the value.
    if (newValue == oldValue) position = oldPosition;
    return changed;
}

// With snap values 0, 50 and 100 and a threshold of 5, 47 becomes 50 and 40 stays 40. A difference
// equal to the threshold still snaps, and on a tie the earlier entry wins.
float Slider::snap(float v) const {
    if (snapValues.isNull() || snapValues.length() == 0) return v;
    float bestDiff = -1, bestValue = 0;
    for (float snapValue : snapValues) {
        float diff = std::abs(v - snapValue);
        if (diff <= threshold && (bestDiff == -1 || diff < bestDiff)) {
            bestDiff = diff;
            bestValue = snapValue;
        }
    }
    return bestDiff == -1 ? v : bestValue;
}

void Slider::setSnapToValues(utils::Storage<float> values, float threshold) {
    snapValues = std::move(values);
    this->threshold = threshold;
}

// Bypasses snap: 0.25 on a linear 0 to 200 slider passes 50 to setValue.
void Slider::setVisualPercent(float percent) {
    setValue(min + (max - min) * visualInterpolationInverse->apply(percent));
}

void registerSliderClasses() {
    registerProgressBarClasses();
    using Style = Slider::SliderStyle;
    // Skin files find the type and its fields by these strings, so renaming one breaks files that
    // use it.
    utils::reflect::define<Style>(u"ruv.ui.Slider$SliderStyle")
        .base<ProgressBar::ProgressBarStyle>()
        .ctor()
        .field(u"backgroundOver", &Style::backgroundOver)
        .field(u"backgroundDown", &Style::backgroundDown)
        .field(u"knobOver", &Style::knobOver)
        .field(u"knobDown", &Style::knobDown)
        .field(u"knobBeforeOver", &Style::knobBeforeOver)
        .field(u"knobBeforeDown", &Style::knobBeforeDown)
        .field(u"knobAfterOver", &Style::knobAfterOver)
        .field(u"knobAfterDown", &Style::knobAfterDown);
    detail::defineStyledWidget<Slider, ProgressBar>(u"ruv.ui.Slider");
}

}  // namespace ruv::ui
