#pragma once
// What the scrolling objects ask of the scene and of the game: the contact
// tests, the scene events they raise, and whether the game runs at all.

#include <vector>

namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::games::attention {

class AbstractItem;
class AbstractObstacle;
class GameObjectDefinition;

class CollisionListener {
public:
    virtual ~CollisionListener() = default;
    virtual bool doesCollideWithDetectiveFavored(float x, float y, float width, float height) = 0;
    virtual bool doesCollideWithDetectiveStrict(float x, float y, float width, float height) = 0;
};

class OnSceneEventListener {
public:
    virtual ~OnSceneEventListener() = default;
    virtual void onPickedUp(AbstractItem& item) = 0;
    virtual void onHit(AbstractObstacle& obstacle) = 0;
    virtual void onRampHit() = 0;
    virtual void onPlatformHit() = 0;
    virtual void onPlatformCreated() = 0;
    virtual void onPlatformLeave() = 0;
};

// The game as its scene objects see it.
class AttentionGameStatus {
public:
    virtual ~AttentionGameStatus() = default;
    virtual bool isPaused() const = 0;
    virtual bool isGameStarted() const = 0;
    // The framework's finished phase.
    virtual bool isGameFinished() const = 0;
    // Kinds whose board entry is complete: their items stay silent.
    virtual const std::vector<const GameObjectDefinition*>& getDoneItems() const = 0;
};

// What the ground, the detectives and the board ask of the game beyond its status.
class AttentionGameHooks : public AttentionGameStatus {
public:
    // False once the game is ending; in the bonus scene also until the first touch.
    virtual bool isSceneEnabled() const = 0;
    virtual void setScreenEnabled(bool enabled) = 0;
    // The bonus detective left the sky.
    virtual void finishGameWithNoHealth() = 0;
    virtual framework::VelmoriaRandom& getRandom() = 0;
};

}  // namespace velmoria::games::attention
