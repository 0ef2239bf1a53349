/*
 * Maps a game difficulty to its row of rules and draws a whole game's solutions from that row.
 * generateSolutions looks the row up, then for each round draws the windows to remember, the
 * distractions from the windows left over, and an hour. All draws come from the one generator
 * passed in, so their number and order decide what every later round gets. An answer is then
 * checked against a Solution without touching the generator.
 */
#include "games/night_watch/helper/NightWatchRules.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>

namespace velmoria::games::night_watch {

namespace {

using Rules = GameRulesHelper;

// Round brackets matter: this is twelve zeros, while braces would make a list of the two values 12
// and 0. With an entry for each round, asking a normal difficulty for its distractions gives 0
// instead of an IndexError.
std::vector<int32_t> zeros() { return std::vector<int32_t>(Rules::NUMBER_OF_ROUNDS, 0); }

int32_t roundEntry(const std::vector<int32_t>& perRound, int32_t round) {
    // The limit is the length of the list, not the row's round count, so a list shorter than the
    // number of rounds shows up here as an IndexError while solutions are being drawn.
    if (round < 0 || static_cast<size_t>(round) >= perRound.size())
        throw ruv::IndexError(u"No such round: " + ruv::num::toString(round));
    return perRound[static_cast<size_t>(round)];
}

// Entries i from the last down to 1 change places with a drawn j in [0, i].
void shuffleValues(std::vector<int32_t>& values, framework::VelmoriaRandom& random) {
    // From {0, 1, 2, 3}, i = 3 with a drawn j = 1 gives {0, 3, 2, 1}, and entry 3 is then settled.
    // A list of n values takes n - 1 draws; an empty or single-entry list takes none.
    for (int32_t i = static_cast<int32_t>(values.size()) - 1; i >= 1; --i) {
        const int32_t j = random.nextInt(i + 1);
        std::swap(values[static_cast<size_t>(i)], values[static_cast<size_t>(j)]);
    }
}

}  // namespace

// The normal difficulties share this form: 12 rounds, lit times from 1.5 down towards 0.7 seconds,
// no distractions, and themselves as the reused difficulty.
NightWatchDifficulty::NightWatchDifficulty(const char16_t* name, const GameDifficulty& difficulty, int32_t windows,
                                           Layout layout, std::vector<int32_t> windowsInRound)
    : NightWatchDifficulty(name, difficulty, difficulty, Rules::NUMBER_OF_ROUNDS, windows, Rules::DEFAULT_MAX_LID_TIME,
                           Rules::DEFAULT_MIN_LID_TIME, layout, std::move(windowsInRound), zeros(),
                           WindowTypeDefinition::EMPTY) {}

// Only the addresses of the difficulties and the target are kept, so they must outlive the row.
// Storing addresses also lets these constants be built before those of other source files, as
// nothing is read through them here.
NightWatchDifficulty::NightWatchDifficulty(const char16_t* name, const GameDifficulty& difficulty,
                                           const GameDifficulty& reuses, int32_t rounds, int32_t windows, float maxLit,
                                           float minLit, Layout layout, std::vector<int32_t> windowsInRound,
                                           std::vector<int32_t> distractions, const WindowTypeDefinition& target)
    : Enum(name), gameDifficulty_(&difficulty), reuses_(&reuses), rounds_(rounds), windows_(windows), maxLit_(maxLit),
      minLit_(minLit), layout_(layout), windowsInRound_(std::move(windowsInRound)),
      distractions_(std::move(distractions)), target_(&target) {}

const NightWatchDifficulty NightWatchDifficulty::EASY{u"EASY", GameDifficulty::EASY, 16,
                                                      &TextureHelper::sixteenWindowsProperties,
                                                      {1, 1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5}};
const NightWatchDifficulty NightWatchDifficulty::MEDIUM{u"MEDIUM", GameDifficulty::MEDIUM, 24,
                                                        &TextureHelper::twentyFourWindowsPositions,
                                                        {1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 6, 6}};
const NightWatchDifficulty NightWatchDifficulty::HARD{u"HARD", GameDifficulty::HARD, 32,
                                                      &TextureHelper::thirtyTwoWindowsPositions,
                                                      {1, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 7}};
// Both lists need 20 entries, one per round. The last round lights 7 windows and adds 6
// distractions, 13 of the 32, so the two sets fit without overlap.
const NightWatchDifficulty NightWatchDifficulty::BONUS{
    u"BONUS",
    GameDifficulty::BONUS,
    GameDifficulty::HARD,
    Rules::BONUS_NUMBER_OF_ROUNDS,
    32,
    Rules::BONUS_MAX_LID_TIME,
    Rules::BONUS_MIN_LID_TIME,
    &TextureHelper::thirtyTwoWindowsPositions,
    {2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7},
    {2, 3, 3, 2, 2, 3, 3, 3, 4, 3, 3, 4, 4, 4, 4, 5, 4, 5, 6, 6},
    WindowTypeDefinition::SHADOWED};

const NightWatchDifficulty& NightWatchDifficulty::getNightWatchDifficultyForGameDifficulty(
    const GameDifficulty& difficulty) {
    // Rows are matched by address, not by name or value: the caller has to pass the GameDifficulty
    // constant itself, as a copy would find no row.
    for (const NightWatchDifficulty* row : values())
        if (row->gameDifficulty_ == &difficulty) return *row;
    throw ruv::ArgumentError(u"No night watch difficulty for " + difficulty.name());
}

int32_t NightWatchDifficulty::getNumberOfWindowsLightenedInCurrentRound(int32_t round) const {
    return roundEntry(windowsInRound_, round);
}

int32_t NightWatchDifficulty::getNumberOfWindowsShadowedInCurrentRound(int32_t round) const {
    return roundEntry(distractions_, round);
}

float GameRulesHelper::getCurrentLidTime(const NightWatchDifficulty& d, int32_t round) {
    const float max = d.getMaxLitTime(), min = d.getMinLitTime();
    // The step divides by the number of rounds, not by one less, so the minimum is approached but
    // not reached: EASY goes from 1.5 in round 0 to about 0.77 in round 11. The round is not
    // range-checked here.
    return max - ((max - min) / static_cast<float>(d.getNumberOfRounds())) * static_cast<float>(round);
}

bool Solution::checkWindows(const std::vector<int32_t>& selected) const {
    // Order and extra selections do not matter: for windows {3, 7}, selecting {7, 1, 3} passes and
    // {3} fails. An empty sequence passes with any selection.
    return std::all_of(windows_.begin(), windows_.end(), [&](int32_t w) {
        return std::find(selected.begin(), selected.end(), w) != selected.end();
    });
}

std::vector<int32_t> PropertiesGenerator::getRandomWindowSequence(int32_t total, int32_t count,
                                                                  framework::VelmoriaRandom& random) {
    std::vector<int32_t> windows(static_cast<size_t>(std::max(0, total)));
    for (int32_t i = 0; i < total; ++i) windows[static_cast<size_t>(i)] = i;
    // Shuffling all the numbers and keeping the first few gives distinct windows without
    // redrawing. It takes total - 1 draws whatever count is; a count above total returns every
    // window, a negative one none.
    shuffleValues(windows, random);
    windows.resize(static_cast<size_t>(std::clamp(count, 0, total)));
    return windows;
}

std::vector<int32_t> PropertiesGenerator::getRandomDistractionSequence(int32_t count, int32_t total,
                                                                       const std::vector<int32_t>& excluded,
                                                                       framework::VelmoriaRandom& random) {
    std::vector<int32_t> windows;
    for (int32_t i = 0; i < total; ++i)
        if (std::find(excluded.begin(), excluded.end(), i) == excluded.end()) windows.push_back(i);
    // The shuffle runs even when count is 0, so rounds without distractions still use up draws.
    // Skipping it would change the hour and all later rounds for the same generator state.
    shuffleValues(windows, random);
    windows.resize(std::min(windows.size(), static_cast<size_t>(std::max(0, count))));
    return windows;
}

int32_t PropertiesGenerator::getRandomTime(framework::VelmoriaRandom& random) {
    // The bound is exclusive, so this is 0 to 10 plus 1: hours 1 to 11, and 12 is never drawn.
    return random.nextInt(MAX_TIME) + MIN_TIME;
}

std::vector<Solution> GameSolutionGenerator::generateSolutions(const GameDifficulty& difficulty,
                                                               framework::VelmoriaRandom& random) {
    const NightWatchDifficulty& row = NightWatchDifficulty::getNightWatchDifficultyForGameDifficulty(difficulty);
    std::vector<Solution> solutions;
    for (int32_t r = 0; r < row.getNumberOfRounds(); ++r) {
        auto windows = PropertiesGenerator::getRandomWindowSequence(
            row.getTotalNumberOfWindows(), row.getNumberOfWindowsLightenedInCurrentRound(r), random);
        // This has to come before the move below, since it reads windows to keep the distractions
        // apart from them. Separate statements also fix the draw order; as arguments of a single
        // emplace_back call, their evaluation order would be unspecified.
        auto distractions = PropertiesGenerator::getRandomDistractionSequence(
            row.getNumberOfWindowsShadowedInCurrentRound(r), row.getTotalNumberOfWindows(), windows, random);
        const int32_t hour = PropertiesGenerator::getRandomTime(random);
        solutions.emplace_back(std::move(windows), std::move(distractions), hour);
    }
    return solutions;
}

}  // namespace velmoria::games::night_watch
