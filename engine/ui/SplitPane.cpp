/*
 * Shows two actors side by side or one above the other, with a draggable handle between them.
 * Dragging and setSplitAmount only store a new split and ask for a layout; layout then clamps it
 * and turns it into three rectangles, one for each widget and one for the handle. draw clips each
 * widget to its rectangle, and HandleListener tests touches against the handle's. The two widget
 * slots are kept in step with the group's child list.
 */
#include "engine/ui/SplitPane.h"

#include "engine/g2d/Batch.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/ScissorStack.h"
#include "engine/ui/Skin.h"
#include "engine/ui/WidgetClasses.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::ui {

using scene2d::InputEvent;
using scene2d::utils::ScissorStack;

namespace {

// Actors that are not a Layout, and empty slots, count as 0, so they never hold the handle back.
float layoutMin(scene2d::Actor* actor, bool vertical) {
    auto* layout = dynamic_cast<Layout*>(actor);
    if (!layout) return 0;
    return vertical ? layout->getMinHeight() : layout->getMinWidth();
}

float prefOrSize(scene2d::Actor* actor, bool vertical) {
    if (!actor) return 0;
    if (auto* layout = dynamic_cast<Layout*>(actor)) return vertical ? layout->getPrefHeight() : layout->getPrefWidth();
    return vertical ? actor->getHeight() : actor->getWidth();
}

[[noreturn]] void rejectAdd() { throw UnsupportedOperationError(String(u"Use SplitPane#setWidget.")); }

// A null actor would otherwise match an empty slot and be reported as removed.
void checkActor(const scene2d::Actor* actor) {
    if (!actor) throw ArgumentError(String(u"actor cannot be null."));
}

}  // namespace

class SplitPane::HandleListener : public scene2d::InputListener {
public:
    explicit HandleListener(SplitPane* pane) : pane(pane) {}

    bool touchDown(InputEvent&, float x, float y, int32_t pointer, int32_t button) override {
        if (draggingPointer != -1) return false;
        if (pointer == 0 && button != 0) return false;
        if (!pane->handleBounds.contains(x, y)) return false;
        draggingPointer = pointer;
        pane->lastPoint.set(x, y);
        // The drag adds pointer movement to this start, so the handle does not jump to the point
        // where it was touched.
        pane->handlePosition.set(pane->handleBounds.x, pane->handleBounds.y);
        return true;
    }

    void touchUp(InputEvent&, float, float, int32_t pointer, int32_t) override {
        if (pointer == draggingPointer) draggingPointer = -1;
    }

    void touchDragged(InputEvent&, float x, float y, int32_t pointer) override {
        if (pointer != draggingPointer) return;
        const Ref<Drawable>& handle = pane->style->handle;
        if (!pane->vertical) {
            float available = pane->getWidth() - handle->getMinWidth();
            // The unclamped position follows the pointer beyond the ends.
            pane->handlePosition.x += x - pane->lastPoint.x;
            // A pane 210 wide with a handle of 10 leaves 200, so a handle at 150 gives 0.75. At
            // 230 it is held at 200, and moving back by 20 still leaves it at the end.
            float dragX = num::fmin(available, num::fmax(0.0f, pane->handlePosition.x));
            pane->splitAmount = dragX / available;
        } else {
            float available = pane->getHeight() - handle->getMinHeight();
            pane->handlePosition.y += y - pane->lastPoint.y;
            float dragY = num::fmin(available, num::fmax(0.0f, pane->handlePosition.y));
            // y grows upwards while splitAmount counts from the top, so the share is turned round:
            // with 200 available, a handle at y = 50 gives 0.75.
            pane->splitAmount = 1 - dragY / available;
        }
        pane->lastPoint.set(x, y);
        pane->invalidate();
    }

    bool mouseMoved(InputEvent&, float x, float y) override {
        pane->cursorOverHandle = pane->handleBounds.contains(x, y);
        return false;
    }

private:
    // The listener lives in the pane's own list: a back link.
    SplitPane* pane;
    int32_t draggingPointer = -1;
};

SplitPane::SplitPane(const Ref<Actor>& firstWidget, const Ref<Actor>& secondWidget, bool vertical,
                     const Ref<SplitPaneStyle>& style)
    : vertical(vertical) {
    // The style goes first because the preferred sizes read its handle, and the widgets go before
    // setSize because they determine those sizes.
    setStyle(style);
    setFirstWidget(firstWidget);
    setSecondWidget(secondWidget);
    setSize(getPrefWidth(), getPrefHeight());
    initialize();
}

SplitPane::SplitPane(const Ref<Actor>& firstWidget, const Ref<Actor>& secondWidget, bool vertical,
                     const Ref<Skin>& skin)
    : SplitPane(firstWidget, secondWidget, vertical, skin,
                String(vertical ? u"default-vertical" : u"default-horizontal")) {}

SplitPane::SplitPane(const Ref<Actor>& firstWidget, const Ref<Actor>& secondWidget, bool vertical,
                     const Ref<Skin>& skin, const String& styleName)
    : SplitPane(firstWidget, secondWidget, vertical, skin->get<SplitPaneStyle>(styleName)) {}

