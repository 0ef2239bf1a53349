#pragma once
// Shows one child, its widget, through a clipped window and lets the user move it:
// by dragging or flinging anywhere on the pane, by grabbing a scroll bar knob or
// tapping a track, and with the wheel. The content may be pulled past its ends by a
// fixed distance and springs back; the view glides towards the scroll target with
// smooth scrolling; scroll bars fade out after a delay.
//
// Amounts: amountX is 0 with the widget's left edge at the window's left edge and
// grows to maxX as the widget moves left; amountY is 0 with the widget's top edge at
// the window's top edge and grows to maxY as the widget moves up.
//
// Hooks (addCaptureListener, getFlickScrollListener, addScrollListener) are called by
// the constructor, so the pane's own versions run there (C++ construction order).

#include "engine/math/Rectangle.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace ruv::scene2d::utils {
class ActorGestureListener;
}

namespace ruv::ui {

class Skin;

class ScrollPane : public WidgetGroup {
public:
    using Drawable = scene2d::utils::Drawable;
    using Actor = scene2d::Actor;

    class ScrollPaneStyle : public Object {
    public:
        // Each may be absent. The background's insets shrink the window.
        Ref<Drawable> background, corner;
        Ref<Drawable> hScroll, hScrollKnob;
        Ref<Drawable> vScroll, vScrollKnob;

        ScrollPaneStyle() = default;
        ScrollPaneStyle(const Ref<Drawable>& background, const Ref<Drawable>& hScroll,
                        const Ref<Drawable>& hScrollKnob, const Ref<Drawable>& vScroll,
                        const Ref<Drawable>& vScrollKnob)
            : background(background), hScroll(hScroll), hScrollKnob(hScrollKnob), vScroll(vScroll),
              vScrollKnob(vScrollKnob) {}
        ScrollPaneStyle(const ScrollPaneStyle& style) = default;
    };

    // An empty style.
    explicit ScrollPane(const Ref<Actor>& widget);
    ScrollPane(const Ref<Actor>& widget, const Ref<Skin>& skin);
    ScrollPane(const Ref<Actor>& widget, const Ref<Skin>& skin, const String& styleName);
    // ArgumentError "style cannot be null." for none.
    ScrollPane(const Ref<Actor>& widget, const Ref<ScrollPaneStyle>& style);
    ~ScrollPane() override;

