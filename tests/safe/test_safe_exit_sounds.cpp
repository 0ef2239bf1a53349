// The safe's instrument and sequence sounds when the game is left from its result
// dialog: at once, or after playing again (the new game loads over the old one in the
// same screen and must not forget the sounds the old one opened).
#include "tests/safe/SafeGameTestSupport.h"
#include "app/model/definitions/GameResultDefinition.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"
#include "tests/support/ErrorLineTap.h"

namespace test_safe_exit_sounds {

using namespace test_safe_game;

using SafeExitSounds = SafeGameTest;

TEST_F(SafeExitSounds, TheSoundsGoWhenTheGameIsLeftFromItsResult) {
    struct Way {
        const char* name;
        int32_t replays;
        bool newSequence;  // the game played again sounds its own sequence before it is left
    };
    const Way ways[] = {
        {"left at once", 0, false},
        {"played again, left before its sequence ends", 1, false},
        {"played again to its sequence, then left", 1, true},
        {"played again twice", 2, true},
    };
    const GameDifficulty* const difficulties[] = {&GameDifficulty::EASY, &GameDifficulty::MEDIUM,
                                                  &GameDifficulty::HARD, &GameDifficulty::BONUS};
    ruv::backend::Application& app = *ruv::backend::Ruv::app;
    for (const GameDifficulty* difficulty : difficulties)
        for (const Way& way : ways) {
            SCOPED_TRACE(difficulty->name().toUtf8() + ", " + way.name);
            auto tap = ruv::make<test::ErrorLineTap>(Ref<ruv::backend::ApplicationLogger>(app.getApplicationLogger()));
            app.setApplicationLogger(tap);
            steps->clear();
            Ref<SafeGame> game = start(*difficulty);
            ASSERT_TRUE(game);
            ASSERT_TRUE(waitPlayed(1));
            ASSERT_FALSE(game->getMusicList().empty()) << "the round's sounds are open";
            for (int32_t replay = 0; replay <= way.replays; ++replay) {
                const int64_t record = game->getGame()->getId();
                game->forceGameEnd(model::definitions::GameResultDefinition::THREE_STAR);
                ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
                if (replay == way.replays) break;
                steps->clear();
                services->replay(*game);
                ASSERT_TRUE(host->stepUntil([&] {
                    return game->getGame() && game->getGame()->getId() != record &&
                           &game->getGamePhase() == &framework::AbstractVelmoriaGame::GamePhase::STARTED;
                }, 900));
                if (way.newSequence) {
                    ASSERT_TRUE(waitPlayed(1));
                }
            }
            disposeFactory();
            host->dispose();
            host->settle(3);
            app.setApplicationLogger(tap->next);
            for (const std::string& line : tap->taken())
                EXPECT_EQ(line.find("IS NOT DISPOSED"), std::string::npos) << line;
            EXPECT_EQ(game->getOpenMusicCount(), 0u);
        }
}

}  // namespace test_safe_exit_sounds
