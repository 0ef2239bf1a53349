// The start-up computation of every child's rank (ten children of 1,000 finished games
// each) and the end-of-game replay of one game. Then what grows with the games one
// child played (10, 1,000 and 100,000, made through the DAO): the hall of fame's data
// (every trophy and the stars per game) and the rank the start computes, read from the
// summary kept as games end, and beside them the same built from every game (the
// first read after an upgrade or a change by another path, and the way before the
// summary was kept). Goal: the hall of fame's data within 300 ms, the rank not growing.
#include "app/model/db/DatabaseManager.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/Statement.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/definitions/DifficultyDefinition.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GameResultDefinition.h"
#include "app/model/db/FinishedGamesDAO.h"
#include "app/model/db/TrophyRules.h"
#include "app/ranks/TrophyHelper.h"
#include "app/ranks/TrophyDefinitions.h"
#include "app/ranks/UserRankManager.h"

#include "bench/support/PlayedGames.h"
#include "tests/ranks/PerGameRankRetriever.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

using namespace velmoria;
using model::db::GameDAO;
using model::definitions::GameDefinition;
using model::definitions::GameDifficulty;
using model::definitions::GameResultDefinition;
using ruv::Ref;

namespace {

constexpr int USERS = 10;
constexpr int GAMES = 1000;

using velmoria::bench::playGames;

constexpr int HISTORIES[] = {10, 1000, 100000};

struct Filled {
    Filled() {
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        dir = base + "/velmoria-bench-ranks";
        std::filesystem::remove_all(dir);
        model::db::VelmoriaStorage::init(dir, false);
        model::db::DatabaseManager::initializeDatabase();
        GameDAO::setBuildFactsProvider([] {
            model::db::GameBuildFacts facts;
            facts.rankScriptVersion = ranks::CURRENT_RANK_SCRIPT_VERSION;
            return facts;
        });
        model::db::Transaction tx(model::db::VelmoriaStorage::getInstance());
        for (int u = 0; u < USERS; ++u) {
            auto user = model::db::UserDAO::createUser(ruv::String(u"Bench"), 9,
                                                       &model::definitions::GenderDefinition::FEMALE, ruv::String(u"3"),
                                                       ruv::String(u"s"));
            users.push_back(user);
            playGames(user, GAMES, 1700000000000);
        }
        for (int games : HISTORIES) {
            auto user = model::db::UserDAO::createUser(ruv::String(u"History"), 9,
                                                       &model::definitions::GenderDefinition::MALE, ruv::String(u"3"),
                                                       ruv::String(u"s"));
            playGames(user, games, 1600000000000);
            byHistory[games] = user;
        }
        tx.commit();
        lastGame = GameDAO::getGameForId(GameDAO::getGamesForUserAndDefinition(*users[0]->getId(), 1).back()->getId());
        // The product's end path carries the kept rank on.
        model::db::FinishedGamesDAO::setRankFold(&ranks::RankProcessingScript::foldKeptState);
    }
    ~Filled() {
        GameDAO::setBuildFactsProvider(nullptr);
        model::db::VelmoriaStorage::dispose();
        std::filesystem::remove_all(dir);
    }
    std::string dir;
    std::vector<Ref<model::User>> users;
    std::map<int, Ref<model::User>> byHistory;
    Ref<model::Game> lastGame;
};

Filled& filled() {
    static Filled f;
    return f;
}

ranks::UserRankManager::Services quiet() {
    ranks::UserRankManager::Services s;
    s.publish = [](const Ref<ruv::Object>&) {};
    s.activeUsers = [] { return filled().users; };
    return s;
}

void BM_RefreshUserRankFull(benchmark::State& state) {
    filled();
    ranks::UserRankManager manager(quiet());
    for (auto _ : state) manager.refreshUserRankFull();
    // Seconds per child of 1,000 games.
    state.counters["s_per_1000_games"] = benchmark::Counter(
        static_cast<double>(state.iterations() * USERS), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RefreshUserRankFull)->Unit(benchmark::kMillisecond);

void BM_AddGameToRankData(benchmark::State& state) {
    auto& f = filled();
    ranks::UserRankManager manager(quiet());
    manager.refreshUserRank(*f.users[0]);
    for (auto _ : state) benchmark::DoNotOptimize(manager.addGameToRankData(f.users[0], f.lastGame, false));
}
BENCHMARK(BM_AddGameToRankData)->Unit(benchmark::kMicrosecond);

// What the hall of fame's data thread asks for a child of 1,000 games: all 84 trophy
// rules and the stars per game.
void BM_HallOfFameTrophyMap(benchmark::State& state) {
    auto& f = filled();
    const auto trophies = ranks::TrophyHelper::allTrophies();
    for (auto _ : state) {
        int held = 0;
        for (const auto& trophy : trophies) held += trophy->hasTrophy(*f.users[0]) ? 1 : 0;
        benchmark::DoNotOptimize(held);
        benchmark::DoNotOptimize(model::db::UserTrophy::AllStarsGame().getNumberOfStarsResults(*f.users[0]));
    }
}
BENCHMARK(BM_HallOfFameTrophyMap)->Unit(benchmark::kMillisecond);

// The way the hall of fame asked before its one read, beside it: each of the 84
// rules' own select, and the stars from another.
void BM_HallOfFameDataPerTrophy(benchmark::State& state) {
    const Ref<model::User> user = filled().byHistory.at(static_cast<int>(state.range(0)));
    const auto trophies = ranks::TrophyHelper::allTrophies();
    int32_t held = 0;
    for (auto _ : state) {
        held = 0;
        for (const auto& trophy : trophies) held += trophy->hasTrophy(*user) ? 1 : 0;
        benchmark::DoNotOptimize(model::db::UserTrophy::AllStarsGame().getNumberOfStarsResults(*user));
    }
    state.counters["trophies"] = held;
}
BENCHMARK(BM_HallOfFameDataPerTrophy)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// What the hall of fame's data thread computes for a child of state.range(0) games
// (its default source: the catalog's summary, read from the kept rows).
void BM_HallOfFameData(benchmark::State& state) {
    const Ref<model::User> user = filled().byHistory.at(static_cast<int>(state.range(0)));
    int32_t held = 0;
    // The histories were made by another path than the game end: the first read builds
    // and keeps the summary (BM_HallOfFameDataFromEveryGame times that).
    ranks::TrophyCatalog::summarize(*user);
    for (auto _ : state) {
        auto summary = ranks::TrophyCatalog::summarize(*user);
        held = summary ? static_cast<int32_t>(std::count(summary->held.begin(), summary->held.end(), true)) : -1;
        benchmark::DoNotOptimize(summary);
    }
    state.counters["trophies"] = held;
}
BENCHMARK(BM_HallOfFameData)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The hall of fame's data built from every game: the kept summary is dropped before
// each read (untimed), as a change by another path drops it.
void BM_HallOfFameDataFromEveryGame(benchmark::State& state) {
    const Ref<model::User> user = filled().byHistory.at(static_cast<int>(state.range(0)));
    int32_t held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        model::db::VelmoriaStorage::getInstance().prepare("DELETE FROM user_summary WHERE user_id = ?").bindLong(1, *user->getId()).execute();
        state.ResumeTiming();
        auto summary = ranks::TrophyCatalog::summarize(*user);
        held = summary ? static_cast<int32_t>(std::count(summary->held.begin(), summary->held.end(), true)) : -1;
    }
    state.counters["trophies"] = held;
}
BENCHMARK(BM_HallOfFameDataFromEveryGame)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The rank the start computes for a child of state.range(0) games; range(1) 1 reads
// the games the old way (whole records, replayed each time), 2 replays the one read of
// every game and keeps it (the kept state dropped before each start, untimed), 0 reads
// the kept state.
void BM_StartRank(benchmark::State& state) {
    const Ref<model::User> user = filled().byHistory.at(static_cast<int>(state.range(0)));
    ranks::UserRankManager::Services services = quiet();
    if (state.range(1) == 1) services.retriever = std::make_shared<test::PerGameRankRetriever>();
    ranks::UserRankManager manager(services);
    manager.refreshUserRank(*user);  // the first start keeps what the later ones read
    for (auto _ : state) {
        if (state.range(1) == 2) {
            state.PauseTiming();
            model::db::VelmoriaStorage::getInstance()
                .prepare("UPDATE user_summary SET rank_state = NULL WHERE user_id = ?")
                .bindLong(1, *user->getId())
                .execute();
            state.ResumeTiming();
        }
        manager.refreshUserRank(*user);
    }
    state.counters["rank"] = manager.getRank(*user).getId();
}
BENCHMARK(BM_StartRank)->ArgsProduct({{10, 1000, 100000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// One game's end through the product's path for a child of state.range(0) games: the
// end with its scores, and the kept summary and rank state carried on in the same
// transaction.
void BM_GameEndKeepsTheSummary(benchmark::State& state) {
    const Ref<model::User> user = filled().byHistory.at(static_cast<int>(state.range(0)));
    ranks::TrophyCatalog::summarize(*user);
    ranks::UserRankManager manager(quiet());
    manager.refreshUserRank(*user);
    int64_t t = 1900000000000;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const GameDefinition& game = *GameDefinition::values()[static_cast<size_t>(i % 13)];
        const GameDifficulty& difficulty = *GameDifficulty::values()[static_cast<size_t>(1 + i % 4)];
        auto g = GameDAO::createGame(user, difficulty, game, i, 0);
        GameDAO::startGame(*g, t);
        auto* dd = model::definitions::DifficultyDefinition::getDifficultyDefinitionForDifficultyNumber(
            difficulty.getDifficultyNumber());
        auto example = game.getCurrentGameScoreResolver()->getExampleScoreForGameResult(
            dd, GameResultDefinition::values()[static_cast<size_t>(i % 4)]);
        GameDAO::setGameScores(g, example.get());
        GameDAO::waitForGameScores(10000);
        state.ResumeTiming();
        if (!GameDAO::endGameWithScores(*g, t + 60000)) state.SkipWithError("not ended");
        t += 600000;
        ++i;
    }
    auto st = model::db::VelmoriaStorage::getInstance().prepare(
        "SELECT count(*) FROM user_summary WHERE user_id = ? AND rank_state IS NOT NULL");
    st.bindLong(1, *user->getId());
    st.step();
    state.counters["kept"] = st.getInt(0);
}
BENCHMARK(BM_GameEndKeepsTheSummary)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
