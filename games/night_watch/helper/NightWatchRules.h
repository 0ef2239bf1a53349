/*
 * Describes a game as constant rows of rules and a list of per-round answers.
 * GameSolutionGenerator picks the NightWatchDifficulty row for a GameDifficulty, feeds its counts
 * to PropertiesGenerator and packs the results into Solution objects, one per round and in round
 * order. Rounds count from 0 throughout, so the same number indexes the solutions, the per-round
 * counts and the lit time. Rows are shared constants, while solutions belong to whoever asked for
 * them.
 */
#pragma once
// The rules per difficulty (rounds, windows per round, lit times, layout, target look),
// the rounds' solutions drawn from the game's generator, and the check of an answer.

#include "games/night_watch/helper/NightWatchAssets.h"

#include "engine/utils/lang/Enum.h"

#include <cstdint>
#include <vector>

namespace velmoria::model::definitions {
// Declaring the name is enough, as this header uses the class only through pointers and
// references; code that calls its members needs the full definition.
class GameDifficulty;
}
namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::games::night_watch {

using model::definitions::GameDifficulty;

// The constructors are private, so new rows can only be added as static constants of this class,
// each with its own GameDifficulty for the lookup to find.
class NightWatchDifficulty : public ruv::Enum<NightWatchDifficulty> {
public:
    static const NightWatchDifficulty EASY, MEDIUM, HARD, BONUS;

    // ArgumentError for a difficulty without a row (the tutorial).
    static const NightWatchDifficulty& getNightWatchDifficultyForGameDifficulty(const GameDifficulty& difficulty);

    const GameDifficulty& getGameDifficulty() const noexcept { return *gameDifficulty_; }
    // Equals getGameDifficulty() for EASY, MEDIUM and HARD; BONUS gives HARD here.
    const GameDifficulty& getReusesGameDifficulty() const noexcept { return *reuses_; }
    int32_t getNumberOfRounds() const noexcept { return rounds_; }
    int32_t getTotalNumberOfWindows() const noexcept { return windows_; }
    float getMaxLitTime() const noexcept { return maxLit_; }
    float getMinLitTime() const noexcept { return minLit_; }
    // Calls the layout function each time; the table is built on the first call, which throws
    // StateError if its length is wrong. Index i is window i.
    const std::vector<WindowPosition>& getWindowsPositions() const { return layout_(); }
    const WindowTypeDefinition& getTargetTypeDefinition() const noexcept { return *target_; }
    // Round from 0 to rounds - 1 (IndexError otherwise).
    int32_t getNumberOfWindowsLightenedInCurrentRound(int32_t round) const;
    // Gives 0 for each valid round of EASY, MEDIUM and HARD; only BONUS has distractions.
    int32_t getNumberOfWindowsShadowedInCurrentRound(int32_t round) const;

private:
    using Layout = const std::vector<WindowPosition>& (*)();
    NightWatchDifficulty(const char16_t* name, const GameDifficulty& difficulty, int32_t windows, Layout layout,
                         std::vector<int32_t> windowsInRound);
    NightWatchDifficulty(const char16_t* name, const GameDifficulty& difficulty, const GameDifficulty& reuses,
                         int32_t rounds, int32_t windows, float maxLit, float minLit, Layout layout,
                         std::vector<int32_t> windowsInRound, std::vector<int32_t> distractions,
                         const WindowTypeDefinition& target);
    const GameDifficulty* gameDifficulty_;
    const GameDifficulty* reuses_;
    int32_t rounds_, windows_;
    float maxLit_, minLit_;
    // A function and not a finished list, so the rows can be constructed at start-up without
    // needing the layout tables to exist yet.
    Layout layout_;
    // Indexed by round, one entry for each of rounds_; the constructor does not compare the
    // lengths.
    std::vector<int32_t> windowsInRound_, distractions_;
    const WindowTypeDefinition* target_;
};

struct GameRulesHelper {
    // The windows-per-round lists of EASY, MEDIUM and HARD have exactly this many entries, so a
    // change here means changing all three.
    static constexpr int32_t NUMBER_OF_ROUNDS = 12;
    static constexpr int32_t BONUS_NUMBER_OF_ROUNDS = 20;
    static constexpr float DEFAULT_MAX_LID_TIME = 1.5f;
    static constexpr float DEFAULT_MIN_LID_TIME = 0.7f;
    static constexpr float BONUS_MAX_LID_TIME = 2.5f;
    static constexpr float BONUS_MIN_LID_TIME = 1.2f;
    // Seconds the windows of the round (from 0) stay lit.
    static float getCurrentLidTime(const NightWatchDifficulty& difficulty, int32_t round);
};

// One round's answer; made once.
class Solution {
public:
    // Both lists are taken by value and moved into place, so a caller that passes them with
    // std::move hands them over without a copy.
    Solution(std::vector<int32_t> windowSequence, std::vector<int32_t> distractionWindowSequence, int32_t time)
        : windows_(std::move(windowSequence)), distractions_(std::move(distractionWindowSequence)), time_(time) {}
    const std::vector<int32_t>& getWindowSequence() const noexcept { return windows_; }
    const std::vector<int32_t>& getDistractionWindowSequence() const noexcept { return distractions_; }
    int32_t getTime() const noexcept { return time_; }
    bool checkTime(int32_t hour) const noexcept { return hour == time_; }
    // Every window to remember is among the selected ones.
    bool checkWindows(const std::vector<int32_t>& selected) const;
    // Both parts must be right: the correct windows with a wrong hour fail. Distractions play no
    // part, so having one among the selected windows does not fail the answer by itself.
    bool check(const std::vector<int32_t>& selected, int32_t hour) const {
        return checkTime(hour) && checkWindows(selected);
    }

private:
    std::vector<int32_t> windows_, distractions_;
    int32_t time_;
};

struct PropertiesGenerator {
    static constexpr int32_t MIN_TIME = 1;
    // Used as the number of possible hours, counted from MIN_TIME; it equals the latest hour only
    // because MIN_TIME is 1. With MIN_TIME at 2 the hours would run from 2 to 12.
    static constexpr int32_t MAX_TIME = 11;
    static std::vector<int32_t> getRandomWindowSequence(int32_t total, int32_t count, framework::VelmoriaRandom& random);
    // Takes count before total, the reverse of getRandomWindowSequence; both are int32_t, so the
    // compiler accepts them swapped. If fewer than count windows remain after the exclusions, the
    // result is simply shorter.
    static std::vector<int32_t> getRandomDistractionSequence(int32_t count, int32_t total,
                                                             const std::vector<int32_t>& excluded,
                                                             framework::VelmoriaRandom& random);
    static int32_t getRandomTime(framework::VelmoriaRandom& random);
};

struct GameSolutionGenerator {
    // One solution per round, all drawn before the game starts.
    static std::vector<Solution> generateSolutions(const GameDifficulty& difficulty, framework::VelmoriaRandom& random);
};

}  // namespace velmoria::games::night_watch