void SplitPane::initialize() { addListener(make<HandleListener>(this)); }

void SplitPane::setStyle(const Ref<SplitPaneStyle>& style) {
    // Every size and draw reads the handle.
    if (!style) throw ArgumentError(u"style cannot be null.");
    if (!style->handle) throw ArgumentError(u"Missing SplitPaneStyle handle.");
    this->style = style;
    // A new handle can change the preferred size, so the parents are told too; a new split amount
    // leaves that size unchanged and needs only invalidate.
    invalidateHierarchy();
}

void SplitPane::setVertical(bool vertical) {
    if (this->vertical == vertical) return;
    this->vertical = vertical;
    invalidateHierarchy();
}

void SplitPane::setSplitAmount(float splitAmount) {
    this->splitAmount = splitAmount;
    invalidate();
}

// The limits are the stricter of the set amounts and the widgets' minimum sizes as shares of the
// free space. With 200 free and set amounts of 0 and 1, minimums of 50 and 80 allow 0.25 to 0.6,
// so 0.8 becomes 0.6. The result overwrites splitAmount, so enlarging the pane later does not
// bring 0.8 back.
void SplitPane::clampSplitAmount() {
    float effectiveMin = minAmount, effectiveMax = maxAmount;
    float available = vertical ? getHeight() - style->handle->getMinHeight()
                               : getWidth() - style->handle->getMinWidth();
    if (dynamic_cast<Layout*>(firstWidget.get()))
        effectiveMin = num::fmax(effectiveMin, num::fmin(layoutMin(firstWidget.get(), vertical) / available, 1.0f));
    if (dynamic_cast<Layout*>(secondWidget.get()))
        effectiveMax =
            num::fmin(effectiveMax, 1 - num::fmin(layoutMin(secondWidget.get(), vertical) / available, 1.0f));
    // The limits cross when both minimums do not fit, and the midpoint shares the shortage: with
    // 100 free and minimums of 80 and 60, the limits 0.8 and 0.4 give 0.6.
    if (effectiveMin > effectiveMax)
        splitAmount = 0.5f * (effectiveMin + effectiveMax);
    else
        splitAmount = num::fmax(num::fmin(splitAmount, effectiveMax), effectiveMin);
}

void SplitPane::setMinSplitAmount(float minAmount) {
    if (minAmount < 0 || minAmount > 1) throw RuvRuntimeException(String(u"minAmount has to be >= 0 and <= 1"));
    this->minAmount = minAmount;
}

void SplitPane::setMaxSplitAmount(float maxAmount) {
    if (maxAmount < 0 || maxAmount > 1) throw RuvRuntimeException(String(u"maxAmount has to be >= 0 and <= 1"));
    this->maxAmount = maxAmount;
}

// The WidgetGroup versions are named outright because the pane's own addActor throws and its
// one-argument removeActor leads back here. A null widget just empties the slot.
void SplitPane::replaceWidget(Ref<Actor>& slot, const Ref<Actor>& widget) {
    if (slot) WidgetGroup::removeActor(slot.get());
    slot = widget;
    if (widget) WidgetGroup::addActor(widget);
    invalidate();
}

void SplitPane::setFirstWidget(const Ref<Actor>& widget) { replaceWidget(firstWidget, widget); }

void SplitPane::setSecondWidget(const Ref<Actor>& widget) { replaceWidget(secondWidget, widget); }

void SplitPane::layout() {
    clampSplitAmount();
    if (!vertical)
        calculateHorizBoundsAndPositions();
    else
        calculateVertBoundsAndPositions();
    Actor* widgets[] = {firstWidget.get(), secondWidget.get()};
    const math::Rectangle* bounds[] = {&firstWidgetBounds, &secondWidgetBounds};
    for (int i = 0; i < 2; i++) {
        Actor* widget = widgets[i];
        if (!widget) continue;
        const math::Rectangle& b = *bounds[i];
        widget->setBounds(b.x, b.y, b.width, b.height);
        if (auto* layout = dynamic_cast<Layout*>(widget)) layout->validate();
    }
}

void SplitPane::calculateHorizBoundsAndPositions() {
    float height = getHeight();
    float handleWidth = style->handle->getMinWidth();
    float available = getWidth() - handleWidth;
    // Converted to a whole number; the second widget gets the rest, so the three widths still add
    // up to the pane's. Width 210, handle 10 and a split of 0.25 give 50, 10 and 150.
    float left = static_cast<float>(num::f2i(available * splitAmount));
    firstWidgetBounds.set(0, 0, left, height);
    secondWidgetBounds.set(left + handleWidth, 0, available - left, height);
    handleBounds.set(left, 0, handleWidth, height);
}

// The first widget is the upper one. Height 210, handle 10 and a split of 0.25 put it at y = 160
// with height 50, the handle at y = 150 and the second widget from 0 to 150.
void SplitPane::calculateVertBoundsAndPositions() {
    float width = getWidth(), height = getHeight();
    float handleHeight = style->handle->getMinHeight();
    float available = height - handleHeight;
    float top = static_cast<float>(num::f2i(available * splitAmount));
    firstWidgetBounds.set(0, height - top, width, top);
    secondWidgetBounds.set(0, 0, width, available - top);
    handleBounds.set(0, available - top, width, handleHeight);
}

