#include "games/attention/actors/GameObjects.h"

#include "engine/backend_ios/core/Audio.h"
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

bool AbstractGameObject::touchesStrict() {
    return collisionListener->doesCollideWithDetectiveStrict(getX(), getY(), getWidth(), getHeight());
}

bool AbstractGameObject::touchesFavored() {
    return collisionListener->doesCollideWithDetectiveFavored(getX(), getY(), getWidth(), getHeight());
}

bool AbstractItem::checkUsedCondition() { return touchesStrict(); }

void AbstractItem::onCollide(bool) {
    const auto& done = game->getDoneItems();
    if (std::find(done.begin(), done.end(), definition) == done.end()) playCollideSound();
    addAction(ruv::scene2d::actions::Actions::sequence(ruv::scene2d::actions::Actions::fadeOut(FADE_OUT_DURATION),
                                                       ruv::scene2d::actions::Actions::removeActor()));
    onSceneEventListener->onPickedUp(*this);
}

bool AbstractObstacle::checkUsedCondition() { return touchesFavored(); }

void Obstacle::onCollide(bool) {
    playCollideSound();
    onSceneEventListener->onHit(*this);
    remove();
}

bool Ramp::checkUsedCondition() { return touchesStrict(); }

void Ramp::onCollide(bool) { onSceneEventListener->onRampHit(); }

}  // namespace velmoria::games::attention
