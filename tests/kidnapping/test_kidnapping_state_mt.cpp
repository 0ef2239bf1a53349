// Quick wrong taps through the real score store: every increment is stored.
#include "tests/model_db/DbTestSupport.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/definitions/GameDefinition.h"
#include "games/kidnapping/model/GameState.h"

namespace test_kidnapping_state_mt {

using namespace velmoria;
using velmoria::model::db::GameDAO;
using velmoria::model::definitions::GameDefinition;
using velmoria::model::definitions::GameDifficulty;

using KidnappingStore = velmoria::test::DaoTest;

// Creates a game in the store, builds the state on it and adds misses in a tight loop with no
// pause, then checks the total twice: through the live game object and through an SQL query on the
// stored row.
TEST_F(KidnappingStore, AThousandQuickMissesAreAllStored) {
    auto game = GameDAO::createGame(newUser(), GameDifficulty::EASY, GameDefinition::KIDNAPPING, 7, 3);
    framework::VelmoriaRandom random(7);
    auto state = games::kidnapping::model::GameState::GameStateFactory::createInstance(
        game, random, GameDifficulty::EASY, ruv::data::Locale(ruv::String(u"cs"), ruv::String(u"CZ")), 17, 12, 5, 8, 6);
    EXPECT_EQ(state->prepareCounters(), 0);
    for (int i = 0; i < 1000; ++i) state->addMiss();
    // Score writes can still be pending when the loop ends, so both reads wait for this. ASSERT
    // ends the test on failure, as an unfinished count would mean nothing.
    ASSERT_TRUE(GameDAO::waitForGameScores(20000));
    EXPECT_EQ(game->getGameScoreValue(u"GAME_MISSES").toUtf8(), "1000");
    EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'GAME_MISSES';"), "1000\n");
}

}  // namespace test_kidnapping_state_mt
