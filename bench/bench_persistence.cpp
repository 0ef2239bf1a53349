// Reading a child's finished games (with user, pauses and scores) and every trophy
// answer, and importing a downloaded profile, against a bare SQLite loop that reads
// the same rows.
#include "app/model/db/AvatarAndScreenDAO.h"
#include "app/model/db/DatabaseManager.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/TrophyRules.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "engine/utils/lang/Numbers.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <string>

using namespace ruv;
using namespace velmoria::model;
using namespace velmoria::model::db;
using namespace velmoria::model::definitions;

namespace {

constexpr int GAMES = 3000;

// On Linux /dev/shm is held in memory, so disk latency largely stays out of the timings; /tmp is
// used where it does not exist.
std::string folder(const char* name) {
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    return base + "/velmoria-bench-" + name;
}

// Builds the child in memory without touching the database. The record has no id; importUser
// returns the one it is stored under.
Ref<User> profile(int games) {
    auto record = make<User>(std::nullopt, String(u"Bench"), 9, &GenderDefinition::FEMALE, String(u"3"), String(u"s"),
                             false, true, true);
    record->setUuid(u"0123abcd-0000-4000-8000-000000000001");
    record->setGames(make<User::GameList>());
    for (int i = 0; i < games; ++i) {
        // Games start 600,000 apart and last 300,000, so none overlaps the next. The two cycling
        // numbers below have periods 4 and 13, so a pair repeats only after 52 games; i = 13 gives
        // 2 and 1.
        int64_t start = 1700000000000 + int64_t(i) * 600000;
        auto g = make<Game>(0, Ref<User>(), 1 + i % 4, 1 + i % 13, int64_t{i}, start, start + 300000, 1,
                            String(u"3.9"), 1, String(u"3.9"), 1, 1, 1, String(), 1, 1, 1, 9);
        // Each game gets two separate pauses inside its span and three scores, so 3,000 games
        // bring 6,000 pauses and 9,000 score rows.
        g->getGamePauses()->add(make<GamePause>(0, start + 1000, start + 2000));
        g->getGamePauses()->add(make<GamePause>(0, start + 3000, start + 4000));
        g->getGameScoreMap()->add(make<GameScore>(String(u"score_total"), String(u"3")));
        g->getGameScoreMap()->add(make<GameScore>(String(u"score_count"), String(u"2")));
        g->getGameScoreMap()->add(make<GameScore>(String(u"move_count"), String(u"30")));
        record->getGames()->add(g);
    }
    return record;
}

// A database holding one child with GAMES finished games, opened by the storage.
struct Filled {
    // Opens the storage that the DAOs reach through static calls, so two Filled objects must not
    // exist at the same time.
    Filled(bool indexes) {
        dir = folder(indexes ? "indexed" : "plain");
        // Clears what an interrupted run may have left, so the import starts on an empty database.
        std::filesystem::remove_all(dir);
        VelmoriaStorage::init(dir, false);
        DatabaseManager::initializeDatabase();
        // The indexes are dropped before the import, so the plain variant never has them while
        // rows are written or read.
        if (!indexes)
            for (const char* i : {"game_pauses_game_id", "game_user_start", "screen_user_time"})
                VelmoriaStorage::getInstance().execute(std::string("DROP INDEX ") + i);
        userId = *UserDAO::importUser(*profile(GAMES));
        // Reads the child back from the database, so the trophy checks work on a stored user with
        // an id and not on the record from profile().
        user = UserDAO::selectUser(userId);
    }
    ~Filled() {
        // The storage is closed first, then its files are deleted.
        VelmoriaStorage::dispose();
        std::filesystem::remove_all(dir);
    }
    std::string dir;
    int64_t userId = 0;
    Ref<User> user;
};

// The finished games alone, as records with user, pauses and scores.
void readGames(benchmark::State& state) {
    Filled db(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(GameDAO::selectUserGamesForRankManager(db.userId, 1).size());
    state.SetItemsProcessed(state.iterations() * GAMES);
}

void readGamesAndTrophies(benchmark::State& state) {
    Filled db(state.range(0) != 0);
    GameTrophy::NumberOfTimesFinished finished;
    GameTrophy::ThreeStarsReceived stars;
    UserTrophy::AllGamesInOneDay oneDay;
    UserTrophy::AllStarsGame allStars;
    UserTrophy::ConsecutivelyGamePlayed consecutive;
    for (auto _ : state) {
        auto games = GameDAO::selectUserGamesForRankManager(db.userId, 1);
        benchmark::DoNotOptimize(games.size());
        // Collects every answer so that none of the checks can be optimised away; the total itself
        // has no meaning.
        int held = 0;
        for (const GameDefinition* g : GameDefinition::values()) {
            for (int limit : {1, 5, 10}) held += finished.hasGameTrophy(*db.user, limit, g->number());
            for (int limit : {2, 3, 4}) held += stars.hasGameTrophy(*db.user, limit, g->number());
        }
        for (int limit : {3, 5, 8}) held += consecutive.hasGameTrophy(*db.user, limit);
        held += oneDay.hasGameTrophy(*db.user, 0);
        for (int limit : {2, 3}) held += allStars.hasGameTrophy(*db.user, limit);
        benchmark::DoNotOptimize(held);
    }
    state.SetItemsProcessed(state.iterations() * GAMES);
}

// The small reads a screen makes as it opens: the child, a game by id, the children
// list, a difficulty setting, whether a tutorial is due and a trophy count, on a database of one child's games.
void commonReads(benchmark::State& state) {
    Filled db(true);
    // front() needs at least one game, which the import of GAMES games provides.
    const int64_t gameId = GameDAO::selectUserGamesForRankManager(db.userId, 1).front()->getId();
    GameTrophy::NumberOfTimesFinished finished;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UserDAO::selectUser(db.userId).get());
        benchmark::DoNotOptimize(GameDAO::getGameForId(gameId).get());
        benchmark::DoNotOptimize(UserDAO::selectActiveUsers().size());
        benchmark::DoNotOptimize(UserDifficultySettingsDAO::getUserSettingsByGame(db.userId, GameDefinition::ROBBERY.number()));
        benchmark::DoNotOptimize(UserDAO::isTutorialForGameDefinition(GameDefinition::ROBBERY.number(), *db.user));
        benchmark::DoNotOptimize(finished.hasGameTrophy(*db.user, 1, GameDefinition::ROBBERY.number()));
    }
    // One item per read: the loop makes six, so a read added to or taken from it must change this
    // factor.
    state.SetItemsProcessed(state.iterations() * 6);
}

