#pragma once
// An on-screen joystick: a round pad with a knob that follows the finger within a
// circle and springs back to the centre on release. The deflection ("percent") is a
// vector of length at most 1, 0 inside the dead zone; each change fires a change
// event that a listener may cancel.

#include "engine/math/Circle.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Widget.h"
#include "engine/utils/lang/String.h"

namespace ruv::ui {

class Skin;

class Touchpad : public Widget {
public:
    using Drawable = scene2d::utils::Drawable;

    class TouchpadStyle : public Object {
    public:
        // The pad, over the whole widget; its minimum size is the preferred size.
        Ref<Drawable> background;
        // Drawn centred on the knob position at its minimum size.
        Ref<Drawable> knob;

        TouchpadStyle() = default;
        TouchpadStyle(const Ref<Drawable>& background, const Ref<Drawable>& knob)
            : background(background), knob(knob) {}
        TouchpadStyle(const TouchpadStyle& style) = default;
    };

    Touchpad(float deadzoneRadius, const Ref<Skin>& skin);
    Touchpad(float deadzoneRadius, const Ref<Skin>& skin, const String& styleName);
    // ArgumentError "deadzoneRadius must be > 0" for a negative radius (0 is fine).
    Touchpad(float deadzoneRadius, const Ref<TouchpadStyle>& style);

    // x, y in widget coordinates; isTouchUp: the touch ended (the knob recentres).
    virtual void calculatePositionAndValue(float x, float y, bool isTouchUp);
    virtual void setStyle(const Ref<TouchpadStyle>& style);
    virtual const Ref<TouchpadStyle>& getStyle() const { return style; }
    virtual bool isTouched() const { return touched; }
    virtual bool getResetOnTouchUp() const { return resetOnTouchUp; }
    virtual void setResetOnTouchUp(bool reset) { resetOnTouchUp = reset; }
    virtual void setDeadzone(float deadzoneRadius);
    virtual float getKnobX() const { return knobPosition.x; }
    virtual float getKnobY() const { return knobPosition.y; }
    virtual float getKnobPercentX() const { return knobPercent.x; }
    virtual float getKnobPercentY() const { return knobPercent.y; }

    // Only inside the round pad.
    scene2d::Actor* hit(float x, float y, bool touchable) override;
    void layout() override;
    void draw(g2d::Batch& batch, float parentAlpha) override;
    float getPrefWidth() override;
    float getPrefHeight() override;

private:
    class PadListener;

    Ref<TouchpadStyle> style;
    bool touched = false;
    bool resetOnTouchUp = true;
    float deadzoneRadius = 0;
    math::Circle knobBounds;
    math::Circle touchBounds;
    math::Circle deadzoneBounds;
    math::Vector2 knobPosition;
    math::Vector2 knobPercent;
};

// Registers the style (for skin files) and the widget (for Skin::setEnabled).
void registerTouchpadClasses();

}  // namespace ruv::ui
