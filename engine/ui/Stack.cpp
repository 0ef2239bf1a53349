/*
 * Six cached sizes are shared by the getters and layout(), and sizeInvalid says when they are
 * stale. invalidate() only marks them, so the next getter or layout() call runs computeSize() once
 * for all six. computeSize() asks children that are Layouts for their limits and takes the current
 * width and height of other actors. layout() then gives the children the stack's own size and
 * validates the Layouts among them.
 */
#include "engine/ui/Stack.h"

#include "engine/ui/Layout.h"

#include <algorithm>

namespace ruv::ui {

using scene2d::Actor;

Stack::Stack() {
    setTransform(false);
    setWidth(150);
    setHeight(150);
    setTouchable(scene2d::Touchable::childrenOnly);
}

Stack::Stack(std::initializer_list<Ref<Actor>> actors) : Stack() {
    for (const Ref<Actor>& actor : actors) addActor(actor);
}

void Stack::invalidate() {
    WidgetGroup::invalidate();
    sizeInvalid = true;
}

void Stack::computeSize() {
    sizeInvalid = false;
    prefWidth = prefHeight = minWidth = minHeight = maxWidth = maxHeight = 0;
    utils::SnapshotArray<Ref<Actor>>& children = getChildren();
    for (int32_t i = 0, n = children.size; i < n; i++) {
        Actor* child = children.get(i).get();
        float childMaxWidth, childMaxHeight;
        if (auto* layout = dynamic_cast<Layout*>(child)) {
            prefWidth = std::max(prefWidth, layout->getPrefWidth());
            prefHeight = std::max(prefHeight, layout->getPrefHeight());
            minWidth = std::max(minWidth, layout->getMinWidth());
            minHeight = std::max(minHeight, layout->getMinHeight());
            childMaxWidth = layout->getMaxWidth();
            childMaxHeight = layout->getMaxHeight();
        } else {
            prefWidth = std::max(prefWidth, child->getWidth());
            prefHeight = std::max(prefHeight, child->getHeight());
            minWidth = std::max(minWidth, child->getWidth());
            minHeight = std::max(minHeight, child->getHeight());
            // A plain actor sets no maximum: 0 stands for no limit and is skipped below.
            childMaxWidth = 0;
            childMaxHeight = 0;
        }
        // The first positive maximum is taken as it is, since min() with the initial 0 would stay
        // 0. Child maxima of 0, 80 and 50 give 0, then 80, then 50.
        if (childMaxWidth > 0) maxWidth = maxWidth == 0 ? childMaxWidth : std::min(maxWidth, childMaxWidth);
        if (childMaxHeight > 0) maxHeight = maxHeight == 0 ? childMaxHeight : std::min(maxHeight, childMaxHeight);
    }
}

void Stack::layout() {
    if (sizeInvalid) computeSize();
    const float width = getWidth(), height = getHeight();
    utils::SnapshotArray<Ref<Actor>>& children = getChildren();
    for (int32_t i = 0, n = children.size; i < n; i++) {
        Actor* child = children.get(i).get();
        child->setBounds(0, 0, width, height);
        // The bounds must be set first, so that the child lays out its own content for the new
        // size.
        if (auto* layout = dynamic_cast<Layout*>(child)) layout->validate();
    }
}

float Stack::getPrefWidth() {
    if (sizeInvalid) computeSize();
    return prefWidth;
}

float Stack::getPrefHeight() {
    if (sizeInvalid) computeSize();
    return prefHeight;
}

float Stack::getMinWidth() {
    if (sizeInvalid) computeSize();
    return minWidth;
}

float Stack::getMinHeight() {
    if (sizeInvalid) computeSize();
    return minHeight;
}

float Stack::getMaxWidth() {
    if (sizeInvalid) computeSize();
    return maxWidth;
}

float Stack::getMaxHeight() {
    if (sizeInvalid) computeSize();
    return maxHeight;
}

}  // namespace ruv::ui
