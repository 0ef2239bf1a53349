// The check of placed objects against the recorded solution: sector bounds, overlap by
// heights in room coordinates, BETWEEN either way round, furniture and walls by type,
// and a broken BETWEEN record that stops the check.
#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/ObjectsController.h"
#include "games/protocol/model/gameprotocol/Preposition.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <numbers>
#include <optional>

namespace velmoria::games::protocol::test::test_protocol_check {
namespace {

using gameobjects::GameObjectType;
using Point = CheckedObject::Point;

// An object of size w x h whose centre is the middle of its picture.
struct Placed : CheckedObject {
    // Takes the centre but stores the lower left corner, as getX and getY return it. Centre (0, 0)
    // with the default 40 x 40 gives the corner (-20, -20).
    Placed(const GameObjectType& t, float cx, float cy, float w = 40, float h = 40) : type(&t), x(cx - w / 2), y(cy - h / 2), w(w), h(h) {}
    const GameObjectType& getType() const override { return *type; }
    const FurnitureType* getFurnitureType() const override { return furniture; }
    const WallType* getWallPositionType() const override { return wall; }
    // The centre in the object's own coordinates: furniturePosition is not added here, so the
    // caller has to combine the two for an object on furniture.
    Point getCenterScreenPosition() const override { return {x + w / 2, y + h / 2}; }
    Point getFurniturePosition() const override { return furniturePosition; }
    float getX() const override { return x; }
    float getY() const override { return y; }
    float getImageWidth() const override { return w; }
    float getImageHeight() const override { return h; }
    void setCorrect(bool c) override { correct = c; }
    // Reads an object not yet judged as wrong. Tests that must tell the two apart look at
    // `correct` itself.
    bool isCorrect() const override { return correct.value_or(false); }

