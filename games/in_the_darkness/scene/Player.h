#pragma once
// The detective: a group showing one of three looping picture animations (walk, jump,
// bump), standing on a room of a floor and facing one of four directions. The card
// rules move it; all timing comes from scene actions and the pictures' animations.

#include "app/ui/widgets/AnimatedImage.h"
#include "engine/scene2d/Group.h"
#include "games/in_the_darkness/rules/ActionRules.h"

#include <functional>
#include <optional>
#include <span>

namespace velmoria::in_the_darkness {

// What the figure needs of its screen: its animations and the sounds of a group.
class PlayerHost {
public:
    virtual ~PlayerHost() = default;
    virtual ruv::Ref<ui::AnimatedImage::RegionAnimation> getPlayerAnimation(const ruv::String& name, int32_t frames,
                                                                             float frameDuration) = 0;
    virtual void playRandomSoundFromGroup(std::span<const char16_t* const> names, float pitch) = 0;
};

class Player : public ruv::scene2d::Group {
public:
    static constexpr float PLAYER_WIDTH = 55, PLAYER_HEIGHT = 55;
    static constexpr float PLAYER_ANIMATION_FRAME_DURATION = 0.1f;
    static constexpr float PLAYER_JUMP_SCALE = 1.5f;
    static constexpr float PLAYER_WALK_SOUND_PITCH = 2.0f;
    static constexpr int32_t QUARTAL_ROTATION = 90;
    static constexpr float MOVE_DURATION = 0.25f;
    static constexpr float TURN_DURATION = 0.25f;
    static constexpr float HALF_WAY = 32;
    using Handler = std::function<void()>;

    // The host is a plain link: the game owns its figure.
    Player(int32_t floor, PlayerHost& host);

    void setActualFloor(int32_t floor) { actualFloor = floor; }
    int32_t getActualFloor() const { return actualFloor; }
    void setKey(bool key) { state.key = key; }
    bool hasKey() const { return state.key; }
    // Faces the first of left, top, bottom, right the room has a door to, without animation.
    void setPossibleDirection(const TileMap& map);
    // Bumps half way towards the facing; the finish handler runs when the bump animation ends.
    void crashToTileMapPositionHalfWay(bool withSound, Handler start, Handler finish);
    void jumpToTileMapPosition(int32_t offsetX, int32_t offsetY, Handler start, Handler finish);
    void walkToTileMapPosition(int32_t offsetX, int32_t offsetY, Handler start, Handler finish);
    // False, changing nothing, when the map has no room at its start.
    bool resetPlayerMapPosition(const TileMap& map, int32_t offsetX, int32_t offsetY);
    void turnPlayerLeft(Handler handler);
    void turnPlayerRight(Handler handler);
    const std::optional<TileMapPosition>& getActualTileMapPosition() const { return position; }
    TileMapPosition getNextTileMapPosition() const;
    const PlayerOrientation& getActualPlayerOrientation() const { return *state.orientation; }
    // Drops running moves, turns and delayed outcomes; the walk picture shows, at rest.
    void stopAll();
    // Position, facing and key as the card rules read them.
    PlayerState getState() const;

    ui::AnimatedImage& getActualPlayerAnimatedImage() const { return *actual; }
    ui::AnimatedImage& getWalkImage() const { return *walk; }
    ui::AnimatedImage& getJumpImage() const { return *jump; }
    ui::AnimatedImage& getCrashImage() const { return *crash; }
    // The group position that puts the picture's centre on the room's centre.
    float positionXFor(const TileMapPosition& p, int32_t offsetX) const;
    float positionYFor(const TileMapPosition& p, int32_t offsetY) const;

private:
    ruv::Ref<ui::AnimatedImage> createPlayerAnimatedImage(const ruv::String& name, int32_t frames);
    void setPlayerOrientation(const PlayerOrientation& o, Handler handler, bool animated);
    void replacePlayerSprite(const ruv::Ref<ui::AnimatedImage>& image);
    void moveToTileMapPosition(int32_t offsetX, int32_t offsetY, Handler start, Handler finish);
    void move(float x, float y, float duration, Handler start, Handler finish, bool waitToAnimation);
    void finishMove(const Handler& finish);

    PlayerHost& host;
    ruv::Ref<ui::AnimatedImage> walk, jump, crash, actual;
    PlayerState state;
    std::optional<TileMapPosition> position;
    int32_t actualFloor;
    int32_t mapSizeY = 0;
};

}  // namespace velmoria::in_the_darkness
