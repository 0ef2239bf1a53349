// The trophy tables: names, keys, lookups, texts, and each row's answer over a small
// stored history.
#include "tests/ranks/RankTestSupport.h"

#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GameResultDefinition.h"
#include "app/ranks/RankEvents.h"
#include "app/ranks/TrophyDefinitions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace velmoria::test::test_trophies {
namespace {

using model::definitions::GameDefinition;
using model::definitions::GameDifficulty;
using model::definitions::GameResultDefinition;
using ranks::GameTrophyDefinition;
using ranks::GameTrophyTypeDefinition;
using ranks::TrophyGlobalTypeDefinition;
using ranks::TrophyTexts;
using ranks::UserTrophyDefinition;
using ranks::UserTrophyTypeDefinition;
using ruv::String;

// Texts from a table: "<key>" text for every key, titles included.
class TextTable {
public:
    // The lookup gives back its own key in angle brackets, so an expected text shows which keys
    // were asked for and in which order they were joined.
    TextTable() {
        TrophyTexts::set([](const String& key) { return u"<" + key + u">"; });
    }
    // The lookup is static and outlives this object, so it is put back to null here. Otherwise
    // later tests would get bracketed keys as texts.
    ~TextTable() { TrophyTexts::set(nullptr); }
};

// The 78 rows are thirteen games times six slots, stored game by game. Index 41 is 6 * 6 + 5, the
// last slot of the seventh game, and index 42 is the first slot of the eighth, so this pair pins
// the block size as well as the order.
TEST(TrophyTables, RowsKeysAndOrder) {
    auto rows = GameTrophyDefinition::values();
    ASSERT_EQ(rows.size(), 78u);
    EXPECT_EQ(rows.front()->name(), String(u"ROBBERY_PLAY1"));
    EXPECT_EQ(rows.back()->name(), String(u"ATTENTION_GAME_BONUS"));
    EXPECT_EQ(rows[41]->name(), String(u"CRIME_SCENE_BONUS"));
    EXPECT_EQ(rows[42]->name(), String(u"RUNES_PLAY1"));
    struct Row {
        const char16_t* name;
        const char16_t* nameKey;
        const GameTrophyTypeDefinition* type;
        int32_t limit;
    };
    // The number inside a name key has two meanings. In the play rows it is the limit
    // (robbery_5_finished has limit 5), in the difficulty rows it is the slot (kidnapping_2_limit
    // has limit 3). Neither can be worked out from the other, so both are listed.
    for (const Row& r : {Row{u"ROBBERY_PLAY2", u"robbery_5_finished", &GameTrophyTypeDefinition::PLAY_LIMIT_2, 5},
                         Row{u"KIDNAPPING_DIFF2", u"kidnapping_2_limit", &GameTrophyTypeDefinition::DIFFICULTY_LIMIT_2, 3},
                         Row{u"ATTENTION_GAME_PLAY1", u"attention_1_finished", &GameTrophyTypeDefinition::PLAY_LIMIT_1, 1},
                         Row{u"MEMORY_GAME_BONUS", u"memory_game_bonus_finished", &GameTrophyTypeDefinition::BONUS_PLAYED, 4},
                         Row{u"NIGHT_WATCH_DIFF1", u"night_watch_1_limit", &GameTrophyTypeDefinition::DIFFICULTY_LIMIT_1, 2},
                         Row{u"SAFE_PLAY3", u"safe_10_finished", &GameTrophyTypeDefinition::PLAY_LIMIT_3, 10}}) {
        const GameTrophyDefinition& row = GameTrophyDefinition::valueOf(String(r.name));
        EXPECT_EQ(row.getTrophyNameKey(), String(r.nameKey));
        EXPECT_EQ(row.getTrophyDescriptionKey(), String(r.nameKey) + u"_description");
        // Addresses are compared, because a type is one shared object and not a value.
        EXPECT_EQ(&row.getTrophyTypeDefinition(), r.type);
        EXPECT_EQ(row.getLimit(), r.limit);
        EXPECT_EQ(row.getSmallPicture(), u"trophy/trophy_" + String(r.nameKey) + u"_small");
    }
    // Every game with every slot once.
    for (const GameDefinition* g : GameDefinition::values())
        for (const GameTrophyTypeDefinition* t : GameTrophyTypeDefinition::values()) {
            const GameTrophyDefinition* row = GameTrophyDefinition::getTrophyDefinitionByGameAndTrophyType(*g, *t);
            // The next line dereferences the row, so a missing combination has to stop the test
            // here.
            ASSERT_TRUE(row);
            EXPECT_EQ(&row->getGameDefinition(), g);
        }
    EXPECT_EQ(GameTrophyDefinition::getTrophyDefinitionByGameAndLimit(GameDefinition::ROBBERY,
                                                                       TrophyGlobalTypeDefinition::PLAY_LIMIT, 5)
                  ->name(),
              String(u"ROBBERY_PLAY2"));
    EXPECT_EQ(GameTrophyDefinition::getTrophyDefinitionByGameAndLimit(GameDefinition::ROBBERY,
                                                                       TrophyGlobalTypeDefinition::BONUS_PLAYED, 4)
                  ->name(),
              String(u"ROBBERY_BONUS"));
    // A limit means something only together with its type. No play row of this game has limit 2,
    // so the answer is null, while the same 2 asked as a difficulty limit finds PURSUIT_DIFF1 just
    // below.
    EXPECT_EQ(GameTrophyDefinition::getTrophyDefinitionByGameAndLimit(GameDefinition::PURSUIT,
                                                                       TrophyGlobalTypeDefinition::PLAY_LIMIT, 2),
              nullptr);
    EXPECT_EQ(GameTrophyDefinition::getTrophyDefinitionByGameAndLimit(GameDefinition::PURSUIT,
                                                                       TrophyGlobalTypeDefinition::DIFFICULTY_LIMIT, 2)
                  ->name(),
              String(u"PURSUIT_DIFF1"));

    auto users = UserTrophyDefinition::values();
    ASSERT_EQ(users.size(), 6u);
    // The key of this row is not built from its name: the same row is found as
    // ONEDAYALLGAMES_0STARS at the end of this test. Renaming one does not rename the other.
    EXPECT_EQ(users[3]->getTrophyNameKey(), String(u"user_consecutivelyallgames0stars"));
    EXPECT_EQ(users[4]->getLimit(), 2);
    EXPECT_EQ(users[5]->getDbFieldName(), String(u"consecutivelyAllGames3Stars"));
    auto days = UserTrophyDefinition::getTrophyDefinitionByUserTrophyDefinition(
        UserTrophyTypeDefinition::CONSECUTIVELY_DAYSBACK);
    // The first and third entries are read next, so the size is asserted first. The order is by
    // rising limit, from 3 up to 8.
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0]->getLimit(), 3);
    EXPECT_EQ(days[2]->getLimit(), 8);
    // Names tell the two tables apart by failing.
    EXPECT_THROW(UserTrophyDefinition::valueOf(String(u"ROBBERY_PLAY1")), ruv::ArgumentError);
    // An unknown name raises instead of giving null, so a caller holding a mixed list of names
    // must choose the table before asking.
    EXPECT_THROW(GameTrophyDefinition::valueOf(String(u"CONSECUTIVELY_DAYSBACK_3")), ruv::ArgumentError);
    EXPECT_EQ(&UserTrophyDefinition::valueOf(String(u"ONEDAYALLGAMES_0STARS")), users[3]);
}

