// Seeds whose rounds the protocol's solver once could not plan, each played to the result
// dialog with every verdict right (test_protocol_seeds.cpp plays changing ones).
#include "tests/protocol/ProtocolSeedPlay.h"
#include "tests/support/TestShare.h"

namespace velmoria::games::protocol::test::play {
namespace {

// Rounds the planner once could not finish: a mirror the room hung higher on its wall
// than it was dropped, out of its place left of the seat (it is taken up and hung again);
// a burner between two objects and a chain of four to the right of each other that a
// search trying neighbouring spots over and over did not reach in its budget; an elephant
// put so far forward that nothing fitted in front of it (it is taken up and put again).
// Rounds whose search ran out while it tried every spot of an object unrelated to the one
// that failed (a car between the given rooster and a bear placed after a doll: EASY 25),
// or spread its chain so far apart that the room ended before it did (five objects
// behind each other: EASY 38); and a chain leading away from the given duck (EASY 32),
// planned from the duck outwards, so each spot tried is judged at once. HARD 45: a black
// ingredient on the floor, where the check of its tint read what showed around its shape
// as its own untinted picture. A CI run plays a third of them, another third each run
// (tests/support/TestShare.h); the full sweep all of them.
TEST_F(ProtocolSeeds, RoundsThePlannerOnceLostAreSolved) {
    const struct {
        const GameDifficulty* difficulty;
        int64_t seed;
    } cases[] = {{&GameDifficulty::MEDIUM, 6}, {&GameDifficulty::HARD, 8},   {&GameDifficulty::BONUS, 5},
                   {&GameDifficulty::BONUS, 29}, {&GameDifficulty::EASY, 25},  {&GameDifficulty::EASY, 32},
                   {&GameDifficulty::EASY, 38},  {&GameDifficulty::MEDIUM, 24}, {&GameDifficulty::MEDIUM, 33},
                   {&GameDifficulty::HARD, 25},  {&GameDifficulty::HARD, 32},  {&GameDifficulty::BONUS, 18},
                   {&GameDifficulty::BONUS, 26}, {&GameDifficulty::HARD, 45}};
    const int64_t share = velmoria::test::runShare();
    SCOPED_TRACE(velmoria::test::shareNote(share));
    for (size_t i = 0; i < std::size(cases); ++i)
        if (velmoria::test::inShare(int64_t(i), 3, share)) expectSolved(*cases[i].difficulty, cases[i].seed);
}

}  // namespace
}  // namespace velmoria::games::protocol::test::play
