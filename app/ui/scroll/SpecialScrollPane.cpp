/*
 * Scrolls one widget inside a clipped area by finger, knob, track or code. Input changes the
 * target position amountX/amountY; act then runs the fling, pulls overscroll back and lets
 * visualAmountX/visualAmountY follow the target, and draw places the widget and knobs from those
 * visual values. layout computes the area, maxX/maxY and the bar rectangles that the rest reads,
 * so draw and scrollTo call validate first. amountY counts downward from the top of the content
 * while actor coordinates count upward, hence the flipped signs for y.
 */
#include "app/ui/scroll/SpecialScrollPane.h"

#include "engine/backend_ios/core/GestureDetector.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/Batch.h"
#include "engine/graphics/glutils/ShapeRenderer.h"
#include "engine/math/Interpolation.h"
#include "engine/math/MathUtils.h"
#include "engine/scene2d/Cullable.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/ActorGestureListener.h"
#include "engine/scene2d/utils/ScissorStack.h"
#include "engine/ui/Skin.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <cmath>

namespace velmoria::ui {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::math::MathUtils;
using ruv::scene2d::InputEvent;

namespace {

// Truncated toward zero, kept as a float.
float truncated(float value) { return static_cast<float>(ruv::num::f2i(value)); }

// A missing drawable counts as size 0, so a style without bar pictures reserves no room for them.
float minWidthOf(const Ref<ruv::scene2d::utils::Drawable>& d) { return d ? d->getMinWidth() : 0; }
float minHeightOf(const Ref<ruv::scene2d::utils::Drawable>& d) { return d ? d->getMinHeight() : 0; }

[[noreturn]] void refuseAdd() { throw ruv::UnsupportedOperationError(String(u"Use ScrollPane#setWidget.")); }

// One glide step of the drawn position towards the target, never past it.
float glide(float visual, float target, float delta) {
    // The speed is 7 times the remaining distance per second, but at least 200 pixels per second
    // so that the end is reached. With delta 0.016 a gap of 100 closes by 11.2 and a gap of 10 by
    // 3.2.
    if (visual < target) return std::min(target, visual + std::max(200 * delta, (target - visual) * 7 * delta));
    return std::max(target, visual - std::max(200 * delta, (visual - target) * 7 * delta));
}

}  // namespace

// Knob drags and track paging; a capture listener, so it sees touches before the widget.
class SpecialScrollPane::BarTouchListener : public ruv::scene2d::InputListener {
public:
    explicit BarTouchListener(SpecialScrollPane* pane) : pane(pane) {}

    bool touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override {
        SpecialScrollPane& p = *pane;
        if (button == 1) return false;
        // One knob drag at a time: while a pointer holds a knob, draggingPointer is its index,
        // otherwise -1.
        if (p.draggingPointer != -1) return false;
        if (pointer == 0 && button != 0) return false;
        if (ruv::scene2d::Stage* stage = p.getStage()) stage->setScrollFocus(&p);
        if (!p.flickScroll) p.resetFade();
        // Fully faded bars take no touches, so these go on to the content. With flick scrolling
        // off the line above has just brought the bars back.
        if (p.fadeAlpha == 0) return false;
        if (p.scrollingX && p.hScrollBounds.contains(x, y)) {
            event.stop();
            p.resetFade();
            if (p.hKnobBounds.contains(x, y)) {
                p.lastPoint.set(x, y);
                // The knob's own position is remembered, not the touch point, so the knob does not
                // jump to the finger when the drag starts.
                handlePosition = p.hKnobBounds.x;
                p.touchScrollH = true;
                p.draggingPointer = pointer;
                return true;
            }
            // A press on the track beside the knob moves one visible page towards the press.
            // draggingPointer stays -1, so dragging on from here moves nothing.
            p.setScrollX(p.amountX + p.areaWidth * (x < p.hKnobBounds.x ? -1 : 1));
            return true;
        }
        if (p.scrollingY && p.vScrollBounds.contains(x, y)) {
            event.stop();
            p.resetFade();
            if (p.vKnobBounds.contains(x, y)) {
                p.lastPoint.set(x, y);
                handlePosition = p.vKnobBounds.y;
                p.touchScrollV = true;
                p.draggingPointer = pointer;
                return true;
            }
            // Below the knob is further down the content.
            p.setScrollY(p.amountY + p.areaHeight * (y < p.vKnobBounds.y ? 1 : -1));
            return true;
        }
        return false;
    }

