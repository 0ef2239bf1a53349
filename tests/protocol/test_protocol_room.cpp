// The room: floor objects pushed apart (or not, in the ITEST build), the depth order of
// furniture and objects, moves between shelves, mirroring and the middle-wall picture
// of wall objects, and the counts when a placement fails.
#include "games/protocol/model/gameprotocol/Furniture.h"
#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/generators/WallObjectDescriptor.h"
#include "tests/protocol/ProtocolPlacementSupport.h"
#include "tests/support/ErrorLines.h"

#include <gtest/gtest.h>

namespace velmoria::games::protocol::test::test_protocol_room {
namespace {

using gameobjects::GameObject;
using gameobjects::GameObjectType;
using ruv::math::Vector2;

// Objects are put into a MEDIUM room, and the tests check where they end up, which parent holds
// them, how they are layered and how they are counted. They enter through addGameObjectToRoom,
// directly or by way of onFloorAt; a move first lifts the object with addObjectToDragLayout and
// then gives its new place to controlObjectPosition. Parent, position list, wall and mirroring
// have to change together on a move, so several of them are checked after one call. Furniture must
// be added with initFurniture before an object can be attached to it.
const PositionTransfer FLOOR(RoomPosition::FLOOR, nullptr, nullptr);

// Floor (blue) left of x = 490, nothing right of it.
struct Room : PlacementScene {
    // With itest set, floor objects that stand too close are left alone. The floor stops at x =
    // 490 so that a push can run out of floor.
    explicit Room(bool itest = false) : PlacementScene(GameDifficulty::MEDIUM, itest) {
        placement.setClickMap(paintClickMap(660, 485, 1, [](float x, float) { return x < 490 ? FLOOR_BLUE : 0x000000FFu; }));
    }
    RoomGroup& room() { return placement.getRoomGroup(); }
    // A floor object whose centre lies at (cx, cy).
    GameObject& onFloorAt(const GameObjectType& type, float cx, float cy) {
        GameObject& o = add(type);
        // The room takes the object's position and not its centre, so the offset of the centre is
        // subtracted. Tests can then state distances between centres whatever the size of the
        // pictures.
        placement.addGameObjectToRoom(ruv::Ref<GameObject>(&o), cx - o.getCenterPosition().x,
                                      cy - o.getCenterPosition().y, FLOOR);
        return o;
    }
};

TEST(ProtocolRoom, FloorObjectsCloserThan30ArePushedApart) {
    struct Case {
        float gap;
        bool itest;
        // The push makes up what is missing to 30: a gap of 29 moves the second object by 1 and a
        // gap of 10 by 20, so both end at x = 230. A gap of exactly 30 is wide enough.
        float movedBy;
    } cases[] = {{29, false, 1}, {30, false, 0}, {29, true, 0}, {10, false, 20}};
    for (const Case& c : cases) {
        Room r(c.itest);
        GameObject& first = r.onFloorAt(GameObjectType::BEAR, 200, 100);
        GameObject& second = r.onFloorAt(GameObjectType::ELEPHANT, 200 + c.gap, 100);
        r.act(1);
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << (c.itest ? " itest" : ""));
        EXPECT_NEAR(second.getCenterScreenPosition().x, 200 + c.gap + c.movedBy, 1e-3) << "the dropped one moves";
        EXPECT_NEAR(second.getCenterScreenPosition().y, 100, 1e-3) << "along the line of the centres";
        EXPECT_NEAR(first.getCenterScreenPosition().x, 200, 1e-3);
        // The last position has to follow the push; otherwise it would still name the spot where
        // the object was dropped.
        EXPECT_FLOAT_EQ(second.getLastPosition()->x, second.getX());
    }
}

TEST(ProtocolRoom, TheNeighbourMovesWhenTheDroppedOneWouldLeaveTheFloor) {
    Room r;
    // The centres are 29 apart, so 1 is missing. Moving the dropped object would take it from
    // 489.5 to 490.5, past the floor's end at 490, so the neighbour goes from 460.5 to 459.5
    // instead.
    GameObject& first = r.onFloorAt(GameObjectType::BEAR, 460.5f, 100);
    GameObject& second = r.onFloorAt(GameObjectType::ELEPHANT, 489.5f, 100);  // 490.5 is off the floor
    r.act(1);
    EXPECT_NEAR(second.getCenterScreenPosition().x, 489.5f, 1e-3);
    EXPECT_NEAR(first.getCenterScreenPosition().x, 459.5f, 1e-3) << "pushed 1 the other way";
}

TEST(ProtocolRoom, OfTwoEqualNeighboursTheEarlierIsPushedAgainst) {
    Room r;
    // The outer two are 40 apart and leave each other alone. The middle one is 20 from both;
    // pushed away from the left one it moves 10, to 210. It is then only 10 from the right one,
    // and no second push follows.
    GameObject& left = r.onFloorAt(GameObjectType::BEAR, 180, 100);
    GameObject& right = r.onFloorAt(GameObjectType::ELEPHANT, 220, 100);
    GameObject& middle = r.onFloorAt(GameObjectType::BIG_DOLL, 200, 100);
    r.act(1);
    EXPECT_NEAR(middle.getCenterScreenPosition().x, 210, 1e-3) << "away from the earlier neighbour on the left";
    EXPECT_NEAR(left.getCenterScreenPosition().x, 180, 1e-3);
    EXPECT_NEAR(right.getCenterScreenPosition().x, 220, 1e-3);
}

TEST(ProtocolRoom, DepthOrderOfFurnitureAndObjects) {
    Room r;
    // The chest stands on the floor and the shelf hangs, so the two cover both layers of
    // furniture.
    r.placement.initFurniture({&FurnitureType::MEDIUM_CHEST_OF_DRAWERS_LEFT, &FurnitureType::MEDIUM_BIG_SHELF_LEFT});
    Furniture* chest = r.room().getFurnitureByType(FurnitureType::MEDIUM_CHEST_OF_DRAWERS_LEFT);
    Furniture* shelf = r.room().getFurnitureByType(FurnitureType::MEDIUM_BIG_SHELF_LEFT);
    ASSERT_TRUE(chest && shelf);
    // y grows upward, so a centre 100 above the chest's is further back in the room and one 100
    // below it is nearer to the viewer.
    GameObject& behind = r.onFloorAt(GameObjectType::BEAR, 300, chest->getCenterScreenPosition().y + 100);
    GameObject& front = r.onFloorAt(GameObjectType::ELEPHANT, 100, chest->getCenterScreenPosition().y - 100);
    // The picture is added last and must still be drawn behind the shelf, so the depth comes from
    // the kind of place and not from the order of adding.
    GameObject& picture = r.add(GameObjectType::CUCKOO_CLOCK);
    r.placement.addGameObjectToRoom(ruv::Ref<GameObject>(&picture), 100, 400,
                                    PositionTransfer(RoomPosition::WALL, nullptr, &WallType::LEFT_WALL));
    EXPECT_GT(chest->getZIndex(), behind.getZIndex()) << "lower in the room: drawn in front";
    EXPECT_GT(front.getZIndex(), chest->getZIndex());
    EXPECT_LT(picture.getZIndex(), shelf->getZIndex()) << "wall objects behind all furniture";
    EXPECT_LT(shelf->getZIndex(), chest->getZIndex()) << "hanging furniture behind standing";
    // Only the two floor objects and the wall picture count; furniture does not.
    EXPECT_EQ(r.room().getCountObjects(), 3);
}

TEST(ProtocolRoom, MovingBetweenShelvesKeepsTheScreenPlace) {
    Room r;
    r.placement.initFurniture({&FurnitureType::MEDIUM_BIG_SHELF_LEFT, &FurnitureType::MEDIUM_SMALL_SHELF_LEFT});
    Furniture* big = r.room().getFurnitureByType(FurnitureType::MEDIUM_BIG_SHELF_LEFT);
    Furniture* small = r.room().getFurnitureByType(FurnitureType::MEDIUM_SMALL_SHELF_LEFT);
    GameObject& o = r.add(GameObjectType::BOWL);
    const ruv::Ref<GameObject> ref(&o);
    // The drop is given in room coordinates, 20 and 30 from the shelf's corner. The object becomes
    // a child of the shelf, so its own x turns into 20.
    r.placement.addGameObjectToRoom(ref, big->getX() + 20, big->getY() + 30,
                                    PositionTransfer(RoomPosition::FURNITURE, &FurnitureType::MEDIUM_BIG_SHELF_LEFT, nullptr));
    EXPECT_EQ(o.getFurniture(), big);
    EXPECT_FLOAT_EQ(o.getX(), 20) << "in the shelf's coordinates";
    // The screen place is saved before the lift, because x and y change their meaning with each
    // new parent.
    const Vector2 screen = o.getScreenPosition();
    // Lifted into the drag layer (room coordinates), then dropped on the other shelf where it is.
    r.placement.addObjectToDragLayout(ref, screen.x, screen.y);
    r.placement.controlObjectPosition(
        ref, PositionTransfer(RoomPosition::FURNITURE, &FurnitureType::MEDIUM_SMALL_SHELF_LEFT, nullptr));
    EXPECT_EQ(o.getFurniture(), small);
    EXPECT_EQ(o.getParent(), small);
    // The same screen place is now expressed from the small shelf's corner, so the local x differs
    // while the object does not appear to jump.
    EXPECT_FLOAT_EQ(o.getX(), screen.x - small->getX());
    EXPECT_FLOAT_EQ(o.getScreenPosition().y, screen.y);
    // The old shelf must let go of the object, or it would be listed on two pieces at once.
    EXPECT_EQ(big->getObjectOnFurniture().size(), 0u);
    EXPECT_EQ(small->getObjectOnFurniture().size(), 1u);
}

TEST(ProtocolRoom, WallObjectsAreMirroredAndUseTheMiddlePicture) {
    // The table below holds only for a picture drawn for the left wall, so the test stops here if
    // the descriptor says otherwise.
    ASSERT_EQ(&WallObjectDescriptor::getDescriptorByType(GameObjectType::CUCKOO_CLOCK).getWallOrientation(),
              &WallType::LEFT_WALL);
    struct Case {
        const WallType* wall;
        // Mirroring and the middle picture exclude each other here: the right wall flips the side
        // picture, and the middle wall has a picture of its own that is not flipped.
        bool mirrored, middle;
    } cases[] = {{&WallType::LEFT_WALL, false, false}, {&WallType::RIGHT_WALL, true, false},
                 {&WallType::MIDDLE_WALL, false, true}};
    for (const Case& c : cases) {
        Room r;
        GameObject& o = r.add(GameObjectType::CUCKOO_CLOCK);
        r.placement.addGameObjectToRoom(ruv::Ref<GameObject>(&o), 300, 400, PositionTransfer(RoomPosition::WALL, nullptr, c.wall));
        SCOPED_TRACE(c.wall->name().toUtf8());
        EXPECT_EQ(o.isRotate(), c.mirrored);
        // The flag and the texture are checked separately, since the flag alone does not show that
        // the drawn picture is flipped.
        EXPECT_EQ(o.getTexture()->isFlipX(), c.mirrored);
        EXPECT_EQ(o.isMiddle(), c.middle);
        // The width tells the two pictures apart: 50 for the middle one, 60 for the side one.
        EXPECT_FLOAT_EQ(o.getImageWidth(), c.middle ? 50 : 60);
        EXPECT_EQ(o.getWallPositionType(), c.wall);
        // Back onto the floor: the plain picture, not mirrored.
        const ruv::Ref<GameObject> ref(&o);
        r.placement.addObjectToDragLayout(ref, 200, 100);
        r.placement.controlObjectPosition(ref, FLOOR);
        EXPECT_FALSE(o.isRotate());
        EXPECT_FALSE(o.isMiddle());
        EXPECT_EQ(o.getWallPositionType(), nullptr);
        // The object must move from the wall's list to the floor's; left in both, it would be
        // found in two places.
        EXPECT_EQ(r.room().getObjects(RoomPosition::WALL).size(), 0u);
        EXPECT_EQ(r.room().getObjects(RoomPosition::FLOOR).size(), 1u);
    }
}

TEST(ProtocolRoom, CountsWhenFurnitureIsMissingAndAfterRemovalAndReset) {
    Room r;
    GameObject& o = r.add(GameObjectType::BOWL);
    // No furniture was set up in this room, so the shelf cannot be found and the bowl gets no
    // parent.
    r.placement.addGameObjectToRoom(ruv::Ref<GameObject>(&o), 100, 100,
                                    PositionTransfer(RoomPosition::FURNITURE, &FurnitureType::MEDIUM_BIG_SHELF_LEFT, nullptr));
    EXPECT_EQ(r.room().getCountObjects(), 1) << "raised before the lookup failed";
    EXPECT_EQ(o.getParent(), nullptr);
    EXPECT_EQ(velmoria::test::takeErrorLines(), std::vector<std::string>{"[error] RoomGroup: Add object failed!"});
    GameObject& bear = r.onFloorAt(GameObjectType::BEAR, 100, 100);
    // The bowl's failed placement is still in the count, so the bear makes it 2, and taking the
    // bear out leaves 1.
    EXPECT_EQ(r.room().getCountObjects(), 2);
    r.room().removeObject(bear);
    EXPECT_EQ(r.room().getCountObjects(), 1);
    EXPECT_EQ(bear.getParent(), nullptr);
    // Removal clears the object's room position as well as its parent, so it no longer claims a
    // place in the room.
    EXPECT_FALSE(bear.getRoomPosition().has_value());
    r.onFloorAt(GameObjectType::ELEPHANT, 300, 100);
    // The reset starts from a count of 2, the bowl's and the elephant's, and must clear the count,
    // the lists and the child actors alike.
    r.room().resetData();
    EXPECT_EQ(r.room().getCountObjects(), 0);
    EXPECT_TRUE(r.room().getObjects(RoomPosition::FLOOR).empty());
    EXPECT_FALSE(r.room().hasChildren());
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_room
