// The mend's own failure paths, on a child's database with a damaged leaf page: a mend
// killed with SIGKILL again and again, one whose mending file is damaged between two
// starts, and one that runs out of disk. Each goes on at the next start and ends with
// the same rows as a mend that ran through, one kept copy of the damaged file as it was
// and no mending file; the one out of disk puts the damaged file back to be read as it
// is. A kill during the start's check changes nothing. A mend's cost follows the rows it
// finds, not the counters the file holds. (A mend or a check stopped by a quit:
// test_mend_steps_mt.cpp.)
#include "tests/model_db/MendSupport.h"

#include "app/model/db/DamagedDatabase.h"

#include <chrono>
#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace test_mend_steps {

using namespace velmoria;
using namespace velmoria::model::db;
using namespace velmoria::test;
namespace fs = std::filesystem;


TEST_F(MendSteps, AKilledMendGoesOnAtTheNextStart) {
    int kills = 0;
    for (int start = 0; start < 60; ++start) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            DamagedDatabase::checkAndMend(folder);
            std::_Exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 20 * start));
        ::kill(child, SIGKILL);
        const int status = waitForChild(child);
        if (WIFEXITED(status)) break;
        ++kills;
    }
    EXPECT_GT(kills, 0);
    expectMendedAsThroughOnce();
}

// A kill while the start's check is inside SQLite's check (of the damaged file, or of
// the mending file a stopped mend left) changes no file: the next start mends as one
// that ran through.
TEST_F(MendSteps, AKillDuringTheStartsCheckChangesNothing) {
    for (bool earlierMend : {false, true}) {
        SCOPED_TRACE(earlierMend ? "an earlier mend's file" : "the damaged file");
        startFrom(earlierMend);
        const auto before = filesOf(folder);
        const ChildWithPipe checker = forkWithPipe([&](int fd) {
            DamagedDatabase::setCheckHook([fd](const std::atomic<bool>&) {
                [[maybe_unused]] ssize_t n = ::write(fd, "c", 1);
                std::this_thread::sleep_for(std::chrono::seconds(20));
            });
            auto mend = DamagedDatabase::Mend::checking(folder);
            if (mend) {
                mend->start();
                mend->waitFor(30000);
            }
        });
        ASSERT_GE(checker.pid, 0);
        const bool inCheck = firstWordOf(checker.fd, 20000) == "c";
        ::kill(checker.pid, SIGKILL);
        const int status = waitForChild(checker.pid);
        ::close(checker.fd);
        ASSERT_TRUE(inCheck) << "the child never reached the check";
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_TRUE(filesOf(folder) == before) << "the check changed a file";
        DamagedDatabase::checkAndMend(folder);
        expectMendedAsThroughOnce();
    }
}

TEST_F(MendSteps, AMendingFileDamagedBetweenTwoStartsIsMadeAgain) {
    struct Case {
        const char* what;
        int64_t page;
    } cases[] = {{"its schema page", 1}, {"a page of its rows", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startFrom(true);
        std::string half = bytesOf(dbFile + ".mending");
        ASSERT_GT(half.size(), static_cast<size_t>(c.page * PAGE));
        garblePage(half, c.page, 3);
        writeBytes(dbFile + ".mending", half);
        DamagedDatabase::checkAndMend(folder);
        expectMendedAsThroughOnce();
    }
}

// A kill between the mend's two renames leaves the damaged file's journal beside the
// missing database: it goes with the kept copy, never rolled back over the mended file.
TEST_F(MendSteps, AJournalLeftBesideTheMissingFileGoesWithTheKeptCopy) {
    beginAndStop();
    // A hot journal of the file as it was: a transaction over its games, killed.
    const std::string other = dir + "/other.db";
    writeBytes(other, damaged().bytes);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(other.c_str(), &db);
        sqlite3_exec(db, "PRAGMA cache_size = 5; BEGIN; UPDATE game SET random_seed = random_seed + 1;", nullptr,
                     nullptr, nullptr);
        ::raise(SIGKILL);
        std::_Exit(0);
    }
    waitForChild(child);
    ASSERT_GT(fs::file_size(other + "-journal"), 0u);
    fs::copy_file(other + "-journal", dbFile + "-journal");
    DamagedDatabase::checkAndMend(folder);
    EXPECT_FALSE(fs::exists(dbFile + "-journal"));
    EXPECT_EQ(cli("PRAGMA integrity_check;"), "ok\n");
    EXPECT_TRUE(contentOf(dbFile) == damaged().mended);
}

// Out of disk (a file size limit the mend's writes run into): the damaged file goes back
// in its place to be read as it is, nothing else stays, and the next start mends it.
TEST_F(MendSteps, AMendOutOfDiskPutsTheFileBackForTheNextStart) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{200 * 1024, 200 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const auto outcome = DamagedDatabase::checkAndMend(folder);
        std::_Exit(outcome.damaged && !outcome.mended && !outcome.stopped ? 0 : 1);
    }
    const int status = waitForChild(child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the mend did not fail as out of disk";
    EXPECT_TRUE(leftOver(folder).empty());
    EXPECT_TRUE(bytesOf(dbFile) == damaged().bytes) << "the damaged file is back as it was";
    DamagedDatabase::checkAndMend(folder);
    expectMendedAsThroughOnce();
}

// Counters far above the rows (9,000,000,000): the mend reads pages and rows, not ids,
// and the next ids go on above the counter.
TEST_F(MendSteps, HugeCountersCostTheMendNothing) {
    ASSERT_EQ(cli("UPDATE sqlite_sequence SET seq = 9000000000 WHERE name = 'game';"), "");
    const auto outcome = DamagedDatabase::checkAndMend(folder);
    ASSERT_TRUE(outcome.mended);
    open();
    auto user = UserDAO::selectUser(1);
    ASSERT_NE(user, nullptr);
    auto game = GameDAO::createGame(user, model::definitions::GameDifficulty::EASY,
                                    model::definitions::GameDefinition::SAFE, 1, 0);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getId(), 9000000001);
    GameDAO::stopScoreWriter();
}

}  // namespace test_mend_steps
