// The runes game played headlessly from its table row to the result dialog at every
// difficulty with a fixed seed and 1/60 s frames: found, missed and wrong taps through
// real touches, the stored keys (read by the sqlite3 tool) equal to the game's state,
// the dialog's stars equal to the resolver's, and the mended round end.
#include "tests/runes/runes_play_support.h"

#include "app/model/resolvers/ScoreResolvers.h"
#include "engine/utils/lang/Numbers.h"

namespace runes_test::test_runes_game {

using games::runes::RunesGameProperties;
using games::runes::RunesGameState;
using games::runes::TimeBar;
using namespace runes_test::play;

TEST_F(RunesGameTest, TableRowResolvesTheGameClass) {
    const auto* cls = framework::GameDefinition::RUNES.getScreenClass();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, &ruv::Class::of<RunesGame>());
}

TEST_F(RunesPlayThrough, EveryDifficultyPlaysToTheResultDialog) {
    struct Case {
        const GameDifficulty* difficulty;
        std::vector<Play> plan;
        bool desktop;
    };
    const Case cases[] = {
        {&GameDifficulty::EASY, {Play::Find, Play::FindWithWrongTaps, Play::LetTimeRunOut, Play::Find}, false},
        {&GameDifficulty::MEDIUM, {Play::FindWithWrongTaps, Play::Find}, false},
        {&GameDifficulty::HARD, {Play::Find, Play::FindWithWrongTaps}, true},
        {&GameDifficulty::BONUS, {Play::Find, Play::Find, Play::Find, Play::Find, Play::LetTimeRunOut}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty->name().toUtf8() + (c.desktop ? " desktop" : " mobile"));
        if (c.desktop) shell::VelmoriaSettings::services().applicationType = ruv::backend::Application::ApplicationType::Desktop;
        else shell::VelmoriaSettings::services().applicationType.reset();
        Ref<RunesGame> game = start(*c.difficulty);
        ASSERT_EQ(&game->getGameDifficulty(), c.difficulty);
        const PlayResult r = play(*game, c.plan);
        ASSERT_TRUE(game->isGameFinished());
        EXPECT_EQ(game->getState().getPhase(), RunesGameState::RunesGamePhase::END);
        int32_t expectedFound = 0;
        for (int32_t round = 0; round < r.rounds; ++round) {
            const Play p = c.plan[static_cast<size_t>(round) % c.plan.size()];
            expectedFound += p == Play::LetTimeRunOut ? 1 : RunesGameProperties::RUNES_TO_FIND[static_cast<size_t>(round)];
        }
        EXPECT_EQ(r.found, expectedFound);
        EXPECT_EQ(game->getState().getScore(), r.found);
        EXPECT_EQ(game->getState().getWrongRunes(), r.wrong);
        EXPECT_EQ(game->getHealthBar().getHealthCount(), r.hearts);
        EXPECT_LE(r.found, RunesGameProperties::RUNES_TO_FIND_TOTAL);

        // The stored record, as the standard tool reads it.
        const std::string id = ruv::num::toString(game->getGame()->getId()).toUtf8();
        EXPECT_EQ(storedScore(game->getGame()->getId(), "score_total"), r.found > 0 ? std::to_string(r.found) : "");
        EXPECT_EQ(storedScore(game->getGame()->getId(), "wrong_runes"), r.wrong > 0 ? std::to_string(r.wrong) : "");
        EXPECT_EQ(sqlite("SELECT end_time IS NOT NULL FROM game WHERE id=" + id), "1");
        // Stars as the game's resolver judges the stored scores.
        const model::resolvers::RunesScoreResolver resolver;
        const int32_t stars = resolver.getGameCupsResult(*game->getGame())->number();
        ASSERT_NE(game->getGameResult(), nullptr);
        EXPECT_EQ(game->getGameResult()->getStarCount(), stars);
        EXPECT_EQ(game->getTextKeyForGameResult(game->getGameResult()).toUtf8(),
                  "game_runes_result_" + std::to_string(stars));
    }
}


// The same seed and script give the same targets round after round.
TEST_F(RunesPlayThrough, OneSeedAndScriptGiveTheSameGame) {
    std::vector<std::string> logs[2];
    for (auto& log : logs) {
        Ref<RunesGame> game = start(GameDifficulty::MEDIUM);
        log = play(*game, {Play::Find}).log;
    }
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_EQ(logs[0].size(), 12u);
}

