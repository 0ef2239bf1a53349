// What ending a game waits for: a game that has just queued 100 score writes (five keys,
// each set twenty times, as a game updates its counters) waits for the one score writer
// to store them in a database file on disk. Manual time is the wait alone; the queueing
// on the main thread is reported beside it.
#include "app/model/Game.h"
#include "app/model/User.h"
#include "app/model/db/DatabaseManager.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GenderDefinition.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace ruv;
using namespace velmoria::model;
using namespace velmoria::model::db;
using namespace velmoria::model::definitions;

namespace {

constexpr int WRITES = 100;
constexpr int64_t WAIT_LIMIT_MS = 10000;

void gameCompleteWait(benchmark::State& state) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("velmoria-bench-end-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(dir);
    VelmoriaStorage::init(dir, false);
    DatabaseManager::initializeDatabase();
    Ref<User> user = UserDAO::createUser(String(u"Eva"), 9, &GenderDefinition::FEMALE, String(u"3"), String(u"sig"),
                                         String());
    Ref<Game> game = GameDAO::createGame(user, GameDifficulty::EASY, GameDefinition::SAFE, 1, 0);
    GameDAO::startGame(*game);
    String keys[5];
    for (int k = 0; k < 5; ++k) keys[k] = String::fromUtf8("score_key_" + std::to_string(k));
    String values[WRITES];
    for (int i = 0; i < WRITES; ++i) values[i] = String::fromUtf8(std::to_string(i));

    double queuedSeconds = 0;
    int64_t value = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < WRITES; ++i) GameDAO::setGameScore(game, keys[(value + i) % 5], values[i]);
        ++value;
        auto queued = std::chrono::steady_clock::now();
        if (!GameDAO::waitForGameScores(WAIT_LIMIT_MS)) state.SkipWithError("the writer did not drain in time");
        auto drained = std::chrono::steady_clock::now();
        queuedSeconds += std::chrono::duration<double>(queued - start).count();
        state.SetIterationTime(std::chrono::duration<double>(drained - queued).count());
    }
    state.counters["queue_ms"] = benchmark::Counter(queuedSeconds * 1000.0 / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * WRITES);
    GameDAO::stopScoreWriter();
    VelmoriaStorage::dispose();
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(gameCompleteWait)->UseManualTime()->Unit(benchmark::kMillisecond);
