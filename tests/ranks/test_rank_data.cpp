// Rank table, experience bars, the versioned rank rule over stored games, and the
// manager's events and faults.
#include "tests/ranks/RankTestSupport.h"

#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GameResultDefinition.h"
#include "app/ranks/RankEvents.h"
#include "app/ranks/ITrophyCatalog.h"
#include "app/shell/VelmoriaBeacon.h"
#include "app/shell/VelmoriaSettings.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace velmoria::test::test_rank_data {
namespace {

using model::Game;
using model::User;
using model::definitions::GameDefinition;
using model::definitions::GameDifficulty;
using model::definitions::GameResultDefinition;
using ranks::RankComputeData;
using ranks::RankProcessingScript;
using ranks::RankProgress;
using ranks::UserRank;
using ranks::UserRankManager;
using ruv::Ref;
using ruv::String;

// The lookup result is dereferenced unchecked, so the number must be one the table knows; the
// tests here pass 1 to 13.
const GameDefinition& game(int32_t number) { return *GameDefinition::getGameDefinitionForId(number); }

// The star count is used directly as an index, so this relies on the result table starting with
// zero stars and rising by one. Callers stay within 0 to 3.
const GameResultDefinition& stars(int32_t count) {
    return *GameResultDefinition::values()[static_cast<size_t>(count)];
}

// "min,curr,next" per bar, in game order.
std::string barsText(const RankComputeData& data) {
    std::string out;
    for (const auto& bar : data.getRankProgresses()) {
        if (!out.empty()) out += ' ';
        out += std::to_string(bar->getMinXP()) + "," + std::to_string(bar->getCurrXP()) + "," +
               std::to_string(bar->getNextXP());
    }
    return out;
}

// Uses the same single space between bars as barsText, so pieces can be joined with " " and
// compared as whole strings. sameBars(2, "0,0,3") gives "0,0,3 0,0,3", and a count of zero gives
// an empty string.
std::string sameBars(int32_t count, const std::string& bar) {
    std::string out;
    for (int32_t i = 0; i < count; ++i) out += (i ? " " : "") + bar;
    return out;
}

TEST(RankTable, RowsAndNeighbours) {
    struct Row {
        const UserRank* rank;
        int32_t id, xp;
        const char16_t* nameKey;
        const char16_t* badge;
        const UserRank *next, *previous;
    };
    // Both ends of the table point at themselves: RANK_NONE is its own previous rank and RANK_XI
    // its own next one. Walking the ranks therefore never yields a null, but a loop must stop on
    // its own.
    const Row rows[] = {
        {&UserRank::RANK_NONE, 0, 0, nullptr, u"badges/badge_none", &UserRank::RANK_I, &UserRank::RANK_NONE},
        {&UserRank::RANK_I, 1, 3, u"user_rank_1", u"badges/badge1", &UserRank::RANK_II, &UserRank::RANK_NONE},
        {&UserRank::RANK_III, 3, 18, u"user_rank_3", u"badges/badge3", &UserRank::RANK_IV, &UserRank::RANK_II},
        {&UserRank::RANK_VI, 6, 73, u"user_rank_6", u"badges/badge6", &UserRank::RANK_VII, &UserRank::RANK_V},
        {&UserRank::RANK_X, 10, 248, u"user_rank_10", u"badges/badge10", &UserRank::RANK_XI, &UserRank::RANK_IX},
        {&UserRank::RANK_XI, 11, 316, u"user_rank_11", u"badges/badge11", &UserRank::RANK_XI, &UserRank::RANK_X},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.rank->name().toUtf8());
        EXPECT_EQ(r.rank->getId(), r.id);
        EXPECT_EQ(r.rank->getExperiencePointsNeeded(), r.xp);
        EXPECT_EQ(r.rank->hasBadgeName(), r.nameKey != nullptr);
        EXPECT_EQ(r.rank->getNameKey(), r.nameKey ? String(r.nameKey) : String());
        EXPECT_EQ(r.rank->getHallOfFameBadge(), String(r.badge));
        EXPECT_EQ(r.rank->isShownOnBadgeBoard(), r.id > 0);
        // Ranks are compared by address here and in the tests below, since each rank is one shared
        // constant and not a value to copy.
        EXPECT_EQ(&UserRank::getNextRank(*r.rank), r.next);
        EXPECT_EQ(&UserRank::getPreviousRank(*r.rank), r.previous);
        EXPECT_EQ(UserRank::getRank(r.id), r.rank);
    }
    // Ids run from 0 to 11, so 12 and -1 are the nearest misses on either side. The lookup by id
    // answers null there, unlike the neighbour lookups, which return references.
    EXPECT_EQ(UserRank::getRank(12), nullptr);
    EXPECT_EQ(UserRank::getRank(-1), nullptr);
    EXPECT_EQ(UserRank::values().size(), 12u);
    EXPECT_EQ(&UserRankManager::getHighestRank(), &UserRank::RANK_XI);
}

