/*
 * Wraps one tile group: scaling and debug dragging act on that group, while clipping uses the
 * map's own bounds.
 */
#include "app/ui/tilemap/TileMap.h"

#include "engine/g2d/Batch.h"
#include "engine/utils/lang/Throwable.h"

namespace velmoria::ui::tilemapgenerator {

Map::Map(const ruv::Ref<ruv::scene2d::Group>& tiles) : tiles(tiles) {
    // Created once, so that setDebug removes the same listener it added.
    debugListener = ruv::make<DragActorListener>(tiles.get());
    addActor(tiles);
}

void Map::setMapScale(float scale) { tiles->setScale(scale); }

float Map::getMapScale() const {
    if (tiles->getScaleX() != tiles->getScaleY()) throw ruv::StateError(ruv::String(u"Different scale"));
    return tiles->getScaleX();
}

void Map::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    // Flushing here keeps sprites batched earlier out of the clip; the second flush draws the
    // tiles while it still applies.
    batch.flush();
    if (clipBegin()) {
        Group::draw(batch, parentAlpha);
        batch.flush();
        clipEnd();
    } else {
        Group::draw(batch, parentAlpha);
    }
}

void Map::setDebug(bool enabled) {
    Group::setDebug(enabled);
    if (enabled)
        tiles->addListener(debugListener);
    else
        tiles->removeListener(debugListener);
}

}  // namespace velmoria::ui::tilemapgenerator
