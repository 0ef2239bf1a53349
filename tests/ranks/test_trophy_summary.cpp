// The one-read answers (every trophy and the stars per game of the hall of fame, the
// games the rank replays at start) against each rule's own select over whole records,
// over generated histories: every game, difficulty and result, unfinished games, games
// without a start or with times that are none, pauses (some still running), records no
// resolver knows, days around midnight, and SQLite handing unordered rows back reversed.
#include "tests/ranks/RankTestSupport.h"

#include "app/model/db/FinishedGamesDAO.h"
#include "app/model/db/Statement.h"
#include "app/model/db/TrophyRules.h"
#include "app/model/db/VelmoriaStorage.h"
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
    }
    void TearDown() override {
        unsetenv("TZ");
        tzset();
        RankDbTest::TearDown();
    }

    void exec(const char* sql, int64_t id) { storage().prepare(sql).bindLong(1, id).execute(); }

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
            const int focus = pick(3);
            const int gameIndex = focus == 0 ? pick(2) : pick(13);
            const GameDefinition& game = *GameDefinition::values()[static_cast<size_t>(gameIndex)];
            const int difficultyIndex = pick(5);
            const GameDifficulty& difficulty = *GameDifficulty::values()[static_cast<size_t>(difficultyIndex)];
            const int resultIndex = pick(4);
            const GameResultDefinition& result = *GameResultDefinition::values()[static_cast<size_t>(resultIndex)];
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

}  // namespace
}  // namespace velmoria::test::test_trophy_summary
