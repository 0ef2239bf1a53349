#pragma once
// The twelve crime scene maps and where each of their objects stands.

#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/String.h"

#include <optional>
#include <vector>

namespace velmoria::framework {
class VelmoriaRandom;
}
namespace velmoria::model::definitions {
class GameDifficulty;
}
namespace velmoria::ui {
class Position;
}

namespace velmoria::crime_scene {

class BonusSoundsDefinition;
class GameObjectType;

class LevelDefinition {
public:
    static constexpr int32_t ACTION_SLOTS = 500;

    class Level : public ruv::Enum<Level> {
    public:
        static const Level EASY_1, EASY_2, EASY_3, EASY_4, MEDIUM_1, MEDIUM_2, MEDIUM_3, MEDIUM_4, HARD_1, HARD_2, HARD_3,
            HARD_4;
        const model::definitions::GameDifficulty& getDifficulty() const noexcept { return *difficulty_; }
        int32_t getLevelNumber() const noexcept { return levelNumber_; }
        const ruv::String& getTexturePath() const noexcept { return texturePath_; }
        const BonusSoundsDefinition& getBonusSoundsDefinition() const noexcept { return *bonusSounds_; }
        // The first level of the difficulty with the number; null for none.
        static const Level* getLevelByDifficulty(const model::definitions::GameDifficulty& d, int32_t number) noexcept;
        // One nextInt(12).
        static const Level& getRandomLevelForBonus(framework::VelmoriaRandom& random);

    private:
        Level(const char16_t* name, const model::definitions::GameDifficulty* d, int32_t number, const char16_t* texture,
              const BonusSoundsDefinition* sounds)
            : Enum(name), difficulty_(d), levelNumber_(number), texturePath_(texture), bonusSounds_(sounds) {}
        const model::definitions::GameDifficulty* difficulty_;
        int32_t levelNumber_;
        ruv::String texturePath_;
        const BonusSoundsDefinition* bonusSounds_;
    };

    LevelDefinition() = delete;
    // The level's objects in ascending action number; a new list every call.
    static std::vector<const GameObjectType*> getGameObjectsByLevel(const Level& level);
    static std::vector<const GameObjectType*> getGameObjectsByLevelIndex(int32_t index);
    // The object's spot on the level (the same value every call), or null when the level
    // does not hold it.
    static const ui::Position* getGameObjectsPosition(const Level& level, const GameObjectType& type);
};

}  // namespace velmoria::crime_scene
