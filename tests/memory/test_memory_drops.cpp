// The memory game's cards dropped by a finger on the product's real screen: a card carried
// by its middle onto the middle of its number card lies on that number card afterwards,
// card after card, in rooms of every difficulty with cards (where two number cards stand
// close, a card laid on one fell to the other before).
#include "tests/memory/MemoryFingers.h"

#include <string>

namespace test_memory_drops {
namespace {

using namespace velmoria;
using test::memory_fingers::GameDifficulty;
using test::memory_fingers::GameObject;
using test::memory_fingers::MemoryFingers;

using MemoryDrops = MemoryFingers;

// The strip's cards of the room's objects in the strip's order, each dropped on its own
// number. The first room is the walk's (seed 162970126430916 at medium): number 2 stood
// below and left of number 5, so the lamp laid on number 5 lay on number 2 (its card's
// middle 1 unit from number 2's middle across, its bottom inside number 2's reach).
TEST_F(MemoryDrops, ACardLaidOnItsNumberLiesOnIt) {
    struct Room {
        const GameDifficulty* difficulty;
        uint64_t seed;
    };
    std::vector<Room> rooms{{&GameDifficulty::MEDIUM, 162970126430916ull}};
    for (const GameDifficulty* d : {&GameDifficulty::MEDIUM, &GameDifficulty::HARD, &GameDifficulty::BONUS})
        for (uint64_t seed = 1; seed <= 8; ++seed) rooms.push_back({d, seed});
    for (const Room& room : rooms) {
        SCOPED_TRACE(room.difficulty->name().toUtf8() + " seed " + std::to_string(room.seed));
        auto game = answering(*room.difficulty, room.seed);
        ASSERT_FALSE(HasFatalFailure());
        auto& positioner = cards(*game);
        std::vector<ruv::Ref<GameObject>> order;
        for (const auto& card : positioner.getCardsInWidget())
            if (card->getDefaultCardNumber() > 0) order.push_back(card);
        ASSERT_EQ(order.size(), positioner.getNumberCards().size());
        for (const auto& card : order) {
            auto& number = *positioner.getNumberCards()[static_cast<size_t>(card->getDefaultCardNumber() - 1)];
            ASSERT_EQ(number.getCardNumber(), card->getDefaultCardNumber());
            bringIntoTheStrip(*game, *card);
            ASSERT_FALSE(HasFatalFailure());
            drop(*game, *card, middleOf(number));
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(number.isFixedObject() && number.getFixedGameObject() == card)
                << card->getName().toUtf8() << " laid on number " << number.getCardNumber() << " lies "
                << (card->isFixed() ? "on number " + std::to_string(card->getFixedToCardId()) : std::string("loose"));
        }
        endGame();
    }
}

}  // namespace
}  // namespace test_memory_drops
