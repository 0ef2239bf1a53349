// The pursuit played headlessly on the generated pack: pieces dragged onto their cells
// and turned by double taps through real stage touches, the drive, the result dialog.
#include "tests/pursuit/pursuit_test_support.h"

namespace test_pursuit_game {

using namespace pursuit_test;

TEST_F(PursuitPlay, TheTableResolvesTheGame) {
    EXPECT_NE(framework::GameDefinition::PURSUIT.getScreenClass(), nullptr);
}

TEST_F(PursuitPlay, EveryDifficultyIsSolvedByTouchesAndEndsInTheResultDialog) {
    struct Case {
        const GameDifficulty* difficulty;
        int32_t columns;
    } cases[] = {{&GameDifficulty::EASY, 3}, {&GameDifficulty::MEDIUM, 4}, {&GameDifficulty::HARD, 5},
                 {&GameDifficulty::BONUS, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        steps->clear();
        auto game = start(*c.difficulty);
        ASSERT_TRUE(steps->waitFor(host->harness(), u"game ready", 300));
        EXPECT_EQ(game->getGrid()->getNumberOfColumns(), c.columns);
        const auto& pieces = game->getGrid()->getPiecesMap();
        EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(), [](const auto& p) { return p->isCovered(); }),
                  c.difficulty == &GameDifficulty::BONUS ? 1 : 0);
        solve(*game);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(game->isPuzzleSolved());
        EXPECT_TRUE(game->getFinishFlag()->isVisible());
        for (const auto& p : pieces) EXPECT_TRUE(p->isPieceVisible());
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 1200));
        EXPECT_TRUE(game->isGameFinished());
        EXPECT_EQ(game->getVehicle()->getParent(), nullptr) << "the vehicle leaves after the drive";
        ASSERT_TRUE(model::db::GameDAO::waitForGameScores(5000));
        const auto* result = game->getGameResult();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getStarCount(), 3);
        EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'move_count' AND game_id = (SELECT MAX(id) FROM game);"),
                  std::to_string(game->getMovesCounter()) + "\n");
        disposeDialogs();
        host->dispose();
        host->settle(3);
    }
    // Four finished games walk the map sequence from its start.
    EXPECT_EQ(cli("SELECT group_concat(value, ',') FROM (SELECT value FROM game_score WHERE key = 'last_map_index' "
                  "ORDER BY game_id);"),
              "14,2,11,10\n");
}

namespace {

// A finished pursuit game of the user whose "last_map_index" is the given text.
void storeFinishedGame(const Ref<model::User>& user, const String& lastMap) {
    auto record = model::db::GameDAO::createGame(user, GameDifficulty::EASY, model::definitions::GameDefinition::PURSUIT,
                                                 1, 0);
    model::db::GameDAO::startGame(*record);
    model::db::GameDAO::setGameScore(record, PursuitGame::SCORE_KEY_LAST_MAP, lastMap);
    ASSERT_TRUE(model::db::GameDAO::waitForGameScores(5000));
    model::db::GameDAO::endGame(*record);
}

}  // namespace

TEST_F(PursuitPlay, TheMapFollowsTheLastFinishedGameAndAnUnknownIndexStartsAgain) {
    struct Case {
        const char16_t* stored;
        const Maps* expected;
    } cases[] = {{u"14", &Maps::MAP3}, {u"1", &Maps::MAP15}, {u"99", &Maps::MAP15}, {u"map", &Maps::MAP15},
                 {u"0", &Maps::MAP14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.stored).toUtf8());
        storeFinishedGame(user, c.stored);
        ASSERT_FALSE(HasFatalFailure());
        auto game = start(GameDifficulty::EASY);
        EXPECT_EQ(&game->getActualMap(), c.expected);
        EXPECT_TRUE(host->services().reports().empty());
        ASSERT_TRUE(model::db::GameDAO::waitForGameScores(5000));
        // Left unfinished: the next game is decided by the stored finished one again.
        host->dispose();
        host->settle(3);
    }
    EXPECT_EQ(cli("SELECT count(*) FROM game WHERE end_time IS NULL;"), "5\n");
}

TEST_F(PursuitPlay, AForcedEndSetsTheDurationOfItsStarsAndShowsTheResult) {
    auto game = start(GameDifficulty::MEDIUM);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"game ready", 300));
    game->forceGameEnd(model::definitions::GameResultDefinition::TWO_STAR);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
    EXPECT_TRUE(game->isPuzzleSolved());
    EXPECT_EQ(game->getBackgroundImage()->getListeners().size, 0) << "input stops";
    const auto duration = model::db::GameDAO::getGameDuration(*game->getGame());
    ASSERT_TRUE(duration);
    EXPECT_GE(*duration, 161000);
    EXPECT_LT(*duration, 171000);
    ASSERT_NE(game->getGameResult(), nullptr);
    EXPECT_EQ(game->getGameResult()->getStarCount(), 2);

    // The time text of the summary: only the parts that are not zero, hours mod 24.
    struct Time {
        float ms;
        const char16_t* text;
    } times[] = {{0, u""}, {61000, u"1 min 1 s"}, {3600000, u"1 h "}, {90000000, u"1 h "}, {59999, u"59 s"}};
    for (const Time& t : times) EXPECT_EQ(game->getOverallTimeText(t.ms), String(t.text)) << t.ms;
}

TEST_F(PursuitPlay, APauseDuringTheDriveHoldsTheVehicleAndTheResultWaits) {
    auto game = start(GameDifficulty::EASY);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"game ready", 300));
    solve(*game);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(game->isPuzzleSolved());
    // Into the drive: past the 1.5 s wait.
    ASSERT_TRUE(host->stepUntil(
        [&] {
            auto& vehicle = *game->getVehicle();
            return vehicle.isVisible() && game->getVehicleMoveAction() && game->getVehicleMoveAction()->getTime() > 1;
        },
        1200));
    game->pause();
    const float x = game->getVehicle()->getX(), y = game->getVehicle()->getY();
    host->settle(120);
    EXPECT_FALSE(game->getVehicleMoveAction()->isActing());
    EXPECT_EQ(game->getVehicle()->getX(), x);
    EXPECT_EQ(game->getVehicle()->getY(), y);
    EXPECT_FALSE(steps->has(u"victory dialog ready"));
    game->performScreenResumed();
    EXPECT_TRUE(game->getVehicleMoveAction()->isActing());
    host->step();
    EXPECT_LT(std::hypot(game->getVehicle()->getX() - x, game->getVehicle()->getY() - y), 20);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 1200));
}

}  // namespace test_pursuit_game
