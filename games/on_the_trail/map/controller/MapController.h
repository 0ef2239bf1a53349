#pragma once
// The street graph of one trail map (crossroads, traffic circles) and the robber's
// route over it.

#include "engine/math/Vector2.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "games/on_the_trail/map/controller/Direction.h"

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace velmoria::framework {
class VelmoriaRandom;
}
namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::games::on_the_trail::controller {

class Crossroad {
public:
    Crossroad(int32_t id, ruv::math::Vector2 center, int32_t cID = -1) : id_(id), cID_(cID), center_(center) {}

    int32_t getId() const noexcept { return id_; }
    int32_t getCID() const noexcept { return cID_; }
    const ruv::math::Vector2& getCenter() const noexcept { return center_; }
    // Ordered by the direction's ordinal, which fixes the order of the route's draws.
    const std::map<Direction, int32_t>& getNeighbors() const noexcept { return neighbors_; }
    void putNeighbor(Direction d, int32_t id) { neighbors_[d] = id; }
    std::optional<int32_t> getNeighbor(Direction d) const;
    // "CROSSROAD ID: <id> x: <x> y: <y>" and one line per neighbour.
    ruv::String toString() const;

private:
    int32_t id_;
    int32_t cID_;
    ruv::math::Vector2 center_;
    std::map<Direction, int32_t> neighbors_;
};

class Circle {
public:
    Circle(int32_t id, float centerX, float centerY, float rXPosition, float rYPosition);
    int32_t getId() const noexcept { return id_; }
    float getCenterX() const noexcept { return centerX_; }
    float getCenterY() const noexcept { return centerY_; }
    float getRX() const noexcept { return rX_; }
    float getRY() const noexcept { return rY_; }

private:
    int32_t id_;
    float centerX_, centerY_, rX_, rY_;
};

// The robber's route: ids[0] is the start (no move), moves[i] reached ids[i].
class Solution {
public:
    void addWay(int32_t id, std::optional<Direction> move) {
        ids_.push_back(id);
        moves_.push_back(move);
    }
    void clear() {
        ids_.clear();
        moves_.clear();
    }
    // Some position of the route reached that crossroad by that direction.
    bool checkMove(int32_t id, Direction d) const;
    const std::vector<int32_t>& getIds() const noexcept { return ids_; }
    const std::vector<std::optional<Direction>>& getMoves() const noexcept { return moves_; }

private:
    std::vector<int32_t> ids_;
    std::vector<std::optional<Direction>> moves_;
};

class MapController : public ruv::Object {
public:
    MapController() = default;

    // Loads a map text (the engine's JSON dialect); coordinates are multiplied by scale.
    // Earlier contents are replaced. Crossroads keep the text's order for the draws.
    void setMapText(const ruv::String& text, float scale);
    // The difficulty's built-in city.
    void setMapData(const model::definitions::GameDifficulty* difficulty, float scale);

    const std::unordered_map<int32_t, Crossroad>& getCrossRoads() const noexcept { return crossRoads_; }
    const std::unordered_map<int32_t, Circle>& getCircles() const noexcept { return circles_; }
    const Crossroad* findCrossroad(int32_t id) const;
    // The crossroads in the map text's order.
    const std::vector<int32_t>& getOrder() const noexcept { return order_; }

    const Crossroad& getRandomCrossRoads(framework::VelmoriaRandom& random) const;
    // Fills the solution with a walk from start that ends on the count-th arrival at a
    // crossroad with three or more streets.
    void generateWay(const Crossroad& start, framework::VelmoriaRandom& random, int32_t count);
    const Solution& getSolution() const noexcept { return solution_; }

    // One draw among candidates (ordered by ordinal): opposites of the last move are
    // avoided, unvisited ways preferred.
    Direction chooseNeighbor(framework::VelmoriaRandom& random, std::map<Direction, int32_t> candidates,
                             std::optional<Direction> last) const;

private:
    bool inRoute(int32_t id) const;

    std::unordered_map<int32_t, Crossroad> crossRoads_;
    std::unordered_map<int32_t, Circle> circles_;
    std::vector<int32_t> order_;
    Solution solution_;
};

}  // namespace velmoria::games::on_the_trail::controller
