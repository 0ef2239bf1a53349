#include "engine/ui/VerticalGroup.h"

#include "engine/utils/Align.h"
#include <algorithm>

namespace ruv::ui {

using scene2d::Actor;

void VerticalGroup::computeSize() {
    sizeInvalid = false;
    utils::SnapshotArray<Ref<Actor>>& children = getChildren();
    prefWidth = 0;
    if (wrapping) {
        prefHeight = 0;
        utils::FloatArray& columnSizes = clearedLineSizes();
        const float pad = paddingTop + paddingBottom, groupHeight = getHeight() - pad;
        float x = 0, y = 0, columnWidth = 0;
        const Order order = layoutOrder();
        for (int32_t i = order.first; i != order.end; i += order.step) {
            ChildSize size = prefSizeOf(children.get(i).get());
            if (size.layout && size.height > groupHeight)
                size.height = std::max(groupHeight, size.layout->getMinHeight());
            float incrY = size.height + (y > 0 ? spacing : 0);
            if (y + incrY > groupHeight && y > 0) {
                columnSizes.add(y);
                columnSizes.add(columnWidth);
                prefHeight = std::max(prefHeight, y + pad);
                if (x > 0) x += wrapSpacing;
                x += columnWidth;
                columnWidth = 0;
                y = 0;
                incrY = size.height;
            }
            y += incrY;
            columnWidth = std::max(columnWidth, size.width);
        }
        columnSizes.add(y);
        columnSizes.add(columnWidth);
        prefHeight = std::max(prefHeight, y + pad);
        if (x > 0) x += wrapSpacing;
        prefWidth = std::max(prefWidth, x + columnWidth);
    } else {
        const int32_t n = children.size;
        // No children, no gaps (not minus one gap).
        prefHeight = paddingTop + paddingBottom + spacing * static_cast<float>(std::max(n - 1, 0));
        for (int32_t i = 0; i < n; i++) {
            const ChildSize size = prefSizeOf(children.get(i).get());
            prefWidth = std::max(prefWidth, size.width);
            prefHeight += size.height;
        }
    }
    prefWidth += paddingLeft + paddingRight;
    if (round) {
        prefWidth = roundHalfUp(prefWidth);
        prefHeight = roundHalfUp(prefHeight);
    }
}

void VerticalGroup::layout() {
    // A group switched to wrapping after its last computation has no columns yet.
    if (sizeInvalid || (wrapping && !lineSizes)) computeSize();
    if (wrapping) {
        layoutWrapped();
        return;
    }

    const float groupWidth = getWidth(), groupHeight = getHeight();
    const float columnWidth = (expanding ? groupWidth : prefWidth) - paddingLeft - paddingRight;
    float y = prefHeight - paddingTop + spacing;
    if ((alignment & utils::Align::top) != 0)
        y += groupHeight - prefHeight;
    else if ((alignment & utils::Align::bottom) == 0)
        y += (groupHeight - prefHeight) / 2;

    float startX;
    if ((alignment & utils::Align::left) != 0)
        startX = paddingLeft;
    else if ((alignment & utils::Align::right) != 0)
        startX = groupWidth - paddingRight - columnWidth;
    else
        startX = paddingLeft + (groupWidth - paddingLeft - paddingRight - columnWidth) / 2;

    utils::SnapshotArray<Ref<Actor>>& children = getChildren();
    const Order order = layoutOrder();
    for (int32_t i = order.first; i != order.end; i += order.step) {
        Actor* child = children.get(i).get();
        const ChildSize size = prefSizeOf(child);
        y -= size.height + spacing;
        placeInColumn(child, size, startX, columnWidth, y);
    }
}

void VerticalGroup::layoutWrapped() {
    const float newPrefWidth = getPrefWidth();
    if (newPrefWidth != lastPrefWidth) {
        lastPrefWidth = newPrefWidth;
        invalidateHierarchy();
    }

    const utils::FloatArray& columnSizes = *lineSizes;
    const float maxHeight = prefHeight - paddingTop - paddingBottom;
    float groupHeight = getHeight();
    float columnX = paddingLeft, yStart = prefHeight - paddingTop + spacing;
    if ((alignment & utils::Align::right) != 0)
        columnX += getWidth() - prefWidth;
    else if ((alignment & utils::Align::left) == 0)
        columnX += (getWidth() - prefWidth) / 2;
    if ((alignment & utils::Align::top) != 0)
        yStart += groupHeight - prefHeight;
    else if ((alignment & utils::Align::bottom) == 0)
        yStart += (groupHeight - prefHeight) / 2;
    groupHeight -= paddingTop;

    utils::SnapshotArray<Ref<Actor>>& children = getChildren();
    const Order order = layoutOrder();
    float y = 0, columnWidth = 0;
    int32_t r = 0;
    for (int32_t i = order.first; i != order.end; i += order.step) {
        Actor* child = children.get(i).get();
        ChildSize size = prefSizeOf(child);
        if (size.layout && size.height > groupHeight)
            size.height = std::max(groupHeight, size.layout->getMinHeight());

        if (y - size.height - spacing < paddingBottom || r == 0) {
            // A child may have changed size without invalidating this group.
            r = std::min(r, columnSizes.size - 2);
            const float columnHeight = columnSizes.get(r);
            y = yStart;
            if ((columnAlignment & utils::Align::bottom) != 0)
                y -= maxHeight - columnHeight;
            else if ((columnAlignment & utils::Align::top) == 0)
                y -= (maxHeight - columnHeight) / 2;
            if (r > 0) columnX += wrapSpacing + columnWidth;
            columnWidth = columnSizes.get(r + 1);
            r += 2;
        }

        y -= size.height + spacing;
        placeInColumn(child, size, columnX, columnWidth, y);
    }
}

void VerticalGroup::placeInColumn(Actor* child, ChildSize size, float columnX, float columnWidth, float y) {
    if (fillFraction > 0) size.width = columnWidth * fillFraction;
    if (size.layout) size.width = limited(size.width, size.layout->getMinWidth(), size.layout->getMaxWidth());
    float x = columnX;
    if ((columnAlignment & utils::Align::right) != 0)
        x += columnWidth - size.width;
    else if ((columnAlignment & utils::Align::left) == 0)
        x += (columnWidth - size.width) / 2;
    place(child, size.layout, x, y, size.width, size.height);
}

float VerticalGroup::getPrefWidth() {
    if (sizeInvalid) computeSize();
    return prefWidth;
}

float VerticalGroup::getPrefHeight() {
    if (wrapping) return 0;
    if (sizeInvalid) computeSize();
    return prefHeight;
}

VerticalGroup& VerticalGroup::columnAlign(int32_t value) {
    columnAlignment = value;
    return *this;
}

}  // namespace ruv::ui
