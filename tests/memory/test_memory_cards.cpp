// The card strip of medium, hard and bonus: which objects become confusing cards or new
// room objects, the strip's slots and arrow, and cards leaving and re-entering the strip.

#include "games/memory/positioner/CardPositioner.h"
#include "tests/memory/FakeMemoryHost.h"

#include "app/model/definitions/GameDifficulty.h"
#include "app/ui/widgets/VelmoriaButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace velmoria::games::memory::test_memory_cards {
namespace {

using game_objects::GameObject;
using ruv::Ref;
using GD = GameDifficulty;
using PP = PositionPlacement;
using test::FakeHost;

// The first `n` rows of the difficulty with that placement.
std::vector<const GameObjects*> rowsOf(const GD& d, const PP& p, size_t n) {
    std::vector<const GameObjects*> rows;
    // Rows and placements are compared by address, and the table's order is kept. When the table
    // has fewer than n matching rows the result is simply shorter, which is why callers check the
    // size before they index.
    for (const GameObjects* row : GameObjects::getGameObjecsForGameDifficulty(d))
        if (&row->getPlacement() == &p && rows.size() < n) rows.push_back(row);
    return rows;
}

TEST(MemoryCardChoice, NeededKindsFirstThenFreeRowsThenTheTail) {
    const auto lw = rowsOf(GD::MEDIUM, PP::LEFT_WALL, 5);
    const auto fr = rowsOf(GD::MEDIUM, PP::FREE, 3);
    const auto rw = rowsOf(GD::MEDIUM, PP::RIGHT_WALL, 2);
    ASSERT_TRUE(lw.size() == 5 && fr.size() == 3 && rw.size() == 2);

    // Numbered: a left-wall, a free and a right-wall object; each kind is needed once.
    const std::vector<const GameObjects*> selected = {lw[0], fr[0], rw[0], lw[0]};
    // The second lw[0] adds no second left wall, and the free row asks for no kind of its own.
    EXPECT_EQ(findNeededPositions(selected), (std::vector<const PP*>{&PP::LEFT_WALL, &PP::RIGHT_WALL}));
    // The left-wall row behind the null is not counted, so nothing is needed here.
    EXPECT_EQ(findNeededPositions({fr[0], nullptr, lw[0]}), std::vector<const PP*>{});

    struct Case {
        const char* name;
        std::vector<const GameObjects*> numbered, candidates;
        int32_t slots;
        std::vector<const GameObjects*> chosen, left;
    };
    // In the second case no kind is needed and no row is free. At lw[2] three rows remain for two
    // slots, so it is passed over; at lw[3] two remain for two, so it and lw[4] are taken. In the
    // third case lw[2] fills the needed left wall, and two of the three slots stay open.
    const Case cases[] = {
        {"one per needed kind, then free rows",
         selected,
         {fr[1], lw[1], lw[2], rw[1], fr[2], lw[3]},
         4,
         {lw[1], rw[1], fr[1], fr[2]},
         {lw[2], lw[3]}},
        {"limited rows only at the tail, when no more remain than open slots",
         {fr[0]},
         {lw[2], lw[3], lw[4]},
         2,
         {lw[3], lw[4]},
         {lw[2]}},
        {"a row taken for its kind is not taken twice; too few leave slots open",
         {lw[0]},
         {lw[2]},
         3,
         {lw[2]},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The choice removes the rows it takes from the list it is given, so each case works on a
        // copy and what stays behind is compared too, in its old order.
        auto candidates = c.candidates;
        EXPECT_EQ(chooseConfusingObjects(c.numbered, candidates, c.slots), c.chosen);
        EXPECT_EQ(candidates, c.left);
    }
}

// Three cards and two new objects are asked for. Needed kinds are served first, then the new
// objects, and the cards get what is left after that.
TEST(MemoryCardChoice, BonusTakesTwoNewObjectsWithinTheLimitsBeforeTheRestOfTheCards) {
    const GD& d = GD::BONUS;
    const auto fr = rowsOf(d, PP::FREE, 3);
    const auto big = rowsOf(d, PP::BIG_OBJECT, 7);
    const auto lw = rowsOf(d, PP::LEFT_WALL, 2);
    ASSERT_TRUE(fr.size() == 3 && lw.size() == 2);
    const auto maxBig = static_cast<size_t>(PP::getMaximum(&PP::BIG_OBJECT, d));
    // One big row beyond the maximum is needed, as the candidate that must be refused.
    ASSERT_GE(big.size(), maxBig + 1);
    // The room already holds the most big objects it may.
    std::vector<const GameObjects*> room(big.begin(), big.begin() + static_cast<std::ptrdiff_t>(maxBig));
    room.push_back(lw[0]);
    std::vector<const GameObjects*> candidates = {lw[1], big[maxBig], fr[0], fr[1], fr[2]};
    const BonusChoice choice = chooseBonusObjects(MemoryGameDifficulty::BONUS, room, {lw[0]}, candidates, 3, 2);
    // The wall row is the needed kind's card; the big row is refused as a new object (the
    // room is full of its kind) and is no card either, since it came before the new ones.
    EXPECT_EQ(choice.extra, (std::vector<const GameObjects*>{fr[0], fr[1]}));
    // Only two of the three card slots are filled: lw[1] for the needed kind and fr[2] after the
    // new objects took fr[0] and fr[1].
    EXPECT_EQ(choice.confusing, (std::vector<const GameObjects*>{lw[1], fr[2]}));
    EXPECT_EQ(candidates, std::vector<const GameObjects*>{big[maxBig]});
}

TEST(MemoryCardChoice, EverySeedFillsTheStripAndTheNewObjectsFindSpots) {
    for (const MemoryGameDifficulty* row :
         {&MemoryGameDifficulty::MEDIUM, &MemoryGameDifficulty::HARD, &MemoryGameDifficulty::BONUS}) {
        SCOPED_TRACE(row->name().toUtf8());
        const GD& d = row->getGameDifficulty();
        for (int64_t seed = 0; seed < 10000; ++seed) {
            // Two sources of chance feed a room, the fixed MemoryRandom and the generator passed
            // along. Both come from the seed, so the number printed with a failure is enough to
            // build the same room again.
            MemoryRandom::fix(static_cast<uint64_t>(seed) * 7 + 1);
            framework::VelmoriaRandom random(seed);
            RoomSpots spots(d);
            RoomSelection room = selectRoomObjects(*row, spots, random);
            std::vector<const GameObjects*> selected, placed;
            for (const PlacedObject& o : room.selected) selected.push_back(o.row);
            // The numbered objects alone decide which kinds the cards need, while the limits count
            // everything standing in the room. Hence two lists.
            placed = selected;
            for (const PlacedObject& o : room.others) placed.push_back(o.row);
            if (row != &MemoryGameDifficulty::BONUS) {
                // This call shortens room.remaining, the rows the room itself did not use.
                const auto cards = chooseConfusingObjects(selected, room.remaining, row->getNumberOfConfusingObjects());
                ASSERT_EQ(static_cast<int32_t>(cards.size()), row->getNumberOfConfusingObjects()) << seed;
                continue;
            }
            const BonusChoice choice = chooseBonusObjects(*row, placed, selected, room.remaining,
                                                          row->getNumberOfConfusingObjects(), 2);
            ASSERT_EQ(static_cast<int32_t>(choice.confusing.size()), row->getNumberOfConfusingObjects()) << seed;
            ASSERT_EQ(choice.extra.size(), 2u) << seed;
            for (const GameObjects* extra : choice.extra) {
                int32_t x = 0, y = 0;
                // These are the same spots the room has already drawn from, so success means a
                // place is still free beside the room's own objects, and for the second new object
                // also beside the first.
                ASSERT_TRUE(spots.take(*extra, x, y)) << seed << " " << extra->name().toUtf8();
                placed.push_back(extra);
            }
            for (const PP* p : PP::values()) {
                // Free and fixed rows are not held to a maximum here. For the other placements the
                // count covers the room's objects and both new ones.
                if (p == &PP::FREE || p == &PP::FIXED) continue;
                const auto n = std::count_if(placed.begin(), placed.end(),
                                             [&](const GameObjects* r) { return &r->getPlacement() == p; });
                ASSERT_LE(n, PP::getMaximum(p, d)) << seed;
            }
        }
    }
    MemoryRandom::fix(std::nullopt);
}

// A prepared medium or hard game in its answer phase.
struct Strip {
    // The draws are fixed before prepare, which picks the room. The widgets come next, and the
    // objects are handed to the player last; from then on the strip holds its cards.
    explicit Strip(const GD& d, int64_t seed = 11) : host(d, seed) {
        host.realRegions = true;
        MemoryRandom::fix(3);
        positioner->prepare(host);
        widgets = positioner->addOtherButtonsAndWidgets(host);
        positioner->prepareObjectsForPlayer(host);
    }
    // Fixed draws are shared static state. Freeing them in the destructor also covers a test that
    // an ASSERT leaves early.
    ~Strip() { MemoryRandom::fix(std::nullopt); }
    const std::vector<Ref<GameObject>>& cards() const { return positioner->getCardsInWidget(); }
    // The x a card should have in slot k, counted from 0: cards are 90 wide with a gap of 5, so
    // slot 2 starts 190 to the right of slot 0.
    float slotX(size_t k) const {
        return positioner->getCardWidgetImage()->getX() + MediumHardObjectPositioner::CARD_OFFSET + 95.0f * float(k);
    }
    FakeHost host;
    Ref<MediumHardObjectPositioner> positioner = ruv::make<MediumHardObjectPositioner>();
    Ref<ruv::scene2d::Group> widgets;
};

TEST(MemoryCardStrip, CardsLineUpFiveShowAndTheArrowRotates) {
    struct Case {
        const GD* difficulty;
        size_t cards, numbered;
    };
    // The cards that are not numbered are the confusing ones: 9 - 5 = 4 for medium and 11 - 7 = 4
    // for hard.
    for (const Case& c : {Case{&GD::MEDIUM, 9, 5}, Case{&GD::HARD, 11, 7}}) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        Strip s(*c.difficulty);
        ASSERT_EQ(s.cards().size(), c.cards);
        EXPECT_EQ(s.positioner->getMovableGameObjects().size(), c.numbered);
        // The strip's top is the viewport's.
        EXPECT_EQ(s.positioner->getCardWidgetImage()->getY() + 120, s.host.getViewportTop());
        // A strip 600 wide in the middle of a stage 1024 wide starts at x = 212.
        EXPECT_EQ(s.positioner->getCardWidgetImage()->getX(), (1024 - 600) / 2.0f);
        int shown = 0;
        for (size_t k = 0; k < s.cards().size(); ++k) {
            const auto& card = s.cards()[k];
            EXPECT_EQ(card->getX(), s.slotX(k));
            EXPECT_EQ(card->getWidth(), 90);
            // A card keeps its slot's x apart from its current position. The two must agree
            // whenever it rests in the strip, after a rotation as well.
            EXPECT_EQ(card->getGameObjectCardX(), card->getX());
            if (card->isVisible()) ++shown;
        }
        EXPECT_EQ(shown, 5);
        EXPECT_TRUE(s.positioner->getCardWidget()->getMoveCardsButton()->isEnabled());
        // Every numbered object and every confusing card is in the strip once.
        std::set<GameObject*> all;
        // A set drops duplicates, so a card listed twice would make the count fall short.
        for (const auto& card : s.cards()) all.insert(card.get());
        EXPECT_EQ(all.size(), c.cards);

        // This has to be a copy, since cards() refers to the live list that the rotation reorders.
        const auto before = s.cards();
        s.positioner->moveCardsLeft();
        ASSERT_EQ(s.cards().size(), c.cards);
        EXPECT_EQ(s.cards().back(), before.front());
        for (size_t k = 0; k < s.cards().size(); ++k) {
            EXPECT_EQ(s.cards()[k]->getX(), s.slotX(k)) << k;
            EXPECT_EQ(s.cards()[k]->getGameObjectCardX(), s.slotX(k)) << k;
            // Visibility belongs to the slot and not to the card: the old sixth card now shows in
            // slot 4, and the old first one is hidden at the end.
            EXPECT_EQ(s.cards()[k]->isVisible(), k < 5) << k;
        }
    }
}

TEST(MemoryCardStrip, ACardLeavesItsGapAndComesBackToIt) {
    Strip s(GD::MEDIUM);
    const auto before = s.cards();
    GameObject& card = *before[1];
    // Dragged below the strip: out, the gap closes at once.
    card.setY(card.getY() - 200);
    ASSERT_TRUE(s.positioner->isObjectOutOfCardWidget(card));
    // The returned right neighbour marks the gap. It must be kept until the drop, because the
    // strip closes up and no longer shows where the card was.
    GameObject* rightCard = s.positioner->moveRightCards(card);
    EXPECT_EQ(rightCard, before[2].get());
    ASSERT_EQ(s.cards().size(), before.size() - 1);
    for (size_t k = 0; k < s.cards().size(); ++k) EXPECT_EQ(s.cards()[k]->getX(), s.slotX(k)) << k;
    EXPECT_TRUE(s.cards()[4]->isVisible());  // the sixth card moved into view

    // Dropped anywhere else: back into its slot, its right neighbour moves on again.
    s.positioner->unfixAndReturnObject(card, true, rightCard);
    ASSERT_EQ(s.cards(), before);
    for (size_t k = 0; k < s.cards().size(); ++k) EXPECT_EQ(s.cards()[k]->getX(), s.slotX(k)) << k;
    EXPECT_EQ(card.getWidth(), 90);

    // The last card dragged out and dropped: it returns to its own slot.
    GameObject& last = *before.back();
    s.positioner->moveRightCards(last);
    // With no right neighbour to stand before, null sends the card to the end, which for the last
    // card is its own slot.
    s.positioner->unfixAndReturnObject(last, true, nullptr);
    ASSERT_EQ(s.cards(), before);
    EXPECT_EQ(last.getX(), s.slotX(before.size() - 1));
}

TEST(MemoryCardStrip, APlacedObjectFreesItsNumberAndReturnsToTheEnd) {
    Strip s(GD::MEDIUM);
    const auto& numbers = s.positioner->getNumberCards();
    Ref<GameObject> card = s.positioner->getMovableGameObjects()[0];
    s.positioner->moveRightCards(*card);
    // Laying a card on a number ties both sides by hand: the number card holds the object, and the
    // object holds the number's id. Ids count from 1, so numbers[0] goes with id 1.
    numbers[0]->fixObjectWithId(card);
    card->setFixedToCardId(1);
    // Picking the card up clears the number's side at once, so the number can take another card.
    s.positioner->checkAndUnfixToCard(*card);
    EXPECT_FALSE(numbers[0]->isFixedObject());
    EXPECT_TRUE(card->isFixed());  // until it lands again
    s.positioner->unfixAndReturnObject(*card, true, nullptr);
    // The card was first taken out of the strip and no neighbour is given now, so it joins at the
    // end whatever slot it had before.
    EXPECT_EQ(s.cards().back(), card);
    EXPECT_FALSE(card->isFixed());
    EXPECT_EQ(card->getX(), s.slotX(s.cards().size() - 1));
}

TEST(MemoryBonusPositioner, TwoNewObjectsAppearAndTheDoneButtonNeedsBothConditions) {
    MemoryRandom::fix(8);
    FakeHost host(GD::BONUS, 21);
    host.realRegions = true;
    auto positioner = ruv::make<BonusObjectPositioner>();
    positioner->prepare(host);
    positioner->addOtherButtonsAndWidgets(host);
    ASSERT_EQ(positioner->getListOfExtraObjects().size(), 2u);
    // The new objects already exist while the child memorises the room, but stay hidden until the
    // answer phase begins.
    for (const auto& extra : positioner->getListOfExtraObjects()) EXPECT_FALSE(extra->isVisible());
    positioner->prepareObjectsForPlayer(host);
    EXPECT_EQ(positioner->getCardsInWidget().size(), 8u);
    for (const auto& extra : positioner->getListOfExtraObjects()) EXPECT_TRUE(extra->isVisible());

    const auto& extras = positioner->getListOfExtraObjects();
    const auto& others = positioner->getFixedGameObjects();
    // The button needs all number cards filled and exactly two objects selected. The steps change
    // one condition at a time: one, two, three and again two selected, then the cards incomplete
    // and complete again. A second tap on an object takes its selection back.
    positioner->objectTapped(host, *extras[0]);
    positioner->allPositionsHaveObjects(host);
    EXPECT_FALSE(host.doneEnabled);  // one selected
    positioner->objectTapped(host, *others[0]);
    EXPECT_TRUE(host.doneEnabled);
    positioner->objectTapped(host, *others[1]);
    EXPECT_FALSE(host.doneEnabled);  // three selected
    positioner->objectTapped(host, *others[1]);
    EXPECT_TRUE(host.doneEnabled);
    positioner->allPositionsDoesntHaveObjects(host);  // a card picked off its number
    EXPECT_FALSE(host.doneEnabled);
    positioner->allPositionsHaveObjects(host);
    EXPECT_TRUE(host.doneEnabled);

    // No card placed: every number card is a mistake, plus the other object chosen.
    positioner->evaluate(host);
    // Five empty number cards and the wrongly chosen others[0] make 6. The new object that was not
    // found, extras[1], adds nothing and keeps its white colour.
    EXPECT_EQ(host.mistakes, 5 + 1);
    EXPECT_EQ(extras[0]->getColor(), ruv::graphics::Color::GREEN);
    EXPECT_EQ(others[0]->getColor(), ruv::graphics::Color::RED);
    EXPECT_EQ(extras[1]->getColor(), ruv::graphics::Color::WHITE);
    positioner->objectTapped(host, *extras[1]);  // after the verdict taps do nothing
    EXPECT_EQ(host.selected, 2);
    MemoryRandom::fix(std::nullopt);
}

}  // namespace
}  // namespace velmoria::games::memory::test_memory_cards
