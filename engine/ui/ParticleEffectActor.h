#pragma once
// An actor that plays a particle effect: the effect follows the actor's position and
// scale, collects the acted time and advances by it at the next draw, and can take
// its actor off the stage once complete. Disposes the effect only when it loaded it.

#include "engine/backend_ios/core/Disposable.h"
#include "engine/g2d/ParticleEffect.h"
#include "engine/scene2d/Actor.h"
#include "engine/utils/lang/Object.h"

namespace ruv::backend {
class FileHandle;
}
namespace ruv::g2d {
class TextureAtlas;
}

namespace ruv::ui {

class ParticleEffectActor : public scene2d::Actor, public backend::Disposable {
public:
    // Wraps the caller's effect (not owned).
    ParticleEffectActor(const Ref<g2d::ParticleEffect>& particleEffect, bool resetOnStart);
    // Loads an effect of its own, images from the atlas.
    ParticleEffectActor(const Ref<backend::FileHandle>& particleFile, g2d::TextureAtlas& atlas);
    // Loads an effect of its own, images from the folder.
    ParticleEffectActor(const Ref<backend::FileHandle>& particleFile, const Ref<backend::FileHandle>& imagesDir);

    // Draws from now on; resets the emitters first (keeping the scale) when asked.
    virtual void start();
    virtual bool isResetOnStart() const { return resetOnStart; }
    virtual ParticleEffectActor& setResetOnStart(bool resetOnStart);
    virtual bool isAutoRemove() const { return autoRemove; }
    virtual ParticleEffectActor& setAutoRemove(bool autoRemove);
    virtual bool isRunning() const { return running; }
    virtual const Ref<g2d::ParticleEffect>& getEffect() const { return particleEffect; }
    // Stops drawing the effect; the effect itself runs on and can be started again.
    virtual void cancel();
    // Lets the continuous emitters finish.
    virtual void allowCompletion();
    // Disposes the effect only when this actor loaded it.
    void dispose() override;

    void draw(g2d::Batch& batch, float parentAlpha) override;
    void act(float delta) override;

protected:
    void scaleChanged() override;

    Ref<g2d::ParticleEffect> particleEffect;
    float lastDelta = 0;
    // `isRunning` in the design; renamed because isRunning() is the method.
    bool running = false;
    bool ownsEffect = false;
    bool resetOnStart = false;
    bool autoRemove = false;

private:
    // The actor scale the effect was last scaled to.
    float appliedScaleX = 1, appliedScaleY = 1;
};

}  // namespace ruv::ui
