// The game base on the headless harness: the record and its seed, difficulty,
// pause and restore, the end of a game and what it leaves stored, a new game in
// place, the quit question, covered pauses and the score getters; the probe game
// played to its result over a table of results and difficulties.
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/shell/bus/event/Events.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "tests/framework/framework_test_support.h"
#include "tests/support/ErrorLines.h"

#include <array>

namespace velmoria::test::test_game {
namespace {

using model::definitions::GameDefinition;
using model::definitions::GameDifficulty;
using model::definitions::GameResultDefinition;
using Phase = AbstractVelmoriaGame::GamePhase;
namespace events = shell::bus::event;

// Cases drive a ProbeGame through the host and then compare two views: the live game object and
// the rows the sqlite3 tool reads from the database file. A value held only in memory therefore
// fails the second comparison.
class GameTest : public FrameworkTest {
protected:
    // The seed is fixed before the game is made, so a new record picks it up. A restored game
    // keeps its record's seed instead, so callers pass a different number to tell the two apart.
    // The visibility check does not stop the test, which is why callers assert getGame() before
    // using the record.
    Ref<ProbeGame> play(int64_t seed) {
        framework::SeedSource::fix(seed);
        auto game = make<ProbeGame>();
        EXPECT_TRUE(host->showVisible(game));
        return game;
    }
    // Ends the game as a child who played it: with the scores its result is read from.
    static void complete(ProbeGame& game) {
        // The scores go in first because gameComplete() reads the result from them. On the
        // tutorial, storeExampleScores() takes the example scores of difficulty number 1.
        game.storeExampleScores(AbstractVelmoriaGame::GameResult::getGameResultForStartCount(2)->getGameResultDefinition());
        game.gameComplete();
    }
    std::string cli(const std::string& sql) { return sqlite(host->databaseFile(), sql); }
    // Writes a tutorial that was started and ended straight through the DAO, without playing one.
    // The end is what makes it count as done, so the next game falls through to the saved choice.
    void completeTutorial() {
        auto g = model::db::GameDAO::createGame(user, GameDifficulty::TUTORIAL, GameDefinition::IN_THE_DARKNESS, 1, 0);
        model::db::GameDAO::startGame(*g);
        model::db::GameDAO::endGame(*g);
    }
    // The choice is stored per user and game number and read when a game picks its difficulty, so
    // call this before play().
    void saveChoice(const GameDifficulty& d) {
        model::db::UserDifficultySettingsDAO::saveSettingsForUser(*user->getId(), GameDefinition::IN_THE_DARKNESS.number(),
                                                                  d.getDifficultyNumber());
    }
};

TEST_F(GameTest, NewGameHasRecordSeedAndHooksInOrder) {
    auto game = play(777);
    ASSERT_TRUE(game->getGame());
    EXPECT_EQ(game->getRandomSeed(), 777);
    EXPECT_EQ(shell::VelmoriaSettings::getInstance()->getLastSeed(), std::optional<int64_t>(777));
    const std::string id = std::to_string(game->getGame()->getId());
    // The columns read seed 777, difficulty 0 for the tutorial, game number 6, and 1 because a
    // start time is set. Testing for NOT NULL keeps the clock's value out of the comparison.
    EXPECT_EQ(cli("SELECT random_seed, difficulty_number, game_number, start_time IS NOT NULL FROM game WHERE id = " + id +
                  ";"),
              "777|0|6|1\n");
    // Addresses are compared here, so an equal copy would not pass: the getters must hand back the
    // shared constants themselves.
    EXPECT_EQ(&game->getGameDifficulty(), &GameDifficulty::TUTORIAL);
    EXPECT_EQ(&game->getGamePhase(), &Phase::STARTED);
    EXPECT_EQ(game->calls, (std::vector<std::string>{"gameLoaded", "gameVisible", "gameResumed"}));
    // The folder comes from the registered class name, not from the C++ type: DaZozUvodudadGame
    // loses its Game ending and is lowercased to dazozuvodudad. The difficulty then names the
    // atlas file.
    EXPECT_EQ(game->getGameDifficultyAtlasPath().toUtf8(), "game/dazozuvodudad/tutorial.atlas");
    EXPECT_EQ(game->getScreenAssetsPath().toUtf8(), "game/dazozuvodudad/");
    EXPECT_EQ(game->prepareDifficultySuffix().toUtf8(), "_tutorial");
}

TEST_F(GameTest, TutorialBeforeTheSavedChoice) {
    struct Case {
        bool hasTutorial, tutorialDone;
        const GameDifficulty* expected;
    };
    // The order of the rows matters. The tutorial finished in the second row stays in the database
    // for the third, so the row that needs it unplayed has to come first.
    const Case cases[] = {{true, false, &GameDifficulty::TUTORIAL},
                          {true, true, &GameDifficulty::HARD},
                          {false, false, &GameDifficulty::HARD}};
    saveChoice(GameDifficulty::HARD);
    for (const Case& c : cases) {
        if (c.tutorialDone) completeTutorial();
        gameServices->tutorial = c.hasTutorial;
        // Before its record exists the game already names the difficulty it will play,
        // so the atlas it loads is that difficulty's.
        EXPECT_EQ(make<ProbeGame>()->getGameDifficulty().name().toUtf8(), c.expected->name().toUtf8())
            << "before the record, " << c.hasTutorial << c.tutorialDone;
        auto game = play(1);
        EXPECT_EQ(game->getGameDifficulty().name().toUtf8(), c.expected->name().toUtf8())
            << c.hasTutorial << c.tutorialDone;
        host->dispose();
    }
}

TEST_F(GameTest, PausedGameIsRestoredWithItsSeedAndResumedNotRestarted) {
    // Recording starts before the game exists, so the first event held is the first one the game
    // caused.
    auto menus = EventRecorder<events::MenuControlEvent>::start();
    auto game = play(777);
    const int64_t id = game->getGame()->getId();
    const std::string started = cli("SELECT start_time FROM game WHERE id = " + std::to_string(id) + ";");
    game->pause();
    // Two rows are expected, sorted by key: the base class's game_id and the probe_key that the
    // probe's gamePaused() hook adds. Both are filed under the registered class name.
    EXPECT_EQ(storedState(), "cz.pelnor.velmoria.game.games.inthedarkness.DaZozUvodudadGame|game_id=" +
                                 std::to_string(id) +
                                 "\n"
                                 "cz.pelnor.velmoria.game.games.inthedarkness.DaZozUvodudadGame|probe_key=kept\n");
    ASSERT_TRUE(menus->waitForCount(harness(), 1, 100));
    EXPECT_EQ(menus->events()[0]->getMenu(), &ruv::Class::of<MenuStandIn>());
    EXPECT_EQ(menus->events()[0]->getMenuAction(), &menu::AbstractMenu::MenuAction::OPEN);
    // count(end_time) skips nulls, so 1|0 means one pause row that is still open. After the
    // restore the same query gives 1|1: that row was closed and no second one was added.
    EXPECT_EQ(cli("SELECT count(*), count(end_time) FROM game_pause;"), "1|0\n");
    host->dispose();

    // The next start: a new instance on the stored state.
    menus->clear();
    // Seed 999 is a decoy. Reading 777 below proves that the seed came from the stored record and
    // not from the seed source.
    auto restored = play(999);
    ASSERT_TRUE(restored->getGame());
    EXPECT_EQ(restored->getGame()->getId(), id);
    EXPECT_EQ(restored->getRandomSeed(), 777);
    EXPECT_TRUE(menus->waitForCount(harness(), 1, 100)) << "the main menu opens over a restored game";
    EXPECT_EQ(cli("SELECT start_time FROM game WHERE id = " + std::to_string(id) + ";"), started);
    EXPECT_EQ(cli("SELECT count(*), count(end_time) FROM game_pause;"), "1|1\n");
    // Restoring uses the stored state up, so the same rows cannot bring the game back a second
    // time.
    EXPECT_EQ(storedState(), "");
    menus->stop();
}

TEST_F(GameTest, FinishedGameIsNeverRestored) {
    auto game = play(777);
    const int64_t id = game->getGame()->getId();
    game->pause();
    // Resuming lets the game run on to its end while the rows written by the pause stay in place.
    // The next check makes sure they are there, as otherwise finding none after the end would
    // prove nothing.
    game->performScreenResumed();
    ASSERT_NE(storedState(), "");
    complete(*game);
    EXPECT_EQ(&game->getGamePhase(), &Phase::FINISHED);
    EXPECT_EQ(storedState(), "") << "the end deletes the stored state";
    game->pause();
    EXPECT_EQ(storedState(), "") << "a finished game stores nothing";
    host->dispose();

    // Stored ids that must not bring a game back: an ended record, text that is no number.
    const std::vector<std::string> storedIds = {std::to_string(id), "abc", "99999"};
    for (const std::string& stored : storedIds) {
        // The state is saved under the same class name and user that a paused game would use, so
        // the next game finds it on loading. Each id must lead to a new record with seed 5 and no
        // end time.
        model::db::VelmoriaStorage::getInstance().saveScreenState(
            ruv::Class::of<ProbeGame>().getName(), {{u"game_id", String::fromUtf8(stored)}}, user.get());
        auto next = play(5);
        ASSERT_TRUE(next->getGame()) << stored;
        // Text that is no number is said; an ended or unknown record is simply not continued.
        const std::vector<std::string> said =
            stored == "abc" ? std::vector<std::string>{"[error] DaZozUvodudadGame: Cannot parse stored game id, starting a new game: abc"}
                            : std::vector<std::string>{};
        EXPECT_EQ(velmoria::test::takeErrorLines(), said) << stored;
        EXPECT_NE(next->getGame()->getId(), id) << stored;
        EXPECT_EQ(next->getRandomSeed(), 5) << stored;
        EXPECT_FALSE(next->getGame()->getEndTime().has_value()) << stored;
        host->dispose();
    }
}

TEST_F(GameTest, StartNewGameReplacesTheRecordInPlace) {
    auto game = play(777);
    const int64_t first = game->getGame()->getId();
    complete(*game);
    // Clearing the list drops the hooks of the first round, so the comparison below covers the
    // replacement alone.
    game->calls.clear();
    framework::SeedSource::fix(555);
    game->startNewGame();
    // The replacement takes further frames, so the test steps until a record exists, its id is new
    // and the phase is STARTED. The null check comes first because the record may be absent in
    // between.
    ASSERT_TRUE(host->stepUntil(
        [&] { return game->getGame() && game->getGame()->getId() != first && &game->getGamePhase() == &Phase::STARTED; },
        600));
    EXPECT_TRUE(game->isInGameLoading());
    EXPECT_EQ(game->getRandomSeed(), 555);
    // The old round gets gameEnd but no gameDisposed, because the same instance carries on with
    // the new record.
    EXPECT_EQ(game->calls, (std::vector<std::string>{"gameEnd", "gameLoaded", "gameVisible", "gameResumed"}));
    // Two records, both started and one ended: the finished game keeps its row and the new one is
    // still open.
    EXPECT_EQ(cli("SELECT count(*), count(start_time), count(end_time) FROM game;"), "2|2|1\n");
}

TEST_F(GameTest, QuitQuestionWhileRunningOnly) {
    auto game = play(1);
    std::atomic<int> left{0};
    auto leave = ruv::backend::Runnable::of([&] { ++left; });
    // A result of true means the exit is held back and a question is asked; the runnable is then
    // left to the answer. No leaves the counter at 0, and yes raises it to 1.
    ASSERT_TRUE(game->handleScreenExit(nullptr, leave));
    ASSERT_TRUE(host->stepUntil([&] { return host->services().questions().size() == 1; }, 60));
    EXPECT_EQ(host->services().questions()[0].text.toUtf8(), "game_quit_question");
    host->services().questions()[0].no();
    EXPECT_EQ(left.load(), 0);
    ASSERT_TRUE(game->handleScreenExit(nullptr, leave)) << "cancelling clears the acceptance";
    ASSERT_TRUE(host->stepUntil([&] { return host->services().questions().size() == 2; }, 60));
    host->services().questions()[1].yes();
    EXPECT_EQ(left.load(), 1);
    // Once accepted, the exit is no longer held back. A finished game gives the same answer below
    // without having been asked.
    EXPECT_FALSE(game->handleScreenExit(nullptr, leave));

    auto finished = play(2);
    complete(*finished);
    EXPECT_FALSE(finished->handleScreenExit(nullptr, leave));
}

TEST_F(GameTest, MenuAndDialogKeepTheGamePausedUntilBothAreGone) {
    auto game = play(1);
    auto& bus = shell::bus::ApplicationBus::getInstance();
    bus.publishAsync(menuPauseEvent(true));
    ASSERT_TRUE(host->stepUntil([&] { return game->isScreenPaused(); }, 100));
    // Dialogs announce themselves on the bus; the count decides, not the event order.
    bus.publishAsync(make<ui::DialogVisibleEvent>(true, u"first"));
    bus.publishAsync(make<ui::DialogVisibleEvent>(true, u"second"));
    bus.publishAsync(menuPauseEvent(false));
    // There is no change to wait for here, so the test runs a fixed 20 frames to give the events
    // time to arrive. The menu is gone, but two dialogs still cover the game.
    host->settle(20);
    EXPECT_TRUE(game->isScreenPaused());
    bus.publishAsync(make<ui::DialogVisibleEvent>(false));
    host->settle(20);
    EXPECT_TRUE(game->isScreenPaused()) << "one dialog is still open";
    bus.publishAsync(make<ui::DialogVisibleEvent>(false));
    ASSERT_TRUE(host->stepUntil([&] { return !game->isScreenPaused(); }, 100));
    // Three overlapping covers make one pause: a single row, closed when the last cover goes, and
    // a single gamePaused call.
    EXPECT_EQ(cli("SELECT count(*), count(end_time) FROM game_pause;"), "1|1\n");
    EXPECT_EQ(std::count(game->calls.begin(), game->calls.end(), "gamePaused"), 1);

    // After the end nothing pauses the game: neither a menu nor the result dialog.
    complete(*game);
    bus.publishAsync(menuPauseEvent(true));
    bus.publishAsync(make<ui::DialogVisibleEvent>(true, u"result"));
    host->settle(20);
    EXPECT_FALSE(game->isScreenPaused());
    EXPECT_EQ(cli("SELECT count(*) FROM game_pause;"), "1\n");
}

// A menu or dialog that goes while the game cannot be paused (loading, after the end)
// still counts: the next covering state the game applies is the one shown now.
TEST_F(GameTest, ACoverThatGoesWhileTheGameCannotPauseLeavesNoPauseBehind) {
    auto game = play(1);
    auto& bus = shell::bus::ApplicationBus::getInstance();
    bus.publishAsync(menuPauseEvent(true));
    ASSERT_TRUE(host->stepUntil([&] { return game->isScreenPaused(); }, 100));
    // The game ends under the menu (a dialog's button, the debug end); the menu closes after.
    complete(*game);
    bus.publishAsync(menuPauseEvent(false));
    host->settle(20);
    EXPECT_FALSE(game->isScreenPaused()) << "a finished game never pauses";

    // Played again in place: a dialog shown and hidden leaves it running.
    const int64_t first = game->getGame()->getId();
    game->startNewGame();
    ASSERT_TRUE(host->stepUntil(
        [&] { return game->getGame() && game->getGame()->getId() != first && &game->getGamePhase() == &Phase::STARTED; },
        600));
    host->settle(5);
    ASSERT_FALSE(game->isScreenPaused());
    bus.publishAsync(make<ui::DialogVisibleEvent>(true, u"hint"));
    ASSERT_TRUE(host->stepUntil([&] { return game->isScreenPaused(); }, 100));
    // If the menu from the finished round were still counted, the game would stay paused after the
    // dialog goes and this wait would run out.
    bus.publishAsync(make<ui::DialogVisibleEvent>(false));
    EXPECT_TRUE(host->stepUntil([&] { return !game->isScreenPaused(); }, 100)) << "no menu covers the game";
}

TEST_F(GameTest, AnOlderMenuEventArrivingLateIsIgnored) {
    auto game = play(1);
    // The menu opened (5) and closed (6); the close is delivered first.
    game->handleMenuPauseEvent(make<menu::AbstractMenu::MenuPauseEvent>(false, 6));
    game->handleMenuPauseEvent(make<menu::AbstractMenu::MenuPauseEvent>(true, 5));
    host->settle(5);
    EXPECT_FALSE(game->isScreenPaused());
    game->handleMenuPauseEvent(make<menu::AbstractMenu::MenuPauseEvent>(true, 7));
    host->settle(5);
    EXPECT_TRUE(game->isScreenPaused());
}

TEST_F(GameTest, ScoreGetters) {
    auto game = play(1);
    // Booleans are read from text without regard to case. Text other than true, such as yes, gives
    // false and not the default, which is kept for a missing key.
    game->setGameScore(u"flag_upper", u"TRUE");
    game->setGameScore(u"flag_yes", u"yes");
    game->setGameScore(u"count", int32_t{42});
    // 1 << 40 is 1099511627776, too large for 32 bits. The integer getter returns the default and
    // reports an error line instead of cutting the number down.
    game->setGameScore(u"big", int64_t{1} << 40);
    game->setGameScore(u"ratio", 0.25f);
    game->setGameScore(u"text", u"abc");
    // A null string is stored as the text null, so the key counts as present and its getter does
    // not fall back to the default.
    game->setGameScore(u"absent", String());
    EXPECT_EQ(game->getGameScoreBoolean(u"flag_upper", false), std::optional<bool>(true));
    EXPECT_EQ(game->getGameScoreBoolean(u"flag_yes", true), std::optional<bool>(false));
    EXPECT_EQ(game->getGameScoreBoolean(u"none", true), std::optional<bool>(true));
    EXPECT_EQ(game->getGameScoreInteger(u"count", 0), std::optional<int32_t>(42));
    EXPECT_EQ(game->getGameScoreInteger(u"big", -1), std::optional<int32_t>(-1)) << "out of range";
    EXPECT_EQ(game->getGameScoreInteger(u"text", -1), std::optional<int32_t>(-1));
    EXPECT_EQ(velmoria::test::takeErrorLines(),
              (std::vector<std::string>{"[error] DaZozUvodudadGame: Game score big is not an integer: 1099511627776",
                                        "[error] DaZozUvodudadGame: Game score text is not an integer: abc"}));
    EXPECT_EQ(game->getGameScoreFloat(u"ratio", 0.0f), std::optional<float>(0.25f));
    EXPECT_EQ(game->getGameScoreDouble(u"ratio", 0.0), std::optional<double>(0.25));
    EXPECT_EQ(game->getGameScoreString(u"absent", u"d").toUtf8(), "null");
    EXPECT_EQ(game->getGameScoreString(u"none", u"d").toUtf8(), "d");
    // The sqlite3 tool reads the file from outside, so the scores have to be written before it
    // looks.
    ASSERT_TRUE(game->waitForActualGameScore());
    EXPECT_EQ(cli("SELECT key || '=' || value FROM game_score ORDER BY key;"),
              "absent=null\nbig=1099511627776\ncount=42\nflag_upper=TRUE\nflag_yes=yes\nratio=0.25\ntext=abc\n");

    // Without a record setters do nothing and getters give their defaults.
    auto unloaded = make<ProbeGame>();
    unloaded->setGameScore(u"count", int32_t{7});
    EXPECT_EQ(unloaded->getGameScoreInteger(u"count", 3), std::optional<int32_t>(3));
}

TEST_F(GameTest, ProbePlaysToItsResultForEveryRow) {
    auto steps = ScenarioRecorder::start();
    auto finished = EventRecorder<AbstractVelmoriaGame::GameFinishedEvent>::start();
    auto syncs = EventRecorder<events::StartIncrementalSynchronizationEvent>::start();
    completeTutorial();
    const GameDifficulty* difficulties[] = {&GameDifficulty::TUTORIAL, &GameDifficulty::EASY, &GameDifficulty::HARD};
    for (const GameDifficulty* difficulty : difficulties) {
        for (int32_t stars = 0; stars <= 3; ++stars) {
            SCOPED_TRACE(difficulty->name().toUtf8() + " " + std::to_string(stars));
            // A finished tutorial would send the next game to the saved choice, so ended tutorial
            // records are deleted before each tutorial round. The other difficulties switch the
            // tutorial off and save their choice instead.
            gameServices->tutorial = difficulty == &GameDifficulty::TUTORIAL;
            if (difficulty == &GameDifficulty::TUTORIAL)
                model::db::VelmoriaStorage::getInstance().execute(
                    "DELETE FROM game WHERE difficulty_number = 0 AND end_time IS NOT NULL");
            else
                saveChoice(*difficulty);
            steps->clear();
            finished->clear();
            syncs->clear();
            // The dialog counter runs on across all twelve games, so each round compares it with
            // its value at the start.
            const int dialogs = gameServices->resultDialogs;
            auto game = play(100 + stars);
            ASSERT_EQ(&game->getGameDifficulty(), difficulty);
            const auto* result = AbstractVelmoriaGame::GameResult::getGameResultForStartCount(stars);
            game->storeExampleScores(result->getGameResultDefinition());
            game->gameComplete();
            // No frame is stepped between gameComplete() and this check, so the dialog must be
            // requested within that call. The events below travel over the bus and are waited for.
            EXPECT_EQ(gameServices->resultDialogs, dialogs + 1);
            if (difficulty != &GameDifficulty::TUTORIAL) {
                EXPECT_EQ(gameServices->lastStars, stars);
            }
            EXPECT_TRUE(steps->waitFor(harness(), u"victory dialog ready", 100));
            EXPECT_TRUE(finished->waitForCount(harness(), 1, 100));
            EXPECT_TRUE(syncs->waitForCount(harness(), 1, 100));
            EXPECT_EQ(syncs->events()[0]->getUserId(), *user->getId());
            host->dispose();
        }
    }
    EXPECT_EQ(cli("PRAGMA integrity_check;"), "ok\n");
    steps->stop();
    finished->stop();
    syncs->stop();
}

}  // namespace
}  // namespace velmoria::test::test_game