    using WidgetGroup::addCaptureListener;
    // Adds a new bar-touch listener as a capture listener.
    virtual void addCaptureListener();
    // A new flick-scroll listener on every call; only the constructor calls it.
    virtual Ref<scene2d::utils::ActorGestureListener> getFlickScrollListener();
    // Adds a new scroll-wheel listener.
    virtual void addScrollListener();
    // True: bars fully shown for the fade delay; false: hidden.
    virtual void setScrollbarsVisible(bool visible);
    // Cancels every touch focus on the stage but the pane's own flick listener.
    virtual void cancelTouchFocus();
    // Ends a knob drag and the gesture in progress.
    virtual void cancel();
    // Keeps the target within its limits (plus the overscroll distance where allowed).
    virtual void clamp();
    virtual void setStyle(const Ref<ScrollPaneStyle>& style);
    virtual const Ref<ScrollPaneStyle>& getStyle() const { return style; }
    virtual void drawScrollBars(g2d::Batch& batch, float r, float g, float b, float a);
    virtual void fling(float flingTime, float velocityX, float velocityY);
    // ArgumentError "widget cannot be the ScrollPane." for the pane itself.
    virtual void setActor(const Ref<Actor>& actor);
    virtual Actor* getActor() const { return widget.get(); }
    virtual void setWidget(const Ref<Actor>& actor) { setActor(actor); }
    virtual Actor* getWidget() const { return widget.get(); }
    // Set the scroll target; every target change goes through these.
    virtual void scrollX(float pixelsX) { amountX = pixelsX; }
    virtual void scrollY(float pixelsY) { amountY = pixelsY; }
    // Set the shown scroll.
    virtual void visualScrollX(float pixelsX) { visualAmountX = pixelsX; }
    virtual void visualScrollY(float pixelsY) { visualAmountY = pixelsY; }
    // The distance of one wheel step.
    virtual float getMouseWheelX();
    virtual float getMouseWheelY();
    virtual void setScrollX(float pixels);
    virtual float getScrollX() const { return amountX; }
    virtual void setScrollY(float pixels);
    virtual float getScrollY() const { return amountY; }
    // Jumps the view to the target.
    virtual void updateVisualScroll();
    virtual float getVisualScrollX() const { return scrollingX ? visualAmountX : 0; }
    virtual float getVisualScrollY() const { return scrollingY ? visualAmountY : 0; }
    virtual float getVisualScrollPercentX() const;
    virtual float getVisualScrollPercentY() const;
    virtual float getScrollPercentX() const;
    virtual void setScrollPercentX(float percentX);
    virtual float getScrollPercentY() const;
    virtual void setScrollPercentY(float percentY);
    virtual void setFlickScroll(bool flickScroll);
    virtual void setFlickScrollTapSquareSize(float halfTapSquareSize);
    // Makes the rectangle (widget coordinates, y up) visible.
    virtual void scrollTo(float x, float y, float width, float height);
    virtual void scrollTo(float x, float y, float width, float height, bool centerHorizontal, bool centerVertical);
    virtual float getMaxX() const { return maxX; }
    virtual float getMaxY() const { return maxY; }
    virtual float getScrollBarHeight();
    virtual float getScrollBarWidth();
    // The window's size.
    virtual float getScrollWidth() const { return widgetArea.width; }
    virtual float getScrollHeight() const { return widgetArea.height; }
    virtual bool isScrollX() const { return scrollingX; }
    virtual bool isScrollY() const { return scrollingY; }
    virtual void setScrollingDisabled(bool x, bool y);
    virtual bool isScrollingDisabledX() const { return disableX; }
    virtual bool isScrollingDisabledY() const { return disableY; }
    virtual bool isLeftEdge() const { return !scrollingX || amountX <= 0; }
    virtual bool isRightEdge() const { return !scrollingX || amountX >= maxX; }
    virtual bool isTopEdge() const { return !scrollingY || amountY <= 0; }
    virtual bool isBottomEdge() const { return !scrollingY || amountY >= maxY; }
    virtual bool isDragging() const { return draggingPointer != -1; }
    virtual bool isPanning() const;
    virtual bool isFlinging() const { return flingTimer > 0; }
    virtual void setVelocityX(float velocityX) { this->velocityX = velocityX; }
    virtual float getVelocityX() const { return velocityX; }
    virtual void setVelocityY(float velocityY) { this->velocityY = velocityY; }
    virtual float getVelocityY() const { return velocityY; }
    virtual void setOverscroll(bool overscrollX, bool overscrollY) {
        this->overscrollX = overscrollX;
        this->overscrollY = overscrollY;
    }
    virtual void setupOverscroll(float distance, float speedMin, float speedMax) {
        overscrollDistance = distance;
        overscrollSpeedMin = speedMin;
        overscrollSpeedMax = speedMax;
    }
    virtual float getOverscrollDistance() const { return overscrollDistance; }
    virtual void setForceScroll(bool x, bool y) {
        forceScrollX = x;
        forceScrollY = y;
    }
    virtual bool isForceScrollX() const { return forceScrollX; }
    virtual bool isForceScrollY() const { return forceScrollY; }
    virtual void setFlingTime(float flingTime) { this->flingTime = flingTime; }
    virtual void setClamp(bool clamp) { clampEnabled = clamp; }
    virtual void setScrollBarPositions(bool bottom, bool right) {
        hScrollOnBottom = bottom;
        vScrollOnRight = right;
    }
    virtual void setFadeScrollBars(bool fadeScrollBars);
    virtual void setupFadeScrollBars(float fadeAlphaSeconds, float fadeDelaySeconds) {
        this->fadeAlphaSeconds = fadeAlphaSeconds;
        this->fadeDelaySeconds = fadeDelaySeconds;
    }
    virtual bool getFadeScrollBars() const { return fadeScrollBars; }
    virtual void setScrollBarTouch(bool scrollBarTouch) { this->scrollBarTouch = scrollBarTouch; }
    virtual void setSmoothScrolling(bool smoothScrolling) { this->smoothScrolling = smoothScrolling; }
    virtual void setScrollbarsOnTop(bool scrollbarsOnTop);
    virtual bool getVariableSizeKnobs() const { return variableSizeKnobs; }
    virtual void setVariableSizeKnobs(bool variableSizeKnobs) { this->variableSizeKnobs = variableSizeKnobs; }
    virtual void setCancelTouchFocus(bool cancelTouchFocus) { cancelTouchFocusEnabled = cancelTouchFocus; }

