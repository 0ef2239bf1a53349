#pragma once
// A widget group that stacks its children in one column, top to bottom, each at its
// preferred height: the mirror of HorizontalGroup (one spacing, four paddings, block
// and column alignment, fill, reversal, rounding, optional wrapping into columns that
// always run left to right). The setters store and return the group; they do not
// invalidate.

#include "engine/ui/AxisGroup.h"

#include <cstdint>

namespace ruv::ui {

class VerticalGroup : public detail::AxisGroup<VerticalGroup> {
public:
    VerticalGroup() : AxisGroup(utils::Align::top) {}

    // 1 without wrapping; else the columns of the last computation (0 before one).
    virtual int32_t getColumns() { return lineCount(); }
    // Each child inside its column, and each column against the tallest when wrapping.
    virtual VerticalGroup& columnAlign(int32_t columnAlign);
    virtual VerticalGroup& columnCenter() { return columnAlign(utils::Align::center); }
    virtual VerticalGroup& columnTop() { return columnAlign(detail::alignTop(columnAlignment)); }
    virtual VerticalGroup& columnLeft() { return columnAlign(detail::alignLeft(columnAlignment)); }
    virtual VerticalGroup& columnBottom() { return columnAlign(detail::alignBottom(columnAlignment)); }
    virtual VerticalGroup& columnRight() { return columnAlign(detail::alignRight(columnAlignment)); }

    void layout() override;
    float getPrefWidth() override;
    // 0 while wrapping: the group takes the height its parent gives it.
    float getPrefHeight() override;

protected:
    float lastPrefWidth = 0;
    int32_t columnAlignment = 0;

private:
    void computeSize();
    void layoutWrapped();
    // Sizes the child across the column, aligns it in the column and places it at y.
    void placeInColumn(scene2d::Actor* child, ChildSize size, float columnX, float columnWidth, float y);
};

}  // namespace ruv::ui
