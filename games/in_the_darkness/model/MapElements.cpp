/*
 * Defines the constant rows that describe obstacles, room objects and floor sizes, and the lookup
 * that filters obstacle kinds by edge. Each obstacle row points to the edge row it stands on and
 * to a shared pair of sounds. Other code compares rows by address, so a row acts as an identity
 * and not just as data.
 */
#include "games/in_the_darkness/model/MapElements.h"

namespace velmoria::in_the_darkness {

// The offsets equal half of Tile::TILE_SIZE (78 / 2 = 39), from the middle of a room to its edge.
// Tile uses the ordinals as slot indexes, left 0 and bottom 1, so keep this order.
const MapObstaclePosition MapObstaclePosition::LEFT_POSITION{u"LEFT_POSITION", -39, 0};
const MapObstaclePosition MapObstaclePosition::BOTTOM_POSITION{u"BOTTOM_POSITION", 0, -39};

const std::array<const char16_t*, 2> MapObstacleType::SOUND_BUMPS{u"common/sfx/bump1.mp3", u"common/sfx/bump2.mp3"};
const std::array<const char16_t*, 2> MapObstacleType::SOUND_BARKS{u"common/sfx/bark1.mp3", u"common/sfx/bark2.mp3"};

const MapObstacleType MapObstacleType::DOOR_H{u"DOOR_H", u"gfx/obstacles/door_closed", u"gfx/obstacles/door_opened",
                                              0, &SOUND_BUMPS, &MapObstaclePosition::BOTTOM_POSITION, 0.f, 0.f, 1.f,
                                              false};
const MapObstacleType MapObstacleType::DOOR_V{u"DOOR_V", u"gfx/obstacles/door_closed", u"gfx/obstacles/door_opened",
                                              1, &SOUND_BUMPS, &MapObstaclePosition::LEFT_POSITION, 0.f, 0.f, 1.f,
                                              false};
// For a dog, active means asleep and inactive means awake, hence the sleeping picture comes first.
const MapObstacleType MapObstacleType::DOG_H{u"DOG_H", u"gfx/obstacles/dog_sleep", u"gfx/obstacles/dog_attack", 0,
                                             &SOUND_BARKS, &MapObstaclePosition::BOTTOM_POSITION, 0.25f, 0.25f, 1.5f,
                                             true};
const MapObstacleType MapObstacleType::DOG_V{u"DOG_V", u"gfx/obstacles/dog_sleep", u"gfx/obstacles/dog_attack", 3,
                                             &SOUND_BARKS, &MapObstaclePosition::LEFT_POSITION, 0.25f, 0.25f, 1.5f,
                                             true};

std::vector<const MapObstacleType*> MapObstacleType::getMapObstacleForPosition(
    std::initializer_list<const MapObstaclePosition*> positions) {
    std::vector<const MapObstacleType*> rows;
    for (const MapObstacleType* t : values())
        for (const MapObstaclePosition* p : positions)
            if (t->position_ == p) {
                rows.push_back(t);
                // Stops after the first match, so an edge passed twice does not list a row twice.
                // LEFT_POSITION alone gives DOOR_V, DOG_V; an empty list gives no rows.
                break;
            }
    return rows;
}

// Size 0.5 with offsets of 0.25 centres the picture: 0.25 + 0.5 + 0.25 = 1.
const MapObjectType MapObjectType::SAFE{u"SAFE", u"gfx/objects/safe", false, 0.5f, 0.25f, 0.25f};
const MapObjectType MapObjectType::KEY{u"KEY", u"gfx/objects/key", false, 0.5f, 0.25f, 0.25f};
const MapObjectType MapObjectType::STAIRS{u"STAIRS", u"gfx/objects/stairs", true, 1.f, 0.f, 0.f};

const DaZozUvodudadMap DaZozUvodudadMap::SMALL_MAP{u"SMALL_MAP", u"gfx/background/background_small_map", 5, 6};
const DaZozUvodudadMap DaZozUvodudadMap::LARGE_MAP{u"LARGE_MAP", u"gfx/background/background_large_map", 7, 6};

ruv::String MapObstacle::toString() const { return ruv::String(u"MapObstacle[") + type_->name() + u"]"; }
ruv::String MapObject::toString() const { return ruv::String(u"MapObject[") + type_->name() + u"]"; }

}  // namespace velmoria::in_the_darkness
