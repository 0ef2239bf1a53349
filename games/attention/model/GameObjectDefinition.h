#pragma once
// One row per kind of scene object: its picture, contact sound, type and size. The first
// seven rows are the evidence kinds.

#include "games/attention/model/GameObjectTypeDefinition.h"
#include "engine/utils/lang/Enum.h"

#include <span>

namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::games::attention {

class AttentionGameDifficultyDefinition;
class PositionDefinition;

class GameObjectDefinition : public ruv::Enum<GameObjectDefinition> {
public:
    static const GameObjectDefinition BAG, DOCUMENTS, FINGER, FOOTPRINT, KEY, MAGNIFIER, MUGSHOT, BANANA, BOMB, TRAP,
        BALLOON, BALLOONS, CHIMNEY, CLOUD, NEST, WIND_INDICATOR, GOOSE, HOLE, RAMP;

    const char16_t* getTextureName() const noexcept { return textureName_; }
    // Relative to the difficulty's asset folder; null when the object is silent.
    const char16_t* getCollideSoundName() const noexcept { return collideSoundName_; }
    GameObjectTypeDefinition getTypeDefinition() const noexcept { return type_; }
    bool isAnimated() const noexcept { return animated_; }
    // True: the picture comes from the game's screen atlas, false: from the difficulty's.
    bool isShared() const noexcept { return shared_; }
    // 0 x 0: the object takes its default size.
    float getPreferredWidth() const noexcept { return preferredWidth_; }
    float getPreferredHeight() const noexcept { return preferredHeight_; }
    float getOffsetY() const noexcept { return offsetY_; }
    // Empty for every row but FOOTPRINT.
    std::span<const PositionDefinition* const> getDisabledPositions() const noexcept { return disabledPositions_; }

    // One draw over the row's obstacle list.
    static const GameObjectDefinition& getRandomObstacle(const AttentionGameDifficultyDefinition& difficulty,
                                                         framework::VelmoriaRandom& random);

private:
    GameObjectDefinition(const char16_t* name, const char16_t* texture, const char16_t* sound,
                         GameObjectTypeDefinition type, bool animated, bool shared, float width, float height,
                         float offsetY, std::span<const PositionDefinition* const> disabled = {})
        : Enum(name), textureName_(texture), collideSoundName_(sound), type_(type), animated_(animated),
          shared_(shared), preferredWidth_(width), preferredHeight_(height), offsetY_(offsetY),
          disabledPositions_(disabled) {}
    const char16_t* textureName_;
    const char16_t* collideSoundName_;
    GameObjectTypeDefinition type_;
    bool animated_;
    bool shared_;
    float preferredWidth_;
    float preferredHeight_;
    float offsetY_;
    std::span<const PositionDefinition* const> disabledPositions_;
};

// How many pieces of one evidence kind the board asks for.
class PickupRule {
public:
    constexpr PickupRule(const GameObjectDefinition& kind, int count, bool required = false)
        : itemDefinition_(&kind), count_(count), required_(required) {}
    const GameObjectDefinition& getItemDefinition() const noexcept { return *itemDefinition_; }
    int getCount() const noexcept { return count_; }
    bool isRequired() const noexcept { return required_; }

private:
    const GameObjectDefinition* itemDefinition_;
    int count_;
    bool required_;
};

}  // namespace velmoria::games::attention