    void touchDragged(InputEvent&, float x, float y, int32_t pointer) override {
        SpecialScrollPane& p = *pane;
        if (pointer != p.draggingPointer) return;
        if (p.touchScrollH) {
            // handlePosition itself is not limited, only the copy used for scrolling. A finger
            // that runs past the end of the track must therefore come back the same distance
            // before the knob moves again.
            handlePosition += x - p.lastPoint.x;
            const auto& bar = p.hScrollBounds;
            float position = std::min(bar.x + bar.width - p.hKnobBounds.width, std::max(bar.x, handlePosition));
            float travel = bar.width - p.hKnobBounds.width;
            // With a track of 300 and a knob of 100 the travel is 200, so a knob 50 from the start
            // gives 0.25. A knob as long as its track has no travel and would divide by zero.
            if (travel != 0) p.setScrollPercentX((position - bar.x) / travel);
        } else if (p.touchScrollV) {
            handlePosition += y - p.lastPoint.y;
            const auto& bar = p.vScrollBounds;
            float position = std::min(bar.y + bar.height - p.vKnobBounds.height, std::max(bar.y, handlePosition));
            float travel = bar.height - p.vKnobBounds.height;
            // Inverted because the knob at the top of the track, the largest y, means scroll 0.
            if (travel != 0) p.setScrollPercentY(1 - (position - bar.y) / travel);
        }
        p.lastPoint.set(x, y);
    }

    void touchUp(InputEvent&, float, float, int32_t pointer, int32_t) override {
        if (pointer == pane->draggingPointer) pane->cancel();
    }

    bool mouseMoved(InputEvent&, float, float) override {
        // Moving the mouse brings the bars back only when flick scrolling is off; the event is not
        // claimed.
        if (!pane->flickScroll) pane->resetFade();
        return false;
    }

private:
    SpecialScrollPane* pane;  // lives in the pane's own listener list
    float handlePosition = 0;
};

// Dragging and flinging the content.
class SpecialScrollPane::FlickListener : public ruv::scene2d::utils::ActorGestureListener {
public:
    explicit FlickListener(SpecialScrollPane* pane) : pane(pane) {}

    void pan(InputEvent&, float, float, float deltaX, float deltaY) override {
        SpecialScrollPane& p = *pane;
        p.resetFade();
        // The content follows the finger: dragging right by 10 lowers amountX by 10, and dragging
        // up by 10 raises amountY by 10. clamp may leave the result in the overscroll zone, from
        // which act pulls it back once the pan ends.
        p.amountX -= deltaX;
        p.amountY += deltaY;
        p.clamp();
        // Other touch targets lose the touch only when the pan moves along an axis that scrolls,
        // so a button inside the widget is not cancelled by movement that scrolls nothing.
        if (p.cancelTouchFocusEnabled && ((p.scrollingX && deltaX != 0) || (p.scrollingY && deltaY != 0)))
            p.cancelTouchFocus();
    }

    void fling(InputEvent&, float vx, float vy, int32_t) override {
        SpecialScrollPane& p = *pane;
        // Slower releases, up to 150 pixels per second, start no fling. Each axis is tested
        // separately, so a mostly vertical throw leaves velocityX as it was.
        if (std::abs(vx) > 150 && p.scrollingX) {
            p.flingTimer = p.flingTime;
            p.velocityX = vx;
            if (p.cancelTouchFocusEnabled) p.cancelTouchFocus();
        }
        if (std::abs(vy) > 150 && p.scrollingY) {
            p.flingTimer = p.flingTime;
            // Negated because act subtracts both velocities: an upward throw then keeps raising
            // amountY, as the pan before it did.
            p.velocityY = -vy;
            if (p.cancelTouchFocusEnabled) p.cancelTouchFocus();
        }
    }

