// The easy positioner: the photographed room, then taps on the objects and the verdict.

#include "games/memory/positioner/ObjectPositioner.h"
#include "tests/memory/FakeMemoryHost.h"

#include "games/memory/model/CardNumbers.h"
#include "games/memory/model/GameObjects.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace velmoria::games::memory::test_memory_positioner {
namespace {

using ruv::Ref;
using ruv::graphics::Color;

using test::FakeHost;

TEST(MemoryEasyPositioner, PhotographHoldsNineObjectsFourNumbered) {
    // Fixes the random choices for this test; the call with nullopt at its end lifts that again,
    // so later tests do not inherit it.
    MemoryRandom::fix(5);
    FakeHost host(GameDifficulty::EASY, 77);
    auto positioner = ruv::make<EasyObjectPositioner>();
    positioner->prepare(host);
    ASSERT_EQ(positioner->getMovableGameObjects().size(), 4u);
    ASSERT_EQ(positioner->getFixedGameObjects().size(), 5u);
    ASSERT_EQ(positioner->getNumberCards().size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        const auto& object = positioner->getMovableGameObjects()[k];
        // Objects and cards run in step: index k holds number k + 1 in both lists, so index 0 is
        // object 1 with card 1.
        EXPECT_EQ(object->getDefaultCardNumber(), int32_t(k + 1));
        EXPECT_EQ(positioner->getNumberCards()[k]->getCardNumber(), int32_t(k + 1));
        EXPECT_EQ(object->getX(), object->getGameObjectX());
        EXPECT_GE(object->getX(), 100);  // measured from the scene's left edge
        EXPECT_TRUE(positioner->getNumberCards()[k]->isVisible());
    }
    // A second game on the same positioner starts afresh.
    positioner->prepare(host);
    // Without clearing, a second prepare would leave eight objects here and eight cards in the
    // group checked next.
    EXPECT_EQ(positioner->getMovableGameObjects().size(), 4u);
    EXPECT_EQ(positioner->getGroupOfCards()->getChildren().size, 4);
    MemoryRandom::fix(std::nullopt);
}

TEST(MemoryEasyPositioner, TapsAndVerdict) {
    struct Case {
        const char* name;
        int numbered, others;  // objects tapped once, in this order
        int mistakes;
        bool doneEnabled;
    };
    // Done needs exactly four selections, whichever objects they are. A mistake is a selected
    // object without a number; a numbered one left out adds none. So three numbered and one other
    // give one mistake with done enabled, while three numbered alone give none with done disabled.
    const Case cases[] = {
        {"all four numbered", 4, 0, 0, true},
        {"one other instead of a numbered one", 3, 1, 1, true},
        {"five selections", 4, 1, 1, false},
        {"three only", 3, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost host(GameDifficulty::EASY, 3);
        auto positioner = ruv::make<EasyObjectPositioner>();
        positioner->prepare(host);
        // Before the answer phase taps do nothing.
        positioner->objectTapped(host, *positioner->getMovableGameObjects()[0]);
        // The tap came before prepareObjectsForPlayer, so it must not count. Otherwise the same
        // object's tap in the loop below would deselect it and upset the totals.
        EXPECT_EQ(host.selected, 0);
        // Opens the answer phase and hides the number cards, which would give the answer away.
        positioner->prepareObjectsForPlayer(host);
        for (const auto& card : positioner->getNumberCards()) EXPECT_FALSE(card->isVisible());
        for (int i = 0; i < c.numbered; ++i) positioner->objectTapped(host, *positioner->getMovableGameObjects()[size_t(i)]);
        for (int i = 0; i < c.others; ++i) positioner->objectTapped(host, *positioner->getFixedGameObjects()[size_t(i)]);
        EXPECT_EQ(host.selected, c.numbered + c.others);
        EXPECT_EQ(host.doneEnabled, c.doneEnabled);
        // Called directly, even in the cases where done is disabled, so the verdict is checked for
        // three and five selections too.
        positioner->evaluate(host);
        EXPECT_EQ(host.mistakes, c.mistakes);
        // Numbered objects were tapped from index 0 up, so with three taps the first three turn
        // green and the fourth, never selected, stays white.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(positioner->getMovableGameObjects()[size_t(i)]->getColor(), i < c.numbered ? Color::GREEN : Color::WHITE);
        if (c.others > 0) {
            EXPECT_EQ(positioner->getFixedGameObjects()[0]->getColor(), Color::RED);
        }
        // After the verdict taps change nothing.
        positioner->objectTapped(host, *positioner->getFixedGameObjects()[4]);
        // Object 4 of the fixed ones was not tapped before, so a tap that still worked would raise
        // the count by one.
        EXPECT_EQ(host.selected, c.numbered + c.others);
    }
}

TEST(MemoryEasyPositioner, DeselectingTheFifthEnablesDoneAgain) {
    FakeHost host(GameDifficulty::EASY, 9);
    auto positioner = ruv::make<EasyObjectPositioner>();
    positioner->prepare(host);
    positioner->prepareObjectsForPlayer(host);
    // Four selections, the number that enables done.
    for (const auto& o : positioner->getMovableGameObjects()) positioner->objectTapped(host, *o);
    EXPECT_TRUE(host.doneEnabled);
    auto& extra = *positioner->getFixedGameObjects()[2];
    positioner->objectTapped(host, extra);
    EXPECT_FALSE(host.doneEnabled);
    // A second tap on the same object takes its selection back: five selected become four, and
    // done is enabled again.
    positioner->objectTapped(host, extra);
    EXPECT_TRUE(host.doneEnabled);
    EXPECT_FALSE(positioner->getFixedGameObjects()[2]->isSelected());
    // Six taps were made, four on numbered objects and two on the extra one; the last was a
    // deselection, which leaves five.
    EXPECT_EQ(host.steps, 5);  // only selections post "actor selected"
}

}  // namespace
}  // namespace velmoria::games::memory::test_memory_positioner

