// The protocol solved over seeds that change from run to run, at every difficulty
// (VELMORIA_SEEDS replays given ones): each round's objects placed by the sentences'
// relations as the test's own model reads them, every verdict right, three stars.
#include "tests/protocol/ProtocolPlaySupport.h"
#include "tests/seeds/PlaySeeds.h"

namespace velmoria::games::protocol::test::play {
namespace {

// On a real screen, where a finger moves a card by about a room unit.
class ProtocolSeeds : public ProtocolPlay {
protected:
    ProtocolSeeds() : ProtocolPlay(velmoria::test::realScreen()) {}

    void expectSolved(const GameDifficulty& difficulty, int64_t seed) {
        SCOPED_TRACE(difficulty.name().toUtf8() + " seed " + std::to_string(seed));
        velmoria::test::reseed(seed);
        const Result r = playGame(difficulty, Locale::cs_CZ, Aim::Right, false);
        EXPECT_EQ(r.scoreRounds, objectsOfGame(difficulty));
        EXPECT_EQ(r.mistakeRounds, 0);
        EXPECT_EQ(r.stars, 3);
        TearDown();
        SetUp();
    }
};

TEST_F(ProtocolSeeds, AnySeedIsSolvedToTheResultDialog) {
    for (const GameDifficulty* difficulty : PLAY_DIFFICULTIES)
        for (const int64_t seed : velmoria::test::seedsToPlay()) expectSolved(*difficulty, seed);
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
