/*
 * Judges finished games by fixed limits: stored scores become a star result and a number to plot,
 * and a wanted star result becomes sample scores. Threshold tests run in order and return at the
 * first match, so their order is part of the rule. Sample values are chosen to land inside the
 * band of the wanted result, so they have to change together with the limits they mirror. Pursuit
 * stands apart, as its stars come from the playing time and not from a score entry. The resolvers
 * keep no state between calls.
 */
#include "app/model/resolvers/ScoreResolvers.h"

#include "engine/utils/lang/Numbers.h"

#include <cmath>

namespace velmoria::model::resolvers {

using ruv::String;
namespace num = ruv::num;

namespace {

using BaseResolver = AbstractGameScoreResolver;

// Gives the example methods the same kind of number that a game stores, so both directions can
// pick limits through byDifficulty. The null check is needed because the row is dereferenced.
int32_t difficultyNumberOf(const DifficultyDefinition* difficulty) {
    if (!difficulty) throw ruv::NullPointerError(String(u"difficulty is null"));
    return difficulty->number();
}

// The array of a difficulty number (EASY is index 0); IndexError outside EASY..BONUS.
template <class A>
const typename A::value_type& byDifficulty(const A& arrays, int32_t difficultyNumber) {
    // Difficulty numbers start at 1 and array positions at 0, so number 3 reads arrays[2]. The
    // range is tested while the index is still signed, so number 0 gives -1 and raises the error
    // instead of wrapping around.
    int32_t index = difficultyNumber - 1;
    if (index < 0 || index >= static_cast<int32_t>(arrays.size()))
        throw ruv::IndexError(String(u"no thresholds for difficulty: ") + num::toString(difficultyNumber));
    // This is a reference into the array passed in, so callers must hand over something that
    // outlives their use of the result, such as a static table.
    return arrays[static_cast<size_t>(index)];
}

// THREE_STAR above c[2], TWO_STAR above c[1], ONE_STAR above c[0].
const GameResultDefinition* moreThan(int32_t v, const std::array<int32_t, 3>& c) {
    // The limits are exclusive and must ascend. With {15, 26, 38}, a score of 38 gives two stars,
    // 39 gives three and 15 gives none.
    if (v > c[2]) return BaseResolver::THREE;
    if (v > c[1]) return BaseResolver::TWO;
    if (v > c[0]) return BaseResolver::ONE;
    return BaseResolver::NO;
}

// c[k - 1] + 1 for k stars, `none` for no star.
int32_t justAbove(const std::array<int32_t, 3>& c, int32_t stars, int32_t none) {
    // One above the limit is the lowest score that passes the strict test in moreThan: for {15,
    // 26, 38} and 2 stars it is c[1] + 1 = 27. The zero case is split off first because stars - 1
    // would be an invalid index.
    return stars == 0 ? none : c[static_cast<size_t>(stars - 1)] + 1;
}

}  // namespace

// --- Runner ---

const GameResultDefinition* AttentionGameScoreResolver::getGameCupsResult(const Game& game) const {
    int32_t v = readInt(game, SCORE_TOTAL);
    // Values 0 to 3 are used directly as the star count, while 4 and above give two stars. A
    // negative value reaches resultWithStars and raises IndexError.
    return v >= 4 ? TWO : resultWithStars(v);
}
float AttentionGameScoreResolver::getGameScoreResult(const Game& game) const { return readFloat(game, SCORE_TOTAL); }
ruv::Ref<GameScoreList> AttentionGameScoreResolver::getExampleScoreForGameResult(
    const DifficultyDefinition* difficulty, const GameResultDefinition* result) const {
    int32_t stars = starsOf(result);
    // The tutorial sample is 0 whatever result is asked for; otherwise the star count itself is
    // the score, which getGameCupsResult maps straight back.
    return example({{SCORE_TOTAL, difficulty == &DifficultyDefinition::TUTORIAL ? 0 : stars}});
}

// --- Dark house ---

const GameResultDefinition* DaZozUvodudadScoreResolver::getGameCupsResult(const Game& game) const {
    // No default here: a game without the entry is a number-format error.
    int32_t e = num::parseInt(game.getGameScoreValue(SCORE_KEY_ERRORS_COUNT));
    // Fewer errors are better and the limits are exclusive: 1 error gives three stars, 2 or 3 give
    // two, 4 to 7 give one, and 8 or more give none.
    if (e < ERROR_COUNT_THREE_STARS) return THREE;
    if (e < ERROR_COUNT_TWO_STARS) return TWO;
    if (e < ERROR_COUNT_ONE_STAR) return ONE;
    return NO;
}
float DaZozUvodudadScoreResolver::getGameScoreResult(const Game& game) const {
    return readFloat(game, SCORE_KEY_ERRORS_COUNT);
}
ruv::Ref<GameScoreList> DaZozUvodudadScoreResolver::getExampleScoreForGameResult(
    const DifficultyDefinition*, const GameResultDefinition* result) const {
    // Indexed by star count, each value falls inside its band: 9 is not below 8, 7 is below 8, 3
    // is below 4 and 1 is below 2.
    static constexpr int32_t errors[] = {9, 7, 3, 1};
    return example({{SCORE_KEY_ERRORS_COUNT, errors[starsOf(result)]}});
}

// --- Kidnapping ---

const GameResultDefinition* KidnappingScoreResolver::getGameCupsResult(const Game& game) const {
    // The limits are looked up before the score, so a difficulty number outside the table raises
    // IndexError even when the game has no rounds entry.
    const Cups& c = byDifficulty(GAME_RULE_CUPS, game.getGameDifficulty());
    // A missing entry ends here as no star. Relying on the default 0 of readInt would give one
    // star if a one-star limit were ever set to 0.
    if (!game.getGameScore(String(GAME_ROUNDS_CORRECT))) return NO;
    int32_t v = readInt(game, GAME_ROUNDS_CORRECT);
    // Three stars need exactly c[0], while the lower limits are minimums. On easy {6, 5, 3, 0}, 6
    // gives three stars, 5 gives two, 3 or 4 give one and 2 gives none.
    if (v == c[0]) return THREE;
    if (v >= c[1]) return TWO;
    if (v >= c[2]) return ONE;
    return NO;
}
float KidnappingScoreResolver::getGameScoreResult(const Game& game) const {
    return readFloat(game, GAME_ROUNDS_CORRECT);
}
ruv::Ref<GameScoreList> KidnappingScoreResolver::getExampleScoreForGameResult(
    const DifficultyDefinition* difficulty, const GameResultDefinition* result) const {
    const Cups& c = byDifficulty(GAME_RULE_CUPS, difficultyNumberOf(difficulty));
    // The limits are stored best first, so they are turned round here to be indexed by stars. Easy
    // yields 2, 3, 5 and 6 for zero to three stars.
    const int32_t values[] = {c[2] - 1, c[2], c[1], c[0]};
    return example({{GAME_ROUNDS_CORRECT, values[starsOf(result)]}});
}

// --- Night watch, rules version 1 ---

const GameResultDefinition* NightWatchScoreResolver::getNumberOfStarsForResult(int32_t score) {
    // The limits are exclusive: 14 and above give three stars, 9 to 13 give two, 5 to 8 give one,
    // and 4 or less give none.
    if (score > SCORE_THREE_STARS) return THREE;
    if (score > SCORE_TWO_STARS) return TWO;
    if (score > SCORE_ONE_STAR) return ONE;
    return NO;
}
const GameResultDefinition* NightWatchScoreResolver::getGameCupsResult(const Game& game) const {
    int32_t windows = readInt(game, SCORE_WRONG_WINDOWS);
    int32_t time = readInt(game, SCORE_WRONG_TIME);
    // Each count of mistakes is turned into a count of correct levels and the two are added. With
    // 3 wrong windows and 1 wrong time this is 5 + 7 = 12, two stars. Missing entries read as 0
    // mistakes, so a game with neither entry reaches 16 and three stars.
    return getNumberOfStarsForResult(num::wadd(num::wsub(LEVELS_COUNT, windows), num::wsub(LEVELS_COUNT, time)));
}
float NightWatchScoreResolver::getGameScoreResult(const Game& game) const {
    // Missing entries count as all wrong here, unlike the stars.
    int32_t windows = readInt(game, SCORE_WRONG_WINDOWS, u"8");
    // With both entries missing the result is 16 - 8 - 8 = 0. The default must follow LEVELS_COUNT
    // for missing entries to keep counting as entirely wrong.
    int32_t time = readInt(game, SCORE_WRONG_TIME, u"8");
    return static_cast<float>(num::wsub(num::wsub(MAX_SCORE, windows), time));
}
float NightWatchScoreResolver::getComparisonScore(const Game& game) const { return getGameScoreResult(game); }
ruv::Ref<GameScoreList> NightWatchScoreResolver::getExampleScoreForGameResult(
    const DifficultyDefinition*, const GameResultDefinition* result) const {
    // The same number is used for both mistake counts, so the scores come to 2, 6, 10 and 14, one
    // in each star band.
    static constexpr int32_t wrong[] = {7, 5, 3, 1};
    int32_t d = wrong[starsOf(result)];
    return example({{SCORE_WRONG_WINDOWS, d}, {SCORE_WRONG_TIME, d}});
}

// --- Trail ---

const GameResultDefinition* OnTheTrailScoreResolver::getResultByScore(int32_t score) {
    // These limits are inclusive, unlike the night watch ones: 9 gives three stars, 7 or 8 give
    // two, 5 or 6 give one and 4 gives none.
    if (score >= scoreResults[2]) return THREE;
    if (score >= scoreResults[1]) return TWO;
    if (score >= scoreResults[0]) return ONE;
    return NO;
}
const GameResultDefinition* OnTheTrailScoreResolver::getGameCupsResult(const Game& game) const {
    return getResultByScore(readInt(game, SCORE));
}
// The plotted number comes from a different entry than the stars, so a game that holds only SCORE,
// like the sample below, plots as 0.
float OnTheTrailScoreResolver::getGameScoreResult(const Game& game) const { return readFloat(game, CORRECT_POSITIONS); }
ruv::Ref<GameScoreList> OnTheTrailScoreResolver::getExampleScoreForGameResult(
    const DifficultyDefinition*, const GameResultDefinition* result) const {
    const int32_t values[] = {0, scoreResults[0], scoreResults[1], scoreResults[2] + 1};
    return example({{SCORE, values[starsOf(result)]}});
}

// --- Pursuit ---

namespace {
struct Durations {
    int32_t one, two, three;
};
// Difficulties 3 and 4 share the hard limits. Other numbers raise StateError, so a new difficulty
// needs a case here before its games can be judged.
Durations pursuitLimits(int32_t difficultyNumber) {
    using P = PursuitScoreResolver;
    switch (difficultyNumber) {
        case 1: return {P::EASY_ONE_STAR_DURATION, P::EASY_TWO_STARS_DURATION, P::EASY_THREE_STARS_DURATION};
        case 2: return {P::MEDIUM_ONE_STAR_DURATION, P::MEDIUM_TWO_STARS_DURATION, P::MEDIUM_THREE_STARS_DURATION};
        case 3:
        case 4: return {P::HARD_ONE_STAR_DURATION, P::HARD_TWO_STARS_DURATION, P::HARD_THREE_STARS_DURATION};
        default: throw ruv::StateError(String(u"Unknown difficulty value"));
    }
}
int64_t gameDurationOf(const Game& game) {
    auto d = game.getGameDuration();
    if (!d) throw ruv::StateError(String(u"game has no start or end time"));
    return *d;
}
}  // namespace

const GameResultDefinition* PursuitScoreResolver::getGameCupsResult(const Game& game) const {
    auto duration = game.getGameDuration();
    // A game without a duration gets no star before the difficulty is looked at, while
    // getGameScoreResult raises StateError for the same game.
    if (!duration) return NO;
    float t = static_cast<float>(*duration) / 1000.0f;
    Durations l = pursuitLimits(game.getGameDifficulty());
    // Less time is better, so the slowest limit is tested first. The limits are inclusive: on
    // easy, 100000 ms is 100 s, which is within 160 but above 80 and gives two stars, and exactly
    // 80 s gives three.
    if (t > static_cast<float>(l.one)) return NO;
    if (t > static_cast<float>(l.two)) return ONE;
    if (t > static_cast<float>(l.three)) return TWO;
    return THREE;
}
float PursuitScoreResolver::getGameScoreResult(const Game& game) const {
    // A float holds whole milliseconds exactly only up to 16777216, about 4.6 hours; longer
    // durations may be rounded slightly.
    return static_cast<float>(gameDurationOf(game));
}
ruv::Ref<GameScoreList> PursuitScoreResolver::getExampleScoreForGameResult(const DifficultyDefinition*,
                                                                          const GameResultDefinition*) const {
    // The stars come from the duration, which no score entry can set.
    return example({{SCORE_KEY_MOVE_COUNT, 30}});
}
String PursuitScoreResolver::getFormattedScore(const Game& game) const {
    // A duration of 125000 ms is 125 s, which splits into 2 minutes and a remainder of 5 and
    // prints as "2m 5s". The overload that takes a value is not overridden, so it still prints a
    // plain rounded number, with no conversion from milliseconds.
    float t = getGameScoreResult(game) / 1000.0f;
    int32_t m = num::f2i(t / 60.0f);
    int32_t sec = num::f2i(std::fmod(t, 60.0f));
    String text;
    if (m != 0) {
        text = num::toString(m) + u"m ";
        if (sec == 0) return text;
    } else {
        text = String(u"");
    }
    return text + num::toString(sec) + u"s";
}

// --- Runes ---

const GameResultDefinition* RunesScoreResolver::getGameCupsResult(const Game& game) const {
    const Cups& c = byDifficulty(CUPS, game.getGameDifficulty());
    return moreThan(readInt(game, SCORE_TOTAL), c);
}
float RunesScoreResolver::getGameScoreResult(const Game& game) const { return readFloat(game, SCORE_TOTAL); }
ruv::Ref<GameScoreList> RunesScoreResolver::getExampleScoreForGameResult(const DifficultyDefinition* difficulty,
                                                                        const GameResultDefinition* result) const {
    int32_t n = difficultyNumberOf(difficulty);
    static constexpr Cups tutorial{0, 0, 0};
    // The tutorial is handled before byDifficulty, which has arrays only for the four playable
    // difficulties. With zero limits its sample is 1 for one to three stars and 0 for none.
    const Cups& c = n == DifficultyDefinition::TUTORIAL.number() ? tutorial : byDifficulty(CUPS, n);
    return example({{SCORE_TOTAL, justAbove(c, starsOf(result), 0)}});
}

// --- Shooting range ---

const GameResultDefinition* ShootingRangeScoreResolver::getGameCupsResult(const Game& game) const {
    const Cups& c = byDifficulty(CUPS, game.getGameDifficulty());
    return moreThan(readInt(game, SCORE_TOTAL), c);
}
float ShootingRangeScoreResolver::getGameScoreResult(const Game& game) const { return readFloat(game, SCORE_TOTAL); }
ruv::Ref<GameScoreList> ShootingRangeScoreResolver::getExampleScoreForGameResult(
    const DifficultyDefinition* difficulty, const GameResultDefinition* result) const {
    // Numbers outside the table are clamped to its ends instead of raising IndexError, so this
    // accepts difficulties that getGameCupsResult rejects. A null difficulty still raises an error
    // in difficultyNumberOf.
    const Cups& c = CUPS[static_cast<size_t>(clamp(difficultyNumberOf(difficulty) - 1, 0, 3))];
    // No star uses one less than the lowest limit: on easy the samples are 54, 56, 71 and 96.
    return example({{SCORE_TOTAL, justAbove(c, starsOf(result), c[0] - 1)}});
}

}  // namespace velmoria::model::resolvers