TEST(TrophyTables, TextsFollowTheLookup) {
    // This has to stay a named local: its destructor removes the lookup, and an unnamed temporary
    // would be gone before the first text is read.
    TextTable texts;
    const GameTrophyDefinition& kidnapping = GameTrophyDefinition::valueOf(String(u"KIDNAPPING_DIFF2"));
    EXPECT_EQ(kidnapping.getTrophyName(), String(u"<kidnapping_2_limit>"));
    // A game's trophy joins two lookups with a space, its own description and the title of its
    // game. A user trophy belongs to no game, so the next check expects the description alone.
    EXPECT_EQ(kidnapping.getTrophyDescription(), String(u"<kidnapping_2_limit_description> <game_kidnapping_title>"));
    EXPECT_EQ(UserTrophyDefinition::valueOf(String(u"ONEDAYALLGAMES_0STARS")).getTrophyDescription(),
              String(u"<user_consecutivelyallgames0stars_description>"));
}

TEST(TrophyTables, CatalogOffersTheGamesSixAndTheUserSix) {
    ranks::TrophyCatalog catalog;
    auto trophies = catalog.getPossibleTrophiesForGame(GameDefinition::RUNES);
    // The two halves meet between index 5 and index 6: the game's own rows come first, the user
    // rows after them.
    ASSERT_EQ(trophies.size(), 12u);
    EXPECT_EQ(trophies[0]->name(), String(u"RUNES_PLAY1"));
    EXPECT_EQ(trophies[5]->name(), String(u"RUNES_BONUS"));
    EXPECT_EQ(trophies[6]->name(), String(u"CONSECUTIVELY_DAYSBACK_3"));
    EXPECT_EQ(trophies[11]->name(), String(u"CONSECUTIVELYALLGAMES_HARDDIFFICULTY"));
}

