#pragma once
// The product's scroll pane: one widget seen through a clipped window, moved by
// dragging (with an inertial fling), by its bar knobs or tracks, or from code. The
// content may be pulled up to a fixed distance past its ends and springs back; the
// drawn position glides towards the scroll position; the bars fade out when idle.
//
// Its own widget group, not the engine's scroll pane: its bars ignore the secondary
// mouse button, are hittable whenever shown (whatever the pane's touchable state),
// there is no wheel, and a stage cancelling its touch focus keeps its drag state.
//
// Amounts: amount x 0 shows the widget's left edge, max x its right edge; amount y 0
// its top, max y its bottom.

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
}

namespace velmoria::ui {

class SpecialScrollPane : public ruv::ui::WidgetGroup {
public:
    using Actor = ruv::scene2d::Actor;
    using Drawable = ruv::scene2d::utils::Drawable;

    // All parts optional.
    class ScrollPaneStyle : public ruv::Object {
    public:
        ruv::Ref<Drawable> background, corner;
        ruv::Ref<Drawable> hScroll, hScrollKnob;
        ruv::Ref<Drawable> vScroll, vScrollKnob;

        ScrollPaneStyle() = default;
        ScrollPaneStyle(const ruv::Ref<Drawable>& background, const ruv::Ref<Drawable>& hScroll,
                        const ruv::Ref<Drawable>& hScrollKnob, const ruv::Ref<Drawable>& vScroll,
                        const ruv::Ref<Drawable>& vScrollKnob)
            : background(background), hScroll(hScroll), hScrollKnob(hScrollKnob), vScroll(vScroll),
              vScrollKnob(vScrollKnob) {}
        // Copies every part but the corner.
        ScrollPaneStyle(const ScrollPaneStyle& style)
            : Object(), background(style.background), hScroll(style.hScroll), hScrollKnob(style.hScrollKnob),
              vScroll(style.vScroll), vScrollKnob(style.vScrollKnob) {}
    };

    // An empty style.
    explicit SpecialScrollPane(const ruv::Ref<Actor>& widget);
    SpecialScrollPane(const ruv::Ref<Actor>& widget, const ruv::Ref<ruv::ui::Skin>& skin);
    SpecialScrollPane(const ruv::Ref<Actor>& widget, const ruv::Ref<ruv::ui::Skin>& skin, const ruv::String& name);
    // ArgumentError "style cannot be null." for none.
    SpecialScrollPane(const ruv::Ref<Actor>& widget, const ruv::Ref<ScrollPaneStyle>& style);
    ~SpecialScrollPane() override;

    virtual void resetFade();
    // Takes every other touch on the stage away (not this pane's drag).
    virtual void cancelTouchFocus();
    virtual void cancel();
    virtual void clamp();
    virtual void setStyle(const ruv::Ref<ScrollPaneStyle>& style);
    virtual const ruv::Ref<ScrollPaneStyle>& getStyle() const { return style; }
    virtual void fling(float flingTime, float velocityX, float velocityY);
    // ArgumentError "widget cannot be the ScrollPane." for the pane itself.
    virtual void setWidget(const ruv::Ref<Actor>& widget);
    virtual Actor* getWidget() const { return widget.get(); }
    virtual void scrollX(float pixelsX) { amountX = pixelsX; }
    virtual void scrollY(float pixelsY) { amountY = pixelsY; }
    virtual void visualScrollX(float pixelsX) { visualAmountX = pixelsX; }
    virtual void visualScrollY(float pixelsY) { visualAmountY = pixelsY; }
    virtual float getMouseWheelX();
    virtual float getMouseWheelY();
    virtual void setScrollX(float pixels);
    virtual float getScrollX() const { return amountX; }
    virtual void setScrollY(float pixels);
    virtual float getScrollY() const { return amountY; }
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
    virtual void scrollTo(float x, float y, float width, float height);
    virtual void scrollTo(float x, float y, float width, float height, bool centerHorizontal, bool centerVertical);
    virtual float getMaxX() const { return maxX; }
    virtual float getMaxY() const { return maxY; }
    virtual float getScrollBarHeight();
    virtual float getScrollBarWidth();
    virtual float getScrollWidth() const { return areaWidth; }
    virtual float getScrollHeight() const { return areaHeight; }
    virtual bool isScrollX() const { return scrollingX; }
    virtual bool isScrollY() const { return scrollingY; }
    // Takes effect at the next layout.
    virtual void setScrollingDisabled(bool x, bool y) {
        disableX = x;
        disableY = y;
    }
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
    virtual void setOverscroll(bool x, bool y) {
        overscrollX = x;
        overscrollY = y;
    }
    virtual void setupOverscroll(float distance, float speedMin, float speedMax) {
        overscrollDistance = distance;
        overscrollSpeedMin = speedMin;
        overscrollSpeedMax = speedMax;
    }
    virtual void setForceScroll(bool x, bool y) {
        forceScrollX = x;
        forceScrollY = y;
    }
    virtual bool isForceScrollX() const { return forceScrollX; }
    virtual bool isForceScrollY() const { return forceScrollY; }
    virtual void setFlingTime(float seconds) { flingTime = seconds; }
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
    virtual void setSmoothScrolling(bool smoothScrolling) { this->smoothScrolling = smoothScrolling; }
    virtual void setScrollbarsOnTop(bool scrollbarsOnTop);
    virtual bool getVariableSizeKnobs() const { return variableSizeKnobs; }
    virtual void setVariableSizeKnobs(bool variableSizeKnobs) { this->variableSizeKnobs = variableSizeKnobs; }
    virtual void setCancelTouchFocus(bool cancelTouchFocus) { cancelTouchFocusEnabled = cancelTouchFocus; }