// A fifth wrong tap in the second after a round's last target ends the round once: the
// delayed end of that round does nothing, no round is skipped.
TEST_F(RunesGameTest, FifthWrongTapInThePauseEndsTheRoundOnce) {
    Ref<RunesGame> game = start(GameDifficulty::EASY);
    for (int i = 0; i < 4; ++i) tapRune(*game, findRune(*game, false));
    const size_t n = game->getTargetPlate().getActiveTargetsDescriptions().size();
    for (size_t i = 0; i < n; ++i) tapRune(*game, findRune(*game, true));
    ASSERT_TRUE(game->getTargetPlate().foundAllTargets());
    EXPECT_EQ(&game->getTimeBar().getState(), &TimeBar::TimeBarState::FREEZE);
    host->step();
    tapRune(*game, findRune(*game, false));
    EXPECT_EQ(game->getState().getRound(), 1);
    EXPECT_EQ(game->getHealthBar().getHealthCount(), 2);
    EXPECT_EQ(game->getState().getPhase(), RunesGameState::RunesGamePhase::ANIMATION);
    // Past the delayed step: still round 1, and round 1 is played.
    steps->clear();
    ASSERT_TRUE(steps->waitFor(host->harness(), RunesGame::EVENT_ROUND_READY, 60 * 5));
    EXPECT_EQ(game->getState().getRound(), 1);
    EXPECT_EQ(game->getState().getPhase(), RunesGameState::RunesGamePhase::GAME);
    EXPECT_EQ(game->getState().getWrongRunes(), 5);
}

// Time running out costs a heart per round; the third ends the game at once, and a
// finished game ignores taps and further frames.
TEST_F(RunesGameTest, IdlePlayerLosesThreeHeartsAndTheGameEndsOnce) {
    Ref<RunesGame> game = start(GameDifficulty::HARD);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 60 * 60));
    EXPECT_TRUE(game->isGameFinished());
    EXPECT_EQ(game->getHealthBar().getHealthCount(), 0);
    EXPECT_EQ(game->getState().getRound(), 2);
    EXPECT_EQ(game->getState().getScore(), 0);
    host->settle(30);
    size_t dialogs = 0;
    for (const auto& s : steps->steps()) dialogs += s == u"victory dialog ready" ? 1 : 0;
    EXPECT_EQ(dialogs, 1u);
}

}  // namespace runes_test::test_runes_game

namespace runes_test::test_runes_game {

// The platform decides: on the desktop (the settings' override) the holders never fold
// and the preloader speech has its own prefix; on the device they fold after set-up.
// The bonus difficulty speaks with the easy suffix.
TEST_F(RunesGameTest, DesktopAndDeviceBranches) {
    struct Case {
        bool desktop;
        const GameDifficulty* difficulty;
        const char* speech;
    };
    for (const Case c : {Case{true, &GameDifficulty::EASY, "_preloader/runes/desktop_RunesGame_easy.mp3"},
                         Case{false, &GameDifficulty::BONUS, "_preloader/runes/RunesGame_easy.mp3"},
                         Case{false, &GameDifficulty::MEDIUM, "_preloader/runes/RunesGame_medium.mp3"}}) {
        SCOPED_TRACE(c.speech);
        if (c.desktop) shell::VelmoriaSettings::services().applicationType = ruv::backend::Application::ApplicationType::Desktop;
        else shell::VelmoriaSettings::services().applicationType.reset();
        Ref<RunesGame> game = start(*c.difficulty);
        EXPECT_EQ(game->preparePreloaderSpeechPath().toUtf8(), c.speech);
        ASSERT_FALSE(game->getHolderManager().getHolders().empty());
        for (auto& holder : game->getHolderManager().getHolders()) EXPECT_EQ(holder->isFolded(), !c.desktop);
        // A rune is tapped at once on the desktop; on the device its holder opens first.
        auto* rune = findRune(*game, true);
        ASSERT_NE(rune, nullptr);
        touchAt(*game->getStage(), *rune);
        EXPECT_EQ(game->getState().getScore(), c.desktop ? 1 : 0);
    }
}

}  // namespace runes_test::test_runes_game
