/*
 * Keeps two offsets per axis: a target (amountX, amountY) that input changes, and a shown value
 * (visualAmountX, visualAmountY) that act moves towards it. Three nested listeners turn knob
 * drags, track taps, pans, flings and wheel steps into target changes. layout decides which axes
 * scroll, sets maxX and maxY and sizes the tracks and knobs. act then advances the fade, the
 * fling, the glide and the spring-back. draw validates, places the widget from the shown value,
 * draws it clipped and paints the bars last. Limits and bar rectangles come from the last layout,
 * so code that needs fresh ones must validate first, as scrollTo does.
 */
#include "engine/ui/ScrollPane.h"

#include "engine/backend_ios/core/GestureDetector.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/Batch.h"
#include "engine/graphics/glutils/ShapeRenderer.h"
#include "engine/math/Interpolation.h"
#include "engine/math/MathUtils.h"
#include "engine/scene2d/Cullable.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/ActorGestureListener.h"
#include "engine/ui/Skin.h"
#include "engine/ui/WidgetClasses.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <cmath>

namespace ruv::ui {

using math::MathUtils;
using scene2d::InputEvent;

namespace {

// The value truncated toward zero, as a float (NaN gives 0, large values saturate).
float whole(float value) { return static_cast<float>(num::f2i(value)); }

[[noreturn]] void rejectAdd() { throw UnsupportedOperationError(String(u"Use ScrollPane#setWidget.")); }

// Without this check a null argument on an empty pane would compare equal to the null widget and
// count as a match in removeActor.
void checkActor(const scene2d::Actor* actor) {
    if (!actor) throw ArgumentError(String(u"actor cannot be null."));
}

// An absent drawable counts as 0, so a style with missing parts can still be measured.
float minWidthOf(const Ref<scene2d::utils::Drawable>& drawable) { return drawable ? drawable->getMinWidth() : 0; }

float minHeightOf(const Ref<scene2d::utils::Drawable>& drawable) { return drawable ? drawable->getMinHeight() : 0; }

}  // namespace

// Knob drags and track taps; a capture listener, so it sees touches before the widget.
class ScrollPane::BarTouchListener : public scene2d::InputListener {
public:
    explicit BarTouchListener(ScrollPane* pane) : pane(pane) {}

    // Returns true when it takes the touch. Only a knob hit records draggingPointer; a track tap
    // is also taken, but its later drag events are ignored because no pointer is recorded.
    bool touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override {
        ScrollPane& p = *pane;
        // One knob drag at a time: a second finger is refused until cancel puts -1 back.
        if (p.draggingPointer != -1) return false;
        if (pointer == 0 && button != 0) return false;
        // Scroll focus makes the stage send wheel events to this pane.
        if (scene2d::Stage* stage = p.getStage()) stage->setScrollFocus(&p);
        // With flick scrolling off the bars are shown before the test below, so a press on a faded
        // bar still works. With flick scrolling on, a faded bar stays hidden and the touch passes
        // through to the widget.
        if (!p.flickScroll) p.setScrollbarsVisible(true);
        if (p.fadeAlpha == 0) return false;
        if (p.scrollBarTouch && p.scrollingX && p.hScrollBounds.contains(x, y)) {
            // Stopped during the capture phase, so the widget under the bar never gets this touch.
            event.stop();
            p.setScrollbarsVisible(true);
            if (p.hKnobBounds.contains(x, y)) {
                p.lastPoint.set(x, y);
                // Remembers the knob's edge rather than the pointer, so grabbing the knob off its
                // centre does not make it jump.
                handlePosition = p.hKnobBounds.x;
                p.touchScrollH = true;
                p.draggingPointer = pointer;
                return true;
            }
            // A tap beside the knob pages by one window width, and setScrollX clamps the result:
            // with amountX 50 and a window of 200, a tap on the left asks for -150 and ends at 0.
            p.setScrollX(p.amountX + p.widgetArea.width * (x < p.hKnobBounds.x ? -1 : 1));
            return true;
        }
        if (p.scrollBarTouch && p.scrollingY && p.vScrollBounds.contains(x, y)) {
            event.stop();
            p.setScrollbarsVisible(true);
            if (p.vKnobBounds.contains(x, y)) {
                p.lastPoint.set(x, y);
                handlePosition = p.vKnobBounds.y;
                p.touchScrollV = true;
                p.draggingPointer = pointer;
                return true;
            }
            // A tap below the knob scrolls down.
            p.setScrollY(p.amountY + p.widgetArea.height * (y < p.vKnobBounds.y ? 1 : -1));
            return true;
        }
        return false;
    }

    // Other pointers may go up during a drag without ending it.
    void touchUp(InputEvent&, float, float, int32_t pointer, int32_t) override {
        if (pointer == pane->draggingPointer) pane->cancel();
    }

