/*
 * Turns touches into a knob position and a deflection. The listener passes each touch to
 * calculatePositionAndValue, which measures it against three circles that layout() derives from
 * the size, the style and the dead zone, then fires the change event. Drawing and hit testing read
 * the same state, so a layout has to come before touches give useful values.
 */
#include "engine/ui/Touchpad.h"

#include "engine/g2d/Batch.h"
#include "engine/scene2d/ChangeListener.h"
#include "engine/scene2d/InputListener.h"
#include "engine/ui/Skin.h"
#include "engine/ui/WidgetClasses.h"
#include "engine/utils/Pools.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>

namespace ruv::ui {

using scene2d::Actor;
using scene2d::InputEvent;

// Holds no state of its own: whether a finger is down is kept in the pad, where isTouched() reads
// it.
class Touchpad::PadListener : public scene2d::InputListener {
public:
    explicit PadListener(Touchpad* pad) : pad(pad) {}

    bool touchDown(InputEvent&, float x, float y, int32_t, int32_t) override {
        // A second finger is not taken while one holds the knob.
        if (pad->touched) return false;
        // Set before the calculation, so change listeners already see the pad as touched.
        pad->touched = true;
        pad->calculatePositionAndValue(x, y, false);
        return true;
    }
    void touchDragged(InputEvent&, float x, float y, int32_t) override {
        pad->calculatePositionAndValue(x, y, false);
    }
    void touchUp(InputEvent&, float x, float y, int32_t, int32_t) override {
        pad->touched = false;
        // With resetOnTouchUp off this is treated like a drag, and the knob stays where the finger
        // left it.
        pad->calculatePositionAndValue(x, y, pad->resetOnTouchUp);
    }

private:
    // The listener lives in the pad's own list: a back link.
    Touchpad* pad;
};

namespace {

void checkDeadzone(float deadzoneRadius) {
    if (deadzoneRadius < 0) throw ArgumentError(String(u"deadzoneRadius must be > 0"));
}

}  // namespace

Touchpad::Touchpad(float deadzoneRadius, const Ref<TouchpadStyle>& style) {
    checkDeadzone(deadzoneRadius);
    this->deadzoneRadius = deadzoneRadius;
    knobPosition.set(getWidth() / 2, getHeight() / 2);
    // The preferred size below reads the style, so the style is set first.
    setStyle(style);
    setSize(getPrefWidth(), getPrefHeight());
    addListener(make<PadListener>(this));
}

Touchpad::Touchpad(float deadzoneRadius, const Ref<Skin>& skin)
    : Touchpad(deadzoneRadius, skin->get<TouchpadStyle>()) {}

Touchpad::Touchpad(float deadzoneRadius, const Ref<Skin>& skin, const String& styleName)
    : Touchpad(deadzoneRadius, skin->get<TouchpadStyle>(styleName)) {}

void Touchpad::calculatePositionAndValue(float x, float y, bool isTouchUp) {
    // Kept so that a cancelled change can be undone.
    float oldPositionX = knobPosition.x, oldPositionY = knobPosition.y;
    float oldPercentX = knobPercent.x, oldPercentY = knobPercent.y;
    float centerX = knobBounds.x, centerY = knobBounds.y;
    knobPosition.set(centerX, centerY);
    knobPercent.set(0, 0);
    // A released touch or one in the dead zone leaves the centred values just set.
    if (!isTouchUp && !deadzoneBounds.contains(x, y)) {
        // Centre (100, 100), radius 80, touch (160, 180): the raw deflection is (0.75, 1), of
        // length 1.25, which is scaled down to (0.6, 0.8).
        knobPercent.set((x - centerX) / knobBounds.radius, (y - centerY) / knobBounds.radius);
        float length = knobPercent.len();
        if (length > 1) knobPercent.scl(1 / length);
        if (knobBounds.contains(x, y)) {
            knobPosition.set(x, y);
        } else {
            // Outside the circle the knob sits on the rim in the direction of the finger: the same
            // touch puts it at (148, 164).
            knobPosition.set(x - centerX, y - centerY).nor().scl(knobBounds.radius).add(centerX, centerY);
        }
    }
    // Dragging further out along the same direction leaves the deflection as it is and normally
    // fires nothing. Listeners run with the new values in place; if the event is cancelled, both
    // vectors go back.
    if (oldPercentX != knobPercent.x || oldPercentY != knobPercent.y) {
        Ref<scene2d::ChangeListener::ChangeEvent> changeEvent =
            utils::Pools::obtain<scene2d::ChangeListener::ChangeEvent>();
        if (fire(*changeEvent)) {
            knobPercent.set(oldPercentX, oldPercentY);
            knobPosition.set(oldPositionX, oldPositionY);
        }
        utils::Pools::free(changeEvent);
    }
}

void Touchpad::setStyle(const Ref<TouchpadStyle>& style) {
    if (!style) throw ArgumentError(String(u"style cannot be null"));
    this->style = style;
    // Background and knob sizes feed the preferred size and the knob circle, so the parents must
    // lay out again too.
    invalidateHierarchy();
}

void Touchpad::setDeadzone(float deadzoneRadius) {
    checkDeadzone(deadzoneRadius);
    this->deadzoneRadius = deadzoneRadius;
    // The preferred size does not depend on the dead zone, so the parents are left alone. The new
    // circle applies from the next layout, which also recentres the knob.
    invalidate();
}

Actor* Touchpad::hit(float x, float y, bool touchable) {
    if (touchable && getTouchable() != scene2d::Touchable::enabled) return nullptr;
    if (!isVisible()) return nullptr;
    return touchBounds.contains(x, y) ? this : nullptr;
}

void Touchpad::layout() {
    float halfWidth = getWidth() / 2;
    float halfHeight = getHeight() / 2;
    float radius = std::min(halfWidth, halfHeight);
    touchBounds.set(halfWidth, halfHeight, radius);
    // Keeps the knob inside the pad: a 200 by 160 pad has touch radius 80, and a 40 by 30 knob
    // then moves within radius 60.
    if (style->knob) radius -= std::max(style->knob->getMinWidth(), style->knob->getMinHeight()) / 2;
    knobBounds.set(halfWidth, halfHeight, radius);
    deadzoneBounds.set(halfWidth, halfHeight, deadzoneRadius);
    // Every layout recentres the knob, without a change event.
    knobPosition.set(halfWidth, halfHeight);
    knobPercent.set(0, 0);
}

void Touchpad::draw(g2d::Batch& batch, float parentAlpha) {
    validate();
    const graphics::Color& c = getColor();
    batch.setColor(c.r, c.g, c.b, c.a * parentAlpha);
    float x = getX(), y = getY(), w = getWidth(), h = getHeight();
    if (style->background) style->background->draw(batch, x, y, w, h);
    if (const Ref<Drawable>& knob = style->knob) {
        float knobWidth = knob->getMinWidth(), knobHeight = knob->getMinHeight();
        // knobPosition is the knob's centre in pad coordinates; the drawable wants its lower left
        // corner in the parent's.
        knob->draw(batch, x + knobPosition.x - knobWidth / 2, y + knobPosition.y - knobHeight / 2, knobWidth,
                   knobHeight);
    }
}

float Touchpad::getPrefWidth() { return style->background ? style->background->getMinWidth() : 0; }

float Touchpad::getPrefHeight() { return style->background ? style->background->getMinHeight() : 0; }

void registerTouchpadClasses() {
    detail::registerActorBases();
    using Style = Touchpad::TouchpadStyle;
    utils::reflect::define<Style>(u"ruv.ui.Touchpad$TouchpadStyle")
        .ctor()
        .field(u"background", &Style::background)
        .field(u"knob", &Style::knob);
    detail::defineStyledWidget<Touchpad, Widget>(u"ruv.ui.Touchpad");
}

}  // namespace ruv::ui
