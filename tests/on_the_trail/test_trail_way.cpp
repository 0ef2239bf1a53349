// Scoring the detective's walk, the end of the chase, the robber's stopping point,
// circle moves and the street keys of the footprint layer.
#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/definitions/GameDifficulty.h"
#include "games/on_the_trail/figures/CircleArc.h"
#include "games/on_the_trail/figures/FigureAnimation.h"
#include "games/on_the_trail/figures/TextureDefinition.h"
#include "games/on_the_trail/map/data/MapData.h"
#include "games/on_the_trail/map/way/WayController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

namespace test_trail_way {

namespace {

// Direction names are UTF-16, and this converts them to UTF-8 so that a failing assertion can
// print them.
std::string dn(velmoria::games::on_the_trail::controller::Direction d) {
    return ruv::utf16ToUtf8(velmoria::games::on_the_trail::controller::directionName(d));
}

using velmoria::framework::VelmoriaRandom;
using velmoria::model::definitions::GameDifficulty;
using namespace velmoria::games::on_the_trail;
using controller::Crossroad;
using controller::Direction;
using controller::Solution;
using way::WayController;

// Each pair holds a crossroad and the direction by which it is entered. The first pair has no
// direction, since no move leads to the start.
Solution route(std::initializer_list<std::pair<int32_t, std::optional<Direction>>> steps) {
    Solution s;
    for (const auto& [id, d] : steps) s.addWay(id, d);
    return s;
}

// One step of the detective's walk, with the crossroad reached, the move that led there and the
// crossroad left behind. The start has no direction and -1 as its previous crossroad.
struct Arrival {
    std::optional<Direction> direction;
    int32_t crossID;
    int32_t previous;
};

// Plays arrivals through the controller the way the city map does: each arrival is
// checked against the route and the previous arrival learns where the walk went on.
int32_t scoreOf(const Solution& s, const std::vector<Arrival>& walk) {
    WayController w(15.0f);
    w.setRobberWay(s);
    for (const Arrival& a : walk) {
        // The start counts as correct without asking the route. The test for a missing direction
        // must come first, because it guards the dereference in checkMove's argument.
        bool correct = !a.direction || s.checkMove(a.crossID, *a.direction);
        // This runs before addWayData, while the latest recorded arrival is still the one being
        // left. After the add, the next crossroad would be noted on the new arrival instead.
        if (a.direction) w.setNext(a.crossID);
        w.addWayData(a.direction, a.crossID, correct, a.previous);
    }
    return w.getFinalScore();
}

// The expected scores fit a start of 10 with one point off for each arrival off the route and one
// for each route crossroad not reached. The unclosed detour enters 5 and 6 and misses 3, so 10 - 2
// - 1 = 7. The loop enters 5, 6 and 7 but still reaches 3, which also gives 7.
TEST(TrailScore, WalksAgainstTheRoute) {
    // 1 -R-> 2 -R-> 3 on the route; 5 (above 2), 6, 7 off it.
    const Solution line = route({{1, std::nullopt}, {2, Direction::RIGHT}, {3, Direction::RIGHT}});
    const Arrival start{std::nullopt, 1, -1};
    const struct {
        const char* name;
        std::vector<Arrival> walk;
        int32_t score;
    } rows[] = {
        {"exact repeat", {start, {Direction::RIGHT, 2, 1}, {Direction::RIGHT, 3, 2}}, 10},
        {"last crossroad unreached", {start, {Direction::RIGHT, 2, 1}}, 9},
        {"only the start", {start}, 8},
        {"one wrong step and straight back",
         {start, {Direction::RIGHT, 2, 1}, {Direction::UP, 5, 2}, {Direction::DOWN, 2, 5}, {Direction::RIGHT, 3, 2}},
         9},
        {"loop back without turning",
         {start, {Direction::RIGHT, 2, 1}, {Direction::UP, 5, 2}, {Direction::RIGHT, 6, 5}, {Direction::DOWN, 7, 6},
          {Direction::LEFT, 2, 7}, {Direction::RIGHT, 3, 2}},
         7},
        {"detour never closed", {start, {Direction::RIGHT, 2, 1}, {Direction::UP, 5, 2}, {Direction::UP, 6, 5}}, 7},
    };
    for (const auto& r : rows) EXPECT_EQ(scoreOf(line, r.walk), r.score) << r.name;

    Solution longRoute;
    longRoute.addWay(1, std::nullopt);
    // The twelve steps alternate between crossroads 2 and 3. Standing at the start leaves all
    // twelve unreached, so one point for each would give 10 - 12 = -2, and the score has to stop
    // at 0.
    for (int i = 0; i < 12; ++i) longRoute.addWay(2 + i % 2, Direction::RIGHT);
    EXPECT_EQ(scoreOf(longRoute, {start}), 0) << "never below zero";
}

// The first arrival at 2 has the same crossroad and the same direction as the last one, so those
// two values alone can't end the chase. What differs is how many visits to 2 have already been
// recorded.
TEST(TrailScore, ChaseEndsOnlyOnTheLastVisitOfTheFinalCrossroad) {
    // The robber walks the loop 1, 2, 3 and then reaches 2 from 1 again, where he stops.
    const Solution s = route({{1, std::nullopt},
                              {2, Direction::RIGHT},
                              {3, Direction::UP},
                              {1, Direction::LEFT},
                              {2, Direction::RIGHT}});
    WayController w(15.0f);
    w.setRobberWay(s);
    w.setFinalID(2);
    w.setFinalDirection(Direction::RIGHT);
    w.addWayData(std::nullopt, 1, true, -1);
    // isFinal is asked before the arrival is recorded. Here only the start is on record, and the
    // route still holds a later visit to 2.
    EXPECT_FALSE(w.isFinal(2, Direction::RIGHT)) << "first arrival at 2";
    w.addWayData(Direction::RIGHT, 2, true, 1);
    w.addWayData(Direction::UP, 3, true, 2);
    w.addWayData(Direction::LEFT, 1, true, 3);
    EXPECT_TRUE(w.isFinal(2, Direction::RIGHT)) << "second arrival at 2";
    EXPECT_FALSE(w.isFinal(2, Direction::LEFT));
    EXPECT_FALSE(w.isFinal(3, Direction::RIGHT));
    // Four arrivals were recorded, but the start is no move, which leaves 3. The isFinal calls add
    // nothing to the count.
    EXPECT_EQ(w.getDetectiveMoveCnt(), 3);
}

TEST(TrailFinalPosition, LongStreetStopsPartWayWithASideStep) {
    const float stepHR = 15.0f;  // minimum distance 75, side step 37.5
    Crossroad last(2, {0.0f, 0.0f});
    // The stopping point and the side step are random, so many seeds are tried. Each one gets a
    // new controller and generator, and no state carries over from the seed before.
    for (int64_t seed = 1; seed <= 50; ++seed) {
        WayController w(stepHR);
        VelmoriaRandom random(seed);
        w.setFinalPosition({200.0f, 0.0f}, {0.0f, 0.0f}, last, Direction::LEFT, random, &GameDifficulty::EASY);
        ASSERT_TRUE(w.getFinalPosition().has_value());
        float x = w.getFinalPosition()->x;
        // The street is 200 long and the fraction is taken from the crossroad at 0: 0.4 * 200 = 80
        // or 0.5 * 200 = 100. Both lie beyond the minimum distance of 75.
        EXPECT_TRUE(std::fabs(x - 80.0f) < 1e-3f || std::fabs(x - 100.0f) < 1e-3f) << x;
        // dy 0 was replaced by a random sign; a LEFT move keeps x, moves y by the step.
        EXPECT_FLOAT_EQ(w.getDiversionPosition()->x, x);
        EXPECT_NEAR(std::fabs(w.getDiversionPosition()->y - w.getFinalPosition()->y), 37.5f, 1e-4f);
        // The random sign makes dy +1 or -1, and the same fraction scales it. A stop at x = 80
        // therefore has y at 0.4 from zero, and a stop at x = 100 has it at 0.5.
        EXPECT_NEAR(std::fabs(w.getFinalPosition()->y), std::fabs(x - 80.0f) < 1e-3f ? 0.4f : 0.5f, 1e-4f);
        EXPECT_EQ(w.getDiversionDirection(), Direction::RIGHT);
    }
}

TEST(TrailFinalPosition, ShortStreetTurnsOffWhereNoStreetLeads) {
    // Builds a crossroad with streets in the given directions. The neighbour ids count up from 10
    // only to be distinct, as the checks below look at directions alone.
    auto crossWith = [](std::initializer_list<Direction> dirs) {
        Crossroad c(2, {500.0f, 500.0f});
        int32_t n = 10;
        for (Direction d : dirs) c.putNeighbor(d, n++);
        return c;
    };
    const std::initializer_list<Direction> four = {Direction::LEFT, Direction::RIGHT, Direction::UP, Direction::DOWN};
    const std::initializer_list<Direction> eight = {
        Direction::LEFT,           Direction::RIGHT,           Direction::UP,
        Direction::DOWN,           Direction::SLOPING_UP_LEFT, Direction::SLOPING_UP_RIGHT,
        Direction::SLOPING_DOWN_LEFT, Direction::SLOPING_DOWN_RIGHT};
    // The rows go through the choices in turn: a free direction among those the difficulty allows,
    // then a free diagonal, and last the opposite of the arriving move, which is RIGHT for LEFT.
    const struct {
        const char* name;
        Crossroad cross;
        const GameDifficulty* difficulty;
        std::set<Direction> allowed;
    } rows[] = {
        {"BONUS keeps four directions", crossWith({Direction::LEFT, Direction::SLOPING_UP_LEFT}),
         &GameDifficulty::BONUS, {Direction::RIGHT, Direction::UP, Direction::DOWN}},
        {"every allowed direction taken falls back to the diagonals", crossWith(four), &GameDifficulty::BONUS,
         {Direction::SLOPING_UP_LEFT, Direction::SLOPING_UP_RIGHT, Direction::SLOPING_DOWN_LEFT,
          Direction::SLOPING_DOWN_RIGHT}},
        {"all eight taken turns back", crossWith(eight), &GameDifficulty::MEDIUM, {Direction::RIGHT}},
    };
    for (const auto& r : rows)
        for (int64_t seed = 1; seed <= 30; ++seed) {
            WayController w(15.0f);
            VelmoriaRandom random(seed);
            // The street is only 40 long, below the minimum of 75 that goes with a step of 15. The
            // robber therefore stops on the crossroad itself at x = 500, and only the diversion
            // takes him off it.
            w.setFinalPosition({540.0f, 500.0f}, {500.0f, 500.0f}, r.cross, Direction::LEFT, random, r.difficulty);
            EXPECT_FLOAT_EQ(w.getFinalPosition()->x, 500.0f) << r.name;
            ASSERT_TRUE(w.getDiversionDirection().has_value()) << r.name;
            EXPECT_TRUE(r.allowed.count(*w.getDiversionDirection())) << r.name;
            EXPECT_FALSE(*w.getDiversionPosition() == ruv::math::Vector2(500.0f, 500.0f)) << r.name;
        }
}

// BONUS plays the MEDIUM city with four buttons: wherever the robber stops after a
// short last street, he turns off where no street leads.
TEST(TrailFinalPosition, BonusTurnsOffFreeFromEveryMediumCrossroad) {
    controller::MapController map;
    map.setMapText(ruv::String(data::MapData::MAP_1_M), 1.0f);
    for (int32_t id : map.getOrder()) {
        const Crossroad& c = map.getCrossRoads().at(id);
        // The first neighbour stands in for the crossroad the robber came from. lastDir points
        // from this crossroad back to it, so the arriving move is the opposite direction. This
        // needs each crossroad on the map to have at least one neighbour.
        const auto& [lastDir, prevId] = *c.getNeighbors().begin();
        ruv::math::Vector2 a = map.getCrossRoads().at(prevId).getCenter();
        ruv::math::Vector2 b = c.getCenter();
        // A point on the last street close enough to count as a short one.
        ruv::math::Vector2 near(b.x + (a.x - b.x) * 0.1f, b.y + (a.y - b.y) * 0.1f);
        WayController w(150.0f);
        // Seeding with the crossroad's id varies the random choice over the map and keeps it the
        // same from run to run.
        VelmoriaRandom random(id);
        w.setFinalPosition(near, b, c, controller::getOppositeDirection(lastDir), random, &GameDifficulty::BONUS);
        ASSERT_TRUE(w.getDiversionDirection().has_value()) << id;
        EXPECT_EQ(c.getNeighbors().count(*w.getDiversionDirection()), 0u) << id;
        EXPECT_EQ(*w.getFinalPosition(), b) << id;
    }
}

// Circle moves: the path stays on the ellipse, starts where the figure stands and ends
// exactly on the finish crossroad, sweeping in the direction's sense.
TEST(TrailCircleMove, FollowsTheEllipseInTheTurningSense) {
    const ruv::math::Vector2 c(1730.0f, 686.0f);
    const float rX = 172.0f, rY = 166.0f * 0.5f;
    // The angle is the ellipse's parameter and not the angle seen from the centre, because x and y
    // are scaled by different radii, 172 and 83.
    auto at = [&](float deg) {
        float a = deg * std::numbers::pi_v<float> / 180.0f;
        return ruv::math::Vector2(c.x + rX * std::cos(a), c.y + rY * std::sin(a));
    };
    // CIRCLE_UP_LEFT and CIRCLE_DOWN_RIGHT run with growing angle, the other two with falling
    // angle. From 300 to 20 the growing way passes 360 and covers 80 degrees. The last two rows
    // swap the ends of a 90 degree arc without changing the sense, so the path takes the long way
    // round, 360 - 90 = 270. The sweep is positive in both senses.
    const struct {
        Direction d;
        float from, to, sweepDeg;
    } rows[] = {{Direction::CIRCLE_UP_LEFT, 30, 120, 90},    {Direction::CIRCLE_DOWN_RIGHT, 300, 20, 80},
                {Direction::CIRCLE_UP_RIGHT, 120, 30, 90},   {Direction::CIRCLE_DOWN_LEFT, 20, 300, 80},
                {Direction::CIRCLE_UP_RIGHT, 30, 120, 270},  {Direction::CIRCLE_UP_LEFT, 120, 30, 270}};
    for (const auto& r : rows) {
        CircleArc arc(c, rX, rY, at(r.from), at(r.to), r.d);
        EXPECT_NEAR(arc.getSweep() * 180.0f / std::numbers::pi_v<float>, r.sweepDeg, 1e-2f) << dn(r.d);
        ruv::math::Vector2 p0 = arc.pointAt(0.0f);
        EXPECT_NEAR(p0.x, at(r.from).x, 1e-2f);
        EXPECT_NEAR(p0.y, at(r.from).y, 1e-2f);
        for (float t = 0.1f; t < 1.0f; t += 0.1f) {
            ruv::math::Vector2 p = arc.pointAt(t);
            // This is the left side of the ellipse equation, which equals 1 for a point on the
            // curve.
            float e = std::pow((p.x - c.x) / rX, 2.0f) + std::pow((p.y - c.y) / rY, 2.0f);
            EXPECT_NEAR(e, 1.0f, 1e-3f) << dn(r.d) << " t " << t;
        }
        // The end is compared exactly, unlike the start, so the figure must land on the finish
        // point itself and not on a rounded result of sine and cosine.
        EXPECT_EQ(arc.pointAt(1.0f), at(r.to));
    }
}

TEST(TrailFigures, SheetRowsAndTextureSets) {
    const struct {
        Direction d;
        int32_t row;
    } rows[] = {{Direction::UP, 3},          {Direction::DOWN, 2},
                {Direction::RIGHT, 1},       {Direction::SLOPING_UP_RIGHT, 1},
                {Direction::CIRCLE_DOWN_RIGHT, 1}, {Direction::LEFT, 0},
                {Direction::SLOPING_UP_LEFT, 0}, {Direction::CIRCLE_DOWN_LEFT, 0}};
    // In these rows a direction with a left or right part takes the row of that side, whether it
    // is straight, sloping or a circle move. Only plain UP and DOWN have rows of their own.
    for (const auto& r : rows) EXPECT_EQ(figureRowFor(r.d), r.row) << dn(r.d);
    // The addresses are compared, so getDefinition has to return the shared SD object and not a
    // copy.
    EXPECT_EQ(TextureDefinition::getDefinition(false), &TextureDefinition::SD);
    EXPECT_FLOAT_EQ(TextureDefinition::SD.getMaxZoom(&GameDifficulty::BONUS), 4.0f);
    EXPECT_FLOAT_EQ(TextureDefinition::SD.getMaxZoom(&GameDifficulty::TUTORIAL), 3.3f);
    EXPECT_FLOAT_EQ(TextureDefinition::HD.getMinZoom(&GameDifficulty::MEDIUM), 1.6f);
}

// A walking figure steps its frame back every 40 ms (wrapping), in the direction's row;
// standing shows the row's last frame.
TEST(TrailFigures, FramesStepEveryFortyMillisecondsAndRestOnTheLast) {
    FigureAnimation robber(4, 10);
    robber.startMoving(Direction::UP);
    // With ten frames the walk starts from frame 9. The updates at 60 and 79 come less than 40 ms
    // after the step at 40 and change nothing. The one at 400 comes 280 ms after the last step and
    // still moves a single frame, from 6 to 5, so late updates don't catch up.
    const struct {
        int64_t now;
        int32_t frame;
    } steps[] = {{40, 8}, {60, 8}, {79, 8}, {80, 7}, {120, 6}, {400, 5}};
    for (const auto& s : steps) {
        robber.update(s.now);
        EXPECT_EQ(robber.getRowIndex(), 3);
        EXPECT_EQ(robber.getFrameIndex(), s.frame) << "at " << s.now;
    }
    FigureAnimation wrap(4, 8);
    wrap.startMoving(Direction::SLOPING_DOWN_RIGHT);
    // The eight updates lead from frame 7 through 6, 5, 4, 3, 2, 1 and 0 back to 7.
    for (int64_t t = 40; t <= 8 * 40; t += 40) wrap.update(t);
    EXPECT_EQ(wrap.getFrameIndex(), 7) << "eight steps wrap back to the last frame";
    EXPECT_EQ(wrap.getRowIndex(), 1);
    // One more step moves the figure to frame 6. Without it the frame would already be 7, and the
    // check after stopMoving would prove nothing.
    wrap.update(360);
    wrap.stopMoving();
    wrap.update(1000);
    EXPECT_EQ(wrap.getFrameIndex(), 7);
    EXPECT_EQ(wrap.getRowIndex(), 1) << "keeps facing the last direction";
    // The limit is exclusive: a length of exactly 50 no longer uses short steps.
    EXPECT_TRUE(usesShortSteps(49.9f));
    EXPECT_FALSE(usesShortSteps(50.0f));
}

// Street keys must tell apart every pair of seven-digit ids; a key of
// target * 1000 + previous maps these pairs onto each other.
TEST(TrailFootprints, StreetKeysOfSevenDigitIdsDoNotCollide) {
    // With target * 1000 + previous the first two pairs both give 6341706000. The last two hold
    // the same ids in swapped order, so the key must also depend on which crossroad is the target.
    const std::pair<int32_t, int32_t> pairs[] = {
        {6340705, 1001000}, {6340706, 1000000}, {1000000, 6340705}, {6340705, 6330686}, {6330686, 6340705}};
    // A set drops equal keys, so any collision leaves it smaller than the list of pairs.
    std::set<int64_t> keys;
    for (const auto& [target, previous] : pairs) keys.insert(streetKey(target, previous));
    EXPECT_EQ(keys.size(), std::size(pairs));
}

}  // namespace

}  // namespace test_trail_way
