/*
 * Keeps one child in a group and works out its bounds from layout values, paddings, fill fractions
 * and alignment bits. The setters only store these settings; the size getters combine them for the
 * parent, and layout turns them into the child's position and size. The actor field and the
 * group's child list must name the same child, so adding goes through setActor alone and the
 * removal methods also clear the field. Drawing validates first, then takes a plain path or a
 * transformed one, and clipping exists only on the transformed path.
 */
#include "engine/ui/Container.h"

#include "engine/g2d/Batch.h"
#include "engine/graphics/glutils/ShapeRenderer.h"
#include "engine/math/Rectangle.h"
#include "engine/scene2d/Cullable.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Layout.h"
#include "engine/utils/Align.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>

namespace ruv::ui {

using utils::Align;

using scene2d::Actor;

namespace {

// A Value argument that must not be null.
const Ref<Value>& requiredValue(const Ref<Value>& value, const char16_t* message) {
    // The setters call this before they assign anything, so a null argument throws and leaves the
    // container's earlier settings whole.
    if (!value) throw ArgumentError(String(message));
    return value;
}

// The float setters wrap their number here and pass it to the Value overloads, so both kinds of
// setting are stored and read the same way.
Ref<Value> fixedValue(float value) { return Value::Fixed::valueOf(value); }

float containerRound(float value) { return static_cast<float>(num::round(value)); }

}  // namespace

// Touches are meant for the child, not the container itself. With the transform off, draw takes
// its cheaper path until setClip switches it on.
Container<Actor>::Container() {
    setTouchable(scene2d::Touchable::childrenOnly);
    setTransform(false);
}

Container<Actor>::Container(const Ref<Actor>& child) : Container() { setActor(child); }

// --- the child ---

void Container<Actor>::setActor(const Ref<Actor>& newActor) {
    if (newActor.get() == this) throw ArgumentError(String(u"actor cannot be the Container."));
    // Setting the present child again, or null on an empty container, changes nothing.
    if (newActor == actor) return;
    // The base version is named on purpose: this class's removeActor calls setActor(nullptr),
    // which would come back here without end.
    if (actor) WidgetGroup::removeActor(actor.get());
    actor = newActor;
    // The inherited addActor is needed because the override below throws.
    if (newActor) WidgetGroup::addActor(newActor);
}

// The four add methods refuse, since a child added through them would be in the group but not in
// the actor field, and layout would not see it.
void Container<Actor>::addActor(const Ref<Actor>&) { throw UnsupportedOperationError(String(u"Use Container#setActor.")); }

void Container<Actor>::addActorAt(int32_t, const Ref<Actor>&) {
    throw UnsupportedOperationError(String(u"Use Container#setActor."));
}

void Container<Actor>::addActorBefore(Actor*, const Ref<Actor>&) {
    throw UnsupportedOperationError(String(u"Use Container#setActor."));
}

void Container<Actor>::addActorAfter(Actor*, const Ref<Actor>&) {
    throw UnsupportedOperationError(String(u"Use Container#setActor."));
}

bool Container<Actor>::removeActor(Actor* child) {
    // Without this check, a null argument would equal the null actor of an empty container and be
    // reported as removed.
    if (!child) throw ArgumentError(String(u"actor cannot be null."));
    if (child != actor.get()) return false;
    setActor(nullptr);
    return true;
}

// Unlike the form above, this one does not go through setActor, because it has to hand unfocus on
// to the group.
bool Container<Actor>::removeActor(Actor* child, bool unfocus) {
    if (!child) throw ArgumentError(String(u"actor cannot be null."));
    if (child != actor.get()) return false;
    // The group's removal may drop the last other reference to the child.
    Ref<Actor> keep = std::move(actor);
    return WidgetGroup::removeActor(child, unfocus);
}

Ref<Actor> Container<Actor>::removeActorAt(int32_t index, bool unfocus) {
    // The local reference keeps the child alive for the caller after the field is cleared.
    Ref<Actor> removed = WidgetGroup::removeActorAt(index, unfocus);
    if (removed == actor) actor = nullptr;
    return removed;
}

// --- sizes, paddings, fill and alignment ---

Container<Actor>& Container<Actor>::size(const Ref<Value>& value) {
    requiredValue(value, u"size cannot be null.");
    // With minimum, preferred and maximum equal, the size is pinned whatever the space or fill.
    // For size(50) in a padded area 30 wide, layout first takes min(50, 30) = 30, then the minimum
    // lifts it to 50, so the child overflows.
    minWidthValue = minHeightValue = prefWidthValue = prefHeightValue = maxWidthValue = maxHeightValue = value;
    return *this;
}

Container<Actor>& Container<Actor>::size(const Ref<Value>& w, const Ref<Value>& h) {
    requiredValue(w, u"width cannot be null.");
    requiredValue(h, u"height cannot be null.");
    minWidthValue = prefWidthValue = maxWidthValue = w;
    minHeightValue = prefHeightValue = maxHeightValue = h;
    return *this;
}

Container<Actor>& Container<Actor>::size(float value) { return size(fixedValue(value)); }

Container<Actor>& Container<Actor>::size(float w, float h) { return size(fixedValue(w), fixedValue(h)); }

// Pins the horizontal axis only; the three height values stay as they were.
Container<Actor>& Container<Actor>::width(const Ref<Value>& w) {
    requiredValue(w, u"width cannot be null.");
    minWidthValue = prefWidthValue = maxWidthValue = w;
    return *this;
}

Container<Actor>& Container<Actor>::width(float w) { return width(fixedValue(w)); }

Container<Actor>& Container<Actor>::height(const Ref<Value>& h) {
    requiredValue(h, u"height cannot be null.");
    minHeightValue = prefHeightValue = maxHeightValue = h;
    return *this;
}

Container<Actor>& Container<Actor>::height(float h) { return height(fixedValue(h)); }

// A minimum wins over the space available: layout enlarges the child to it even beyond the padded
// area.
Container<Actor>& Container<Actor>::minSize(const Ref<Value>& value) {
    requiredValue(value, u"size cannot be null.");
    minWidthValue = minHeightValue = value;
    return *this;
}

Container<Actor>& Container<Actor>::minSize(const Ref<Value>& w, const Ref<Value>& h) {
    requiredValue(w, u"width cannot be null.");
    requiredValue(h, u"height cannot be null.");
    minWidthValue = w;
    minHeightValue = h;
    return *this;
}

Container<Actor>& Container<Actor>::minWidth(const Ref<Value>& w) {
    minWidthValue = requiredValue(w, u"minWidth cannot be null.");
    return *this;
}

Container<Actor>& Container<Actor>::minHeight(const Ref<Value>& h) {
    minHeightValue = requiredValue(h, u"minHeight cannot be null.");
    return *this;
}

Container<Actor>& Container<Actor>::minSize(float value) { return minSize(fixedValue(value)); }
Container<Actor>& Container<Actor>::minSize(float w, float h) { return minSize(fixedValue(w), fixedValue(h)); }
Container<Actor>& Container<Actor>::minWidth(float w) { return minWidth(fixedValue(w)); }
Container<Actor>& Container<Actor>::minHeight(float h) { return minHeight(fixedValue(h)); }

// In layout the preferred size matters only on an axis whose fill is 0, but getPrefWidth and
// getPrefHeight report it to the parent in either case.
Container<Actor>& Container<Actor>::prefSize(const Ref<Value>& value) {
    requiredValue(value, u"size cannot be null.");
    prefWidthValue = prefHeightValue = value;
    return *this;
}

Container<Actor>& Container<Actor>::prefSize(const Ref<Value>& w, const Ref<Value>& h) {
    requiredValue(w, u"width cannot be null.");
    requiredValue(h, u"height cannot be null.");
    prefWidthValue = w;
    prefHeightValue = h;
    return *this;
}

Container<Actor>& Container<Actor>::prefWidth(const Ref<Value>& w) {
    prefWidthValue = requiredValue(w, u"prefWidth cannot be null.");
    return *this;
}

Container<Actor>& Container<Actor>::prefHeight(const Ref<Value>& h) {
    prefHeightValue = requiredValue(h, u"prefHeight cannot be null.");
    return *this;
}

Container<Actor>& Container<Actor>::prefSize(float w, float h) { return prefSize(fixedValue(w), fixedValue(h)); }
Container<Actor>& Container<Actor>::prefSize(float value) { return prefSize(fixedValue(value)); }
Container<Actor>& Container<Actor>::prefWidth(float w) { return prefWidth(fixedValue(w)); }
Container<Actor>& Container<Actor>::prefHeight(float h) { return prefHeight(fixedValue(h)); }

// A maximum of 0, the default, means no limit, so maxSize(0) lifts an earlier one.
Container<Actor>& Container<Actor>::maxSize(const Ref<Value>& value) {
    requiredValue(value, u"size cannot be null.");
    maxWidthValue = maxHeightValue = value;
    return *this;
}

Container<Actor>& Container<Actor>::maxSize(const Ref<Value>& w, const Ref<Value>& h) {
    requiredValue(w, u"width cannot be null.");
    requiredValue(h, u"height cannot be null.");
    maxWidthValue = w;
    maxHeightValue = h;
    return *this;
}

Container<Actor>& Container<Actor>::maxWidth(const Ref<Value>& w) {
    maxWidthValue = requiredValue(w, u"maxWidth cannot be null.");
    return *this;
}

Container<Actor>& Container<Actor>::maxHeight(const Ref<Value>& h) {
    maxHeightValue = requiredValue(h, u"maxHeight cannot be null.");
    return *this;
}

Container<Actor>& Container<Actor>::maxSize(float value) { return maxSize(fixedValue(value)); }
Container<Actor>& Container<Actor>::maxSize(float w, float h) { return maxSize(fixedValue(w), fixedValue(h)); }
Container<Actor>& Container<Actor>::maxWidth(float w) { return maxWidth(fixedValue(w)); }
Container<Actor>& Container<Actor>::maxHeight(float h) { return maxHeight(fixedValue(h)); }

Container<Actor>& Container<Actor>::pad(const Ref<Value>& value) {
    requiredValue(value, u"pad cannot be null.");
    padTopValue = padLeftValue = padBottomValue = padRightValue = value;
    return *this;
}

// The order is top, left, bottom, right, in the float overload too.
Container<Actor>& Container<Actor>::pad(const Ref<Value>& top, const Ref<Value>& left, const Ref<Value>& bottom,
                          const Ref<Value>& right) {
    requiredValue(top, u"top cannot be null.");
    requiredValue(left, u"left cannot be null.");
    requiredValue(bottom, u"bottom cannot be null.");
    requiredValue(right, u"right cannot be null.");
    padTopValue = top;
    padLeftValue = left;
    padBottomValue = bottom;
    padRightValue = right;
    return *this;
}

Container<Actor>& Container<Actor>::padTop(const Ref<Value>& value) {
    padTopValue = requiredValue(value, u"padTop cannot be null.");
    return *this;
}

Container<Actor>& Container<Actor>::padLeft(const Ref<Value>& value) {
    padLeftValue = requiredValue(value, u"padLeft cannot be null.");
    return *this;
}

Container<Actor>& Container<Actor>::padBottom(const Ref<Value>& value) {
    padBottomValue = requiredValue(value, u"padBottom cannot be null.");
    return *this;
}

Container<Actor>& Container<Actor>::padRight(const Ref<Value>& value) {
    padRightValue = requiredValue(value, u"padRight cannot be null.");
    return *this;
}

Container<Actor>& Container<Actor>::pad(float value) { return pad(fixedValue(value)); }

Container<Actor>& Container<Actor>::pad(float top, float left, float bottom, float right) {
    return pad(fixedValue(top), fixedValue(left), fixedValue(bottom), fixedValue(right));
}

Container<Actor>& Container<Actor>::padTop(float value) { return padTop(fixedValue(value)); }
Container<Actor>& Container<Actor>::padLeft(float value) { return padLeft(fixedValue(value)); }
Container<Actor>& Container<Actor>::padBottom(float value) { return padBottom(fixedValue(value)); }
Container<Actor>& Container<Actor>::padRight(float value) { return padRight(fixedValue(value)); }

Container<Actor>& Container<Actor>::fill() { return fill(1.0f, 1.0f); }

Container<Actor>& Container<Actor>::fillX() {
    fillXValue = 1;
    return *this;
}

Container<Actor>& Container<Actor>::fillY() {
    fillYValue = 1;
    return *this;
}

// Each fraction is a share of the padded area, and 0 returns that axis to the preferred size. With
// fill(0.5, 0) and a padded area 180 wide, the child is 90 wide before its limits and keeps its
// preferred height, if that fits.
Container<Actor>& Container<Actor>::fill(float x, float y) {
    fillXValue = x;
    fillYValue = y;
    return *this;
}

Container<Actor>& Container<Actor>::fill(bool x, bool y) { return fill(x ? 1.0f : 0.0f, y ? 1.0f : 0.0f); }

Container<Actor>& Container<Actor>::fill(bool both) { return fill(both, both); }

// Replaces the whole mask, while top, left, bottom and right each change one axis and keep the
// other. An axis with neither of its side bits set is centered.
Container<Actor>& Container<Actor>::align(int32_t newAlign) {
    alignment = newAlign;
    return *this;
}

Container<Actor>& Container<Actor>::center() { return align(Align::center); }

Container<Actor>& Container<Actor>::top() { return align((alignment & ~Align::bottom) | Align::top); }

Container<Actor>& Container<Actor>::left() { return align((alignment & ~Align::right) | Align::left); }

// The opposite bit has to go, because layout tests top before bottom: after top(), a bottom() that
// only added its bit would have no effect. The same holds for left() after right().
Container<Actor>& Container<Actor>::bottom() { return align((alignment & ~Align::top) | Align::bottom); }

Container<Actor>& Container<Actor>::right() { return align((alignment & ~Align::left) | Align::right); }

// Paddings are asked with the container as their context, whereas the size values are asked with
// the child.
float Container<Actor>::getPadTop() { return padTopValue->get(this); }
float Container<Actor>::getPadLeft() { return padLeftValue->get(this); }
float Container<Actor>::getPadBottom() { return padBottomValue->get(this); }
float Container<Actor>::getPadRight() { return padRightValue->get(this); }

// --- background and clipping ---

void Container<Actor>::setBackground(const Ref<Drawable>& newBackground, bool adjustPadding) {
    // The same drawable again returns early even with adjustPadding, so paddings set by hand since
    // then are kept.
    if (backgroundDrawable == newBackground) return;
    backgroundDrawable = newBackground;
    if (adjustPadding) {
        if (!newBackground)
            pad(Ref<Value>(Value::zero));
        else
            pad(newBackground->getTopHeight(), newBackground->getLeftWidth(), newBackground->getBottomHeight(),
                newBackground->getRightWidth());
        invalidate();
    }
}

Container<Actor>& Container<Actor>::background(const Ref<Drawable>& newBackground) {
    // Goes through the one-argument form, so the paddings are replaced by the drawable's edges.
    // Paddings of one's own must be set after this call.
    setBackground(newBackground);
    return *this;
}

Container<Actor>& Container<Actor>::clip(bool enabled) {
    setClip(enabled);
    return *this;
}

void Container<Actor>::setClip(bool enabled) {
    clipEnabled = enabled;
    // draw and drawDebug look at the clip only once the transform is on. Turning the clip off also
    // turns off a transform that was enabled separately.
    setTransform(enabled);
    invalidate();
}

void Container<Actor>::setCullingArea(const math::Rectangle* area) {
    WidgetGroup::setCullingArea(area);
    // Both fractions must be exactly 1, as fill() sets them; a child that fills less is not given
    // the area. The cast of a null actor yields null, so an empty container passes through here.
    if (fillXValue == 1 && fillYValue == 1) {
        if (auto* cullable = dynamic_cast<scene2d::Cullable*>(actor.get())) cullable->setCullingArea(area);
    }
}

// --- sizes reported to the parent ---

float Container<Actor>::getMinWidth() { return minWidthValue->get(actor.get()) + getPadLeft() + getPadRight(); }

// Without a child the value is asked with null, here and in the other size getters, so a custom
// Value must cope with that.
float Container<Actor>::getMinHeight() { return minHeightValue->get(actor.get()) + getPadTop() + getPadBottom(); }

float Container<Actor>::getPrefWidth() {
    float v = prefWidthValue->get(actor.get());
    // The background's minimum is compared before the paddings are added. With a preferred width
    // of 40, a background minimum of 60 and paddings of 5 and 5, the result is 70, unless
    // getMinWidth is larger.
    if (backgroundDrawable) v = std::max(v, backgroundDrawable->getMinWidth());
    return std::max(getMinWidth(), v + getPadLeft() + getPadRight());
}

float Container<Actor>::getPrefHeight() {
    float v = prefHeightValue->get(actor.get());
    if (backgroundDrawable) v = std::max(v, backgroundDrawable->getMinHeight());
    return std::max(getMinHeight(), v + getPadTop() + getPadBottom());
}

float Container<Actor>::getMaxWidth() {
    const float v = maxWidthValue->get(actor.get());
    // No limit must stay no limit: adding paddings of 5 and 5 to 0 would report a maximum of 10.
    return v > 0 ? v + getPadLeft() + getPadRight() : v;
}

float Container<Actor>::getMaxHeight() {
    const float v = maxHeightValue->get(actor.get());
    return v > 0 ? v + getPadTop() + getPadBottom() : v;
}

// --- layout and drawing ---

void Container<Actor>::layout() {
    if (!actor) return;
    Actor* child = actor.get();

    const float padLeft = padLeftValue->get(this), padBottom = padBottomValue->get(this);
    // The space left inside the paddings: a container 200 wide with 10 on both sides leaves 180.
    const float containerWidth = getWidth() - padLeft - padRightValue->get(this);
    const float containerHeight = getHeight() - padBottom - padTopValue->get(this);
    const float minWidth = minWidthValue->get(child), minHeight = minHeightValue->get(child);
    const float prefWidth = prefWidthValue->get(child), prefHeight = prefHeightValue->get(child);
    const float maxWidth = maxWidthValue->get(child), maxHeight = maxHeightValue->get(child);

    // Fill takes its share of that space and ignores the preferred size; otherwise the preferred
    // size is cut to what is there, so 250 becomes 180.
    float width = fillXValue > 0 ? containerWidth * fillXValue : std::min(prefWidth, containerWidth);
    if (width < minWidth) width = minWidth;
    // Applied last, so the maximum wins when the limits conflict: a minimum of 50 with a maximum
    // of 40 gives 40.
    if (maxWidth > 0 && width > maxWidth) width = maxWidth;

    float height = fillYValue > 0 ? containerHeight * fillYValue : std::min(prefHeight, containerHeight);
    if (height < minHeight) height = minHeight;
    if (maxHeight > 0 && height > maxHeight) height = maxHeight;

    // For a child 90 wide in 180 with a left padding of 10, right alignment gives 100, left gives
    // 10 and neither gives 10 + 45 = 55. A child wider than the space gets a negative remainder
    // and sticks out on the side away from its alignment.
    float x = padLeft;
    if ((alignment & Align::right) != 0)
        x += containerWidth - width;
    else if ((alignment & Align::left) == 0)
        x += (containerWidth - width) / 2;

    // y grows upwards from the bottom padding, so it is top alignment that adds the spare height.
    float y = padBottom;
    if ((alignment & Align::top) != 0)
        y += containerHeight - height;
    else if ((alignment & Align::bottom) == 0)
        y += (containerHeight - height) / 2;

    // Position and size are rounded separately to whole units; setRound(false) keeps the
    // fractions.
    if (round) {
        x = containerRound(x);
        y = containerRound(y);
        width = containerRound(width);
        height = containerRound(height);
    }

    child->setBounds(x, y, width, height);
    // The child is laid out at once, so its own content matches the bounds just given.
    if (auto* layout = dynamic_cast<Layout*>(child)) layout->validate();
}

void Container<Actor>::draw(g2d::Batch& batch, float parentAlpha) {
    // Finishes any pending layout before the bounds are used for drawing.
    validate();
    if (!isTransform()) {
        // Without a transform the batch still works in the parent's coordinates, so the background
        // goes to the container's position. Under the transform below, the container's corner is
        // 0, 0.
        drawBackground(batch, parentAlpha, getX(), getY());
        WidgetGroup::draw(batch, parentAlpha);
        return;
    }
    applyTransform(batch, computeTransform());
    drawBackground(batch, parentAlpha, 0, 0);
    if (clipEnabled) {
        // The background may still be queued in the batch; unless it is flushed now, it would be
        // drawn later under the clip and lose its edges.
        batch.flush();
        const float padLeft = padLeftValue->get(this), padBottom = padBottomValue->get(this);
        // A false result means nothing would be visible: the children are skipped and clipEnd must
        // not be called, as no clip was begun.
        if (clipBegin(padLeft, padBottom, getWidth() - padLeft - padRightValue->get(this),
                      getHeight() - padBottom - padTopValue->get(this))) {
            drawChildren(batch, parentAlpha);
            // The children have to reach the screen while the clip is still in force.
            batch.flush();
            clipEnd();
        }
    } else {
        drawChildren(batch, parentAlpha);
    }
    // Undoes applyTransform, so whatever is drawn next with this batch is not shifted.
    resetTransform(batch);
}

void Container<Actor>::drawBackground(g2d::Batch& batch, float parentAlpha, float x, float y) {
    if (!backgroundDrawable) return;
    const graphics::Color& color = getColor();
    // The container's color tints the background, and its alpha is multiplied by the parent's: 0.5
    // and 0.5 give 0.25. The batch keeps this color afterwards.
    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
    backgroundDrawable->draw(batch, x, y, getWidth(), getHeight());
}

Actor* Container<Actor>::hit(float x, float y, bool touchable) {
    if (clipEnabled) {
        if (touchable && getTouchable() == scene2d::Touchable::disabled) return nullptr;
        // Keeps the parts of a child beyond the container from being hit while clipped. The test
        // uses the full size, not the padded area, and the right and top edges themselves count as
        // outside.
        if (x < 0 || x >= getWidth() || y < 0 || y >= getHeight()) return nullptr;
    }
    return WidgetGroup::hit(x, y, touchable);
}

void Container<Actor>::drawDebug(graphics::ShapeRenderer& shapes) {
    validate();
    if (!isTransform()) {
        WidgetGroup::drawDebug(shapes);
        return;
    }
    applyTransform(shapes, computeTransform());
    if (clipEnabled) {
        // Shapes queued earlier are drawn before the clip begins, so it does not cut them.
        shapes.flush();
        const float padLeft = padLeftValue->get(this), padBottom = padBottomValue->get(this);
        // Without a background the debug lines are clipped at the full bounds; with one, at the
        // padded area that draw also uses.
        const bool draw = !backgroundDrawable
                              ? clipBegin(0, 0, getWidth(), getHeight())
                              : clipBegin(padLeft, padBottom, getWidth() - padLeft - padRightValue->get(this),
                                          getHeight() - padBottom - padTopValue->get(this));
        if (draw) {
            drawDebugChildren(shapes);
            clipEnd();
        }
    } else {
        drawDebugChildren(shapes);
    }
    resetTransform(shapes);
}

}  // namespace ruv::ui
