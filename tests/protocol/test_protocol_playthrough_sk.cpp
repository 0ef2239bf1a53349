// The protocol game played to its result in Slovak at every difficulty, and a bot that
// puts every object with a relation wrong.
#include "tests/protocol/ProtocolPlaySupport.h"

namespace velmoria::games::protocol::test::play {
namespace {

TEST_F(ProtocolPlay, ARightBotEarnsThreeStarsInSlovakAtEveryDifficulty) {
    playRightGames(Locale::sk_SK);
}

TEST_F(ProtocolPlay, AWrongBotGetsNoStar) {
    const Result r = playGame(GameDifficulty::HARD, Locale::sk_SK, Aim::Wrong, false);
    EXPECT_LT(r.scoreRounds, objectsOfGame(GameDifficulty::HARD) / 2);
    EXPECT_EQ(r.mistakeRounds, 3);
    EXPECT_EQ(r.stars, 0);
}

}  // namespace
}  // namespace velmoria::games::protocol::test::play
