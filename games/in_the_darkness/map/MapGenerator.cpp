/*
 * Builds one floor of the house as a grid of rooms whose doors must agree with their neighbours'
 * doors. An attempt places the start room, fills the grid at random, carves paths until the rooms
 * form one group, then puts the goal, and on request a key, far along the walk. The order matters:
 * carving replaces rooms, so distances and objects come after it, and the key search needs the
 * finish. Attempts draw on the shared random_, and when all fail an open floor is built without
 * it. The tutorial variant lays out a fixed three-room route instead.
 */
#include "games/in_the_darkness/map/MapGenerator.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/shell/Log.h"
#include "engine/utils/lang/Numbers.h"
#include "games/in_the_darkness/model/TileType.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace velmoria::in_the_darkness {

using ruv::String;

namespace {

// Counts grid steps and ignores doors, so it is the least number of moves between two rooms: (1,3)
// and (4,1) give 3 + 2 = 5.
int32_t manhattan(const TileMapPosition& a, const TileMapPosition& b) {
    return std::abs(a.positionX - b.positionX) + std::abs(a.positionY - b.positionY);
}

// The groups of rooms joined by links; walls belong to none. Scanned x outer, y inner,
// each group collected depth first (top, right, bottom, left).
std::vector<std::vector<Tile*>> getAllTileGroups(const TileMap& map) {
    std::vector<std::vector<Tile*>> groups;
    std::vector<char> visited(size_t(map.getMapXSize()) * size_t(map.getMapYSize()), 0);
    // Indexes by the position the room itself stores, x times the column height plus y, so a room
    // must know its place on this map before it is grouped.
    auto mark = [&](Tile* t) -> char& { return visited[size_t(t->getMapPositionX()) * size_t(map.getMapYSize()) +
                                                       size_t(t->getMapPositionY())]; };
    for (int32_t x = 0; x < map.getMapXSize(); ++x)
        for (int32_t y = 0; y < map.getMapYSize(); ++y) {
            Tile* first = map.getTileAtPosition(x, y);
            if (!first || first->getTileType().isWall() || mark(first)) continue;
            std::vector<Tile*> group;
            std::vector<Tile*> stack{first};
            mark(first) = 1;
            while (!stack.empty()) {
                Tile* t = stack.back();
                stack.pop_back();
                group.push_back(t);
                const auto& n = t->getNeighbors();
                // Pushed in reverse so top is visited first.
                for (int32_t i = Tile::MAX_NEIGHBORS_COUNT - 1; i >= 0; --i)
                    if (n[i] && !n[i]->getTileType().isWall() && !mark(n[i])) {
                        // Marked when pushed, not when popped, so a room reachable from two sides
                        // enters the stack once and is listed once.
                        mark(n[i]) = 1;
                        stack.push_back(n[i]);
                    }
            }
            groups.push_back(std::move(group));
        }
    return groups;
}

// Picks the kind placed at q while c is recarved: q's door must face c, so a q below c takes a
// kind for a top door. Positions that are not direct neighbours fall through to TILE_0.
const TileType& borderTileDirectionTileType(const TileMapPosition& c, const TileMapPosition& q) {
    if (q.positionX == c.positionX && q.positionY == c.positionY + 1) return TileType::TILE_1A;
    if (q.positionX == c.positionX && q.positionY == c.positionY - 1) return TileType::TILE_1C;
    if (q.positionY == c.positionY && q.positionX == c.positionX + 1) return TileType::TILE_1D;
    if (q.positionY == c.positionY && q.positionX == c.positionX - 1) return TileType::TILE_1B;
    return TileType::TILE_0;
}

}  // namespace

// Sizes x and y should equal the context's map sizes, because startKind and the path limit read
// the context instead. After a success attempts_ holds the number of the winning try; after the
// fallback it holds MAX_ATTEMPTS + 1.
ruv::Ref<TileMap> MapGenerator::prepareMap(const Tile* startTile, int32_t x, int32_t y, const MapObjectType& goal,
                                           bool withKey) {
    for (attempts_ = 1; attempts_ <= MAX_ATTEMPTS; ++attempts_) {
        shell::Log::info(String(u"MapGenerator"), String(u"Generating map try count: ") + ruv::num::toString(attempts_));
        if (auto map = tryToPrepareMap(startTile, x, y, goal, withKey)) return map;
    }
    shell::Log::err(String(u"MapGenerator"),
                    String(u"No floor after ") + ruv::num::toString(MAX_ATTEMPTS) + u" attempts, using the open floor");
    return prepareOpenMap(startTile, x, y, goal, withKey);
}

