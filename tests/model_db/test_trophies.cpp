// Trophy rules on stored games, with local days in a zone that has both daylight-saving
// days; Python's zoneinfo is the reference for the instants.
#include "tests/model_db/DbTestSupport.h"

#include "app/model/db/TrophyRules.h"

#include <cstdlib>
#include <ctime>
#include <map>
#include <stdexcept>

namespace test_trophies {

using namespace ruv;
using namespace velmoria;
using namespace velmoria::model;
using namespace velmoria::model::db;
using namespace velmoria::model::definitions;

namespace {

// Every local time the tests use, asked of Python's zoneinfo in one run.
const char* const LOCAL_TIMES[] = {"1969-12-31T23:59:59.999", "2024-03-30T23:59:00", "2024-03-31T00:00:00", "2024-03-31T12:00:00", "2024-03-31T23:59:59.999", "2024-04-01T00:00:00", "2024-04-01T00:01:00", "2024-10-26T23:30:00", "2024-10-27T00:00:00", "2024-10-27T12:00:00", "2024-10-27T23:00:00", "2024-10-27T23:30:00", "2024-10-27T23:59:59.999", "2024-10-28T00:00:00", "2024-10-28T00:01:00", "2024-10-28T00:30:00", "2024-10-28T23:30:00"};

// Milliseconds of a Prague wall-clock time, by Python's zoneinfo.
int64_t prague(const std::string& local) {
    // The table is built by the first call, which runs Python once, and kept in a static for later
    // calls, so only the first lookup pays for starting the interpreter.
    static const std::map<std::string, int64_t> table = [] {
        std::string cmd = "python3 -c \"import datetime, zoneinfo, sys; z = zoneinfo.ZoneInfo('Europe/Prague'); "
                          "[print(int(datetime.datetime.fromisoformat(a).replace(tzinfo=z).timestamp() * 1000)) "
                          "for a in sys.argv[1:]]\"";
        // The times go on the command line unquoted, which works because they hold just digits,
        // letters, dashes, colons and dots. Their order here is the order in which Python prints
        // the results.
        for (const char* t : LOCAL_TIMES) cmd += std::string(" ") + t;
        std::map<std::string, int64_t> out;
        size_t i = 0;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            // Lines are matched to times by position: the first number read belongs to
            // LOCAL_TIMES[0], and so on. If the interpreter does not start or stops early, the
            // table stays empty or short and the lookup below reports it.
            char buf[64];
            while (std::fgets(buf, sizeof buf, p) && i < std::size(LOCAL_TIMES)) out[LOCAL_TIMES[i++]] = std::stoll(buf);
            pclose(p);
        }
        return out;
    }();
    auto it = table.find(local);
    // A time must be listed in LOCAL_TIMES before a test may use it; otherwise the test ends here
    // with the missing time named instead of comparing against a made-up instant.
    if (it == table.end()) throw std::runtime_error("no reference for " + local);
    return it->second;
}

const GameResultDefinition& THREE = GameResultDefinition::THREE_STAR;
const GameResultDefinition& ONE = GameResultDefinition::ONE_STAR;

}  // namespace

// Fixture for the rules: the time zone is set once for the suite, and each test starts with its
// own user, to whom finished() attaches games.
class Trophies : public velmoria::test::DaoTest {
protected:
    static void SetUpTestSuite() {
        // The last argument overwrites a zone that the environment already sets, and tzset() then
        // makes the C library take it over. Without both, the expected local days would depend on
        // the machine.
        setenv("TZ", "Europe/Prague", 1);
        tzset();
    }
    // A finished game that ended at `end` after 100 s of play.
    Ref<Game> finished(const GameDefinition& g, const GameDifficulty& d, int64_t end, const GameResultDefinition& r = ONE) {
        // Only the end is given by the caller; an end of 1000000 gives a start of 900000.
        return storeGame(user, g, d, end - 100000, end, r);
    }
    void SetUp() override {
        // The base fixture has to be ready before newUser() can store anything.
        velmoria::test::DaoTest::SetUp();
        user = newUser();
    }
    Ref<User> user;
};

