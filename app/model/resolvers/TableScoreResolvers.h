/*
 * Declares how a game's recorded score becomes a star result and how a wanted result becomes an
 * example score. A resolver picks a row of its nested enum class by difficulty, by result or by
 * score and reads the limits from it. Rows are constant objects with private constructors, defined
 * at the end of the header, and lookups hand out pointers to them or to the shared difficulty and
 * result definitions, so a caller owns nothing. The limits do not all run the same way: the memory
 * game counts mistakes, where fewer is better, while the others rise towards more stars.
 */
#pragma once
// The resolvers that keep their thresholds in small tables of their own, one row per
// star result or per difficulty, so the rules read straight from the table.

#include "app/model/resolvers/ScoreResolvers.h"
#include "engine/utils/lang/Enum.h"

#include <array>

namespace velmoria::model::resolvers {

// Works with two tables: one gives the number of objects by difficulty and leads to the greatest
// possible score, the other gives the score limits by star result.
class CrimeSceneScoreResolver : public AbstractGameScoreResolver {
public:
    static constexpr const char16_t* SCORE_KEY_COUNT = u"score_count";
    static constexpr const char16_t* RESULT_SCORE_COUNT = u"result_score_count";
    static constexpr const char16_t* REPLAY_COUNT = u"replay_count";
    static constexpr const char16_t* FINISHED_ROUNDS = u"finished_rounds";
    static constexpr int32_t MAX_ROUNDS = 4;
    // Takes two integers, the reached score first and the greatest possible score second.
    static constexpr const char16_t* FORMATTED_TEXT_FOR_STATISTICS_FORMAT = u"%d / %d";

    // Object count of the first round, as the game's own table has it.
    class CrimeSceneDifficulty : public ruv::Enum<CrimeSceneDifficulty> {
    public:
        // Only declared here, because the class is still incomplete inside its own body; the
        // inline definitions at the end of the header supply the objects.
        static const CrimeSceneDifficulty EASY, MEDIUM, HARD, BONUS;
        const DifficultyDefinition* getGameDifficulty() const noexcept { return gameDifficulty_; }
        int32_t getNumberOfObjects() const noexcept { return numberOfObjects_; }
        // Null for a difficulty without a row (TUTORIAL).
        static const CrimeSceneDifficulty* getCrimeSceneDifficultyForGameDifficulty(const DifficultyDefinition* d);

    private:
        // Private, so code outside the class cannot add a row. The difficulty is kept as a bare
        // pointer to a definition that the row does not own.
        CrimeSceneDifficulty(const char16_t* name, const DifficultyDefinition* d, int32_t objects)
            : Enum(name), gameDifficulty_(d), numberOfObjects_(objects) {}
        const DifficultyDefinition* gameDifficulty_;
        int32_t numberOfObjects_;
    };

    class ResultStars : public ruv::Enum<ResultStars> {
    public:
        // Each row is a star result and its columns are the difficulties; in ProtocolScoreResolver
        // the table is turned the other way.
        static const ResultStars THREE_STAR, TWO_STAR, ONE_STAR, NO_STAR;
        const GameResultDefinition* getGameResult() const noexcept { return gameResult_; }
        // BONUS uses the hard column; -1 for any other difficulty.
        int32_t getScoreForDifficulty(const DifficultyDefinition* d) const;
        // The second argument is the score, in spite of the word in the name; the limits in this
        // table rise with the stars, so it must not be fed a count of mistakes.
        static const GameResultDefinition* getStarCountForDifficultyAndErrors(const DifficultyDefinition* d,
                                                                             int32_t score);
        // The reverse way, from a result and a difficulty to the limit: for TWO_STAR on MEDIUM the
        // table holds 16.
        static int32_t getScoreForGameResultAndDifficulty(const GameResultDefinition* result,
                                                          const DifficultyDefinition* d);

