/*
 * Sets up a round by choosing a level, shuffling the objects placed on it and keeping the first
 * few as the ordered solution. The two enum tables translate the app-wide difficulty and result
 * constants into this game's own counts, texts and sounds, matching rows by address. The
 * constructor draws round 1 through setSolution, which can be called again to replace the round in
 * place. All draws come from the one random source passed in, so their order decides the outcome.
 */
#include "games/crime_scene/model/CrimeSceneGameState.h"

#include "games/crime_scene/CrimeSceneNames.h"

#include "games/crime_scene/gameobject/GameObjectType.h"
#include "games/crime_scene/model/bonus/BonusSounds.h"

#include "app/model/definitions/GameDifficulty.h"
#include "app/shell/Log.h"

#include <algorithm>

namespace velmoria::crime_scene {

using model::definitions::GameDifficulty;

// Rows store only the address of the GameDifficulty constant, so that constant need not be
// constructed yet when these are.
const CrimeSceneDifficulty CrimeSceneDifficulty::EASY{u"EASY", &GameDifficulty::EASY, 3};
const CrimeSceneDifficulty CrimeSceneDifficulty::MEDIUM{u"MEDIUM", &GameDifficulty::MEDIUM, 5};
const CrimeSceneDifficulty CrimeSceneDifficulty::HARD{u"HARD", &GameDifficulty::HARD, 7};
const CrimeSceneDifficulty CrimeSceneDifficulty::BONUS{u"BONUS", &GameDifficulty::BONUS, 7};

const CrimeSceneDifficulty* CrimeSceneDifficulty::getCrimeSceneDifficultyForGameDifficulty(
    const GameDifficulty& d) noexcept {
    for (const CrimeSceneDifficulty* row : values())
        if (&row->getGameDifficulty() == &d) return row;
    return nullptr;
}

const ResultMapping ResultMapping::NO_STAR{u"NO_STAR", &GameResult::NO_STAR, CrimeSceneNames::RESULT_TEXT_KEYS[0],
                                           CrimeSceneNames::RESULT_SOUNDS[0]};
const ResultMapping ResultMapping::ONE_STAR{u"ONE_STAR", &GameResult::ONE_STAR, CrimeSceneNames::RESULT_TEXT_KEYS[1],
                                            CrimeSceneNames::RESULT_SOUNDS[1]};
const ResultMapping ResultMapping::TWO_STAR{u"TWO_STAR", &GameResult::TWO_STAR, CrimeSceneNames::RESULT_TEXT_KEYS[2],
                                            CrimeSceneNames::RESULT_SOUNDS[2]};
const ResultMapping ResultMapping::THREE_STAR{u"THREE_STAR", &GameResult::THREE_STAR, CrimeSceneNames::RESULT_TEXT_KEYS[3],
                                              CrimeSceneNames::RESULT_SOUNDS[3]};

// Compares addresses, so the argument must be one of the GameResult constants themselves; a copy
// or a null matches no row and gives null.
const ResultMapping* ResultMapping::getResultMappingForGameResult(const GameResult* result) noexcept {
    for (const ResultMapping* row : values())
        if (row->gameResult_ == result) return row;
    return nullptr;
}

ruv::Ref<CrimeSceneGameState> CrimeSceneGameState::CrimeSceneGameStateFactory::createInstance(
    framework::VelmoriaRandom& random, const CrimeSceneDifficulty& difficulty) {
    return ruv::make<CrimeSceneGameState>(difficulty, random);
}

CrimeSceneGameState::CrimeSceneGameState(const CrimeSceneDifficulty& difficulty, framework::VelmoriaRandom& r)
    : random(&r) {
    setSolution(difficulty.getGameDifficulty(), 1, difficulty.getNumberOfObjects());
}

void CrimeSceneGameState::setSolution(const GameDifficulty& difficulty, int32_t round, int32_t count) {
    if (&difficulty == &GameDifficulty::BONUS) {
        usedLevel = &LevelDefinition::Level::getRandomLevelForBonus(*random);
        bonusSetting = &usedLevel->getBonusSoundsDefinition().getRandomSoundPath(*random);
    } else {
        usedLevel = LevelDefinition::Level::getLevelByDifficulty(difficulty, round);
        // Levels are numbered 1 to 4 within a difficulty, so round 5 at EASY finds no row and
        // stops here, before usedLevel is dereferenced.
        if (!usedLevel) throw ruv::StateError(u"No crime scene level for the difficulty and round");
    }
    shell::Log::info(getClass(), ruv::String(u"Used level: ") + usedLevel->name());
    std::vector<const GameObjectType*> objects = LevelDefinition::getGameObjectsByLevel(*usedLevel);
    // The standard shuffle: from the last position down to the second, each swapped with
    // a position drawn from it and those before it.
    for (int32_t i = static_cast<int32_t>(objects.size()); i > 1; --i) {
        // EASY_1 holds 23 objects and so takes 22 draws even when 3 are kept; the count does not
        // change how far the random sequence advances.
        const int32_t j = random->nextInt(i);
        std::swap(objects[static_cast<size_t>(i - 1)], objects[static_cast<size_t>(j)]);
    }
    // HARD_3 has 11 objects, so a count of 15 gives 11 and a negative count gives an empty
    // solution.
    const size_t n = static_cast<size_t>(std::clamp(count, 0, static_cast<int32_t>(objects.size())));
    solution.assign(objects.begin(), objects.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace velmoria::crime_scene
