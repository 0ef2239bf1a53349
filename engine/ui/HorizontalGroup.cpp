/*
 * Measures and places children in a single row, or in several when wrapping. Measuring fills the
 * preferred size and, when wrapping, a flat list of row widths and heights; layout reads these to
 * align the block, then each row, then each child in its row. Because rows break against the
 * group's actual width, the wrapped height is only known once a width has been given, and layout
 * passes a changed height up to the parents. Both passes must walk the children in the same order
 * and break rows at the same places.
 */
#include "engine/ui/HorizontalGroup.h"

#include "engine/graphics/glutils/ShapeRenderer.h"
#include "engine/scene2d/Stage.h"
#include "engine/utils/Align.h"

#include <algorithm>

namespace ruv::ui {

using scene2d::Actor;

// Insets the rectangle by the paddings: a 100 by 50 actor with 5 on each side is outlined as 90 by
// 40. Without a stage, the renderer's current color is used.
void detail::drawPaddedDebugBounds(Actor& actor, graphics::ShapeRenderer& shapes, float padTop, float padLeft,
                                   float padBottom, float padRight) {
    shapes.set(&graphics::ShapeRenderer::ShapeType::Line);
    if (scene2d::Stage* stage = actor.getStage()) shapes.setColor(stage->getDebugColor());
    shapes.rect(actor.getX() + padLeft, actor.getY() + padBottom, actor.getOriginX(), actor.getOriginY(),
                actor.getWidth() - padLeft - padRight, actor.getHeight() - padBottom - padTop, actor.getScaleX(),
                actor.getScaleY(), actor.getRotation());
}

void HorizontalGroup::computeSize() {
    sizeInvalid = false;
    utils::SnapshotArray<Ref<Actor>>& children = getChildren();
    prefHeight = 0;
    if (wrapping) {
        prefWidth = 0;
        // Holds two entries per row, width then height, so row k starts at index 2k.
        utils::FloatArray& rowSizes = clearedLineSizes();
        const float pad = paddingLeft + paddingRight, groupWidth = getWidth() - pad;
        float x = 0, y = 0, rowHeight = 0;
        // Order matters here, as reversing the children can change where rows break. The
        // single-row branch only sums and takes a maximum, so it goes by index.
        const Order order = layoutOrder();
        for (int32_t i = order.first; i != order.end; i += order.step) {
            ChildSize size = prefSizeOf(children.get(i).get());
            // A child wider than the group shrinks to the group's width, but not below its
            // minimum. With 100 available, a preferred 150 becomes 100 if the minimum is 30, and
            // 120 if the minimum is 120.
            if (size.layout && size.width > groupWidth) size.width = std::max(groupWidth, size.layout->getMinWidth());
            float incrX = size.width + (x > 0 ? spacing : 0);
            // The x > 0 test keeps a child that is too wide for an empty row in that row, so no
            // empty row is recorded before it. With width 100, spacing 10, wrapSpacing 5 and three
            // children of 40 by 20, two fit (90) and the third would reach 140, so it starts a new
            // row. The list becomes 90, 20, 40, 20, the preferred width 90 and the height 20 + 5 +
            // 20 = 45, before padding.
            if (x + incrX > groupWidth && x > 0) {
                rowSizes.add(x);
                rowSizes.add(rowHeight);
                prefWidth = std::max(prefWidth, x + pad);
                if (y > 0) y += wrapSpacing;
                y += rowHeight;
                rowHeight = 0;
                x = 0;
                incrX = size.width;
            }
            x += incrX;
            rowHeight = std::max(rowHeight, size.height);
        }
        // The last row is still open when the loop ends. Adding it here also means the list holds
        // at least one pair, even for a group without children.
        rowSizes.add(x);
        rowSizes.add(rowHeight);
        prefWidth = std::max(prefWidth, x + pad);
        if (y > 0) y += wrapSpacing;
        prefHeight = std::max(prefHeight, y + rowHeight);
    } else {
        const int32_t n = children.size;
        // No children, no gaps (not minus one gap).
        prefWidth = paddingLeft + paddingRight + spacing * static_cast<float>(std::max(n - 1, 0));
        for (int32_t i = 0; i < n; i++) {
            const ChildSize size = prefSizeOf(children.get(i).get());
            prefWidth += size.width;
            prefHeight = std::max(prefHeight, size.height);
        }
    }
    prefHeight += paddingTop + paddingBottom;
    if (round) {
        prefWidth = roundHalfUp(prefWidth);
        prefHeight = roundHalfUp(prefHeight);
    }
}

void HorizontalGroup::layout() {
    // A group switched to wrapping after its last computation has no rows yet.
    if (sizeInvalid || (wrapping && !lineSizes)) computeSize();
    if (wrapping) {
        layoutWrapped();
        return;
    }

    const float groupWidth = getWidth(), groupHeight = getHeight();
    // An expanding row takes the group's full height less padding; otherwise it is as tall as the
    // tallest child, give or take rounding.
    const float rowHeight = (expanding ? groupHeight : prefHeight) - paddingTop - paddingBottom;
    float x = paddingLeft;
    // Right is tested before left, and neither bit means centered. With a group 200 wide, a
    // preferred width of 150 and paddings of 5, x starts at 55 for right, 5 for left and 30 for
    // center.
    if ((alignment & utils::Align::right) != 0)
        x += groupWidth - prefWidth;
    else if ((alignment & utils::Align::left) == 0)
        x += (groupWidth - prefWidth) / 2;

    float startY;
    if ((alignment & utils::Align::bottom) != 0)
        startY = paddingBottom;
    else if ((alignment & utils::Align::top) != 0)
        startY = groupHeight - paddingTop - rowHeight;
    else
        startY = paddingBottom + (groupHeight - paddingBottom - paddingTop - rowHeight) / 2;

    utils::SnapshotArray<Ref<Actor>>& children = getChildren();
    const Order order = layoutOrder();
    for (int32_t i = order.first; i != order.end; i += order.step) {
        Actor* child = children.get(i).get();
        x += placeInRow(child, prefSizeOf(child), x, startY, rowHeight) + spacing;
    }
}

void HorizontalGroup::layoutWrapped() {
    const float newPrefHeight = getPrefHeight();
    // The new height is stored before invalidating, so the next layout with the same height does
    // not invalidate the parents again.
    if (newPrefHeight != lastPrefHeight) {
        lastPrefHeight = newPrefHeight;
        invalidateHierarchy();
    }

    const utils::FloatArray& rowSizes = *lineSizes;
    // Width of the widest row without padding; narrower rows are aligned inside it.
    const float maxWidth = prefWidth - paddingLeft - paddingRight;
    const float groupHeight = getHeight();
    float groupWidth = getWidth();
    // The block's offset inside the group; rows run down from its top, or up from its
    // bottom with wrapReverse.
    float offsetY = 0;
    if ((alignment & utils::Align::top) != 0)
        offsetY = groupHeight - prefHeight;
    else if ((alignment & utils::Align::bottom) == 0)
        offsetY = (groupHeight - prefHeight) / 2;
    // The starting edge of the first row: its bottom when rows stack upward, its top when they run
    // down.
    float rowY = wrapReversed ? paddingBottom + offsetY : prefHeight - paddingTop + offsetY;

    float xStart = paddingLeft;
    if ((alignment & utils::Align::right) != 0)
        xStart += groupWidth - prefWidth;
    else if ((alignment & utils::Align::left) == 0)
        xStart += (groupWidth - prefWidth) / 2;
    groupWidth -= paddingRight;

    utils::SnapshotArray<Ref<Actor>>& children = getChildren();
    const Order order = layoutOrder();
    float x = 0, rowHeight = 0, rowBottom = 0;
    int32_t r = 0;
    for (int32_t i = order.first; i != order.end; i += order.step) {
        Actor* child = children.get(i).get();
        ChildSize size = prefSizeOf(child);
        if (size.layout && size.width > groupWidth) size.width = std::max(groupWidth, size.layout->getMinWidth());

        // r is 0 only before the first row, so the first child opens a row whatever its width. r
        // then moves on by two, one width and height pair.
        if (x + size.width > groupWidth || r == 0) {
            // A child may have changed size without invalidating this group.
            r = std::min(r, rowSizes.size - 2);
            const float rowWidth = rowSizes.get(r);
            x = xStart;
            // With a widest row of 90, a row of 40 starts 50 further right when right-aligned and
            // 25 when centered.
            if ((rowAlignment & utils::Align::right) != 0)
                x += maxWidth - rowWidth;
            else if ((rowAlignment & utils::Align::left) == 0)
                x += (maxWidth - rowWidth) / 2;
            rowHeight = rowSizes.get(r + 1);
            if (wrapReversed) {
                if (r > 0) rowY += wrapSpacing;
                rowBottom = rowY;
                rowY += rowHeight;
            } else {
                // y grows upward, so a downward row first drops by its height and then uses the
                // new rowY as its bottom. An upward row uses rowY as its bottom before adding its
                // height.
                if (r > 0) rowY -= wrapSpacing;
                rowY -= rowHeight;
                rowBottom = rowY;
            }
            r += 2;
        }

        x += placeInRow(child, size, x, rowBottom, rowHeight) + spacing;
    }
}

float HorizontalGroup::placeInRow(Actor* child, ChildSize size, float x, float rowBottom, float rowHeight) {
    // The fill fraction replaces the preferred height, then the child's minimum and maximum are
    // applied: in a row of 40, a fraction of 0.5 asks for 20. size is a copy, so the caller's
    // value stays as it was.
    if (fillFraction > 0) size.height = rowHeight * fillFraction;
    if (size.layout) size.height = limited(size.height, size.layout->getMinHeight(), size.layout->getMaxHeight());
    float y = rowBottom;
    // The default rowAlignment of 0 has no bits set, so children are centered across the row.
    if ((rowAlignment & utils::Align::top) != 0)
        y += rowHeight - size.height;
    else if ((rowAlignment & utils::Align::bottom) == 0)
        y += (rowHeight - size.height) / 2;
    place(child, size.layout, x, y, size.width, size.height);
    return size.width;
}

float HorizontalGroup::getPrefWidth() {
    // Only the reported width is 0; the prefWidth field still holds the widest row plus padding,
    // which layoutWrapped needs.
    if (wrapping) return 0;
    if (sizeInvalid) computeSize();
    return prefWidth;
}

float HorizontalGroup::getPrefHeight() {
    if (sizeInvalid) computeSize();
    return prefHeight;
}

HorizontalGroup& HorizontalGroup::wrapReverse(bool value) {
    wrapReversed = value;
    return *this;
}

HorizontalGroup& HorizontalGroup::rowAlign(int32_t value) {
    rowAlignment = value;
    return *this;
}

}  // namespace ruv::ui