    private:
        // The arguments come as easy, medium, hard, while the fields stand as easy, hard, medium.
        // The initialisers assign by name, so THREE_STAR's 12, 20, 28 end up as easy 12, medium 20
        // and hard 28.
        ResultStars(const char16_t* name, const GameResultDefinition* result, int32_t easy, int32_t medium,
                    int32_t hard)
            : Enum(name), gameResult_(result), easyScore_(easy), hardScore_(hard), mediumScore_(medium) {}
        const GameResultDefinition* gameResult_;
        int32_t easyScore_, hardScore_, mediumScore_;
    };

    VELMORIA_SCORE_RESOLVER_RULES
    // "12 / 18": the score against the most a game of that difficulty can reach.
    ruv::String getFormattedScore(const Game& game) const override;
    ruv::String getFormattedScore(const Game& game, float value) const override;

private:
    // Sum of the objects of all rounds; ArgumentError for a difficulty without a row.
    static int32_t getMaxScoreForDifficulty(const DifficultyDefinition* d);
};

class MemoryGameScoreResolver : public AbstractGameScoreResolver {
public:
    static constexpr const char16_t* SCORE_COUNT = u"score_count";

    // Most mistakes for the result, by difficulty number - 1.
    class ResultStars : public ruv::Enum<ResultStars> {
    public:
        static const ResultStars THREE_STAR, TWO_STAR, ONE_STAR, NO_STAR;
        // A reference into the row itself, which stays valid because the rows have static storage;
        // the index is the difficulty number minus one.
        const std::array<int32_t, 4>& getMistakesScore() const noexcept { return mistakesScore_; }
        const GameResultDefinition* getGameResult() const noexcept { return gameResult_; }
        // IndexError for a difficulty number outside 1 to 4.
        static const GameResultDefinition* getGameResultForScore(int32_t mistakes, int32_t difficultyNumber);
        static int32_t getScoreForGameResult(const GameResultDefinition* result, int32_t difficultyNumber);

    private:
        ResultStars(const char16_t* name, std::array<int32_t, 4> limits, const GameResultDefinition* result)
            : Enum(name), mistakesScore_(limits), gameResult_(result) {}
        // Difficulty number 1 belongs to the first element and 4 to the last, so number 3 stands
        // for the third limit, which is 3 in the TWO_STAR row.
        int32_t limitFor(int32_t difficultyNumber) const;
        std::array<int32_t, 4> mistakesScore_;
        const GameResultDefinition* gameResult_;
    };

    VELMORIA_SCORE_RESOLVER_RULES
};

// The night watch under rules version 2: rounds reached.
class NightWatchScoreResolver_V3_4 : public NightWatchScoreResolver {
public:
    // These limits also stand as plain numbers in the DEFAULT and BONUS rows at the end of the
    // header. The rows do not refer to the constants, so a changed limit has to be changed in both
    // places.
    static constexpr int32_t SCORE_ONE_STAR_V3_4 = 4;
    static constexpr int32_t SCORE_TWO_STARS_V3_4 = 7;
    static constexpr int32_t SCORE_THREE_STARS_V3_4 = 11;
    static constexpr int32_t MAX_SCORE_V3_4 = 12;
    static constexpr int32_t MIN_SCORE_V3_4 = 2;
    static constexpr int32_t BONUS_SCORE_ONE_STAR_V3_4 = 5;
    static constexpr int32_t BONUS_SCORE_TWO_STARS_V3_4 = 10;
    static constexpr int32_t BONUS_SCORE_THREE_STARS_V3_4 = 17;
    static constexpr int32_t BONUS_MAX_SCORE_V3_4 = 20;
    static constexpr int32_t BONUS_MIN_SCORE_V3_4 = 2;
    static constexpr const char16_t* SCORE_ROUND_COUNT = u"round_count";