// Returns null when the groups cannot be joined or no finish is found; the half-built map is then
// dropped and the next try continues the same random sequence, so it differs without reseeding.
ruv::Ref<TileMap> MapGenerator::tryToPrepareMap(const Tile* startTile, int32_t x, int32_t y, const MapObjectType& goal,
                                                bool withKey) {
    shell::Log::debug(String(u"MapGenerator"), String(u"Start generating map with random seed: ") + random_.toString());
    auto map = ruv::make<TileMap>(x, y);
    // Placed before the fill so that the rooms around it are drawn to match its doors; the loop
    // below skips its position.
    createStartTile(*map, startTile);
    for (int32_t i = 0; i < x; ++i)
        for (int32_t j = 0; j < y; ++j) {
            if (map->isTileAtPosition(i, j)) continue;
            ruv::Ref<Tile> tile = getRandomTileForMapPosition(*map, i, j, std::nullopt);
            tile->generateRandomObstacle(random_, OBSTACLE_PROBABILITY);
            map->addTileAtPosition(i, j, tile);
        }
    // The start room is passed as fixed: carving must not replace it, or its stairs object and
    // chosen doors would be lost.
    if (!connectAllGroups(*map, map->getMapStartPosition())) {
        shell::Log::debug(String(u"MapGenerator"), String(u"Cannot generate map!"));
        return nullptr;
    }
    Tile* finish = createFinishTile(*map, goal);
    if (!finish) return nullptr;
    if (withKey) createKeyTile(*map, finish);
    return map;
}

const TileType& MapGenerator::startKind(const Tile& below, int32_t x, int32_t y) const {
    // The arrival room opens to the side opposite the stairs' doors, keeping only doors
    // that lead into the floor; a corridor below has a mirror too, unlike a half turn.
    const TileType& t = below.getTileType();
    const int32_t X = context_.mapSizeX, Y = context_.mapSizeY;
    // Drops doors that would lead off the grid. Arguments and result run top, right, bottom, left,
    // the order getTileTypeForDoors is given them in.
    auto inward = [&](bool top, bool right, bool bottom, bool left) {
        return std::array<bool, 4>{top && y > 0, right && x < X - 1, bottom && y < Y - 1, left && x > 0};
    };
    auto any = [](const std::array<bool, 4>& d) { return d[0] || d[1] || d[2] || d[3]; };
    // Swaps top with bottom and left with right. A room below with only a bottom door, at y = 2,
    // gives a room with only a top door.
    auto mirrored = inward(t.isBottomDoor(), t.isLeftDoor(), t.isTopDoor(), t.isRightDoor());
    if (any(mirrored)) return TileType::getTileTypeForDoors(mirrored[0], mirrored[1], mirrored[2], mirrored[3]);
    // Reached when every mirrored door would leave the grid. With X = 5, a left door at x = 4
    // mirrors to a right door on the border, so the left door is kept as it is.
    auto kept = inward(t.isTopDoor(), t.isRightDoor(), t.isBottomDoor(), t.isLeftDoor());
    if (any(kept)) return TileType::getTileTypeForDoors(kept[0], kept[1], kept[2], kept[3]);
    return t;
}

// Without a room below, the start is the default position with a random kind that must have a
// right door. Otherwise it takes the same coordinates as the stairs below, so the two floors line
// up.
void MapGenerator::createStartTile(TileMap& map, const Tile* startTile) {
    TileMapPosition p;
    ruv::Ref<Tile> tile;
    if (!startTile) {
        p = context_.defaultMapStartPosition;
        tile = ruv::make<Tile>(TileType::getRandomTileTypeForAvailableDoors(std::nullopt, true, std::nullopt,
                                                                            std::nullopt, true, random_));
    } else {
        p = startTile->getTileMapPosition();
        tile = ruv::make<Tile>(startKind(*startTile, p.positionX, p.positionY));
        tile->setMapObject(MapObjectType::STAIRS);
    }
    map.addTileAtPosition(p, tile);
    map.setMapStartPosition(p);
}

