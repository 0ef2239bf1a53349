#pragma once
// A leaf actor that lays out only itself. A new widget needs layout; a change of
// content calls invalidateHierarchy, a change of size invalidates only the widget, and
// the next validate (from draw at the latest) runs layout once.

#include "engine/scene2d/Actor.h"
#include "engine/ui/Layout.h"

namespace ruv::ui {

// The size a filling layout takes: the stage's when its parent is the stage's root,
// else the parent's. False (nothing to fill) without a parent.
bool fillParentSize(const scene2d::Actor& actor, float& width, float& height);

class Widget : public scene2d::Actor, public Layout {
public:
    Widget() = default;

    // The minimum defaults to the preferred size; the other sizes to 0.
    float getMinWidth() override;
    float getMinHeight() override;
    float getPrefWidth() override;
    float getPrefHeight() override;
    float getMaxWidth() override;
    float getMaxHeight() override;

    // Enabling again invalidates the hierarchy.
    void setLayoutEnabled(bool enabled) override;
    void validate() override;
    // Whether the next validate runs layout.
    virtual bool needsLayout() const;
    void invalidate() override;
    // Nothing at all while layout is disabled.
    void invalidateHierarchy() override;
    void pack() override;
    void setFillParent(bool fillParent) override;
    void layout() override;

    // Validates; draws nothing.
    void draw(g2d::Batch& batch, float parentAlpha) override;

    void sizeChanged() override;

private:
    bool needsLayout_ = true;
    bool fillParent = false;
    bool layoutEnabled = true;
};

}  // namespace ruv::ui