    class NightWatchResultDefinition : public ruv::Enum<NightWatchResultDefinition> {
    public:
        static const NightWatchResultDefinition DEFAULT, BONUS;
        int32_t getMaxScore() const noexcept { return maxScore_; }
        int32_t getMinScore() const noexcept { return minScore_; }
        int32_t getOneStar() const noexcept { return oneStar_; }
        int32_t getThreeStars() const noexcept { return threeStars_; }
        int32_t getTwoStars() const noexcept { return twoStars_; }
        // BONUS for the bonus difficulty, DEFAULT for every other.
        static const NightWatchResultDefinition* getNightWatchResultDefinitionForDifficulty(int32_t difficultyNumber);
        // The overloads differ in number against pointer: a literal 0 picks the one for difficulty
        // numbers, and only nullptr or a real pointer reaches this one.
        static const NightWatchResultDefinition* getNightWatchResultDefinitionForDifficulty(
            const DifficultyDefinition* d);

    private:
        // The star limits come first, then the maximum before the minimum. All five are int32_t,
        // so the compiler cannot notice two that changed places.
        NightWatchResultDefinition(const char16_t* name, int32_t one, int32_t two, int32_t three, int32_t max,
                                   int32_t min)
            : Enum(name), maxScore_(max), minScore_(min), oneStar_(one), threeStars_(three), twoStars_(two) {}
        int32_t maxScore_, minScore_, oneStar_, threeStars_, twoStars_;
    };

    VELMORIA_SCORE_RESOLVER_RULES
    // The score mapped onto the row's range from minScore, in sixteenths.
    float getComparisonScore(const Game& game) const override;
    // Static and fed with plain numbers, so the stars for a score can be asked for without a Game
    // at hand.
    static const GameResultDefinition* getNumberOfStarsForResult(int32_t score, int32_t difficultyNumber);
};

class ProtocolScoreResolver : public AbstractGameScoreResolver {
public:
    // The text differs from the constant of the same name in MemoryGameScoreResolver and
    // SafeScoreResolver, which is "score_count"; the constants are not interchangeable.
    static constexpr const char16_t* SCORE_COUNT = u"score_rounds";
    static constexpr const char16_t* FINISHED_ROUNDS = u"finished_rounds";
    // A pattern and not a key by itself: the round number has to be formatted in first, so 3 gives
    // "3_round_time".
    static constexpr const char16_t* ROUND_TIME_GAME_SCORE_KEY = u"%d_round_time";
    static constexpr const char16_t* SCORE_CONTROLLED = u"objects_controlled";
    static constexpr const char16_t* SCORE_MISTAKE_ROUND = u"rounds_mistake";

    // Least rounds for one, two and three stars.
    class ResultStars : public ruv::Enum<ResultStars> {
    public:
        // Despite the class name, a row here is a difficulty, and the star results are the three
        // positions of its array.
        static const ResultStars EASY, MEDIUM, HARD, BONUS;
        const std::array<int32_t, 3>& getScoreResult() const noexcept { return scoreResult_; }
        const DifficultyDefinition* getDifficulty() const noexcept { return difficulty_; }
        // Judges by this row's limits alone, so the row for the right difficulty has to be found
        // first. With the EASY limits 5, 8 and 11, a score of 9 has reached the second but not the
        // third, which makes two stars.
        const GameResultDefinition* getResultByScore(int32_t score) const;
        // NO_STAR for a difficulty without a row.
        static const GameResultDefinition* getResultByDifficultyAndScore(const DifficultyDefinition* d, int32_t score);
        static const ResultStars* forDifficulty(const DifficultyDefinition* d);

    private:
        ResultStars(const char16_t* name, const DifficultyDefinition* d, std::array<int32_t, 3> limits)
            : Enum(name), scoreResult_(limits), difficulty_(d) {}
        std::array<int32_t, 3> scoreResult_;
        const DifficultyDefinition* difficulty_;
    };

