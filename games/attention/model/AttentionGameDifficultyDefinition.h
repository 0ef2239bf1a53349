#pragma once
// One row per difficulty of the attention game: the scene's speeds, sizes, animations,
// spawn intervals, evidence to collect and obstacles; and the draw of the next evidence.

#include "games/attention/model/GameObjectDefinition.h"
#include "app/model/definitions/GameDifficulty.h"

#include <span>
#include <vector>

namespace velmoria::games::attention {

class AttentionGameDifficultyDefinition : public ruv::Enum<AttentionGameDifficultyDefinition> {
public:
    static const AttentionGameDifficultyDefinition EASY, MEDIUM, HARD, BONUS;
    // A kind the walk reaches that is already complete is still taken with this chance.
    static constexpr float DONE_ITEM_SPAWN_PROBABILITY = 0.3f;

    struct Row {
        const model::definitions::GameDifficulty* gameDifficulty;
        // Simple name of the scene screen class of the difficulty.
        const char16_t* screenClass;
        const char16_t* detectiveRunAnimation;   // null: none
        const char16_t* detectiveJumpAnimation;  // null: none
        int detectiveRunAnimationFramesCount;
        int detectiveJumpAnimationFramesCount;
        float detectiveAnimationSpeed;  // s per frame
        float backgroundSpeed;          // px/s
        float foregroundSpeed;          // px/s
        std::span<const PickupRule> pickupRules;
        bool rotatingOnPlatform;
        bool rotatingOnJump;
        float foregroundHeight;
        float platformHeight;
        std::span<const GameObjectDefinition* const> obstacles;
        float platformLeave;
        float detectiveWidth;
        float detectiveHeight;
        float obstacleSpawnRate;  // s between obstacles
        bool platformSpawn;
        float platformSpawnRate;  // s between platforms
        bool rampSpawn;
        std::span<const char16_t* const> platformTextures;
    };

    const model::definitions::GameDifficulty& getGameDifficulty() const noexcept { return *row_.gameDifficulty; }
    const char16_t* getScreenClass() const noexcept { return row_.screenClass; }
    const char16_t* getDetectiveRunAnimation() const noexcept { return row_.detectiveRunAnimation; }
    const char16_t* getDetectiveJumpAnimation() const noexcept { return row_.detectiveJumpAnimation; }
    int getDetectiveRunAnimationFramesCount() const noexcept { return row_.detectiveRunAnimationFramesCount; }
    int getDetectiveJumpAnimationFramesCount() const noexcept { return row_.detectiveJumpAnimationFramesCount; }
    float getDetectiveAnimationSpeed() const noexcept { return row_.detectiveAnimationSpeed; }
    float getBackgroundSpeed() const noexcept { return row_.backgroundSpeed; }
    float getForegroundSpeed() const noexcept { return row_.foregroundSpeed; }
    std::span<const PickupRule> getPickupRules() const noexcept { return row_.pickupRules; }
    bool isRotatingOnPlatform() const noexcept { return row_.rotatingOnPlatform; }
    bool isRotatingOnJump() const noexcept { return row_.rotatingOnJump; }
    float getForegroundHeight() const noexcept { return row_.foregroundHeight; }
    float getPlatformHeight() const noexcept { return row_.platformHeight; }
    std::span<const GameObjectDefinition* const> getObstacles() const noexcept { return row_.obstacles; }
    float getPlatformLeave() const noexcept { return row_.platformLeave; }
    float getDetectiveWidth() const noexcept { return row_.detectiveWidth; }
    float getDetectiveHeight() const noexcept { return row_.detectiveHeight; }
    float getObstacleSpawnRate() const noexcept { return row_.obstacleSpawnRate; }
    bool isPlatformSpawn() const noexcept { return row_.platformSpawn; }
    float getPlatformSpawnRate() const noexcept { return row_.platformSpawnRate; }
    bool isRampSpawn() const noexcept { return row_.rampSpawn; }
    std::span<const char16_t* const> getPlatformTextures() const noexcept { return row_.platformTextures; }

    // The first row of the difficulty; null for the tutorial, which has none.
    static const AttentionGameDifficultyDefinition* getDefinitionByGameDifficulty(
        const model::definitions::GameDifficulty& difficulty);

    // The next evidence kind: a walk over the row's rule kinds from a drawn start, where a
    // kind listed in `done` is taken only when a further draw falls below
    // DONE_ITEM_SPAWN_PROBABILITY. Draws once for the start and once per visit of a done kind.
    static const GameObjectDefinition& getRandomItemDefinition(framework::VelmoriaRandom& random,
                                                               const AttentionGameDifficultyDefinition& difficulty,
                                                               const std::vector<const GameObjectDefinition*>& done);

private:
    AttentionGameDifficultyDefinition(const char16_t* name, const Row& row) : Enum(name), row_(row) {}
    Row row_;
};

}  // namespace velmoria::games::attention
