/*
 * Holds the state of one walk: the detective's list of visited crossroads, the robber's route, and
 * the values that describe the end of the chase. The final ID and direction come in through plain
 * setters, while the final position is worked out from two points, the last crossroad and a random
 * draw. The final and diversion values start empty, so a reader has to check each optional before
 * using it.
 */
#pragma once
// The detective's walk: where the robber stops, when the chase ends and the score
// (0 to 10) of the whole walk against the robber's route.

#include "engine/math/Vector2.h"
#include "games/on_the_trail/map/controller/MapController.h"

#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::games::on_the_trail::way {

using controller::Direction;

class WayController {
public:
    struct WayData {
        // An entry may carry no direction, so test it before reading the value.
        std::optional<Direction> direction;
        int32_t crossID;
        bool correct;
        int32_t previous;  // -1 for the start
        int32_t next = 0;  // 0 until the detective leaves
    };

    // The minimum distance is five steps, so a stepHR of 2 gives 10. It is computed from the
    // parameter, not from stepHR_, because minDistance_ is declared, and so initialised, first.
    explicit WayController(float stepHR) : minDistance_(5.0f * stepHR), stepHR_(stepHR) {}

    void setRobberWay(const controller::Solution& solution);
    void addWayData(std::optional<Direction> direction, int32_t crossID, bool correct, int32_t previous);
    void setNext(int32_t id);
    void setFinalDirection(Direction d) { finalDirection_ = d; }
    void setFinalID(int32_t id) { finalID_ = id; }
    // a: the previous crossroad's point, b: the last one's. Draws from random.
    void setFinalPosition(ruv::math::Vector2 a, ruv::math::Vector2 b, const controller::Crossroad& last,
                          Direction lastDirection, framework::VelmoriaRandom& random,
                          const model::definitions::GameDifficulty* difficulty);
    const std::optional<ruv::math::Vector2>& getFinalPosition() const noexcept { return finalPosition_; }
    const std::optional<ruv::math::Vector2>& getDiversionPosition() const noexcept { return diversionPosition_; }
    std::optional<Direction> getDiversionDirection() const noexcept { return diversionDirection_; }
    bool isFinal(int32_t id, Direction d) const;
    void editFinalAndDeiversionPosition();
    // The first entry is the start and not a move, so four entries mean three moves. The size is
    // cast before the subtraction, so an empty list gives -1 instead of a huge unsigned number.
    int32_t getDetectiveMoveCnt() const noexcept { return static_cast<int32_t>(detectiveWay_.size()) - 1; }
    int32_t getFinalScore() const;
    const std::list<WayData>& getDetectiveWay() const noexcept { return detectiveWay_; }

private:
    float minDistance_;
    float stepHR_;
    std::list<WayData> detectiveWay_;
    std::vector<int32_t> robberWay_;
    std::vector<int32_t> remain_;
    std::unordered_map<int32_t, int32_t> solutionCounter_;
    int32_t finalID_ = 0;
    std::optional<Direction> finalDirection_;
    std::optional<ruv::math::Vector2> finalPosition_, diversionPosition_;
    std::optional<Direction> diversionDirection_;
};

}  // namespace velmoria::games::on_the_trail::way
