/*
 * Turns a map text into crossroads and circles looked up by id, then walks that graph to lay out a
 * route. A map has to be loaded before a start is drawn, and generateWay then extends the route
 * one street at a time, asking chooseNeighbor for each step. The growing solution is shared state:
 * chooseNeighbor reads it to steer away from crossroads already visited.
 */
#include "games/on_the_trail/map/controller/MapController.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonValue.h"
#include "engine/data/Logger.h"
#include "engine/utils/lang/Throwable.h"
#include "games/on_the_trail/map/data/MapData.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace velmoria::games::on_the_trail::controller {

namespace {
ruv::String num(int64_t v) { return ruv::String::fromUtf8(std::to_string(v)); }
// std::to_string writes six decimals, so trailing zeros are cut and one is put back after a bare
// point: 12.500000 becomes 12.5 and 3.000000 becomes 3.0.
ruv::String num(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s += '0';
    return ruv::String::fromUtf8(s);
}
}  // namespace

std::optional<int32_t> Crossroad::getNeighbor(Direction d) const {
    auto it = neighbors_.find(d);
    if (it == neighbors_.end()) return std::nullopt;
    return it->second;
}

ruv::String Crossroad::toString() const {
    ruv::String s = ruv::String(u"CROSSROAD ID: ") + num(int64_t(id_)) + u" x: " + num(center_.x) + u" y: " +
                    num(center_.y) + u"\n";
    if (neighbors_.empty()) return s + u" no neighbors";
    for (const auto& [d, n] : neighbors_)
        s += ruv::String(directionName(d)) + u"(" + num(int64_t(ordinal(d))) + u") - " + num(int64_t(n)) + u"\n";
    return s;
}

// The last two arguments are coordinates, not lengths; the radii are their distances from the
// centre. A centre x of 100 with an rx position of 60 gives a radius of 40.
Circle::Circle(int32_t id, float centerX, float centerY, float rXPosition, float rYPosition)
    : id_(id), centerX_(centerX), centerY_(centerY), rX_(std::fabs(rXPosition - centerX)),
      rY_(std::fabs(rYPosition - centerY)) {}

// The whole route is scanned because a crossroad can occur in it more than once, reached by
// different moves. The start's empty move equals no direction, so that entry never matches.
bool Solution::checkMove(int32_t id, Direction d) const {
    for (size_t i = 0; i < ids_.size(); ++i)
        if (ids_[i] == id && moves_[i] == d) return true;
    return false;
}

// Clearing the crossroads invalidates pointers and references handed out for the previous map. The
// solution is not touched here; generateWay resets it. A direction outside 0 to 11 throws in the
// middle of loading, after the old contents are gone.
void MapController::setMapText(const ruv::String& text, float scale) {
    crossRoads_.clear();
    circles_.clear();
    order_.clear();
    ruv::data::JsonReader reader;
    ruv::Ref<ruv::data::JsonValue> root = reader.parse(text);
    if (ruv::data::JsonValue* crosses = root->get(u"crossRoads"); crosses != nullptr && !crosses->isNull()) {
        for (ruv::data::JsonValue* c : *crosses) {
            Crossroad cross(c->getInt(u"id"),
                            ruv::math::Vector2(float(c->getInt(u"x")) * scale, float(c->getInt(u"y")) * scale),
                            c->getInt(u"cID", -1));
            if (ruv::data::JsonValue* ns = c->get(u"neighbors"); ns != nullptr && !ns->isNull())
                for (ruv::data::JsonValue* n : *ns) cross.putNeighbor(directionOf(n->getInt(u"direction")), n->getInt(u"nID"));
            // The unordered map has no dependable iteration order, so this list keeps the text's
            // order and lets equal random draws pick equal crossroads.
            order_.push_back(cross.getId());
            crossRoads_.insert_or_assign(cross.getId(), std::move(cross));
        }
    }
    if (ruv::data::JsonValue* circles = root->get(u"circles"); circles != nullptr && !circles->isNull()) {
        for (ruv::data::JsonValue* c : *circles) {
            Circle circle(c->getInt(u"cID"), float(c->getInt(u"centerX")) * scale,
                          float(c->getInt(u"centerY")) * scale, float(c->getInt(u"rx")) * scale,
                          float(c->getInt(u"ry")) * scale);
            circles_.insert_or_assign(circle.getId(), circle);
        }
    }
}

void MapController::setMapData(const model::definitions::GameDifficulty* difficulty, float scale) {
    setMapText(ruv::String(data::MapData::getMapData(difficulty)), scale);
}

const Crossroad* MapController::findCrossroad(int32_t id) const {
    auto it = crossRoads_.find(id);
    return it == crossRoads_.end() ? nullptr : &it->second;
}

const Crossroad& MapController::getRandomCrossRoads(framework::VelmoriaRandom& random) const {
    int32_t index = random.nextInt(static_cast<int32_t>(order_.size()));
    return crossRoads_.at(order_[static_cast<size_t>(index)]);
}

bool MapController::inRoute(int32_t id) const {
    const auto& ids = solution_.getIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Takes its own copy of the candidates because it removes the way back from it. At least one
// candidate is required; generateWay checks that before calling.
Direction MapController::chooseNeighbor(framework::VelmoriaRandom& random, std::map<Direction, int32_t> candidates,
                                        std::optional<Direction> last) const {
    // A dead end leaves just the way back, which is taken without using up a random draw.
    if (candidates.size() < 2) return candidates.begin()->first;
    if (last) candidates.erase(getOppositeDirection(*last));
    std::vector<Direction> open, closed, all;
    for (const auto& [d, id] : candidates) {
        all.push_back(d);
        if (inRoute(id)) continue;
        // A neighbour is open when it has an exit, other than the one leading back, to an
        // unvisited crossroad. With 1 and 2 visited, a neighbour of 2 whose other street goes to 1
        // is closed, while one leading on to 5 is open and wins.
        bool isOpen = false;
        if (const Crossroad* n = findCrossroad(id)) {
            Direction back = getOppositeDirection(d);
            for (const auto& [nd, nid] : n->getNeighbors())
                if (nd != back && !inRoute(nid)) isOpen = true;
        }
        (isOpen ? open : closed).push_back(d);
    }
    const std::vector<Direction>& pool = !open.empty() ? open : !closed.empty() ? closed : all;
    return pool[static_cast<size_t>(random.nextInt(static_cast<int32_t>(pool.size())))];
}

// The start is recorded without a move and is not counted, so a count of 0 leaves a route of one
// crossroad.
void MapController::generateWay(const Crossroad& start, framework::VelmoriaRandom& random, int32_t count) {
    solution_.clear();
    solution_.addWay(start.getId(), std::nullopt);
    const Crossroad* current = &start;
    std::optional<Direction> last;
    int32_t counter = 0;
    while (counter < count) {
        if (current->getNeighbors().empty()) throw ruv::StateError(u"A crossroad without streets");
        Direction d = chooseNeighbor(random, current->getNeighbors(), last);
        int32_t next = current->getNeighbors().at(d);
        solution_.addWay(next, d);
        current = &crossRoads_.at(next);
        last = d;
        // Corners with two streets join the route but not the count. With count 2, a start
        // followed by a corner, a four-way and a three-way crossroad gives four ids.
        if (current->getNeighbors().size() > 2) ++counter;
    }
    ruv::data::Logger(u"MapController").info(ruv::String(u"Generate way ") + num(int64_t(solution_.getIds().size())));
}

}  // namespace velmoria::games::on_the_trail::controller