    // A cancelled touch focus leaves the drag state alone.
    bool handle(ruv::scene2d::Event& event) override {
        if (!ActorGestureListener::handle(event)) return false;
        auto* input = dynamic_cast<InputEvent*>(&event);
        // Touching the content stops a running fling at once.
        if (input && input->getType() == InputEvent::Type::touchDown) pane->flingTimer = 0;
        return true;
    }

private:
    SpecialScrollPane* pane;
};

SpecialScrollPane::SpecialScrollPane(const Ref<Actor>& widget)
    : SpecialScrollPane(widget, make<ScrollPaneStyle>()) {}

SpecialScrollPane::SpecialScrollPane(const Ref<Actor>& widget, const Ref<ruv::ui::Skin>& skin)
    : SpecialScrollPane(widget, skin->get<ScrollPaneStyle>()) {}

SpecialScrollPane::SpecialScrollPane(const Ref<Actor>& widget, const Ref<ruv::ui::Skin>& skin, const String& name)
    : SpecialScrollPane(widget, skin->get<ScrollPaneStyle>(name)) {}

SpecialScrollPane::SpecialScrollPane(const Ref<Actor>& widget, const Ref<ScrollPaneStyle>& style) {
    // Checked here because layout, draw and the size methods use the style without a null test.
    if (!style) throw ruv::ArgumentError(String(u"style cannot be null."));
    this->style = style;
    setWidget(widget);
    setSize(150, 150);
    // Both listeners keep a plain pointer to the pane, so the pane's references to them form no
    // cycle. The flick listener is also kept in a field, since other methods query its gesture
    // detector and setFlickScroll adds and removes it.
    WidgetGroup::addCaptureListener(make<BarTouchListener>(this));
    flickScrollListener = make<FlickListener>(this);
    WidgetGroup::addListener(flickScrollListener);
}

// The widget may outlive the pane, and placeWidget gave it the address of a rectangle inside the
// pane, so that has to be taken back first.
SpecialScrollPane::~SpecialScrollPane() { releaseCulling(); }

void SpecialScrollPane::resetFade() {
    // fadeAlpha is counted in seconds, not as an opacity: act takes delta off it once fadeDelay
    // has run out, and draw divides it by fadeAlphaSeconds.
    fadeAlpha = fadeAlphaSeconds;
    fadeDelay = fadeDelaySeconds;
}

void SpecialScrollPane::cancelTouchFocus() {
    // The pane's own flick listener is spared, otherwise the pan that caused the call would end
    // itself.
    if (ruv::scene2d::Stage* stage = getStage()) stage->cancelTouchFocusExcept(flickScrollListener.get(), this);
}

void SpecialScrollPane::cancel() {
    draggingPointer = -1;
    touchScrollH = false;
    touchScrollV = false;
    // Resetting the detector also ends a pan in progress, so isPanning no longer holds back the
    // fading and the overscroll return in act.
    flickScrollListener->getGestureDetector().cancel();
}

bool SpecialScrollPane::isPanning() const { return flickScrollListener->getGestureDetector().isPanning(); }

void SpecialScrollPane::clamp() {
    // Applied to pans and flings only. With maxX 300 and an overscroll distance of 50, amountX may
    // lie from -50 to 350 if overscrollX is on, else from 0 to 300. The setters below keep to the
    // narrower range.
    if (!clampEnabled) return;
    scrollX(overscrollX ? MathUtils::clamp(amountX, -overscrollDistance, maxX + overscrollDistance)
                        : MathUtils::clamp(amountX, 0.0f, maxX));
    scrollY(overscrollY ? MathUtils::clamp(amountY, -overscrollDistance, maxY + overscrollDistance)
                        : MathUtils::clamp(amountY, 0.0f, maxY));
}

void SpecialScrollPane::setStyle(const Ref<ScrollPaneStyle>& style) {
    if (!style) throw ruv::ArgumentError(String(u"style cannot be null."));
    this->style = style;
    invalidateHierarchy();
}

void SpecialScrollPane::fling(float time, float vx, float vy) {
    // act fades the speed by flingTimer / flingTime, so a fling begins at exactly the given
    // velocity only when time equals flingTime. Positive velocities lower the scroll amounts. A
    // time of zero or less starts nothing.
    flingTimer = time;
    velocityX = vx;
    velocityY = vy;
}

void SpecialScrollPane::releaseCulling() {
    // The flag records that this pane set the culling area, so one set by someone else is not
    // cleared. Must run while widget still points at the old actor.
    if (!widgetCulled) return;
    widgetCulled = false;
    if (auto* cullable = dynamic_cast<ruv::scene2d::Cullable*>(widget.get())) cullable->setCullingArea(nullptr);
}

void SpecialScrollPane::setWidget(const Ref<Actor>& actor) {
    if (actor.get() == this) throw ruv::ArgumentError(String(u"widget cannot be the ScrollPane."));
    if (widget) {
        // This reference keeps the old widget alive after the field is cleared, until the base
        // class has removed it.
        Ref<Actor> old = widget;
        releaseCulling();
        widget = nullptr;
        WidgetGroup::removeActor(old.get(), true);
    }
    widget = actor;
    // The base method is named explicitly because this class's own addActor throws.
    if (widget) WidgetGroup::addActor(widget);
}

float SpecialScrollPane::getMouseWheelX() {
    // One wheel step is a quarter of 90% of the view or of 10% of the scroll range, whichever is
    // larger, but never more than a whole view. An area of 400 with maxX 2000 gives 90; with maxX
    // 20000 it gives 400.
    return std::min(areaWidth, std::max(areaWidth * 0.9f, maxX * 0.1f) / 4);
}

float SpecialScrollPane::getMouseWheelY() {
    return std::min(areaHeight, std::max(areaHeight * 0.9f, maxY * 0.1f) / 4);
}

void SpecialScrollPane::setScrollX(float pixels) { scrollX(MathUtils::clamp(pixels, 0.0f, maxX)); }

void SpecialScrollPane::setScrollY(float pixels) { scrollY(MathUtils::clamp(pixels, 0.0f, maxY)); }

void SpecialScrollPane::updateVisualScroll() {
    // Skips the glide: the next draw shows the target position directly.
    visualAmountX = amountX;
    visualAmountY = amountY;
}

float SpecialScrollPane::getVisualScrollPercentX() const {
    // Content that fits has maxX 0, which would divide by zero. The clamp keeps the knob inside
    // its track while the view is in overscroll.
    return maxX == 0 ? 0 : MathUtils::clamp(visualAmountX / maxX, 0.0f, 1.0f);
}

float SpecialScrollPane::getVisualScrollPercentY() const {
    return maxY == 0 ? 0 : MathUtils::clamp(visualAmountY / maxY, 0.0f, 1.0f);
}

float SpecialScrollPane::getScrollPercentX() const {
    return maxX == 0 ? 0 : MathUtils::clamp(amountX / maxX, 0.0f, 1.0f);
}

void SpecialScrollPane::setScrollPercentX(float percentX) { scrollX(maxX * MathUtils::clamp(percentX, 0.0f, 1.0f)); }

float SpecialScrollPane::getScrollPercentY() const {
    return maxY == 0 ? 0 : MathUtils::clamp(amountY / maxY, 0.0f, 1.0f);
}

void SpecialScrollPane::setScrollPercentY(float percentY) { scrollY(maxY * MathUtils::clamp(percentY, 0.0f, 1.0f)); }

void SpecialScrollPane::setFlickScroll(bool value) {
    // Returning early on an unchanged value keeps the listener from being added twice.
    if (flickScroll == value) return;
    flickScroll = value;
    if (flickScroll)
        addListener(flickScrollListener);
    else
        removeListener(flickScrollListener);
    invalidate();
}

void SpecialScrollPane::setFlickScrollTapSquareSize(float halfTapSquareSize) {
    flickScrollListener->getGestureDetector().setTapSquareSize(halfTapSquareSize);
}

void SpecialScrollPane::scrollTo(float x, float y, float width, float height) {
    scrollTo(x, y, width, height, false, false);
}

void SpecialScrollPane::scrollTo(float x, float y, float width, float height, bool centerHorizontal,
                                 bool centerVertical) {
    // The area sizes and ranges used below are only right after a layout.
    validate();
    float amount = amountX;
    if (centerHorizontal) {
        amount = x - areaWidth / 2 + width / 2;
    } else {
        // Scrolls no further than needed to show the rectangle. If it is wider than the area the
        // second test wins, so its left edge is shown.
        if (x + width > amount + areaWidth) amount = x + width - areaWidth;
        if (x < amount) amount = x;
    }
    scrollX(MathUtils::clamp(amount, 0.0f, maxX));

    amount = amountY;
    // The scroll amount that puts the rectangle's bottom edge on the bottom of the area. With maxY
    // 200, area 100 and a rectangle at y 250 of height 20 it is -50, and the upper limit below is
    // -50 - 20 + 100 = 30, which lines up the top edges.
    float top = maxY - y;
    if (centerVertical) {
        amount = top + areaHeight / 2 - height / 2;
    } else {
        if (amount > top - height + areaHeight) amount = top - height + areaHeight;
        if (amount < top) amount = top;
    }
    scrollY(MathUtils::clamp(amount, 0.0f, maxY));
}

float SpecialScrollPane::getScrollBarHeight() {
    if (!scrollingX) return 0;
    return std::max(minHeightOf(style->hScrollKnob), minHeightOf(style->hScroll));
}

float SpecialScrollPane::getScrollBarWidth() {
    if (!scrollingY) return 0;
    return std::max(minWidthOf(style->vScrollKnob), minWidthOf(style->vScroll));
}

void SpecialScrollPane::setFadeScrollBars(bool value) {
    if (fadeScrollBars == value) return;
    fadeScrollBars = value;
    // act fades only while fading is on, so bars that were half faded would otherwise stay that
    // way.
    if (!fadeScrollBars) fadeAlpha = fadeAlphaSeconds;
    // Bars that do not fade take room from the content area, so the layout has to be redone.
    invalidate();
}

void SpecialScrollPane::setScrollbarsOnTop(bool value) {
    scrollbarsOnTop = value;
    invalidate();
}

float SpecialScrollPane::getPrefWidth() {
    auto* layoutWidget = dynamic_cast<ruv::ui::Layout*>(widget.get());
    // Also the answer when there is no widget.
    if (!layoutWidget) return 150;
    float width = layoutWidget->getPrefWidth();
    if (style->background) width += style->background->getLeftWidth() + style->background->getRightWidth();
    // Only a forced bar is counted, since whether an unforced one appears is not known until
    // layout has the final size.
    if (forceScrollY) width += std::max(minWidthOf(style->vScrollKnob), minWidthOf(style->vScroll));
    return width;
}

float SpecialScrollPane::getPrefHeight() {
    auto* layoutWidget = dynamic_cast<ruv::ui::Layout*>(widget.get());
    if (!layoutWidget) return 150;
    float height = layoutWidget->getPrefHeight();
    if (style->background) height += style->background->getTopHeight() + style->background->getBottomHeight();
    if (forceScrollX) height += std::max(minHeightOf(style->hScrollKnob), minHeightOf(style->hScroll));
    return height;
}

void SpecialScrollPane::layout() {
    const ScrollPaneStyle& s = *style;
    float left = 0, right = 0, top = 0, bottom = 0;
    if (s.background) {
        left = s.background->getLeftWidth();
        right = s.background->getRightWidth();
        top = s.background->getTopHeight();
        bottom = s.background->getBottomHeight();
    }
    float w = getWidth(), h = getHeight();
    float barHeight = std::max(minHeightOf(s.hScrollKnob), minHeightOf(s.hScroll));
    float barWidth = std::max(minWidthOf(s.vScrollKnob), minWidthOf(s.vScroll));

    areaWidth = w - left - right;
    areaHeight = h - top - bottom;
    // Without a widget only the area sizes are updated; draw returns early in that case too.
    if (!widget) return;

    auto* layoutWidget = dynamic_cast<ruv::ui::Layout*>(widget.get());
    float widgetWidth = layoutWidget ? layoutWidget->getPrefWidth() : widget->getWidth();
    float widgetHeight = layoutWidget ? layoutWidget->getPrefHeight() : widget->getHeight();

    scrollingX = forceScrollX || (widgetWidth > areaWidth && !disableX);
    scrollingY = forceScrollY || (widgetHeight > areaHeight && !disableY);

    // Each fixed bar takes room and can make the other one necessary. With an area of 100x100,
    // bars of 10 and content 95x150, the vertical bar leaves a width of 90, so the horizontal bar
    // appears as well and the height drops to 90.
    if (!fadeScrollBars) {
        if (scrollingY) {
            areaWidth -= barWidth;
            if (!scrollingX && widgetWidth > areaWidth && !disableX) scrollingX = true;
        }
        if (scrollingX) {
            areaHeight -= barHeight;
            if (!scrollingY && widgetHeight > areaHeight && !disableY) {
                scrollingY = true;
                areaWidth -= barWidth;
            }
        }
    }

    widgetAreaBounds.set(left, bottom, areaWidth, areaHeight);

    bool fadingBoth = fadeScrollBars && scrollingX && scrollingY;
    if (fadingBoth) {
        // The widget stays drawn under the fading bars.
        areaHeight -= barHeight;
        areaWidth -= barWidth;
    } else if (!fadeScrollBars && scrollbarsOnTop && scrollingY) {
        // Only the clipping rectangle grows under the bar; areaWidth, and with it the scroll
        // range, stays as it is.
        widgetAreaBounds.width += barWidth;
    }

    // The widget is stretched to fill the area at least; in a disabled direction it gets exactly
    // the area's size, which makes that range 0.
    widgetWidth = disableX ? areaWidth : std::max(areaWidth, widgetWidth);
    widgetHeight = disableY ? areaHeight : std::max(areaHeight, widgetHeight);

    maxX = widgetWidth - areaWidth;
    maxY = widgetHeight - areaHeight;
    if (fadingBoth) {
        // Undoes the bar sizes taken off the area above, so the range fits the full clipping
        // rectangle. With height 100, bar 10 and content 300, the area is 90, the first maxY 210
        // and the final one 200.
        maxY -= barHeight;
        maxX -= barWidth;
    }
    // The range may have shrunk with the content, so the position is brought back into it, without
    // any allowance for overscroll.
    scrollX(MathUtils::clamp(amountX, 0.0f, maxX));
    scrollY(MathUtils::clamp(amountY, 0.0f, maxY));

    if (scrollingX) {
        if (!s.hScrollKnob) {
            hScrollBounds.set(0, 0, 0, 0);
            hKnobBounds.set(0, 0, 0, 0);
        } else {
            float barH = s.hScroll ? s.hScroll->getMinHeight() : s.hScrollKnob->getMinHeight();
            float barX = vScrollOnRight ? left : left + barWidth;
            float barY = hScrollOnBottom ? bottom : h - top - barH;
            hScrollBounds.set(barX, barY, areaWidth, barH);
            // The knob covers the share of its track that the area covers of the content: track
            // 300, area 300 and content 900 give 100. The drawable's minimum width keeps it
            // visible for very long content.
            hKnobBounds.width = variableSizeKnobs
                                    ? std::max(s.hScrollKnob->getMinWidth(),
                                               truncated(hScrollBounds.width * areaWidth / widgetWidth))
                                    : s.hScrollKnob->getMinWidth();
            hKnobBounds.height = s.hScrollKnob->getMinHeight();
            hKnobBounds.x = hScrollBounds.x + truncated((hScrollBounds.width - hKnobBounds.width) * getScrollPercentX());
            hKnobBounds.y = hScrollBounds.y;
        }
    }
    if (scrollingY) {
        if (!s.vScrollKnob) {
            vScrollBounds.set(0, 0, 0, 0);
            vKnobBounds.set(0, 0, 0, 0);
        } else {
            float barW = s.vScroll ? s.vScroll->getMinWidth() : s.vScrollKnob->getMinWidth();
            float barY = hScrollOnBottom ? h - top - areaHeight : bottom;
            float barX = vScrollOnRight ? w - right - barW : left;
            vScrollBounds.set(barX, barY, barW, areaHeight);
            vKnobBounds.width = s.vScrollKnob->getMinWidth();
            vKnobBounds.height = variableSizeKnobs
                                     ? std::max(s.vScrollKnob->getMinHeight(),
                                                truncated(vScrollBounds.height * areaHeight / widgetHeight))
                                     : s.vScrollKnob->getMinHeight();
            vKnobBounds.x = vScrollOnRight ? w - right - s.vScrollKnob->getMinWidth() : left;
            vKnobBounds.y = vScrollBounds.y +
                            truncated((vScrollBounds.height - vKnobBounds.height) * (1 - getScrollPercentY()));
        }
    }

    // The size is set before the widget is validated, so that it lays out its children for the
    // final size.
    widget->setSize(widgetWidth, widgetHeight);
    if (layoutWidget) layoutWidget->validate();
}

void SpecialScrollPane::placeWidget() {
    const ScrollPaneStyle& s = *style;
    float x = widgetAreaBounds.x - (scrollingX ? truncated(visualAmountX) : 0);
    // At scroll 0 the widget is lowered by all of maxY, which brings its top edge to the top of
    // the area. With maxY 200 and a drawn scroll of 50 it sits 150 below the area's bottom.
    // Truncating keeps it on whole pixels.
    float y = widgetAreaBounds.y - truncated(scrollingY ? maxY - visualAmountY : maxY);
    if (!fadeScrollBars && scrollbarsOnTop && scrollingY && !vScrollOnRight)
        x += std::max(minWidthOf(s.vScrollKnob), minWidthOf(s.vScroll));
    widget->setPosition(x, y);
    if (auto* cullable = dynamic_cast<ruv::scene2d::Cullable*>(widget.get())) {
        // The culling area is in the widget's own coordinates, hence the subtraction of its
        // position. It is renewed on every draw because it moves with the scroll.
        widgetCullingArea.set(widgetAreaBounds.x - x, widgetAreaBounds.y - y, widgetAreaBounds.width,
                              widgetAreaBounds.height);
        cullable->setCullingArea(&widgetCullingArea);
        widgetCulled = true;
    }
}

void SpecialScrollPane::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    if (!widget) return;
    Ref<Actor> held = widget;  // a child's draw may drop it
    validate();
    applyTransform(batch, computeTransform());