ruv::Ref<Tile> MapGenerator::getRandomTileForMapPosition(const TileMap& map, int32_t x, int32_t y,
                                                         std::optional<bool> walkThrough) {
    // Gives three answers: false at the border, the neighbour's facing door if a room is there,
    // and no value while that place is empty, which leaves the draw free.
    auto side = [&](bool border, int32_t nx, int32_t ny, bool (TileType::*facing)() const) -> std::optional<bool> {
        if (border) return false;
        if (Tile* n = map.getTileAtPosition(nx, ny)) return (n->getTileType().*facing)();
        return std::nullopt;
    };
    std::optional<bool> c[4] = {side(y == 0, x, y - 1, &TileType::isBottomDoor),
                                side(x == map.getMapXSize() - 1, x + 1, y, &TileType::isLeftDoor),
                                side(y == map.getMapYSize() - 1, x, y + 1, &TileType::isTopDoor),
                                side(x == 0, x - 1, y, &TileType::isRightDoor)};
    // While filling, x is the outer loop, so an inner room usually knows its left and top sides
    // only. A door on the left and none on top gives doors = 1, undecided = 2.
    int32_t doors = 0, undecided = 0;
    for (const auto& s : c) {
        if (!s) ++undecided;
        else if (*s) ++doors;
    }
    // A demand for a walk-through kind counts undecided sides as possible doors; otherwise only
    // settled doors count. Below the minimum the draw gets false, whatever the caller passed.
    std::optional<bool> walk;
    if (walkThrough == true && doors + undecided >= MIN_NUMBER_OF_DOORS_FOR_WALKTHROUGH) walk = true;
    else if (doors >= MIN_NUMBER_OF_DOORS_FOR_WALKTHROUGH) walk = walkThrough;
    else walk = false;
    return ruv::make<Tile>(TileType::getRandomTileTypeForAvailableDoors(c[0], c[1], c[2], c[3], walk, random_));
}

bool MapGenerator::connectAllGroups(TileMap& map, const TileMapPosition& fixed) {
    // Each round joins two groups or fails; more rounds than rooms means carving stopped helping.
    const int32_t rounds = map.getMapXSize() * map.getMapYSize() + 1;
    for (int32_t round = 0; round < rounds; ++round) {
        // Regrouped every round because carving replaces rooms, which leaves the earlier Tile
        // pointers stale, and may join or split other groups.
        auto groups = getAllTileGroups(map);
        if (groups.size() <= 1) return true;
        size_t biggest = 0;
        for (size_t i = 1; i < groups.size(); ++i)
            if (groups[i].size() > groups[biggest].size()) biggest = i;
        // Searches for the closest pair with one room in the biggest group and one in any other.
        // Strict comparison keeps the first pair found on a tie.
        Tile *best1 = nullptr, *best2 = nullptr;
        int32_t bestDistance = INT32_MAX;
        for (size_t g = 0; g < groups.size(); ++g) {
            if (g == biggest) continue;
            for (Tile* a : groups[biggest]) {
                if (a->getTileMapPosition() == fixed) continue;
                for (Tile* b : groups[g]) {
                    if (b->getTileMapPosition() == fixed) continue;
                    int32_t d = manhattan(a->getTileMapPosition(), b->getTileMapPosition());
                    if (d < bestDistance) bestDistance = d, best1 = a, best2 = b;
                }
            }
        }
        // No pair avoids the fixed room: this attempt cannot be joined.
        if (!best1) return false;
        // Built before carving, since the failure message below is logged after these rooms may
        // have been replaced.
        String pair = best1->toString() + u" ---> " + best2->toString();
        shell::Log::debug(String(u"MapGenerator"), String(u"Try to connect tile groups: ") + pair);
        if (!generatePathFromPointToPoint(map, best1->getTileMapPosition(), best2->getTileMapPosition(), fixed)) {
            shell::Log::debug(String(u"MapGenerator"), String(u"Cannot connect tile groups: ") + pair);
            return false;
        }
    }
    return false;
}

