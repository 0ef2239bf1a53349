/*
 * Applies the player's actions to a floor and tells which actions a difficulty offers. apply works
 * out the next position and the obstacle faced, then branches on which action row it is called on;
 * it changes the player, an obstacle or an object directly and returns the effect for the caller
 * to show. An obstacle is stored once, on the left or bottom edge of a tile, so facedEdge first
 * translates the player's view into that tile and edge.
 */
#include "games/in_the_darkness/rules/ActionRules.h"

#include "app/model/definitions/GameDifficulty.h"
#include "games/in_the_darkness/model/TileType.h"

#include <cstdlib>

namespace velmoria::in_the_darkness {

// The rows run clockwise, and the turning methods rely on it. TOP has -1 and BOTTOM 1 as the last
// number because y grows downwards on the grid.
const PlayerOrientation PlayerOrientation::TOP{u"TOP", 0, 1, false, 0, -1};
const PlayerOrientation PlayerOrientation::RIGHT{u"RIGHT", 1, 1, true, 1, 0};
const PlayerOrientation PlayerOrientation::BOTTOM{u"BOTTOM", 2, -1, false, 0, 1};
const PlayerOrientation PlayerOrientation::LEFT{u"LEFT", 3, -1, true, -1, 0};

const PlayerOrientation& PlayerOrientation::turnedLeft() const noexcept {
    // Adds 3 instead of subtracting 1, because -1 % 4 is -1 in C++ and would be a bad index. TOP:
    // (0 + 3) % 4 = 3, which is LEFT.
    return *values()[size_t((ordinal() + 3) % 4)];
}
const PlayerOrientation& PlayerOrientation::turnedRight() const noexcept {
    // The remainder closes the circle: LEFT gives (3 + 1) % 4 = 0, which is TOP.
    return *values()[size_t((ordinal() + 1) % 4)];
}

void PlayerState::setPossibleDirection(const TileMap& map) {
    const Tile* t = map.getTileAtPosition(position);
    if (!t) return;
    const TileType& k = t->getTileType();
    // The first door in the order left, top, bottom, right wins, so TILE_3A (top, right, bottom)
    // turns the player to TOP. A wall, or a position without a room, leaves the orientation as it
    // was.
    if (k.isLeftDoor()) orientation = &PlayerOrientation::LEFT;
    else if (k.isTopDoor()) orientation = &PlayerOrientation::TOP;
    else if (k.isBottomDoor()) orientation = &PlayerOrientation::BOTTOM;
    else if (k.isRightDoor()) orientation = &PlayerOrientation::RIGHT;
}

const DaZozUvodudadActionType DaZozUvodudadActionType::GO{u"GO", 0, u"gfx/actions/go", 0, false};
const DaZozUvodudadActionType DaZozUvodudadActionType::RIGHT{u"RIGHT", 1, u"gfx/actions/right", 0, false};
const DaZozUvodudadActionType DaZozUvodudadActionType::LEFT{u"LEFT", 2, u"gfx/actions/left", 0, false};
const DaZozUvodudadActionType DaZozUvodudadActionType::DOOR{u"DOOR", 3, u"gfx/actions/door", 0, false};
const DaZozUvodudadActionType DaZozUvodudadActionType::DOG{u"DOG", 4, u"gfx/actions/dog", 0, false};
const DaZozUvodudadActionType DaZozUvodudadActionType::KEY{u"KEY", 5, u"gfx/actions/key", 0, true};
// The 2 is the least number of floors: stairs are offered for BONUS with its two floors, but not
// for EASY with one.
const DaZozUvodudadActionType DaZozUvodudadActionType::STAIRS{u"STAIRS", 6, u"gfx/actions/stairs", 2, false};

const DaZozUvodudadDifficulty DaZozUvodudadDifficulty::TUTORIAL{
    u"TUTORIAL", &model::definitions::GameDifficulty::TUTORIAL, false, 1, false, &DaZozUvodudadMap::SMALL_MAP};
const DaZozUvodudadDifficulty DaZozUvodudadDifficulty::EASY{
    u"EASY", &model::definitions::GameDifficulty::EASY, true, 1, false, &DaZozUvodudadMap::SMALL_MAP};
const DaZozUvodudadDifficulty DaZozUvodudadDifficulty::MEDIUM{
    u"MEDIUM", &model::definitions::GameDifficulty::MEDIUM, true, 1, false, &DaZozUvodudadMap::LARGE_MAP};
const DaZozUvodudadDifficulty DaZozUvodudadDifficulty::HARD{
    u"HARD", &model::definitions::GameDifficulty::HARD, true, 1, true, &DaZozUvodudadMap::LARGE_MAP};
const DaZozUvodudadDifficulty DaZozUvodudadDifficulty::BONUS{
    u"BONUS", &model::definitions::GameDifficulty::BONUS, true, 2, true, &DaZozUvodudadMap::LARGE_MAP};

const DaZozUvodudadDifficulty* DaZozUvodudadDifficulty::getDaZozUvodudadDifficultyForGameDifficulty(
    const model::definitions::GameDifficulty& d) {
    for (const DaZozUvodudadDifficulty* row : values())
        if (row->gameDifficulty_ == &d) return row;
    return nullptr;
}

std::vector<const DaZozUvodudadActionType*> DaZozUvodudadActionType::getActionTypesForGameDifficulty(
    const DaZozUvodudadDifficulty& difficulty) {
    std::vector<const DaZozUvodudadActionType*> rows;
    for (const DaZozUvodudadActionType* t : values()) {
        // A minimum of 0 means that the number of floors does not matter.
        if (t->minimumFloorCount_ != 0 && t->minimumFloorCount_ > difficulty.getFloorCount()) continue;
        // Such an action, KEY in this table, also needs the consent of the difficulty.
        if (t->mustBeInDifficulty_ && !difficulty.hasDifficultyActionType(*t)) continue;
        rows.push_back(t);
    }
    return rows;
}

const DaZozUvodudadActionType* DaZozUvodudadActionType::getActionTypesForActionNumber(int32_t number) {
    for (const DaZozUvodudadActionType* t : values())
        if (t->actionNumber_ == number) return t;
    // Callers must expect null for a number outside 0 to 6.
    return nullptr;
}

// Looks at rooms and doors only; a closed door or a dog on the way does not matter here, which is
// why GO tests the obstacle separately.
bool ActionUtility::checkMoveDirection(const TileMap& map, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // Refuses diagonals and longer steps, so the comparisons below deal with direct neighbours.
    if ((x1 != x2 && y1 != y2) || std::abs(x1 - x2) > 1 || std::abs(y1 - y2) > 1) return false;
    Tile* a = map.getTileAtPosition(x1, y1);
    Tile* b = map.getTileAtPosition(x2, y2);
    // Comes before the test for equal positions, so staying in place is accepted only where there
    // is a room.
    if (!a || !b) return false;
    if (x1 == x2 && y1 == y2) return true;
    const TileType& s = a->getTileType();
    const TileType& t = b->getTileType();
    // Both rooms need a door on the shared side. From (1, 2) to (2, 2) that is the right door of
    // the first and the left door of the second.
    if (x1 < x2) return s.isRightDoor() && t.isLeftDoor();
    if (x1 > x2) return s.isLeftDoor() && t.isRightDoor();
    if (y2 < y1) return s.isTopDoor() && t.isBottomDoor();
    return s.isBottomDoor() && t.isTopDoor();
}

namespace {
// The tile and edge holding the obstacle the detective faces; null tile when the neighbour is missing.
std::pair<Tile*, const MapObstaclePosition*> facedEdge(const TileMap& map, const TileMapPosition& p,
                                                       const PlayerOrientation& facing) {
    Tile* t = map.getTileAtPosition(p);
    if (!t) return {nullptr, nullptr};
    // The top edge of a room is the bottom edge of the room above, and the right edge is the left
    // edge of the next room. Facing RIGHT at (1, 2) therefore means the left slot of (2, 2).
    if (&facing == &PlayerOrientation::TOP) return {t->getTopNeighbor(), &MapObstaclePosition::BOTTOM_POSITION};
    if (&facing == &PlayerOrientation::RIGHT) return {t->getRightNeighbor(), &MapObstaclePosition::LEFT_POSITION};
    // Bottom and left edges belong to the player's own room, so no neighbour is needed to find
    // them.
    if (&facing == &PlayerOrientation::BOTTOM) return {t, &MapObstaclePosition::BOTTOM_POSITION};
    return {t, &MapObstaclePosition::LEFT_POSITION};
}
}  // namespace

MapObstacle* ActionUtility::getObstacleInDirection(const TileMap& map, const TileMapPosition& p,
                                                   const PlayerOrientation& facing) {
    auto [tile, edge] = facedEdge(map, p, facing);
    return tile ? tile->getMapObstacle(*edge) : nullptr;
}

// True means that a tile holding the edge was found, not that an obstacle stood there.
bool ActionUtility::disableObstacleInDirection(const TileMap& map, const TileMapPosition& p,
                                               const PlayerOrientation& facing) {
    auto [tile, edge] = facedEdge(map, p, facing);
    if (!tile) return false;
    tile->disableMapObstacle(*edge);
    return true;
}

ActionOutcome DaZozUvodudadActionType::apply(TileMap& map, PlayerState& player) const {
    // Computed before any branch changes the player; GO and DOG use it as their target.
    const TileMapPosition next = player.orientation->next(player.position);
    // Null when the edge is free or no tile holds it, so each branch tests it before use.
    MapObstacle* o = ActionUtility::getObstacleInDirection(map, player.position, *player.orientation);
    const bool vertical = !player.orientation->isHorizontal();
    if (this == &GO) {
        // Checked before the obstacle, so running into a wall reports a crash without an obstacle
        // and leaves a dog undisturbed.
        if (!ActionUtility::checkMoveDirection(map, player.position, next)) return {ActionEffect::CRASH, false};
        if (o && o->isEnabled()) {
            // The player stays in place, but a bumped dog wakes, and the outcome carries the
            // obstacle so that the caller can tell this crash from one into a wall.
            o->reactWithPlayer();
            return {ActionEffect::CRASH, false, o};
        }
        player.position = next;
        return {ActionEffect::WALK, true};
    }
    if (this == &RIGHT) {
        // Turning changes no position and cannot fail.
        player.orientation = &player.orientation->turnedRight();
        return {ActionEffect::TURN_RIGHT, true};
    }
    if (this == &LEFT) {
        player.orientation = &player.orientation->turnedLeft();
        return {ActionEffect::TURN_LEFT, true};
    }
    if (this == &DOOR) {
        // Doors across a vertical path stand on bottom edges, which is the DOOR_H kind; facing
        // left or right calls for DOOR_V.
        const MapObstacleType& expected = vertical ? MapObstacleType::DOOR_H : MapObstacleType::DOOR_V;
        // A door that is already open gives FAIL, as do a dog and a free edge.
        if (o && &o->getMapObstacleType() == &expected && o->isEnabled()) {
            // Opening does not move the player; a GO has to follow.
            ActionUtility::disableObstacleInDirection(map, player.position, *player.orientation);
            return {ActionEffect::OPEN_DOOR, true};
        }
        return {ActionEffect::FAIL, false};
    }
    if (this == &DOG) {
        // Both kinds are accepted without looking at the orientation, since facedEdge has already
        // chosen the edge.
        if (o && (&o->getMapObstacleType() == &MapObstacleType::DOG_H ||
                  &o->getMapObstacleType() == &MapObstacleType::DOG_V)) {
            // One action both passes the dog and enters the next room, and it leaves the state of
            // the dog unchanged.
            player.position = next;
            return {ActionEffect::JUMP, true};
        }
        return {ActionEffect::FAIL, false};
    }
    Tile* here = map.getTileAtPosition(player.position);
    // KEY and STAIRS act on the room the player stands in, not on the one ahead. Without a room
    // the object is null and both fail.
    MapObject* object = here ? here->getMapObject() : nullptr;
    if (this == &KEY) {
        // The enabled test lets a key be taken once; a second KEY in the same room fails until
        // TileMap::reset enables the object again.
        if (object && &object->getMapObjectType() == &MapObjectType::KEY && object->isEnabled()) {
            player.key = true;
            object->setEnable(false);
            return {ActionEffect::TAKE_KEY, true};
        }
        return {ActionEffect::FAIL, false};
    }
    // STAIRS
    if (object && &object->getMapObjectType() == &MapObjectType::STAIRS) return {ActionEffect::CHANGE_FLOOR, true};
    // Stairs are recognised by type alone and stay usable. CHANGE_FLOOR is just reported: neither
    // the map nor the player is changed here, so the caller has to carry out the move to the other
    // floor.
    return {ActionEffect::FAIL, false};
}

}  // namespace velmoria::in_the_darkness
