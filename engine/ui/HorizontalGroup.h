#pragma once
// A widget group that lines its children up in one row, each at its preferred width,
// with one spacing, four paddings, an alignment of the block and of each child across
// the row, a fill fraction, child order reversal, rounding, and optional wrapping into
// rows (stacked downward, or upward with wrapReverse). The setters store and return
// the group; they do not invalidate.

#include "engine/ui/AxisGroup.h"

#include <cstdint>

namespace ruv::ui {

class HorizontalGroup : public detail::AxisGroup<HorizontalGroup> {
public:
    HorizontalGroup() : AxisGroup(utils::Align::left) {}

    // 1 without wrapping; else the rows of the last computation (0 before one).
    virtual int32_t getRows() { return lineCount(); }
    virtual HorizontalGroup& wrapReverse() { return wrapReverse(true); }
    virtual HorizontalGroup& wrapReverse(bool wrapReverse);
    virtual bool getWrapReverse() const { return wrapReversed; }
    // Each child inside its row, and each row inside the widest when wrapping.
    virtual HorizontalGroup& rowAlign(int32_t rowAlign);
    virtual HorizontalGroup& rowCenter() { return rowAlign(utils::Align::center); }
    virtual HorizontalGroup& rowTop() { return rowAlign(detail::alignTop(rowAlignment)); }
    virtual HorizontalGroup& rowLeft() { return rowAlign(detail::alignLeft(rowAlignment)); }
    virtual HorizontalGroup& rowBottom() { return rowAlign(detail::alignBottom(rowAlignment)); }
    virtual HorizontalGroup& rowRight() { return rowAlign(detail::alignRight(rowAlignment)); }

    void layout() override;
    // 0 while wrapping: the group takes the width its parent gives it.
    float getPrefWidth() override;
    float getPrefHeight() override;

protected:
    float lastPrefHeight = 0;
    int32_t rowAlignment = 0;
    bool wrapReversed = false;

private:
    void computeSize();
    void layoutWrapped();
    // Sizes the child across the row, aligns it in the row and places it at x; returns
    // its width.
    float placeInRow(scene2d::Actor* child, ChildSize size, float x, float rowBottom, float rowHeight);
};

}  // namespace ruv::ui
