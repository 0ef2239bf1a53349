// The card strip: scroll buttons by position, placeholders, removal while scrolled,
// the drop slots a held object opens and where a returned card is inserted.
#include "app/ui/widgets/VelmoriaButton.h"
#include "tests/protocol/ProtocolPlacementSupport.h"

#include <gtest/gtest.h>

namespace velmoria::games::protocol::test::test_protocol_cards {
namespace {

using gameobjects::GameObject;
using gameobjects::GameObjectType;

// Fixture for a strip filled with the first `cards` object types. The second loop puts them in the
// strip in creation order, so objects[i] is the card at index i until a test removes or inserts
// one.
struct Strip : PlacementScene {
    explicit Strip(int cards) : PlacementScene(GameDifficulty::EASY) {
        for (int i = 0; i < cards; ++i) objects.push_back(&add(*GameObjectType::values()[static_cast<size_t>(i)]));
        for (GameObject* o : objects) toStrip(*o);
    }
    CardsWidget& strip() { return *placement.getCardsWidget(); }
    int emptyCards() {
        int n = 0;
        auto& children = strip().getChildren();
        // The cast gives null for a child of another type, so each comparison adds 0 or 1.
        for (int32_t i = 0; i < children.size; ++i) n += dynamic_cast<EmptyCard*>(children.get(i).get()) != nullptr;
        return n;
    }
    // Keeps the creation order. Taking a card out of the strip does not shorten this list, so a
    // test can still name a card by its first index.
    std::vector<GameObject*> objects;
};

TEST(ProtocolCards, ButtonsFollowTheScrollPosition) {
    struct Case {
        int cards, scrolls;
        // Three places show at once, so the largest start index is cards - 3. With 5 cards that is
        // 2: there the down button is off and the up button on, and at start 1 both are on.
        bool down, up;
    } cases[] = {{5, 2, false, true}, {5, 1, true, true}, {4, 0, true, false}, {3, 0, false, false}};
    for (const Case& c : cases) {
        Strip s(c.cards);
        for (int i = 0; i < c.scrolls; ++i) s.strip().scrollDown();
        SCOPED_TRACE(testing::Message() << c.cards << " cards from " << c.scrolls);
        EXPECT_EQ(s.strip().getStartCardIndex(), c.scrolls);
        EXPECT_EQ(s.strip().getDownButton()->isEnabled(), c.down);
        EXPECT_EQ(s.strip().getUpButton()->isEnabled(), c.up);
        // Switching off overrides the scroll position, which the rows with an enabled button
        // prove. With 3 cards both are off already.
        s.strip().setEnableButton(false);
        EXPECT_FALSE(s.strip().getDownButton()->isEnabled());
        EXPECT_FALSE(s.strip().getUpButton()->isEnabled());
    }
}

TEST(ProtocolCards, PlacesAndPlaceholders) {
    Strip s(2);
    EXPECT_EQ(s.emptyCards(), 1) << "the third place shows the placeholder";
    for (int i = 0; i < 2; ++i) {
        const auto corner = s.strip().placeCorner(i);
        EXPECT_FLOAT_EQ(s.objects[static_cast<size_t>(i)]->getX(), corner.x);
        EXPECT_FLOAT_EQ(s.objects[static_cast<size_t>(i)]->getY(), corner.y);
        EXPECT_EQ(s.objects[static_cast<size_t>(i)]->getMenuPosition(), i);
        EXPECT_FALSE(s.objects[static_cast<size_t>(i)]->isInRoom());
    }
    // Place 0 is the top one: y grows upwards, so each further place has a smaller y.
    EXPECT_FLOAT_EQ(s.strip().placeCorner(0).y - s.strip().placeCorner(1).y, 120) << "cards 110 high, 10 apart";
    EXPECT_FLOAT_EQ(s.strip().placeCorner(0).x, 175.0f / 2 - 55);
}

TEST(ProtocolCards, RemovingWhileScrolledLowersTheStart) {
    // From start 2 of 5 cards the strip shows 2, 3 and 4. Card 0 is therefore hidden above the
    // view and card 4 is the lowest visible one. Either removal leaves 4 cards, whose largest
    // start is 1.
    for (int which : {0, 4}) {
        Strip s(5);
        s.strip().scrollDown();
        s.strip().scrollDown();
        s.strip().removeCard(*s.objects[static_cast<size_t>(which)]);
        EXPECT_EQ(s.strip().getStartCardIndex(), 1) << which;
        EXPECT_EQ(s.strip().getCountCards(), 4);
    }
}

TEST(ProtocolCards, DropSlotsByHeight) {
    Strip s(3);
    // Centre height of place i: its lower corner plus half of the 110 card height. The lambda
    // reads the places of `s`, and the one-card strip below is tested at the same heights.
    auto middle = [&](int i) { return s.strip().placeCorner(i).y + 55; };
    struct Case {
        float h;
        // The middles of the cards separate the slots. A height exactly on middle(1) or middle(2)
        // still belongs to the slot above that middle, but exactly on middle(0) gives -1.
        int slot;
    } cases[] = {{middle(0) + 1, 0}, {middle(0), -1}, {middle(0) - 1, 1}, {middle(1), 1},
                 {middle(1) - 1, 2}, {middle(2), 2},  {middle(2) - 1, 3}};
    for (const Case& c : cases) EXPECT_EQ(s.strip().getAnimIndexCards(c.h), c.slot) << c.h;
    Strip one(1);
    EXPECT_EQ(one.strip().getAnimIndexCards(middle(0) + 1), 0);
    EXPECT_EQ(one.strip().getAnimIndexCards(middle(0) - 1), -1) << "no card below to open a gap at";
}

TEST(ProtocolCards, OpeningASlotMovesTheCardsOnceAndClosingPutsThemBack) {
    Strip s(3);
    const float y0 = s.objects[0]->getY(), y1 = s.objects[1]->getY();
    s.strip().prepareDropAnimCards(s.strip().placeCorner(1).y + 55 + 1);  // slot 1
    EXPECT_EQ(s.strip().getLastCollisionIndex(), 1);
    // Lets the movement finish. The hasActions check below could not tell a new movement from this
    // one if it were still running.
    s.act(0.5f);
    EXPECT_FLOAT_EQ(s.objects[0]->getY(), y0 + 110.0f / 3);
    EXPECT_FLOAT_EQ(s.objects[1]->getY(), y1 - 110.0f / 3);
    s.strip().prepareDropAnimCards(s.strip().placeCorner(1).y + 55 + 5);  // same slot
    EXPECT_FALSE(s.objects[0]->hasActions()) << "no new movement inside one slot";
    // The height is taken from the card where it is now, 110/3 above its place. Measured against
    // the resting place it would be above the middle and so give slot 0, hence slots follow the
    // moved cards.
    s.strip().prepareDropAnimCards(s.objects[0]->getY() + 55);  // exactly the raised top card's middle: no slot
    EXPECT_EQ(s.strip().getLastCollisionIndex(), -1);
    // No act() runs in between, so the cards must be put back by the call itself and not by an
    // animation.
    EXPECT_FLOAT_EQ(s.objects[0]->getY(), y0) << "back at once";
    EXPECT_FLOAT_EQ(s.objects[1]->getY(), y1);
}

TEST(ProtocolCards, WhereAReturnedCardGoes) {
    {
        Strip s(4);
        // Index 10 lies outside the first four types that the strip already holds.
        GameObject& extra = s.add(*GameObjectType::values()[10]);
        s.toStrip(extra);
        EXPECT_EQ(s.strip().getCards().back().get(), &extra) << "no slot open: the end";
    }
    {
        Strip s(4);
        GameObject& extra = s.add(*GameObjectType::values()[10]);
        s.strip().prepareDropAnimCards(s.strip().placeCorner(2).y + 55 - 1);  // slot 3
        // The insertion below depends on this open slot, so the test ends here if it is not 3.
        ASSERT_EQ(s.strip().getLastCollisionIndex(), 3);
        s.toStrip(extra);
        EXPECT_EQ(s.strip().getCards()[3].get(), &extra) << "after the third visible card";
        // From start 0 the new card at index 3 would be just below the view; start 1 shows indices
        // 1 to 3.
        EXPECT_EQ(s.strip().getStartCardIndex(), 1) << "and the strip scrolls down one place";
        EXPECT_EQ(s.strip().getCountCards(), 5);
    }
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_cards
