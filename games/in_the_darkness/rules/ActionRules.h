#pragma once
// The cards of the dark house and what each does to a floor and the detective: the
// map side of every rule, apart from its animation and sound, so a plan can be checked
// without a screen.

#include "engine/utils/lang/Enum.h"
#include "games/in_the_darkness/model/TileMap.h"

#include <vector>

namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::in_the_darkness {

class DaZozUvodudadDifficulty;

class PlayerOrientation : public ruv::Enum<PlayerOrientation> {
public:
    static const PlayerOrientation TOP, RIGHT, BOTTOM, LEFT;
    int32_t getRotation() const noexcept { return rotation_; }
    int32_t getDirectionMultiplier() const noexcept { return multiplier_; }
    bool isHorizontal() const noexcept { return horizontal_; }
    TileMapPosition next(const TileMapPosition& p) const noexcept {
        return {p.positionX + dx_, p.positionY + dy_};
    }
    // The row before (left) or after (right), cyclically.
    const PlayerOrientation& turnedLeft() const noexcept;
    const PlayerOrientation& turnedRight() const noexcept;

private:
    PlayerOrientation(const char16_t* name, int32_t rotation, int32_t multiplier, bool horizontal, int32_t dx,
                      int32_t dy)
        : Enum(name), rotation_(rotation), multiplier_(multiplier), horizontal_(horizontal), dx_(dx), dy_(dy) {}
    int32_t rotation_, multiplier_;
    bool horizontal_;
    int32_t dx_, dy_;
};

// What a card does, as the figure and the screen carry it out.
enum class ActionEffect { WALK, CRASH, JUMP, TURN_LEFT, TURN_RIGHT, OPEN_DOOR, TAKE_KEY, CHANGE_FLOOR, FAIL };

struct ActionOutcome {
    ActionEffect effect;
    bool success;
    // The obstacle bumped into (its sound group plays), or null.
    MapObstacle* bumped = nullptr;
};

// The detective's state that the rules read and change.
struct PlayerState {
    TileMapPosition position;
    const PlayerOrientation* orientation = &PlayerOrientation::TOP;
    bool key = false;
    // Faces the first of left, top, bottom, right that the room has a door to; unchanged without a room or door.
    void setPossibleDirection(const TileMap& map);
};

class DaZozUvodudadActionType : public ruv::Enum<DaZozUvodudadActionType> {
public:
    static const DaZozUvodudadActionType GO, RIGHT, LEFT, DOOR, DOG, KEY, STAIRS;
    int32_t getActionNumber() const noexcept { return actionNumber_; }
    const char16_t* getTexture() const noexcept { return texture_; }
    int32_t getMinimumFloorCount() const noexcept { return minimumFloorCount_; }
    bool isMustBeInDifficulty() const noexcept { return mustBeInDifficulty_; }

    // Applies the card's rule to the floor and the state. A change of floor is only
    // asked for (CHANGE_FLOOR); whether it happens is the game's.
    ActionOutcome apply(TileMap& map, PlayerState& player) const;

    static std::vector<const DaZozUvodudadActionType*> getActionTypesForGameDifficulty(
        const DaZozUvodudadDifficulty& difficulty);
    static const DaZozUvodudadActionType* getActionTypesForActionNumber(int32_t number);

private:
    DaZozUvodudadActionType(const char16_t* name, int32_t number, const char16_t* texture, int32_t minimumFloors,
                            bool mustBeListed)
        : Enum(name), actionNumber_(number), texture_(texture), minimumFloorCount_(minimumFloors),
          mustBeInDifficulty_(mustBeListed) {}
    int32_t actionNumber_;
    const char16_t* texture_;
    int32_t minimumFloorCount_;
    bool mustBeInDifficulty_;
};

class ActionUtility {
public:
    static bool checkMoveDirection(const TileMap& map, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    static bool checkMoveDirection(const TileMap& map, const TileMapPosition& a, const TileMapPosition& b) {
        return checkMoveDirection(map, a.positionX, a.positionY, b.positionX, b.positionY);
    }
    // The obstacle on the edge the detective faces, active or not, or null.
    static MapObstacle* getObstacleInDirection(const TileMap& map, const TileMapPosition& p,
                                               const PlayerOrientation& facing);
    // False, changing nothing, when the needed neighbour is missing.
    static bool disableObstacleInDirection(const TileMap& map, const TileMapPosition& p,
                                           const PlayerOrientation& facing);
};

class DaZozUvodudadDifficulty : public ruv::Enum<DaZozUvodudadDifficulty> {
public:
    static const DaZozUvodudadDifficulty TUTORIAL, EASY, MEDIUM, HARD, BONUS;
    const model::definitions::GameDifficulty& getGameDifficulty() const noexcept { return *gameDifficulty_; }
    bool hasResults() const noexcept { return hasResults_; }
    bool isTutorial() const noexcept { return this == &TUTORIAL; }
    int32_t getFloorCount() const noexcept { return floorCount_; }
    const DaZozUvodudadMap& getMap() const noexcept { return *map_; }
    bool hasDifficultyActionType(const DaZozUvodudadActionType& type) const noexcept {
        return listsKey_ && &type == &DaZozUvodudadActionType::KEY;
    }
    static const DaZozUvodudadDifficulty* getDaZozUvodudadDifficultyForGameDifficulty(
        const model::definitions::GameDifficulty& d);

private:
    DaZozUvodudadDifficulty(const char16_t* name, const model::definitions::GameDifficulty* d, bool results,
                            int32_t floors, bool listsKey, const DaZozUvodudadMap* map)
        : Enum(name), gameDifficulty_(d), hasResults_(results), floorCount_(floors), listsKey_(listsKey), map_(map) {}
    const model::definitions::GameDifficulty* gameDifficulty_;
    bool hasResults_;
    int32_t floorCount_;
    bool listsKey_;
    const DaZozUvodudadMap* map_;
};

}  // namespace velmoria::in_the_darkness