namespace velmoria::games::memory::test_memory_positioner {
namespace {

TEST(MemoryCardVerdict, EachCardRightWrongOrEmpty) {
    using game_objects::GameObject;
    // Which object lies on cards 1..3: its default number, 0 for a confusing one, -1 for none.
    struct Case {
        const char* name;
        int lying[3];
        int mistakes;
    };
    // Mistakes are counted per card, not per wrong move: swapping objects 1 and 2 spoils two cards
    // and counts 2. A card left empty counts as one mistake, just like a card with the wrong
    // object.
    const Case cases[] = {
        {"every card its own", {1, 2, 3}, 0},
        {"two swapped", {2, 1, 3}, 2},
        {"a confusing object", {1, 0, 3}, 1},
        {"a card left empty by a second finger", {1, -1, 3}, 1},
        {"nothing placed", {-1, -1, -1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost host(GameDifficulty::MEDIUM, 1);
        std::vector<Ref<GameObject>> objects;
        std::vector<Ref<NumberCardGroup>> cards;
        // The index in the list is also the object's default number, with 0 as the confusing one.
        // All four share one row, so the verdict has to rest on the number and not on the picture.
        for (int n = 0; n <= 3; ++n)
            objects.push_back(ruv::make<GameObject>(host, GameObjects::BOX1, 0.0f, 0.0f, n, 0.0f, 0.0f));
        for (int n = 1; n <= 3; ++n) {
            auto card = ruv::make<NumberCardGroup>(host);
            card->createNumberCard(CardNumbers::findAssetById(n), n, *objects[size_t(n)], GameObjects::BOX1);
            const int lying = c.lying[n - 1];
            // Zero is a real object here, the confusing one; just -1 leaves the card empty.
            if (lying >= 0) card->fixObjectWithId(objects[size_t(lying)]);
            cards.push_back(card);
        }
        // Judging also colours the objects lying on the cards, which the checks below rely on.
        EXPECT_EQ(AbstractObjectPositioner::judgeNumberCards(cards), c.mistakes);
        for (int n = 1; n <= 3; ++n) {
            const int lying = c.lying[n - 1];
            if (lying < 0) continue;
            // With two swapped, object 2 on card 1 and object 1 on card 2 turn red, and object 3
            // on its own card turns green.
            EXPECT_EQ(objects[size_t(lying)]->getColor(), lying == n ? Color::GREEN : Color::RED) << n;
        }
        // Objects lying nowhere keep their colour.
        for (int n = 0; n <= 3; ++n) {
            // Object 0, for example, lies on a card just in the confusing case; when nothing is
            // placed, all four objects are checked here.
            if (std::find(std::begin(c.lying), std::end(c.lying), n) == std::end(c.lying)) {
                EXPECT_EQ(objects[size_t(n)]->getColor(), Color::WHITE) << n;
            }
        }
    }
}

}  // namespace
}  // namespace velmoria::games::memory::test_memory_positioner
