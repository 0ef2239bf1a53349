// The protocol solved over seeds that change from run to run, at every difficulty and
// window shape (VELMORIA_SEEDS and VELMORIA_SHAPES replay given ones): each round's objects
// placed by the sentences' relations as the test's own model reads them, each card and
// object taken on its own picture, every verdict right, three stars. A CI run plays one
// seed a difficulty, the full sweep (tests/support/TestShare.h) the seeds of every
// play-through's sweep.
#include "tests/protocol/ProtocolSeedPlay.h"
#include "tests/support/TestShare.h"

namespace velmoria::games::protocol::test::play {
namespace {

TEST_F(ProtocolSeeds, AnySeedIsSolvedToTheResultDialog) {
    for (const velmoria::test::Play& play : velmoria::test::playsToPlay(
             velmoria::test::difficultiesToPlay(PLAY_DIFFICULTIES),
             velmoria::test::fullSweeps() ? velmoria::test::SEEDS_PER_DIFFICULTY : 1))
        expectSolved(play);
}

}  // namespace
}  // namespace velmoria::games::protocol::test::play
