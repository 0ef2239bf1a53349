#pragma once
// The scrolling objects of the attention scene: evidence, obstacles and the
// ramp. Each moves left at its speed, reacts to its first contact with the
// detective and leaves the stage past the left edge.

#include "engine/ui/Image.h"
#include "games/attention/actors/SceneListeners.h"
#include "games/attention/model/GameObjectDefinition.h"

namespace ruv::backend {
class Music;
}
namespace ruv::g2d {
class TextureRegion;
template <class T>
class Animation;
}  // namespace ruv::g2d

namespace velmoria::games::attention {

class AbstractGameObject : public ruv::ui::Image {
public:
    static constexpr float FADE_OUT_DURATION = 0.1f;
    static constexpr float HORIZONTAL_THRESHOLD = -50;
    static constexpr float ZERO_POSITION_CHANGE = 0;

    struct Setup {
        AttentionGameStatus* game;
        const GameObjectDefinition* definition;
        ruv::Ref<ruv::g2d::TextureRegion> region;    // null for an animated object
        ruv::Ref<ruv::backend::Music> collideSound;  // null: silent
        float x, y;
        CollisionListener* collisionListener;
        OnSceneEventListener* onSceneEventListener;
        float screenWidth;
        float speed;
    };

    explicit AbstractGameObject(const Setup& setup);
    ~AbstractGameObject() override;

    void act(float delta) override;
    virtual void setFitSize();
    bool isUsed() const noexcept { return used; }
    float getSpeed() const noexcept { return speed; }
    GameObjectTypeDefinition getObjectTypeDefinition() const noexcept { return definition->getTypeDefinition(); }
    const GameObjectDefinition& getObjectDefinition() const noexcept { return *definition; }

protected:
    virtual void updatePosition(float delta) { moveBy(-speed * delta, ZERO_POSITION_CHANGE); }
    virtual void onCollide(bool collides) = 0;
    virtual bool checkRemoveCondition() = 0;
    virtual bool checkUsedCondition() = 0;
    void playCollideSound();
    // The scene's exact test (items, ramps) and its forgiving one (obstacles) on this object.
    bool touchesStrict();
    bool touchesFavored();

    AttentionGameStatus* game;
    const GameObjectDefinition* definition;
    ruv::Ref<ruv::g2d::TextureRegion> textureRegion;
    ruv::Ref<ruv::backend::Music> collideSound;
    CollisionListener* collisionListener;
    OnSceneEventListener* onSceneEventListener;
    float screenWidth;
    float speed;
    bool used = false;
};

// Evidence: strict contact, silent when its kind is complete, fades out and is
// removed.
class AbstractItem : public AbstractGameObject {
public:
    using AbstractGameObject::AbstractGameObject;

protected:
    void onCollide(bool collides) override;
    bool checkRemoveCondition() override { return getX() <= HORIZONTAL_THRESHOLD; }
    bool checkUsedCondition() override;
};

class Item : public AbstractItem {
public:
    using AbstractItem::AbstractItem;
};

// Bonus evidence hanging from a balloon (one or a bunch, by the evidence kind).
class Balloon : public AbstractItem {
public:
    // The balloon picture is that of the kind's balloon row (null: none drawn).
    Balloon(const Setup& setup, ruv::Ref<ruv::g2d::TextureRegion> balloonRegion);
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;
    const GameObjectDefinition* getBalloonObjectDefinition() const noexcept { return balloonObjectDefinition; }
    float getBalloonOffsetX() const noexcept { return balloonOffsetX; }
    float getBalloonOffsetY() const noexcept { return balloonOffsetY; }

private:
    const GameObjectDefinition* balloonObjectDefinition = nullptr;
    ruv::Ref<ruv::g2d::TextureRegion> balloonTextureRegion;
    float balloonOffsetX = 0, balloonOffsetY = 0;
};

// Costs a heart: forgiving contact, removed at once.
class AbstractObstacle : public AbstractGameObject {
public:
    using AbstractGameObject::AbstractGameObject;

protected:
    bool checkRemoveCondition() override { return getX() <= -getWidth(); }
    bool checkUsedCondition() override;
};

class Obstacle : public AbstractObstacle {
public:
    using AbstractObstacle::AbstractObstacle;

protected:
    void onCollide(bool collides) override;
};

class BonusObstacle : public Obstacle {
public:
    using Obstacle::Obstacle;
};

// The goose: an animation instead of a picture.
class AnimatedObstacle : public AbstractObstacle {
public:
    using Frames = ruv::Ref<ruv::g2d::Animation<ruv::Ref<ruv::g2d::TextureRegion>>>;
    AnimatedObstacle(const Setup& setup, Frames animation);
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;

protected:
    void onCollide(bool collides) override;

private:
    Frames animation;
    float animationTimer = 0;
};

// Throws the detective up when he wished to take it; stays and scrolls on.
class Ramp : public AbstractGameObject {
public:
    using AbstractGameObject::AbstractGameObject;

protected:
    void onCollide(bool collides) override;
    bool checkRemoveCondition() override { return getX() <= -getWidth(); }
    bool checkUsedCondition() override;
};

}  // namespace velmoria::games::attention