// Walks greedily from one room to the other, recarving each room it leaves and enters. The end
// points are taken by value because the rooms they came from can be replaced on the way. A failure
// leaves its partial carving in the map.
bool MapGenerator::generatePathFromPointToPoint(TileMap& map, TileMapPosition from, TileMapPosition to,
                                                const TileMapPosition& fixed) {
    // Stops a walk that circles without arriving. On a 5 by 5 floor the limit is 25, so steps 0 to
    // 25 may carve and the next one gives up.
    const int32_t limit = context_.mapSizeX * context_.mapSizeY;
    TileMapPosition c = from;
    for (int32_t i = 0;; ++i) {
        if (c == to) return true;
        auto candidates = map.getTileFreeBorders(c.positionX, c.positionY, false, true);
        std::erase(candidates, fixed);
        if (candidates.empty() || i > limit) {
            shell::Log::debug(String(u"MapGenerator"),
                              String(u"Cannot generate path from: ") + from.toString() + u" to: " + to.toString());
            return false;
        }
        TileMapPosition q = candidates.front();
        for (const auto& p : candidates)
            if (manhattan(p, to) < manhattan(q, to)) q = p;
        // A temporary room whose door faces c, so the draw for c on the next line sees a door on
        // that side and has to open towards q.
        map.addTileAtPosition(q, ruv::make<Tile>(borderTileDirectionTileType(c, q)));
        map.addTileAtPosition(c, getRandomTileForMapPosition(map, c.positionX, c.positionY, true));
        map.removeTileAtPosition(q.positionX, q.positionY);
        c = q;
        // Now c has a door facing q, so this draw must open back to it, and doors of other
        // neighbours facing q are matched too. Recarved rooms get no random obstacle.
        map.addTileAtPosition(q, getRandomTileForMapPosition(map, q.positionX, q.positionY, std::nullopt));
    }
}

void MapGenerator::calculateTileDistances(Tile* tile, int32_t d) {
    // Breadth first: the same shortest step counts as a depth-first walk that only lowers them.
    if (!tile || d >= tile->getDistance()) return;
    // Distances are only ever lowered, so the unset value has to compare greater than any real
    // distance, and a second measurement needs them reset first. Steps follow links between rooms;
    // obstacles add nothing.
    tile->setDistance(d);
    std::deque<Tile*> queue{tile};
    while (!queue.empty()) {
        Tile* t = queue.front();
        queue.pop_front();
        for (Tile* n : t->getNeighbors())
            if (n && t->getDistance() + 1 < n->getDistance()) {
                n->setDistance(t->getDistance() + 1);
                queue.push_back(n);
            }
    }
}

// An empty list of kinds accepts any kind. Kinds are matched by address, so the list must point at
// the same TileType objects the rooms refer to. On equal distance the first room scanned wins.
Tile* MapGenerator::searchFurthermostTile(const TileMap& map, const std::vector<const TileType*>& kinds) {
    Tile* found = nullptr;
    int32_t best = -1;
    for (int32_t x = 0; x < map.getMapXSize(); ++x)
        for (int32_t y = 0; y < map.getMapYSize(); ++y) {
            Tile* t = map.getTileAtPosition(x, y);
            // Unreached rooms (walls among them) keep the unset distance and never count.
            if (!t || !t->isReached()) continue;
            if (!kinds.empty() && std::find(kinds.begin(), kinds.end(), &t->getTileType()) == kinds.end()) continue;
            // Starting best at -1 lets a room at distance 0 qualify, so the start itself can be
            // the answer when nothing else is reached.
            if (t->getDistance() > best) best = t->getDistance(), found = t;
        }
    return found;
}

// Expects distances still unset, as on a newly built map. END_TILES kinds are preferred even if
// another room lies further away; any reached room serves when none of them is reached.
Tile* MapGenerator::createFinishTile(TileMap& map, const MapObjectType& goal) {
    calculateTileDistances(map.getTileAtPosition(map.getMapStartPosition()), 0);
    Tile* finish = searchFurthermostTile(map, TileType::END_TILES());
    if (!finish) finish = searchFurthermostTile(map, {});
    if (!finish) return nullptr;
    finish->setMapObject(goal);
    map.setMapFinishPosition(finish->getTileMapPosition());
    return finish;
}