    // layout placed the knobs by the target position; here they are moved to the drawn one, so
    // that knob and content glide together.
    if (scrollingX)
        hKnobBounds.x = hScrollBounds.x + truncated((hScrollBounds.width - hKnobBounds.width) * getVisualScrollPercentX());
    if (scrollingY)
        vKnobBounds.y = vScrollBounds.y +
                        truncated((vScrollBounds.height - vKnobBounds.height) * (1 - getVisualScrollPercentY()));
    placeWidget();

    const ruv::graphics::Color& c = getColor();
    float alpha = c.a * parentAlpha;
    batch.setColor(c.r, c.g, c.b, alpha);
    if (style->background) style->background->draw(batch, 0, 0, getWidth(), getHeight());

    ruv::scene2d::Stage* stage = getStage();
    // Sprites queued so far, such as the background, must reach the screen before the scissor
    // changes or they would be clipped too.
    batch.flush();
    if (stage) {
        stage->calculateScissors(widgetAreaBounds, scissorBounds);
        // When no scissor could be pushed the widget is not drawn, and nothing may be popped. The
        // flush inside comes before the pop so that the children are drawn while the clip still
        // holds.
        if (ruv::scene2d::utils::ScissorStack::pushScissors(scissorBounds)) {
            drawChildren(batch, parentAlpha);
            batch.flush();
            ruv::scene2d::utils::ScissorStack::popScissors();
        }
    }