class TrophyRules : public RankDbTest {
protected:
    // One game to store. The stars are used as an index into the result table, so they must stay
    // within 0 to 3.
    struct Played {
        int32_t gameNumber;
        const GameDifficulty* difficulty;
        int32_t stars;
        int64_t dayOffset = 0;  // whole days after the first
    };
    // Stores the games in list order, each one second long. The minute counter runs through the
    // whole list and does not restart with a new day, so no two games end together: a third entry
    // with dayOffset 2 ends at 12:03 two days after the base. Times rise in list order as long as
    // the day offsets do not fall.
    void play(const ruv::Ref<model::User>& user, const std::vector<Played>& games) {
        // Noon UTC, so every zone the machine may have keeps the games on their day.
        const int64_t base = 1718798400000;  // 2024-06-19 12:00 UTC
        int64_t minute = 0;
        for (const Played& p : games) {
            const int64_t end = base + p.dayOffset * 86400000LL + 60000 * ++minute;
            storeGame(user, *GameDefinition::getGameDefinitionForId(p.gameNumber), *p.difficulty, end - 1000, end,
                      *GameResultDefinition::values()[static_cast<size_t>(p.stars)]);
        }
    }
};

TEST_F(TrophyRules, EachRowOverAStoredHistory) {
    // The environment belongs to the whole process and the C library takes up a new TZ at tzset,
    // so the two calls go together, here and when the zone is removed at the end.
    setenv("TZ", "UTC", 1);
    tzset();
    const auto* E = &GameDifficulty::EASY;
    const auto* M = &GameDifficulty::MEDIUM;
    const auto* H = &GameDifficulty::HARD;
    const auto* B = &GameDifficulty::BONUS;
    const auto* T = &GameDifficulty::TUTORIAL;
    // Builds games 1 to 13 on one day, all without stars except the last. A repeat replaces the
    // number of the thirteenth game: thirteen(M, 3, 2) plays 1 to 12 and then 2 again, which is
    // thirteen games but only twelve different ones. Zero can mean "no repeat" because game
    // numbers start at 1.
    auto thirteen = [](const GameDifficulty* d, int32_t lastStars, int32_t repeat = 0) {
        std::vector<Played> out;
        for (int32_t n = 1; n <= 13; ++n) out.push_back({repeat && n == 13 ? repeat : n, d, n == 13 ? lastStars : 0});
        return out;
    };
    struct Case {
        const char* name;
        std::vector<Played> games;
        // A row that is asked but not listed here must answer false, so each case also checks what
        // its history does not earn.
        std::vector<const char16_t*> held;  // of the rows asked below
    };
    const std::vector<const char16_t*> asked = {
        u"ROBBERY_PLAY1", u"ROBBERY_PLAY2", u"ROBBERY_PLAY3", u"ROBBERY_DIFF1", u"ROBBERY_DIFF2", u"ROBBERY_BONUS",
        u"CONSECUTIVELY_DAYSBACK_3", u"ONEDAYALLGAMES_0STARS", u"CONSECUTIVELYALLGAMES_MEDIUMDIFFICULTY",
        u"CONSECUTIVELYALLGAMES_HARDDIFFICULTY"};
    // Five mixed games reach the limit of 5 but not 10, and their best result at hard is two
    // stars, so no difficulty row is held. Three stars at hard do not bring the lower difficulty
    // row along. A tutorial is no played game for ROBBERY_PLAY1, yet it fills the third day of the
    // row of days. In the runs of thirteen the three stars fall on game 13, so the robbery
    // difficulty rows stay unheld, and the repeated game costs both the run and the full day.
    const Case cases[] = {
        {"nothing played", {}, {}},
        {"tutorials do not count", {{1, T, 3}, {1, T, 3}}, {}},
        {"five mixed games", {{1, E, 1}, {1, E, 0}, {1, H, 1}, {1, H, 2}, {1, H, 1}}, {u"ROBBERY_PLAY1", u"ROBBERY_PLAY2"}},
        {"three stars at hard only", {{1, H, 3}}, {u"ROBBERY_PLAY1", u"ROBBERY_DIFF2"}},
        {"two stars at bonus", {{1, B, 2}}, {u"ROBBERY_PLAY1"}},
        {"three stars at bonus", {{1, B, 3}}, {u"ROBBERY_PLAY1", u"ROBBERY_BONUS"}},
        {"one game three days running",
         {{1, E, 0, 0}, {1, E, 0, 1}, {1, T, 0, 2}},
         {u"ROBBERY_PLAY1", u"CONSECUTIVELY_DAYSBACK_3"}},
        {"different games three days running", {{1, E, 0, 0}, {2, E, 0, 1}, {1, E, 0, 2}}, {u"ROBBERY_PLAY1"}},
        {"a day missing", {{1, E, 0, 0}, {1, E, 0, 1}, {1, E, 0, 3}}, {u"ROBBERY_PLAY1"}},
        {"all thirteen at easy in one day", thirteen(E, 0), {u"ROBBERY_PLAY1", u"ONEDAYALLGAMES_0STARS"}},
        {"thirteen at medium, the last three stars", thirteen(M, 3),
         {u"ROBBERY_PLAY1", u"ONEDAYALLGAMES_0STARS", u"CONSECUTIVELYALLGAMES_MEDIUMDIFFICULTY"}},
        {"thirteen at medium with a game repeated", thirteen(M, 3, 2), {u"ROBBERY_PLAY1"}},
        {"thirteen at hard", thirteen(H, 3),
         {u"ROBBERY_PLAY1", u"ONEDAYALLGAMES_0STARS", u"CONSECUTIVELYALLGAMES_HARDDIFFICULTY"}},
    };
    for (bool reversed : {false, true}) {
        // Reliance on an unordered result shows when SQLite hands rows back reversed.
        storage().execute(reversed ? "PRAGMA reverse_unordered_selects=ON" : "PRAGMA reverse_unordered_selects=OFF");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (reversed ? " (reversed)" : ""));
            // Histories of earlier cases stay in the database, so every case needs a user of its
            // own or the games would add up.
            auto user = newUser();
            play(user, c.games);
            for (const char16_t* name : asked) {
                const String n(name);
                // The prefix chooses the table, since the wrong one would raise. The cast gives
                // both branches the common base type; pointers to the two row types do not convert
                // to each other.
                const ranks::TrophyRow* row = n.startsWith(String(u"ROBBERY"))
                                                  ? static_cast<const ranks::TrophyRow*>(&GameTrophyDefinition::valueOf(n))
                                                  : &UserTrophyDefinition::valueOf(n);
                bool expected = false;
                for (const char16_t* h : c.held) expected |= String(h) == n;
                EXPECT_EQ(row->hasTrophy(*user), expected) << n.toUtf8();
            }
            // Even the richest of these histories is far from all 84 trophies, so this must be
            // false in every case.
            EXPECT_FALSE(ranks::TrophyCatalog::holdsAllTrophies(*user));
        }
    }
    unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace velmoria::test::test_trophies

