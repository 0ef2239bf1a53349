// The protocol solved over seeds that change from run to run, at every difficulty
// (VELMORIA_SEEDS replays given ones): each round's objects placed by the sentences'
// relations as the test's own model reads them, every verdict right, three stars. A CI
// run plays one seed a difficulty, the full sweep (tests/support/TestShare.h) the seeds
// of every play-through's sweep.
#include "tests/protocol/ProtocolSeedPlay.h"
#include "tests/support/TestShare.h"

namespace velmoria::games::protocol::test::play {
namespace {

TEST_F(ProtocolSeeds, AnySeedIsSolvedToTheResultDialog) {
    for (const GameDifficulty* difficulty : velmoria::test::difficultiesToPlay(PLAY_DIFFICULTIES))
        for (const int64_t seed : velmoria::test::seedsToPlay(velmoria::test::fullSweeps() ? velmoria::test::SEEDS_PER_DIFFICULTY : 1))
            expectSolved(*difficulty, seed);
}

}  // namespace
}  // namespace velmoria::games::protocol::test::play