// The same rows through the C API: each game, then its pauses and its scores.
void bareSqliteLoop(benchmark::State& state) {
    Filled db(state.range(0) != 0);
    std::string path = db.dir + "/velmoria.db";
    sqlite3* c = nullptr;
    // A second, read-only connection to the file the storage already has open. It is closed at the
    // end of the function, before db's destructor deletes the directory.
    sqlite3_open_v2(path.c_str(), &c, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt *games = nullptr, *pauses = nullptr, *scores = nullptr;
        // The three statements are prepared once per pass, inside the timing, and the inner two
        // are then reused for each game: 3,000 games take 6,000 inner queries but only three
        // prepares.
        sqlite3_prepare_v2(c, "SELECT id, start_time, end_time FROM game WHERE user_id = ? AND end_time IS NOT NULL", -1, &games, nullptr);
        sqlite3_prepare_v2(c, "SELECT id, start_time, end_time FROM game_pause WHERE id IN (SELECT game_pause_id FROM game_pauses WHERE game_id = ?)", -1, &pauses, nullptr);
        sqlite3_prepare_v2(c, "SELECT key, value FROM game_score WHERE game_id = ?", -1, &scores, nullptr);
        sqlite3_bind_int64(games, 1, db.userId);
        int64_t sum = 0;
        while (sqlite3_step(games) == SQLITE_ROW) {
            int64_t id = sqlite3_column_int64(games, 0);
            for (sqlite3_stmt* s : {pauses, scores}) {
                // A statement that has been stepped must be reset before it is bound again;
                // otherwise SQLite refuses the new value and the old game's id would stay in
                // place.
                sqlite3_reset(s);
                sqlite3_bind_int64(s, 1, id);
                while (sqlite3_step(s) == SQLITE_ROW) sum += sqlite3_column_bytes(s, 1);
            }
        }
        sqlite3_finalize(games);
        sqlite3_finalize(pauses);
        sqlite3_finalize(scores);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(c);
    state.SetItemsProcessed(state.iterations() * GAMES);
}

void importProfile(benchmark::State& state) {
    auto record = profile(1000);
    std::string dir = folder("import");
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration imports into a new, empty database, since the same record with the same
        // uuid is used every time. Only the import itself is timed.
        std::filesystem::remove_all(dir);
        VelmoriaStorage::init(dir, false);
        DatabaseManager::initializeDatabase();
        state.ResumeTiming();
        benchmark::DoNotOptimize(UserDAO::importUser(*record));
        state.PauseTiming();
        VelmoriaStorage::dispose();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
    // The 1000 must match the number of games given to profile() above.
    state.SetItemsProcessed(state.iterations() * 1000);
}

// A main-thread write (a screen visit) while profiles are imported on another thread:
// the write waits for the import's block.
void writeDuringImport(benchmark::State& state) {
    auto record = profile(1000);
    std::string dir = folder("contended");
    std::filesystem::remove_all(dir);
    VelmoriaStorage::init(dir, false);
    DatabaseManager::initializeDatabase();
    // Atomic because this thread sets it while the importer reads it. The importer looks at it
    // only between imports, so the join below waits for the current import to finish.
    std::atomic<bool> stop{false};
    std::thread importer([&] {
        int n = 0;
        while (!stop) {
            // A new uuid each round makes each import a different child. Starting from
            // 100000000000 keeps the last group at twelve digits: n = 5 gives 100000000005. Only
            // the importer touches the record while it runs.
            record->setUuid(String(std::string("0123abcd-0000-4000-8000-") + std::to_string(100000000000 + n++)));
            UserDAO::importUser(*record);
        }
    });
    for (auto _ : state) ScreenDAO::setScreenVisitTime(1, u"cz.pelnor.velmoria.Office", 1);
    stop = true;
    // The importer must have ended before the storage it writes to is disposed of.
    importer.join();
    VelmoriaStorage::dispose();
    std::filesystem::remove_all(dir);
}

}  // namespace

