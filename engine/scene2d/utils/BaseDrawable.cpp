/*
 * Holds padding and minimum size as plain numbers that layout code reads back, while drawing
 * leaves the batch untouched. The copy constructor fills the fields directly; the grouped setters
 * go through the virtual single-value setters, so a subclass override sees those changes.
 */
#include "engine/scene2d/utils/BaseDrawable.h"

#include "engine/utils/lang/Class.h"

namespace ruv::scene2d::utils {

BaseDrawable::BaseDrawable(const Drawable& drawable) {
    // Drawable has no name getter, so the name is taken only when the source is a BaseDrawable;
    // for others it stays null.
    if (auto* base = dynamic_cast<const BaseDrawable*>(&drawable)) name = base->getName();
    leftWidth = drawable.getLeftWidth();
    rightWidth = drawable.getRightWidth();
    topHeight = drawable.getTopHeight();
    bottomHeight = drawable.getBottomHeight();
    minWidth = drawable.getMinWidth();
    minHeight = drawable.getMinHeight();
}

void BaseDrawable::draw(Batch&, float, float, float, float) {}

void BaseDrawable::setPadding(float topHeight, float leftWidth, float bottomHeight, float rightWidth) {
    setTopHeight(topHeight);
    setLeftWidth(leftWidth);
    setBottomHeight(bottomHeight);
    setRightWidth(rightWidth);
}

void BaseDrawable::setMinSize(float minWidth, float minHeight) {
    setMinWidth(minWidth);
    setMinHeight(minHeight);
}

void BaseDrawable::copyPaddings(const Drawable& from) {
    setLeftWidth(from.getLeftWidth());
    setRightWidth(from.getRightWidth());
    setTopHeight(from.getTopHeight());
    setBottomHeight(from.getBottomHeight());
}

String BaseDrawable::toString() const {
    // An empty but non-null name is still returned as is.
    if (!name.isNull()) return name;
    return getClass().getSimpleName();
}

}  // namespace ruv::scene2d::utils