// Sizes add up along the split, and the larger one counts across it.
float SplitPane::getPrefWidth() {
    float first = prefOrSize(firstWidget.get(), false);
    float second = prefOrSize(secondWidget.get(), false);
    if (vertical) return num::fmax(first, second);
    return style->handle->getMinWidth() + first + second;
}

float SplitPane::getPrefHeight() {
    float first = prefOrSize(firstWidget.get(), true);
    float second = prefOrSize(secondWidget.get(), true);
    if (!vertical) return num::fmax(first, second);
    return style->handle->getMinHeight() + first + second;
}

float SplitPane::getMinWidth() {
    float first = layoutMin(firstWidget.get(), false);
    float second = layoutMin(secondWidget.get(), false);
    if (vertical) return num::fmax(first, second);
    return style->handle->getMinWidth() + first + second;
}

float SplitPane::getMinHeight() {
    float first = layoutMin(firstWidget.get(), true);
    float second = layoutMin(secondWidget.get(), true);
    if (!vertical) return num::fmax(first, second);
    return style->handle->getMinHeight() + first + second;
}

void SplitPane::drawWidget(g2d::Batch& batch, Actor& widget, const math::Rectangle& bounds, float alpha) {
    // Drawing still waiting in the batch must go out before the clip changes, or it would be cut
    // to this widget's area. The flush after draw likewise sends the widget out while its own clip
    // still applies.
    batch.flush();
    getStage()->calculateScissors(bounds, tempScissors);
    // Nothing was pushed in this case, so nothing may be popped.
    if (!ScissorStack::pushScissors(tempScissors)) return;
    widget.draw(batch, alpha);
    batch.flush();
    ScissorStack::popScissors();
}

void SplitPane::draw(g2d::Batch& batch, float parentAlpha) {
    if (!getStage()) return;
    validate();
    const graphics::Color& c = getColor();
    float alpha = c.a * parentAlpha;
    applyTransform(batch, computeTransform());
    // Held for the draw: a widget's draw may drop it from the pane.
    Ref<Actor> first = firstWidget, second = secondWidget;
    if (first && first->isVisible()) drawWidget(batch, *first, firstWidgetBounds, alpha);
    if (second && second->isVisible()) drawWidget(batch, *second, secondWidgetBounds, alpha);
    // Set after the widgets, which may leave another colour in the batch.
    batch.setColor(c.r, c.g, c.b, alpha);
    style->handle->draw(batch, handleBounds.x, handleBounds.y, handleBounds.width, handleBounds.height);
    resetTransform(batch);
}

// An actor added this way would belong to neither slot and get no bounds from layout, so all four
// add methods refuse.
void SplitPane::addActor(const Ref<Actor>&) { rejectAdd(); }

void SplitPane::addActorAt(int32_t, const Ref<Actor>&) { rejectAdd(); }

void SplitPane::addActorBefore(Actor*, const Ref<Actor>&) { rejectAdd(); }

void SplitPane::addActorAfter(Actor*, const Ref<Actor>&) { rejectAdd(); }

bool SplitPane::removeActor(Actor* actor) {
    checkActor(actor);
    if (actor == firstWidget.get()) {
        setFirstWidget(nullptr);
        return true;
    }
    if (actor == secondWidget.get()) {
        setSecondWidget(nullptr);
        return true;
    }
    return false;
}

bool SplitPane::removeActor(Actor* actor, bool unfocus) {
    checkActor(actor);
    Ref<Actor>* slot = actor == firstWidget.get() ? &firstWidget : actor == secondWidget.get() ? &secondWidget : nullptr;
    if (!slot) return false;
    // The slot is still set during this call, so its reference keeps the actor alive while the
    // group lets go of it.
    WidgetGroup::removeActor(actor, unfocus);
    *slot = nullptr;
    invalidate();
    return true;
}

Ref<scene2d::Actor> SplitPane::removeActorAt(int32_t index, bool unfocus) {
    // The index does not tell the slot: with no first widget, the second one is child 0. The
    // returned actor is compared with both slots instead, and the local reference keeps it alive
    // for the caller.
    Ref<Actor> actor = WidgetGroup::removeActorAt(index, unfocus);
    if (actor == firstWidget) {
        firstWidget = nullptr;
        invalidate();
    } else if (actor == secondWidget) {
        secondWidget = nullptr;
        invalidate();
    }
    return actor;
}

void registerSplitPaneClasses() {
    detail::registerActorBases();
    using Style = SplitPane::SplitPaneStyle;
    // A skin file has to set handle, because setStyle refuses a style without one.
    utils::reflect::define<Style>(u"ruv.ui.SplitPane$SplitPaneStyle")
        .ctor()
        .field(u"handle", &Style::handle);
    detail::defineStyledWidget<SplitPane, WidgetGroup>(u"ruv.ui.SplitPane");
}

}  // namespace ruv::ui
