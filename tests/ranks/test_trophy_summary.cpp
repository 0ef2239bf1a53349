// The one-read answers (every trophy and the stars per game of the hall of fame, the
// games the rank replays at start) against each rule's own select over whole records,
// over generated histories: every game, difficulty and result, unfinished games, games
// without a start or with times that are none, pauses (some still running), records no
// resolver knows, days around midnight, and SQLite handing unordered rows back reversed.
// Then the summary kept as games end (and the rank state kept with it) against the same
// rules and a full replay: games ended through the end path in and out of time order,
// ends that fail or whose summary cannot be kept, and changes made by other paths.
#include "tests/ranks/RankTestSupport.h"

#include "app/model/db/DatabaseManager.h"
#include "app/model/db/FinishedGamesDAO.h"
#include "app/model/db/Statement.h"
#include "app/model/db/TrophyRules.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/definitions/DifficultyDefinition.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GameResultDefinition.h"
#include "app/ranks/RankProcessingScript.h"
#include "app/ranks/TrophyDefinitions.h"
#include "app/ranks/TrophyHelper.h"
#include "app/shell/VelmoriaBeacon.h"

#include "tests/ranks/PerGameRankRetriever.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

namespace velmoria::test::test_trophy_summary {
namespace {

using model::db::GameDAO;
using model::definitions::GameDefinition;
using model::definitions::GameDifficulty;
using model::definitions::GameResultDefinition;
using ruv::Ref;

class TrophySummary : public RankDbTest {
protected:
    void SetUp() override {
        RankDbTest::SetUp();
        setenv("TZ", "Europe/Prague", 1);
        tzset();
        model::db::FinishedGamesDAO::setRankFold(&ranks::RankProcessingScript::foldKeptState);
    }
    void TearDown() override {
        model::db::FinishedGamesDAO::setRankFold(nullptr);
        unsetenv("TZ");
        tzset();
        RankDbTest::TearDown();
    }

    void exec(const char* sql, int64_t id) { storage().prepare(sql).bindLong(1, id).execute(); }