namespace velmoria::test::test_game {
namespace {

// Real pixels: a paused game draws but does not act; resumed, its actions go on.
class GamePixelTest : public FrameworkTest {
protected:
    // The position is taken from the back buffer's size in pixels, not from stage units, so it
    // hits the middle at any scale.
    std::array<uint8_t, 4> centre() {
        auto* g = ruv::backend::Ruv::graphics;
        auto px = harness().readPixels(g->getBackBufferWidth() / 2, g->getBackBufferHeight() / 2, 1, 1);
        return {px[0], px[1], px[2], px[3]};
    }
};

TEST_F(GamePixelTest, PausedGameStopsItsActionsButKeepsDrawing) {
    framework::SeedSource::fix(3);
    auto game = make<ProbeGame>();
    // gameLoaded() reads this flag, so it has to be set before the screen loads. play() is not
    // used because it would make the game visible before the menu pause could be set.
    game->drawRed = true;
    host->show(game);
    ASSERT_TRUE(host->loadScreen());
    // Covered by a menu before it runs: it becomes visible paused.
    game->performScreenVisible();
    game->setMenuPause(true);
    ASSERT_TRUE(game->isScreenPaused());
    host->settle(2);
    const auto paused = centre();
    EXPECT_EQ(paused[0], 255);
    EXPECT_EQ(paused[1], 0);
    host->settle(60);  // a second: the half-second fade would be over
    // Equality over all four channels shows that the fade has not moved at all, while the red
    // itself shows that the paused game is still drawn.
    EXPECT_EQ(centre(), paused);

    game->setMenuPause(false);
    ASSERT_FALSE(game->isScreenPaused());
    // The fade needs about 30 frames at 60 a second, so 120 leaves ample room. Red reaching 0
    // means the picture has become fully transparent.
    ASSERT_TRUE(host->stepUntil([&] { return centre()[0] == 0; }, 120)) << "the fade ends once resumed";
    EXPECT_EQ(centre()[1], 0);
}

}  // namespace
}  // namespace velmoria::test::test_game
