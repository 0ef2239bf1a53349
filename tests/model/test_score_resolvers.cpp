// Score resolvers: a table of finished games judged by the resolver of their stored
// rules version, with stars, plotted and comparison scores and texts; example scores
// that give back the result they were made for; and the failures callers see.
#include "app/model/Game.h"
#include "app/model/definitions/GameDefinition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace test_score_resolvers {

using namespace ruv;
using namespace velmoria::model;
using namespace velmoria::model::definitions;
using namespace velmoria::model::resolvers;

namespace {
// The dynamic type of an object reached through a call (typeid of a plain reference).
template <class T>
const std::type_info& dynamicType(const T& value) {
    // For a polymorphic class, typeid of a reference looks at the object itself, so a resolver
    // returned through a base pointer reports its concrete class. Callers dereference the pointer
    // first, so it must not be null.
    return typeid(value);
}

using Scores = std::vector<std::pair<const char16_t*, const char16_t*>>;
using GD = GameDefinition;
using R = GameResultDefinition;

// These repeat the numbers of the DifficultyDefinition rows, because a game stores its difficulty
// as a plain integer. Tests also pass numbers outside this range, such as 5 and 9, to see how a
// resolver treats an unknown difficulty.
constexpr int32_t TUTORIAL = 0, EASY = 1, MEDIUM = 2, HARD = 3, BONUS = 4;

// Builds a game in memory as if it had been read back from storage. Scores stay text, as they are
// stored, so parsing happens inside the resolver under test and its number errors can be provoked
// from here.
Ref<Game> stored(const GD& game, std::optional<int32_t> version, int32_t difficulty, const Scores& scores,
                 std::optional<int64_t> durationMs = std::nullopt) {
    // Both times stay empty when no duration is given, which is how the tests make an unfinished
    // game. With a duration of 80'000, the game runs from 1'000'000 to 1'080'000.
    std::optional<int64_t> start, end;
    if (durationMs) {
        start = 1'000'000;
        end = *start + *durationMs;
    }
    // The arguments are positional and many share a type, so a swapped pair could still compile.
    // Only difficulty, game number, start, end and rules version vary between calls; the rest are
    // fixed fillers.
    auto g = make<Game>(1, nullptr, difficulty, game.number(), int64_t(7), start, end, 1, String(), 1, String(), 1, 0,
                        0, String(), 1, version, 0, 8);
    // Entries are added in the order of the row. A key left out of the row is simply absent from
    // the game, which is how the defaults for missing keys are tested.
    for (const auto& [k, v] : scores) g->getGameScoreMap()->add(make<GameScore>(String(k), String(v)));
    return g;
}

// The resolver of the game's own stored rules version, as the game data access finds it.
const AbstractGameScoreResolver* resolverOf(const Game& game) {
    // The lookup starts from the stored game number instead of the definition the test already
    // holds, so number and version are both exercised. Null comes back for an unknown game number
    // and also for a version the game does not have.
    const GD* row = GD::getGameDefinitionForId(game.getGameNumber());
    return row ? row->getGameScoreResolver(game.getGameScoreResolverVersion()) : nullptr;
}

std::string text(const String& s) { return s.toUtf8(); }

}  // namespace