    // A game, a difficulty and a result, two games drawn more often than the rest.
    // Each draw is its own statement.
    struct Drawn {
        const GameDefinition* game;
        const GameDifficulty* difficulty;
        const GameResultDefinition* result;
    };
    static Drawn drawGame(std::mt19937& rng) {
        auto pick = [&](int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
        const int focus = pick(3);
        const int gameIndex = focus == 0 ? pick(2) : pick(13);
        const int difficultyIndex = pick(5);
        const int resultIndex = pick(4);
        return {GameDefinition::values()[static_cast<size_t>(gameIndex)],
                GameDifficulty::values()[static_cast<size_t>(difficultyIndex)],
                GameResultDefinition::values()[static_cast<size_t>(resultIndex)]};
    }

    // Whether the child's summary is kept (not to be built on the next read).
    bool kept(const model::User& user) {
        auto st = storage().prepare("SELECT count(*) FROM user_summary WHERE user_id = ?");
        st.bindLong(1, *user.getId());
        st.step();
        return st.getInt(0) == 1;
    }
    std::optional<std::string> keptRank(const model::User& user) {
        auto st = storage().prepare("SELECT rank_state FROM user_summary WHERE user_id = ?");
        st.bindLong(1, *user.getId());
        if (!st.step() || st.isNull(0)) return std::nullopt;
        return st.getString(0).toUtf8();
    }

    // One game played to its end the product's way: its scores through the writer,
    // then the end with them. Each draw is its own statement.
    struct Played {
        Ref<model::Game> game;
        bool ended;
    };
    Played playToEnd(const Ref<model::User>& user, std::mt19937& rng, int64_t start, int64_t end) {
        const Drawn d = drawGame(rng);
        const GameDefinition& game = *d.game;
        const GameDifficulty& difficulty = *d.difficulty;
        const GameResultDefinition& result = *d.result;
        auto g = GameDAO::createGame(user, difficulty, game, 1, 0);
        if (!g) return {nullptr, false};  // a full disk, even for the row
        GameDAO::startGame(*g, start);
        auto* dd = model::definitions::DifficultyDefinition::getDifficultyDefinitionForDifficultyNumber(
            difficulty.getDifficultyNumber() == 0 ? 1 : difficulty.getDifficultyNumber());
        auto example = game.getCurrentGameScoreResolver()->getExampleScoreForGameResult(dd, &result);
        GameDAO::setGameScores(g, example.get());
        EXPECT_TRUE(GameDAO::waitForGameScores(10000));
        const bool ended = GameDAO::endGameWithScores(*g, end);
        return {g, ended};
    }

    // The rank the start computes for the child (the kept state where there is one)
    // against a full replay of whole records.
    void expectSameRank(const Ref<model::User>& user) {
        auto m = manager();
        m->refreshUserRank(*user);
        const auto fromStart = m->getRankComputeData(*user);
        PerGameRankRetriever perGame;
        const auto replayed = ranks::RankProcessingScript::calculateUsersRank(*user, perGame);
        ASSERT_TRUE(fromStart && replayed);
        EXPECT_EQ(fromStart->toText(), replayed->toText());
    }

    // A history of `games` records from one seed. Each draw is its own statement.
    void playHistory(const Ref<model::User>& user, uint32_t seed, int games) {
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
        // Few days, so runs of days and full days happen; the version moves on as
        // the history does.
        const int64_t base = 1711749600000;  // 2024-03-29 22:00 UTC, before a clock change
        const int dayCount = 1 + pick(12);
        for (int i = 0; i < games; ++i) {
            storeUnderVersion(1 + (i * 3) / games);
            const Drawn d = drawGame(rng);
            const GameDefinition& game = *d.game;
            const GameDifficulty& difficulty = *d.difficulty;
            const GameResultDefinition& result = *d.result;
            const int day = pick(dayCount);
            const int minute = pick(24 * 60);
            const int64_t start = base + day * 86400000LL + minute * 60000LL;
            const int length = 1 + pick(900);
            const int64_t end = start + length * 1000LL;
            auto g = storeGame(user, game, difficulty, start, end, result);
            const int oddity = pick(16);
            switch (oddity) {
                case 0: exec("UPDATE game SET end_time = NULL WHERE id = ?", g->getId()); break;
                case 1: exec("UPDATE game SET start_time = NULL WHERE id = ?", g->getId()); break;
                case 2: exec("UPDATE game SET start_time = 0 WHERE id = ?", g->getId()); break;
                case 3: exec("UPDATE game SET game_score_resolver_version = 77 WHERE id = ?", g->getId()); break;
                case 4: exec("UPDATE game SET game_number = 99 WHERE id = ?", g->getId()); break;
                case 5: exec("DELETE FROM game_score WHERE game_id = ?", g->getId()); break;
                case 8: exec("UPDATE game SET start_time = -5 WHERE id = ?", g->getId()); break;
                case 9: exec("UPDATE game SET end_time = 'soon' WHERE id = ?", g->getId()); break;
                case 10: exec("UPDATE game SET start_time = '1x' WHERE id = ?", g->getId()); break;
                case 6:
                case 7: {
                    const int pauseLength = pick(length);
                    model::db::GamePauseDAO::importPause(g->getId(), start + 1000, start + 1000 + pauseLength * 1000LL);
                    const int second = pick(3);
                    if (second == 0) model::db::GamePauseDAO::importPause(g->getId(), start + 2000, std::nullopt);
                    break;
                }
                default: break;
            }
        }
    }

    void expectSameAnswers(const model::User& user) {
        const auto summary = ranks::TrophyCatalog::summarize(user);
        ASSERT_TRUE(summary);
        const auto trophies = ranks::TrophyHelper::allTrophies();
        ASSERT_EQ(summary->held.size(), trophies.size());
        for (size_t i = 0; i < trophies.size(); ++i)
            EXPECT_EQ(summary->held[i], trophies[i]->hasTrophy(user)) << trophies[i]->name().toUtf8();
        std::map<int32_t, int32_t> stars;
        for (const auto& [game, count] : model::db::UserTrophy::AllStarsGame().getNumberOfStarsResults(user))
            stars[game->number()] = count;
        EXPECT_EQ(summary->starsByGameNumber, stars);

        PerGameRankRetriever perGame;
        ranks::StoredRankGamesRetriever oneRead;
        for (const ranks::RankProcessingScript* script : ranks::RankProcessingScript::values()) {
            const auto expected = perGame.getGames(user, *script);
            const auto actual = oneRead.getGames(user, *script);
            ASSERT_TRUE(actual);
            ASSERT_EQ(actual->size(), expected->size());
            for (size_t i = 0; i < expected->size(); ++i) {
                const model::Game& e = *(*expected)[i];
                const model::Game& a = *(*actual)[i];
                EXPECT_EQ(a.getId(), e.getId());
                EXPECT_EQ(a.getGameNumber(), e.getGameNumber());
                EXPECT_EQ(a.getGameDifficulty(), e.getGameDifficulty());
                EXPECT_EQ(a.getStartTime(), e.getStartTime());
                EXPECT_EQ(a.getEndTime(), e.getEndTime());
                EXPECT_EQ(a.getGameDuration(), e.getGameDuration());
                EXPECT_EQ(GameDAO::getGameResult(a), GameDAO::getGameResult(e)) << "game id " << e.getId();
            }
        }
        const auto expectedRank = ranks::RankProcessingScript::calculateUsersRank(user, perGame);
        const auto actualRank = ranks::RankProcessingScript::calculateUsersRank(user, oneRead);
        ASSERT_TRUE(expectedRank && actualRank);
        EXPECT_EQ(&actualRank->getCurrentRank(), &expectedRank->getCurrentRank());
        EXPECT_EQ(actualRank->getLastRankUp(), expectedRank->getLastRankUp());
        for (size_t i = 0; i < expectedRank->getRankProgresses().size(); ++i)
            EXPECT_EQ(actualRank->getRankProgresses()[i]->getCurrXP(), expectedRank->getRankProgresses()[i]->getCurrXP());
    }
};

TEST_F(TrophySummary, OneReadAnswersAsEachRuleOverGeneratedHistories) {
    struct Case {
        uint32_t firstSeed;
        int seeds;
        int games;
    };
    // Short histories hold few trophies, long ones most; the lengths around thirteen
    // decide the runs of all games.
    for (const Case& c : {Case{1, 12, 14}, Case{100, 8, 60}, Case{200, 4, 400}}) {
        for (uint32_t seed = c.firstSeed; seed < c.firstSeed + uint32_t(c.seeds); ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(c.games) + " games");
            auto user = newUser();
            playHistory(user, seed, c.games);
            for (bool reversed : {false, true}) {
                SCOPED_TRACE(reversed ? "reversed" : "in order");
                storage().execute(reversed ? "PRAGMA reverse_unordered_selects=ON" : "PRAGMA reverse_unordered_selects=OFF");
                expectSameAnswers(*user);
            }
            // Read in pages of seven: every history crosses pages, a tie of end times too.
            struct SmallPages {
                SmallPages() { model::db::FinishedGamesDAO::setPageSize(7); }
                ~SmallPages() { model::db::FinishedGamesDAO::setPageSize(0); }
            } small;
            SCOPED_TRACE("pages of seven games");
            storage().execute("DELETE FROM user_summary");
            storage().execute("DELETE FROM game_summary");
            expectSameAnswers(*user);
        }
    }
}

// No rule asks a tutorial's result, and some resolvers cannot judge one (they raise
// and the failure is logged as an error, which goes to the error report's history):
// the one read resolves only what a rule asks, as the rules' own selects do.
TEST_F(TrophySummary, TutorialsAreNotResolved) {
    auto user = newUser();
    for (const GameDefinition* game : GameDefinition::values())
        storeGame(user, *game, GameDifficulty::TUTORIAL, 1711749600000, 1711749660000, GameResultDefinition::ONE_STAR);
    shell::VelmoriaBeacon::start(ruv::String());
    const auto summary = ranks::TrophyCatalog::summarize(*user);
    const std::vector<ruv::String> history = shell::VelmoriaBeacon::getHistory();
    shell::VelmoriaBeacon::stop();
    ASSERT_TRUE(summary);
    EXPECT_EQ(history, std::vector<ruv::String>{});
    expectSameAnswers(*user);
}

TEST_F(TrophySummary, AnEmptyHistoryAndALongOne) {
    auto empty = newUser(u"Ada");
    const auto none = ranks::TrophyCatalog::summarize(*empty);
    ASSERT_TRUE(none);
    EXPECT_EQ(std::count(none->held.begin(), none->held.end(), true), 0);
    EXPECT_TRUE(none->starsByGameNumber.empty());
    expectSameAnswers(*empty);
    auto user = newUser();
    playHistory(user, 7, 1500);
    expectSameAnswers(*user);
}

// Games ended the product's way keep the summary and the rank state up to date: after
// each game the kept answers are each rule's, and the start's rank is a full replay's.
// Ends out of time order (a clock set back) and games of an older rule version cannot
// continue the kept rank: it is replayed and kept again.
TEST_F(TrophySummary, KeptAsGamesEndAnswersAsEachRuleAndAReplay) {
    struct Case {
        uint32_t seed;
        int games;
        int backwards;  // one end in this many goes back in time (0: never)
        bool olderVersion;  // some games under an older rank rule
    };
    for (const Case& c : {Case{1, 40, 0, false}, Case{2, 40, 5, false}, Case{3, 30, 0, true}, Case{4, 90, 7, false}}) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        storeUnderVersion(ranks::CURRENT_RANK_SCRIPT_VERSION);
        std::mt19937 rng(c.seed);
        auto pick = [&](int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
        auto user = newUser();
        // The first read and the first start build and keep what later ends continue.
        ASSERT_TRUE(ranks::TrophyCatalog::summarize(*user));
        expectSameRank(user);
        ASSERT_TRUE(kept(*user));
        ASSERT_TRUE(keptRank(*user));
        int64_t clock = 1711749600000;  // 2024-03-29 22:00 UTC, before a clock change
        for (int i = 0; i < c.games; ++i) {
            SCOPED_TRACE("game " + std::to_string(i));
            const int back = c.backwards ? pick(c.backwards) : 1;
            const int older = c.olderVersion ? pick(6) : 1;
            storeUnderVersion(older == 0 ? 1 : ranks::CURRENT_RANK_SCRIPT_VERSION);
            const int step = pick(180);
            const int64_t start = back == 0 ? clock - 2 * 86400000LL : clock + step * 60000LL;
            const int length = 1 + pick(900);
            clock = std::max<int64_t>(clock, start + length * 1000LL);
            const bool hadRank = keptRank(*user).has_value();
            const Played p = playToEnd(user, rng, start, start + length * 1000LL);
            ASSERT_TRUE(p.ended);
            // Ended in storing order: the end path itself keeps the trophies' summary.
            EXPECT_TRUE(kept(*user));
            // The rank state goes on only from a kept one, with a game of the current
            // rule that ends after all it holds.
            if (hadRank && back != 0 && older != 0) {
                EXPECT_TRUE(keptRank(*user));
            }
            if (back == 0 || older == 0) {
                EXPECT_FALSE(keptRank(*user));
            }
            if (i % 3 == 0 || i + 1 == c.games) {
                expectSameAnswers(*user);
                expectSameRank(user);
                EXPECT_TRUE(keptRank(*user)) << "the start keeps its replay";
            }
        }
    }
}

// The device moves to another time zone: the trophies of days (all games in one day,
// days in a row) are the rules' days in the new zone whether or not a summary was kept
// in the old one. Thirteen games end between 18:30 and 23:30 in Prague on one day: one
// day there, two in Kolkata (4 h 30 min ahead), where the day turns at 19:30 Prague.
TEST_F(TrophySummary, AZoneChangeBuildsTheKeptSummaryAgain) {
    auto user = newUser();
    const int64_t evening = 1711733400000;  // 2024-03-29 18:30 in Prague (17:30 UTC)
    int i = 0;
    for (const GameDefinition* game : GameDefinition::values()) {
        const int64_t end = evening + (i++) * 25 * 60000LL;
        storeGame(user, *game, GameDifficulty::EASY, end - 60000, end, GameResultDefinition::ONE_STAR);
    }
    const auto held = [&](const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
        const auto summary = ranks::TrophyCatalog::summarize(*user);
        EXPECT_TRUE(summary);
        expectSameAnswers(*user);
        return summary ? std::count(summary->held.begin(), summary->held.end(), true) : -1;
    };
    const auto inPrague = held("Europe/Prague");
    ASSERT_TRUE(kept(*user));
    const auto inKolkata = held("Asia/Kolkata");
    EXPECT_LT(inKolkata, inPrague) << "all games in one day no longer holds";
    EXPECT_EQ(held("Europe/Prague"), inPrague) << "and back";
}

// A game end that fails stores neither the end nor a changed summary; one whose summary
// cannot be kept still ends the game and leaves the summary to be built again. Either
// way the answers are each rule's afterwards. The faults: a refused end, a refused
// summary, and a disk that fills up.
TEST_F(TrophySummary, AFailedEndLeavesTheSummaryConsistent) {
    struct Case {
        const char* name;
        const char* fault;   // a trigger that makes the fault
        bool fillDisk;
        int expectEnded;     // 1 ended, 0 not, -1 either
        int expectKept;      // 1 kept, 0 dropped, -1 either
    };
    const Case cases[] = {
        {"the end refused",
         "CREATE TEMP TRIGGER fault BEFORE UPDATE OF end_time ON game BEGIN SELECT RAISE(ABORT, 'no'); END", false, 0,
         1},
        {"the summary refused",
         "CREATE TEMP TRIGGER fault BEFORE INSERT ON user_summary BEGIN SELECT RAISE(ABORT, 'no'); END", false, 1, 0},
        {"the game rows refused",
         "CREATE TEMP TRIGGER fault BEFORE INSERT ON game_summary BEGIN SELECT RAISE(ABORT, 'no'); END", false, 1, 0},
        {"a full disk", nullptr, true, -1, -1},
    };
    uint32_t seed = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeUnderVersion(ranks::CURRENT_RANK_SCRIPT_VERSION);
        std::mt19937 rng(seed++);
        auto user = newUser();
        int64_t clock = 1711749600000;
        for (int i = 0; i < 30; ++i) {
            ASSERT_TRUE(playToEnd(user, rng, clock, clock + 60000).ended);
            clock += 3 * 3600000LL;
        }
        expectSameRank(user);
        ASSERT_TRUE(kept(*user) && keptRank(*user));
        const std::optional<std::string> rankBefore = keptRank(*user);
        if (c.fault) storage().execute(c.fault);
        if (c.fillDisk) velmoria::test::limitPages(storage(), 0);
        // Several games: a full disk stops one of them somewhere.
        std::vector<Played> played;
        for (int i = 0; i < (c.fillDisk ? 12 : 1); ++i) {
            played.push_back(playToEnd(user, rng, clock, clock + 60000));
            clock += 3 * 3600000LL;
        }
        if (c.fault) storage().execute("DROP TRIGGER temp.fault");
        if (c.fillDisk) velmoria::test::limitPages(storage(), 1 << 20);
        for (const Played& p : played) {
            if (!p.game) continue;
            if (c.expectEnded >= 0) {
                EXPECT_EQ(p.ended, c.expectEnded == 1);
            }
            EXPECT_EQ(p.game->getEndTime().has_value(), p.ended) << "the record says what is stored";
            auto st = storage().prepare("SELECT end_time IS NOT NULL FROM game WHERE id = ?");
            st.bindLong(1, p.game->getId());
            ASSERT_TRUE(st.step());
            EXPECT_EQ(st.getInt(0) != 0, p.ended);
        }
        if (c.fillDisk) {
            EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](const Played& p) { return !p.ended; }))
                << "the disk never filled";
        }
        if (c.expectKept >= 0) {
            EXPECT_EQ(kept(*user), c.expectKept == 1);
        }
        if (c.expectEnded == 0) {
            EXPECT_EQ(keptRank(*user), rankBefore) << "a failed end changes nothing kept";
        }
        EXPECT_EQ(cli("PRAGMA integrity_check;"), "ok\n");
        expectSameAnswers(*user);
        expectSameRank(user);
    }
}

