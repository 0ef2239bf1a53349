/*
 * Keeps a stepped value within a range and draws it as a bar with optional animation. setValue()
 * rounds, clamps, offers the change to listeners and then starts the animation clock, which act()
 * runs down. draw() reads the value through getVisualPercent(), so the bar may lag behind the
 * logical value that getValue() returns. The drawing code also stores the knob position, which
 * therefore reflects the last draw and not the last value change.
 */
#include "engine/ui/ProgressBar.h"

#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/Batch.h"
#include "engine/math/Interpolation.h"
#include "engine/math/MathUtils.h"
#include "engine/scene2d/ChangeListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Skin.h"
#include "engine/ui/WidgetClasses.h"
#include "engine/utils/Pools.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/reflect/Define.h"

namespace ruv::ui {

using math::Interpolation;
using scene2d::utils::Drawable;

// Builds the style name from the orientation, "default-vertical" or "default-horizontal", and
// passes it to the constructor that looks it up in the skin.
ProgressBar::ProgressBar(float min, float max, float stepSize, bool vertical, const Ref<Skin>& skin)
    : ProgressBar(min, max, stepSize, vertical, skin,
                  String(u"default-") + (vertical ? u"vertical" : u"horizontal")) {}

ProgressBar::ProgressBar(float min, float max, float stepSize, bool vertical, const Ref<Skin>& skin, const String& styleName)
    : ProgressBar(min, max, stepSize, vertical, skin->get<ProgressBarStyle>(styleName)) {}


ProgressBar::ProgressBar(float min, float max, float stepSize, bool vertical, const Ref<ProgressBarStyle>& style)
    : animateInterpolation(&Interpolation::linear), visualInterpolation(&Interpolation::linear) {
    // Equal ends are accepted; the percent methods handle that empty range on their own.
    if (min > max) {
        throw ArgumentError(String(u"max must be > min. min,max: ") + num::toString(min) + u", " + num::toString(max));
    }
    if (stepSize <= 0) throw ArgumentError(String(u"stepSize must be > 0: ") + num::toString(stepSize));
    setStyle(style);
    this->min = min;
    this->max = max;
    this->stepSize = stepSize;
    this->vertical = vertical;
    // Assigned directly, so construction fires no change event and does not round min to a step.
    this->value = min;
    // Must come last: the preferred size depends on both the style and the orientation set above.
    // Virtual calls made here reach this class's versions, not those of a subclass.
    setSize(getPrefWidth(), getPrefHeight());
}

void ProgressBar::setStyle(const Ref<ProgressBarStyle>& style) {
    if (!style) throw ArgumentError(u"style cannot be null.");
    this->style = style;
    invalidateHierarchy();
}

void ProgressBar::act(float delta) {
    Widget::act(delta);
    if (animateTime > 0) {
        animateTime -= delta;
        scene2d::Stage* stage = getStage();
        // While the animation runs, each act asks for another frame so that it keeps moving when
        // rendering is on request. A bar without a stage still counts down, but asks for nothing.
        if (stage && stage->getActionsRequestRendering() && backend::Ruv::graphics) {
            backend::Ruv::graphics->requestRendering();
        }
    }
}

float ProgressBar::getVisualValue() const {
    // The remaining time is turned into progress. With duration 2 and 1.5 left, progress is 1 -
    // 0.75 = 0.25, so a linear move from 0 to 100 shows 25. Once the clock reaches zero or drops
    // below it, the plain value is returned.
    if (animateTime > 0) return animateInterpolation->apply(animateFromValue, value, 1 - animateTime / animateDuration);
    return value;
}

float ProgressBar::getPercent() const {
    // An empty range would otherwise divide zero by zero.
    if (min == max) return 0;
    return (value - min) / (max - min);
}

float ProgressBar::getVisualPercent() const {
    if (min == max) return 0;
    return visualInterpolation->apply((getVisualValue() - min) / (max - min));
}

Ref<Drawable> ProgressBar::getBackgroundDrawable() const {
    // A disabled bar falls back to the normal drawable when the style has no disabled one; the
    // three getters below follow the same rule.
    return disabled && style->disabledBackground ? style->disabledBackground : style->background;
}
Ref<Drawable> ProgressBar::getKnobDrawable() const {
    return disabled && style->disabledKnob ? style->disabledKnob : style->knob;
}
Ref<Drawable> ProgressBar::getKnobBeforeDrawable() const {
    return disabled && style->disabledKnobBefore ? style->disabledKnobBefore : style->knobBefore;
}
Ref<Drawable> ProgressBar::getKnobAfterDrawable() const {
    return disabled && style->disabledKnobAfter ? style->disabledKnobAfter : style->knobAfter;
}

bool ProgressBar::fireChangeEvent() {
    Ref<scene2d::ChangeListener::ChangeEvent> event = utils::Pools::obtain<scene2d::ChangeListener::ChangeEvent>();
    bool cancelled;
    try {
        cancelled = fire(*event);
    } catch (...) {
        // The event goes back to the pool on both paths, so a throwing listener does not cost the
        // pool an object. The result is held in a local because the event must not be used after
        // it is freed.
        utils::Pools::free(event);
        throw;
    }
    utils::Pools::free(event);
    return cancelled;
}

bool ProgressBar::setValue(float newValue) {
    // Clamping comes after rounding so the result cannot leave the range. With step 4 and max 10,
    // 11 rounds to 12 and is then clamped to 10, which is not a multiple of the step.
    newValue = clamp(round(newValue));
    float oldValue = value;
    if (newValue == oldValue) return false;
    // Read before value changes, because the visual value is computed from it. Starting from what
    // is on screen lets a change during an animation continue without a jump.
    float oldVisualValue = getVisualValue();
    // Set before the event fires so listeners read the new value; a veto puts the old one back and
    // leaves a running animation untouched.
    value = newValue;
    if (programmaticChangeEvents && fireChangeEvent()) {
        value = oldValue;
        return false;
    }
    if (animateDuration > 0) {
        animateFromValue = oldVisualValue;
        animateTime = animateDuration;
    }
    return true;
}

// Steps count from zero, not from min: with step 5, 12 becomes 10 and 13 becomes 15.
float ProgressBar::round(float v) const { return static_cast<float>(num::round(v / stepSize)) * stepSize; }

float ProgressBar::clamp(float v) const { return math::MathUtils::clamp(v, min, max); }

void ProgressBar::setRange(float min, float max) {
    if (min > max) {
        throw ArgumentError(String(u"min must be <= max: ") + num::toString(min) + u" <= " + num::toString(max));
    }
    // The new limits must be in place first, since setValue() clamps against them. A value of 80
    // under a new range of 0 to 50 is passed on as 50, while a value already inside fires no
    // event.
    this->min = min;
    this->max = max;
    if (value < min) setValue(min);
    else if (value > max) setValue(max);
}

void ProgressBar::setStepSize(float stepSize) {
    if (stepSize <= 0) throw ArgumentError(String(u"steps must be > 0: ") + num::toString(stepSize));
    // The current value is not rounded again; the new step applies from the next setValue().
    this->stepSize = stepSize;
}

void ProgressBar::setAnimateInterpolation(const Interpolation* interpolation) {
    // Rejected here because getVisualValue() uses the pointer without a check.
    if (!interpolation) throw ArgumentError(u"animateInterpolation cannot be null.");
    animateInterpolation = interpolation;
}

float ProgressBar::getPrefWidth() {
    // The length along the bar is a fixed default; only the thickness comes from the drawables.
    if (!vertical) return 140;
    Ref<Drawable> knob = style->knob, bg = getBackgroundDrawable();
    return std::max(knob ? knob->getMinWidth() : 0.0f, bg ? bg->getMinWidth() : 0.0f);
}

float ProgressBar::getPrefHeight() {
    if (vertical) return 140;
    Ref<Drawable> knob = style->knob, bg = getBackgroundDrawable();
    return std::max(knob ? knob->getMinHeight() : 0.0f, bg ? bg->getMinHeight() : 0.0f);
}

void ProgressBar::drawRound(g2d::Batch& batch, Drawable& drawable, float x, float y, float w, float h) const {
    if (rounded) {
        x = static_cast<float>(num::round(x));
        y = static_cast<float>(num::round(y));
        w = static_cast<float>(num::round(w));
        h = static_cast<float>(num::round(h));
    }
    drawable.draw(batch, x, y, w, h);
}

void ProgressBar::draw(g2d::Batch& batch, float parentAlpha) {
    // The normal knob sets the space reserved along the bar, even when disabled. The knob actually
    // drawn is centred in that space, so a disabled knob of another size does not shift the
    // stretches.
    Ref<Drawable> knob = style->knob, currentKnob = getKnobDrawable();
    Ref<Drawable> bg = getBackgroundDrawable();
    Ref<Drawable> knobBefore = getKnobBeforeDrawable(), knobAfter = getKnobAfterDrawable();

    const graphics::Color& color = getColor();
    float x = getX(), y = getY(), width = getWidth(), height = getHeight();
    float knobHeight = knob ? knob->getMinHeight() : 0;
    float knobWidth = knob ? knob->getMinWidth() : 0;
    float percent = getVisualPercent();

    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);