TEST(ScoreResolvers, FinishedGamesJudgedByTheirRulesVersion) {
    // One finished game and what its resolver must say about it. Rows sit on both sides of a limit
    // where they can: Runes on EASY gives two stars at 38 and three at 39, which pins the
    // comparison as "more than" 38.
    struct Case {
        const GD* game;
        int32_t version;
        int32_t difficulty;
        Scores scores;
        // Result definitions are shared objects, so the expected stars are compared by address.
        const R* stars;
        // The value expected from getGameScoreResult, which need not be the number the stars are
        // judged by. Night watch version 1 turns errors around: one error on each count gives (8 -
        // 1) + (8 - 1) = 14, and two missing counts give (8 - 8) + (8 - 8) = 0.
        float score;
        // Last and with a default, so that only the Pursuit rows need to name it. Their score is
        // this duration in milliseconds, and whole numbers of that size are exact in a float.
        std::optional<int64_t> durationMs = std::nullopt;
    } cases[] = {
        // Runner: the hearts left; four or more is two stars, not three.
        {&GD::ATTENTION_GAME, 1, EASY, {{u"score_total", u"3"}}, &R::THREE_STAR, 3},
        {&GD::ATTENTION_GAME, 1, MEDIUM, {{u"score_total", u"0"}}, &R::NO_STAR, 0},
        {&GD::ATTENTION_GAME, 1, HARD, {{u"score_total", u"4"}}, &R::TWO_STAR, 4},
        {&GD::ATTENTION_GAME, 1, EASY, {}, &R::NO_STAR, 0},
        // Dark house: errors below 2, 4, 8.
        {&GD::IN_THE_DARKNESS, 1, TUTORIAL, {{u"errors_count", u"1"}}, &R::THREE_STAR, 1},
        {&GD::IN_THE_DARKNESS, 1, EASY, {{u"errors_count", u"2"}}, &R::TWO_STAR, 2},
        {&GD::IN_THE_DARKNESS, 1, EASY, {{u"errors_count", u"3"}}, &R::TWO_STAR, 3},
        {&GD::IN_THE_DARKNESS, 1, EASY, {{u"errors_count", u"7"}}, &R::ONE_STAR, 7},
        {&GD::IN_THE_DARKNESS, 1, EASY, {{u"errors_count", u"8"}}, &R::NO_STAR, 8},
        // Kidnapping: three stars only for exactly the first limit.
        {&GD::KIDNAPPING, 1, EASY, {{u"GAME_ROUNDS_CORRECT", u"6"}}, &R::THREE_STAR, 6},
        {&GD::KIDNAPPING, 1, EASY, {{u"GAME_ROUNDS_CORRECT", u"7"}}, &R::TWO_STAR, 7},
        {&GD::KIDNAPPING, 1, EASY, {{u"GAME_ROUNDS_CORRECT", u"5"}}, &R::TWO_STAR, 5},
        {&GD::KIDNAPPING, 1, EASY, {{u"GAME_ROUNDS_CORRECT", u"3"}}, &R::ONE_STAR, 3},
        {&GD::KIDNAPPING, 1, EASY, {{u"GAME_ROUNDS_CORRECT", u"2"}}, &R::NO_STAR, 2},
        {&GD::KIDNAPPING, 1, MEDIUM, {{u"GAME_ROUNDS_CORRECT", u"4"}}, &R::TWO_STAR, 4},
        {&GD::KIDNAPPING, 1, BONUS, {}, &R::NO_STAR, 0},
        // Night watch, rules version 1: stars count missing keys as 0 errors, the score as 8.
        {&GD::NIGHT_WATCH, 1, EASY, {{u"windows_count", u"1"}, {u"time_count", u"1"}}, &R::THREE_STAR, 14},
        {&GD::NIGHT_WATCH, 1, EASY, {{u"windows_count", u"4"}, {u"time_count", u"3"}}, &R::TWO_STAR, 9},
        {&GD::NIGHT_WATCH, 1, BONUS, {{u"windows_count", u"6"}, {u"time_count", u"5"}}, &R::ONE_STAR, 5},
        {&GD::NIGHT_WATCH, 1, EASY, {{u"round_count", u"3"}}, &R::THREE_STAR, 0},
        // Night watch, rules version 2: the same stored round count judged anew.
        {&GD::NIGHT_WATCH, 2, EASY, {{u"round_count", u"3"}}, &R::NO_STAR, 3},
        {&GD::NIGHT_WATCH, 2, EASY, {{u"round_count", u"11"}}, &R::THREE_STAR, 11},
        {&GD::NIGHT_WATCH, 2, MEDIUM, {{u"round_count", u"10"}}, &R::TWO_STAR, 10},
        {&GD::NIGHT_WATCH, 2, HARD, {{u"round_count", u"7"}}, &R::TWO_STAR, 7},
        {&GD::NIGHT_WATCH, 2, EASY, {{u"round_count", u"6"}}, &R::ONE_STAR, 6},
        {&GD::NIGHT_WATCH, 2, EASY, {{u"round_count", u"4"}}, &R::ONE_STAR, 4},
        {&GD::NIGHT_WATCH, 2, BONUS, {{u"round_count", u"17"}}, &R::THREE_STAR, 17},
        {&GD::NIGHT_WATCH, 2, BONUS, {{u"round_count", u"16"}}, &R::TWO_STAR, 16},
        {&GD::NIGHT_WATCH, 2, BONUS, {{u"round_count", u"5"}}, &R::ONE_STAR, 5},
        {&GD::NIGHT_WATCH, 2, BONUS, {{u"round_count", u"4"}}, &R::NO_STAR, 4},
        {&GD::NIGHT_WATCH, 2, TUTORIAL, {{u"round_count", u"11"}}, &R::THREE_STAR, 11},
        {&GD::NIGHT_WATCH, 2, 9, {{u"round_count", u"10"}}, &R::TWO_STAR, 10},
        // Trail: stars from "score", the plotted score from "correct_pos".
        {&GD::ON_THE_TRAIL, 1, EASY, {{u"score", u"9"}, {u"correct_pos", u"4"}}, &R::THREE_STAR, 4},
        {&GD::ON_THE_TRAIL, 1, EASY, {{u"score", u"8"}}, &R::TWO_STAR, 0},
        {&GD::ON_THE_TRAIL, 1, EASY, {{u"score", u"5"}}, &R::ONE_STAR, 0},
        {&GD::ON_THE_TRAIL, 1, EASY, {{u"score", u"4"}}, &R::NO_STAR, 0},
        // Pursuit: playing time without pauses, limits per difficulty.
        {&GD::PURSUIT, 1, EASY, {}, &R::THREE_STAR, 80'000, 80'000},
        {&GD::PURSUIT, 1, EASY, {}, &R::TWO_STAR, 80'001, 80'001},
        {&GD::PURSUIT, 1, EASY, {}, &R::TWO_STAR, 160'000, 160'000},
        {&GD::PURSUIT, 1, EASY, {}, &R::ONE_STAR, 300'000, 300'000},
        {&GD::PURSUIT, 1, EASY, {}, &R::NO_STAR, 300'001, 300'001},
        {&GD::PURSUIT, 1, MEDIUM, {}, &R::TWO_STAR, 360'000, 360'000},
        {&GD::PURSUIT, 1, BONUS, {}, &R::THREE_STAR, 320'000, 320'000},
        {&GD::PURSUIT, 1, HARD, {}, &R::ONE_STAR, 800'000, 800'000},
        // Runes and shooting range: more than each limit.
        {&GD::RUNES, 1, EASY, {{u"score_total", u"38"}}, &R::TWO_STAR, 38},
        {&GD::RUNES, 1, EASY, {{u"score_total", u"39"}}, &R::THREE_STAR, 39},
        {&GD::RUNES, 1, BONUS, {{u"score_total", u"40"}}, &R::TWO_STAR, 40},
        {&GD::RUNES, 1, BONUS, {{u"score_total", u"41"}}, &R::THREE_STAR, 41},
        {&GD::RUNES, 1, MEDIUM, {{u"score_total", u"15"}}, &R::NO_STAR, 15},
        {&GD::SHOOTING_RANGE, 1, HARD, {{u"score_total", u"110"}}, &R::TWO_STAR, 110},
        {&GD::SHOOTING_RANGE, 1, HARD, {{u"score_total", u"111"}}, &R::THREE_STAR, 111},
        {&GD::SHOOTING_RANGE, 1, EASY, {{u"score_total", u"56"}, {u"score_hits", u"99"}}, &R::ONE_STAR, 56},
        // Crime scene: at least a limit per result and difficulty; BONUS uses HARD's column.
        {&GD::CRIME_SCENE, 1, EASY, {{u"score_count", u"12"}}, &R::THREE_STAR, 12},
        {&GD::CRIME_SCENE, 1, EASY, {{u"score_count", u"11"}}, &R::TWO_STAR, 11},
        {&GD::CRIME_SCENE, 1, EASY, {{u"score_count", u"9"}}, &R::TWO_STAR, 9},
        {&GD::CRIME_SCENE, 1, EASY, {{u"score_count", u"8"}}, &R::ONE_STAR, 8},
        {&GD::CRIME_SCENE, 1, EASY, {{u"score_count", u"7"}}, &R::ONE_STAR, 7},
        {&GD::CRIME_SCENE, 1, EASY, {{u"score_count", u"6"}}, &R::NO_STAR, 6},
        {&GD::CRIME_SCENE, 1, EASY, {}, &R::NO_STAR, 0},
        {&GD::CRIME_SCENE, 1, BONUS, {{u"score_count", u"23"}}, &R::TWO_STAR, 23},
        {&GD::CRIME_SCENE, 1, BONUS, {{u"score_count", u"28"}}, &R::THREE_STAR, 28},
        {&GD::CRIME_SCENE, 1, TUTORIAL, {{u"score_count", u"-1"}}, &R::THREE_STAR, -1},
        // Memory: mistakes at most a limit per result and difficulty.
        {&GD::MEMORY_GAME, 1, HARD, {{u"score_count", u"0"}}, &R::THREE_STAR, 0},
        {&GD::MEMORY_GAME, 1, HARD, {{u"score_count", u"3"}}, &R::TWO_STAR, 3},
        {&GD::MEMORY_GAME, 1, HARD, {{u"score_count", u"4"}}, &R::ONE_STAR, 4},
        {&GD::MEMORY_GAME, 1, HARD, {{u"score_count", u"5"}}, &R::ONE_STAR, 5},
        {&GD::MEMORY_GAME, 1, HARD, {{u"score_count", u"6"}}, &R::NO_STAR, 6},
        {&GD::MEMORY_GAME, 1, HARD, {{u"score_count", u"7"}}, &R::NO_STAR, 7},
        {&GD::MEMORY_GAME, 1, EASY, {{u"score_count", u"1"}}, &R::TWO_STAR, 1},
        {&GD::MEMORY_GAME, 1, EASY, {{u"score_count", u"2"}}, &R::TWO_STAR, 2},
        {&GD::MEMORY_GAME, 1, EASY, {{u"score_count", u"3"}}, &R::ONE_STAR, 3},
        {&GD::MEMORY_GAME, 1, EASY, {{u"score_count", u"4"}}, &R::NO_STAR, 4},
        // Protocol: at least a limit per difficulty; no row for the tutorial.
        {&GD::PROTOCOL, 1, EASY, {{u"score_rounds", u"11"}}, &R::THREE_STAR, 11},
        {&GD::PROTOCOL, 1, EASY, {{u"score_rounds", u"10"}}, &R::TWO_STAR, 10},
        {&GD::PROTOCOL, 1, EASY, {{u"score_rounds", u"5"}}, &R::ONE_STAR, 5},
        {&GD::PROTOCOL, 1, EASY, {{u"score_rounds", u"4"}}, &R::NO_STAR, 4},
        {&GD::PROTOCOL, 1, TUTORIAL, {{u"score_rounds", u"99"}}, &R::NO_STAR, 99},
        // Robbery: persons - escaped - innocents, more than limits.
        {&GD::ROBBERY, 1, EASY, {{u"person_number", u"50"}, {u"escaped_thieves", u"1"}, {u"innocence_person", u"1"}},
         &R::THREE_STAR, 48},
        {&GD::ROBBERY, 1, MEDIUM, {{u"person_number", u"47"}}, &R::TWO_STAR, 47},
        {&GD::ROBBERY, 1, HARD, {{u"person_number", u"30"}}, &R::TWO_STAR, 30},
        {&GD::ROBBERY, 1, EASY, {{u"person_number", u"29"}}, &R::ONE_STAR, 29},
        {&GD::ROBBERY, 1, EASY, {{u"person_number", u"16"}}, &R::ONE_STAR, 16},
        {&GD::ROBBERY, 1, EASY, {{u"person_number", u"15"}}, &R::NO_STAR, 15},
        {&GD::ROBBERY, 1, EASY, {}, &R::NO_STAR, 0},
        {&GD::ROBBERY, 1, BONUS, {{u"person_number", u"47"}}, &R::ONE_STAR, 47},
        // Safe: at least a limit per result, whatever the difficulty.
        {&GD::SAFE, 1, EASY, {{u"score_count", u"9"}}, &R::THREE_STAR, 9},
        {&GD::SAFE, 1, HARD, {{u"score_count", u"8"}}, &R::TWO_STAR, 8},
        {&GD::SAFE, 1, EASY, {{u"score_count", u"3"}}, &R::ONE_STAR, 3},
        {&GD::SAFE, 1, EASY, {{u"score_count", u"2"}}, &R::NO_STAR, 2},
        {&GD::SAFE, 1, EASY, {{u"score_count", u"-4"}}, &R::NO_STAR, -4},
        {&GD::SAFE, 1, EASY, {{u"score_count", u"-5"}}, &R::NO_STAR, -5},
    };
    for (const Case& c : cases) {
        auto g = stored(*c.game, c.version, c.difficulty, c.scores, c.durationMs);
        const AbstractGameScoreResolver* r = resolverOf(*g);
        // Labels a failing row. Only the first score is shown, and the empty check must stay
        // because rows without scores have no element 0.
        std::string where = text(c.game->name()) + " v" + std::to_string(c.version) + " difficulty " +
                            std::to_string(c.difficulty) + (c.scores.empty() ? "" : " " + text(c.scores[0].second));
        // An assertion that ends the test, since the next lines call through this pointer.
        ASSERT_NE(r, nullptr) << where;
        // The message asks the resolver a second time, but streamed text is evaluated only when
        // the comparison fails.
        EXPECT_EQ(r->getGameCupsResult(*g), c.stars) << where << " gave " << text(r->getGameCupsResult(*g)->name());
        EXPECT_EQ(r->getGameScoreResult(*g), c.score) << where;
    }
}

