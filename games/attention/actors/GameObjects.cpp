/*
 * Runs the objects the detective meets: items, evidence under balloons, obstacles and ramps. The
 * base class's act drives them in a fixed order: queued actions, new position, at most one
 * collision in the object's life, then the test for removal. Subclasses choose the collision test
 * and what follows from a hit, and report it to the scene listener.
 */
#include "games/attention/actors/GameObjects.h"

#include "app/shell/Log.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/Animation.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/Drawable.h"
#include "games/attention/actors/BalloonPositionDefinition.h"

#include <algorithm>

namespace velmoria::games::attention {

AbstractGameObject::AbstractGameObject(const Setup& s)
    : Image(s.region),
      game(s.game),
      definition(s.definition),
      textureRegion(s.region),
      collideSound(s.collideSound),
      collisionListener(s.collisionListener),
      onSceneEventListener(s.onSceneEventListener),
      screenWidth(s.screenWidth),
      speed(s.speed) {
    // Needs definition and textureRegion, both set in the initialiser list above.
    setFitSize();
    setPosition(s.x, s.y);
}

AbstractGameObject::~AbstractGameObject() = default;

void AbstractGameObject::setFitSize() {
    const float w = textureRegion ? static_cast<float>(textureRegion->getRegionWidth()) : 0.f;
    const float h = textureRegion ? static_cast<float>(textureRegion->getRegionHeight()) : 0.f;
    const GameObjectSize size = GameObjectSize::fit(*definition, w, h);
    setSize(size.width, size.height);
}

void AbstractGameObject::act(float delta) {
    if (game->isPaused() || !game->isGameStarted() || game->isGameFinished()) return;
    Image::act(delta);
    updatePosition(delta);
    // The position is updated first so that the test sees this frame's place. The flag blocks
    // further hits; an item needs this, as it stays in the scene while it fades.
    if (!used && checkUsedCondition()) {
        onCollide(true);
        used = true;
    }
    if (checkRemoveCondition()) {
        clearActions();
        remove();
    }
}

void AbstractGameObject::playCollideSound() {
    if (collideSound) collideSound->play();
}

// Items and ramps use this test, obstacles the favored one. Both pass the same rectangle and leave
// the verdict to the listener.
bool AbstractGameObject::touchesStrict() {
    return collisionListener->doesCollideWithDetectiveStrict(getX(), getY(), getWidth(), getHeight());
}

bool AbstractGameObject::touchesFavored() {
    return collisionListener->doesCollideWithDetectiveFavored(getX(), getY(), getWidth(), getHeight());
}

bool AbstractItem::checkUsedCondition() { return touchesStrict(); }

void AbstractItem::onCollide(bool) {
    const auto& done = game->getDoneItems();
    // A kind already in the done list is picked up silently. The fade queued below plays in later
    // act calls, so it too stops during a pause.
    if (std::find(done.begin(), done.end(), definition) == done.end()) playCollideSound();
    addAction(ruv::scene2d::actions::Actions::sequence(ruv::scene2d::actions::Actions::fadeOut(FADE_OUT_DURATION),
                                                       ruv::scene2d::actions::Actions::removeActor()));
    onSceneEventListener->onPickedUp(*this);
}

Balloon::Balloon(const Setup& setup, ruv::Ref<ruv::g2d::TextureRegion> balloonRegion)
    : AbstractItem(setup), balloonTextureRegion(std::move(balloonRegion)) {
    if (const BalloonPositionDefinition* row = BalloonPositionDefinition::getOffsetDefinitionForObjectDefinition(*definition)) {
        balloonObjectDefinition = &row->getBalloonObjectDefinition();
        balloonOffsetX = row->getOffsetX();
        // Measured down from the top of the picture, whose height the base constructor has already
        // set. With a height of 55, the 7 of BAG gives 48 and the 15 of DOCUMENTS gives 40.
        balloonOffsetY = getHeight() - row->getOffsetY();
    }
}

void Balloon::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    // Drawn before the evidence, which therefore covers the balloon where they overlap. The
    // balloon adds nothing to the actor's size, so it takes no part in collisions.
    if (balloonTextureRegion && balloonObjectDefinition) {
        const auto& c = getColor();
        batch.setColor(c.r, c.g, c.b, c.a * parentAlpha);
        batch.draw(*balloonTextureRegion, getX() + balloonOffsetX, getY() + balloonOffsetY,
                   balloonObjectDefinition->getPreferredWidth(), balloonObjectDefinition->getPreferredHeight());
    }
    AbstractItem::draw(batch, parentAlpha);
}

AnimatedObstacle::AnimatedObstacle(const Setup& setup, Frames frames) : AbstractObstacle(setup), animation(std::move(frames)) {}

void AnimatedObstacle::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    // The wing beat runs on, also while paused.
    if (auto* g = ruv::backend::Ruv::graphics) animationTimer += g->getDeltaTime();
    if (!animation) return;
    const ruv::Ref<ruv::g2d::TextureRegion>& frame = animation->getKeyFrame(animationTimer, true);
    if (!frame) return;
    const auto& c = getColor();
    batch.setColor(c.r, c.g, c.b, c.a * parentAlpha);
    // Drawn without rotation or scale, unlike the detective's frames, so actions that change those
    // would not show.
    batch.draw(*frame, getX(), getY(), getWidth(), getHeight());
}

void AnimatedObstacle::onCollide(bool) {
    shell::Log::debug(getClass(), u"collide goose");
    playCollideSound();
    onSceneEventListener->onHit(*this);
    // Leaves the scene at once, with no fade.
    remove();
}

bool AbstractObstacle::checkUsedCondition() { return touchesFavored(); }

void Obstacle::onCollide(bool) {
    playCollideSound();
    onSceneEventListener->onHit(*this);
    remove();
}

bool Ramp::checkUsedCondition() { return touchesStrict(); }

// Makes no sound and leaves the ramp in the scene; the ramp sound is played by Detective::bigJump.
void Ramp::onCollide(bool) { onSceneEventListener->onRampHit(); }

}  // namespace velmoria::games::attention
