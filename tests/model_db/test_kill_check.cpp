// A kill in the middle of the product's own writes (score commits, game ends, a
// download's import) leaves a sound database, and the start-up check must say so: the
// child process writes through the data-access classes and tells the parent each write
// that came back, the parent kills it with SIGKILL 2 to 60 ms after the first one, then
// runs the check the start runs. No false alarm, no copy, nothing that came back lost. A
// kill inside a transaction that had already written pages to the file leaves a hot
// rollback journal: a check on a read-only connection (which cannot roll it back) called
// that damaged. A kill during the start's own check (held inside SQLite's check, or at
// moments through the hot journal's rollback) leaves the committed rows alone.
//
// CI runs a share of the 200 kills; VELMORIA_FULL_SWEEPS=1 runs all of them.
#include "tests/model_db/DamageSupport.h"
#include "tests/model_db/DbTestSupport.h"
#include "tests/support/TestShare.h"

#include "app/model/db/DamagedDatabase.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace test_kill_check {

using namespace velmoria;
using namespace velmoria::model;
using namespace velmoria::model::db;
using namespace velmoria::test;
using definitions::GameDefinition;
using definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::String;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int SCORES_PER_GAME = 8;
constexpr int KILLS = 200;

void say(int fd, const std::string& line) {
    const std::string l = line + "\n";
    [[maybe_unused]] ssize_t n = ::write(fd, l.data(), l.size());
}

Ref<User> childUser() {
    auto users = UserDAO::selectActiveUsers();
    if (!users.empty()) return users.front();
    return UserDAO::createUser(String(u"Eva"), 9, &definitions::GenderDefinition::FEMALE, String(u"3"), String(u"sig"),
                               String());
}

// What the child writes: the way of each round, in turn.
enum class Writes { SCORES, GAME_ENDS, IMPORTS };

// The child: writes until killed, telling each write that came back; ends by itself
// after a while should the parent be gone.
[[noreturn]] void writeUntilKilled(const std::string& dataFolder, Writes writes, int round, int fd) {
    VelmoriaStorage::init(dataFolder, false);
    DatabaseManager::initializeDatabase();
    auto user = childUser();
    say(fd, "ready");
    const auto until = Clock::now() + std::chrono::seconds(10);
    for (int64_t n = 0; Clock::now() < until; ++n) {
        if (writes == Writes::SCORES) {
            // One commit a score, as the score writer stores them.
            static Ref<Game> game;
            if (!game) game = GameDAO::createGame(user, GameDifficulty::EASY, GameDefinition::SAFE, round, 0);
            const String key = String::fromUtf8("key" + std::to_string(n % 20));
            GameScoreDAO::upsertGameScore(game->getId(), key, String::fromUtf8(std::to_string(n)));
            say(fd, "s " + std::to_string(game->getId()) + " key" + std::to_string(n % 20) + " " + std::to_string(n));
        } else if (writes == Writes::GAME_ENDS) {
            auto game = GameDAO::createGame(user, GameDifficulty::EASY, GameDefinition::RUNES, round, 0);
            GameDAO::startGame(*game);
            for (int k = 0; k < SCORES_PER_GAME; ++k)
                GameDAO::setGameScore(game, String::fromUtf8("score_" + std::to_string(k)), String::fromUtf8(std::to_string(n)));
            if (GameDAO::waitForGameScores(5000) && GameDAO::endGameWithScores(*game))
                say(fd, "e " + std::to_string(game->getId()));
        } else {
            // A downloaded profile of ten games, each with its scores and a pause.
            auto record = make<User>(std::nullopt, String(u"Ota"), 8, &definitions::GenderDefinition::MALE, String(u"4"),
                                     String(u"s"), false, true, true);
            char uuid[40];
            std::snprintf(uuid, sizeof uuid, "0123abcd-%04x-4000-8000-%012llx", round & 0xffff, static_cast<long long>(n));
            record->setUuid(String::fromUtf8(uuid));
            record->setGames(make<User::GameList>());
            for (int g = 0; g < 10; ++g) {
                const int64_t start = 1700000000000 + n * 100000 + g * 1000;
                auto game = make<Game>(0, Ref<User>(), 2, 7, int64_t{42}, start, start + 500, 1, String(u"3.9"), 5,
                                       String(u"3.9"), 5, 1, 1, String(), 1, 1, 2, 9);
                game->getGamePauses()->add(make<GamePause>(0, start + 100, start + 200));
                for (int k = 0; k < SCORES_PER_GAME; ++k)
                    game->getGameScoreMap()->add(
                        make<GameScore>(String::fromUtf8("score_" + std::to_string(k)), String(u"1")));
                record->getGames()->add(game);
            }
            if (UserDAO::importUser(*record)) say(fd, std::string("i ") + uuid);
        }
    }
    std::_Exit(0);
}