    void draw(g2d::Batch& batch, float parentAlpha) override;
    void act(float delta) override;
    Actor* hit(float x, float y, bool touchable) override;
    void drawDebug(graphics::ShapeRenderer& shapes) override;
    // UnsupportedOperationError "Use ScrollPane#setWidget.".
    void addActor(const Ref<Actor>& actor) override;
    void addActorAt(int32_t index, const Ref<Actor>& actor) override;
    void addActorBefore(Actor* actorBefore, const Ref<Actor>& actor) override;
    void addActorAfter(Actor* actorAfter, const Ref<Actor>& actor) override;
    bool removeActor(Actor* actor) override;
    bool removeActor(Actor* actor, bool unfocus) override;
    Ref<Actor> removeActorAt(int32_t index, bool unfocus) override;
    float getMinWidth() override { return 0; }
    float getMinHeight() override { return 0; }
    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;

    // Window, tracks and knobs in pane coordinates, as of the last layout or draw.
    const math::Rectangle& getWidgetArea() const { return widgetArea; }
    const math::Rectangle& getHScrollBounds() const { return hScrollBounds; }
    const math::Rectangle& getHKnobBounds() const { return hKnobBounds; }
    const math::Rectangle& getVScrollBounds() const { return vScrollBounds; }
    const math::Rectangle& getVKnobBounds() const { return vKnobBounds; }
    float getFadeAlpha() const { return fadeAlpha; }

private:
    class BarTouchListener;
    class FlickScrollListener;
    class WheelListener;

    void updateWidgetPosition();
    // The widget leaves; it stops culling to this pane's window.
    void releaseCulling(Actor* actor);

    Ref<ScrollPaneStyle> style;
    Ref<Actor> widget;
    math::Rectangle widgetArea;
    math::Rectangle hScrollBounds, hKnobBounds;
    math::Rectangle vScrollBounds, vKnobBounds;
    math::Rectangle widgetCullingArea;
    bool widgetCulled = false;  // the widget holds a copy of widgetCullingArea
    Ref<scene2d::utils::ActorGestureListener> flickScrollListener;

    // `scrollX` / `scrollY` in the design; renamed because the hooks take the names.
    bool scrollingX = false, scrollingY = false;
    bool vScrollOnRight = true, hScrollOnBottom = true;
    float amountX = 0, amountY = 0;
    float visualAmountX = 0, visualAmountY = 0;
    float maxX = 0, maxY = 0;
    bool touchScrollH = false, touchScrollV = false;
    math::Vector2 lastPoint;
    bool fadeScrollBars = true, smoothScrolling = true, scrollBarTouch = true;
    float fadeAlpha = 0, fadeAlphaSeconds = 1, fadeDelay = 0, fadeDelaySeconds = 1;
    // `cancelTouchFocus` in the design; renamed because the method takes the name.
    bool cancelTouchFocusEnabled = true;
    bool flickScroll = true;
    float flingTime = 1, flingTimer = 0, velocityX = 0, velocityY = 0;
    bool overscrollX = true, overscrollY = true;
    float overscrollDistance = 50, overscrollSpeedMin = 30, overscrollSpeedMax = 200;
    bool forceScrollX = false, forceScrollY = false;
    bool disableX = false, disableY = false;
    // `clamp` in the design; renamed because the method takes the name.
    bool clampEnabled = true;
    bool scrollbarsOnTop = false;
    bool variableSizeKnobs = true;
    int32_t draggingPointer = -1;
};

// Registers the style (for skin files) and the widget (for Skin::setEnabled).
void registerScrollPaneClasses();

}  // namespace ruv::ui
