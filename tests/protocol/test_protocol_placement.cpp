// The protocol screen's space: the layout, the click map's answers at the edges and on
// EASY, what a drop lands on (furniture over floor over wall, the floor under tables),
// the round's given object, and the round button while objects wait in the strip.
#include "games/protocol/model/gameprotocol/Furniture.h"
#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/LevelDefinition.h"
#include "games/protocol/model/gameprotocol/ObjectsController.h"
#include "games/protocol/model/gameprotocol/Preposition.h"
#include "games/protocol/model/gameprotocol/generators/WallObjectDescriptor.h"
#include "tests/protocol/ProtocolPlacementSupport.h"

#include <gtest/gtest.h>

namespace velmoria::games::protocol::test::test_protocol_placement {
namespace {

using gameobjects::GameObject;
using gameobjects::GameObjectType;
using ruv::math::Vector2;

// Each test builds a small protocol scene and checks where things sit and what a point in the room
// means. Painted click maps give every region a colour; the colour read at a point is turned into
// floor, wall or furniture, and getRoomPosition combines the answers for several points into one
// PositionTransfer. Such a position is what addGameObjectToRoom takes, while fixObjectPosition
// works from a list of relations instead. A scene keeps its state between calls, so the map,
// furniture and objects a check relies on have to be set up earlier in the same test.
TEST(ProtocolPlacement, LayoutOfAThousandBySevenHundredFiftyViewport) {
    PlacementScene s(GameDifficulty::EASY);
    ProtocolPlacement& p = s.placement;
    EXPECT_FLOAT_EQ(p.getDifSizePercent(), 100);
    const RoomGroup& room = p.getRoomGroup();
    EXPECT_FLOAT_EQ(room.getWidth(), 660);
    EXPECT_FLOAT_EQ(room.getHeight(), 485);
    // The card strip of 175 on the right and the band of 165 at the top are taken off first, and
    // the room is centred in what is left: x is 412.5 - 330 = 82.5 and y is 292.5 - 242.5 = 50.
    EXPECT_FLOAT_EQ(room.getX(), (1000 - 175) / 2.0f - 330);
    EXPECT_FLOAT_EQ(room.getY(), (750 - 165) / 2.0f - 242.5f);
    for (ruv::scene2d::Actor* a : {static_cast<ruv::scene2d::Actor*>(p.getBackground().get()),
                                   static_cast<ruv::scene2d::Actor*>(p.getDraggedLayout().get()),
                                   static_cast<ruv::scene2d::Actor*>(p.getOutLineGroup().get())}) {
        EXPECT_FLOAT_EQ(a->getX(), room.getX()) << "one rectangle for room, drag and outline layers";
        EXPECT_FLOAT_EQ(a->getHeight(), room.getHeight());
    }
    EXPECT_FLOAT_EQ(p.getProtocolLabelBounds().x, 65);
    // The label starts 5 above the lower edge of the top band, at 590, and runs from x = 65 to the
    // card strip at 825, which makes it 760 wide.
    EXPECT_FLOAT_EQ(p.getProtocolLabelBounds().y, 750 - 165 + 5);
    EXPECT_FLOAT_EQ(p.getProtocolLabelBounds().width, 1000 - 65 - 175);
    EXPECT_FLOAT_EQ(p.getCardsWidget()->getX(), 825);
    EXPECT_FLOAT_EQ(p.getRoundButtonBounds().x, 1000 - 175 - 145);
    // The button's left edge lies 145 before the card strip, at 680, or only 70 before it, at 755,
    // when the viewport is under the threshold. The layout is run again so that the bounds are
    // worked out with the changed flag.
    s.placement.viewport.underThreshold = true;
    p.setComponentsPositionAndSize();
    EXPECT_FLOAT_EQ(p.getRoundButtonBounds().x, 1000 - 175 - 70);
}

// MEDIUM: walls in the upper half, floor below, a chest of drawers in a box of the floor.
ClickMap mediumMap() {
    return paintClickMap(660, 485, 1, [](float x, float y) {
        // The chest's box has to be tested before the floor, because it lies wholly below y = 240
        // and the floor would claim it. So (150, 100) gives the chest, (300, 100) the floor and
        // (300, 300) the middle wall.
        if (x > 100 && x < 200 && y > 50 && y < 150) return rgba(FurnitureType::MEDIUM_CHEST_OF_DRAWERS_LEFT.getColorInMap());
        if (y < 240) return FLOOR_BLUE;
        if (x < 220) return rgba(WallType::LEFT_WALL.getWallColor());
        if (x < 440) return rgba(WallType::MIDDLE_WALL.getWallColor());
        return rgba(WallType::RIGHT_WALL.getWallColor());
    });
}

TEST(ProtocolPlacement, ClickMapEdgesGiveNothing) {
    PlacementScene s(GameDifficulty::MEDIUM);
    s.placement.setClickMap(mediumMap());
    // Opaque black means no region, so a caller cannot tell a point off the map from one painted
    // with nothing. The width is exclusive, which puts (660, 100) outside, and (100, 0) reads
    // black too although the painter colours the floor there.
    const ruv::graphics::Color black(0, 0, 0, 1);
    // Off by a whole map pixel (about 10 units): indexes truncate toward zero.
    for (Vector2 p : {Vector2(-15, 100), Vector2(100, -1), Vector2(660, 100), Vector2(100, 500), Vector2(100, 0)})
        EXPECT_EQ(s.placement.getColorByClick(p.x, p.y), black) << p.x << ", " << p.y;
    EXPECT_TRUE(ProtocolPlacement::isAtFloor(s.placement.getColorByClick(300, 100)));
    // Wall and furniture types are shared constants told apart by address, so the checks expect
    // the address of the constant itself.
    EXPECT_EQ(s.placement.isAtWall({300, 300}), &WallType::MIDDLE_WALL);
    EXPECT_EQ(s.placement.isAtFurniture({150, 100}), &FurnitureType::MEDIUM_CHEST_OF_DRAWERS_LEFT);
}

TEST(ProtocolPlacement, EasyMapCoversTheLowerPartOfTheRoom) {
    PlacementScene s(GameDifficulty::EASY);
    EXPECT_FLOAT_EQ(s.placement.getColorMapRatio(), 0.594f);
    s.placement.setClickMap(paintClickMap(660, 485, 0.594f, [](float, float) { return FLOOR_BLUE; }));
    // The map is 0.594 * 485 = 288.09 units high and is floor all over, so only its height can
    // change the answer. y = 285.09 is still inside; y = 303.09 is above it by more than one map
    // pixel, so truncation cannot pull it back in.
    EXPECT_TRUE(ProtocolPlacement::isAtFloor(s.placement.getColorByClick(100, 0.594f * 485 - 3)));
    EXPECT_FALSE(ProtocolPlacement::isAtFloor(s.placement.getColorByClick(100, 0.594f * 485 + 15)));
}

TEST(ProtocolPlacement, WhatADropLandsOn) {
    struct Case {
        const GameDifficulty* difficulty;
        Vector2 centre;
        // Either point may be absent. A put point wins over a wall point: with (300, 100) and
        // (300, 300) the result is floor. With neither, even a centre on the chest at (150, 100)
        // yields no position.
        std::optional<Vector2> put, wall;
        std::optional<PositionTransfer> expected;
    };
    // A position carries only the pointer that belongs to its kind: the furniture type for
    // FURNITURE, the wall for WALL, neither for FLOOR.
    const PositionTransfer floor(RoomPosition::FLOOR, nullptr, nullptr);
    const PositionTransfer chest(RoomPosition::FURNITURE, &FurnitureType::MEDIUM_CHEST_OF_DRAWERS_LEFT, nullptr);
    const PositionTransfer middle(RoomPosition::WALL, nullptr, &WallType::MIDDLE_WALL);
    const Case cases[] = {
        {&GameDifficulty::MEDIUM, {300, 100}, Vector2(150, 100), std::nullopt, chest},           // furniture over floor
        {&GameDifficulty::MEDIUM, {300, 100}, Vector2(300, 100), Vector2(300, 300), floor},      // floor over wall
        {&GameDifficulty::MEDIUM, {300, 300}, std::nullopt, Vector2(300, 300), middle},          // on the wall
        {&GameDifficulty::MEDIUM, {150, 100}, std::nullopt, std::nullopt, std::nullopt},         // chest colour, no put
        {&GameDifficulty::MEDIUM, {-10, 100}, std::nullopt, std::nullopt, std::nullopt},         // off the map
        {&GameDifficulty::HARD, {150, 100}, Vector2(400, 100), std::nullopt, floor},             // under the big table
        {&GameDifficulty::HARD, {150, 100}, Vector2(150, 100), std::nullopt,
         PositionTransfer(RoomPosition::FURNITURE, &FurnitureType::HARD_BIG_TABLE, nullptr)},   // on it
    };
    for (const Case& c : cases) {
        // Scene and map are rebuilt for each case, so no result depends on the case before it.
        PlacementScene s(*c.difficulty);
        if (c.difficulty == &GameDifficulty::HARD)
            s.placement.setClickMap(paintClickMap(660, 485, 1, [](float x, float y) {
                if (x > 100 && x < 200 && y > 50 && y < 150) return rgba(FurnitureType::HARD_BIG_TABLE.getColorInMap());
                // HARD's floor is known by green where MEDIUM's is blue. Both HARD cases have
                // their centre on the table and differ only in the put point: (400, 100) meets
                // green, (150, 100) the table's colour.
                return y < 240 ? 0x00FF00FFu : 0x000000FFu;  // green floor
            }));
        else
            s.placement.setClickMap(mediumMap());
        SCOPED_TRACE(testing::Message() << c.difficulty->name().toUtf8() << " " << c.centre.x << ", " << c.centre.y);
        EXPECT_EQ(s.placement.getRoomPosition(c.centre, c.put, c.wall), c.expected);
    }
}

TEST(ProtocolPlacement, TheGivenObjectStandsByItsFirstRelation) {
    {
        PlacementScene s(GameDifficulty::EASY);
        GameObject& o = s.add(GameObjectType::BEAR);
        s.placement.fixObjectPosition(GameObjectType::BEAR, {});
        // Both entries are fractions of the room's size, so they are scaled by 660 and 485.
        // Comparing centres keeps the size of the object's picture out of the sum.
        const Ratio& m = LevelDefinition::getLevelByDifficulty(GameDifficulty::EASY).getMiddleRatio();
        EXPECT_FLOAT_EQ(o.getCenterScreenPosition().x, m[0] * 660) << "no relations: the room's middle";
        EXPECT_FLOAT_EQ(o.getCenterScreenPosition().y, m[1] * 485);
        EXPECT_EQ(o.getName(), ruv::String(u"fixed object"));
        // The given object must stay where it was put, so it takes no touches and has no drag
        // listener, yet it still counts among the room's objects.
        EXPECT_EQ(o.getTouchable(), ruv::scene2d::Touchable::disabled);
        EXPECT_EQ(o.getDragListener(), nullptr);
        EXPECT_EQ(s.placement.getRoomGroup().getCountObjects(), 1);
    }
    {
        PlacementScene s(GameDifficulty::MEDIUM);
        s.placement.setClickMap(mediumMap());
        // The chest has to stand in the room before the object is fixed, because the object is
        // attached to that piece and placed from its position and image size.
        s.placement.initFurniture({&FurnitureType::MEDIUM_CHEST_OF_DRAWERS_LEFT});
        GameObject& o = s.add(GameObjectType::BOWL);
        s.placement.fixObjectPosition(GameObjectType::BOWL,
                                      {PositionPair(Preposition::ON, FurnitureType::MEDIUM_CHEST_OF_DRAWERS_LEFT)});
        Furniture* chest = s.placement.getRoomGroup().getFurnitureByType(FurnitureType::MEDIUM_CHEST_OF_DRAWERS_LEFT);
        const Ratio& r = FurnitureType::MEDIUM_CHEST_OF_DRAWERS_LEFT.getFixPositionRatio();
        EXPECT_EQ(o.getFurniture(), chest);
        // The put point is measured inside the object, so the object's screen position is added to
        // it. The fix point is a fraction of the furniture's image, counted from the furniture's
        // own position.
        EXPECT_NEAR(o.getScreenPosition().x + o.getPutPoint()->x, chest->getX() + r[0] * chest->getImageWidth(), 1e-3)
            << "its put point on the furniture's fix point";
        EXPECT_NEAR(o.getScreenPosition().y + o.getPutPoint()->y, chest->getY() + r[1] * chest->getImageHeight(), 1e-3);
    }
    {
        PlacementScene s(GameDifficulty::MEDIUM);
        GameObject& o = s.add(GameObjectType::CUCKOO_CLOCK);
        // A wall relation needs no furniture in the room and, here, no click map: the wall named
        // in the pair becomes the object's wall.
        s.placement.fixObjectPosition(GameObjectType::CUCKOO_CLOCK, {PositionPair(Preposition::ON, WallType::RIGHT_WALL)});
        s.act(1);
        EXPECT_EQ(o.getWallPositionType(), &WallType::RIGHT_WALL);
        EXPECT_TRUE(o.isRotate()) << "drawn for the left wall";
    }
}

TEST(ProtocolPlacement, TheRoundButtonWaitsForEveryObject) {
    PlacementScene s(GameDifficulty::EASY);
    s.placement.setClickMap(paintClickMap(660, 485, 0.594f, [](float, float) { return FLOOR_BLUE; }));
    GameObject& given = s.add(GameObjectType::BEAR);
    GameObject& card = s.add(GameObjectType::BIG_DOLL);
    // Once the given object is fixed it no longer waits, so the card in the strip is the only
    // thing holding the button back.
    s.placement.fixObjectPosition(GameObjectType::BEAR, {});
    s.toStrip(card);
    EXPECT_FALSE(s.placement.isFinishButtonEnabled());
    // The position is passed in ready-made, so the drop does not depend on what getRoomPosition
    // would answer for this place.
    s.placement.addGameObjectToRoom(ruv::Ref<GameObject>(&card), 100, 50, PositionTransfer(RoomPosition::FLOOR, nullptr, nullptr));
    EXPECT_TRUE(s.placement.isFinishButtonEnabled());
    EXPECT_EQ(s.placement.getCardsWidget()->getCountCards(), 0);
    EXPECT_TRUE(card.isInRoom());
    // Going back to the strip undoes the drop: the card leaves the room, gets the cards widget as
    // its parent and blocks the button again, while the given object stays.
    s.placement.addGameObjectToMenu(ruv::Ref<GameObject>(&card));
    EXPECT_FALSE(s.placement.isFinishButtonEnabled());
    EXPECT_FALSE(card.isInRoom());
    EXPECT_EQ(card.getParent(), s.placement.getCardsWidget().get());
    EXPECT_TRUE(given.isInRoom());
    // Each placement in the room reports one drop, in order and including the given object's; the
    // return to the strip adds none.
    const std::vector<std::string> drops{"drop event: BEAR", "drop event: BIG_DOLL"};
    EXPECT_EQ(s.placement.events, drops);
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_placement