// Reads what the child says until the deadline (a full pipe would hold it up).
void drain(int fd, std::string& heard, Clock::time_point until) {
    char buf[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(std::max<int64_t>(0, left))) <= 0) return;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return;
        heard.append(buf, static_cast<size_t>(n));
    }
}

std::vector<std::string> keptCopies(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.find(".damaged-") != std::string::npos || name.find(".mending") != std::string::npos)
            out.push_back(name);
    }
    return out;
}

class KillCheck : public DbTest {
protected:
    // What the start's check must leave of leaveHotJournal(): the committed rows alone.
    void expectRolledBackAndSound(const std::string& folder) {
        EXPECT_EQ(DamagedDatabase::check(dbFile), DamagedDatabase::Verdict::SOUND);
        EXPECT_EQ(DamagedDatabase::Mend::prepare(folder), nullptr);
        EXPECT_TRUE(keptCopies(folder).empty());
        EXPECT_FALSE(fs::exists(dbFile + "-journal"));
        EXPECT_EQ(cli("PRAGMA integrity_check;"), "ok\n");
        EXPECT_EQ(cli("SELECT count(*) FROM game_score;"), std::to_string(SCORES_PER_GAME) + "\n")
            << "what was committed, only";
    }
};

}  // namespace

TEST_F(KillCheck, AKillDuringTheProductsWritesIsNoDamageAndLosesNothingThatCameBack) {
    // On the disk, not in memory: a commit waits for its flushes there, as on a phone,
    // and a kill finds the journal hot far more often.
    const std::string home = fs::temp_directory_path() / ("velmoria-kills-" + std::to_string(::getpid()));
    const std::string folder = home + "/data", file = folder + "/velmoria.db";
    fs::create_directories(folder);
    const int64_t share = runShare();
    const unsigned seed = static_cast<unsigned>(share);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(2, 60);
    int rounds = 0, hot = 0, falseAlarms = 0;
    // What came back, by kind: the latest value of each score, the ended games, the imports.
    std::map<std::pair<int64_t, std::string>, int64_t> scores;
    std::set<int64_t> ended;
    std::set<std::string> imported;
    for (int round = 0; round < KILLS; ++round) {
        const int wait = delay(random);
        if (!inShare(round, 5, share)) continue;
        SCOPED_TRACE("round " + std::to_string(round) + ", " + shareNote(share));
        const Writes writes = static_cast<Writes>(round % 3);
        const ChildWithPipe writer = forkWithPipe([&](int fd) { writeUntilKilled(folder, writes, round, fd); });
        ASSERT_GE(writer.pid, 0);
        const pid_t child = writer.pid;
        std::string heard;
        // Once its first write of the round came back (on a busy disk that takes longer
        // than a kill's delay), a random moment later.
        const auto flowingBy = Clock::now() + std::chrono::seconds(20);
        auto flowing = [&] { return heard.find("ready\n") != std::string::npos && heard.find("ready\n") + 6 < heard.size(); };
        while (!flowing() && Clock::now() < flowingBy)
            drain(writer.fd, heard, std::min(flowingBy, Clock::now() + std::chrono::milliseconds(20)));
        ASSERT_TRUE(flowing()) << "the child never wrote";
        drain(writer.fd, heard, Clock::now() + std::chrono::milliseconds(wait));
        ::kill(child, SIGKILL);
        const int status = waitForChild(child);
        drain(writer.fd, heard, Clock::now());
        ::close(writer.fd);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ++rounds;
        hot += fs::exists(file + "-journal");

        // The start's own check and what it would do.
        const DamagedDatabase::Verdict verdict = DamagedDatabase::check(file);
        falseAlarms += verdict != DamagedDatabase::Verdict::SOUND;
        EXPECT_EQ(verdict, DamagedDatabase::Verdict::SOUND);
        EXPECT_EQ(DamagedDatabase::Mend::prepare(folder), nullptr);
        EXPECT_TRUE(keptCopies(folder).empty());

        std::istringstream lines(heard);
        for (std::string kind; lines >> kind;) {
            if (kind == "s") {
                int64_t game, value;
                std::string key;
                lines >> game >> key >> value;
                auto& latest = scores[{game, key}];
                latest = std::max(latest, value);
            } else if (kind == "e") {
                int64_t game;
                lines >> game;
                ended.insert(game);
            } else if (kind == "i") {
                std::string uuid;
                lines >> uuid;
                imported.insert(uuid);
            }
        }
    }
    // Nothing that came back is lost: every score at least as new, every end, every import.
    for (const auto& [at, value] : scores) {
        const int64_t stored = sqliteCount(file, "SELECT value FROM game_score WHERE game_id = " + std::to_string(at.first) +
                                                       " AND key = '" + at.second + "'");
        EXPECT_GE(stored, value) << "game " << at.first << " " << at.second;
    }
    for (int64_t game : ended)
        EXPECT_EQ(sqliteCount(file, "SELECT count(*) FROM game WHERE end_time IS NOT NULL AND id = " + std::to_string(game)), 1);
    for (const std::string& uuid : imported)
        EXPECT_EQ(sqliteCount(file, "SELECT count(*) FROM game g JOIN user u ON u.id = g.user_id WHERE u.uuid = '" + uuid + "'"),
                  10);
    EXPECT_EQ(sqliteCount(file, "SELECT count(*) FROM game g WHERE end_time IS NOT NULL AND (SELECT count(*) FROM "
                                  "game_score s WHERE s.game_id = g.id) <> " +
                                      std::to_string(SCORES_PER_GAME) + " AND game_number <> " +
                                      std::to_string(GameDefinition::SAFE.number())),
              0)
        << "a finished game without all its scores";
    EXPECT_EQ(falseAlarms, 0);
    EXPECT_GT(rounds, 0);
    EXPECT_FALSE(scores.empty());
    EXPECT_FALSE(ended.empty());
    EXPECT_FALSE(imported.empty());
    std::error_code ec;
    fs::remove_all(home, ec);
    std::cout << "[ kills ] " << rounds << " kills, " << hot << " left a journal, " << falseAlarms << " false alarms\n";
}

