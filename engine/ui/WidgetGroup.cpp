#include "engine/ui/WidgetGroup.h"

#include "engine/ui/Widget.h"

namespace ruv::ui {

using scene2d::Actor;
using scene2d::Group;

WidgetGroup::WidgetGroup(std::initializer_list<Ref<Actor>> actors) {
    for (const Ref<Actor>& actor : actors) addActor(actor);
}

float WidgetGroup::getMinWidth() { return getPrefWidth(); }
float WidgetGroup::getMinHeight() { return getPrefHeight(); }
float WidgetGroup::getPrefWidth() { return 0; }
float WidgetGroup::getPrefHeight() { return 0; }
float WidgetGroup::getMaxWidth() { return 0; }
float WidgetGroup::getMaxHeight() { return 0; }

void WidgetGroup::setLayoutEnabled(bool enabled) {
    layoutEnabled = enabled;
    setLayoutEnabled(*this, enabled);
}

void WidgetGroup::setLayoutEnabled(Group& parent, bool enabled) {
    utils::SnapshotArray<Ref<Actor>>& children = parent.getChildren();
    for (int32_t i = 0, n = children.size; i < n; i++) {
        Actor* actor = children.get(i).get();
        if (auto* layout = dynamic_cast<Layout*>(actor))
            layout->setLayoutEnabled(enabled);
        else if (auto* group = dynamic_cast<Group*>(actor))
            setLayoutEnabled(*group, enabled);
    }
}

void WidgetGroup::validate() {
    if (!layoutEnabled) return;
    Group* parent = getParent();
    float parentWidth, parentHeight;
    if (fillParent && fillParentSize(*this, parentWidth, parentHeight)) {
        // NaN compares as equal: a size that is not a number never resizes.
        auto differs = [](float a, float b) { return a < b || a > b; };
        if (differs(getWidth(), parentWidth) || differs(getHeight(), parentHeight)) {
            setWidth(parentWidth);
            setHeight(parentHeight);
            invalidate();
        }
    }

    if (!needsLayout_) return;
    needsLayout_ = false;
    layout();

    // A child that invalidated the hierarchy while being laid out: the parent widget
    // group lays out again; at the top, retry here a few times.
    if (needsLayout_) {
        if (dynamic_cast<WidgetGroup*>(parent)) return;
        for (int32_t i = 0; i < 5; i++) {
            needsLayout_ = false;
            layout();
            if (!needsLayout_) break;
        }
    }
}

bool WidgetGroup::needsLayout() const { return needsLayout_; }

void WidgetGroup::invalidate() { needsLayout_ = true; }

void WidgetGroup::invalidateHierarchy() {
    invalidate();
    if (auto* parent = dynamic_cast<Layout*>(getParent())) parent->invalidateHierarchy();
}

void WidgetGroup::pack() {
    setSize(getPrefWidth(), getPrefHeight());
    validate();
    // Preferred sizes that are known only after a layout at a width (wrapped text).
    setSize(getPrefWidth(), getPrefHeight());
    validate();
}

void WidgetGroup::setFillParent(bool fillParent) { this->fillParent = fillParent; }

void WidgetGroup::layout() {}

void WidgetGroup::draw(g2d::Batch& batch, float parentAlpha) {
    validate();
    Group::draw(batch, parentAlpha);
}

void WidgetGroup::childrenChanged() { invalidateHierarchy(); }

void WidgetGroup::sizeChanged() { invalidate(); }

}  // namespace ruv::ui