namespace velmoria::test::test_trophies {
namespace {

// A history that holds every trophy: eight days of the robbery game, then on one day
// each game three times with three stars (medium, hard, bonus, each run of thirteen
// all different) and seven more times at easy.
class AllTrophies : public RankDbTest {
protected:
    // A null skipBonus leaves nothing out, because it equals no game in the table. With a game
    // given, that game is stored once less on the last day.
    void playEverything(const ruv::Ref<model::User>& user, const GameDefinition* skipBonus) {
        setenv("TZ", "UTC", 1);
        tzset();
        storeUnderVersion(3);
        const int64_t base = 1718798400000;  // 2024-06-19 12:00 UTC
        int64_t t = base;
        // Each call moves the clock on by one second and stores a game of half a second, so the
        // storing order is also the order of end times, which the runs of thirteen depend on.
        auto store = [&](const GameDefinition& g, const GameDifficulty& d, const GameResultDefinition& r) {
            t += 1000;
            storeGame(user, g, d, t - 500, t, r);
        };
        // Eight days in a row are what the longest row of days asks for. The clock is set back to
        // noon for each day, so the game ends one second past it.
        for (int day = 0; day < 8; ++day) {
            t = base + day * 86400000LL;
            store(GameDefinition::ROBBERY, GameDifficulty::EASY, GameResultDefinition::ONE_STAR);
        }
        // The ninth day takes 39 games with three stars and 91 at easy. At one second each they
        // need 130 seconds, so all of them stay on the same day.
        t = base + 8 * 86400000LL;
        // The difficulty has to be the outer loop: it gives thirteen different games in a row at
        // one difficulty. With the loops swapped, each game would come three times running and no
        // such run would form.
        for (const GameDifficulty* d : {&GameDifficulty::MEDIUM, &GameDifficulty::HARD, &GameDifficulty::BONUS})
            for (const GameDefinition* g : GameDefinition::values())
                if (!(d == &GameDifficulty::BONUS && g == skipBonus))
                    store(*g, *d, GameResultDefinition::THREE_STAR);
        // Three games with stars and seven more make ten, the highest play limit. A game whose
        // bonus was skipped stops at nine, so besides its bonus row it also misses the row for ten
        // games.
        for (const GameDefinition* g : GameDefinition::values())
            for (int i = 0; i < 7; ++i) store(*g, GameDifficulty::EASY, GameResultDefinition::NO_STAR);
    }
    // The zone is removed here and not at the end of the test, because a failed ASSERT leaves the
    // test body early while TearDown still runs.
    void TearDown() override {
        unsetenv("TZ");
        tzset();
        RankDbTest::TearDown();
    }
};

TEST_F(AllTrophies, TheLastTrophyIsAnnouncedThroughTheTables) {
    struct Case {
        const char* name;
        const GameDefinition* skipBonus;
        bool gotNewTrophy;
        bool posted;
    };
    // The event needs both conditions: a complete collection, which is 78 game rows and 6 user
    // rows, and the caller's word that this game brought something new. The second and third case
    // each take one of them away.
    for (const Case& c : {Case{"all 84", nullptr, true, true}, Case{"no bonus trophy of the safe", &GameDefinition::SAFE, true, false},
                          Case{"all 84 but nothing new", nullptr, false, false}}) {
        SCOPED_TRACE(c.name);
        auto user = newUser();
        playEverything(user, c.skipBonus);
        auto m = manager();  // the trophy tables answer
        m->refreshUserRank(*user);
        // Anything published while the rank was being prepared is taken off here, so the count
        // further down covers only what addGameToRankData posts.
        takePublished();
        // One more easy game without stars, a day after the rest. It completes nothing that was
        // missing, so the skipped bonus still decides the second case.
        storeGame(user, GameDefinition::PURSUIT, GameDifficulty::EASY, 1718798400000 + 9 * 86400000LL,
                  1718798400000 + 9 * 86400000LL + 1000, GameResultDefinition::NO_STAR);
        auto last = model::db::GameDAO::getGamesForUserAndDefinition(*user->getId(), 2).back();
        EXPECT_EQ(m->addGameToRankData(user, last, c.gotNewTrophy), c.posted);
        auto events = takePublished();
        ASSERT_EQ(events.size(), c.posted ? 1u : 0u);
        if (c.posted) {
            // The cast gives null for any other kind of event, which makes it the check of the
            // type. The user is then compared by address, so the event must carry the same object
            // that was passed in.
            const auto* all = dynamic_cast<const ranks::AllTrophiesEvent*>(events[0].get());
            ASSERT_TRUE(all);
            EXPECT_EQ(all->getUser().get(), user.get());
        }
    }
}

}  // namespace
}  // namespace velmoria::test::test_trophies