    void touchDragged(InputEvent&, float x, float y, int32_t pointer) override {
        ScrollPane& p = *pane;
        if (pointer != p.draggingPointer) return;
        if (p.touchScrollH) {
            // Unclamped: a pointer beyond the track must come back before the knob moves.
            handlePosition += x - p.lastPoint.x;
            // The knob's left edge may run from the track's start to its end less the knob width.
            // With a track at 10 of width 200 and a knob of 50, the edge stays within 10 to 160
            // and the travel is 150; an edge at 85 gives 0.5.
            const math::Rectangle& track = p.hScrollBounds;
            float position = num::fmin(track.x + track.width - p.hKnobBounds.width, num::fmax(track.x, handlePosition));
            float travel = track.width - p.hKnobBounds.width;
            // Travel is 0 when the knob fills its track; there is then nothing to scroll by and
            // nothing to divide by.
            if (travel != 0) p.setScrollPercentX((position - track.x) / travel);
        } else if (p.touchScrollV) {
            handlePosition += y - p.lastPoint.y;
            const math::Rectangle& track = p.vScrollBounds;
            float position =
                num::fmin(track.y + track.height - p.vKnobBounds.height, num::fmax(track.y, handlePosition));
            float travel = track.height - p.vKnobBounds.height;
            // Inverted because y grows upwards while amountY grows downwards: the knob at the top
            // of its track means 0, at the bottom 1.
            if (travel != 0) p.setScrollPercentY(1 - (position - track.y) / travel);
        } else {
            return;
        }
        // Updated even while the knob is pinned at an end, so handlePosition goes on counting the
        // pointer's full movement.
        p.lastPoint.set(x, y);
    }

    // Returns false so that the movement stays unhandled; it only keeps the bars awake.
    bool mouseMoved(InputEvent&, float, float) override {
        if (!pane->flickScroll) pane->setScrollbarsVisible(true);
        return false;
    }

private:
    // The listener lives in the pane's own list: a back link.
    ScrollPane* pane;
    // Unclamped knob edge in pane coordinates: x during a horizontal drag, y during a vertical
    // one. It has meaning only while a knob is dragged.
    float handlePosition = 0;
};

// Drags and flings anywhere on the pane.
class ScrollPane::FlickScrollListener : public scene2d::utils::ActorGestureListener {
public:
    explicit FlickScrollListener(ScrollPane* pane) : pane(pane) {}

    void pan(InputEvent&, float, float, float deltaX, float deltaY) override {
        ScrollPane& p = *pane;
        p.setScrollbarsVisible(true);
        // Movement along an axis that does not scroll is dropped here, so it neither shifts the
        // target nor counts as movement for the touch focus test below.
        if (!p.scrollingX) deltaX = 0;
        if (!p.scrollingY) deltaY = 0;
        // The content follows the finger: 10 to the right lowers amountX by 10, 10 upwards raises
        // amountY by 10. The fields are written directly, and clamp then passes the limited values
        // through scrollX and scrollY.
        p.amountX -= deltaX;
        p.amountY += deltaY;
        p.clamp();
        // The first real movement takes the touch away from buttons under the finger.
        if (p.cancelTouchFocusEnabled && (deltaX != 0 || deltaY != 0)) p.cancelTouchFocus();
    }

    void fling(InputEvent&, float velocityX, float velocityY, int32_t) override {
        ScrollPane& p = *pane;
        // Each axis needs a speed above 150 of its own, so a mostly vertical fling does not drift
        // sideways.
        float vx = std::abs(velocityX) > 150 && p.scrollingX ? velocityX : 0;
        // Negated because act subtracts both velocities: an upward fling of 300 is stored as -300
        // and so raises amountY.
        float vy = std::abs(velocityY) > 150 && p.scrollingY ? -velocityY : 0;
        if (vx == 0 && vy == 0) return;
        if (p.cancelTouchFocusEnabled) p.cancelTouchFocus();
        p.fling(p.flingTime, vx, vy);
    }

    bool handle(scene2d::Event& event) override {
        auto* inputEvent = dynamic_cast<InputEvent*>(&event);
        if (ActorGestureListener::handle(event)) {
            // Touching the pane stops a running fling at once, since act moves the target only
            // while the timer is above 0.
            if (inputEvent && inputEvent->getType() == InputEvent::Type::touchDown) pane->flingTimer = 0;
            return true;
        }
        // When the stage takes the touch focus away there is no normal touch up to rely on, so
        // drag and gesture state are cleared here.
        if (inputEvent && inputEvent->isTouchFocusCancel()) pane->cancel();
        return false;
    }

private:
    ScrollPane* pane;
};

// Wheel steps move the target only; with smooth scrolling on, act lets the view glide after it.
class ScrollPane::WheelListener : public scene2d::InputListener {
public:
    explicit WheelListener(ScrollPane* pane) : pane(pane) {}

