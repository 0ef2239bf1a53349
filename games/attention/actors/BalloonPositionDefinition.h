#pragma once
// Where the balloon hangs above a piece of bonus evidence: one balloon or a bunch, and
// its offset from the evidence picture.

#include "engine/utils/lang/Enum.h"

namespace velmoria::games::attention {

class GameObjectDefinition;

class BalloonPositionDefinition : public ruv::Enum<BalloonPositionDefinition> {
public:
    static const BalloonPositionDefinition BAG, DOCUMENTS, KEY;

    const GameObjectDefinition& getObjectDefinition() const noexcept { return *objectDefinition_; }
    // A single balloon (BALLOON) rather than a bunch (BALLOONS).
    bool isSingle() const noexcept { return single_; }
    float getOffsetX() const noexcept { return offsetX_; }
    float getOffsetY() const noexcept { return offsetY_; }
    // The balloon kind drawn above the evidence.
    const GameObjectDefinition& getBalloonObjectDefinition() const noexcept;

    // The row of the evidence kind, or null.
    static const BalloonPositionDefinition* getOffsetDefinitionForObjectDefinition(const GameObjectDefinition& kind);

private:
    BalloonPositionDefinition(const char16_t* name, const GameObjectDefinition& kind, bool single, float x, float y)
        : Enum(name), objectDefinition_(&kind), single_(single), offsetX_(x), offsetY_(y) {}
    const GameObjectDefinition* objectDefinition_;
    bool single_;
    float offsetX_;
    float offsetY_;
};

// The size of a scene object: the row's preferred size when it gives one, else the
// picture fitted to 55 along its longer side.
struct GameObjectSize {
    static constexpr float DEFAULT_WIDTH = 55, DEFAULT_HEIGHT = 55;
    float width, height;
    static GameObjectSize fit(const GameObjectDefinition& row, float regionWidth, float regionHeight);
};

}  // namespace velmoria::games::attention
