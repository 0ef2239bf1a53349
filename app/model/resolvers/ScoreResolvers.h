/*
 * Declares resolvers whose limits sit next to the score keys they apply to. Callers work through
 * the base class: the rules macro declares the three overrides, and Pursuit spells them out
 * because it also replaces the formatting. Array layout and the kind of comparison differ between
 * the classes, so a limit has to be read together with the method that tests it.
 */
#pragma once
// The resolvers whose thresholds are plain constants or per-difficulty arrays.

#include "app/model/resolvers/AbstractGameScoreResolver.h"

#include <array>

namespace velmoria::model::resolvers {

// The runner: hearts left at the end.
class AttentionGameScoreResolver : public AbstractGameScoreResolver {
public:
    // The key has to match the one stored with the game. If the literal changed, existing scores
    // would no longer be found and would read as 0.
    static constexpr const char16_t* SCORE_TOTAL = u"score_total";
    VELMORIA_SCORE_RESOLVER_RULES
};

// The dark house.
class DaZozUvodudadScoreResolver : public AbstractGameScoreResolver {
public:
    static constexpr const char16_t* SCORE_KEY_ERRORS_COUNT = u"errors_count";
    static constexpr const char16_t* SCORE_KEY_PLANNING_DURATION = u"planning_duration";
    // These are exclusive upper bounds on the errors: 7 errors still earn one star and 8 earn
    // none. They must grow as the stars fall, since the three-star test runs first.
    static constexpr int32_t ERROR_COUNT_THREE_STARS = 2;
    static constexpr int32_t ERROR_COUNT_TWO_STARS = 4;
    static constexpr int32_t ERROR_COUNT_ONE_STAR = 8;
    VELMORIA_SCORE_RESOLVER_RULES
};

// Stars come from the number of correct rounds, measured against the limits of the game's
// difficulty. Plotted scores use the same entry.
class KidnappingScoreResolver : public AbstractGameScoreResolver {
public:
    static constexpr const char16_t* GAME_ROUNDS_CORRECT = u"GAME_ROUNDS_CORRECT";
    static constexpr const char16_t* GAME_MISSES = u"GAME_MISSES";
    static constexpr const char16_t* GAME_REPLAYS = u"GAME_REPLAYS";
    static constexpr const char16_t* GAME_STEP = u"GAME_STEP";
    using Cups = std::array<int32_t, 4>;
    // Ordered best first, the reverse of the Runes and ShootingRange arrays: 6 rounds for three
    // stars, 5 for two and 3 for one.
    static constexpr Cups GAME_RULE_CUPS_EASY{6, 5, 3, 0};
    static constexpr Cups GAME_RULE_CUPS_MEDIUM{6, 4, 3, 0};
    // Hard copies medium and bonus copies hard, so an edit to the medium limits changes three
    // difficulties at once.
    static constexpr Cups GAME_RULE_CUPS_HARD = GAME_RULE_CUPS_MEDIUM;
    static constexpr Cups GAME_RULE_CUPS_BONUS = GAME_RULE_CUPS_HARD;
    // By difficulty number - 1.
    static constexpr std::array<Cups, 4> GAME_RULE_CUPS{GAME_RULE_CUPS_EASY, GAME_RULE_CUPS_MEDIUM, GAME_RULE_CUPS_HARD,
                                                        GAME_RULE_CUPS_BONUS};
    VELMORIA_SCORE_RESOLVER_RULES
};

// The night watch under rules version 1 (only stored games carry its keys).
class NightWatchScoreResolver : public AbstractGameScoreResolver {
public:
    static constexpr const char16_t* SCORE_WRONG_WINDOWS = u"windows_count";
    static constexpr const char16_t* SCORE_WRONG_TIME = u"time_count";
    static constexpr const char16_t* SCORE_ROUND_COUNT = u"round_count";
    // This bounds each of the two mistake counts. MAX_SCORE has to stay twice this value, or the
    // plotted score and the score behind the stars would differ for the same game.
    static constexpr int32_t LEVELS_COUNT = 8;
    static constexpr int32_t MAX_SCORE = 16;
    // The star limits are exclusive: a score of 4 earns nothing and 5 earns one star.
    static constexpr int32_t SCORE_ONE_STAR = 4;
    static constexpr int32_t SCORE_TWO_STARS = 8;
    static constexpr int32_t SCORE_THREE_STARS = 13;
    VELMORIA_SCORE_RESOLVER_RULES
    float getComparisonScore(const Game& game) const override;
    static const GameResultDefinition* getNumberOfStarsForResult(int32_t score);
};

// The trail.
class OnTheTrailScoreResolver : public AbstractGameScoreResolver {
public:
    static constexpr const char16_t* SCORE = u"score";
    static constexpr const char16_t* CORRECT_POSITIONS = u"correct_pos";
    static constexpr const char16_t* MOVES_CNT = u"moves";
    static constexpr const char16_t* WRONG_POSITIONS = u"wrong_pos";
    // Inclusive minimums for one, two and three stars, in ascending order.
    static constexpr std::array<int32_t, 3> scoreResults{5, 7, 9};
    VELMORIA_SCORE_RESOLVER_RULES
    static const GameResultDefinition* getResultByScore(int32_t score);
};

// The map puzzle: stars from the playing time.
class PursuitScoreResolver : public AbstractGameScoreResolver {
public:
    static constexpr const char16_t* SCORE_KEY_MOVE_COUNT = u"move_count";
    static constexpr const char16_t* SCORE_KEY_LAST_MAP = u"last_map_index";
    // Seconds.
    static constexpr int32_t EASY_ONE_STAR_DURATION = 300;
    // A longer time earns fewer stars, so within a difficulty the limits must fall from one star
    // to three. On easy, up to 80 s gives three stars, up to 160 s two and up to 300 s one.
    static constexpr int32_t EASY_TWO_STARS_DURATION = 160;
    static constexpr int32_t EASY_THREE_STARS_DURATION = 80;
    static constexpr int32_t MEDIUM_ONE_STAR_DURATION = 600;
    static constexpr int32_t MEDIUM_TWO_STARS_DURATION = 360;
    static constexpr int32_t MEDIUM_THREE_STARS_DURATION = 160;
    // Used for both the hard and the bonus difficulty, so changing these three values moves both.
    static constexpr int32_t HARD_ONE_STAR_DURATION = 800;
    static constexpr int32_t HARD_TWO_STARS_DURATION = 460;
    static constexpr int32_t HARD_THREE_STARS_DURATION = 320;
    const GameResultDefinition* getGameCupsResult(const Game& game) const override;
    // The duration in milliseconds; StateError for a game without both times.
    float getGameScoreResult(const Game& game) const override;
    ruv::Ref<GameScoreList> getExampleScoreForGameResult(const DifficultyDefinition* difficulty,
                                                         const GameResultDefinition* result) const override;
    // "2m 5s", "45s".
    ruv::String getFormattedScore(const Game& game) const override;
    using AbstractGameScoreResolver::getFormattedScore;
};

// Stars depend on the total score and the difficulty. Games outside easy to bonus raise IndexError
// when judged, although a sample score can still be made for the tutorial.
class RunesScoreResolver : public AbstractGameScoreResolver {
public:
    static constexpr const char16_t* SCORE_TOTAL = u"score_total";
    static constexpr const char16_t* WRONG_RUNES = u"wrong_runes";
    using Cups = std::array<int32_t, 3>;
    // Ascending limits that must be exceeded, not just reached: 15 gives no star, 16 gives one, 27
    // two and 39 three.
    static constexpr Cups CUPS_EASY{15, 26, 38};
    static constexpr Cups CUPS_MEDIUM{15, 26, 38};
    static constexpr Cups CUPS_HARD{15, 26, 38};
    static constexpr Cups CUPS_BONUS{20, 30, 40};
    // The position is the difficulty number minus one, so the order of the rows must follow the
    // difficulty numbers.
    static constexpr std::array<Cups, 4> CUPS{CUPS_EASY, CUPS_MEDIUM, CUPS_HARD, CUPS_BONUS};
    VELMORIA_SCORE_RESOLVER_RULES
};

// Applies the same strict comparison as the Runes rules to its own limits, and differs in how it
// makes samples for difficulties outside the table.
class ShootingRangeScoreResolver : public AbstractGameScoreResolver {
public:
    static constexpr const char16_t* SCORE_TOTAL = u"score_total";
    static constexpr const char16_t* SCORE_HITS = u"score_hits";
    static constexpr const char16_t* SCORE_MISSES = u"score_misses";
    static constexpr const char16_t* SCORE_ERRORS = u"score_errors";
    static constexpr const char16_t* SCORE_BAD_BOXES = u"score_bad_boxes";
    static constexpr const char16_t* SCORE_GOOD_BOXES = u"score_good_boxes";
    using Cups = std::array<int32_t, 3>;
    // Exclusive limits for one, two and three stars: on easy, 70 gives one star and 71 gives two.
    // The sample for no star is the first limit minus one, here 54.
    static constexpr Cups CUPS_EASY{55, 70, 95};
    static constexpr Cups CUPS_MEDIUM{55, 75, 105};
    static constexpr Cups CUPS_HARD{60, 80, 110};
    static constexpr Cups CUPS_BONUS{55, 75, 105};
    // Indexed by difficulty number minus one. The example method clamps to positions 0 to 3, so a
    // change in the number of rows has to be made there as well.
    static constexpr std::array<Cups, 4> CUPS{CUPS_EASY, CUPS_MEDIUM, CUPS_HARD, CUPS_BONUS};
    VELMORIA_SCORE_RESOLVER_RULES
    static int32_t clamp(int32_t value, int32_t min, int32_t max) { return value < min ? min : std::min(value, max); }
};

}  // namespace velmoria::model::resolvers
