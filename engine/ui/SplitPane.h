#pragma once
// Two widgets side by side (or one above the other) with a handle between them that
// the user drags to share the space. Each widget is clipped to its own area.
// Children come only through setFirstWidget / setSecondWidget.

#include "engine/math/Rectangle.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/utils/lang/String.h"

namespace ruv::ui {

class Skin;

class SplitPane : public WidgetGroup {
public:
    using Drawable = scene2d::utils::Drawable;
    using Actor = scene2d::Actor;

    class SplitPaneStyle : public Object {
    public:
        // Required: its minimum width (horizontal) or height (vertical) is its thickness.
        Ref<Drawable> handle;

        SplitPaneStyle() = default;
        explicit SplitPaneStyle(const Ref<Drawable>& handle) : handle(handle) {}
        SplitPaneStyle(const SplitPaneStyle& style) = default;
    };

    // The skin's style "default-vertical" or "default-horizontal".
    SplitPane(const Ref<Actor>& firstWidget, const Ref<Actor>& secondWidget, bool vertical, const Ref<Skin>& skin);
    SplitPane(const Ref<Actor>& firstWidget, const Ref<Actor>& secondWidget, bool vertical, const Ref<Skin>& skin,
              const String& styleName);
    SplitPane(const Ref<Actor>& firstWidget, const Ref<Actor>& secondWidget, bool vertical,
              const Ref<SplitPaneStyle>& style);

    virtual void setStyle(const Ref<SplitPaneStyle>& style);
    virtual const Ref<SplitPaneStyle>& getStyle() const { return style; }
    virtual void setVertical(bool vertical);
    virtual bool isVertical() const { return vertical; }
    // Stored unchecked; limited at the next layout.
    virtual void setSplitAmount(float splitAmount);
    virtual float getSplitAmount() const { return splitAmount; }
    virtual void clampSplitAmount();
    virtual float getMinSplitAmount() const { return minAmount; }
    // RuvRuntimeException "minAmount has to be >= 0 and <= 1" outside 0..1.
    virtual void setMinSplitAmount(float minAmount);
    virtual float getMaxSplitAmount() const { return maxAmount; }
    // RuvRuntimeException "maxAmount has to be >= 0 and <= 1" outside 0..1.
    virtual void setMaxSplitAmount(float maxAmount);
    virtual void setFirstWidget(const Ref<Actor>& widget);
    virtual void setSecondWidget(const Ref<Actor>& widget);
    virtual bool isCursorOverHandle() const { return cursorOverHandle; }

    void layout() override;
    float getPrefWidth() override;
    float getPrefHeight() override;
    float getMinWidth() override;
    float getMinHeight() override;
    // Nothing at all while the pane is on no stage.
    void draw(g2d::Batch& batch, float parentAlpha) override;
    // UnsupportedOperationError "Use SplitPane#setWidget.": children come from the setters.
    void addActor(const Ref<Actor>& actor) override;
    void addActorAt(int32_t index, const Ref<Actor>& actor) override;
    void addActorBefore(Actor* actorBefore, const Ref<Actor>& actor) override;
    // Rejected too: an extra child would be neither laid out nor drawn.
    void addActorAfter(Actor* actorAfter, const Ref<Actor>& actor) override;
    bool removeActor(Actor* actor) override;
    bool removeActor(Actor* actor, bool unfocus) override;
    Ref<Actor> removeActorAt(int32_t index, bool unfocus) override;

    const math::Rectangle& getFirstWidgetBounds() const { return firstWidgetBounds; }
    const math::Rectangle& getSecondWidgetBounds() const { return secondWidgetBounds; }
    const math::Rectangle& getHandleBounds() const { return handleBounds; }

private:
    class HandleListener;

    void initialize();
    void calculateHorizBoundsAndPositions();
    void calculateVertBoundsAndPositions();
    // A slot's widget leaves the group, the new one joins.
    void replaceWidget(Ref<Actor>& slot, const Ref<Actor>& widget);
    void drawWidget(g2d::Batch& batch, Actor& widget, const math::Rectangle& bounds, float alpha);

    Ref<SplitPaneStyle> style;
    Ref<Actor> firstWidget, secondWidget;
    bool vertical = false;
    float splitAmount = 0.5f, minAmount = 0, maxAmount = 1;
    math::Rectangle firstWidgetBounds, secondWidgetBounds, handleBounds;
    bool cursorOverHandle = false;
    math::Rectangle tempScissors;
    math::Vector2 lastPoint;
    math::Vector2 handlePosition;
};

// Registers the style (for skin files) and the widget (for Skin::setEnabled).
void registerSplitPaneClasses();

}  // namespace ruv::ui