    // Only the bars use the fade; the background and content keep the pane's own alpha.
    float barAlpha = alpha * ruv::math::Interpolation::fade.apply(fadeAlpha / fadeAlphaSeconds);
    batch.setColor(c.r, c.g, c.b, barAlpha);
    const ScrollPaneStyle& s = *style;
    if (scrollingX && scrollingY && s.corner)
        s.corner->draw(batch, hScrollBounds.x + hScrollBounds.width, hScrollBounds.y, vScrollBounds.width,
                       vScrollBounds.y);
    if (scrollingX) {
        if (s.hScroll)
            s.hScroll->draw(batch, hScrollBounds.x, hScrollBounds.y, hScrollBounds.width, hScrollBounds.height);
        if (s.hScrollKnob)
            s.hScrollKnob->draw(batch, hKnobBounds.x, hKnobBounds.y, hKnobBounds.width, hKnobBounds.height);
    }
    if (scrollingY) {
        if (s.vScroll)
            s.vScroll->draw(batch, vScrollBounds.x, vScrollBounds.y, vScrollBounds.width, vScrollBounds.height);
        if (s.vScrollKnob)
            s.vScrollKnob->draw(batch, vKnobBounds.x, vKnobBounds.y, vKnobBounds.width, vKnobBounds.height);
    }
    resetTransform(batch);
}