    auto whole = [](float v) { return static_cast<float>(num::round(v)); };
    if (vertical) {
        float bgTopHeight = 0, bgBottomHeight = 0;
        if (bg) {
            drawRound(batch, *bg, x + (width - bg->getMinWidth()) * 0.5f, y, bg->getMinWidth(), height);
            bgTopHeight = bg->getTopHeight();
            bgBottomHeight = bg->getBottomHeight();
            height -= bgTopHeight + bgBottomHeight;
        }
        float total = height - knobHeight;
        // The clamp keeps the knob inside the bar when an interpolation overshoots 0 or 1.
        float beforeHeight = math::MathUtils::clamp(percent * total, 0.0f, total);
        // Relative to the bar's own origin; y is added only when drawing. For height 100, borders
        // of 4 above and 6 below and a knob of 10, total is 80. At 25 percent beforeHeight is 20
        // and position is 26.
        position = bgBottomHeight + beforeHeight;

        float knobHeightHalf = knobHeight * 0.5f;
        if (knobBefore) {
            drawRound(batch, *knobBefore, x + (width - knobBefore->getMinWidth()) * 0.5f, y + bgBottomHeight,
                      knobBefore->getMinWidth(), beforeHeight + knobHeightHalf);
        }
        if (knobAfter) {
            // Both stretches meet at the knob's centre. In the example above the first covers 6 to
            // 31, and the second starts at 31 with length 80 - (20 - 5) = 65, ending at 96, just
            // below the top border.
            float cut = beforeHeight - knobHeightHalf;
            drawRound(batch, *knobAfter, x + (width - knobAfter->getMinWidth()) * 0.5f, position + y + knobHeightHalf,
                      knobAfter->getMinWidth(), total - (rounded ? whole(cut) : cut));
        }
        if (currentKnob) {
            float w = currentKnob->getMinWidth(), h = currentKnob->getMinHeight();
            drawRound(batch, *currentKnob, x + (width - w) * 0.5f, position + y + (knobHeight - h) * 0.5f, w, h);
        }
    } else {
        float bgLeftWidth = 0, bgRightWidth = 0;
        if (bg) {
            // The y and height are rounded here even when rounding is switched off.
            drawRound(batch, *bg, x, whole(y + (height - bg->getMinHeight()) * 0.5f), width, whole(bg->getMinHeight()));
            bgLeftWidth = bg->getLeftWidth();
            bgRightWidth = bg->getRightWidth();
            width -= bgLeftWidth + bgRightWidth;
        }
        // Same layout as the vertical branch, with the left border taking the role of the bottom
        // one.
        float total = width - knobWidth;
        float beforeWidth = math::MathUtils::clamp(percent * total, 0.0f, total);
        position = bgLeftWidth + beforeWidth;

        float knobWidthHalf = knobWidth * 0.5f;
        if (knobBefore) {
            drawRound(batch, *knobBefore, x + bgLeftWidth, y + (height - knobBefore->getMinHeight()) * 0.5f,
                      beforeWidth + knobWidthHalf, knobBefore->getMinHeight());
        }
        if (knobAfter) {
            float cut = beforeWidth - knobWidthHalf;
            drawRound(batch, *knobAfter, position + x + knobWidthHalf, y + (height - knobAfter->getMinHeight()) * 0.5f,
                      total - (rounded ? whole(cut) : cut), knobAfter->getMinHeight());
        }
        if (currentKnob) {
            float w = currentKnob->getMinWidth(), h = currentKnob->getMinHeight();
            drawRound(batch, *currentKnob, position + x + (knobWidth - w) * 0.5f, y + (height - h) * 0.5f, w, h);
        }
    }
}

void registerProgressBarClasses() {
    detail::registerActorBases();
    using Style = ProgressBar::ProgressBarStyle;
    // The strings are the names by which the fields are looked up, so renaming a member must not
    // change its string.
    utils::reflect::define<Style>(u"ruv.ui.ProgressBar$ProgressBarStyle")
        .ctor()
        .field(u"background", &Style::background)
        .field(u"disabledBackground", &Style::disabledBackground)
        .field(u"knob", &Style::knob)
        .field(u"disabledKnob", &Style::disabledKnob)
        .field(u"knobBefore", &Style::knobBefore)
        .field(u"disabledKnobBefore", &Style::disabledKnobBefore)
        .field(u"knobAfter", &Style::knobAfter)
        .field(u"disabledKnobAfter", &Style::disabledKnobAfter);
    detail::defineStyledWidget<ProgressBar, Widget>(u"ruv.ui.ProgressBar");
}

}  // namespace ruv::ui
