/*
 * Refreshes the culling rectangle on each move by mapping two opposite corners of the parent into
 * the group's own space.
 */
#include "app/ui/tilemap/ParentCullingGroup.h"

#include "engine/math/Vector2.h"

namespace velmoria::ui {

void ParentCullingGroup::positionChanged() {
    Group::positionChanged();
    ruv::scene2d::Group* parent = getParent();
    if (!parent) return;
    ruv::math::Vector2 low(0, 0), high(parent->getWidth(), parent->getHeight());
    parentToLocalCoordinates(low);
    parentToLocalCoordinates(high);
    float tileWidth = static_cast<float>(tileBaseWidth), tileHeight = static_cast<float>(tileBaseHeight);
    // With 100-wide tiles, low.x 50 and high.x 850 give x -150 and width 1200.
    area.set(low.x - 2 * tileWidth, low.y - 2 * tileHeight, high.x - low.x + 4 * tileWidth,
             high.y - low.y + 4 * tileHeight);
    setCullingArea(&area);
}

}  // namespace velmoria::ui