    void layout() override;
    void act(float delta) override;
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;
    void drawDebug(ruv::graphics::ShapeRenderer& shapes) override;
    Actor* hit(float x, float y, bool touchable) override;
    float getPrefWidth() override;
    float getPrefHeight() override;
    float getMinWidth() override { return 0; }
    float getMinHeight() override { return 0; }
    // UnsupportedOperationError "Use ScrollPane#setWidget.".
    void addActor(const ruv::Ref<Actor>& actor) override;
    void addActorAt(int32_t index, const ruv::Ref<Actor>& actor) override;
    void addActorBefore(Actor* actorBefore, const ruv::Ref<Actor>& actor) override;
    void addActorAfter(Actor* actorAfter, const ruv::Ref<Actor>& actor) override;
    // False unless actor is the widget, which then leaves.
    bool removeActor(Actor* actor) override;
    bool removeActor(Actor* actor, bool unfocus) override;

    // Window, bars and knobs in pane coordinates, as of the last layout or draw.
    const ruv::math::Rectangle& getWidgetAreaBounds() const { return widgetAreaBounds; }
    const ruv::math::Rectangle& getHScrollBounds() const { return hScrollBounds; }
    const ruv::math::Rectangle& getHKnobBounds() const { return hKnobBounds; }
    const ruv::math::Rectangle& getVScrollBounds() const { return vScrollBounds; }
    const ruv::math::Rectangle& getVKnobBounds() const { return vKnobBounds; }
    float getFadeAlpha() const { return fadeAlpha; }
    float getFlingTimer() const { return flingTimer; }
    ruv::scene2d::utils::ActorGestureListener& getFlickScrollListener() { return *flickScrollListener; }

protected:
    // Where the widget stands for the drawn position; culling follows.
    void placeWidget();

private:
    class BarTouchListener;
    class FlickListener;

    void releaseCulling();

    ruv::Ref<ScrollPaneStyle> style;
    ruv::Ref<Actor> widget;
    ruv::math::Rectangle widgetAreaBounds, widgetCullingArea, scissorBounds;
    ruv::math::Rectangle hScrollBounds, hKnobBounds, vScrollBounds, vKnobBounds;
    bool widgetCulled = false;
    ruv::Ref<ruv::scene2d::utils::ActorGestureListener> flickScrollListener;

    // `scrollX` / `scrollY` in the field table; the operations take the names.
    bool scrollingX = false, scrollingY = false;
    float amountX = 0, amountY = 0;
    float visualAmountX = 0, visualAmountY = 0;
    float maxX = 0, maxY = 0;
    float areaWidth = 0, areaHeight = 0;
    bool touchScrollH = false, touchScrollV = false;
    ruv::math::Vector2 lastPoint;
    int32_t draggingPointer = -1;
    bool fadeScrollBars = true, smoothScrolling = true;
    float fadeAlpha = 0, fadeAlphaSeconds = 1, fadeDelay = 0, fadeDelaySeconds = 1;
    bool cancelTouchFocusEnabled = true;
    bool flickScroll = true;
    float velocityX = 0, velocityY = 0;
    float flingTimer = 0, flingTime = 1;
    bool overscrollX = true, overscrollY = true;
    float overscrollDistance = 50, overscrollSpeedMin = 30, overscrollSpeedMax = 200;
    bool forceScrollX = false, forceScrollY = false;
    bool disableX = false, disableY = false;
    bool clampEnabled = true;
    bool hScrollOnBottom = true, vScrollOnRight = true;
    bool scrollbarsOnTop = false;
    bool variableSizeKnobs = true;
};

}  // namespace velmoria::ui
