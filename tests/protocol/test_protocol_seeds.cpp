// The protocol solved over seeds that change from run to run, at every difficulty
// (VELMORIA_SEEDS replays given ones): each round's objects placed by the sentences'
// relations as the test's own model reads them, every verdict right, three stars.
#include "tests/protocol/ProtocolSeedPlay.h"

namespace velmoria::games::protocol::test::play {
namespace {

TEST_F(ProtocolSeeds, AnySeedIsSolvedToTheResultDialog) {
    for (const GameDifficulty* difficulty : velmoria::test::difficultiesToPlay(PLAY_DIFFICULTIES))
        for (const int64_t seed : velmoria::test::seedsToPlay()) expectSolved(*difficulty, seed);
}

}  // namespace
}  // namespace velmoria::games::protocol::test::play
