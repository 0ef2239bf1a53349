/*
 * Bridges a particle effect to the scene's frame cycle. act() only adds up time, while draw()
 * places the effect at the actor, advances it by that time and draws it as long as the running
 * flag is set. start() sets the flag; cancel() or completion clears it.
 */
#include "engine/ui/ParticleEffectActor.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/TextureAtlas.h"

namespace ruv::ui {

ParticleEffectActor::ParticleEffectActor(const Ref<g2d::ParticleEffect>& effect, bool resetOnStart)
    : particleEffect(effect), resetOnStart(resetOnStart) {}

ParticleEffectActor::ParticleEffectActor(const Ref<backend::FileHandle>& particleFile, g2d::TextureAtlas& atlas)
    : particleEffect(make<g2d::ParticleEffect>()), ownsEffect(true) {
    particleEffect->load(particleFile, atlas);
}

ParticleEffectActor::ParticleEffectActor(const Ref<backend::FileHandle>& particleFile,
                                         const Ref<backend::FileHandle>& imagesDir)
    : particleEffect(make<g2d::ParticleEffect>()), ownsEffect(true) {
    particleEffect->load(particleFile, imagesDir);
}

void ParticleEffectActor::start() {
    running = true;
    if (resetOnStart) particleEffect->reset(false);
    particleEffect->start();
}

ParticleEffectActor& ParticleEffectActor::setResetOnStart(bool value) {
    resetOnStart = value;
    return *this;
}

ParticleEffectActor& ParticleEffectActor::setAutoRemove(bool value) {
    autoRemove = value;
    return *this;
}

void ParticleEffectActor::cancel() { running = false; }

void ParticleEffectActor::allowCompletion() { particleEffect->allowCompletion(); }

void ParticleEffectActor::dispose() {
    if (ownsEffect) particleEffect->dispose();
}

void ParticleEffectActor::draw(g2d::Batch& batch, float) {
    particleEffect->setPosition(getX(), getY());
    // Time is spent here even when not running, so a cancelled effect still ages. Two acts of
    // 0.016 before one draw give a single update of 0.032, and a second draw without an act
    // advances nothing.
    if (lastDelta > 0) {
        particleEffect->update(lastDelta);
        lastDelta = 0;
    }
    if (running) {
        particleEffect->draw(batch);
        running = !particleEffect->isComplete();
    }
}

void ParticleEffectActor::act(float delta) {
    Ref<ParticleEffectActor> self(this);  // remove() may drop the parent's reference
    Actor::act(delta);
    lastDelta += delta;
    if (autoRemove && particleEffect->isComplete()) remove();
}

void ParticleEffectActor::scaleChanged() {
    Actor::scaleChanged();
    // The effect's scale accumulates: apply only the change since the last call, so the
    // effect keeps the actor's scale (a zero scale cannot be divided out).
    const float scaleX = getScaleX(), scaleY = getScaleY();
    // Going from scale 1 to 2 gives factor 2, then from 2 to 3 gives 1.5, and 2 * 1.5 leaves the
    // effect at 3. Passing the full scale each time would give 6.
    const float factorX = appliedScaleX != 0 ? scaleX / appliedScaleX : scaleX;
    const float factorY = appliedScaleY != 0 ? scaleY / appliedScaleY : scaleY;
    appliedScaleX = scaleX;
    appliedScaleY = scaleY;
    particleEffect->scaleEffect(factorX, factorY, factorY);
}

}  // namespace ruv::ui