TEST(RankTable, BarsShareTextAndTotal) {
    // The fraction is (curr - min) / (next - min): 9, 15, 18 gives 6 of 9. A bar of zero width, as
    // at 316, counts as complete with 1.0 and not as a division by zero.
    struct Case {
        int32_t min, curr, next;
        float percent;
        const char* text;
        bool complete;
    };
    for (const Case& c : {Case{9, 15, 18, 6.0f / 9.0f, "6/9", false}, Case{0, 0, 3, 0.0f, "0/3", false},
                          Case{316, 316, 316, 1.0f, "0/0", true}, Case{3, 12, 9, 1.5f, "9/6", true},
                          Case{3, 3, 9, 0.0f, "0/6", false}}) {
        RankProgress bar(c.min, c.curr, c.next);
        // Exact: single precision, neither rounded nor clamped.
        EXPECT_EQ(bar.getPercentDone(), c.percent) << c.text;
        EXPECT_EQ(bar.toString().toUtf8(), c.text);
        EXPECT_EQ(bar.isComplete(), c.complete) << c.text;
    }
    // Capping is a separate step that changes the bar itself: 12 points on a bar ending at 3
    // become 3. Without the call the surplus stays visible, as in the "9/6" case above.
    RankProgress over(0, 12, 3);
    over.capRankProgress();
    EXPECT_EQ(over.getCurrXP(), 3);

    // Each bar is capped before it is added, so surplus in one game cannot hide what another
    // lacks. Adding the raw 12 would give 17 - 6 = 11 of 12 instead of 8.
    auto total = UserRankManager::sumRankProgresses(
        {ruv::make<RankProgress>(3, 12, 9), ruv::make<RankProgress>(3, 5, 9)});
    EXPECT_EQ(total->toString().toUtf8(), "8/12");  // (6, 14, 18): the first bar counts 9, not 12
    EXPECT_EQ(total->getCurrXP(), 14);
}

TEST(RankScripts, VersionsAndCountingGames) {
    // Collects the numbers in the script's own order, so the comparisons below also fix the order,
    // including 7 and 8 coming last in V3_5.
    auto numbers = [](const RankProcessingScript& s) {
        std::vector<int32_t> out;
        for (const auto* g : s.getIncludedGames()) out.push_back(g->number());
        return out;
    };
    EXPECT_EQ(numbers(RankProcessingScript::BEFORE_3_3), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(numbers(RankProcessingScript::V3_3), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(numbers(RankProcessingScript::V3_5), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 7, 8}));
    EXPECT_FALSE(RankProcessingScript::BEFORE_3_3.hasNewGames());
    EXPECT_EQ(&RankProcessingScript::getCurrentRankProcessingScript(), &RankProcessingScript::V3_5);
    EXPECT_EQ(RankProcessingScript::getCurrentRankProcessingScript().getScriptVersion(),
              ranks::CURRENT_RANK_SCRIPT_VERSION);
    // Points grow with the stars and the difficulty: three stars at BONUS give 12, four for each
    // star, and two at MEDIUM give 4. A tutorial game gives nothing, whatever its stars.
    EXPECT_EQ(RankProcessingScript::getExperiencePoints(3, GameDifficulty::BONUS), 12);
    EXPECT_EQ(RankProcessingScript::getExperiencePoints(2, GameDifficulty::MEDIUM), 4);
    EXPECT_EQ(RankProcessingScript::getExperiencePoints(3, GameDifficulty::TUTORIAL), 0);
}

