#pragma once
// What HorizontalGroup and VerticalGroup share: their settings with the fluent setters
// (which store and return the group without invalidating), the lazily computed
// preferred size, and the steps that size and place one child.

#include "engine/scene2d/Actor.h"
#include "engine/ui/Layout.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/utils/FloatArray.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/Align.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace ruv::graphics {
class ShapeRenderer;
}

namespace ruv::ui::detail {

using Align = utils::Align;

// Sets one bit of an axis and clears the opposite one.
constexpr int32_t alignTop(int32_t bits) { return (bits & ~Align::bottom) | Align::top; }
constexpr int32_t alignBottom(int32_t bits) { return (bits & ~Align::top) | Align::bottom; }
constexpr int32_t alignLeft(int32_t bits) { return (bits & ~Align::right) | Align::left; }
constexpr int32_t alignRight(int32_t bits) { return (bits & ~Align::left) | Align::right; }

// The debug outline of the padded area, with the actor's origin, scale and rotation.
void drawPaddedDebugBounds(scene2d::Actor& actor, graphics::ShapeRenderer& shapes, float padTop, float padLeft,
                           float padBottom, float padRight);

template <class Self>
class AxisGroup : public WidgetGroup {
public:
    virtual void setRound(bool round) { this->round = round; }
    virtual Self& reverse() { return reverse(true); }
    virtual Self& reverse(bool reverse) { return set(reversed, reverse); }
    virtual bool getReverse() const { return reversed; }
    virtual Self& space(float space) { return set(spacing, space); }
    virtual float getSpace() const { return spacing; }
    virtual Self& wrapSpace(float wrapSpace) { return set(wrapSpacing, wrapSpace); }
    virtual float getWrapSpace() const { return wrapSpacing; }
    virtual Self& pad(float pad) { return this->pad(pad, pad, pad, pad); }
    virtual Self& pad(float top, float left, float bottom, float right) {
        paddingTop = top;
        paddingLeft = left;
        paddingBottom = bottom;
        return set(paddingRight, right);
    }
    virtual Self& padTop(float padTop) { return set(paddingTop, padTop); }
    virtual Self& padLeft(float padLeft) { return set(paddingLeft, padLeft); }
    virtual Self& padBottom(float padBottom) { return set(paddingBottom, padBottom); }
    virtual Self& padRight(float padRight) { return set(paddingRight, padRight); }
    virtual float getPadTop() const { return paddingTop; }
    virtual float getPadLeft() const { return paddingLeft; }
    virtual float getPadBottom() const { return paddingBottom; }
    virtual float getPadRight() const { return paddingRight; }
    virtual Self& align(int32_t align) { return set(alignment, align); }
    virtual Self& center() { return align(Align::center); }
    virtual Self& top() { return align(alignTop(alignment)); }
    virtual Self& left() { return align(alignLeft(alignment)); }
    virtual Self& bottom() { return align(alignBottom(alignment)); }
    virtual Self& right() { return align(alignRight(alignment)); }
    virtual int32_t getAlign() const { return alignment; }
    virtual Self& fill() { return fill(1.0f); }
    virtual Self& fill(float fill) { return set(fillFraction, fill); }
    virtual float getFill() const { return fillFraction; }
    virtual Self& expand() { return expand(true); }
    virtual Self& expand(bool expand) { return set(expanding, expand); }
    virtual bool getExpand() const { return expanding; }
    // expand and fill 1.
    virtual Self& grow() {
        expanding = true;
        return fill(1.0f);
    }
    virtual Self& wrap() { return wrap(true); }
    virtual Self& wrap(bool wrap) { return set(wrapping, wrap); }
    virtual bool getWrap() const { return wrapping; }

    void invalidate() override {
        WidgetGroup::invalidate();
        sizeInvalid = true;
    }
    void drawDebugBounds(graphics::ShapeRenderer& shapes) override {
        WidgetGroup::drawDebugBounds(shapes);
        if (getDebug()) drawPaddedDebugBounds(*this, shapes, paddingTop, paddingLeft, paddingBottom, paddingRight);
    }

protected:
    explicit AxisGroup(int32_t align) : alignment(align) { setTouchable(scene2d::Touchable::childrenOnly); }

    // A child's preferred size: the protocol's when it follows it (layout is then set),
    // else its current size.
    struct ChildSize {
        float width, height;
        Layout* layout;
    };
    static ChildSize prefSizeOf(scene2d::Actor* child) {
        if (auto* layout = dynamic_cast<Layout*>(child))
            return {layout->getPrefWidth(), layout->getPrefHeight(), layout};
        return {child->getWidth(), child->getHeight(), nullptr};
    }
    // Raised to the minimum, then lowered to a positive maximum.
    static float limited(float size, float min, float max) {
        size = std::max(size, min);
        return max > 0 && size > max ? max : size;
    }
    static float roundHalfUp(float value) { return static_cast<float>(num::round(value)); }
    // Sets the bounds (whole units when rounding) and validates a protocol child at once.
    void place(scene2d::Actor* child, Layout* layout, float x, float y, float width, float height) const {
        if (round)
            child->setBounds(roundHalfUp(x), roundHalfUp(y), roundHalfUp(width), roundHalfUp(height));
        else
            child->setBounds(x, y, width, height);
        if (layout) layout->validate();
    }
    // First index, end (exclusive) and step of the layout order.
    struct Order {
        int32_t first, end, step;
    };
    Order layoutOrder() {
        const int32_t n = getChildren().size;
        return reversed ? Order{n - 1, -1, -1} : Order{0, n, 1};
    }
    // The line list of the last wrapped computation, made on first use.
    utils::FloatArray& clearedLineSizes() {
        if (lineSizes)
            lineSizes->clear();
        else
            lineSizes = std::make_unique<utils::FloatArray>();
        return *lineSizes;
    }
    // 1 without wrapping; else the lines of the last computation (0 before one).
    int32_t lineCount() const {
        if (!wrapping) return 1;
        return lineSizes ? lineSizes->size >> 1 : 0;
    }

    float prefWidth = 0, prefHeight = 0;
    bool sizeInvalid = true;
    // Two entries per row (column) of the last wrapped computation: its length along
    // the line and its size across it.
    std::unique_ptr<utils::FloatArray> lineSizes;
    // Renamed where the design's field names are the fluent setters'.
    int32_t alignment;
    bool reversed = false, round = true, wrapping = false, expanding = false;
    float spacing = 0, wrapSpacing = 0, fillFraction = 0;
    float paddingTop = 0, paddingLeft = 0, paddingBottom = 0, paddingRight = 0;

private:
    template <class T>
    Self& set(T& field, T value) {
        field = value;
        return static_cast<Self&>(*this);
    }
};

}  // namespace ruv::ui::detail
