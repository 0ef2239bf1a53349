#pragma once
// The four rooms, the objects each may hold and the round sizes of each difficulty.

#include "games/protocol/model/gameprotocol/RoomPosition.h"
#include "engine/utils/lang/Enum.h"

#include <array>
#include <vector>

namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::games::protocol {

namespace gameobjects {
class GameObjectType;
}
using model::definitions::GameDifficulty;

class LevelDefinition {
public:
    class Level : public ruv::Enum<Level> {
    public:
        static const Level TOY_STORE, JUNK_SHOP, LABORATORY, TRAVELER_ROOM;
        const GameDifficulty& getDifficulty() const noexcept { return *difficulty_; }
        const ruv::String& getRoomTexturePath() const noexcept { return roomTexturePath_; }
        const Ratio& getMiddleRatio() const noexcept { return middleRatio_; }
        // The ordinal of the first room of that difficulty (by identity), or -1.
        static int32_t getLevelIndexByDifficulty(const GameDifficulty& difficulty);

    private:
        Level(const char16_t* name, const GameDifficulty& difficulty, const char16_t* path)
            : Enum(name), difficulty_(&difficulty), roomTexturePath_(path), middleRatio_{0.5f, 0.3f} {}
        const GameDifficulty* difficulty_;
        ruv::String roomTexturePath_;
        Ratio middleRatio_;
    };

    class DifficultyDefinition : public ruv::Enum<DifficultyDefinition> {
    public:
        static const DifficultyDefinition EASY, MEDIUM, HARD, BONUS;
        const GameDifficulty& getDifficulty() const noexcept { return *difficulty_; }
        int32_t getObjectsCountByRound(int32_t round) const { return objects_.at(static_cast<size_t>(round)); }
        int32_t getMaxBetweenPrepositionByRound(int32_t round) const {
            return between_.at(static_cast<size_t>(round));
        }
        int32_t getSumObjectCount() const noexcept { return objects_[0] + objects_[1] + objects_[2]; }
        // The first row of that difficulty, or none.
        static const DifficultyDefinition* getDefinitionByDifficulty(const GameDifficulty& difficulty);

    private:
        DifficultyDefinition(const char16_t* name, const GameDifficulty& difficulty, std::array<int32_t, 3> objects,
                             std::array<int32_t, 3> between)
            : Enum(name), difficulty_(&difficulty), objects_(objects), between_(between) {}
        const GameDifficulty* difficulty_;
        std::array<int32_t, 3> objects_, between_;
    };

    // The room's objects in table order (shared; copy before changing). ArgumentError for
    // a difficulty without a room.
    static const std::vector<const gameobjects::GameObjectType*>& getObjectsByDifficulty(
        const GameDifficulty& difficulty);
    static const Level& getLevelByDifficulty(const GameDifficulty& difficulty);
};

}  // namespace velmoria::games::protocol
