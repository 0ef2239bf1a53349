// Where threads meet on the one connection: a block is its own thread's alone, new ids
// are the inserting thread's own, and one key written from several threads ends at
// the value the record holds.
#include "tests/model_db/DbTestSupport.h"

#include "app/model/db/AvatarAndScreenDAO.h"
#include "app/model/db/UserDAO.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>

namespace test_storage_mt {

using namespace ruv;
using namespace velmoria;
using namespace velmoria::model;
using namespace velmoria::model::db;
using namespace velmoria::model::definitions;

namespace {

// A one-shot signal with a time limit on every wait.
class Latch {
public:
    // The flag stays set, so a thread that comes to wait after the opening goes straight on and no
    // signal can be missed.
    void open() {
        std::lock_guard lk(m_);
        open_ = true;
        cv_.notify_all();
    }
    bool wait() {
        std::unique_lock lk(m_);
        // The condition is checked again after every wake-up, and false means that ten seconds
        // passed. The callers ignore the result, so a thread that never signals leads to a failed
        // check, not to an endless wait here.
        return cv_.wait_for(lk, std::chrono::seconds(10), [&] { return open_; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

}  // namespace

using Threads = velmoria::test::DaoTest;

// Thread A holds a block open while B writes, then rolls back. B's row must not be drawn into A's
// transaction, although both use the same connection.
TEST_F(Threads, ARolledBackBlockTakesNoOtherThreadsWrite) {
    Latch opened, bWaiting;
    std::thread a([&] {
        auto& s = storage();
        Transaction tx(s);
        s.execute("INSERT INTO screen (user_id, screen_name, time) VALUES (1, 'A', 1)");
        opened.open();
        bWaiting.wait();
        // B's insert is under way while the block is still open.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The pause before this makes it likely that B has reached its insert, but the result must
        // be the same if it has not.
        tx.rollback();
    });
    std::thread b([&] {
        opened.wait();
        // The signal comes before the write, because the write may have to wait for A's block to
        // end; given afterwards, it would leave A waiting out the full time limit.
        bWaiting.open();
        ScreenDAO::setScreenVisitTime(1, u"B", 2);
    });
    a.join();
    b.join();
    // 'A' is gone with its block and 'B' is there. Had B's insert run inside A's block, the table
    // would be empty.
    EXPECT_EQ(cli("SELECT screen_name FROM screen;"), "B\n");
    EXPECT_TRUE(storage().getAutoCommit());
    EXPECT_EQ(storage().getAutoCommitBlocks(), 0);
}

// Six threads run the same reads and writes at once: each reads its own rows back
// through the shared kept statements, never another thread's binding or row.
TEST_F(Threads, TheKeptStatementsServeEveryThreadItsOwnRows) {
    constexpr int THREADS = 6, ROUNDS = 40;
    std::vector<Ref<User>> users;
    // The users are created one after another before the threads start, so their ids rise with the
    // thread number; the last check below relies on this.
    for (int t = 0; t < THREADS; ++t) users.push_back(newUser((t % 2) ? u"Odd" : u"Even"));
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            const auto& user = users[static_cast<size_t>(t)];
            for (int i = 0; i < ROUNDS; ++i) {
                // The seed carries its thread: round 5 of thread 2 gives 2005. Rounds stay below
                // 1000, so no two threads make the same seed.
                const int64_t seed = t * 1000 + i;
                auto game = GameDAO::createGame(user, GameDifficulty::EASY, GameDefinition::SAFE, seed, 3);
                auto back = GameDAO::getGameForId(game->getId());
                // The row is read back by id and compared with what this thread wrote, so a
                // binding or row of another thread shows as a wrong seed or user.
                if (!back || back->getRandomSeed() != seed || back->getUser()->getId() != user->getId()) ++wrong;
                auto self = UserDAO::selectUser(*user->getId());
                if (!self || self->getName() != user->getName()) ++wrong;
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(cli("SELECT count(DISTINCT random_seed) FROM game;"), std::to_string(THREADS * ROUNDS) + "\n");
    // The seed divided by 1000 is the thread number, and so is the count of users with a smaller
    // id: seed 2005 gives 2, and the user of thread 2 has two before it. A game stored for another
    // user breaks the match.
    EXPECT_EQ(cli("SELECT count(*) FROM game g WHERE g.random_seed / 1000 != (SELECT count(*) FROM user u WHERE u.id < g.user_id);"),
              "0\n")
        << "each thread's games are its own user's";
}

// Both threads insert games and pauses at the same time. A new id taken from the connection after
// the other thread's insert would belong to the wrong game, and the pause written next would hang
// on it.
TEST_F(Threads, NewGamesKeepTheirOwnIdsWhileAProfileIsImported) {
    auto child = newUser(u"Child");
    auto record = make<User>(std::nullopt, String(u"Far"), 8, &GenderDefinition::MALE, String(u"4"), String(u"s"), false, true, true);
    record->setUuid(u"0123abcd-0000-4000-8000-000000000003");
    record->setGames(make<User::GameList>());
    for (int i = 1; i <= 150; ++i) {
        // The imported games have number 5 and the ones created below have number 10, so the rows
        // of the two threads can be told apart. The id 0 and the null user are placeholders until
        // the import stores them.
        auto g = make<Game>(0, Ref<User>(), 1, 5, int64_t{1}, int64_t{i * 1000}, int64_t{i * 1000 + 500}, 1, String(u"v"),
                            1, String(u"v"), 1, 1, 1, String(), 1, 1, 1, 8);
        g->getGamePauses()->add(make<GamePause>(0, int64_t{i * 1000 + 10}, int64_t{i * 1000 + 20}));
        g->getGameScoreMap()->add(make<GameScore>(String(u"score_total"), String(u"1")));
        record->getGames()->add(g);
    }
    Latch go;
    std::optional<int64_t> imported;
    std::thread importer([&] {
        // The import waits until everything is prepared, so that it starts together with the loop
        // below.
        go.wait();
        imported = UserDAO::importUser(*record);
    });
    std::vector<Ref<Game>> created;
    go.open();
    for (int i = 0; i < 60; ++i) {
        auto g = GameDAO::createGame(child, GameDifficulty::MEDIUM, GameDefinition::SAFE, i, 0);
        ASSERT_TRUE(g);
        // The pause is stored under the id the game has just been given, so a wrong id shows in
        // the joined count below.
        GameDAO::pauseGame(*g);
        created.push_back(g);
    }
    importer.join();
    // The importer writes this value without a lock; it may be read only after the join.
    ASSERT_TRUE(imported);
    for (const auto& g : created) {
        // The objects are checked as well as the rows, since a game read back by a wrong id would
        // carry the imported number and difficulty.
        EXPECT_EQ(g->getUser()->getId(), child->getId());
        EXPECT_EQ(g->getGameNumber(), GameDefinition::SAFE.number());
        EXPECT_EQ(g->getGameDifficulty(), 2);
    }
    EXPECT_EQ(cli("SELECT count(*) FROM game WHERE user_id = " + std::to_string(*child->getId()) + " AND game_number = 10;"), "60\n");
    EXPECT_EQ(cli("SELECT count(*) FROM game_pauses p JOIN game g ON g.id = p.game_id WHERE g.user_id = " +
                  std::to_string(*child->getId()) + ";"),
              "60\n")
        << "every pause links to its own game";
    EXPECT_EQ(cli("SELECT count(*) FROM game WHERE user_id = " + std::to_string(*imported) + ";"), "150\n");
}

// Which thread writes last is not fixed, so no particular value is expected: what is stored must
// equal what the game holds in memory once the queue is empty.
TEST_F(Threads, OneKeyFromSeveralThreadsEndsAtTheRecordsValue) {
    auto game = GameDAO::createGame(newUser(), GameDifficulty::EASY, GameDefinition::SAFE, 7, 3);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) GameDAO::setGameScore(game, u"score_count", String(std::to_string(t * 1000 + i)));
        });
    // Meanwhile a block on this thread rolls back: the writes are not its own.
    {
        Transaction tx(storage());
        storage().execute("INSERT INTO screen (user_id, screen_name, time) VALUES (1, 'X', 1)");
        // The block is held open for a while so that score writes arrive during it; they must
        // survive the rollback.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        tx.rollback();
    }
    // The writers must end before the wait for the scores, or they could queue more after it had
    // returned.
    for (auto& w : writers) w.join();
    ASSERT_TRUE(GameDAO::waitForGameScores(20000));
    EXPECT_TRUE(GameDAO::isGameScoreActual());
    ASSERT_EQ(game->getGameScoreMap()->size, 1);
    String last = game->getGameScore(u"score_count")->getValue();
    // The query has no condition, so it also proves that 400 writes of one key left a single row.
    EXPECT_EQ(cli("SELECT value FROM game_score;"), last.toUtf8() + "\n");
    EXPECT_EQ(cli("SELECT count(*) FROM screen;"), "0\n");
}

TEST_F(Threads, AGameCreatedInTheMiddleOfAnImportGetsItsOwnRow) {
    auto child = newUser(u"Child");
    auto record = make<User>(std::nullopt, String(u"Far"), 8, &GenderDefinition::MALE, String(u"4"), String(u"s"), false, true, true);
    record->setUuid(u"0123abcd-0000-4000-8000-000000000004");
    record->setGames(make<User::GameList>());
    // A long import keeps the storage busy for long enough to be caught at work by the hook below.
    for (int i = 1; i <= 300; ++i)
        record->getGames()->add(make<Game>(0, Ref<User>(), 1, 5, int64_t{1}, int64_t{i * 1000}, int64_t{i * 1000 + 500}, 1,
                                           String(u"v"), 1, String(u"v"), 1, 1, 1, String(), 1, 1, 1, 8));
    std::thread importer;
    // A plain bool is enough, because the hook that sets it runs on this same thread.
    bool importRunning = false;
    // The hook runs on the creating thread just before its insert: it lets the import
    // get into its block first.
    GameDAO::setBuildFactsProvider([&] {
        // The import starts only here, when createGame is already under way, so the two are sure
        // to meet.
        importer = std::thread([&] { UserDAO::importUser(*record); });
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until && !importRunning) {
            // A lock that cannot be taken means the import holds it and is at work; one that can
            // be is given back at once, so the import can get in. This needs createGame to call
            // the hook without holding the storage itself, or the import could never start its
            // block.
            if (storage().lock().try_lock())
                storage().lock().unlock();
            else
                importRunning = true;
        }
        return GameBuildFacts();
    });
    auto game = GameDAO::createGame(child, GameDifficulty::HARD, GameDefinition::RUNES, 1, 0);
    // The hook refers to this test's local variables, so it must be removed before they go.
    GameDAO::setBuildFactsProvider(nullptr);
    importer.join();
    // Without this the test could pass with the import never having overlapped the creation.
    EXPECT_TRUE(importRunning);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->getUser()->getId(), child->getId());
    EXPECT_EQ(game->getGameNumber(), GameDefinition::RUNES.number());
    // All the imported games are there, and the created one has not been stored with their number.
    EXPECT_EQ(cli("SELECT count(*) FROM game WHERE game_number = 5;"), "300\n");
}

}  // namespace test_storage_mt
