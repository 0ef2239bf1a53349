// The memory bonus's answer phase on the product's real screen while the window changes
// shape (4:3 to 16:9, 2:1 and a tall phone's, and back): the strip's row of cards, its
// arrow, the two new objects to find and the room's other objects lie in the view and a
// touch at the middle of each reaches it; taps before and after a resize both count.
#include "tests/memory/MemoryFingers.h"

#include <algorithm>
#include <string>

namespace test_memory_bonus_resize {
namespace {

using namespace velmoria;
using games::memory::BonusObjectPositioner;
using test::memory_fingers::GameDifficulty;
using test::memory_fingers::MemoryFingers;
using test::memory_fingers::MemoryGame;
using Shape = test::WindowShape;
using Box = test::StageBox;

class MemoryBonusResize : public MemoryFingers {
protected:
    // Every object of the strip's row and of the room a child may touch: in the view, and
    // reached by a touch at its middle; the strip at the view's top.
    void expectInReach(MemoryGame& game, const std::string& when) {
        auto& bonus = dynamic_cast<BonusObjectPositioner&>(*game.getObjectsPositioner());
        const Box shown = view(game);
        const Box strip = test::stageBoxOf(*bonus.getCardWidgetImage());
        EXPECT_NEAR(strip.top, shown.top, 1.0f) << when << ": the strip " << strip.text() << " in the view " << shown.text();
        std::vector<ruv::scene2d::Actor*> row{bonus.getCardWidget()->getMoveCardsButton().get()};
        for (const auto& card : bonus.getCardsInWidget())
            if (card->isVisible()) row.push_back(card.get());
        EXPECT_GE(row.size(), 4u) << when << ": the arrow and the cards the strip shows";
        for (const auto& o : bonus.getListOfExtraObjects()) row.push_back(o.get());
        for (const auto& o : bonus.getFixedGameObjects()) row.push_back(o.get());
        for (ruv::scene2d::Actor* a : row) {
            const Box box = test::stageBoxOf(*a);
            EXPECT_TRUE(box.inside(shown)) << when << ": " << a->getName().toUtf8() << " " << box.text() << " in the view "
                                           << shown.text();
            EXPECT_TRUE(middleReaching(game, *a)) << when << ": a touch at the middle of " << a->getName().toUtf8() << " "
                                                  << box.text() << " misses it";
        }
    }
};

// From each shape to another and back, in one game each: the arrow tapped and a new object
// tapped before the resize and again after it. Before, the strip stayed where the first
// shape's view had put it (after 4:3 to the phone at 498..618 over a view reaching 486).
TEST_F(MemoryBonusResize, TheRowAndTheObjectsToTapFollowTheView) {
    const Shape& tablet = test::WINDOW_SHAPES[0];
    std::vector<std::pair<Shape, Shape>> pairs;
    for (size_t i = 1; i < std::size(test::WINDOW_SHAPES); ++i) {
        pairs.emplace_back(tablet, test::WINDOW_SHAPES[i]);
        pairs.emplace_back(test::WINDOW_SHAPES[i], tablet);
    }
    uint64_t seed = 1;
    for (const auto& [from, to] : pairs) {
        SCOPED_TRACE(std::string(from.name) + " to " + to.name);
        resize(from);
        ASSERT_FALSE(HasFatalFailure());
        auto game = answering(GameDifficulty::BONUS, seed++);
        ASSERT_FALSE(HasFatalFailure());
        auto& bonus = dynamic_cast<BonusObjectPositioner&>(*game->getObjectsPositioner());
        ASSERT_EQ(bonus.getListOfExtraObjects().size(), 2u);
        expectInReach(*game, std::string("at ") + from.name);
        // One tap of each before the resize, one after.
        for (int round = 0; round < 2; ++round) {
            if (round == 1) {
                resize(to);
                ASSERT_FALSE(HasFatalFailure());
                expectInReach(*game, std::string("after the resize to ") + to.name);
            }
            const auto first = bonus.getCardsInWidget().front();
            auto arrow = middleReaching(*game, *bonus.getCardWidget()->getMoveCardsButton());
            ASSERT_TRUE(arrow) << "the arrow, tap " << round + 1;
            tap(*game, *arrow);
            EXPECT_EQ(bonus.getCardsInWidget().back(), first) << "the arrow's tap " << round + 1 << " sends the first card last";
            auto& object = *bonus.getListOfExtraObjects()[static_cast<size_t>(round)];
            auto at = middleReaching(*game, object);
            ASSERT_TRUE(at) << object.getName().toUtf8();
            tap(*game, *at);
            EXPECT_TRUE(object.isFixed()) << "the tap " << round + 1 << " selects " << object.getName().toUtf8();
            EXPECT_EQ(game->getSelectedObjects(), round + 1);
            expectInReach(*game, "after tap " + std::to_string(round + 1));
        }
        resize(from);
        ASSERT_FALSE(HasFatalFailure());
        expectInReach(*game, std::string("back at ") + from.name);
        endGame();
    }
}

// A tall card laid on the number card highest on the wall (the walk's room on the phone: the
// tube laid on the right wall's number card reached 9 points past the view's top, where no
// finger could take it back) stands in the view, and stays there through a resize, both
// when laid on the phone and when laid at 4:3 before the window turns into the phone's.
TEST_F(MemoryBonusResize, ATallCardLaidHighOnTheWallStaysInTheView) {
    const Shape& tablet = test::WINDOW_SHAPES[0];
    const Shape& phone = test::WINDOW_SHAPES[3];
    for (const Shape* laidAt : {&phone, &tablet}) {
        SCOPED_TRACE(std::string("laid at ") + laidAt->name);
        resize(*laidAt);
        ASSERT_FALSE(HasFatalFailure());
        auto game = answering(GameDifficulty::BONUS, 10634370728765ULL);
        ASSERT_FALSE(HasFatalFailure());
        auto& positioner = cards(*game);
        ruv::Ref<test::memory_fingers::GameObject> tube;
        for (const auto& card : positioner.getShuffledObjectCards())
            if (card && card->getName().toUtf8() == "tube") tube = card;
        ASSERT_TRUE(tube) << "the walk's room holds the tube";
        test::memory_fingers::NumberCardGroup* highest = nullptr;
        for (const auto& number : positioner.getNumberCards())
            if (!highest || test::stageBoxOf(*number).top > test::stageBoxOf(*highest).top) highest = number.get();
        ASSERT_TRUE(highest);
        bringIntoTheStrip(*game, *tube);
        ASSERT_FALSE(HasFatalFailure());
        drop(*game, *tube, middleOf(*highest));
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(tube->isFixed()) << "the tube lies on number " << highest->getCardNumber();
        ASSERT_EQ(tube->getFixedToCardId(), highest->getCardNumber());
        const Shape* current = laidAt;
        for (const Shape* shape : {laidAt, &phone, &tablet, &phone}) {
            if (shape != current) resize(*shape);
            current = shape;
            ASSERT_FALSE(HasFatalFailure());
            const Box box = test::stageBoxOf(*tube), shown = view(*game);
            EXPECT_TRUE(box.inside(shown)) << "at " << shape->name << ": the tube " << box.text() << " in the view "
                                           << shown.text();
            EXPECT_TRUE(middleReaching(*game, *tube)) << "at " << shape->name << ": a touch at the tube's middle";
            EXPECT_LT(box.bottom, test::stageBoxOf(*highest).top) << "at " << shape->name << ": still over its number card";
        }
        endGame();
    }
}

}  // namespace
}  // namespace test_memory_bonus_resize
