/*
 * Keeps the robber's crossings and the detective's steps, places the end of the way with its
 * turn-off, and works out the score. setRobberWay comes first, because addWayData counts down
 * solutionCounter_ and getFinalScore compares with robberWay_ and remain_. addWayData appends a
 * step, and setNext later completes the newest one with the crossing that followed, which is how
 * scoring recognises a turn back.
 */
#include "games/on_the_trail/map/way/WayController.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "engine/data/Logger.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace velmoria::games::on_the_trail::way {

namespace {
bool hasId(const std::vector<int32_t>& v, int32_t id) { return std::find(v.begin(), v.end(), id) != v.end(); }

// Where a diversion in d leads from p, g units away; circle moves stay put.
ruv::math::Vector2 shifted(ruv::math::Vector2 p, Direction d, float g) {
    switch (d) {
        case Direction::LEFT: return {p.x - g, p.y};
        case Direction::RIGHT: return {p.x + g, p.y};
        case Direction::UP: return {p.x, p.y + g};
        case Direction::DOWN: return {p.x, p.y - g};
        // Sloping moves go the full g on both axes, so the point lies about 1.41 g away.
        case Direction::SLOPING_UP_LEFT: return {p.x - g, p.y + g};
        case Direction::SLOPING_UP_RIGHT: return {p.x + g, p.y + g};
        case Direction::SLOPING_DOWN_LEFT: return {p.x - g, p.y - g};
        case Direction::SLOPING_DOWN_RIGHT: return {p.x + g, p.y - g};
        default: return p;
    }
}

std::vector<Direction> freeDirections(std::vector<Direction> dirs, const controller::Crossroad& c) {
    std::erase_if(dirs, [&](Direction d) { return c.getNeighbors().count(d) != 0; });
    return dirs;
}
}  // namespace

void WayController::setRobberWay(const controller::Solution& solution) {
    robberWay_ = solution.getIds();
    remain_ = solution.getIds();
    solutionCounter_.clear();
    // A crossing passed twice counts 2, which isFinal relies on.
    for (int32_t id : robberWay_) ++solutionCounter_[id];
}

void WayController::addWayData(std::optional<Direction> direction, int32_t crossID, bool correct, int32_t previous) {
    detectiveWay_.push_back(WayData{direction, crossID, correct, previous});
    if (auto it = solutionCounter_.find(crossID); it != solutionCounter_.end()) --it->second;
}

void WayController::setNext(int32_t id) {
    if (!detectiveWay_.empty()) detectiveWay_.back().next = id;
}

void WayController::setFinalPosition(ruv::math::Vector2 a, ruv::math::Vector2 b, const controller::Crossroad& last,
                                     Direction lastDirection, framework::VelmoriaRandom& random,
                                     const model::definitions::GameDifficulty* difficulty) {
    const float g = 2.5f * stepHR_;
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    // A zero difference becomes 1 or -1 so that the sign tests below pick a side; it shifts the
    // end by half a unit at most.
    if (dx == 0.0f) dx = random.nextInt(2) == 0 ? 1.0f : -1.0f;
    if (dy == 0.0f) dy = random.nextInt(2) == 0 ? 1.0f : -1.0f;
    if (a.dst(b) > minDistance_) {
        // The end lies 0.4 or 0.5 of the way from b towards a: with b.x 100 and a.x 200 at 140 or
        // 150. When the points are no further apart than minDistance_, b itself is the end.
        float l = float(random.nextInt(2) + 1) * 0.1f + 0.3f;
        ruv::math::Vector2 f(b.x + l * dx, b.y + l * dy);
        finalPosition_ = f;
        ruv::math::Vector2 div = f;
        // A last move along one axis shifts the turn-off on the other axis only; a sloping one
        // shifts it on both.
        if (lastDirection != Direction::LEFT && lastDirection != Direction::RIGHT) div.x += dx >= 0 ? g : -g;
        if (lastDirection != Direction::UP && lastDirection != Direction::DOWN) div.y += dy > 0 ? -g : g;
        diversionPosition_ = div;
        diversionDirection_ = dx < 0 ? Direction::LEFT : dx > 0 ? Direction::RIGHT : dy < 0 ? Direction::UP
                                                                                          : Direction::DOWN;
        return;
    }
    finalPosition_ = b;
    std::vector<Direction> free = freeDirections(controller::getDirectionByDifficulty(difficulty), last);
    // A crossroad with a street in every allowed direction still needs somewhere to turn
    // off: the eight straight ways, and failing those the way back.
    if (free.empty()) {
        const auto& all = controller::directionValues();
        free = freeDirections(std::vector<Direction>(all.begin(), all.begin() + 8), last);
    }
    Direction d = free.empty() ? controller::getOppositeDirection(lastDirection)
                               : free[static_cast<size_t>(random.nextInt(static_cast<int32_t>(free.size())))];
    diversionDirection_ = d;
    diversionPosition_ = shifted(b, d, g);
}