// Stores short game histories and computes ranks from them. The case tables below rest on two
// values: a star at EASY is worth 1 point and a star at HARD 3.
class RankData : public RankDbTest {
protected:
    // One game to store. The difficulty is held by pointer, so it must be one of the lasting
    // GameDifficulty constants, never a temporary.
    struct Played {
        int32_t version, gameNumber;
        const GameDifficulty* difficulty;
        int32_t stars;
        bool finished = true;
    };
    // Stored one minute apart, in order.
    std::vector<Ref<Game>> play(const Ref<User>& user, const std::vector<Played>& games) {
        std::vector<Ref<Game>> out;
        for (const Played& p : games) {
            // Has to come before storeGame, because the version is taken from the provider when
            // the record is made. Setting it for each game lets one history mix versions.
            storeUnderVersion(p.version);
            // The clock is a member and keeps running between calls, so games from a later call
            // end after those of an earlier one unless a test turns it back.
            clock += 60000;
            Ref<Game> g = storeGame(user, game(p.gameNumber), *p.difficulty, clock - 30000, clock, stars(p.stars));
            if (!p.finished) storage().execute("UPDATE game SET end_time = NULL WHERE id = " + std::to_string(g->getId()));
            // Read again from the database, so that the returned record shows the row as stored,
            // including an end time just set to NULL.
            out.push_back(model::db::GameDAO::getGameForId(g->getId()));
        }
        return out;
    }
    // Runs the full computation straight over the stored rows, without a manager. This makes it
    // the yardstick for what a manager has built up game by game.
    Ref<RankComputeData> calculate(const User& user) {
        ranks::StoredRankGamesRetriever stored;
        return RankProcessingScript::calculateUsersRank(user, stored);
    }
    // One game for each number, in the given order, all finished. The order matters, because it
    // decides which game completes the last bar and so carries the rank-up.
    static std::vector<Played> eachGame(int32_t version, std::initializer_list<int32_t> numbers,
                                        const GameDifficulty& difficulty, int32_t starCount) {
        std::vector<Played> out;
        for (int32_t n : numbers) out.push_back({version, n, &difficulty, starCount});
        return out;
    }
    static std::vector<Played> join(std::vector<Played> a, const std::vector<Played>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    // Milliseconds, used as the end time of the game stored last. Tests may move it back to get
    // equal or earlier end times.
    int64_t clock = 1700000000000;
};

// The lists live at namespace scope, where the array behind an initializer_list lasts as long as
// the list itself.
const std::initializer_list<int32_t> ALL = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
const std::initializer_list<int32_t> FIRST_SIX = {1, 2, 3, 4, 5, 6};
const std::initializer_list<int32_t> TWELVE = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

TEST_F(RankData, FullComputationOverStoredGames) {
    const auto& E = GameDifficulty::EASY;
    // The expected state after one history. Bars are given in game order, and a bar that restarts
    // after a rank-up shows the new goal: 3,3,9 follows 0,3,3.
    struct Case {
        const char* name;
        std::vector<Played> games;
        const UserRank* rank;
        bool newUser;
        std::string bars;
        std::vector<int32_t> newGames;  // as the game pages see them
        int lastRankUpGame;             // index into games, -1 for never
    };
    // In the worked example one star at HARD gives 3 points, which fills a bar of 0 to 3. The
    // sixth game fills the last bar that version 1 asks for, so index 5 ranks up. The six bars go
    // on at 3,3,9, while the seven other games appear as new with 0,0,9.
    const Case cases[] = {
        {"no games", {}, &UserRank::RANK_NONE, true, sameBars(13, "0,0,3"), {}, -1},
        // Six first-version games, one star at HARD each: the worked example.
        {"worked example", eachGame(1, FIRST_SIX, GameDifficulty::HARD, 1), &UserRank::RANK_I, false,
         sameBars(6, "3,3,9") + " " + sameBars(7, "0,0,9"), {7, 8, 9, 10, 11, 12, 13}, 5},
        {"only the newest version stays new", eachGame(3, {1, 9}, E, 2), &UserRank::RANK_NONE, true,
         "0,2,3 " + sameBars(7, "0,0,3") + " 0,2,3 " + sameBars(4, "0,0,3"), {}, -1},
        {"experience past the bar is lost", eachGame(3, {4}, GameDifficulty::BONUS, 3), &UserRank::RANK_NONE, true,
         sameBars(3, "0,0,3") + " 0,3,3 " + sameBars(9, "0,0,3"), {}, -1},
        {"twelve full, one short", join(eachGame(3, TWELVE, E, 3), eachGame(3, {13}, E, 2)), &UserRank::RANK_NONE,
         true, sameBars(12, "0,3,3") + " 0,2,3", {}, -1},
        {"the last point ranks up",
         join(join(eachGame(3, TWELVE, E, 3), eachGame(3, {13}, E, 2)), eachGame(3, {13}, E, 1)),
         &UserRank::RANK_I, true, sameBars(13, "3,3,9"), {}, 13},
        {"first version needs its six only", eachGame(1, FIRST_SIX, E, 3), &UserRank::RANK_I, false,
         sameBars(6, "3,3,9") + " " + sameBars(7, "0,0,9"), {7, 8, 9, 10, 11, 12, 13}, 5},
        {"unfinished and tutorial games count nothing",
         {{3, 1, &GameDifficulty::TUTORIAL, 3}, {3, 2, &GameDifficulty::HARD, 3, false}}, &UserRank::RANK_NONE, true,
         sameBars(13, "0,0,3"), {}, -1},
        // A later rank-up clears the flags the newer versions set.
        {"a rank-up clears new games", join(eachGame(1, FIRST_SIX, E, 3), eachGame(3, ALL, GameDifficulty::HARD, 3)),
         &UserRank::RANK_II, false, sameBars(13, "9,9,18"), {}, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new user for each case, because the rows of earlier cases stay in the same table.
        auto user = newUser();
        std::vector<Ref<Game>> stored = play(user, c.games);
        Ref<RankComputeData> data = calculate(*user);
        ASSERT_TRUE(data);
        EXPECT_EQ(&data->getCurrentRank(), c.rank);
        EXPECT_EQ(&data->getNextRank(), &UserRank::getNextRank(*c.rank));
        EXPECT_EQ(data->isNewUser(), c.newUser);
        EXPECT_EQ(barsText(*data), c.bars);
        std::vector<int32_t> marked;
        for (const GameDefinition* g : GameDefinition::values())
            if (data->isNewGame(*g)) marked.push_back(g->number());
        EXPECT_EQ(marked, c.newGames);
        // The time of the last rank-up is the end time of the game that caused it, not the time of
        // the computation, and 0 if there was none.
        EXPECT_EQ(data->getLastRankUp(),
                  c.lastRankUpGame < 0 ? 0 : *stored[static_cast<size_t>(c.lastRankUpGame)]->getEndTime());
    }
}

TEST_F(RankData, TopRankStaysFullAndNeverRisesFurther) {
    auto user = newUser();
    // The same thirteen records are added again and again below. The static addGameToRankData does
    // not look for repeats, so each pass counts in full.
    std::vector<Ref<Game>> bonus = play(user, eachGame(3, ALL, GameDifficulty::BONUS, 3));
    auto data = ruv::make<RankComputeData>();
    // 27 rounds of 12 points reach 316 in every game; more change nothing.
    for (int round = 0; round < 40; ++round)
        for (const Ref<Game>& g : bonus) RankProcessingScript::addGameToRankData(*data, *g);
    // Points past a bar's end are lost, so each of the eleven rank-ups can waste part of a round.
    // That makes fewer than 316 / 12 + 11, about 37.3 rounds, and the 40 played are enough for the
    // top rank.
    EXPECT_EQ(&data->getCurrentRank(), &UserRank::RANK_XI);
    EXPECT_EQ(&data->getNextRank(), &UserRank::RANK_XI);
    EXPECT_EQ(barsText(*data), sameBars(13, "316,316,316"));
    EXPECT_EQ(data->getRankProgress(5)->getPercentDone(), 1.0f);
}

// Each case: twelve bars full from earlier games, then the thirteenth decides.
TEST_F(RankData, OneEventPerFinishedGame) {
    enum class Posted { None, RankUp, AllTrophies, Both };
    struct Case {
        const char* name;
        int32_t lastStars;
        bool gotNewTrophy, holdsAll;
        Posted posted;
    };
    // Three stars at EASY bring the 3 points the thirteenth bar needs, so the rank rises. Zero
    // stars leave that bar empty, and only the trophy question can still cause an event.
    const Case cases[] = {
        {"rank-up and the last trophy", 3, true, true, Posted::Both},
        {"rank-up only", 3, false, true, Posted::RankUp},
        {"all trophies only", 0, true, true, Posted::AllTrophies},
        {"all held but nothing new", 0, false, true, Posted::None},
        {"a new trophy, not the last", 0, true, false, Posted::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto user = newUser();
        // Counts how often the manager asks about the trophies. It should ask once when the game
        // brought a new trophy and not at all otherwise, even if all are held.
        int trophyQuestions = 0;
        auto m = manager(nullptr, [&](const User&) {
            ++trophyQuestions;
            return c.holdsAll;
        });
        // Gives the manager an empty entry for this user, so the games added next build on a known
        // state.
        m->onNewUser(*user);
        // None of the twelve may announce anything: the thirteenth bar is still empty and no new
        // trophy is reported.
        for (const Ref<Game>& g : play(user, eachGame(3, TWELVE, GameDifficulty::EASY, 3)))
            EXPECT_FALSE(m->addGameToRankData(user, g, false));
        Ref<Game> last = play(user, eachGame(3, {13}, GameDifficulty::EASY, c.lastStars))[0];
        // Drops whatever was recorded so far, so that the checks below see only what the last game
        // published.
        takePublished();
        EXPECT_EQ(m->addGameToRankData(user, last, c.gotNewTrophy), c.posted != Posted::None);
        EXPECT_EQ(trophyQuestions, c.gotNewTrophy ? 1 : 0);
        auto events = takePublished();
        if (c.posted == Posted::None) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        // A rank-up and the last trophy together still make one event, a combined one, not two in
        // a row.
        ASSERT_EQ(events.size(), 1u);
        const ruv::Object* e = events[0].get();
        switch (c.posted) {
            case Posted::Both:
                ASSERT_TRUE(dynamic_cast<const ranks::AllTrophiesAndUserRankUpEvent*>(e));
                break;
            case Posted::RankUp:
                ASSERT_TRUE(dynamic_cast<const ranks::UserRankUpEvent*>(e));
                break;
            default:
                ASSERT_TRUE(dynamic_cast<const ranks::AllTrophiesEvent*>(e));
                EXPECT_EQ(dynamic_cast<const ranks::AllTrophiesEvent*>(e)->getUser().get(), user.get());
                // This continue belongs to the for loop, not to the switch. It skips the checks on
                // previous and new rank, which apply to the two rank-up events only.
                continue;
        }
        // Both rank-up events are read through RankChange, so one set of checks serves them.
        const auto* change = dynamic_cast<const ranks::RankChange*>(e);
        EXPECT_EQ(change->getUser().get(), user.get()) << "the event names the user who played";
        EXPECT_EQ(&change->getPreviousRank(), &UserRank::RANK_NONE);
        EXPECT_EQ(&change->getNewRank(), &UserRank::RANK_I);
        EXPECT_EQ(&m->getRank(*user), &UserRank::RANK_I);
    }
}

// A game ending before the stored last rank-up (a clock set back, games synced from a
// device that runs ahead) still raises the rank and announces it.
TEST_F(RankData, RankUpFiresWhateverTheEndTime) {
    auto user = newUser();
    auto m = manager();
    m->onNewUser(*user);
    for (const Ref<Game>& g : play(user, eachGame(3, ALL, GameDifficulty::EASY, 3))) m->addGameToRankData(user, g, false);
    ASSERT_EQ(&m->getRank(*user), &UserRank::RANK_I);
    // Kept for the comparison below, because the second rank-up replaces the stored time.
    const int64_t rankedUpAt = m->getLastTimeRankedUp(*user);
    takePublished();
    // Ten days back, while thirteen games move the clock on by only 13 minutes, so every game of
    // the second round ends before the first rank-up.
    clock -= 10LL * 24 * 3600 * 1000;
    bool posted = false;
    // Only the answer for the last game is kept. Nine points a game lift each bar from 3 to its
    // end at 9, and the thirteenth game completes the set.
    for (const Ref<Game>& g : play(user, eachGame(3, ALL, GameDifficulty::HARD, 3)))
        posted = m->addGameToRankData(user, g, false);
    EXPECT_TRUE(posted);
    EXPECT_EQ(&m->getRank(*user), &UserRank::RANK_II);
    // The stored time follows the game that raised the rank, even when that moves it backwards.
    EXPECT_LT(m->getLastTimeRankedUp(*user), rankedUpAt);
    auto events = takePublished();
    ASSERT_EQ(events.size(), 1u);
    const auto* up = dynamic_cast<const ranks::UserRankUpEvent*>(events[0].get());
    ASSERT_TRUE(up);
    EXPECT_EQ(up->getUser().get(), user.get());
    EXPECT_EQ(&up->getPreviousRank(), &UserRank::RANK_I);
    EXPECT_EQ(&up->getNewRank(), &UserRank::RANK_II);
}

// Fails the reads while `failing` is set; otherwise reads the storage.
class FlakyRetriever : public ranks::RankGamesRetriever {
public:
    std::optional<std::vector<Ref<Game>>> getGames(const User& user, const RankProcessingScript& script) override {
        // Only the V3_5 read fails; the other scripts still get their games, so the failure
        // strikes in the middle of a computation. An empty optional means the read failed, whereas
        // an empty vector means the user has no games.
        if (failing && &script == &RankProcessingScript::V3_5) return std::nullopt;
        return stored.getGames(user, script);
    }
    bool failing = false;
    ranks::StoredRankGamesRetriever stored;
};

TEST_F(RankData, AFailedReadKeepsThePreviousRank) {
    // The name is unusual on purpose for the search below: the log lines may carry the user's id
    // but not the name.
    auto user = newUser(u"Zuzana");
    // Shared with the manager, so the test can switch the failure on and off while the manager
    // keeps using it.
    auto flaky = std::make_shared<FlakyRetriever>();
    auto m = manager(flaky);
    play(user, eachGame(3, ALL, GameDifficulty::EASY, 3));
    m->refreshUserRank(*user);
    ASSERT_EQ(&m->getRank(*user), &UserRank::RANK_I);
    EXPECT_EQ(takePublished().size(), 1u);  // the menus' progress bars

    // Started before the first failure, so that the history holds the lines of both failed
    // refreshes.
    shell::VelmoriaBeacon::start(String());
    flaky->failing = true;
    m->refreshUserRank(*user);
    EXPECT_EQ(&m->getRank(*user), &UserRank::RANK_I);
    // A refresh that keeps the old rank publishes nothing, unlike the successful one above.
    EXPECT_TRUE(takePublished().empty());

    // A real failure of the storage: the table is gone for a moment.
    flaky->failing = false;
    // With the flag off the read goes through to the database and fails there, which covers an
    // error from the storage itself and not just an empty optional.
    storage().execute("ALTER TABLE game RENAME TO game_moved");
    m->refreshUserRank(*user);
    EXPECT_EQ(&m->getRank(*user), &UserRank::RANK_I);
    storage().execute("ALTER TABLE game_moved RENAME TO game");

    const std::string id = std::to_string(*user->getId());
    int kept = 0;
    for (const String& line : shell::VelmoriaBeacon::getHistory()) {
        kept += line.contains(String(u"Keeping the previous rank of user: " + String(id)));
        EXPECT_FALSE(line.contains(String(u"Zuzana"))) << line.toUtf8();
    }
    // One line for the failed retriever and one for the missing table.
    EXPECT_EQ(kept, 2);
    shell::VelmoriaBeacon::stop();

    // An empty history is no failure: a user whose games are gone is a new user.
    storage().execute("DELETE FROM game_score");
    storage().execute("DELETE FROM game");
    m->refreshUserRank(*user);
    // The read succeeds with no rows, so the old RANK_I is replaced and not kept.
    EXPECT_EQ(&m->getRank(*user), &UserRank::RANK_NONE);
}

TEST_F(RankData, BadStoredRowsAreSkippedAndLogged) {
    auto user = newUser();
    // Gets the same good games but none of the bad rows, so this user's result is the reference.
    auto clean = newUser(u"Clean");
    // Thirteen EASY games reach RANK_I, then two stars at HARD add 6 points to games 2 and 5,
    // taking their bars from 3 to 9. A bad row that counted, or one that ended the read early,
    // would show in the bars.
    const auto good = join(eachGame(3, ALL, GameDifficulty::EASY, 3), eachGame(3, {2, 5}, GameDifficulty::HARD, 2));
    play(user, good);
    play(clean, good);
    const std::string uid = std::to_string(*user->getId());
    // Synced rows no table knows: game numbers outside 1 to 13, an unknown difficulty
    // or resolver version, negative times.
    const char* bad[] = {
        "0, 1, 3, 1", "14, 1, 3, 1", "-3, 1, 3, 1", "4, 9, 3, 1", "4, 2, 3, 99",
    };
    shell::VelmoriaBeacon::start(String());
    // Each row gives game number, difficulty, rank version and resolver version, in that order.
    // The end time lies well after the good games.
    for (const char* row : bad)
        storage().execute("INSERT INTO game (user_id, start_time, end_time, random_seed, game_number, "
                          "difficulty_number, rank_system_version_code, game_score_resolver_version) VALUES (" +
                          uid + ", 1700000000000, 1800000000000, 1, " + row + ")");
    // The numbers in this row are ones the tables know; only the negative start time makes it
    // unusable.
    storage().execute("INSERT INTO game (user_id, start_time, end_time, random_seed, game_number, difficulty_number, "
                      "rank_system_version_code, game_score_resolver_version) VALUES (" +
                      uid + ", -5, 1800000000000, 1, 3, 2, 3, 1)");
    Ref<RankComputeData> withBad = calculate(*user);
    Ref<RankComputeData> reference = calculate(*clean);
    ASSERT_TRUE(withBad && reference);
    EXPECT_EQ(barsText(*withBad), barsText(*reference));
    EXPECT_EQ(&withBad->getCurrentRank(), &UserRank::RANK_I);
    int skipped = 0;
    for (const String& line : shell::VelmoriaBeacon::getHistory()) skipped += line.contains(String(u"Skipping game id"));
    // Five rows from the list and the one with the negative start. Only the computation for the
    // first user meets them, and each is logged once.
    EXPECT_EQ(skipped, 6);
    shell::VelmoriaBeacon::stop();

    // The end of a game takes the same care.
    auto m = manager();
    m->onNewUser(*user);
    for (const Ref<Game>& g : model::db::GameDAO::getGamesForUserAndDefinition(*user->getId(), 14))
        EXPECT_FALSE(m->addGameToRankData(user, g, false));
    // A record with nothing filled in is refused even though a new trophy is reported with it.
    EXPECT_FALSE(m->addGameToRankData(user, ruv::make<Game>(), true));
}

// Replaying every game at its end equals the full computation over the same rows.
TEST_F(RankData, ReplayEqualsFullComputation) {
    const GameDifficulty* difficulties[] = {&GameDifficulty::TUTORIAL, &GameDifficulty::EASY, &GameDifficulty::MEDIUM,
                                            &GameDifficulty::HARD, &GameDifficulty::BONUS};
    const UserRank* highest = &UserRank::RANK_NONE;
    // Fixed seeds make a failure repeatable. The numbers come from mt19937 with a plain remainder,
    // because the standard distributions may differ between libraries.
    for (uint32_t seed : {1u, 7u, 42u, 2024u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto user = newUser();
        auto m = manager();
        m->onNewUser(*user);
        for (int i = 0; i < 260; ++i) {
            // Values in braces are evaluated from left to right, so the three draws always happen
            // in the same order. Stars run from 0 to 3, and one of the five difficulties gives no
            // points.
            Played p{3, static_cast<int32_t>(random() % 13) + 1, difficulties[random() % 5],
                     static_cast<int32_t>(random() % 4)};
            // Now and then two games end in the same millisecond.
            if (random() % 8 == 0) clock -= 60000;
            // play adds the minute just taken off, so the game ends exactly when the one before it
            // did. The full computation must then order the two as they were stored, or the
            // rank-up could fall on another game.
            Ref<Game> g = play(user, {p})[0];
            m->addGameToRankData(user, g, false);
        }
        Ref<RankComputeData> replayed = m->getRankComputeData(*user);
        Ref<RankComputeData> full = calculate(*user);
        ASSERT_TRUE(replayed && full);
        EXPECT_EQ(&replayed->getCurrentRank(), &full->getCurrentRank());
        EXPECT_EQ(&replayed->getNextRank(), &full->getNextRank());
        EXPECT_EQ(barsText(*replayed), barsText(*full));
        EXPECT_EQ(replayed->getLastRankUp(), full->getLastRankUp());
        for (const GameDefinition* g : GameDefinition::values())
            EXPECT_EQ(replayed->isNewGame(*g), full->isNewGame(*g));
        // Keeps the address of a rank constant, which outlives the computed data it was read from.
        if (full->getCurrentRank().getId() > highest->getId()) highest = &full->getCurrentRank();
    }
    // The histories must climb, or the property says little.
    EXPECT_GE(highest->getId(), UserRank::RANK_III.getId());
}

TEST_F(RankData, FullRefreshCoversActiveUsersAndNewUsersStartEmpty) {
    auto eva = newUser(u"Eva");
    auto adam = newUser(u"Adam");
    play(eva, eachGame(3, ALL, GameDifficulty::EASY, 3));
    auto m = manager();
    // A user the manager has no entry for reads as RANK_NONE and not as an error.
    EXPECT_EQ(&m->getRank(*eva), &UserRank::RANK_NONE);  // never computed
    m->refreshUserRankFull();
    EXPECT_EQ(&m->getRank(*eva), &UserRank::RANK_I);
    EXPECT_EQ(&m->getRank(*adam), &UserRank::RANK_NONE);
    // One event for each active user, including Adam, who has no games and whose rank did not
    // change.
    EXPECT_EQ(takePublished().size(), 2u);
    // Thirteen bars of 3,3,9 add up to 39, 39, 117, so the total starts again at 0 of 78 right
    // after the rank-up.
    EXPECT_EQ(m->getTotalUserRankProgress(*eva)->toString().toUtf8(), "0/78");

    auto newcomer = newUser(u"Nova");
    m->onNewUser(*newcomer);
    // Registering a new user is silent; only the refresh above published events.
    EXPECT_TRUE(takePublished().empty());
    auto data = m->getRankComputeData(*newcomer);
    ASSERT_TRUE(data);
    EXPECT_EQ(barsText(*data), sameBars(13, "0,0,3"));
    EXPECT_EQ(m->getGameRankProgress(*newcomer, game(4))->getPercentDone(), 0.0f);
    EXPECT_EQ(m->getLastTimeRankedUp(*newcomer), 0);
    // Game 9 came with a later version, but for someone who just started no game is marked as new.
    EXPECT_FALSE(m->isNewGameForUser(*newcomer, game(9)));
}

}  // namespace
}  // namespace velmoria::test::test_rank_data

namespace velmoria::test::test_rank_data {
namespace {

// The process-wide manager answers the rank service, the trophy catalog and the
// settings' highest-rank question.
TEST_F(RankData, InitializeWiresTheServices) {
    ranks::UserRankManager::initialize();
    ranks::UserRankManager* m = ranks::UserRankManager::getInstance();
    ASSERT_TRUE(m);
    // The service must hand out the very same object, or ranks computed through one would be
    // missing in the other.
    EXPECT_EQ(ranks::IRankService::get().get(), m);
    EXPECT_TRUE(ranks::ITrophyCatalog::get());
    auto user = newUser();
    m->onNewUser(*user);
    auto& hook = shell::VelmoriaSettings::services().isHighestRank;
    // An empty function throws when called, so this stops the test before the call below.
    ASSERT_TRUE(hook);
    EXPECT_FALSE(hook(*user));
}

}  // namespace
}  // namespace velmoria::test::test_rank_data