// Whatever changes a finished game, its scores or its pauses by another path (a sync,
// a repair, a profile's deletion) drops the kept summary; the next read builds it
// from the games.
TEST_F(TrophySummary, AChangeByAnotherPathDropsTheKeptSummary) {
    struct Case {
        const char* name;
        const char* sql;  // ?1: a finished game's id
    };
    const Case cases[] = {
        {"end time cleared", "UPDATE game SET end_time = NULL WHERE id = ?1"},
        {"end time moved", "UPDATE game SET end_time = end_time - 3 * 86400000 WHERE id = ?1"},
        {"start time cleared", "UPDATE game SET start_time = NULL WHERE id = ?1"},
        {"another game", "UPDATE game SET game_number = 1 + game_number % 13 WHERE id = ?1"},
        {"another difficulty", "UPDATE game SET difficulty_number = 1 + difficulty_number % 4 WHERE id = ?1"},
        {"another resolver", "UPDATE game SET game_score_resolver_version = 77 WHERE id = ?1"},
        {"another rank rule", "UPDATE game SET rank_system_version_code = 1 WHERE id = ?1"},
        {"a score changed", "UPDATE game_score SET value = '0' WHERE game_id = ?1"},
        {"the scores deleted", "DELETE FROM game_score WHERE game_id = ?1"},
        {"a score added", "INSERT INTO game_score (game_id, key, value) VALUES (?1, 'extra', '1')"},
        {"a pause added",
         "INSERT INTO game_pauses (game_id, game_pause_id) VALUES (?1, (SELECT max(id) FROM game_pause))"},
        {"a pause moved", "UPDATE game_pause SET end_time = end_time + 600000 WHERE id IN (SELECT game_pause_id FROM "
                          "game_pauses WHERE game_id = ?1)"},
        {"a finished game synced in",
         "INSERT INTO game (user_id, start_time, end_time, difficulty_number, game_number, random_seed) SELECT user_id, "
         "start_time, end_time, 3, 5, 1 FROM game WHERE id = ?1"},
        {"the game deleted", "DELETE FROM game WHERE id = ?1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeUnderVersion(ranks::CURRENT_RANK_SCRIPT_VERSION);
        std::mt19937 rng(7);
        auto user = newUser();
        int64_t clock = 1711749600000;
        Ref<model::Game> last;
        for (int i = 0; i < 40; ++i) {
            last = playToEnd(user, rng, clock, clock + 600000).game;
            clock += 5 * 3600000LL;
        }
        model::db::GamePauseDAO::importPause(last->getId(), clock - 500000, clock - 400000);
        expectSameRank(user);
        ASSERT_TRUE(ranks::TrophyCatalog::summarize(*user));
        ASSERT_TRUE(kept(*user));
        storage().prepare(c.sql).bindLong(1, last->getId()).execute();
        EXPECT_FALSE(kept(*user));
        expectSameAnswers(*user);
        expectSameRank(user);
        EXPECT_TRUE(kept(*user));
    }
}

// A file mended from a damaged one carries the summary's rows but not its triggers:
// the start makes them again and keeps nothing that may have fallen behind.
TEST_F(TrophySummary, WithoutItsTriggersNothingKeptIsTrusted) {
    storeUnderVersion(ranks::CURRENT_RANK_SCRIPT_VERSION);
    std::mt19937 rng(9);
    auto user = newUser();
    for (int i = 0; i < 5; ++i) playToEnd(user, rng, 1711749600000 + i * 3600000LL, 1711749660000 + i * 3600000LL);
    ASSERT_TRUE(ranks::TrophyCatalog::summarize(*user));
    ASSERT_TRUE(kept(*user));
    storage().execute("DROP TRIGGER game_summary_score_delete");
    model::db::DatabaseManager::initializeDatabase();
    EXPECT_FALSE(kept(*user));
    EXPECT_EQ(cli("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name = 'game_summary_score_delete';"),
              "1\n");
    exec("DELETE FROM game_score WHERE game_id = (SELECT min(id) FROM game WHERE user_id = ?)", *user->getId());
    expectSameAnswers(*user);
}

}  // namespace
}  // namespace velmoria::test::test_trophy_summary
