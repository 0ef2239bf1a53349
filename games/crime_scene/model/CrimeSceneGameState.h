#pragma once
// A crime scene game's rounds: the level and the ordered solution of the current round,
// the first round's size per difficulty, and the result dialog's texts and sounds.

#include "games/crime_scene/model/LevelDefinition.h"

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/framework/random/VelmoriaRandom.h"

#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/Object.h"

#include <vector>

namespace velmoria::crime_scene {

class BonusSoundsSetting;
class GameObjectType;

class CrimeSceneDifficulty : public ruv::Enum<CrimeSceneDifficulty> {
public:
    static const CrimeSceneDifficulty EASY, MEDIUM, HARD, BONUS;
    const model::definitions::GameDifficulty& getGameDifficulty() const noexcept { return *difficulty_; }
    int32_t getNumberOfObjects() const noexcept { return numberOfObjects_; }
    static const CrimeSceneDifficulty* getCrimeSceneDifficultyForGameDifficulty(
        const model::definitions::GameDifficulty& d) noexcept;

private:
    CrimeSceneDifficulty(const char16_t* name, const model::definitions::GameDifficulty* d, int32_t count)
        : Enum(name), difficulty_(d), numberOfObjects_(count) {}
    const model::definitions::GameDifficulty* difficulty_;
    int32_t numberOfObjects_;
};

class ResultMapping : public ruv::Enum<ResultMapping> {
public:
    using GameResult = framework::AbstractVelmoriaGame::GameResult;
    static const ResultMapping NO_STAR, ONE_STAR, TWO_STAR, THREE_STAR;
    const ruv::String& getTextKey() const noexcept { return textKey_; }
    const ruv::String& getSoundName() const noexcept { return soundName_; }
    static const ResultMapping* getResultMappingForGameResult(const GameResult* result) noexcept;

private:
    ResultMapping(const char16_t* name, const GameResult* result, const char16_t* text, const char16_t* sound)
        : Enum(name), gameResult_(result), textKey_(text), soundName_(sound) {}
    const GameResult* gameResult_;
    ruv::String textKey_, soundName_;
};

class CrimeSceneGameState : public ruv::Object {
public:
    class CrimeSceneGameStateFactory {
    public:
        static ruv::Ref<CrimeSceneGameState> createInstance(framework::VelmoriaRandom& random,
                                                            const CrimeSceneDifficulty& difficulty);
    };

    // Holds round 1 of the difficulty from the start.
    CrimeSceneGameState(const CrimeSceneDifficulty& difficulty, framework::VelmoriaRandom& random);

    const std::vector<const GameObjectType*>& getSolution() const noexcept { return solution; }
    const LevelDefinition::Level* getUsedLevel() const noexcept { return usedLevel; }
    // Draws the round: at BONUS a level and an ambience, then the shuffle of the level's
    // objects, whose first count entries become the solution.
    void setSolution(const model::definitions::GameDifficulty& difficulty, int32_t round, int32_t count);
    const BonusSoundsSetting* getBonusSetting() const noexcept { return bonusSetting; }

private:
    std::vector<const GameObjectType*> solution;
    ruv::Ref<framework::VelmoriaRandom> random;
    const LevelDefinition::Level* usedLevel = nullptr;
    const BonusSoundsSetting* bonusSetting = nullptr;
};

}  // namespace velmoria::crime_scene