    // The overrides are spelled out here, where the sibling classes use
    // VELMORIA_SCORE_RESOLVER_RULES; a change to that macro does not reach this class.
    const GameResultDefinition* getGameCupsResult(const Game& game) const override;
    float getGameScoreResult(const Game& game) const override;
    // IndexError for a difficulty without a row.
    ruv::Ref<GameScoreList> getExampleScoreForGameResult(const DifficultyDefinition* difficulty,
                                                         const GameResultDefinition* result) const override;
};

class RobberyScoreResolver : public AbstractGameScoreResolver {
public:
    // The FINAL_ values reappear as numbers in the DEFAULT row and the BONUS_ values in the BONUS
    // row, so both places have to be kept equal.
    static constexpr int32_t FINAL_SCORE_ONE_STAR = 15;
    static constexpr int32_t FINAL_SCORE_TWO_STARS = 29;
    static constexpr int32_t FINAL_SCORE_THREE_STARS = 47;
    static constexpr int32_t FINAL_EXAMPLE_OFFSET = 3;
    static constexpr int32_t FINAL_EXAMPLE_THIEVES = 1;
    static constexpr int32_t FINAL_EXAMPLE_INNOCENT = 1;
    static constexpr int32_t BONUS_SCORE_ONE_STAR = 35;
    static constexpr int32_t BONUS_SCORE_TWO_STARS = 70;
    static constexpr int32_t BONUS_SCORE_THREE_STARS = 100;
    static constexpr int32_t BONUS_EXAMPLE_OFFSET = 6;
    static constexpr int32_t BONUS_EXAMPLE_THIEVES = 4;
    static constexpr int32_t BONUS_EXAMPLE_INNOCENT = 1;
    static constexpr const char16_t* SCORE_KEY_PERSON_NUMBER = u"person_number";
    static constexpr const char16_t* SCORE_KEY_ESCAPED_THIEVES = u"escaped_thieves";
    static constexpr const char16_t* SCORE_KEY_INNOCENCE_PERSON = u"innocence_person";
    static constexpr const char16_t* SCORE_KEY_CAUGHT_THIEF = u"caught_thief";
    static constexpr const char16_t* SCORE_KEY_GAME_RULE = u"game_rule";
    static constexpr const char16_t* SCORE_KEY_PERSON_COUNT = u"person_count";
    static constexpr const char16_t* SCORE_KEY_THIEVES_COUNT = u"thieves_count";

    // A row holds the star limits together with the numbers for an example game, so an example and
    // the limits it has to meet come from the same difficulty.
    class RobberyResultsDefinition : public ruv::Enum<RobberyResultsDefinition> {
    public:
        static const RobberyResultsDefinition DEFAULT, BONUS;
        int32_t getExampleEscapedThieves() const noexcept { return exampleEscapedThieves_; }
        int32_t getExampleInnocencePerson() const noexcept { return exampleInnocencePerson_; }
        int32_t getExampleResultOffset() const noexcept { return exampleResultOffset_; }
        int32_t getOneStarLimit() const noexcept { return oneStarLimit_; }
        int32_t getThreeStarLimit() const noexcept { return threeStarLimit_; }
        int32_t getTwoStarLimit() const noexcept { return twoStarLimit_; }
        // BONUS for the bonus difficulty, DEFAULT for every other.
        static const RobberyResultsDefinition* getRobberyResultDefinitionForDifficulty(const DifficultyDefinition* d);
        static const RobberyResultsDefinition* getRobberyResultDefinitionForDifficulty(int32_t difficultyNumber);

    private:
        // The order is one, two and three stars, then offset, thieves and innocent. The fields are
        // declared in another order, so read a table row against this signature and not against
        // the fields.
        RobberyResultsDefinition(const char16_t* name, int32_t one, int32_t two, int32_t three, int32_t offset,
                                 int32_t thieves, int32_t innocent)
            : Enum(name), exampleEscapedThieves_(thieves), exampleInnocencePerson_(innocent),
              exampleResultOffset_(offset), oneStarLimit_(one), threeStarLimit_(three), twoStarLimit_(two) {}
        int32_t exampleEscapedThieves_, exampleInnocencePerson_, exampleResultOffset_, oneStarLimit_,
            threeStarLimit_, twoStarLimit_;
    };