// A kill inside a transaction that had written pages to the file leaves its journal hot.
void leaveHotJournal(const std::string& folder) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        VelmoriaStorage::init(folder, false);
        DatabaseManager::initializeDatabase();
        auto game = GameDAO::createGame(childUser(), GameDifficulty::EASY, GameDefinition::SAFE, 1, 0);
        for (int k = 0; k < SCORES_PER_GAME; ++k)
            GameScoreDAO::upsertGameScore(game->getId(), String::fromUtf8("score_" + std::to_string(k)), String(u"7"));
        // A small page cache spills the transaction's pages into the file before its commit.
        VelmoriaStorage::getInstance().execute("PRAGMA cache_size = 5");
        Transaction tx(VelmoriaStorage::getInstance());
        for (int k = 0; k < 2000; ++k)
            GameScoreDAO::upsertGameScore(game->getId(), String::fromUtf8("extra_" + std::to_string(k)),
                                          String::fromUtf8(std::string(200, 'x')));
        ::raise(SIGKILL);
        std::_Exit(0);
    }
    const int status = waitForChild(child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string journal = folder + "/velmoria.db-journal";
    ASSERT_TRUE(fs::exists(journal));
    ASSERT_GT(fs::file_size(journal), 0u);
}

TEST_F(KillCheck, AHotJournalIsRolledBackBeforeTheCheckAndTheFileIsSound) {
    const std::string folder = dir + "/data";
    ASSERT_NO_FATAL_FAILURE(leaveHotJournal(folder));
    expectRolledBackAndSound(folder);
}

// A kill during the start's check on its thread, on a file with a hot journal: once
// held inside SQLite's check, then at moments 0.1 ms apart from the check's start (the
// rollback among them). What the next start's check finds is what was committed.
TEST_F(KillCheck, AKillDuringTheStartsCheckLeavesWhatWasCommitted) {
    const std::string folder = dir + "/data";
    ASSERT_NO_FATAL_FAILURE(leaveHotJournal(folder));
    const std::string file = bytesOf(dbFile), journal = bytesOf(dbFile + "-journal");
    constexpr int MOMENTS = 40;
    int leftHot = 0;
    for (int round = -1; round < MOMENTS; ++round) {
        const bool held = round < 0;
        SCOPED_TRACE(held ? std::string("held in the check") : "killed " + std::to_string(round * 100) + " us in");
        writeBytes(dbFile, file);
        writeBytes(dbFile + "-journal", journal);
        const ChildWithPipe checker = forkWithPipe([&](int fd) {
            if (held)
                DamagedDatabase::setCheckHook([fd](const std::atomic<bool>&) {
                    say(fd, "checking");
                    std::this_thread::sleep_for(std::chrono::seconds(20));
                });
            auto mend = DamagedDatabase::Mend::checking(folder);
            if (!held) say(fd, "checking");
            mend->start();
            mend->waitFor(30000);
            std::_Exit(mend->outcome().damaged ? 1 : 0);
        });
        ASSERT_GE(checker.pid, 0);
        const pid_t child = checker.pid;
        const std::string heard = firstWordOf(checker.fd, 20000);
        ::close(checker.fd);
        if (!held) std::this_thread::sleep_for(std::chrono::microseconds(round * 100));
        ::kill(child, SIGKILL);
        const int status = waitForChild(child);
        ASSERT_EQ(heard, "checking\n");
        if (held) ASSERT_TRUE(WIFSIGNALED(status)) << "the check ended while held";
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the check called the file damaged";
        leftHot += fs::exists(dbFile + "-journal");
        expectRolledBackAndSound(folder);
    }
    std::cout << "[ kills ] " << MOMENTS + 1 << " kills during the check, " << leftHot << " left the journal hot\n";
}

}  // namespace test_kill_check