// Chooses the room with the longest detour: steps from the start plus steps to the finish. If the
// finish is 4 steps away, a room on a shortest route sums to 4, while the end of a side branch 2
// rooms long sums to 2 + 4 + 2 = 8.
void MapGenerator::createKeyTile(TileMap& map, Tile* finish) {
    const int32_t X = map.getMapXSize(), Y = map.getMapYSize();
    std::vector<int32_t> fromStart(size_t(X) * size_t(Y));
    for (int32_t x = 0; x < X; ++x)
        for (int32_t y = 0; y < Y; ++y)
            if (Tile* t = map.getTileAtPosition(x, y)) {
                // Saved before the reset, because each room holds a single distance. From here on
                // the rooms hold distances to the finish, not from the start.
                fromStart[size_t(x) * size_t(Y) + size_t(y)] = t->getDistance();
                t->resetDistance();
            }
    calculateTileDistances(finish, 0);
    // Scanned x then y, the first greatest sum winning, so one seed gives one house.
    Tile* key = nullptr;
    int64_t best = -1;
    for (int32_t x = 0; x < X; ++x)
        for (int32_t y = 0; y < Y; ++y) {
            Tile* t = map.getTileAtPosition(x, y);
            int32_t s = fromStart[size_t(x) * size_t(Y) + size_t(y)];
            if (!t || !t->isReached() || s == Tile::UNSET_DISTANCE) continue;
            int64_t sum = int64_t(s) + t->getDistance();
            if (sum > best) best = sum, key = t;
        }
    if (key) key->setMapObject(MapObjectType::KEY);
}

// Opens each room towards every neighbour inside the grid, so all rooms are linked without
// carving: the corner (0,0) opens right and down only. It returns a map even if no finish was
// found.
ruv::Ref<TileMap> MapGenerator::prepareOpenMap(const Tile* startTile, int32_t x, int32_t y, const MapObjectType& goal,
                                               bool withKey) {
    auto map = ruv::make<TileMap>(x, y);
    const TileMapPosition start = startTile ? startTile->getTileMapPosition() : context_.defaultMapStartPosition;
    for (int32_t i = 0; i < x; ++i)
        for (int32_t j = 0; j < y; ++j) {
            // The first floor's entrance also opens through the right border.
            bool entrance = !startTile && TileMapPosition{i, j} == start;
            auto tile = ruv::make<Tile>(TileType::getTileTypeForDoors(j > 0, i < x - 1 || entrance, j < y - 1, i > 0));
            if (startTile && TileMapPosition{i, j} == start) tile->setMapObject(MapObjectType::STAIRS);
            map->addTileAtPosition(i, j, tile);
        }
    map->setMapStartPosition(start);
    Tile* finish = createFinishTile(*map, goal);
    if (withKey && finish) createKeyTile(*map, finish);
    return map;
}

// Ignores the room below and the key request. The default start needs x and y of at least 1,
// because the route goes one room left and then one up: from (4,2) through (3,2) to (3,1).
ruv::Ref<TileMap> MapTutorial::prepareMap(const Tile*, int32_t x, int32_t y, const MapObjectType& goal, bool) {
    auto map = ruv::make<TileMap>(x, y);
    const TileMapPosition s = context_.defaultMapStartPosition;
    const TileMapPosition corner{s.positionX - 1, s.positionY};
    const TileMapPosition finish{s.positionX - 1, s.positionY - 1};
    for (int32_t i = 0; i < x; ++i)
        for (int32_t j = 0; j < y; ++j) {
            const TileMapPosition p{i, j};
            const TileType& kind = p == s        ? TileType::TILE_2IH
                                   : p == corner ? TileType::TILE_2LA
                                   : p == finish ? TileType::TILE_1C
                                                 : TileType::TILE_0;
            auto tile = ruv::make<Tile>(kind);
            if (p == finish) {
                // The bottom side faces the corner room, so the door stands on the route's last
                // step, between the corner and the goal.
                tile->setMapObstacle(MapObstaclePosition::BOTTOM_POSITION, MapObstacleType::DOOR_H);
                tile->setMapObject(goal);
            }
            map->addTileAtPosition(p, tile);
        }
    map->setMapStartPosition(s);
    // Set directly, as no distances are measured here; the rooms of this map keep theirs unset.
    map->setMapFinishPosition(finish);
    return map;
}

}  // namespace velmoria::in_the_darkness
