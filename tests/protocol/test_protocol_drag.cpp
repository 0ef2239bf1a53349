// Dragging objects with touches through the stage: a card into the room, a card dropped
// where nothing fits flies back, a room object dragged over the strip becomes a card, a
// tap enlarges a card and blocks every other drag, a second finger or the secondary
// button never starts one, and neither a second finger on the strip's arrows nor a resize
// takes the held card out of the hand.
#include "app/ui/widgets/VelmoriaButton.h"
#include "games/protocol/model/gameprotocol/CardsWidget.h"
#include "games/protocol/model/gameprotocol/ProtocolDragListener.h"
#include "tests/protocol/ProtocolPlacementSupport.h"

#include <gtest/gtest.h>

namespace velmoria::games::protocol::test::test_protocol_drag {
namespace {

using gameobjects::GameObject;
using gameobjects::GameObjectType;
using ruv::math::Vector2;

// EASY: floor all over the lower 0.594 of the room; the given bear in the middle, two cards.
struct DragScene : PlacementScene {
    DragScene() : PlacementScene(GameDifficulty::EASY) {
        placement.setClickMap(paintClickMap(660, 485, 0.594f, [](float, float) { return FLOOR_BLUE; }));
        add(GameObjectType::BEAR);
        first = &add(GameObjectType::BIG_DOLL);
        second = &add(GameObjectType::SMALL_DOLL);
        placement.fixObjectPosition(GameObjectType::BEAR, {});
        toStrip(*first);
        toStrip(*second);
    }
    // Stage point of the middle of a visible card place.
    Vector2 cardCentre(int place) {
        const Vector2 c = placement.getCardsWidget()->placeCorner(place);
        return {placement.getCardsWidget()->getX() + c.x + 55, placement.getCardsWidget()->getY() + c.y + 55};
    }
    Vector2 roomPoint(float x, float y) {
        return {placement.getRoomGroup().getX() + x, placement.getRoomGroup().getY() + y};
    }
    GameObject* first;
    GameObject* second;
};

TEST(ProtocolDrag, ACardDraggedOntoTheFloorJoinsTheRoom) {
    DragScene s;
    const Vector2 from = s.cardCentre(0), to = s.roomPoint(150, 100);
    s.dragFromTo(from.x, from.y, to.x, to.y);
    EXPECT_TRUE(s.first->isInRoom());
    EXPECT_EQ(s.first->getParent(), &s.placement.getRoomGroup());
    EXPECT_EQ(s.first->getRoomPosition(), RoomPosition::FLOOR);
    EXPECT_FALSE(s.first->isSelected());
    EXPECT_EQ(s.placement.getDraggedObject(), nullptr);
    EXPECT_EQ(s.placement.getRoomGroup().getCountObjects(), 2);
    EXPECT_EQ(s.placement.getCardsWidget()->getCountCards(), 1);
    EXPECT_FALSE(s.placement.isFinishButtonEnabled()) << "one card still waits";
    EXPECT_EQ(s.placement.events.back(), "drop event: BIG_DOLL");
    // The picture stands centred on where the card was (touches land on whole screen
    // pixels, about 3 units each here, and a drag adds up their rounding).
    EXPECT_NEAR(s.first->getX() + s.first->getImageWidth() / 2, 150, 15);
}

TEST(ProtocolDrag, ACardDroppedWhereNothingFitsFliesBack) {
    DragScene s;
    const Vector2 from = s.cardCentre(0), to = s.roomPoint(150, 420);  // above EASY's map
    s.dragFromTo(from.x, from.y, to.x, to.y);
    EXPECT_EQ(s.placement.getDraggedObject(), s.first) << "flying back in the drag layer";
    s.act(1);
    EXPECT_EQ(s.first->getParent(), s.placement.getCardsWidget().get());
    EXPECT_FALSE(s.first->isInRoom());
    EXPECT_EQ(s.first->getMenuPosition(), 0);
    EXPECT_EQ(s.placement.getDraggedObject(), nullptr);
    EXPECT_EQ(s.placement.getRoomGroup().getCountObjects(), 1);
}

TEST(ProtocolDrag, ARoomObjectDraggedOverTheStripBecomesACard) {
    DragScene s;
    Vector2 from = s.cardCentre(0), to = s.roomPoint(150, 100);
    s.dragFromTo(from.x, from.y, to.x, to.y);
    ASSERT_TRUE(s.first->isInRoom());
    s.act(1);
    from = s.roomPoint(s.first->getX() + 30, s.first->getY() + 20);  // the picture's middle
    s.dragFromTo(from.x, from.y, 900, from.y, 20);
    EXPECT_FALSE(s.first->isInRoom());
    EXPECT_EQ(s.first->getParent(), s.placement.getCardsWidget().get());
    EXPECT_EQ(s.placement.getRoomGroup().getCountObjects(), 1);
    EXPECT_EQ(s.placement.getCardsWidget()->getCountCards(), 2);
    EXPECT_FALSE(s.first->getRoomPosition().has_value());
}

TEST(ProtocolDrag, ATapEnlargesACardAndBlocksOtherDrags) {
    DragScene s;
    const Vector2 c0 = s.cardCentre(0), c1 = s.cardCentre(1);
    s.down(c0.x, c0.y);
    s.up(c0.x, c0.y);
    s.act(0.5f);
    EXPECT_TRUE(s.first->isBiggerScale());
    EXPECT_TRUE(s.placement.isDragDisable());
    EXPECT_EQ(s.placement.events.back(), "bigger scale event: BIG_DOLL");
    s.down(c1.x, c1.y);
    EXPECT_EQ(s.placement.getDraggedObject(), s.first) << "only the enlarged card reacts";
    EXPECT_FALSE(s.second->isSelected());
    s.up(c1.x, c1.y);
    // A tap on the enlarged card (it is larger now and stands lower) shrinks it.
    const Vector2 big(s.placement.getDraggedLayout()->getX() + s.first->getX() + s.first->getObjectImage()->getX() + 60,
                      s.placement.getDraggedLayout()->getY() + s.first->getY() + s.first->getObjectImage()->getY() + 60);
    s.down(big.x, big.y);
    s.up(big.x, big.y);
    s.act(0.5f);
    EXPECT_FALSE(s.first->isBiggerScale());
    EXPECT_FALSE(s.placement.isDragDisable());
    EXPECT_EQ(s.first->getParent(), s.placement.getCardsWidget().get()) << "back in its place";
    EXPECT_EQ(s.placement.events.back(), "smaller scale event: BIG_DOLL");
}

TEST(ProtocolDrag, ASecondFingerOrTheSecondaryButtonNeverStartsADrag) {
    DragScene s;
    const Vector2 c0 = s.cardCentre(0);
    s.down(c0.x, c0.y, 1, 0);
    EXPECT_EQ(s.placement.getDraggedObject(), nullptr);
    s.up(c0.x, c0.y, 1, 0);
    s.down(c0.x, c0.y, 0, 1);
    EXPECT_EQ(s.placement.getDraggedObject(), nullptr);
    s.up(c0.x, c0.y, 0, 1);
    EXPECT_EQ(s.first->getParent(), s.placement.getCardsWidget().get());
}

// Five cards, three in sight: the strip can scroll.
struct LongStripScene : DragScene {
    LongStripScene() {
        for (const GameObjectType* type : {&GameObjectType::DRUM, &GameObjectType::DOG, &GameObjectType::HEN})
            toStrip(add(*type));
    }
    CardsWidget& strip() { return *placement.getCardsWidget(); }
    // A tap of a second finger on an arrow of the strip.
    void tapArrow(ui::VelmoriaButton& arrow, int32_t pointer) {
        const Vector2 at(strip().getX() + arrow.getX() + arrow.getWidth() / 2,
                         strip().getY() + arrow.getY() + arrow.getHeight() / 2);
        down(at.x, at.y, pointer);
        up(at.x, at.y, pointer);
    }
};

// A second finger on the strip's arrows while a card is held scrolls nothing: the held
// card keeps its place, so a drop where nothing fits brings it back to that place (it
// used to put another card back there and leave the held one with no parent), and a good
// drop still joins the room.
TEST(ProtocolDrag, ASecondFingerCannotScrollTheStripUnderAHeldCard) {
    for (bool goodDrop : {false, true}) {
        SCOPED_TRACE(goodDrop ? "dropped on the floor" : "dropped where nothing fits");
        LongStripScene s;
        ASSERT_TRUE(s.strip().getDownButton()->isEnabled());
        GameObject* held = s.strip().getVisibleCards()[0];
        const Vector2 from = s.cardCentre(0), to = s.roomPoint(150, goodDrop ? 100 : 420);
        s.down(from.x, from.y);
        for (int i = 1; i <= 12; ++i) s.drag(from.x + (to.x - from.x) * i / 12, from.y + (to.y - from.y) * i / 12);
        s.tapArrow(*s.strip().getDownButton(), 1);
        EXPECT_EQ(s.strip().getStartCardIndex(), 0);
        EXPECT_EQ(held->getParent(), s.placement.getDraggedLayout().get()) << "still in the child's hand";
        s.up(to.x, to.y);
        s.act(1);
        if (goodDrop) {
            EXPECT_EQ(held->getParent(), &s.placement.getRoomGroup());
            EXPECT_EQ(s.strip().getCountCards(), 4);
        } else {
            EXPECT_EQ(held->getParent(), s.placement.getCardsWidget().get());
            EXPECT_EQ(s.strip().getVisibleCards()[0], held);
            EXPECT_EQ(held->getMenuPosition(), 0);
        }
        for (GameObject* card : s.strip().getVisibleCards())
            if (card) {
                EXPECT_EQ(card->getParent(), s.placement.getCardsWidget().get()) << card->getType().name().toUtf8();
            }
        EXPECT_EQ(s.placement.getDraggedObject(), nullptr);
    }
}

// After a scroll the strip shows other cards: a card that flies back after its place was
// scrolled out of sight waits in the list, and no other card leaves its place.
TEST(ProtocolDrag, ACardFlyingBackAfterAScrollGoesToItsOwnPlace) {
    LongStripScene s;
    GameObject* held = s.strip().getVisibleCards()[0];
    const Vector2 from = s.cardCentre(0), to = s.roomPoint(150, 420);
    s.dragFromTo(from.x, from.y, to.x, to.y);
    s.tapArrow(*s.strip().getDownButton(), 0);  // during the flight back
    ASSERT_EQ(s.strip().getStartCardIndex(), 1);
    s.act(1);
    EXPECT_EQ(held->getParent(), nullptr) << "out of sight, kept in the list";
    EXPECT_EQ(s.strip().getCards()[0].get(), held);
    for (GameObject* card : s.strip().getVisibleCards()) {
        ASSERT_NE(card, nullptr);
        EXPECT_NE(card, held);
        EXPECT_EQ(card->getParent(), s.placement.getCardsWidget().get());
    }
    s.tapArrow(*s.strip().getUpButton(), 0);
    EXPECT_EQ(held->getParent(), s.placement.getCardsWidget().get());
    EXPECT_EQ(s.strip().getVisibleCards()[0], held);
}

// A resize while a card is held lays the strip out again without the held card: the drop
// that follows is judged as without the resize.
TEST(ProtocolDrag, AResizeDuringADragLeavesTheHeldCardInTheHand) {
    for (bool goodDrop : {true, false}) {
        SCOPED_TRACE(goodDrop ? "dropped on the floor" : "dropped where nothing fits");
        LongStripScene s;
        GameObject* held = s.strip().getVisibleCards()[0];
        const Vector2 from = s.cardCentre(0), to = s.roomPoint(150, goodDrop ? 100 : 420);
        s.down(from.x, from.y);
        for (int i = 1; i <= 12; ++i) {
            s.drag(from.x + (to.x - from.x) * i / 12, from.y + (to.y - from.y) * i / 12);
            if (i == 6) s.placement.setComponentsPositionAndSize();
        }
        EXPECT_EQ(held->getParent(), s.placement.getDraggedLayout().get());
        EXPECT_TRUE(held->isSelected());
        s.up(to.x, to.y);
        s.act(1);
        if (goodDrop) {
            EXPECT_TRUE(held->isInRoom());
            EXPECT_EQ(held->getParent(), &s.placement.getRoomGroup());
        } else {
            EXPECT_FALSE(held->isInRoom());
            EXPECT_EQ(held->getParent(), s.placement.getCardsWidget().get());
            EXPECT_EQ(s.strip().getVisibleCards()[0], held);
        }
        EXPECT_EQ(s.placement.getDraggedObject(), nullptr);
    }
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_drag
