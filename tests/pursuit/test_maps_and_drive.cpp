// The pursuit's tables (map sequence, routes, rotations, rules) and the drive: the
// vehicle follows the spline centred and facing along it, pauses in place with its
// sound, and ends on the route's next-to-last checkpoint.
#include "app/model/definitions/GameDifficulty.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/actions/Actions.h"
#include "games/pursuit/action/VehicleMoveAction.h"
#include "games/pursuit/helper/ArithmeticsHelper.h"
#include "games/pursuit/helper/PursuitHelpers.h"
#include "games/pursuit/model/Maps.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <set>

namespace test_maps_and_drive {

using namespace velmoria;
using namespace velmoria::games::pursuit;
using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::math::Vector2;

// getNextMap takes a place in the playing sequence and gives the map one place further on, so 13
// gives the last map, MAP2, while 14 and the out-of-range 20 both wrap to MAP15. That place is
// separate from the id used by getMapById: MAP15 comes first in the sequence yet has id 14, and
// ids on either side of the range give null instead of wrapping.
TEST(Maps, TheSequenceVisitsEveryMapOnceAndWraps) {
    EXPECT_EQ(&Maps::getFirstMap(), &Maps::MAP15);
    EXPECT_EQ(&Maps::getNextMap(13), &Maps::MAP2);
    EXPECT_EQ(&Maps::getNextMap(14), &Maps::MAP15);
    EXPECT_EQ(&Maps::getNextMap(20), &Maps::MAP15);
    EXPECT_EQ(&Maps::getNextMap(Maps::MAP15.getMapOrder()), &Maps::MAP3);
    EXPECT_EQ(Maps::getMapById(14), &Maps::MAP15);
    EXPECT_EQ(Maps::getMapById(15), nullptr);
    EXPECT_EQ(Maps::getMapById(-1), nullptr);
    const Maps* expected[] = {&Maps::MAP15, &Maps::MAP3, &Maps::MAP12, &Maps::MAP11, &Maps::MAP9,
                              &Maps::MAP6,  &Maps::MAP5, &Maps::MAP10, &Maps::MAP1,  &Maps::MAP14,
                              &Maps::MAP7,  &Maps::MAP4, &Maps::MAP13, &Maps::MAP8,  &Maps::MAP2};
    // The walk feeds each map's own order back into getNextMap, so one wrong order value derails
    // every later step. After fifteen steps it must be back at MAP15, which closes the cycle.
    const Maps* map = &Maps::getFirstMap();
    for (const Maps* e : expected) {
        EXPECT_EQ(map, e) << e->name().toUtf8();
        map = &Maps::getNextMap(map->getMapOrder());
    }
    EXPECT_EQ(map, &Maps::MAP15);
}

TEST(Maps, RoutesStartTwiceAtTheStartAndEndAtTheFlag) {
    size_t total = 0;
    for (const Maps* map : Maps::values()) {
        SCOPED_TRACE(map->name().toUtf8());
        EXPECT_EQ(map->number(), map->ordinal());
        auto points = map->getPursuitPositionDefinition().getPoints();
        total += points.size();
        // Fatal on purpose: the checks below index the first two points and take the last one,
        // which a shorter list could not support.
        ASSERT_GE(points.size(), 4u);
        EXPECT_EQ(points[0], points[1]);
        EXPECT_EQ(points[0].x, map->getStartPointCoords().x);
        EXPECT_EQ(points[0].y, map->getStartPointCoords().y);
        // MAP15 is excused only from the end check; its doubled start point is still tested above.
        if (map != &Maps::MAP15) {
            EXPECT_EQ(points.back().x, map->getEndPointCoords().x);
            EXPECT_EQ(points.back().y, map->getEndPointCoords().y);
        }
        EXPECT_EQ(TextureHelper::getMapRegionName(*map), u"excluded/" + map->getTextureRegionName() + u".png");
    }
    // The sum over all routes catches a checkpoint lost or added in the middle of a route, which
    // the checks on the ends would miss.
    EXPECT_EQ(total, 205u);
    EXPECT_EQ(VehicleType::TRAIN.getTextureName(), ruv::String(u"vehicles/train"));
    EXPECT_EQ(VehicleType::MOTORCYCLE.getVehicleSize().x, 18);
}

// Rotations are brought into the range from 0 up to 360 before the quarter is taken, so -90
// becomes 270 and gives direction 3. The quarter is cut down, not rounded: 89.9 is still 0 and
// 359.5 is still 3.
TEST(Maps, RotationsNormaliseAndTurnTheRouteWithTheMap) {
    struct Norm {
        float rotation, normal;
        int32_t direction;
    } norms[] = {{-90, 270, 3}, {720, 0, 0}, {450, 90, 1}, {89.9f, 89.9f, 0}, {-0.5f, 359.5f, 3}, {180, 180, 2}};
    for (const Norm& n : norms) {
        EXPECT_FLOAT_EQ(PursuitPositionDefinition::getPieceRotation(n.rotation), n.normal) << n.rotation;
        EXPECT_EQ(PursuitPositionDefinition::getRotationDirection(n.rotation), n.direction) << n.rotation;
    }
    // Each quarter turn takes (x, y) to (1 - y, x) on the unit map. The first point of MAP_1,
    // (0.866, 0.1), goes to (0.9, 0.866), then (0.134, 0.9), then (0.1, 0.134); -90 must match
    // 270.
    struct Turn {
        float rotation, x, y;
    } turns[] = {{0, 0.866f, 0.1f}, {90, 0.9f, 0.866f}, {180, 0.134f, 0.9f}, {270, 0.1f, 0.134f}, {-90, 0.1f, 0.134f}};
    for (const Turn& t : turns) {
        auto points = PursuitPositionDefinition::getPointsWithRotation(PursuitPositionDefinition::MAP_1, t.rotation);
        EXPECT_NEAR(points[0].x, t.x, 1e-6) << t.rotation;
        EXPECT_NEAR(points[0].y, t.y, 1e-6) << t.rotation;
    }
    // Every checkpoint turns as the point turned about the map centre.
    const ui::Point centre(0.5f, 0.5f);
    for (const auto* route : PursuitPositionDefinition::values())
        for (int32_t k = 0; k < 4; ++k) {
            auto turned = PursuitPositionDefinition::getPointsWithRotation(*route, 90.0f * static_cast<float>(k));
            auto points = route->getPoints();
            // Points are compared index by index, so a turn must also keep the checkpoints in
            // driving order.
            for (size_t i = 0; i < points.size(); ++i) {
                auto expected = ArithmeticsHelper::translatePositionAccordingToRotation(
                    ui::Point(points[i].x, points[i].y), 90.0f * static_cast<float>(k), centre);
                EXPECT_NEAR(turned[i].x, expected->x, 1e-5);
                EXPECT_NEAR(turned[i].y, expected->y, 1e-5);
            }
        }
}

TEST(GameRules, GridSizesAndPlayingTimesPerDifficulty) {
    EXPECT_EQ(GameRulesHelper::getNumberOfColumns(GameDifficulty::TUTORIAL), 3);
    EXPECT_EQ(GameRulesHelper::getNumberOfColumns(GameDifficulty::EASY), 3);
    EXPECT_EQ(GameRulesHelper::getNumberOfColumns(GameDifficulty::MEDIUM), 4);
    EXPECT_EQ(GameRulesHelper::getNumberOfColumns(GameDifficulty::HARD), 5);
    EXPECT_EQ(GameRulesHelper::getNumberOfColumns(GameDifficulty::BONUS), 5);
    // The index into ms is the number of stars, from 0 to 3. More stars go with shorter times,
    // except in the tutorial, where all four are 0.
    struct Case {
        const GameDifficulty* difficulty;
        int64_t ms[4];
    } cases[] = {{&GameDifficulty::EASY, {301000, 161000, 81000, 79000}},
                 {&GameDifficulty::MEDIUM, {601000, 361000, 161000, 159000}},
                 {&GameDifficulty::HARD, {801000, 461000, 321000, 319000}},
                 {&GameDifficulty::BONUS, {801000, 461000, 321000, 319000}},
                 {&GameDifficulty::TUTORIAL, {0, 0, 0, 0}}};
    for (const Case& c : cases)
        for (int32_t stars = 0; stars < 4; ++stars)
            EXPECT_EQ(GameRulesHelper::getDurationForStars(*c.difficulty, stars), c.ms[stars])
                << c.difficulty->name().toUtf8() << " " << stars;
}

// The drive on MAP15 over a 600-pixel grid, stepped in frames of 1/100 s.
struct Drive {
    // The action hangs on the vehicle and the vehicle on the grid, so a single grid->act moves the
    // whole drive. The sequence sets the flag only once the move action reports its end. The
    // lambda keeps a raw pointer to this object's member, so a Drive must stay where it was built
    // while its actions can still run.
    Drive() {
        vehicle->setSize(20, 40);
        grid->addActor(vehicle);
        auto points = PursuitPositionDefinition::getPointsWithRotation(PursuitPositionDefinition::MAP_15, 0);
        action = make<VehicleMoveAction>(std::make_shared<RouteSpline>(points), 5.0f, 600.0f, music);
        bool* flag = &finished;
        vehicle->addAction(ruv::scene2d::actions::Actions::sequence(
            action, ruv::scene2d::actions::Actions::run(ruv::backend::Runnable::of([flag] { *flag = true; }))));
    }
    void run(float seconds) {
        // Rounding to the nearest frame keeps a product just under a whole number from losing a
        // frame: 3.1 s is 310 steps.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 100)); ++i) grid->act(0.01f);
    }
    // Half of the 20 by 40 size set in the constructor; the two must change together.
    Vector2 centre() const { return Vector2(vehicle->getX() + 10, vehicle->getY() + 20); }
    Ref<ruv::scene2d::Group> grid = make<ruv::scene2d::Group>();
    Ref<ruv::scene2d::Actor> vehicle = make<ruv::scene2d::Actor>();
    Ref<test::FakeMusic> music = make<test::FakeMusic>();
    Ref<VehicleMoveAction> action;
    bool finished = false;
};

TEST(VehicleDrive, StartsCentredOnTheStartFacingAlongTheRouteWithItsSound) {
    Drive drive;
    // One frame has to pass first, since an action does its work only when acted on. That frame
    // may already move the vehicle, hence the tolerance of a pixel around (360, 540).
    drive.run(0.01f);
    EXPECT_TRUE(drive.music->playing);
    EXPECT_TRUE(drive.music->looping);
    EXPECT_EQ(drive.music->volume, 1.0f);
    EXPECT_NEAR(drive.centre().x, 0.6f * 600, 1);
    EXPECT_NEAR(drive.centre().y, 0.9f * 600, 1);
    // The route first runs straight down: facing down is 180 (the vehicle faces up at 0).
    EXPECT_NEAR(ArithmeticsHelper::getClosestRightAngle(drive.vehicle->getRotation()), 180, 1);
}

TEST(VehicleDrive, APauseHoldsTheVehicleAndItsSoundAndTheDriveGoesOnFromThere) {
    Drive drive;
    drive.run(2);
    const Vector2 held = drive.centre();
    drive.action->pause();
    EXPECT_FALSE(drive.music->playing);
    // Acting directly on the paused action must return false: true would tell the sequence that
    // the move is over and let the finish flag be set.
    EXPECT_FALSE(drive.action->act(1));
    // Ten seconds is longer than the whole drive, so a clock still running under the pause would
    // show up as movement or as an early finish.
    drive.run(10);
    EXPECT_EQ(drive.centre(), held);
    EXPECT_FALSE(drive.finished);
    drive.action->resume();
    EXPECT_TRUE(drive.music->playing);
    drive.run(0.01f);
    // Only one frame's travel is allowed after resuming; counting the paused time would make the
    // vehicle leap ahead.
    EXPECT_LT(drive.centre().dst(held), 5);
    // Running time adds up to 2 + 0.01 + 3.1 = 5.11 s, just past the 5 given to the action, which
    // leaves a few frames for the step that sets the flag.
    drive.run(3.1f);
    EXPECT_TRUE(drive.finished);
    EXPECT_FALSE(drive.music->playing);
    EXPECT_FALSE(drive.action->isActing());
    // MAP_15 ends on its next-to-last checkpoint, not on the flag.
    EXPECT_NEAR(drive.centre().x, 0.35f * 600, 0.01);
    EXPECT_NEAR(drive.centre().y, 0.2f * 600, 0.01);
}

}  // namespace test_maps_and_drive