    VELMORIA_SCORE_RESOLVER_RULES
    // Persons shown minus thieves escaped minus innocents arrested.
    int32_t getFinalScore(const Game& game) const;
};

class SafeScoreResolver : public AbstractGameScoreResolver {
public:
    static constexpr const char16_t* SCORE_COUNT = u"score_count";

    // Least score for the result.
    class ResultStars : public ruv::Enum<ResultStars> {
    public:
        // One limit per result and no difficulty column: the same score earns the same stars on
        // every difficulty.
        static const ResultStars THREE_STAR, TWO_STAR, ONE_STAR, NO_STAR;
        const GameResultDefinition* getGameResult() const noexcept { return gameResult_; }
        int32_t getScore() const noexcept { return score_; }
        // A score of 7 has reached the 6 of TWO_STAR but not the 9 of THREE_STAR, so it stands for
        // two stars.
        static const GameResultDefinition* getGameResultForScore(int32_t score);
        static int32_t getScoreForGameResult(const GameResultDefinition* result);

    private:
        ResultStars(const char16_t* name, const GameResultDefinition* result, int32_t score)
            : Enum(name), gameResult_(result), score_(score) {}
        const GameResultDefinition* gameResult_;
        int32_t score_;
    };

    VELMORIA_SCORE_RESOLVER_RULES
};

// --- Table rows, in declaration order ---

inline const CrimeSceneScoreResolver::CrimeSceneDifficulty CrimeSceneScoreResolver::CrimeSceneDifficulty::EASY{u"EASY", &DifficultyDefinition::EASY, 3};
inline const CrimeSceneScoreResolver::CrimeSceneDifficulty CrimeSceneScoreResolver::CrimeSceneDifficulty::MEDIUM{u"MEDIUM", &DifficultyDefinition::MEDIUM, 5};
inline const CrimeSceneScoreResolver::CrimeSceneDifficulty CrimeSceneScoreResolver::CrimeSceneDifficulty::HARD{u"HARD", &DifficultyDefinition::HARD, 7};
// The same seven objects as HARD, in step with the score table, where BONUS reads the hard column.
inline const CrimeSceneScoreResolver::CrimeSceneDifficulty CrimeSceneScoreResolver::CrimeSceneDifficulty::BONUS{u"BONUS", &DifficultyDefinition::BONUS, 7};

// The columns are easy, medium and hard. A score of 18 is worth three stars on EASY (12 needed),
// two on MEDIUM (16 reached, 20 missed) and none on HARD, where one star takes 19.
inline const CrimeSceneScoreResolver::ResultStars CrimeSceneScoreResolver::ResultStars::THREE_STAR{u"THREE_STAR", &GameResultDefinition::THREE_STAR, 12, 20, 28};
inline const CrimeSceneScoreResolver::ResultStars CrimeSceneScoreResolver::ResultStars::TWO_STAR{u"TWO_STAR", &GameResultDefinition::TWO_STAR, 9, 16, 23};
inline const CrimeSceneScoreResolver::ResultStars CrimeSceneScoreResolver::ResultStars::ONE_STAR{u"ONE_STAR", &GameResultDefinition::ONE_STAR, 7, 13, 19};
// The limit lies below zero, so a score of 0 still reaches this row. getScoreForDifficulty also
// gives -1 for an unknown difficulty, so the value alone does not tell the two cases apart.
inline const CrimeSceneScoreResolver::ResultStars CrimeSceneScoreResolver::ResultStars::NO_STAR{u"NO_STAR", &GameResultDefinition::NO_STAR, -1, -1, -1};

// With a limit of 0 a single mistake already costs the third star. For difficulty number 1, one or
// two mistakes fit TWO_STAR, and a third one leaves ONE_STAR.
inline const MemoryGameScoreResolver::ResultStars MemoryGameScoreResolver::ResultStars::THREE_STAR{u"THREE_STAR", {0, 0, 0, 0}, &GameResultDefinition::THREE_STAR};
inline const MemoryGameScoreResolver::ResultStars MemoryGameScoreResolver::ResultStars::TWO_STAR{u"TWO_STAR", {2, 2, 3, 2}, &GameResultDefinition::TWO_STAR};
// The third column is the widest: five mistakes still keep one star there, while four are too many
// in the other columns.
inline const MemoryGameScoreResolver::ResultStars MemoryGameScoreResolver::ResultStars::ONE_STAR{u"ONE_STAR", {3, 3, 5, 3}, &GameResultDefinition::ONE_STAR};
// One more than ONE_STAR in each column (4 after 3, 6 after 5), the smallest number of mistakes
// that earns no star; it has to move along when the row above changes.
inline const MemoryGameScoreResolver::ResultStars MemoryGameScoreResolver::ResultStars::NO_STAR{u"NO_STAR", {4, 4, 6, 4}, &GameResultDefinition::NO_STAR};

// The star limits lie between the minimum and the maximum: 2 < 4 < 7 < 11 < 12. The BONUS row
// keeps the same order with 2 < 5 < 10 < 17 < 20.
inline const NightWatchScoreResolver_V3_4::NightWatchResultDefinition NightWatchScoreResolver_V3_4::NightWatchResultDefinition::DEFAULT{u"DEFAULT", 4, 7, 11, 12, 2};
inline const NightWatchScoreResolver_V3_4::NightWatchResultDefinition NightWatchScoreResolver_V3_4::NightWatchResultDefinition::BONUS{u"BONUS", 5, 10, 17, 20, 2};

// The limits have to ascend, as their positions stand for one, two and three stars.
inline const ProtocolScoreResolver::ResultStars ProtocolScoreResolver::ResultStars::EASY{u"EASY", &DifficultyDefinition::EASY, {5, 8, 11}};
inline const ProtocolScoreResolver::ResultStars ProtocolScoreResolver::ResultStars::MEDIUM{u"MEDIUM", &DifficultyDefinition::MEDIUM, {6, 10, 14}};
inline const ProtocolScoreResolver::ResultStars ProtocolScoreResolver::ResultStars::HARD{u"HARD", &DifficultyDefinition::HARD, {9, 13, 17}};
inline const ProtocolScoreResolver::ResultStars ProtocolScoreResolver::ResultStars::BONUS{u"BONUS", &DifficultyDefinition::BONUS, {12, 16, 20}};

// For example, 49 persons with one thief escaped and one innocent arrested give 49 - 1 - 1 = 47,
// exactly the three-star limit of this row.
inline const RobberyScoreResolver::RobberyResultsDefinition RobberyScoreResolver::RobberyResultsDefinition::DEFAULT{u"DEFAULT", 15, 29, 47, 3, 1, 1};
inline const RobberyScoreResolver::RobberyResultsDefinition RobberyScoreResolver::RobberyResultsDefinition::BONUS{u"BONUS", 35, 70, 100, 6, 4, 1};

inline const SafeScoreResolver::ResultStars SafeScoreResolver::ResultStars::THREE_STAR{u"THREE_STAR", &GameResultDefinition::THREE_STAR, 9};
inline const SafeScoreResolver::ResultStars SafeScoreResolver::ResultStars::TWO_STAR{u"TWO_STAR", &GameResultDefinition::TWO_STAR, 6};
inline const SafeScoreResolver::ResultStars SafeScoreResolver::ResultStars::ONE_STAR{u"ONE_STAR", &GameResultDefinition::ONE_STAR, 3};
// The lowest limit of the table: scores from -4 to 2 reach this row and no higher one.
inline const SafeScoreResolver::ResultStars SafeScoreResolver::ResultStars::NO_STAR{u"NO_STAR", &GameResultDefinition::NO_STAR, -4};

}  // namespace velmoria::model::resolvers
