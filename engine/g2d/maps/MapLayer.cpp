/*
 * Caches each layer's render offset, the sum of its own offset and those of its ancestors. Setting
 * an offset only marks the cache dirty, and a group passes the mark down to its children. The sum
 * is worked out when a render offset is next read.
 */
#include "engine/g2d/maps/MapLayer.h"

namespace ruv::g2d::maps {

void MapLayer::setOffsetX(float offsetX) {
    this->offsetX = offsetX;
    invalidateRenderOffset();
}

void MapLayer::setOffsetY(float offsetY) {
    this->offsetY = offsetY;
    invalidateRenderOffset();
}

float MapLayer::getRenderOffsetX() {
    if (renderOffsetDirty) calculateRenderOffsets();
    return renderOffsetX;
}

float MapLayer::getRenderOffsetY() {
    if (renderOffsetDirty) calculateRenderOffsets();
    return renderOffsetY;
}

void MapLayer::setParent(const Ref<MapLayer>& parent) {
    if (parent.get() == this) throw RuvRuntimeException(String(u"Can't set self as the parent"));
    this->parent = parent;
}

// The parent is recomputed first, even if its cache is current, so a parent at 10 and a child at 5
// give 15. A layer whose parent is unset or already destroyed counts as a root.
void MapLayer::calculateRenderOffsets() {
    if (Ref<MapLayer> p = parent.lock()) {
        p->calculateRenderOffsets();
        renderOffsetX = p->getRenderOffsetX() + offsetX;
        renderOffsetY = p->getRenderOffsetY() + offsetY;
    } else {
        renderOffsetX = offsetX;
        renderOffsetY = offsetY;
    }
    renderOffsetDirty = false;
}

void MapGroupLayer::invalidateRenderOffset() {
    MapLayer::invalidateRenderOffset();
    for (int32_t i = 0; i < layers->getCount(); i++) layers->get(i)->invalidateRenderOffset();
}

}  // namespace ruv::g2d::maps
