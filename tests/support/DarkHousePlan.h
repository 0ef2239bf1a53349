/*
 * Searches the house state by state from the player's start, using the game's own map and movement
 * checks to decide which cards apply. Each state found remembers the state before it and the card
 * that led there, and walking those links back from the goal gives the plan. The map itself is not
 * changed: doors opened and the key taken live in the search state.
 */
#pragma once
// A plan of cards that solves a dark house as built: a breadth-first search over the
// floors (position, facing, floor, key and the doors opened so far). Dogs are jumped,
// closed doors opened before walking through. Empty when the house has no way out.

#include "games/in_the_darkness/DaZozUvodudadGame.h"
#include "games/in_the_darkness/model/TileType.h"
#include "games/in_the_darkness/scene/ActionsWidget.h"

#include <deque>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace velmoria::test::darkhouse {

using namespace velmoria::in_the_darkness;
using Card = DaZozUvodudadActionType;

// Position alone is not enough: the same cell with the key, or with another door open, can lead on
// differently. Obstacles and facings are compared by address.
struct SearchState {
    int32_t floor;
    TileMapPosition p;
    const PlayerOrientation* facing;
    bool key;
    std::set<const MapObstacle*> opened;
    bool operator<(const SearchState& o) const {
        return std::tie(floor, p.positionX, p.positionY, facing, key, opened) <
               std::tie(o.floor, o.p.positionX, o.p.positionY, o.facing, o.key, o.opened);
    }
};

// Lets the game's own rule choose the facing on arrival, using a throwaway PlayerState that starts
// from the fallback.
inline const PlayerOrientation* firstFacing(const TileMap& map, TileMapPosition p, const PlayerOrientation* fallback) {
    PlayerState s;
    s.position = p;
    s.orientation = fallback;
    s.setPossibleDirection(map);
    return s.orientation;
}

// The start is taken to be on floor 0 and the goal on the last floor. Each card is one step, so
// the plan found has the fewest cards.
inline std::vector<const Card*> solve(const std::vector<ruv::Ref<MapWidget>>& floors, const PlayerState& start,
                                      bool needKey) {
    const int32_t last = static_cast<int32_t>(floors.size()) - 1;
    auto map = [&](int32_t f) -> const TileMap& { return floors[size_t(f)]->getTileMap(); };
    auto objectAt = [&](int32_t f, TileMapPosition p) -> const MapObjectType* {
        const Tile* t = map(f).getTileAtPosition(p);
        return t && t->getMapObject() ? &t->getMapObject()->getMapObjectType() : nullptr;
    };
    // Serves both as the record of visited states and as the links back to the start.
    std::map<SearchState, std::pair<SearchState, const Card*>> from;
    std::deque<SearchState> queue;
    SearchState s0{0, start.position, start.orientation, false, {}};
    queue.push_back(s0);
    // The start has no card; that null ends the walk back.
    from.emplace(s0, std::make_pair(s0, nullptr));
    while (!queue.empty()) {
        SearchState s = queue.front();
        queue.pop_front();
        // The start itself is never accepted, because its plan would be empty and read as no way
        // out.
        if (s.floor == last && objectAt(s.floor, s.p) == &MapObjectType::SAFE && (s.key || !needKey) &&
            from.at(s).second != nullptr) {
            std::vector<const Card*> plan;
            for (SearchState at = s; from.at(at).second; at = from.at(at).first) plan.insert(plan.begin(), from.at(at).second);
            return plan;
        }
        const TileMap& m = map(s.floor);
        const TileMapPosition next = s.facing->next(s.p);
        MapObstacle* o = ActionUtility::getObstacleInDirection(m, s.p, *s.facing);
        const bool door = o && (&o->getMapObstacleType() == &MapObstacleType::DOOR_H ||
                                &o->getMapObstacleType() == &MapObstacleType::DOOR_V);
        std::vector<std::pair<const Card*, SearchState>> moves;
        SearchState t = s;
        t.facing = &s.facing->turnedLeft();
        moves.emplace_back(&Card::LEFT, t);
        t = s;
        t.facing = &s.facing->turnedRight();
        moves.emplace_back(&Card::RIGHT, t);
        // An opened door is still an obstacle on the map, so `opened` decides whether it may be
        // passed.
        if (ActionUtility::checkMoveDirection(m, s.p, next) && (!o || (door && s.opened.count(o)))) {
            t = s;
            t.p = next;
            moves.emplace_back(&Card::GO, t);
        }
        // Opening leaves the player in place; passing through takes a GO afterwards.
        if (door && !s.opened.count(o)) {
            t = s;
            t.opened.insert(o);
            moves.emplace_back(&Card::DOOR, t);
        }
        // An obstacle that is no door is jumped, landing on the cell ahead. It stays there, so
        // coming back needs another jump.
        if (o && !door) {
            t = s;
            t.p = next;
            moves.emplace_back(&Card::DOG, t);
        }
        if (objectAt(s.floor, s.p) == &MapObjectType::KEY && !s.key) {
            t = s;
            t.key = true;
            moves.emplace_back(&Card::KEY, t);
        }
        // The floor above is tried first and only one is taken: from floor 1, with matching stairs
        // on 0 and 2, the card leads to 2.
        if (objectAt(s.floor, s.p) == &MapObjectType::STAIRS)
            for (int32_t f : {s.floor + 1, s.floor - 1})
                if (f >= 0 && f <= last && objectAt(f, s.p) == &MapObjectType::STAIRS) {
                    t = s;
                    t.floor = f;
                    t.facing = firstFacing(map(f), s.p, s.facing);
                    moves.emplace_back(&Card::STAIRS, t);
                    break;
                }
        // emplace fails for a state already seen, so the earliest and shortest way to it is kept
        // and the search ends.
        for (auto& [card, state] : moves)
            if (from.emplace(state, std::make_pair(s, card)).second) queue.push_back(state);
    }
    return {};
}

// The plan for the game as it stands.
inline std::vector<const Card*> plan(DaZozUvodudadGame& game) {
    // The key is required only when the difficulty offers the KEY card.
    return solve(game.getMapWidgets(), game.getPlayer()->getState(),
                 game.getDaZozUvodudadDifficulty().hasDifficultyActionType(Card::KEY));
}

}  // namespace velmoria::test::darkhouse