// The end of a game: 100 score writes queued, then the wait for the writer to store
// them all (what gameComplete waits for), on a database file on disk.
void gameCompleteScoreWait(benchmark::State& state) {
    // Does not go through folder(), which prefers memory-backed /dev/shm.
    const std::string dir = (std::filesystem::temp_directory_path() / "velmoria-bench-scores").string();
    std::filesystem::remove_all(dir);
    VelmoriaStorage::init(dir, false);
    DatabaseManager::initializeDatabase();
    // The child has no games; it only serves as the owner of the game created next.
    auto user = UserDAO::selectUser(*UserDAO::importUser(*profile(0)));
    auto game = GameDAO::createGame(user, GameDifficulty::HARD, GameDefinition::ROBBERY, 7, 1);
    int64_t round = 0;
    for (auto _ : state) {
        // The writes go to ten keys, ten times each per round, and the value differs every time:
        // round 2 with i = 37 stores "237" under key_7.
        for (int i = 0; i < 100; ++i)
            GameDAO::setGameScore(game, String(u"key_") + ruv::num::toString(int32_t{i % 10}),
                                  ruv::num::toString(round * 100 + i));
        if (!GameDAO::waitForGameScores(5000)) state.SkipWithError("the writer did not drain in 5 s");
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * 100);
    // The writer is stopped while the storage still exists, because it stores its scores there.
    GameDAO::stopScoreWriter();
    VelmoriaStorage::dispose();
    std::filesystem::remove_all(dir);
}

BENCHMARK(gameCompleteScoreWait)->Unit(benchmark::kMillisecond);
// The count is fixed because the importer keeps adding children for as long as the loop runs, so a
// longer run would also measure a larger database.
BENCHMARK(writeDuringImport)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(commonReads)->Unit(benchmark::kMicrosecond);
// Argument 0 runs without the three indexes, 1 with them; the same holds for the next two
// registrations.
BENCHMARK(readGames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(readGamesAndTrophies)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(bareSqliteLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(importProfile)->Unit(benchmark::kMillisecond)->Iterations(3);