void SpecialScrollPane::drawDebug(ruv::graphics::ShapeRenderer& shapes) {
    drawDebugBounds(shapes);
    applyTransform(shapes, computeTransform());
    // clipEnd may only follow a clipBegin that succeeded.
    if (clipBegin(widgetAreaBounds.x, widgetAreaBounds.y, widgetAreaBounds.width, widgetAreaBounds.height)) {
        drawDebugChildren(shapes);
        shapes.flush();
        clipEnd();
    }
    resetTransform(shapes);
}

void SpecialScrollPane::act(float delta) {
    WidgetGroup::act(delta);
    bool panning = isPanning();
    bool animating = false;

    // The bars do not fade during a pan or knob drag. fadeDelay runs out first, then fadeAlpha
    // falls to 0 over fadeAlphaSeconds.
    if (fadeAlpha > 0 && fadeScrollBars && !panning && !touchScrollH && !touchScrollV) {
        fadeDelay -= delta;
        if (fadeDelay <= 0) fadeAlpha = std::max(0.0f, fadeAlpha - delta);
        animating = true;
    }

    if (flingTimer > 0) {
        resetFade();
        // The speed falls linearly to nothing over the fling.
        float a = flingTimer / flingTime;
        amountX -= velocityX * a * delta;
        amountY -= velocityY * a * delta;
        clamp();
        // The exact comparison works because clamp sets precisely this value at the limit.
        // Stopping here lets the return from overscroll below work without the fling pushing
        // against it.
        if (amountX == -overscrollDistance || amountX >= maxX + overscrollDistance) velocityX = 0;
        if (amountY == -overscrollDistance || amountY >= maxY + overscrollDistance) velocityY = 0;
        flingTimer -= delta;
        if (flingTimer <= 0) {
            velocityX = 0;
            velocityY = 0;
        }
        animating = true;
    }

    // A fine knob drag (little content per knob pixel) makes the view follow at once.
    bool coarseH = !touchScrollH ||
                   (scrollingX && maxX / (hScrollBounds.width - hKnobBounds.width) > areaWidth * 0.1f);
    bool coarseV = !touchScrollV ||
                   (scrollingY && maxY / (vScrollBounds.height - vKnobBounds.height) > areaHeight * 0.1f);
    // The glide is for jumps such as paging or scrollTo; flings, pans and fine knob drags must be
    // followed directly or the content would lag behind. With maxX 1000, a travel of 200 and an
    // area of 300, a knob pixel moves 5 content pixels, under the limit of 30, so there is no
    // glide.
    if (smoothScrolling && flingTimer <= 0 && !panning && coarseH && coarseV) {
        if (visualAmountX != amountX) {
            visualScrollX(glide(visualAmountX, amountX, delta));
            animating = true;
        }
        if (visualAmountY != amountY) {
            visualScrollY(glide(visualAmountY, amountY, delta));
            animating = true;
        }
    } else {
        if (visualAmountX != amountX) visualScrollX(amountX);
        if (visualAmountY != amountY) visualScrollY(amountY);
    }

    if (!panning) {
        float range = overscrollSpeedMax - overscrollSpeedMin;
        if (overscrollX && scrollingX) {
            if (amountX < 0) {
                resetFade();
                // The return is faster the further out the view is. With speeds 30 and 200 and a
                // distance of 50, an overscroll of 25 moves back at 115 pixels per second. A step
                // that crosses the edge ends exactly on it.
                amountX += (overscrollSpeedMin + range * -amountX / overscrollDistance) * delta;
                if (amountX > 0) scrollX(0);
                animating = true;
            } else if (amountX > maxX) {
                resetFade();
                amountX -= (overscrollSpeedMin + range * (amountX - maxX) / overscrollDistance) * delta;
                if (amountX < maxX) scrollX(maxX);
                animating = true;
            }
        }
        if (overscrollY && scrollingY) {
            if (amountY < 0) {
                resetFade();
                amountY += (overscrollSpeedMin + range * -amountY / overscrollDistance) * delta;
                if (amountY > 0) scrollY(0);
                animating = true;
            } else if (amountY > maxY) {
                resetFade();
                amountY -= (overscrollSpeedMin + range * (amountY - maxY) / overscrollDistance) * delta;
                if (amountY < maxY) scrollY(maxY);
                animating = true;
            }
        }
    }

    if (animating) {
        // Where frames are drawn only on request, the next step of an animation would not appear
        // without asking for one.
        ruv::scene2d::Stage* stage = getStage();
        if (stage && stage->getActionsRequestRendering() && ruv::backend::Ruv::graphics)
            ruv::backend::Ruv::graphics->requestRendering();
    }
}