    bool scrolled(InputEvent&, float, float, float scrollAmountX, float scrollAmountY) override {
        ScrollPane& p = *pane;
        p.setScrollbarsVisible(true);
        // Left unhandled when neither axis scrolls.
        if (!p.scrollingX && !p.scrollingY) return false;
        // A wheel of one axis drives the only scrolling axis.
        if (p.scrollingY) {
            // In a pane that scrolls only vertically, wheel amounts of (1, 0) scroll down by one
            // step. The value left in scrollAmountX does no harm, because maxX is 0 on an axis
            // that does not scroll.
            if (!p.scrollingX && scrollAmountY == 0) scrollAmountY = scrollAmountX;
        } else if (scrollAmountX == 0) {
            scrollAmountX = scrollAmountY;
        }
        // Both setters clamp to the content's ends, so the wheel cannot pull the content into the
        // overscroll zone.
        p.setScrollY(p.amountY + p.getMouseWheelY() * scrollAmountY);
        p.setScrollX(p.amountX + p.getMouseWheelX() * scrollAmountX);
        return true;
    }

private:
    ScrollPane* pane;
};

ScrollPane::ScrollPane(const Ref<Actor>& widget) : ScrollPane(widget, make<ScrollPaneStyle>()) {}

ScrollPane::ScrollPane(const Ref<Actor>& widget, const Ref<Skin>& skin)
    : ScrollPane(widget, skin->get<ScrollPaneStyle>()) {}

ScrollPane::ScrollPane(const Ref<Actor>& widget, const Ref<Skin>& skin, const String& styleName)
    : ScrollPane(widget, skin->get<ScrollPaneStyle>(styleName)) {}

// The flick listener is stored before it is added, because cancel, isPanning and act use it
// without a null check. It stays stored for the pane's whole life, even when flick scrolling is
// off. A null widget is accepted and leaves the pane empty.
ScrollPane::ScrollPane(const Ref<Actor>& widget, const Ref<ScrollPaneStyle>& style) {
    if (!style) throw ArgumentError(String(u"style cannot be null."));
    this->style = style;
    setActor(widget);
    setSize(150, 150);
    addCaptureListener();
    flickScrollListener = getFlickScrollListener();
    addListener(flickScrollListener);
    addScrollListener();
}

// The widget may outlive the pane through other references, while the culling rectangle is a
// member of the pane, so the link is cut here.
ScrollPane::~ScrollPane() {
    if (widget) releaseCulling(widget.get());
}

void ScrollPane::addCaptureListener() { WidgetGroup::addCaptureListener(make<BarTouchListener>(this)); }

Ref<scene2d::utils::ActorGestureListener> ScrollPane::getFlickScrollListener() {
    return make<FlickScrollListener>(this);
}

void ScrollPane::addScrollListener() { addListener(make<WheelListener>(this)); }

// fadeAlpha is counted in seconds left, not as 0 to 1. With the defaults the bars stay full for
// one second of delay, then lose their alpha over another second; draw turns the seconds into a
// fraction.
void ScrollPane::setScrollbarsVisible(bool visible) {
    if (visible) {
        fadeAlpha = fadeAlphaSeconds;
        fadeDelay = fadeDelaySeconds;
    } else {
        fadeAlpha = 0;
        fadeDelay = 0;
    }
}

// Sparing the flick listener lets the pan that triggered this go on. Off the stage nothing
// happens.
void ScrollPane::cancelTouchFocus() {
    if (scene2d::Stage* stage = getStage()) stage->cancelTouchFocusExcept(flickScrollListener.get(), this);
}

// Resets all drag state together: draggingPointer would otherwise block the next knob grab, and a
// touchScroll flag left set would keep the bars from fading.
void ScrollPane::cancel() {
    draggingPointer = -1;
    touchScrollH = false;
    touchScrollV = false;
    flickScrollListener->getGestureDetector().cancel();
}

bool ScrollPane::isPanning() const { return flickScrollListener->getGestureDetector().isPanning(); }

// With maxX 300 and a distance of 50 the target may run from -50 to 350, or from 0 to 300 where
// overscroll is off. With clamping off, the target is left as it is.
void ScrollPane::clamp() {
    if (!clampEnabled) return;
    scrollX(overscrollX ? MathUtils::clamp(amountX, -overscrollDistance, maxX + overscrollDistance)
                        : MathUtils::clamp(amountX, 0.0f, maxX));
    scrollY(overscrollY ? MathUtils::clamp(amountY, -overscrollDistance, maxY + overscrollDistance)
                        : MathUtils::clamp(amountY, 0.0f, maxY));
}

void ScrollPane::setStyle(const Ref<ScrollPaneStyle>& style) {
    if (!style) throw ArgumentError(String(u"style cannot be null."));
    this->style = style;
    // Insets and bar sizes feed the preferred size as well as the layout, so the parents must lay
    // out again too.
    invalidateHierarchy();
}

// Only arms the fling; act does the moving. Positive velocities lower the amounts, which is why
// the flick listener negates its vertical one.
void ScrollPane::fling(float flingTime, float velocityX, float velocityY) {
    flingTimer = flingTime;
    this->velocityX = velocityX;
    this->velocityY = velocityY;
}

// The flag limits the reset to culling set by this pane, so a widget that was never positioned
// here keeps whatever area it had.
void ScrollPane::releaseCulling(Actor* actor) {
    if (!widgetCulled) return;
    widgetCulled = false;
    if (auto* cullable = dynamic_cast<scene2d::Cullable*>(actor)) cullable->setCullingArea(nullptr);
}

// Null empties the pane. The base class methods are called by name because the pane's own
// removeActor would come back here and its addActor throws.
void ScrollPane::setActor(const Ref<Actor>& actor) {
    if (actor.get() == this) throw ArgumentError(String(u"widget cannot be the ScrollPane."));
    if (widget) {
        // Keeps the old widget alive until it has been released and removed.
        Ref<Actor> old = widget;
        releaseCulling(old.get());
        WidgetGroup::removeActor(old.get());
    }
    widget = actor;
    if (widget) WidgetGroup::addActor(widget);
}

// A quarter of the larger of 90% of the window and 10% of the scroll range, but at most one
// window. With a window of 200 and maxX 1000 the step is max(180, 100) / 4 = 45; with maxX 10000
// it is 250, cut to 200.
float ScrollPane::getMouseWheelX() {
    return std::min(widgetArea.width, std::max(widgetArea.width * 0.9f, maxX * 0.1f) / 4);
}

float ScrollPane::getMouseWheelY() {
    return std::min(widgetArea.height, std::max(widgetArea.height * 0.9f, maxY * 0.1f) / 4);
}

// Unlike scrollX, which stores any value, this keeps the target between 0 and maxX. maxX is 0
// until the first layout, so a position set before that is lost unless validate is called first.
void ScrollPane::setScrollX(float pixels) { scrollX(MathUtils::clamp(pixels, 0.0f, maxX)); }

void ScrollPane::setScrollY(float pixels) { scrollY(MathUtils::clamp(pixels, 0.0f, maxY)); }

// Without this call a new target is reached over several frames when smooth scrolling is on.
void ScrollPane::updateVisualScroll() {
    visualAmountX = amountX;
    visualAmountY = amountY;
}

// The clamp holds the knob at the end of its track while the content is pulled past its edge: -20
// of 100 gives 0, not -0.2.
float ScrollPane::getVisualScrollPercentX() const {
    if (maxX == 0) return 0;
    return MathUtils::clamp(visualAmountX / maxX, 0.0f, 1.0f);
}

float ScrollPane::getVisualScrollPercentY() const {
    if (maxY == 0) return 0;
    return MathUtils::clamp(visualAmountY / maxY, 0.0f, 1.0f);
}

// Based on the target, so it runs ahead of the visual percentage while the view glides.
float ScrollPane::getScrollPercentX() const {
    if (maxX == 0) return 0;
    return MathUtils::clamp(amountX / maxX, 0.0f, 1.0f);
}

void ScrollPane::setScrollPercentX(float percentX) { scrollX(maxX * MathUtils::clamp(percentX, 0.0f, 1.0f)); }

float ScrollPane::getScrollPercentY() const {
    if (maxY == 0) return 0;
    return MathUtils::clamp(amountY / maxY, 0.0f, 1.0f);
}

void ScrollPane::setScrollPercentY(float percentY) { scrollY(maxY * MathUtils::clamp(percentY, 0.0f, 1.0f)); }

void ScrollPane::setFlickScroll(bool flickScroll) {
    // Leaving early on an unchanged value avoids adding the same listener a second time.
    if (this->flickScroll == flickScroll) return;
    this->flickScroll = flickScroll;
    if (flickScroll)
        addListener(flickScrollListener);
    else
        removeListener(flickScrollListener);
    invalidate();
}

void ScrollPane::setFlickScrollTapSquareSize(float halfTapSquareSize) {
    flickScrollListener->getGestureDetector().setTapSquareSize(halfTapSquareSize);
}

void ScrollPane::scrollTo(float x, float y, float width, float height) { scrollTo(x, y, width, height, false, false); }

// Changes the target by the least amount that shows the rectangle, or centres it per axis on
// request. The view itself glides there in act when smooth scrolling is on.
void ScrollPane::scrollTo(float x, float y, float width, float height, bool centerHorizontal, bool centerVertical) {
    // maxX, maxY and the window size must be current before they are used below.
    validate();
    float target = amountX;
    if (centerHorizontal) {
        // For x 500, width 100 and a window of 200 this gives 450, so the window shows 450 to 650
        // with the rectangle's centre at 550.
        target = x - widgetArea.width / 2 + width / 2;
    } else {
        // From amountX 0 with a window of 200, a rectangle at 250 of width 50 ends at 300, so the
        // target becomes 100.
        if (x + width > target + widgetArea.width) target = x + width - widgetArea.width;
        // The left edge wins when the rectangle is wider than the window.
        if (x < target) target = x;
    }
    scrollX(MathUtils::clamp(target, 0.0f, maxX));

    target = amountY;
    // The amount at which the rectangle's lower edge meets the window's lower edge. Adding the
    // window height and subtracting the rectangle's height gives the amount at which the upper
    // edges meet. With maxY 300, a window of 200, y 400 and height 50, these are -100 and 50, so a
    // target of 120 is lowered to 50.
    float top = maxY - y;
    if (centerVertical) {
        target = top + widgetArea.height / 2 - height / 2;
    } else {
        if (target > top - height + widgetArea.height) target = top - height + widgetArea.height;
        // Tested second, so the lower edge wins when the rectangle is taller than the window.
        if (target < top) target = top;
    }
    scrollY(MathUtils::clamp(target, 0.0f, maxY));
}

// 0 while the axis does not scroll. layout measures the thickness itself, because it needs the
// value before it has settled which axes scroll.
float ScrollPane::getScrollBarHeight() {
    if (!scrollingX) return 0;
    return std::max(minHeightOf(style->hScrollKnob), minHeightOf(style->hScroll));
}

float ScrollPane::getScrollBarWidth() {
    if (!scrollingY) return 0;
    return std::max(minWidthOf(style->vScrollKnob), minWidthOf(style->vScroll));
}

// On a disabled axis layout gives the content the window's size, unless scrolling is forced the
// axis does not scroll, and its maximum is 0.
void ScrollPane::setScrollingDisabled(bool x, bool y) {
    disableX = x;
    disableY = y;
    invalidate();
}

void ScrollPane::setFadeScrollBars(bool fadeScrollBars) {
    if (this->fadeScrollBars == fadeScrollBars) return;
    this->fadeScrollBars = fadeScrollBars;
    // act no longer changes the alpha once fading is off, so bars that had already faded must be
    // brought back here.
    if (!fadeScrollBars) fadeAlpha = fadeAlphaSeconds;
    invalidate();
}

void ScrollPane::setScrollbarsOnTop(bool scrollbarsOnTop) {
    this->scrollbarsOnTop = scrollbarsOnTop;
    invalidate();
}

// Order matters: the fling moves the target before the view follows it, so both change in the same
// frame. The spring-back comes last, and the view picks up its change in the next frame.
void ScrollPane::act(float delta) {
    WidgetGroup::act(delta);

    bool panning = isPanning();
    bool animating = false;

    // Bars hold their alpha during a pan or a knob drag, and start counting down again once it
    // ends.
    if (fadeAlpha > 0 && fadeScrollBars && !panning && !touchScrollH && !touchScrollV) {
        fadeDelay -= delta;
        if (fadeDelay <= 0) fadeAlpha = std::max(0.0f, fadeAlpha - delta);
        animating = true;
    }

    if (flingTimer > 0) {
        // Repeated on each fling frame, which restarts the fade delay, so the bars begin to fade
        // only after the fling is over.
        setScrollbarsVisible(true);
        // The speed decays linearly to 0 over the fling.
        float alpha = flingTimer / flingTime;
        // With a velocity of 600, a fling time of 1, half of it left and a delta of 0.1, the
        // target moves by 600 * 0.5 * 0.1 = 30.
        amountX -= velocityX * alpha * delta;
        amountY -= velocityY * alpha * delta;
        clamp();
        // The exact comparison works because clamp has just set the value to this very limit.
        // Stopping here keeps the fling from pressing against the end while the content springs
        // back.
        if (amountX == -overscrollDistance || amountX >= maxX + overscrollDistance) velocityX = 0;
        if (amountY == -overscrollDistance || amountY >= maxY + overscrollDistance) velocityY = 0;
        flingTimer -= delta;
        if (flingTimer <= 0) {
            velocityX = 0;
            velocityY = 0;
        }
        animating = true;
    }

    // A fine-grained knob drag makes the view follow the knob at once.
    bool coarseH = !touchScrollH ||
                   (scrollingX && maxX / (hScrollBounds.width - hKnobBounds.width) > widgetArea.width * 0.1f);
    // Compares the content pixels moved per pixel of knob travel with a tenth of the window. For a
    // window of 200, a track of 200 and a knob of 50, maxY 1500 gives 10 and the view follows at
    // once; maxY 6000 gives 40, which is above 20, so the view glides.
    bool coarseV = !touchScrollV ||
                   (scrollingY && maxY / (vScrollBounds.height - vKnobBounds.height) > widgetArea.height * 0.1f);
    // During a fling or a pan the target already moves smoothly, and gliding would make the
    // content lag behind the finger.
    if (smoothScrolling && flingTimer <= 0 && !panning && coarseH && coarseV) {
        if (visualAmountX != amountX) {
            // Seven times the remaining distance per second, but at least 200 pixels per second.
            // With a delta of 0.02, a distance of 100 gives a step of 14 and a distance of 10
            // gives 4. The min and max below stop exactly on the target, which ends the glide.
            float step = std::max(200 * delta, std::abs(amountX - visualAmountX) * 7 * delta);
            if (visualAmountX < amountX)
                visualScrollX(std::min(amountX, visualAmountX + step));
            else
                visualScrollX(std::max(amountX, visualAmountX - step));
            animating = true;
        }
        if (visualAmountY != amountY) {
            float step = std::max(200 * delta, std::abs(amountY - visualAmountY) * 7 * delta);
            if (visualAmountY < amountY)
                visualScrollY(std::min(amountY, visualAmountY + step));
            else
                visualScrollY(std::max(amountY, visualAmountY - step));
            animating = true;
        }
    } else {
        if (visualAmountX != amountX) visualScrollX(amountX);
        if (visualAmountY != amountY) visualScrollY(amountY);
    }

    // While the finger still pans, the content stays where it was pulled.
    if (!panning) {
        float speedRange = overscrollSpeedMax - overscrollSpeedMin;
        if (overscrollX && scrollingX) {
            if (amountX < 0) {
                setScrollbarsVisible(true);
                // The pull back is faster the further out the content is: with the defaults, 25 of
                // 50 pixels out gives 30 + 170 * 25 / 50 = 115 pixels per second.
                amountX += (overscrollSpeedMin + speedRange * -amountX / overscrollDistance) * delta;
                // A step that crosses the edge lands exactly on it, so the content does not swing
                // back and forth.
                if (amountX > 0) scrollX(0);
                animating = true;
            } else if (amountX > maxX) {
                setScrollbarsVisible(true);
                amountX -= (overscrollSpeedMin + speedRange * (amountX - maxX) / overscrollDistance) * delta;
                if (amountX < maxX) scrollX(maxX);
                animating = true;
            }
        }
        if (overscrollY && scrollingY) {
            if (amountY < 0) {
                setScrollbarsVisible(true);
                amountY += (overscrollSpeedMin + speedRange * -amountY / overscrollDistance) * delta;
                if (amountY > 0) scrollY(0);
                animating = true;
            } else if (amountY > maxY) {
                setScrollbarsVisible(true);
                amountY -= (overscrollSpeedMin + speedRange * (amountY - maxY) / overscrollDistance) * delta;
                if (amountY < maxY) scrollY(maxY);
                animating = true;
            }
        }
    }

    // When the platform draws only on request, an animation would stall without asking for the
    // next frame. Nothing is asked for once all movement has ended.
    if (animating) {
        scene2d::Stage* stage = getStage();
        if (stage && stage->getActionsRequestRendering() && backend::Ruv::graphics)
            backend::Ruv::graphics->requestRendering();
    }
}

void ScrollPane::layout() {
    const ScrollPaneStyle& s = *style;
    float padLeft = 0, padRight = 0, padTop = 0, padBottom = 0;
    if (s.background) {
        padLeft = s.background->getLeftWidth();
        padRight = s.background->getRightWidth();
        padTop = s.background->getTopHeight();
        padBottom = s.background->getBottomHeight();
    }
    float width = getWidth(), height = getHeight();
    widgetArea.set(padLeft, padBottom, width - padLeft - padRight, height - padTop - padBottom);
    if (!widget) return;

    // Measured whether or not the bars will show, since the choice below depends on the space they
    // would take.
    float barHeight = std::max(minHeightOf(s.hScrollKnob), minHeightOf(s.hScroll));
    float barWidth = std::max(minWidthOf(s.vScrollKnob), minWidthOf(s.vScroll));

    auto* layoutWidget = dynamic_cast<Layout*>(widget.get());
    // A widget that is not a Layout counts with its current size, and is not resized at the end
    // either.
    float contentWidth = layoutWidget ? layoutWidget->getPrefWidth() : widget->getWidth();
    float contentHeight = layoutWidget ? layoutWidget->getPrefHeight() : widget->getHeight();

    // Forcing wins over disabling, and makes an axis count as scrolling even when the content
    // fits.
    scrollingX = forceScrollX || (contentWidth > widgetArea.width && !disableX);
    scrollingY = forceScrollY || (contentHeight > widgetArea.height && !disableY);

    if (!scrollbarsOnTop) {
        // The vertical bar first: its width can make the horizontal bar necessary,
        // whose height can then bring in the vertical bar; no further pass.
        if (scrollingY) {
            widgetArea.width -= barWidth;
            if (!vScrollOnRight) widgetArea.x += barWidth;
            // With a window of 200 by 200, bars of 10 and content of 195 by 300, the vertical bar
            // leaves a width of 190; 195 no longer fits, so the horizontal bar appears as well.
            if (!scrollingX && contentWidth > widgetArea.width && !disableX) scrollingX = true;
        }
        if (scrollingX) {
            widgetArea.height -= barHeight;
            if (hScrollOnBottom) widgetArea.y += barHeight;
            // The mirrored case: content of 300 by 195 brings in the horizontal bar, which leaves
            // a height of 190 and so calls for the vertical one.
            if (!scrollingY && contentHeight > widgetArea.height && !disableY) {
                scrollingY = true;
                widgetArea.width -= barWidth;
                if (!vScrollOnRight) widgetArea.x += barWidth;
            }
        }
    }

    // Never smaller than the window.
    contentWidth = disableX ? widgetArea.width : std::max(widgetArea.width, contentWidth);
    contentHeight = disableY ? widgetArea.height : std::max(widgetArea.height, contentHeight);

    // Cannot be negative, because the content size was raised to at least the window's size.
    maxX = contentWidth - widgetArea.width;
    maxY = contentHeight - widgetArea.height;
    // Brings an old target back inside when the content shrinks: with a window of 200, going from
    // 500 to 300 lowers maxX to 100, so a target of 250 becomes 100.
    scrollX(MathUtils::clamp(amountX, 0.0f, maxX));
    scrollY(MathUtils::clamp(amountY, 0.0f, maxY));

    if (scrollingX) {
        if (s.hScrollKnob) {
            float trackX = scrollbarsOnTop ? padLeft : widgetArea.x;
            float trackY = hScrollOnBottom ? padBottom : height - padTop - barHeight;
            hScrollBounds.set(trackX, trackY, widgetArea.width, barHeight);
            if (scrollingY && scrollbarsOnTop) {
                // Bars on top did not shrink the window, so the track gives up the corner where
                // the two bars would cross.
                hScrollBounds.width -= barWidth;
                if (!vScrollOnRight) hScrollBounds.x += barWidth;
            }
            if (variableSizeKnobs)
                hKnobBounds.width = std::max(s.hScrollKnob->getMinWidth(),
                                             whole(hScrollBounds.width * widgetArea.width / contentWidth));
            else
                hKnobBounds.width = s.hScrollKnob->getMinWidth();
            // A knob wider than the whole content is given no width, and drawScrollBars then
            // leaves out the bar, track included.
            if (hKnobBounds.width > contentWidth) hKnobBounds.width = 0;
            hKnobBounds.height = s.hScrollKnob->getMinHeight();
            // Placed from the target in whole pixels. draw places it again from the shown value,
            // so the knob moves along with the view.
            hKnobBounds.x = hScrollBounds.x + whole((hScrollBounds.width - hKnobBounds.width) * getScrollPercentX());
            hKnobBounds.y = hScrollBounds.y;
        } else {
            // Without a knob drawable the empty bounds make drawScrollBars skip this bar, even if
            // the style has a track.
            hScrollBounds.set(0, 0, 0, 0);
            hKnobBounds.set(0, 0, 0, 0);
        }
    }
    if (scrollingY) {
        if (s.vScrollKnob) {
            float trackX = vScrollOnRight ? width - padRight - barWidth : padLeft;
            float trackY = scrollbarsOnTop ? padBottom : widgetArea.y;
            vScrollBounds.set(trackX, trackY, barWidth, widgetArea.height);
            if (scrollingX && scrollbarsOnTop) {
                vScrollBounds.height -= barHeight;
                if (hScrollOnBottom) vScrollBounds.y += barHeight;
            }
            vKnobBounds.width = s.vScrollKnob->getMinWidth();
            // In proportion to the visible share: a track of 200 showing 200 of 800 pixels gets a
            // knob of 50, but never one smaller than the drawable's minimum.
            if (variableSizeKnobs)
                vKnobBounds.height = std::max(s.vScrollKnob->getMinHeight(),
                                              whole(vScrollBounds.height * widgetArea.height / contentHeight));
            else
                vKnobBounds.height = s.vScrollKnob->getMinHeight();
            if (vKnobBounds.height > contentHeight) vKnobBounds.height = 0;
            vKnobBounds.x = vScrollOnRight ? width - padRight - s.vScrollKnob->getMinWidth() : padLeft;
            // At the top of the track while amountY is 0.
            vKnobBounds.y =
                vScrollBounds.y + whole((vScrollBounds.height - vKnobBounds.height) * (1 - getScrollPercentY()));
        } else {
            vScrollBounds.set(0, 0, 0, 0);
            vKnobBounds.set(0, 0, 0, 0);
        }
    }

    updateWidgetPosition();
    if (layoutWidget) {
        // The size must be set before validate, so that the widget lays out its own children in
        // the final space.
        widget->setSize(contentWidth, contentHeight);
        layoutWidget->validate();
    }
}

// Needs a widget; both callers return early without one. Uses the shown scroll, cut to whole
// pixels.
void ScrollPane::updateWidgetPosition() {
    float x = widgetArea.x - (scrollingX ? whole(visualAmountX) : 0);
    // The widget's origin is its lower left corner, so at scroll 0 it hangs maxY below the
    // window's lower edge, which lines up the two top edges. Scrolling down raises it.
    float y = widgetArea.y - whole(scrollingY ? maxY - visualAmountY : maxY);
    widget->setPosition(x, y);
    // A table of many rows then draws only the rows inside the window.
    if (auto* cullable = dynamic_cast<scene2d::Cullable*>(widget.get())) {
        // The window in the widget's own coordinates: with the window at 10 and the widget at -90,
        // the visible part starts at 100. It is handed over on each call because it shifts with
        // each scroll step.
        widgetCullingArea.set(widgetArea.x - x, widgetArea.y - y, widgetArea.width, widgetArea.height);
        cullable->setCullingArea(&widgetCullingArea);
        widgetCulled = true;
    }
}

void ScrollPane::draw(g2d::Batch& batch, float parentAlpha) {
    if (!widget) return;
    // A child's draw may drop the widget; keep it for this frame.
    Ref<Actor> held = widget;
    // May run layout, so it must come before the bounds below are read.
    validate();
    applyTransform(batch, computeTransform());

    if (scrollingX)
        hKnobBounds.x =
            hScrollBounds.x + whole((hScrollBounds.width - hKnobBounds.width) * getVisualScrollPercentX());
    if (scrollingY)
        vKnobBounds.y =
            vScrollBounds.y + whole((vScrollBounds.height - vKnobBounds.height) * (1 - getVisualScrollPercentY()));
    // Repeated here because the shown scroll can change between layouts without invalidating the
    // pane.
    updateWidgetPosition();

    const graphics::Color& c = getColor();
    float alpha = c.a * parentAlpha;
    if (style->background) {
        batch.setColor(c.r, c.g, c.b, alpha);
        style->background->draw(batch, 0, 0, getWidth(), getHeight());
    }

    // Batched drawing is clipped when it is flushed, not when it is queued. Flushing here keeps
    // the background out of the clip, and the flush after the children keeps them inside it.
    batch.flush();
    // On false there is nothing to draw inside the window, and clipEnd must not be called.
    if (clipBegin(widgetArea.x, widgetArea.y, widgetArea.width, widgetArea.height)) {
        drawChildren(batch, parentAlpha);
        batch.flush();
        clipEnd();
    }

    batch.setColor(c.r, c.g, c.b, alpha);
    // Turns the remaining seconds into a fraction and eases it. The bars are multiplied by this,
    // the background and the widget are not.
    if (fadeScrollBars) alpha *= math::Interpolation::fade.apply(fadeAlpha / fadeAlphaSeconds);
    drawScrollBars(batch, c.r, c.g, c.b, alpha);
    resetTransform(batch);
}

void ScrollPane::drawScrollBars(g2d::Batch& batch, float r, float g, float b, float a) {
    if (a <= 0) return;
    batch.setColor(r, g, b, a);
    const ScrollPaneStyle& s = *style;
    // A knob of size 0 marks a bar that layout decided not to show.
    bool x = scrollingX && hKnobBounds.width > 0;
    bool y = scrollingY && vKnobBounds.height > 0;
    if (x && y && s.corner)
        s.corner->draw(batch, hScrollBounds.x + hScrollBounds.width, hScrollBounds.y, vScrollBounds.width,
                       vScrollBounds.y);
    if (x) {
        if (s.hScroll)
            s.hScroll->draw(batch, hScrollBounds.x, hScrollBounds.y, hScrollBounds.width, hScrollBounds.height);
        if (s.hScrollKnob)
            s.hScrollKnob->draw(batch, hKnobBounds.x, hKnobBounds.y, hKnobBounds.width, hKnobBounds.height);
    }
    if (y) {
        if (s.vScroll)
            s.vScroll->draw(batch, vScrollBounds.x, vScrollBounds.y, vScrollBounds.width, vScrollBounds.height);
        if (s.vScrollKnob)
            s.vScrollKnob->draw(batch, vKnobBounds.x, vKnobBounds.y, vKnobBounds.width, vKnobBounds.height);
    }
}

void ScrollPane::drawDebug(graphics::ShapeRenderer& shapes) {
    drawDebugBounds(shapes);
    applyTransform(shapes, computeTransform());
    if (clipBegin(widgetArea.x, widgetArea.y, widgetArea.width, widgetArea.height)) {
        drawDebugChildren(shapes);
        // Flushed before the clip ends, so the children's outlines are cut at the window like the
        // children themselves.
        shapes.flush();
        clipEnd();
    }
    resetTransform(shapes);
}

scene2d::Actor* ScrollPane::hit(float x, float y, bool touchable) {
    // Parts of the widget that are scrolled outside the pane must not receive touches.
    if (x < 0 || x >= getWidth() || y < 0 || y >= getHeight()) return nullptr;
    if (touchable && getTouchable() == scene2d::Touchable::enabled && isVisible()) {
        // A dragged knob keeps its track even when the widget lies under it.
        if (scrollingX && touchScrollH && hScrollBounds.contains(x, y)) return this;
        if (scrollingY && touchScrollV && vScrollBounds.contains(x, y)) return this;
    }
    return WidgetGroup::hit(x, y, touchable);
}

// The four add methods refuse so that the pane keeps at most the one child that setActor puts in.
void ScrollPane::addActor(const Ref<Actor>&) { rejectAdd(); }

void ScrollPane::addActorAt(int32_t, const Ref<Actor>&) { rejectAdd(); }

void ScrollPane::addActorBefore(Actor*, const Ref<Actor>&) { rejectAdd(); }

void ScrollPane::addActorAfter(Actor*, const Ref<Actor>&) { rejectAdd(); }

bool ScrollPane::removeActor(Actor* actor) {
    checkActor(actor);
    if (actor != widget.get()) return false;
    // Goes through setActor so that culling is released and the widget field is cleared as well.
    setActor(nullptr);
    return true;
}

bool ScrollPane::removeActor(Actor* actor, bool unfocus) {
    checkActor(actor);
    if (actor != widget.get()) return false;
    // Keeps the actor alive after the widget field is cleared, since the base class still needs
    // it.
    Ref<Actor> old = widget;
    releaseCulling(old.get());
    widget = nullptr;
    return WidgetGroup::removeActor(actor, unfocus);
}

Ref<scene2d::Actor> ScrollPane::removeActorAt(int32_t index, bool unfocus) {
    // The base class finds the actor by its index, so only its result tells whether the widget was
    // the one removed.
    Ref<Actor> actor = WidgetGroup::removeActorAt(index, unfocus);
    if (actor && actor == widget) {
        releaseCulling(actor.get());
        widget = nullptr;
    }
    return actor;
}

// Content plus insets, at least the background's minimum, then the vertical bar if the last layout
// needed one. Content of 100, insets of 5 and 5, a minimum of 150 and a bar of 10 give 160.
float ScrollPane::getPrefWidth() {
    float width = 0;
    if (auto* layout = dynamic_cast<Layout*>(widget.get()))
        width = layout->getPrefWidth();
    else if (widget)
        width = widget->getWidth();
    if (const Ref<Drawable>& background = style->background)
        width = std::max(width + background->getLeftWidth() + background->getRightWidth(),
                         background->getMinWidth());
    if (scrollingY) width += std::max(minWidthOf(style->vScrollKnob), minWidthOf(style->vScroll));
    return width;
}

float ScrollPane::getPrefHeight() {
    float height = 0;
    if (auto* layout = dynamic_cast<Layout*>(widget.get()))
        height = layout->getPrefHeight();
    else if (widget)
        height = widget->getHeight();
    if (const Ref<Drawable>& background = style->background)
        height = std::max(height + background->getTopHeight() + background->getBottomHeight(),
                          background->getMinHeight());
    // The horizontal bar adds to the height, so this depends on scrollingX, not on scrollingY.
    if (scrollingX) height += std::max(minHeightOf(style->hScrollKnob), minHeightOf(style->hScroll));
    return height;
}

void registerScrollPaneClasses() {
    detail::registerActorBases();
    using Style = ScrollPane::ScrollPaneStyle;
    // The field names are the keys by which a skin file sets the style's drawables, so renaming
    // one breaks the skins that use it.
    utils::reflect::define<Style>(u"ruv.ui.ScrollPane$ScrollPaneStyle")
        .ctor()
        .field(u"background", &Style::background)
        .field(u"corner", &Style::corner)
        .field(u"hScroll", &Style::hScroll)
        .field(u"hScrollKnob", &Style::hScrollKnob)
        .field(u"vScroll", &Style::vScroll)
        .field(u"vScrollKnob", &Style::vScrollKnob);
    detail::defineStyledWidget<ScrollPane, WidgetGroup>(u"ruv.ui.ScrollPane");
}

}  // namespace ruv::ui
