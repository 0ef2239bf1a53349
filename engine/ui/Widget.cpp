#include "engine/ui/Widget.h"

#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"

namespace ruv::ui {

float Widget::getMinWidth() { return getPrefWidth(); }
float Widget::getMinHeight() { return getPrefHeight(); }
float Widget::getPrefWidth() { return 0; }
float Widget::getPrefHeight() { return 0; }
float Widget::getMaxWidth() { return 0; }
float Widget::getMaxHeight() { return 0; }

void Widget::setLayoutEnabled(bool enabled) {
    layoutEnabled = enabled;
    if (enabled) invalidateHierarchy();
}

bool fillParentSize(const scene2d::Actor& actor, float& width, float& height) {
    scene2d::Group* parent = actor.getParent();
    if (!parent) return false;
    scene2d::Stage* stage = actor.getStage();
    if (stage && parent == stage->getRoot()) {
        width = stage->getWidth();
        height = stage->getHeight();
    } else {
        width = parent->getWidth();
        height = parent->getHeight();
    }
    return true;
}

void Widget::validate() {
    if (!layoutEnabled) return;
    float width, height;
    if (fillParent && fillParentSize(*this, width, height)) setSize(width, height);
    if (!needsLayout_) return;
    needsLayout_ = false;
    layout();
}

bool Widget::needsLayout() const { return needsLayout_; }

void Widget::invalidate() { needsLayout_ = true; }

void Widget::invalidateHierarchy() {
    if (!layoutEnabled) return;
    invalidate();
    if (auto* parent = dynamic_cast<Layout*>(getParent())) parent->invalidateHierarchy();
}

void Widget::pack() {
    setSize(getPrefWidth(), getPrefHeight());
    validate();
}

void Widget::setFillParent(bool fillParent) { this->fillParent = fillParent; }

void Widget::layout() {}

void Widget::draw(g2d::Batch&, float) { validate(); }

void Widget::sizeChanged() { invalidate(); }

}  // namespace ruv::ui