bool WayController::isFinal(int32_t id, Direction d) const {
    if (id != finalID_ || finalDirection_ != d) return false;
    auto it = solutionCounter_.find(finalID_);
    // If the robber passes the final crossing twice, the count starts at 2 and the first arrival
    // isn't the end until addWayData has counted a visit.
    return it != solutionCounter_.end() && it->second < 2;
}

void WayController::editFinalAndDeiversionPosition() {
    // Adds to the stored points, so it belongs after setFinalPosition, which overwrites them; a
    // second call would shift them again.
    if (finalPosition_) finalPosition_->x += 87.5f;
    if (diversionPosition_) diversionPosition_->x += 87.5f;
}

// Starts at 10 and takes off points for detours and missed crossings. With the robber on 1, 2, 3
// and the detective starting at 1, going rightly to 2 and wrongly to 8, the open detour costs 1
// and the missed 3 costs 1, leaving 8.
int32_t WayController::getFinalScore() const {
    int32_t score = 10;
    std::unordered_map<int32_t, std::vector<const WayData*>> detours;
    std::vector<int32_t> keys;  // opening order, newest last
    // A copy, so the score can be asked for repeatedly.
    std::vector<int32_t> remain = remain_;
    for (const WayData& e : detectiveWay_) {
        if (e.direction) {
            bool closed = false;
            // Coming back to the crossing where a detour opened closes it and settles its cost.
            if (auto it = detours.find(e.crossID); it != detours.end()) {
                const auto& detour = it->second;
                int32_t turnarounds = 0, strays = 0;
                for (const WayData* m : detour) {
                    auto reached = std::count_if(detour.begin(), detour.end(),
                                                 [&](const WayData* o) { return o->crossID == m->crossID; });
                    if (m->next == m->previous) ++turnarounds;
                    else if (reached == 1 && !hasId(robberWay_, m->crossID)) ++strays;
                }
                // A loop without turning back, 1-8-9-1, costs its two steps. Going 1-8-9-8-1 costs
                // 1: only 9 is a turn back, and 8 was reached twice, so it isn't a stray.
                if (turnarounds == 0) score -= static_cast<int32_t>(detour.size());
                else score -= strays == 0 ? turnarounds : turnarounds + strays;
                detours.erase(it);
                std::erase(keys, e.crossID);
                closed = true;
            }
            if (!e.correct) {
                // A wrong step that closes a detour is not counted into another one.
                if (closed) continue;
                bool newestMissesPrevious =
                    keys.empty() || std::none_of(detours[keys.back()].begin(), detours[keys.back()].end(),
                                                 [&](const WayData* o) { return o->crossID == e.previous; });
                // A new detour opens only at a crossing of the robber's way that has none open and
                // wasn't reached within the newest detour; otherwise the step extends the newest
                // one.
                if (detours.count(e.crossID) == 0 && newestMissesPrevious && hasId(robberWay_, e.previous) &&
                    detours.count(e.previous) == 0) {
                    detours[e.previous];
                    keys.push_back(e.previous);
                }
                if (!keys.empty()) detours[keys.back()].push_back(&e);
                continue;
            }
            // A crossing already struck off earns nothing more.
            if (!hasId(remain, e.crossID)) continue;
        }
        // Removes one occurrence only, so a crossing the robber passed twice has to be visited
        // twice.
        if (auto it = std::find(remain.begin(), remain.end(), e.crossID); it != remain.end()) remain.erase(it);
    }
    // Detours never closed cost one point for each step in them.
    for (int32_t key : keys) score -= static_cast<int32_t>(detours[key].size());
    score -= static_cast<int32_t>(remain.size());
    score = std::max(score, 0);
    ruv::data::Logger(u"WayController").info(ruv::String(u"Final score is: ") +
                                            ruv::String::fromUtf8(std::to_string(score)));
    return score;
}

}  // namespace velmoria::games::on_the_trail::way
