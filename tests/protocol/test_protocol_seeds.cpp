// The protocol solved over seeds that change from run to run, at every difficulty
// (VELMORIA_SEEDS replays given ones): each round's objects placed by the sentences'
// relations as the test's own model reads them, every verdict right, three stars.
#include "tests/protocol/ProtocolPlaySupport.h"
#include "tests/seeds/PlaySeeds.h"

#include <cstdlib>
#include <iostream>

namespace velmoria::games::protocol::test::play {
namespace {

// On a real screen, where a finger moves a card by about a room unit.
class ProtocolSeeds : public ProtocolPlay {
protected:
    ProtocolSeeds() : ProtocolPlay(velmoria::test::realScreen()) {}

    // False when the solver's search ran out (the seed is printed); every game it did
    // place is judged.
    bool expectSolved(const GameDifficulty& difficulty, int64_t seed, bool mayGiveUpOnIt = false) {
        SCOPED_TRACE(difficulty.name().toUtf8() + " seed " + std::to_string(seed));
        velmoria::test::reseed(seed);
        mayGiveUp = mayGiveUpOnIt;
        gaveUp = false;
        const Result r = playGame(difficulty, Locale::cs_CZ, Aim::Right, false);
        const bool solved = !gaveUp;
        if (solved) {
            EXPECT_EQ(r.scoreRounds, objectsOfGame(difficulty));
            EXPECT_EQ(r.mistakeRounds, 0);
            EXPECT_EQ(r.stars, 3);
        } else {
            std::cout << "protocol: the solver gave up on " << difficulty.name().toUtf8() << " seed " << seed << " ("
                      << lastPlanFailure << ")\n";
        }
        mayGiveUp = false;
        TearDown();
        SetUp();
        return solved;
    }
};

// The solver does not yet finish every room (about 1 seed in 20 runs out of its
// search, not shown unsolvable): such a seed is printed and the next one played, and
// three in a row fail. Seeds named in VELMORIA_SEEDS must be solved.
TEST_F(ProtocolSeeds, AnySeedIsSolvedToTheResultDialog) {
    const bool named = std::getenv("VELMORIA_SEEDS") && *std::getenv("VELMORIA_SEEDS");
    for (const GameDifficulty* difficulty : PLAY_DIFFICULTIES)
        for (const int64_t seed : velmoria::test::seedsToPlay()) {
            int64_t s = seed;
            int tries = 0;
            while (!expectSolved(*difficulty, s, !named || tries > 0) && ++tries < 3) s += 104729;
            EXPECT_LT(tries, 3) << "the solver gave up on three seeds in a row from " << seed;
        }
}

// Rounds the planner once could not finish: a mirror the room hung higher on its wall
// than it was dropped, out of its place left of the seat (it is taken up and hung again);
// a burner between two objects and a chain of four to the right of each other that a
// search trying neighbouring spots over and over did not reach in its budget; an elephant
// put so far forward that nothing fitted in front of it (it is taken up and put again).
TEST_F(ProtocolSeeds, RoundsThePlannerOnceLostAreSolved) {
    const struct {
        const GameDifficulty* difficulty;
        int64_t seed;
    } cases[] = {{&GameDifficulty::MEDIUM, 6}, {&GameDifficulty::HARD, 8}, {&GameDifficulty::BONUS, 5},
                   {&GameDifficulty::BONUS, 29}};
    for (const auto& c : cases) expectSolved(*c.difficulty, c.seed);
}

}  // namespace
}  // namespace velmoria::games::protocol::test::play
