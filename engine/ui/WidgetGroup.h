#pragma once
// A group that lays out its children. Child changes invalidate the hierarchy; a
// change of size invalidates only the group. validate runs layout top-down, and a
// layout that invalidates the group again is retried (up to five more times) by the
// top-most widget group.

#include "engine/scene2d/Group.h"
#include "engine/ui/Layout.h"

#include <initializer_list>

namespace ruv::ui {

class WidgetGroup : public scene2d::Group, public Layout {
public:
    WidgetGroup() = default;
    // Adds each actor with addActor, in order.
    explicit WidgetGroup(std::initializer_list<Ref<scene2d::Actor>> actors);

    float getMinWidth() override;
    float getMinHeight() override;
    float getPrefWidth() override;
    float getPrefHeight() override;
    float getMaxWidth() override;
    float getMaxHeight() override;

    // Passes the flag to the Layout descendants (through plain groups); invalidates nothing.
    void setLayoutEnabled(bool enabled) override;
    void validate() override;
    virtual bool needsLayout() const;
    void invalidate() override;
    // Marks this group and its layout ancestors, even while layout is disabled.
    void invalidateHierarchy() override;
    // Two passes, so preferred sizes known only after a layout are picked up.
    void pack() override;
    void setFillParent(bool fillParent) override;
    void layout() override;

    void draw(g2d::Batch& batch, float parentAlpha) override;

    void childrenChanged() override;
    void sizeChanged() override;

private:
    void setLayoutEnabled(scene2d::Group& parent, bool enabled);

    bool needsLayout_ = true;
    bool fillParent = false;
    bool layoutEnabled = true;
};

}  // namespace ruv::ui
