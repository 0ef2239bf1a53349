/*
 * Fills a room with its object and its obstacles, either by direct request or at random. The
 * random path picks an edge that has a door, then a kind made for that edge, and hands both to
 * setMapObstacle.
 */
#include "games/in_the_darkness/model/Tile.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "engine/utils/lang/Numbers.h"
#include "games/in_the_darkness/model/TileType.h"

namespace velmoria::in_the_darkness {

ruv::String TileMapPosition::toString() const {
    return ruv::String(u"TileMapPosition[") + ruv::num::toString(positionX) + u", " + ruv::num::toString(positionY) +
           u"]";
}

// Replaces any earlier object; the new one starts enabled.
void Tile::setMapObject(const MapObjectType& type) { object_ = ruv::make<MapObject>(this, type); }

void Tile::setMapObstacle(const MapObstaclePosition& position, const MapObstacleType& type) {
    obstacles_[position.ordinal()] =
        ruv::make<MapObstacle>(this, position.getXOffset(), position.getYOffset(), type);
}

void Tile::disableMapObstacle(const MapObstaclePosition& position) noexcept {
    // An empty slot is ignored. The obstacle stays in its slot, so TileMap::reset can activate it
    // again.
    if (MapObstacle* o = getMapObstacle(position)) o->setInactive();
}

void Tile::generateRandomObstacle(framework::VelmoriaRandom& random, double probability) {
    if (type_->isWall()) return;
    // A draw equal to the probability still counts as a hit. With 0.4, a draw of 0.39 goes on and
    // 0.41 leaves the room free.
    if (!(probability >= random.nextDouble())) return;
    const MapObstaclePosition* edges[2];
    int32_t count = 0;
    if (type_->isLeftDoor()) edges[count++] = &MapObstaclePosition::LEFT_POSITION;
    if (type_->isBottomDoor()) edges[count++] = &MapObstaclePosition::BOTTOM_POSITION;
    // Reached by rooms such as TILE_1A, whose one door is at the top; the double has been drawn by
    // then.
    if (count == 0) return;
    // Draws even when there is one edge, so the number of draws, and with it the rest of the
    // random sequence, depends on count being above zero and not on its value.
    const MapObstaclePosition& edge = *edges[random.nextInt(count)];
    // Each edge has exactly two kinds (a door and a dog).
    const MapObstacleType* kinds[2];
    int32_t k = 0;
    for (const MapObstacleType* t : MapObstacleType::values())
        if (&t->getPosition() == &edge) kinds[k++] = t;
    setMapObstacle(edge, *kinds[random.nextInt(2)]);
}

ruv::String Tile::toString() const {
    return ruv::String(u"Tile[") + ruv::num::toString(x_) + u", " + ruv::num::toString(y_) + u"]";
}

}  // namespace velmoria::in_the_darkness
