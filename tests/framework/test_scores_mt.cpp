// Score writes through the one writer while a game ends, the end's time limit, and
// the bus handlers (menu pause, dialogs, sound mute) racing screen music on the main thread.
#include "app/model/db/GameDAO.h"
#include "tests/framework/framework_test_support.h"
#include "tests/support/ErrorLines.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <thread>
#include <vector>

namespace velmoria::test {
namespace {

class ScoresTest : public FrameworkTest {
protected:
    Ref<ProbeGame> play() {
        framework::SeedSource::fix(7);
        auto game = make<ProbeGame>();
        EXPECT_TRUE(host->showVisible(game));
        return game;
    }
    std::string cli(const std::string& sql) { return sqlite(host->databaseFile(), sql); }
};

// The error lines logged since the last call that start with `prefix`; every line must
// start with one of `prefixes`.
std::vector<size_t> countLines(const std::vector<std::string>& prefixes) {
    std::vector<size_t> counts(prefixes.size());
    for (const std::string& line : takeErrorLines()) {
        size_t i = 0;
        while (i < prefixes.size() && line.rfind(prefixes[i], 0) != 0) ++i;
        if (i < prefixes.size()) ++counts[i];
        else ADD_FAILURE() << "unexpected: " << line;
    }
    return counts;
}

TEST_F(ScoresTest, ManyWritesOfOneKeyThenCompleteStoresTheLast) {
    auto game = play();
    for (int32_t i = 0; i < 2000; ++i) {
        game->setGameScore(u"errors_count", i);
        game->setGameScore(u"other", std::to_string(i % 7).c_str());
        ASSERT_EQ(game->getGameScoreInteger(u"errors_count", -1), std::optional<int32_t>(i)) << "a getter sees the value just set";
    }
    game->gameComplete();
    EXPECT_EQ(&game->getGamePhase(), &AbstractVelmoriaGame::GamePhase::FINISHED);
    EXPECT_TRUE(model::db::GameDAO::isGameScoreActual()) << "the end waits for every write";
    EXPECT_EQ(cli("SELECT key || '=' || value FROM game_score ORDER BY key;"), "errors_count=1999\nother=4\n");
    EXPECT_EQ(cli("PRAGMA integrity_check;"), "ok\n");
    EXPECT_TRUE(host->services().reports().empty());
}

TEST_F(ScoresTest, AStuckWriterHoldsTheWaitOnlyToItsLimit) {
    auto game = play();
    AbstractVelmoriaGame::setScoreWaitLimit(200);
    std::mutex m;
    std::condition_variable cv;
    bool holding = false, release = false;
    // Holds the storage so the writer cannot store.
    std::thread blocker([&] {
        std::lock_guard storage(model::db::VelmoriaStorage::getInstance().lock());
        std::unique_lock lk(m);
        holding = true;
        cv.notify_all();
        cv.wait_for(lk, std::chrono::seconds(10), [&] { return release; });
    });
    {
        std::unique_lock lk(m);
        ASSERT_TRUE(cv.wait_for(lk, std::chrono::seconds(10), [&] { return holding; }));
    }
    game->setGameScore(u"errors_count", int32_t{5});
    const auto start = std::chrono::steady_clock::now();
    const bool stored = game->waitForActualGameScore();
    const auto waited = std::chrono::steady_clock::now() - start;
    {
        std::lock_guard lk(m);
        release = true;
    }
    cv.notify_all();
    blocker.join();
    EXPECT_FALSE(stored);
    EXPECT_LT(waited, std::chrono::seconds(5));
    ASSERT_EQ(host->services().reports().size(), 1u);
    const std::string report = host->services().reports()[0].toUtf8();
    const size_t after = report.find("Game scores not stored after ");
    ASSERT_NE(after, std::string::npos) << report;
    // The time waited, by the real clock (the frames' clock stands still meanwhile).
    EXPECT_GE(std::atoll(report.c_str() + after + 29), 200) << report;
    EXPECT_EQ(countLines({"[error] DaZozUvodudadGame: Game scores not stored after "}), std::vector<size_t>{1});

    // Released, the end goes through with the score stored.
    AbstractVelmoriaGame::setScoreWaitLimit(AbstractVelmoriaGame::DEFAULT_SCORE_WAIT_LIMIT_MS);
    game->gameComplete();
    EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'errors_count';"), "5\n");
}

// The game still ends for the child, but a game without its scores is not stored as
// finished: the child is told it was not saved.
TEST_F(ScoresTest, AFailingWriteNeverHoldsTheEnd) {
    auto game = play();
    model::db::VelmoriaStorage::getInstance().execute("DROP TABLE game_score");
    for (int32_t i = 0; i < 20; ++i) game->setGameScore(u"errors_count", i);
    const int before = gameServices->resultDialogs;
    game->gameComplete();
    EXPECT_TRUE(model::db::GameDAO::isGameScoreActual());
    EXPECT_EQ(&game->getGamePhase(), &AbstractVelmoriaGame::GamePhase::FINISHED);
    EXPECT_EQ(gameServices->resultDialogs, before + 1);
    EXPECT_EQ(cli("SELECT end_time IS NULL FROM game;"), "1\n");
    EXPECT_EQ(host->services().notices(), std::vector<ruv::String>{ruv::String(AbstractVelmoriaGame::GAME_NOT_SAVED_TEXT)});
    // Each failed write, the end and the unsaved game are said.
    EXPECT_EQ(countLines({"[error] GameScoreDAO: Cannot store game score for game id: 1",
                          "[error] Game: Cannot store the end of game id 1 with its scores; it stays unfinished",
                          "[error] DaZozUvodudadGame: [DB] Game not saved, its record stays unfinished: GAME[id: 1,"}),
              (std::vector<size_t>{20, 1, 1}));
}

TEST_F(ScoresTest, HandlersPostWhileMusicIsPlayedAndDisposed) {
    auto game = play();
    auto& bus = shell::bus::ApplicationBus::getInstance();
    std::atomic<bool> done{false};
    std::thread publisher([&] {
        for (int i = 0; i < 300 && !done; ++i) {
            bus.publishAsync(menuPauseEvent(i % 2 == 0));
            bus.publishAsync(make<shell::VelmoriaSettings::SoundMuteEvent>(i % 3 == 0));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        bus.publishAsync(menuPauseEvent(false));
    });
    std::vector<Ref<FakeMusic>> musics;
    for (int frame = 0; frame < 200; ++frame) {
        auto music = make<FakeMusic>();
        musics.push_back(music);
        game->playPreloaderSpeech(music);  // disposes the one before
        // Dialogs count on the main thread, as the toolkit's do; the game hears them
        // from a dispatcher.
        bus.publishAsync(make<ui::DialogVisibleEvent>(frame % 2 == 0));
        host->step();
    }
    publisher.join();
    done = true;
    ASSERT_TRUE(host->stepUntil([&] { return !game->isScreenPaused(); }, 300));
    host->settle(20);
    EXPECT_FALSE(game->isScreenPaused());
    for (size_t i = 0; i + 1 < musics.size(); ++i) EXPECT_EQ(musics[i]->disposed.load(), 1);
    EXPECT_EQ(game->getOpenMusicCount(), 1u);
}

}  // namespace
}  // namespace velmoria::test