SpecialScrollPane::Actor* SpecialScrollPane::hit(float x, float y, bool touchable) {
    if (x < 0 || x >= getWidth() || y < 0 || y >= getHeight()) return nullptr;
    // The bars lie over the content when they fade, so a point on them must give the pane itself
    // and not the widget beneath.
    if (scrollingX && hScrollBounds.contains(x, y)) return this;
    if (scrollingY && vScrollBounds.contains(x, y)) return this;
    return WidgetGroup::hit(x, y, touchable);
}

// The pane manages a single child, so all the public ways of adding one refuse and setWidget is
// the way in.
void SpecialScrollPane::addActor(const Ref<Actor>&) { refuseAdd(); }
void SpecialScrollPane::addActorAt(int32_t, const Ref<Actor>&) { refuseAdd(); }
void SpecialScrollPane::addActorBefore(Actor*, const Ref<Actor>&) { refuseAdd(); }
void SpecialScrollPane::addActorAfter(Actor*, const Ref<Actor>&) { refuseAdd(); }

bool SpecialScrollPane::removeActor(Actor* actor) {
    if (!actor || actor != widget.get()) return false;
    // setWidget does the whole removal, including the culling area and unfocusing.
    setWidget(nullptr);
    return true;
}

bool SpecialScrollPane::removeActor(Actor* actor, bool unfocus) {
    if (!actor || actor != widget.get()) return false;
    Ref<Actor> old = widget;
    releaseCulling();
    widget = nullptr;
    // The field is cleared first so that the pane no longer refers to the actor while the base
    // class removes it; old keeps it alive meanwhile.
    return WidgetGroup::removeActor(old.get(), unfocus);
}

}  // namespace velmoria::ui
