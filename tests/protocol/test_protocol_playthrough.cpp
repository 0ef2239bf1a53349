// The protocol game played to its result in Czech at every difficulty.
#include "tests/protocol/ProtocolPlaySupport.h"

namespace velmoria::games::protocol::test::play {
namespace {

TEST_F(ProtocolPlay, ARightBotEarnsThreeStarsInCzechAtEveryDifficulty) {
    playRightGames(Locale::cs_CZ);
}

}  // namespace
}  // namespace velmoria::games::protocol::test::play
