/*
 * Judges games whose limits are kept in tables of definition rows. A stored score and the game's
 * difficulty select a row, and that row gives the star result; the example methods search the same
 * tables in the opposite direction. Several searches return the first matching row, which makes
 * the order of values() part of the rule. Treatment of an unknown difficulty varies by game: some
 * fall back to a default row or no star, others raise an error.
 */
#include "app/model/resolvers/TableScoreResolvers.h"

#include "engine/utils/lang/Numbers.h"

namespace velmoria::model::resolvers {

using ruv::String;
namespace num = ruv::num;

// --- Crime scene ---

using CrimeDifficulty = CrimeSceneScoreResolver::CrimeSceneDifficulty;
using CrimeSceneStars = CrimeSceneScoreResolver::ResultStars;

// Rows are matched by the address of the difficulty definition, so d must point to the shared
// definition and not to a copy. Null means that no row matched, and callers have to check for it.
const CrimeDifficulty* CrimeDifficulty::getCrimeSceneDifficultyForGameDifficulty(
    const DifficultyDefinition* d) {
    for (const auto* row : values())
        if (row->gameDifficulty_ == d) return row;
    return nullptr;
}

// Hard and bonus share one threshold. Any other difficulty, null included, gives -1, which the
// callers treat in different ways.
int32_t CrimeSceneStars::getScoreForDifficulty(const DifficultyDefinition* d) const {
    if (d == &DifficultyDefinition::EASY) return easyScore_;
    if (d == &DifficultyDefinition::MEDIUM) return mediumScore_;
    if (d == &DifficultyDefinition::HARD || d == &DifficultyDefinition::BONUS) return hardScore_;
    return -1;
}

const GameResultDefinition* CrimeSceneStars::getStarCountForDifficultyAndErrors(const DifficultyDefinition* d,
                                                                                int32_t score) {
    // The first row whose threshold is reached wins, so the rows have to run from the highest
    // threshold down. For a difficulty without thresholds the comparison is against -1, so a score
    // of 0 or more takes the result of the first row.
    for (const auto* row : values())
        if (score >= row->getScoreForDifficulty(d)) return row->gameResult_;
    return NO;
}

int32_t CrimeSceneStars::getScoreForGameResultAndDifficulty(const GameResultDefinition* result,
                                                            const DifficultyDefinition* d) {
    for (const auto* row : values()) {
        // Only the first row with the wanted result counts. Its threshold is raised by one, which
        // still passes the inclusive test above as long as the next threshold lies higher.
        if (row->gameResult_ != result) continue;
        int32_t threshold = row->getScoreForDifficulty(d);
        // Only the four playable difficulties have thresholds.
        return d == &DifficultyDefinition::EASY || d == &DifficultyDefinition::MEDIUM ||
                       d == &DifficultyDefinition::HARD || d == &DifficultyDefinition::BONUS
                   ? threshold + 1
                   : 0;
    }
    // A result that no row carries, including null, gives a score of 0 and not an error.
    return 0;
}

int32_t CrimeSceneScoreResolver::getMaxScoreForDifficulty(const DifficultyDefinition* d) {
    const CrimeDifficulty* row = CrimeDifficulty::getCrimeSceneDifficultyForGameDifficulty(d);
    // The stars can be worked out without a row, but the maximum cannot, so formatting a score
    // raises ArgumentError for a difficulty that has none.
    if (!row) throw ruv::ArgumentError(String(u"no crime scene rounds for difficulty: ") + (d ? d->name() : String(u"null")));
    int32_t sum = 0;
    // Each round adds one more object than the round before. For illustration, 4 objects over 3
    // rounds would give 4 + 5 + 6 = 15.
    for (int32_t i = 0; i < MAX_ROUNDS; i++) sum += row->getNumberOfObjects() + i;
    return sum;
}

const GameResultDefinition* CrimeSceneScoreResolver::getGameCupsResult(const Game& game) const {
    // The difficulty may be null when the stored number matches no row; the threshold lookup then
    // answers -1 and does not fail.
    return CrimeSceneStars::getStarCountForDifficultyAndErrors(difficultyOf(game), readInt(game, SCORE_KEY_COUNT));
}
float CrimeSceneScoreResolver::getGameScoreResult(const Game& game) const { return readFloat(game, SCORE_KEY_COUNT); }
ruv::Ref<GameScoreList> CrimeSceneScoreResolver::getExampleScoreForGameResult(
    const DifficultyDefinition* difficulty, const GameResultDefinition* result) const {
    return example({{SCORE_KEY_COUNT, CrimeSceneStars::getScoreForGameResultAndDifficulty(result, difficulty)}});
}
String CrimeSceneScoreResolver::getFormattedScore(const Game& game) const {
    return getFormattedScore(game, getGameScoreResult(game));
}
String CrimeSceneScoreResolver::getFormattedScore(const Game& game, float value) const {
    // Shows the score beside the highest one possible, in the form "12 / 40". The maximum depends
    // on the game's difficulty, so the game is needed even though the value is passed in.
    return num::toString(num::round(value)) + u" / " + num::toString(getMaxScoreForDifficulty(difficultyOf(game)));
}

// --- Memory ---

using MemoryStars = MemoryGameScoreResolver::ResultStars;

int32_t MemoryStars::limitFor(int32_t difficultyNumber) const {
    // Difficulty 1 reads the first limit. The test is made on the signed index, so 0 and negative
    // numbers raise IndexError before the cast.
    int32_t index = difficultyNumber - 1;
    if (index < 0 || index >= static_cast<int32_t>(mistakesScore_.size()))
        throw ruv::IndexError(String(u"no mistake limits for difficulty: ") + num::toString(difficultyNumber));
    return mistakesScore_[static_cast<size_t>(index)];
}

const GameResultDefinition* MemoryStars::getGameResultForScore(int32_t mistakes, int32_t difficultyNumber) {
    // Fewer mistakes are better: a row matches while its limit is at least the number of mistakes.
    // The first match wins, so the strictest limits have to come first. With limits of 3 and then
    // 6, 3 mistakes take the first row and 4 take the second.
    for (const auto* row : values())
        if (row->limitFor(difficultyNumber) >= mistakes) return row->gameResult_;
    // Reached when the mistakes exceed the limit of every row.
    return NO;
}

int32_t MemoryStars::getScoreForGameResult(const GameResultDefinition* result, int32_t difficultyNumber) {
    // A result that matches no row, null included, uses the limits of the no-star row, so no error
    // is raised for it here.
    const MemoryStars* found = &NO_STAR;
    for (const auto* row : values())
        if (row->gameResult_ == result) {
            found = row;
            break;
        }
    // The limit itself is returned because it is inclusive: exactly that many mistakes still earn
    // the row's result.
    return found->limitFor(difficultyNumber);
}

const GameResultDefinition* MemoryGameScoreResolver::getGameCupsResult(const Game& game) const {
    return MemoryStars::getGameResultForScore(readInt(game, SCORE_COUNT), game.getGameDifficulty());
}
float MemoryGameScoreResolver::getGameScoreResult(const Game& game) const { return readFloat(game, SCORE_COUNT); }
ruv::Ref<GameScoreList> MemoryGameScoreResolver::getExampleScoreForGameResult(
    const DifficultyDefinition* difficulty, const GameResultDefinition* result) const {
    // The number is read from the row just below, so null is turned into a clear error first.
    if (!difficulty) throw ruv::NullPointerError(String(u"difficulty is null"));
    return example({{SCORE_COUNT, MemoryStars::getScoreForGameResult(result, difficulty->number())}});
}

// --- Night watch, rules version 2 ---

using NightWatchRow = NightWatchScoreResolver_V3_4::NightWatchResultDefinition;

// Stored games look up their limits by number and example requests by definition row. Both
// overloads must make the same choice, or a sample would be built from other limits than those it
// is judged by.
const NightWatchRow* NightWatchRow::getNightWatchResultDefinitionForDifficulty(int32_t difficultyNumber) {
    return difficultyNumber == DifficultyDefinition::BONUS.number() ? &BONUS : &DEFAULT;
}
const NightWatchRow* NightWatchRow::getNightWatchResultDefinitionForDifficulty(const DifficultyDefinition* d) {
    // Null and every difficulty other than bonus use the default row, so this lookup does not
    // fail.
    return d == &DifficultyDefinition::BONUS ? &BONUS : &DEFAULT;
}

const GameResultDefinition* NightWatchScoreResolver_V3_4::getNumberOfStarsForResult(int32_t score,
                                                                                   int32_t difficultyNumber) {
    const NightWatchRow* r = NightWatchRow::getNightWatchResultDefinitionForDifficulty(difficultyNumber);
    // The limits are inclusive and are tested from the top. The last test is reversed, so what
    // remains is a score from the one-star limit up to just below the two-star limit.
    if (score >= r->getThreeStars()) return THREE;
    if (score >= r->getTwoStars()) return TWO;
    if (score < r->getOneStar()) return NO;
    return ONE;
}

const GameResultDefinition* NightWatchScoreResolver_V3_4::getGameCupsResult(const Game& game) const {
    return getNumberOfStarsForResult(readInt(game, SCORE_ROUND_COUNT), game.getGameDifficulty());
}
float NightWatchScoreResolver_V3_4::getGameScoreResult(const Game& game) const {
    return readFloat(game, SCORE_ROUND_COUNT);
}
float NightWatchScoreResolver_V3_4::getComparisonScore(const Game& game) const {
    const NightWatchRow* r = NightWatchRow::getNightWatchResultDefinitionForDifficulty(game.getGameDifficulty());
    float s = getGameScoreResult(game);
    // The factor is 1/16, so scores from 0 to 16 are spread over the range between the row's
    // minimum and maximum. For illustration, with a minimum of 4 and a maximum of 20, a score of 8
    // gives 8 * 0.0625 * 16 = 8, and the result is 4 + 8 = 12.
    float scaled = (s * 0.0625f) * static_cast<float>(r->getMaxScore() - r->getMinScore());
    return static_cast<float>(num::wadd(r->getMinScore(), num::f2i(scaled)));
}
ruv::Ref<GameScoreList> NightWatchScoreResolver_V3_4::getExampleScoreForGameResult(
    const DifficultyDefinition* difficulty, const GameResultDefinition* result) const {
    const NightWatchRow* r = NightWatchRow::getNightWatchResultDefinitionForDifficulty(difficulty);
    // Zero to two stars use the highest score of their band, one below the next limit, and three
    // stars use the limit itself. This needs limits that differ by at least one; otherwise a band
    // would be empty and its sample would earn another result.
    const int32_t values[] = {r->getOneStar() - 1, r->getTwoStars() - 1, r->getThreeStars() - 1, r->getThreeStars()};
    return example({{SCORE_ROUND_COUNT, values[starsOf(result)]}});
}

// --- Protocol ---

using ProtocolStars = ProtocolScoreResolver::ResultStars;

const GameResultDefinition* ProtocolStars::getResultByScore(int32_t score) const {
    // The array holds the limits for one, two and three stars in ascending order, and reaching a
    // limit is enough.
    if (score >= scoreResult_[2]) return THREE;
    if (score >= scoreResult_[1]) return TWO;
    if (score >= scoreResult_[0]) return ONE;
    return NO;
}
// The search compares addresses of shared difficulty rows and gives null when none matches.
// Judging a game treats that as no star, whereas building a sample raises IndexError.
const ProtocolStars* ProtocolStars::forDifficulty(const DifficultyDefinition* d) {
    for (const auto* row : values())
        if (row->difficulty_ == d) return row;
    return nullptr;
}
const GameResultDefinition* ProtocolStars::getResultByDifficultyAndScore(const DifficultyDefinition* d,
                                                                         int32_t score) {
    const ProtocolStars* row = forDifficulty(d);
    return row ? row->getResultByScore(score) : NO;
}

const GameResultDefinition* ProtocolScoreResolver::getGameCupsResult(const Game& game) const {
    return ProtocolStars::getResultByDifficultyAndScore(difficultyOf(game), readInt(game, SCORE_COUNT));
}
float ProtocolScoreResolver::getGameScoreResult(const Game& game) const { return readFloat(game, SCORE_COUNT); }
ruv::Ref<GameScoreList> ProtocolScoreResolver::getExampleScoreForGameResult(const DifficultyDefinition* difficulty,
                                                                           const GameResultDefinition* result) const {
    const ProtocolStars* row = ProtocolStars::forDifficulty(difficulty);
    if (!row)
        throw ruv::IndexError(String(u"no protocol limits for difficulty: ") +
                              (difficulty ? difficulty->name() : String(u"null")));
    const auto& s = row->getScoreResult();
    // One above each limit passes the inclusive test and stays in its band as long as neighbouring
    // limits are at least two apart. With limits of 5, 8 and 11 the samples would be 0, 6, 9 and
    // 12.
    const int32_t values[] = {0, s[0] + 1, s[1] + 1, s[2] + 1};
    return example({{SCORE_COUNT, values[starsOf(result)]}});
}

// --- Robbery ---

using RobberyRow = RobberyScoreResolver::RobberyResultsDefinition;

// As in the night watch table, only bonus has its own row and everything else, null included, uses
// the default. The overload by number has to agree with this one.
const RobberyRow* RobberyRow::getRobberyResultDefinitionForDifficulty(const DifficultyDefinition* d) {
    return d == &DifficultyDefinition::BONUS ? &BONUS : &DEFAULT;
}
const RobberyRow* RobberyRow::getRobberyResultDefinitionForDifficulty(int32_t difficultyNumber) {
    return difficultyNumber == DifficultyDefinition::BONUS.number() ? &BONUS : &DEFAULT;
}

int32_t RobberyScoreResolver::getFinalScore(const Game& game) const {
    // The three entries are read separately and a missing one counts as 0. Escaped thieves and
    // innocent persons both lower the score, which can become negative: 3 persons, 2 escaped and 2
    // innocent give -1.
    int32_t persons = readInt(game, SCORE_KEY_PERSON_NUMBER);
    int32_t escaped = readInt(game, SCORE_KEY_ESCAPED_THIEVES);
    int32_t innocent = readInt(game, SCORE_KEY_INNOCENCE_PERSON);
    return num::wsub(num::wsub(persons, escaped), innocent);
}
const GameResultDefinition* RobberyScoreResolver::getGameCupsResult(const Game& game) const {
    int32_t f = getFinalScore(game);
    const RobberyRow* r = RobberyRow::getRobberyResultDefinitionForDifficulty(game.getGameDifficulty());
    // These limits are exclusive, so a final score equal to the three-star limit gives two stars.
    if (f > r->getThreeStarLimit()) return THREE;
    if (f > r->getTwoStarLimit()) return TWO;
    if (f > r->getOneStarLimit()) return ONE;
    return NO;
}
float RobberyScoreResolver::getGameScoreResult(const Game& game) const {
    // Plots the same final score that the stars are based on, so the two cannot drift apart.
    return static_cast<float>(getFinalScore(game));
}
ruv::Ref<GameScoreList> RobberyScoreResolver::getExampleScoreForGameResult(const DifficultyDefinition* difficulty,
                                                                          const GameResultDefinition* result) const {
    const RobberyRow* r = RobberyRow::getRobberyResultDefinitionForDifficulty(difficulty);
    int32_t offset = r->getExampleResultOffset();
    // The sample has to survive the two deductions below, so the offset must be larger than
    // escaped plus innocent, yet small enough to stay within the next limit. For illustration, a
    // limit of 5, an offset of 3 and one of each deduction give 8 - 1 - 1 = 6, just above the
    // limit. No star starts from the one-star limit without an offset, so the deductions cannot
    // lift it above that limit.
    const int32_t persons[] = {r->getOneStarLimit(), r->getOneStarLimit() + offset, r->getTwoStarLimit() + offset,
                               r->getThreeStarLimit() + offset};
    return example({{SCORE_KEY_PERSON_NUMBER, persons[starsOf(result)]},
                    {SCORE_KEY_ESCAPED_THIEVES, r->getExampleEscapedThieves()},
                    {SCORE_KEY_INNOCENCE_PERSON, r->getExampleInnocencePerson()}});
}

// --- Safe ---

using SafeStars = SafeScoreResolver::ResultStars;

const GameResultDefinition* SafeStars::getGameResultForScore(int32_t score) {
    // The first row whose minimum is reached wins, so the rows have to be ordered from the highest
    // minimum down. A score below all of them gives no star.
    for (const auto* row : values())
        if (row->score_ <= score) return row->gameResult_;
    return NO;
}
int32_t SafeStars::getScoreForGameResult(const GameResultDefinition* result) {
    // The row's own minimum is a valid sample because the comparison above is inclusive. A null or
    // unlisted result gives 0, since starsOf, which would raise an error for null, is not used
    // here.
    for (const auto* row : values())
        if (row->gameResult_ == result) return row->score_;
    return 0;
}

const GameResultDefinition* SafeScoreResolver::getGameCupsResult(const Game& game) const {
    return SafeStars::getGameResultForScore(readInt(game, SCORE_COUNT));
}
float SafeScoreResolver::getGameScoreResult(const Game& game) const { return readFloat(game, SCORE_COUNT); }
ruv::Ref<GameScoreList> SafeScoreResolver::getExampleScoreForGameResult(const DifficultyDefinition*,
                                                                       const GameResultDefinition* result) const {
    return example({{SCORE_COUNT, SafeStars::getScoreForGameResult(result)}});
}

}  // namespace velmoria::model::resolvers