TEST(ScoreResolvers, ComparisonScoresAndTexts) {
    // Both versions are fetched directly from the definition, so the same keys can be judged by
    // the old and the new rules side by side.
    const auto* v1 = GD::NIGHT_WATCH.getGameScoreResolver(1);
    const auto* v2 = GD::NIGHT_WATCH.getGameScoreResolver(2);
    // The comparison score can differ from the plotted one: under version 2, 12 rounds on EASY
    // compare as 9, while 20 rounds on BONUS compare as 24. Version 1 keeps its error sum, (8 - 2)
    // + (8 - 3) = 11, and Runes passes 39.5 through with its fraction.
    struct Compare {
        const AbstractGameScoreResolver* resolver;
        int32_t difficulty;
        Scores scores;
        float comparison;
    } compares[] = {
        {v2, EASY, {{u"round_count", u"12"}}, 9},   {v2, HARD, {{u"round_count", u"0"}}, 2},
        {v2, BONUS, {{u"round_count", u"20"}}, 24}, {v2, BONUS, {{u"round_count", u"1"}}, 3},
        {v1, EASY, {{u"windows_count", u"2"}, {u"time_count", u"3"}}, 11},
        {GD::RUNES.getCurrentGameScoreResolver(), EASY, {{u"score_total", u"39.5"}}, 39.5f},
    };
    // Every row is stored as a Night watch game of version 2, even those for version 1 and Runes.
    // That works because the resolver is called directly, so the stored game number and version do
    // not choose it; only difficulty and scores matter here.
    for (const Compare& c : compares)
        EXPECT_EQ(c.resolver->getComparisonScore(*stored(GD::NIGHT_WATCH, 2, c.difficulty, c.scores)), c.comparison)
            << text(c.scores[0].second);

    const auto* pursuit = GD::PURSUIT.getCurrentGameScoreResolver();
    // Minutes and seconds are cut, not rounded: 45'900 ms is "45s". Zero seconds after whole
    // minutes are dropped but the space stays, giving "2m ", while a zero duration still prints
    // "0s". There is no hour unit, so an hour is "60m ".
    struct Duration {
        int64_t ms;
        const char16_t* text;
    } durations[] = {{125'000, u"2m 5s"}, {120'000, u"2m "}, {45'900, u"45s"}, {0, u"0s"}, {3'600'000, u"60m "}};
    for (const Duration& d : durations)
        EXPECT_EQ(pursuit->getFormattedScore(*stored(GD::PURSUIT, 1, EASY, {}, d.ms)), d.text) << d.ms;

    // The text is the score over a total that depends on difficulty: 18, 26, 34 and 34 from EASY
    // to BONUS.
    const auto* crime = GD::CRIME_SCENE.getCurrentGameScoreResolver();
    EXPECT_EQ(crime->getFormattedScore(*stored(GD::CRIME_SCENE, 1, EASY, {{u"score_count", u"12"}})), u"12 / 18");
    // The stored text may hold a fraction here; 12.5 is rounded half up to 13.
    EXPECT_EQ(crime->getFormattedScore(*stored(GD::CRIME_SCENE, 1, MEDIUM, {{u"score_count", u"12.5"}})), u"13 / 26");
    // With a second argument the given score is formatted instead of the stored one, so the game
    // needs no scores and supplies only its difficulty.
    EXPECT_EQ(crime->getFormattedScore(*stored(GD::CRIME_SCENE, 1, HARD, {}), 3.4f), u"3 / 34");
    EXPECT_EQ(crime->getFormattedScore(*stored(GD::CRIME_SCENE, 1, BONUS, {}), 34), u"34 / 34");
    // The tutorial has no row in the crime scene table, as RuleTables checks, so there is no total
    // to print and the call throws instead of inventing one.
    EXPECT_THROW(crime->getFormattedScore(*stored(GD::CRIME_SCENE, 1, TUTORIAL, {})), ArgumentError);

    // The default text: halves up, NaN 0, saturated at the 32-bit ends.
    const auto* runes = GD::RUNES.getCurrentGameScoreResolver();
    auto g = stored(GD::RUNES, 1, EASY, {{u"score_total", u"2.5"}});
    EXPECT_EQ(runes->getFormattedScore(*g), u"3");
    // Halves go towards positive infinity, so -2.5 becomes -2 while -2.6 becomes -3. The value
    // 0.49999997f lies just below one half: adding 0.5f in float arithmetic would round up to 1
    // and print "1", so a plain floor of the sum would not pass. NaN and values beyond 32 bits
    // need their own handling because casting them to an integer is undefined in C++.
    struct Rounding {
        float value;
        const char16_t* text;
    } roundings[] = {{-2.5f, u"-2"}, {-2.6f, u"-3"}, {0.49999997f, u"0"}, {std::nanf(""), u"0"},
                     {1e10f, u"2147483647"}, {-1e10f, u"-2147483648"}};
    // The game still holds 2.5, yet each text follows the value passed in.
    for (const Rounding& r : roundings) EXPECT_EQ(runes->getFormattedScore(*g, r.value), r.text) << r.value;
}

TEST(ScoreResolvers, ResolverChosenByVersion) {
    // Night watch has two rules versions. Games stored under version 1 must keep being judged by
    // the old class, so changing the current version must not drop the old entry.
    EXPECT_EQ(GD::NIGHT_WATCH.getCurrentGameScoreResolverVersion(), 2);
    EXPECT_EQ(dynamicType(*GD::NIGHT_WATCH.getCurrentGameScoreResolver()), typeid(NightWatchScoreResolver_V3_4));
    EXPECT_EQ(dynamicType(*GD::NIGHT_WATCH.getGameScoreResolver(1)), typeid(NightWatchScoreResolver));
    // An unknown version and a missing one both give null, with no fallback to the current rules.
    // Callers have to check before using the result.
    EXPECT_EQ(GD::NIGHT_WATCH.getGameScoreResolver(3), nullptr);
    EXPECT_EQ(GD::NIGHT_WATCH.getGameScoreResolver(std::nullopt), nullptr);
    EXPECT_EQ(GD::DEFAULT_GAME_RESOLVER_VERSION, 1);
    struct Row {
        const GD* game;
        // Held by reference because std::type_info cannot be copied; the objects live until the
        // program ends.
        const std::type_info& type;
    } rows[] = {
        {&GD::ROBBERY, typeid(RobberyScoreResolver)},        {&GD::PURSUIT, typeid(PursuitScoreResolver)},
        {&GD::KIDNAPPING, typeid(KidnappingScoreResolver)},  {&GD::SHOOTING_RANGE, typeid(ShootingRangeScoreResolver)},
        {&GD::IN_THE_DARKNESS, typeid(DaZozUvodudadScoreResolver)}, {&GD::RUNES, typeid(RunesScoreResolver)},
        {&GD::CRIME_SCENE, typeid(CrimeSceneScoreResolver)}, {&GD::PROTOCOL, typeid(ProtocolScoreResolver)},
        {&GD::SAFE, typeid(SafeScoreResolver)},              {&GD::ON_THE_TRAIL, typeid(OnTheTrailScoreResolver)},
        {&GD::MEMORY_GAME, typeid(MemoryGameScoreResolver)}, {&GD::ATTENTION_GAME, typeid(AttentionGameScoreResolver)},
    };
    // These games have one rules version. Giving any of them a second one makes the version checks
    // here fail, and its row must then move to checks of its own, like those for Night watch.
    for (const Row& r : rows) {
        EXPECT_EQ(r.game->getCurrentGameScoreResolverVersion(), 1) << text(r.game->name());
        EXPECT_EQ(dynamicType(*r.game->getCurrentGameScoreResolver()), r.type) << text(r.game->name());
        // Address equality: looking up version 1 must return the very object that is current, not
        // an equal copy.
        EXPECT_EQ(r.game->getGameScoreResolver(1), r.game->getCurrentGameScoreResolver());
        EXPECT_EQ(r.game->getGameScoreResolver(2), nullptr) << text(r.game->name());
    }
    // One shared instance per row and version.
    EXPECT_EQ(GD::valueOf(u"SAFE")->getCurrentGameScoreResolver(), GD::SAFE.getCurrentGameScoreResolver());
}

TEST(ScoreResolvers, ExamplesGiveBackTheirResult) {
    // The tutorial is left out because the round trip does not hold there: Memory and Protocol
    // throw when asked for an example, and Runes gives the same score of 1 for one, two and three
    // stars.
    const DifficultyDefinition* difficulties[] = {&DifficultyDefinition::EASY, &DifficultyDefinition::MEDIUM,
                                                  &DifficultyDefinition::HARD, &DifficultyDefinition::BONUS};
    for (const GD* game : GD::values()) {
        // Its example is the same move count for every result, and the games built here have no
        // duration, so each would be judged as no star.
        if (game == &GD::PURSUIT) continue;  // its stars come from the playing time
        // Goes through every registered version, so the old Night watch rules are checked as well
        // as the current ones.
        for (const auto& [version, resolver] : game->getGameScoreResolverMap())
            for (const DifficultyDefinition* d : difficulties)
                for (const R* result : R::values()) {
                    Ref<GameScoreList> example = resolver->getExampleScoreForGameResult(d, result);
                    // The game must carry the same difficulty the example was made for, since
                    // limits differ between difficulties. Its own score list starts empty and is
                    // replaced on the next line.
                    auto g = stored(*game, version, d->number(), {});
                    g->setGameScoreMap(example);
                    EXPECT_EQ(resolver->getGameCupsResult(*g), result)
                        << text(game->name()) << " v" << version << " " << text(d->name()) << " "
                        << text(result->name()) << ": " << text(g->toString());
                }
    }
}

TEST(ScoreResolvers, ExampleValues) {
    // Joins the examples of all results into one string, from no star to three stars, each pair
    // followed by a space; hence the trailing space in the expected texts. The version must exist,
    // because the resolver is used without a null check.
    auto values = [](const GD& game, std::optional<int32_t> version, const DifficultyDefinition& d) {
        std::string out;
        for (const R* result : R::values()) {
            auto list = game.getGameScoreResolver(version)->getExampleScoreForGameResult(&d, result);
            // An example may hold several entries: Night watch version 1 gives two per result, so
            // its string has eight pairs.
            for (int32_t i = 0; i < list->size; i++)
                out += text(list->get(i)->getKey()) + "=" + text(list->get(i)->getValue()) + " ";
        }
        return out;
    };
    using D = DifficultyDefinition;
    EXPECT_EQ(values(GD::ATTENTION_GAME, 1, D::MEDIUM), "score_total=0 score_total=1 score_total=2 score_total=3 ");
    EXPECT_EQ(values(GD::ATTENTION_GAME, 1, D::TUTORIAL), "score_total=0 score_total=0 score_total=0 score_total=0 ");
    // The three-star example is one above HARD's limit of 110, since the score must exceed it.
    EXPECT_EQ(values(GD::SHOOTING_RANGE, 1, D::HARD),
              "score_total=59 score_total=61 score_total=81 score_total=111 ");
    // Only the examples fall back to EASY for the tutorial. Judging a tutorial game of this kind
    // throws an IndexError, as FailuresReachTheCaller shows.
    EXPECT_EQ(values(GD::SHOOTING_RANGE, 1, D::TUTORIAL),
              "score_total=54 score_total=56 score_total=71 score_total=96 ") << "the tutorial uses EASY's limits";
    EXPECT_EQ(values(GD::RUNES, 1, D::TUTORIAL), "score_total=0 score_total=1 score_total=1 score_total=1 ");
    // On EASY, stars begin at 7, 9 and 12, and the examples lie one above each: 8, 10 and 13.
    EXPECT_EQ(values(GD::CRIME_SCENE, 1, D::EASY), "score_count=0 score_count=8 score_count=10 score_count=13 ");
    // Fewer mistakes are better, so the values fall as the stars rise. These examples sit exactly
    // on the limits 5, 3 and 0, and 6 is the first count without a star.
    EXPECT_EQ(values(GD::MEMORY_GAME, 1, D::HARD), "score_count=6 score_count=5 score_count=3 score_count=0 ");
    EXPECT_EQ(values(GD::SAFE, 1, D::EASY), "score_count=-4 score_count=3 score_count=6 score_count=9 ");
    EXPECT_EQ(values(GD::ON_THE_TRAIL, 1, D::EASY), "score=0 score=5 score=7 score=10 ");
    EXPECT_EQ(values(GD::PURSUIT, 1, D::HARD), "move_count=30 move_count=30 move_count=30 move_count=30 ");
    // Errors must stay below 8, 4 and 2, so the examples are one less: 7, 3 and 1. The no-star
    // example, 9, is one past the first limit.
    EXPECT_EQ(values(GD::IN_THE_DARKNESS, 1, D::TUTORIAL),
              "errors_count=9 errors_count=7 errors_count=3 errors_count=1 ");
    EXPECT_EQ(values(GD::KIDNAPPING, 1, D::EASY),
              "GAME_ROUNDS_CORRECT=2 GAME_ROUNDS_CORRECT=3 GAME_ROUNDS_CORRECT=5 GAME_ROUNDS_CORRECT=6 ");
    EXPECT_EQ(values(GD::NIGHT_WATCH, 1, D::EASY),
              "windows_count=7 time_count=7 windows_count=5 time_count=5 windows_count=3 time_count=3 "
              "windows_count=1 time_count=1 ");
    EXPECT_EQ(values(GD::NIGHT_WATCH, 2, D::BONUS), "round_count=4 round_count=9 round_count=16 round_count=17 ");
    EXPECT_EQ(values(GD::PROTOCOL, 1, D::MEDIUM), "score_rounds=0 score_rounds=7 score_rounds=11 score_rounds=15 ");

    // Robbery: the final scores of its examples.
    const auto* robbery = dynamic_cast<const RobberyScoreResolver*>(GD::ROBBERY.getCurrentGameScoreResolver());
    // The concrete type is needed for getFinalScore below, and a failed cast gives null, so the
    // test stops here rather than calling through it.
    ASSERT_NE(robbery, nullptr);
    struct Finals {
        const D* d;
        // Indexed by the number of the result, 0 for no star up to 3 for three stars. On EASY 16,
        // 30 and 48 are the lowest scores that earn one, two and three stars; 13 earns none.
        int32_t finals[4];
    } finals[] = {{&D::EASY, {13, 16, 30, 48}}, {&D::HARD, {13, 16, 30, 48}}, {&D::BONUS, {30, 36, 71, 101}}};
    for (const Finals& f : finals)
        for (const R* result : R::values()) {
            // An otherwise blank game is enough, because the final score is worked out from the
            // score list: persons less escaped thieves less innocents.
            auto g = make<Game>();
            g->setGameScoreMap(robbery->getExampleScoreForGameResult(f.d, result));
            EXPECT_EQ(robbery->getFinalScore(*g), f.finals[result->number()]) << text(f.d->name());
            // Pins the order of the entries as well as their keys: the escaped thieves come
            // second.
            EXPECT_EQ(g->getGameScoreMap()->get(1)->getKey(), u"escaped_thieves");
        }

    // Each call makes a new list.
    auto a = GD::SAFE.getCurrentGameScoreResolver()->getExampleScoreForGameResult(&D::EASY, &R::ONE_STAR);
    auto b = GD::SAFE.getCurrentGameScoreResolver()->getExampleScoreForGameResult(&D::EASY, &R::ONE_STAR);
    // If both calls shared one list, a score added to one of them would show up in the other.
    EXPECT_NE(a.get(), b.get());
}

TEST(ScoreResolvers, FailuresReachTheCaller) {
    auto judge = [](const GD& game, int32_t version, int32_t difficulty, const Scores& scores) {
        auto g = stored(game, version, difficulty, scores);
        // The resolver is used without a null check, so this helper fits only games and versions
        // that are registered.
        return resolverOf(*g)->getGameCupsResult(*g);
    };
    EXPECT_THROW(judge(GD::SAFE, 1, EASY, {{u"score_count", u"many"}}), NumberFormatError);
    // The Safe resolver reads its count as an integer, so a decimal point is an error even when
    // the value is whole. Runes, by contrast, accepts "39.5" for its comparison score.
    EXPECT_THROW(judge(GD::SAFE, 1, EASY, {{u"score_count", u"3.0"}}), NumberFormatError) << "an integer is digits";
    // Most other games judge an absent score as 0, but here the absent text itself reaches the
    // number parser.
    EXPECT_THROW(judge(GD::IN_THE_DARKNESS, 1, EASY, {}), NumberFormatError) << "its key has no default";
    // Hearts select the result by position, so a negative count has no entry. Too many hearts do
    // not throw: 4 gives two stars.
    EXPECT_THROW(judge(GD::ATTENTION_GAME, 1, EASY, {{u"score_total", u"-1"}}), IndexError);
    // The two numbers just outside EASY to BONUS. These resolvers use the difficulty as a position
    // in their limits, so both ends must raise an error and not read a neighbouring value.
    // Kidnapping throws even without any scores.
    for (int32_t bad : {TUTORIAL, 5}) {
        EXPECT_THROW(judge(GD::KIDNAPPING, 1, bad, {}), IndexError) << bad;
        EXPECT_THROW(judge(GD::RUNES, 1, bad, {{u"score_total", u"1"}}), IndexError) << bad;
        EXPECT_THROW(judge(GD::SHOOTING_RANGE, 1, bad, {{u"score_total", u"1"}}), IndexError) << bad;
        EXPECT_THROW(judge(GD::MEMORY_GAME, 1, bad, {{u"score_count", u"1"}}), IndexError) << bad;
    }
    // The duration is given so that a missing playing time cannot decide the outcome before the
    // difficulty is looked at.
    auto tutorialPursuit = stored(GD::PURSUIT, 1, TUTORIAL, {}, 1000);
    // Written as try and catch because the message is checked too, which EXPECT_THROW cannot do.
    // Without an exception, control reaches ADD_FAILURE.
    try {
        resolverOf(*tutorialPursuit)->getGameCupsResult(*tutorialPursuit);
        ADD_FAILURE() << "no error";
    } catch (const StateError& e) {
        EXPECT_EQ(e.getMessage(), u"Unknown difficulty value");
    }
    auto unfinished = stored(GD::PURSUIT, 1, EASY, {});
    EXPECT_EQ(resolverOf(*unfinished)->getGameCupsResult(*unfinished), &R::NO_STAR) << "no duration, no stars";
    // Stars and score differ for a game without a duration: the stars fall back to none, but the
    // score throws. Code that plots scores has to leave out unfinished games or handle the error.
    EXPECT_THROW(resolverOf(*unfinished)->getGameScoreResult(*unfinished), StateError);
    // Judging a Protocol tutorial game gives no star, but asking for an example has no row to take
    // a score from and throws.
    EXPECT_THROW(GD::PROTOCOL.getCurrentGameScoreResolver()->getExampleScoreForGameResult(
                     &DifficultyDefinition::TUTORIAL, &R::ONE_STAR),
                 IndexError);
    EXPECT_THROW(GD::MEMORY_GAME.getCurrentGameScoreResolver()->getExampleScoreForGameResult(
                     &DifficultyDefinition::TUTORIAL, &R::ONE_STAR),
                 IndexError);
}

TEST(ScoreResolvers, RuleTables) {
    using D = DifficultyDefinition;
    using CrimeRows = CrimeSceneScoreResolver::CrimeSceneDifficulty;
    using CrimeStars = CrimeSceneScoreResolver::ResultStars;
    EXPECT_EQ(CrimeRows::getCrimeSceneDifficultyForGameDifficulty(&D::BONUS), &CrimeRows::BONUS);
    // No row is reported as null, so callers must test for it before reading the number of
    // objects.
    EXPECT_EQ(CrimeRows::getCrimeSceneDifficultyForGameDifficulty(&D::TUTORIAL), nullptr);
    EXPECT_EQ(CrimeRows::MEDIUM.getNumberOfObjects(), 5);
    EXPECT_EQ(CrimeStars::TWO_STAR.getScoreForDifficulty(&D::BONUS), 23);
    // This -1 is why the games table gives a tutorial score of -1 three stars: every limit is -1
    // there, and the score only has to reach it.
    EXPECT_EQ(CrimeStars::TWO_STAR.getScoreForDifficulty(&D::TUTORIAL), -1);
    EXPECT_EQ(CrimeStars::getScoreForGameResultAndDifficulty(&R::THREE_STAR, &D::MEDIUM), 21);
    // The static lookup answers 0 for a missing difficulty or result, unlike the row's own method,
    // which answers -1 for the tutorial.
    EXPECT_EQ(CrimeStars::getScoreForGameResultAndDifficulty(&R::THREE_STAR, &D::TUTORIAL), 0);
    EXPECT_EQ(CrimeStars::getScoreForGameResultAndDifficulty(nullptr, &D::EASY), 0);

    using MemoryStars = MemoryGameScoreResolver::ResultStars;
    EXPECT_EQ(MemoryStars::getScoreForGameResult(nullptr, 3), 6) << "an unknown result takes the NO_STAR row";
    // The score comes first and the difficulty second: 5 mistakes on EASY, where 3 still earn a
    // star and 4 do not.
    EXPECT_EQ(MemoryStars::getGameResultForScore(5, 1), &R::NO_STAR) << "beyond every limit";

    using Night = NightWatchScoreResolver_V3_4::NightWatchResultDefinition;
    EXPECT_EQ(Night::getNightWatchResultDefinitionForDifficulty(4), &Night::BONUS);
    // HARD shares the default row with the easier levels, and a number that matches no level is
    // judged by it too: the games table gives difficulty 9 two stars for 10 rounds.
    EXPECT_EQ(Night::getNightWatchResultDefinitionForDifficulty(&D::HARD), &Night::DEFAULT);
    // The same 9 rounds would earn two stars under the default row, which gives two from 7 to 10;
    // BONUS asks for more.
    EXPECT_EQ(NightWatchScoreResolver_V3_4::getNumberOfStarsForResult(9, 4), &R::ONE_STAR);
    // 13 is one short of the 14 that earned three stars in the games table. The argument is the
    // turned-around error score, so higher is better.
    EXPECT_EQ(NightWatchScoreResolver::getNumberOfStarsForResult(13), &R::TWO_STAR);

    using Protocol = ProtocolScoreResolver::ResultStars;
    // Without a row for the tutorial, even a high score earns nothing, and no error is raised.
    EXPECT_EQ(Protocol::getResultByDifficultyAndScore(&D::TUTORIAL, 100), &R::NO_STAR);
    EXPECT_EQ(Protocol::HARD.getResultByScore(13), &R::TWO_STAR);
    EXPECT_EQ(Protocol::BONUS.getScoreResult()[2], 20);

    using Robbery = RobberyScoreResolver::RobberyResultsDefinition;
    EXPECT_EQ(Robbery::getRobberyResultDefinitionForDifficulty(4), &Robbery::BONUS);
    // Robbery sends the tutorial to its default limits, where Protocol gives no star and Memory
    // throws; each game has its own answer to a missing level.
    EXPECT_EQ(Robbery::getRobberyResultDefinitionForDifficulty(&D::TUTORIAL), &Robbery::DEFAULT);

    using Safe = SafeScoreResolver::ResultStars;
    EXPECT_EQ(Safe::getScoreForGameResult(nullptr), 0);
    EXPECT_EQ(Safe::values().size(), 4u);
    // Values outside the range move to the nearer end, so -1 becomes 0 and 7 becomes 3, both ends
    // included.
    EXPECT_EQ(ShootingRangeScoreResolver::clamp(-1, 0, 3), 0);
    EXPECT_EQ(ShootingRangeScoreResolver::clamp(7, 0, 3), 3);
    EXPECT_EQ(OnTheTrailScoreResolver::getResultByScore(7), &R::TWO_STAR);
}

}  // namespace test_score_resolvers
