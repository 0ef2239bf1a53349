#pragma once
// What the scrolling objects ask of the scene and of the game: the contact
// tests, the scene events they raise, and whether the game runs at all.

#include <vector>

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

}  // namespace velmoria::games::attention
