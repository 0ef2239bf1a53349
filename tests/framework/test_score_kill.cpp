// A process killed in the middle of score writes leaves a sound database: the child
// writes through the one writer until the parent kills it, then the sqlite3 tool
// checks the file. A child that plays whole games is killed at random moments: no game
// it finished lacks one of its scores.
#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/model/db/DatabaseManager.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/definitions/GenderDefinition.h"
#include "tests/framework/framework_test_support.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace velmoria::test {
namespace {

[[noreturn]] void writeUntilKilled(const std::string& dataDir) {
    using namespace model::db;
    VelmoriaStorage::init(dataDir, false);
    DatabaseManager::initializeDatabase();
    auto user = UserDAO::createUser(String(u"Eva"), 9, &model::definitions::GenderDefinition::FEMALE, String(u"3"),
                                    String(u"sig"), String());
    auto game = GameDAO::createGame(user, model::definitions::GameDifficulty::EASY,
                                    model::definitions::GameDefinition::IN_THE_DARKNESS, 1, 0);
    for (int64_t i = 0;; ++i) {
        GameDAO::setGameScore(game, String::fromUtf8("key" + std::to_string(i % 50)), String::fromUtf8(std::to_string(i)));
        if (i % 64 == 0) GameDAO::waitForGameScores(1000);
    }
}

TEST(ScoreKill, DatabaseIsSoundAfterSigkillMidWrites) {
    std::string dir = std::filesystem::temp_directory_path() / ("velmoria-kill-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir + "/data");
    const std::string file = dir + "/data/velmoria.db";
    for (int round = 0; round < 3; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) writeUntilKilled(dir + "/data");
        // Kill it once writes are flowing, at a different moment each round.
        bool flowing = false;
        for (int i = 0; i < 500 && !flowing; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            flowing = sqlite(file, "SELECT count(*) >= 50 FROM game_score;") == "1\n";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 37 * round));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(flowing);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_EQ(sqlite(file, "PRAGMA integrity_check;"), "ok\n") << round;
        EXPECT_EQ(sqlite(file, "SELECT count(*) FROM game_score WHERE CAST(value AS INTEGER) || '' <> value;"), "0\n");
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

constexpr int SCORES_PER_GAME = 8;

// Plays games one after another as a game does: start, its scores through the writer,
// then the end through the game's own ending. Stops on its own after a while, should
// the parent be gone.
[[noreturn]] void playUntilKilled(const std::string& dataDir) {
    using namespace model::db;
    VelmoriaStorage::init(dataDir, false);
    DatabaseManager::initializeDatabase();
    auto user = UserDAO::createUser(String(u"Eva"), 9, &model::definitions::GenderDefinition::FEMALE, String(u"3"),
                                    String(u"sig"), String());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int64_t n = 0; std::chrono::steady_clock::now() < until; ++n) {
        auto game = GameDAO::createGame(user, model::definitions::GameDifficulty::EASY,
                                        model::definitions::GameDefinition::IN_THE_DARKNESS, 1, 0);
        GameDAO::startGame(*game);
        for (int k = 0; k < SCORES_PER_GAME; ++k)
            GameDAO::setGameScore(game, String::fromUtf8("score_" + std::to_string(k)), String::fromUtf8(std::to_string(n)));
        framework::AbstractVelmoriaGame::storeGameEnd(*game, [] { return GameDAO::waitForGameScores(5000); });
    }
    std::_Exit(0);
}

TEST(ScoreKill, AFinishedGameHasAllItsScoresAfterSigkill) {
    std::string dir = std::filesystem::temp_directory_path() / ("velmoria-kill-games-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir + "/data");
    const std::string file = dir + "/data/velmoria.db";
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pause(0, 40);
    const std::string finished = "SELECT count(*) FROM game WHERE end_time IS NOT NULL;";
    const std::string lacking = "SELECT count(*) FROM game g WHERE end_time IS NOT NULL AND "
                                "(SELECT count(*) FROM game_score s WHERE s.game_id = g.id) <> " +
                                std::to_string(SCORES_PER_GAME) + ";";
    int before = 0;
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) playUntilKilled(dir + "/data");
        // Once this run has finished a game, a random moment later.
        bool playing = false;
        for (int i = 0; i < 500 && !playing; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::string count = sqlite(file, finished);
            playing = !count.empty() && std::atoi(count.c_str()) > before;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(playing) << round;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_EQ(sqlite(file, "PRAGMA integrity_check;"), "ok\n") << round;
        EXPECT_EQ(sqlite(file, lacking), "0\n") << "round " << round << ", seed " << seed;
        before = std::atoi(sqlite(file, finished).c_str());
    }
    EXPECT_GT(before, 12);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace velmoria::test
