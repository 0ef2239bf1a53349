// The protocol game played to its result in German at every difficulty, and a round
// button pressed before the display has shown the last verdict.
#include "tests/protocol/ProtocolPlaySupport.h"

namespace velmoria::games::protocol::test::play {
namespace {

TEST_F(ProtocolPlay, ARightBotEarnsThreeStarsInGermanAtEveryDifficulty) {
    playRightGames(Locale::de_DE);
}

TEST_F(ProtocolPlay, NextRoundPressedAtTheFinishControlEventStillCountsTheLastMistake) {
    const Result r = playGame(GameDifficulty::EASY, Locale::de_DE, Aim::Right, true);
    EXPECT_EQ(r.scoreRounds, objectsOfGame(GameDifficulty::EASY) - 3);
    EXPECT_EQ(r.mistakeRounds, 3);
    EXPECT_EQ(r.finishedRounds, 3);
}

}  // namespace
}  // namespace velmoria::games::protocol::test::play