// Checks both halves of the day arithmetic: stepping from one day name to another, and naming the
// day of an instant. Days are not blocks of 24 hours here: midnight of 2024-10-27 plus 24 hours is
// 23:00 on the same date.
TEST_F(Trophies, DaysAreLocalCalendarDays) {
    struct Case {
        const char* day;
        int32_t add;
        const char* expected;
    } adds[] = {
        {"2024-03-30", 1, "2024-03-31"}, {"2024-03-31", 1, "2024-04-01"}, {"2024-10-26", 1, "2024-10-27"},
        {"2024-10-27", 1, "2024-10-28"}, {"2024-10-26", 2, "2024-10-28"}, {"2024-12-31", 1, "2025-01-01"},
        {"2024-02-28", 1, "2024-02-29"}, {"no day", 1, ""},
    };
    // A text that is no date gives an empty string rather than an exception or a neighbouring day.
    for (const auto& c : adds) EXPECT_EQ(UserTrophy::ConsecutivelyGamePlayed::addDays(c.day, c.add), c.expected) << c.day;
    // These are the first and last milliseconds of days. The 1969 case lies before the epoch, at
    // -3600001 ms: cutting that to whole seconds towards zero gives -3600, which is already
    // midnight of 1970-01-01 in Prague.
    struct Instant {
        const char* local;
        const char* day;
    } instants[] = {
        {"2024-03-31T00:00:00", "2024-03-31"}, {"2024-03-31T23:59:59.999", "2024-03-31"},
        {"2024-04-01T00:00:00", "2024-04-01"}, {"2024-10-27T00:00:00", "2024-10-27"},
        {"2024-10-27T23:59:59.999", "2024-10-27"}, {"2024-10-28T00:00:00", "2024-10-28"},
        {"1969-12-31T23:59:59.999", "1969-12-31"},
    };
    for (const auto& i : instants) EXPECT_EQ(UserTrophy::localDay(prague(i.local)), i.day) << i.local;
}

TEST_F(Trophies, FinishedAndThreeStarRules) {
    GameTrophy::NumberOfTimesFinished finishedRule;
    GameTrophy::ThreeStarsReceived starRule;
    int32_t safe = GameDefinition::SAFE.number();
    // Four easy games count. The tutorial and the unfinished game stored next do not, so the
    // threshold of 5 is still missed with six games stored, and the medium game then reaches it.
    for (int i = 0; i < 4; ++i) finished(GameDefinition::SAFE, GameDifficulty::EASY, 1000000 + i);
    finished(GameDefinition::SAFE, GameDifficulty::TUTORIAL, 2000000);
    GameDAO::createGame(user, GameDifficulty::EASY, GameDefinition::SAFE, 1, 0);  // unfinished
    EXPECT_TRUE(finishedRule.hasGameTrophy(*user, 1, safe));
    EXPECT_FALSE(finishedRule.hasGameTrophy(*user, 5, safe));
    finished(GameDefinition::SAFE, GameDifficulty::MEDIUM, 3000000);
    EXPECT_TRUE(finishedRule.hasGameTrophy(*user, 5, safe));
    // Finished games are counted per game, so those of SAFE do nothing for RUNES.
    EXPECT_FALSE(finishedRule.hasGameTrophy(*user, 1, GameDefinition::RUNES.number()));

    finished(GameDefinition::SAFE, GameDifficulty::HARD, 4000000, THREE);
    // For this rule the second argument selects a difficulty, not a count: 3 is hard and 2 is
    // medium.
    EXPECT_TRUE(starRule.hasGameTrophy(*user, 3, safe));
    EXPECT_FALSE(starRule.hasGameTrophy(*user, 4, safe)) << "a hard game is no bonus game";
    EXPECT_FALSE(starRule.hasGameTrophy(*user, 2, safe)) << "the medium game had one star";
}

TEST_F(Trophies, EveryGameOnOneLocalDay) {
    UserTrophy::AllGamesInOneDay rule;
    // The autumn day has 25 hours: its first and last moments are one day.
    const auto& games = GameDefinition::values();
    // The loop leaves out the last game, so the trophy hangs on that one alone. Even indexes end
    // at the last millisecond of the day and odd ones at the first, 89999.999 seconds apart, more
    // than a 24-hour window would hold.
    for (size_t i = 0; i + 1 < games.size(); ++i)
        finished(*games[i], GameDifficulty::EASY, prague(i % 2 ? "2024-10-27T00:00:00" : "2024-10-27T23:59:59.999"));
    finished(*games.back(), GameDifficulty::TUTORIAL, prague("2024-10-27T12:00:00"));
    EXPECT_FALSE(rule.hasGameTrophy(*user, 0)) << "a tutorial does not stand in";
    finished(*games.back(), GameDifficulty::EASY, prague("2024-10-28T00:01:00"));
    EXPECT_FALSE(rule.hasGameTrophy(*user, 0)) << "one minute into the next day";
    // The last game now has three results, and just this one is both on the right day and not a
    // tutorial.
    finished(*games.back(), GameDifficulty::EASY, prague("2024-10-27T23:00:00"));
    EXPECT_TRUE(rule.hasGameTrophy(*user, 0));
}