    const GameObjectType* type;
    float x, y, w, h;
    // Null here and in `wall` means that the object stands on no furniture and hangs on no wall.
    const FurnitureType* furniture = nullptr;
    const WallType* wall = nullptr;
    // Offset from the object's own coordinates to the room's. At (0, 0) both are the same.
    Point furniturePosition{0, 0};
    // Empty until setCorrect is called, which lets a test see that an object was never judged.
    std::optional<bool> correct;
};

// Bound by reference, so &OBJECT is the address of the shared type itself, which controlPositions
// is given beside the placed object.
const GameObjectType& OBJECT = GameObjectType::BEAR;
const GameObjectType& REFERENCE = GameObjectType::DOG;
const GameObjectType& OTHER = GameObjectType::DRUM;

// The verdict of OBJECT placed at `degrees` (mathematical) and `distance` from REFERENCE
// at the origin, for one recorded relation.
bool judgeAt(const Preposition& preposition, double degrees, double distance = 200, bool itest = false) {
    const double r = degrees * std::numbers::pi / 180;
    // Both pictures are 40 x 40, so they overlap only while the centres are less than 40 apart on
    // both axes. At distance 100 the larger axis difference is at least 70.7 and the sector
    // decides; at distance 10 they overlap at any angle.
    Placed ref(REFERENCE, 0, 0), object(OBJECT, static_cast<float>(distance * std::cos(r)),
                                         static_cast<float>(distance * std::sin(r)));
    ObjectsController controller;
    controller.addPositionToSolution(OBJECT, preposition, REFERENCE);
    controller.controlPositions({{&OBJECT, &object}, {&REFERENCE, &ref}}, itest);
    // value_or turns a missing verdict into a failure, so this also proves that the reference was
    // visited.
    EXPECT_TRUE(ref.correct.value_or(false)) << "an object without relations is right";
    // value() throws if the object was never judged, so a skipped object cannot pass for a wrong
    // one.
    return object.correct.value();
}

TEST(ProtocolCheck, SectorsOfTheFourDirections) {
    struct Case {
        const Preposition* preposition;
        double degrees;
        bool inside;
    };
    // The angles lie one degree either side of each bound. RIGHT and LEFT reach 32 degrees from
    // their axis, BEHIND and FRONT 52. RIGHT thus ends at 32 and BEHIND starts at 38, so a point
    // at 35 degrees is in neither.
    const Case cases[] = {
        {&Preposition::RIGHT, 0, true},     {&Preposition::RIGHT, 31, true},    {&Preposition::RIGHT, 33, false},
        {&Preposition::RIGHT, -31, true},   {&Preposition::RIGHT, -33, false},  {&Preposition::RIGHT, 180, false},
        {&Preposition::LEFT, 180, true},    {&Preposition::LEFT, 149, true},    {&Preposition::LEFT, 147, false},
        {&Preposition::LEFT, -149, true},   {&Preposition::LEFT, -147, false},  {&Preposition::LEFT, 0, false},
        {&Preposition::BEHIND, 90, true},   {&Preposition::BEHIND, 39, true},   {&Preposition::BEHIND, 37, false},
        {&Preposition::BEHIND, 141, true},  {&Preposition::BEHIND, 143, false}, {&Preposition::BEHIND, -90, false},
        {&Preposition::FRONT, -90, true},   {&Preposition::FRONT, -39, true},   {&Preposition::FRONT, -37, false},
        {&Preposition::FRONT, -141, true},  {&Preposition::FRONT, -143, false}, {&Preposition::FRONT, 90, false},
    };
    for (const Case& c : cases)
        for (double distance : {100.0, 100000.0})  // distance never matters
            EXPECT_EQ(judgeAt(*c.preposition, c.degrees, distance), c.inside)
                << c.preposition->name() << " at " << c.degrees << " degrees, distance " << distance;
}

TEST(ProtocolCheck, SectorBoundsInclusiveExceptAcrossTheHalfTurn) {
    // All three results agree with 450 minus the argument, brought into the range of -180 to 180:
    // 450 - 302 = 148, and 450 - 238 = 212, which becomes -148. These two are the bounds of LEFT.
    EXPECT_FLOAT_EQ(static_cast<float>(ObjectsController::calculationAngleToCircularSector(270 + 32)), 148);
    EXPECT_FLOAT_EQ(static_cast<float>(ObjectsController::calculationAngleToCircularSector(270 - 32)), -148);
    EXPECT_FLOAT_EQ(static_cast<float>(ObjectsController::calculationAngleToCircularSector(0 - 52)), 142);
    // A point straight right has angle exactly 0: on the bound of both sectors.
    const Point right{5, 0}, centre{0, 0};
    // The last two arguments are the start and end of the sector in degrees. With start <= end
    // both bounds belong to it, so angle 0 is inside 0 to 10 and also inside -10 to 0.
    EXPECT_TRUE(ObjectsController::isPointInCircularSector(right, centre, 0, 10));
    EXPECT_TRUE(ObjectsController::isPointInCircularSector(right, centre, -10, 0));
    // A start above the end means the sector runs through the half turn, here from 0 up over 180
    // to -10. Its bounds are left out, so angle 0 is outside.
    EXPECT_FALSE(ObjectsController::isPointInCircularSector(right, centre, 0, -10)) << "crossing sector, exclusive";
    EXPECT_FALSE(ObjectsController::isPointInCircularSector(right, centre, 10, 0)) << "crossing sector, exclusive";
    // The centre itself has angle 0.
    EXPECT_TRUE(ObjectsController::isPointInCircularSector(centre, centre, -32, 32));
}

TEST(ProtocolCheck, OverlappingObjectsCompareHeightsUnlessItest) {
    // Same centre height, overlapping pictures, a little to the side.
    for (bool itest : {false, true}) {
        SCOPED_TRACE(itest ? "ITEST" : "release");
        // With equal centre heights the overlap rule says FRONT. With itest the sector decides
        // instead, and 0 degrees is not in front.
        EXPECT_EQ(judgeAt(Preposition::FRONT, 0, 10, itest), !itest);
        // False both ways: the height rule gives a tie to FRONT, and 0 degrees is outside the
        // sector of BEHIND.
        EXPECT_FALSE(judgeAt(Preposition::BEHIND, 0, 10, itest));
        // Slightly higher but mostly beside: behind by height, not by sector.
        EXPECT_EQ(judgeAt(Preposition::BEHIND, 20, 10, itest), !itest);
    }
}

// An object on furniture is placed in the furniture's coordinates: its local rectangle
// overlaps the reference's, its room rectangle does not, so the sector decides.
TEST(ProtocolCheck, OverlapIsTestedInRoomCoordinates) {
    // Both local rectangles run from 0 to 40 on each axis, so a test without the furniture offset
    // would report an overlap.
    Placed ref(REFERENCE, 20, 20), object(OBJECT, 20, 20);
    // In the room the object now covers x 200 to 240, clear of the reference.
    object.furniturePosition = {200, 30};
    EXPECT_FALSE(ObjectsController::checkIntersectsBetweenObjects(object, ref));
    // Asked both ways round, because the offset may belong to either argument.
    EXPECT_FALSE(ObjectsController::checkIntersectsBetweenObjects(ref, object));
    ObjectsController controller;
    controller.addPositionToSolution(OBJECT, Preposition::BEHIND, REFERENCE);
    controller.controlPositions({{&OBJECT, &object}, {&REFERENCE, &ref}}, false);
    EXPECT_FALSE(object.correct.value()) << "8 degrees off the horizontal is not behind";
    // The room rectangle is now x 10 to 50 and y 30 to 70, which shares a corner with the
    // reference's 0 to 40, and the object's centre is 30 higher.
    object.furniturePosition = {10, 30};
    // The controller keeps its solution between calls, so a second check simply replaces the
    // verdict.
    controller.controlPositions({{&OBJECT, &object}, {&REFERENCE, &ref}}, false);
    EXPECT_TRUE(object.correct.value()) << "overlapping and higher is behind";
}

TEST(ProtocolCheck, BetweenIsSymmetricInItsReferences) {
    struct Case {
        Point first, second;
        bool between;
    };
    // The object is at the origin, and what counts is how far apart the references lie as seen
    // from it. (-100, 0) and (300, 100) are about 162 degrees apart and enclose it; (-100, 0) and
    // (0, 100) are 90 degrees apart and do not. The unequal distances in that first pair do no
    // harm.
    const Case cases[] = {{{-100, 0}, {100, 10}, true},   {{-100, 0}, {300, 100}, true},
                          {{-100, 0}, {0, 100}, false},   {{-100, -100}, {100, 100}, true},
                          {{-100, 0}, {-50, 20}, false},  {{0, -50}, {20, 300}, true}};
    for (const Case& c : cases)
        for (bool swap : {false, true}) {
            // The small 4 x 4 pictures keep the objects from overlapping, as the nearest reference
            // is 50 away.
            Placed object(OBJECT, 0, 0, 4, 4), first(REFERENCE, c.first[0], c.first[1], 4, 4),
                second(OTHER, c.second[0], c.second[1], 4, 4);
            ObjectsController controller;
            // One BETWEEN relation takes two records in a row, one for each reference. Swapping
            // them must not change the verdict.
            controller.addPositionToSolution(OBJECT, Preposition::BETWEEN, swap ? OTHER : REFERENCE);
            controller.addPositionToSolution(OBJECT, Preposition::BETWEEN, swap ? REFERENCE : OTHER);
            controller.controlPositions({{&OBJECT, &object}, {&REFERENCE, &first}, {&OTHER, &second}}, false);
            EXPECT_EQ(object.correct.value(), c.between)
                << c.second[0] << "," << c.second[1] << (swap ? " swapped" : "");
        }
}

TEST(ProtocolCheck, FurnitureAndWallsByExactType) {
    const FurnitureType& table = *FurnitureType::values()[0];
    const FurnitureType& otherTable = *FurnitureType::values()[1];
    struct Case {
        const FurnitureType* standsOn;
        const WallType* hangsOn;
        bool onTable, onMiddleWall;
    };
    // A different furniture type or a different wall is as wrong as none at all.
    const Case cases[] = {{&table, nullptr, true, false},
                          {&otherTable, nullptr, false, false},
                          {nullptr, nullptr, false, false},
                          {nullptr, &WallType::MIDDLE_WALL, false, true},
                          {nullptr, &WallType::LEFT_WALL, false, false}};
    for (const Case& c : cases) {
        Placed object(OBJECT, 0, 0);
        object.furniture = c.standsOn;
        object.wall = c.hangsOn;
        ObjectsController onTable, onWall;
        onTable.addPositionToSolution(OBJECT, Preposition::ON, table);
        onWall.addPositionToSolution(OBJECT, Preposition::ON, WallType::MIDDLE_WALL);
        // Both controllers write their verdict into the same object, so each one has to be read
        // before the next check replaces it.
        onTable.controlPositions({{&OBJECT, &object}}, false);
        EXPECT_EQ(object.correct.value(), c.onTable);
        onWall.controlPositions({{&OBJECT, &object}}, false);
        EXPECT_EQ(object.correct.value(), c.onMiddleWall);
    }
}

TEST(ProtocolCheck, EveryRelationCounts) {
    // Right of DOG (true) and left of DRUM (false), in either order: wrong.
    for (bool failingFirst : {false, true}) {
        // The object is right of both others, and the centres are at least 50 apart, so no
        // pictures overlap and the sectors decide.
        Placed object(OBJECT, 100, 0), ref(REFERENCE, 0, 0), other(OTHER, 50, 0);
        ObjectsController controller;
        // Gives REFERENCE an entry with no relations. OTHER gets no entry of its own and is only
        // named as a reference; both must come out right.
        controller.addGameObjectTypeToSolution(REFERENCE);
        // The failing relation is recorded first in one pass and last in the other. A check that
        // kept only the first or only the last result would pass one of the two orders.
        if (failingFirst) controller.addPositionToSolution(OBJECT, Preposition::LEFT, OTHER);
        controller.addPositionToSolution(OBJECT, Preposition::RIGHT, REFERENCE);
        if (!failingFirst) controller.addPositionToSolution(OBJECT, Preposition::LEFT, OTHER);
        controller.controlPositions({{&REFERENCE, &ref}, {&OBJECT, &object}, {&OTHER, &other}}, false);
        EXPECT_FALSE(object.correct.value());
        EXPECT_TRUE(ref.correct.value()) << "an empty list is right";
        EXPECT_TRUE(other.correct.value());
    }
}

TEST(ProtocolCheck, BetweenWithoutItsSecondReferenceStopsTheCheck) {
    Placed first(REFERENCE, 0, 0), object(OBJECT, 100, 0), after(OTHER, 300, 0);
    // Set beforehand, so that value() below has something to read although the check leaves this
    // object alone.
    object.correct = false;
    ObjectsController controller;
    controller.addPositionToSolution(OBJECT, Preposition::BETWEEN, REFERENCE);
    // The record after the single BETWEEN is of another kind, so it cannot serve as the second
    // reference.
    controller.addPositionToSolution(OBJECT, Preposition::ON, WallType::LEFT_WALL);
    // The order of this list matters: the first object is judged before the broken record is
    // reached, the last one would come after it.
    controller.controlPositions({{&REFERENCE, &first}, {&OBJECT, &object}, {&OTHER, &after}}, false);
    EXPECT_TRUE(first.correct.value());
    EXPECT_FALSE(object.correct.value()) << "keeps the verdict it had";
    // Looks at has_value() because isCorrect() would give false for a wrong object too.
    EXPECT_FALSE(after.correct.has_value()) << "not judged";
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_check