namespace velmoria::test::test_trophies {
namespace {

// The day trophies in three zones around midnight and the 2024 clock changes, against
// Python's zoneinfo grouping the same instants into local days.
struct DayScenario {
    const char* name;
    const char16_t* trophy;
    // The instants stay text because the same string is pasted into the Python script and later
    // used as the key under which its milliseconds are found.
    std::vector<std::pair<int32_t, const char*>> games;  // game number, UTC instant
};

// Built on the first call and kept for the whole run, so the returned reference stays valid and a
// scenario's index means the same in the script and in the test.
const std::vector<DayScenario>& dayScenarios() {
    static const std::vector<DayScenario> scenarios = [] {
        std::vector<DayScenario> s;
        // In Prague these are the nights of 26, 27 and 28 October at 01:30, in New York the
        // evenings of 25, 26 and 27 October, so both have three days in a row. In UTC the days are
        // 25, 26 and 28 October, with a gap.
        s.push_back({"three evenings around the autumn change", u"CONSECUTIVELY_DAYSBACK_3",
                     {{1, "2024-10-25T23:30"}, {1, "2024-10-26T23:30"}, {1, "2024-10-28T00:30"}}});
        // No zone has three days in a row here: Prague gets 29 March, 31 March and 1 April, while
        // New York and UTC get 29 March, 30 March and 1 April. A rule that missed the clock change
        // could still find a row.
        s.push_back({"three nights around the spring change", u"CONSECUTIVELY_DAYSBACK_3",
                     {{1, "2024-03-29T22:30"}, {1, "2024-03-30T23:30"}, {1, "2024-04-01T04:30"}}});
        // The first game ends an hour before the others. In Prague that is already 00:30 on 31
        // March and in New York all of them fall on the evening of 30 March, so both have a full
        // day. UTC splits the first game from the other twelve.
        DayScenario all{"every game around midnight", u"ONEDAYALLGAMES_0STARS", {{1, "2024-03-30T23:30"}}};
        static const char* minutes[] = {"2024-03-31T00:30", "2024-03-31T00:31", "2024-03-31T00:32", "2024-03-31T00:33",
                                        "2024-03-31T00:34", "2024-03-31T00:35", "2024-03-31T00:36", "2024-03-31T00:37",
                                        "2024-03-31T00:38", "2024-03-31T00:39", "2024-03-31T00:40", "2024-03-31T00:41"};
        for (int32_t n = 2; n <= 13; ++n) all.games.push_back({n, minutes[n - 2]});
        s.push_back(all);
        // Half-hour steps cover six hours. New York sees them from 17:30 to 23:30 on one day. In
        // Prague the first game ends at 23:30 and the rest after midnight, and UTC also divides
        // them.
        DayScenario late{"every game on an autumn evening", u"ONEDAYALLGAMES_0STARS", {}};
        static const char* evening[] = {"2024-10-26T21:30", "2024-10-26T22:00", "2024-10-26T22:30", "2024-10-26T23:00",
                                        "2024-10-26T23:30", "2024-10-27T00:00", "2024-10-27T00:30", "2024-10-27T01:00",
                                        "2024-10-27T01:30", "2024-10-27T02:00", "2024-10-27T02:30", "2024-10-27T03:00",
                                        "2024-10-27T03:30"};
        for (int32_t n = 1; n <= 13; ++n) late.games.push_back({n, evening[n - 1]});
        s.push_back(late);
        return s;
    }();
    return scenarios;
}

// The script spells the same three names again. A zone added only here would have no expected
// answer, and the lookup with at() would throw.
const char* ZONES[] = {"Europe/Prague", "America/New_York", "UTC"};

// Python's answers: "<zone> <scenario index> <held>" and "<instant> <millis>" lines.
std::string pythonReference() {
    std::string script =
        "import datetime, zoneinfo\n"
        "def ms(s): return int(datetime.datetime.fromisoformat(s).replace(tzinfo=datetime.timezone.utc).timestamp()*1000)\n"
        "S = [";
    // The scenarios become a Python list literal, where the trailing commas are allowed. The kind
    // is taken from the first letter of the trophy's name: C asks for days in a row, any other
    // letter for all games in one day. A new scenario has to fit one of the two.
    for (const DayScenario& s : dayScenarios()) {
        script += "(" + std::string(s.trophy[0] == u'C' ? "'days'" : "'all'") + ", [";
        for (const auto& [n, at] : s.games) script += "(" + std::to_string(n) + ", '" + at + "'),";
        script += "]),";
    }
    // The reference groups by local calendar date and steps from date to date, not by 24 hours, so
    // a day of 23 or 25 hours counts as one day. Game numbers are kept in sets: a game played
    // twice counts once, and a row of days must be the same game on all three.
    script +=
        "]\n"
        "for zone in ['Europe/Prague', 'America/New_York', 'UTC']:\n"
        "    z = zoneinfo.ZoneInfo(zone)\n"
        "    for i, (kind, games) in enumerate(S):\n"
        "        days = {}\n"
        "        for n, at in games:\n"
        "            d = datetime.datetime.fromtimestamp(ms(at) / 1000, z).date()\n"
        "            days.setdefault(d, set()).add(n)\n"
        "        if kind == 'all':\n"
        "            held = any(len(v) == 13 for v in days.values())\n"
        "        else:\n"
        "            held = any(all(n in days.get(d + datetime.timedelta(days=k), set()) for k in range(3))\n"
        "                       for d, v in days.items() for n in v)\n"
        "        print(zone, i, int(held))\n"
        "for kind, games in S:\n"
        "    for n, at in games: print(at, ms(at))\n";
    const std::string file = "/tmp/velmoria-zone-reference.py";
    if (FILE* f = std::fopen(file.c_str(), "w")) {
        std::fputs(script.c_str(), f);
        std::fclose(f);
    }
    std::string out;
    if (FILE* p = popen(("python3 " + file).c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    std::remove(file.c_str());
    return out;
}

class DayTrophyZones : public RankDbTest {
protected:
    void TearDown() override {
        unsetenv("TZ");
        tzset();
        RankDbTest::TearDown();
    }
};

TEST_F(DayTrophyZones, AgreeWithZoneinfo) {
    const std::string reference = pythonReference();
    std::map<std::string, bool> expected;
    std::map<std::string, int64_t> millis;
    std::istringstream lines(reference);
    std::string a, b, c;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        // The two kinds of line differ only in length. Three words are an answer, stored under
        // "zone index"; two are an instant and its milliseconds.
        words >> a >> b;
        if (words >> c)
            expected[a + " " + b] = c == "1";
        else
            millis[a] = std::stoll(b);
    }
    // Three zones times four scenarios make twelve answers. Without a working python3 or its zone
    // data there are fewer, and the test stops here with the output instead of failing on each
    // lookup below.
    ASSERT_EQ(expected.size(), 3 * dayScenarios().size()) << reference;
    int differing = 0;
    for (size_t i = 0; i < dayScenarios().size(); ++i) {
        const DayScenario& s = dayScenarios()[i];
        // Collects the different answers of one scenario, so two entries mean that the zones
        // disagree.
        std::set<bool> answers;
        for (const char* zone : ZONES) {
            SCOPED_TRACE(std::string(s.name) + " in " + zone);
            setenv("TZ", zone, 1);
            tzset();
            // The same instants are stored again for each zone, so a new user keeps them from
            // adding up.
            auto user = newUser();
            for (const auto& [n, at] : s.games) {
                // The milliseconds come from Python as well, so both sides judge exactly the same
                // instants and no date is parsed here.
                const int64_t end = millis.at(at);
                storeGame(user, *GameDefinition::getGameDefinitionForId(n), GameDifficulty::EASY, end - 1000, end,
                          GameResultDefinition::NO_STAR);
            }
            const bool want = expected.at(std::string(zone) + " " + std::to_string(i));
            EXPECT_EQ(UserTrophyDefinition::valueOf(String(s.trophy)).hasTrophy(*user), want);
            answers.insert(want);
        }
        // Three of the four scenarios differ between zones; the nights around the spring change
        // are unheld in all of them.
        differing += answers.size() > 1;
    }
    // The instants were chosen so that the zone decides.
    EXPECT_GE(differing, 3);
}

}  // namespace
}  // namespace velmoria::test::test_trophies
