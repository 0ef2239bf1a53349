#pragma once
// The protocol played on a chosen seed at a difficulty, on a real screen, to the result
// dialog: the fixture of the seed tests.
#include "tests/protocol/ProtocolPlaySupport.h"
#include "tests/seeds/PlaySeeds.h"
#include "tests/support/ShapePlay.h"

namespace velmoria::games::protocol::test::play {

// On a real screen, where a finger moves a card by about a room unit.
class ProtocolSeeds : public ProtocolPlay {
protected:
    ProtocolSeeds() : ProtocolPlay(velmoria::test::realScreen()) {}

    // One game at a difficulty on a seed, in the window as it is: every verdict right,
    // three stars.
    void expectSolved(const GameDifficulty& difficulty, int64_t seed) {
        SCOPED_TRACE(difficulty.name().toUtf8() + " seed " + std::to_string(seed));
        solve(difficulty, seed);
        TearDown();
        SetUp();
    }
    // The same in the window at the play's shape.
    void expectSolved(const velmoria::test::Play& play) {
        SCOPED_TRACE(play.name());
        {
            const velmoria::test::ShapedWindow window(*host, *play.shape);
            solve(*play.difficulty, play.seed);
            TearDown();
        }
        SetUp();
    }

private:
    void solve(const GameDifficulty& difficulty, int64_t seed) {
        velmoria::test::reseed(seed);
        const Result r = playGame(difficulty, Locale::cs_CZ, Aim::Right, false);
        EXPECT_EQ(r.scoreRounds, objectsOfGame(difficulty));
        EXPECT_EQ(r.mistakeRounds, 0);
        EXPECT_EQ(r.stars, 3);
    }
};

}  // namespace velmoria::games::protocol::test::play