TEST_F(Trophies, EveryGameInARowFollowsTheStoringOrder) {
    UserTrophy::AllStarsGame rule;
    const auto& games = GameDefinition::values();
    // Stored (by id) from the last game to the first, started ever earlier: a reading
    // order by start time would end the run on another game.
    auto run = [&](int64_t base, const GameResultDefinition& lastStars) {
        // With n games, k = 0 stores games[n - 1] and k = n - 1 stores games[0], so the front game
        // has the highest id and the earliest start. Only that last one takes the stars passed in.
        for (size_t k = 0; k < games.size(); ++k) {
            const GameDefinition* g = games[games.size() - 1 - k];
            bool last = k + 1 == games.size();
            // 400 s of play: the pursuit game, judged by its time, earns one star.
            int64_t start = base - int64_t(k) * 500000;
            storeGame(user, *g, GameDifficulty::MEDIUM, start, start + 400000, last ? lastStars : ONE);
        }
    };
    ASSERT_NE(games.front(), &GameDefinition::PURSUIT) << "the last of a run is judged by its scores";
    run(900000000, GameResultDefinition::TWO_STAR);
    EXPECT_FALSE(rule.hasGameTrophy(*user, 2)) << "the run ends on two stars";
    // The newest n games now hold the front game twice and lack the back game, so three stars on
    // the newest one are not enough.
    storeGame(user, *games.front(), GameDifficulty::MEDIUM, 100, 200, THREE);
    EXPECT_FALSE(rule.hasGameTrophy(*user, 2)) << "the same game twice in the window";
    // A whole new run pushes all earlier games out of the window, including the two-star ending
    // and the repeated game.
    run(800000000, THREE);
    EXPECT_TRUE(rule.hasGameTrophy(*user, 2));
    EXPECT_FALSE(rule.hasGameTrophy(*user, 3)) << "other difficulties are not in the list";
    // Two runs of n games plus the single extra one: the list returns everything for the
    // difficulty and is not cut to the window.
    EXPECT_EQ(rule.getGamesForUserAndDifficulty(*user, 2).size(), 2 * games.size() + 1);
}

TEST_F(Trophies, OneGameOnConsecutiveLocalDays) {
    UserTrophy::ConsecutivelyGamePlayed rule;
    finished(GameDefinition::RUNES, GameDifficulty::EASY, prague("2024-10-26T23:30:00"));
    finished(GameDefinition::RUNES, GameDifficulty::TUTORIAL, prague("2024-10-27T23:30:00"));
    finished(GameDefinition::SAFE, GameDifficulty::EASY, prague("2024-10-28T23:30:00"));
    EXPECT_TRUE(rule.hasGameTrophy(*user, 2)) << "a tutorial counts here";
    EXPECT_FALSE(rule.hasGameTrophy(*user, 3)) << "a different game on the third day";
    // RUNES now has the 26th, 27th and 28th. The first and last of these games are 26 hours apart,
    // yet they touch three calendar days.
    finished(GameDefinition::RUNES, GameDifficulty::EASY, prague("2024-10-28T00:30:00"));
    EXPECT_TRUE(rule.hasGameTrophy(*user, 3)) << "across the 25-hour day";
    EXPECT_FALSE(rule.hasGameTrophy(*user, 4));

    finished(GameDefinition::MEMORY_GAME, GameDifficulty::EASY, prague("2024-03-30T23:59:00"));
    finished(GameDefinition::MEMORY_GAME, GameDifficulty::EASY, prague("2024-04-01T00:01:00"));
    // The two games are 23 hours and 2 minutes apart, with a whole day between them. Adding 24
    // hours to the first would land on April 1 at 00:59 and never look at the 31st, so the gap
    // must show up by date.
    EXPECT_EQ(rule.getAllPlayedGames(*user).count("2024-03-31"), 0u);
    // Filling the gap makes three days in a row, although this game is stored after the one of
    // April 1: the dates count, not the storing order.
    finished(GameDefinition::MEMORY_GAME, GameDifficulty::EASY, prague("2024-03-31T12:00:00"));
    EXPECT_TRUE(rule.hasGameTrophy(*user, 3)) << "across the 23-hour day";
    EXPECT_TRUE(rule.hasGameTrophy(*user, 1));
}

TEST_F(Trophies, StarTotals) {
    UserTrophy::AllStarsGame rule;
    // A user without games has a total of zero, not an error.
    EXPECT_EQ(rule.getNumberOfAllStarsResults(*user), 0);
    finished(GameDefinition::SAFE, GameDifficulty::EASY, 5000000, THREE);
    finished(GameDefinition::SAFE, GameDifficulty::HARD, 6000000, ONE);
    finished(GameDefinition::SAFE, GameDifficulty::TUTORIAL, 7000000, THREE);
    finished(GameDefinition::RUNES, GameDifficulty::EASY, 8000000, GameResultDefinition::TWO_STAR);
    auto totals = rule.getNumberOfStarsResults(*user);
    // SAFE adds 3 for easy and 1 for hard; the three stars of the tutorial are left out. With 2
    // from RUNES the grand total is 6.
    EXPECT_EQ(totals[&GameDefinition::SAFE], 4);
    EXPECT_EQ(totals[&GameDefinition::RUNES], 2);
    EXPECT_EQ(rule.getNumberOfAllStarsResults(*user), 6);
}

}  // namespace test_trophies
