#pragma once
// An ordered list of particle emitters loaded from one particle file and played
// together. Images come from a folder (the effect then owns their textures) or from a
// texture atlas (the atlas owns them).

#include "engine/backend_ios/core/Disposable.h"
#include "engine/g2d/ParticleEmitter.h"
#include "engine/math/collision/BoundingBox.h"
#include "engine/utils/Array.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace ruv::backend {
class FileHandle;
}
namespace ruv::graphics {
class Texture;
}

namespace ruv::g2d {

class Batch;
class TextureAtlas;

class ParticleEffect : public Object, public backend::Disposable {
public:
    using EmitterArray = utils::Array<Ref<ParticleEmitter>>;
    using BoundingBox = math::collision::BoundingBox;

    ParticleEffect();
    // Copies of the emitters (sharing their sprites); never disposes the textures.
    ParticleEffect(const ParticleEffect& effect);
    ParticleEffect& operator=(const ParticleEffect&) = delete;

    virtual void start();
    virtual void reset();
    // With resetScaling, undoes every scaleEffect so far.
    virtual void reset(bool resetScaling);
    virtual void update(float delta);
    virtual void draw(Batch& batch);
    virtual void draw(Batch& batch, float delta);
    virtual void allowCompletion();
    virtual bool isComplete() const;
    virtual void setDuration(int32_t duration);
    virtual void setPosition(float x, float y);
    virtual void setFlip(bool flipX, bool flipY);
    virtual void flipY();
    // The list itself.
    virtual EmitterArray& getEmitters() { return emitters; }
    // Null when no emitter has exactly that name.
    virtual Ref<ParticleEmitter> findEmitter(const String& name) const;
    virtual void preAllocateParticles();
    // Blocks one after another, one empty line between them; the writer stays open.
    virtual void save(data::Writer& output);
    virtual void load(const Ref<backend::FileHandle>& effectFile, const Ref<backend::FileHandle>& imagesDir);
    virtual void load(const Ref<backend::FileHandle>& effectFile, TextureAtlas& atlas);
    // A null prefix means none.
    virtual void load(const Ref<backend::FileHandle>& effectFile, TextureAtlas& atlas, const String& atlasPrefix);
    // RuvRuntimeException "Error loading effect: <path>" wraps input errors; emitters
    // read before a failure stay in the list.
    virtual void loadEmitters(const Ref<backend::FileHandle>& effectFile);
    virtual void loadEmitterImages(TextureAtlas& atlas);
    // ArgumentError "SpriteSheet missing image: <name>" for a region the atlas lacks.
    virtual void loadEmitterImages(TextureAtlas& atlas, const String& atlasPrefix);
    // Sprites over whole image files in the folder; the effect owns their textures.
    virtual void loadEmitterImages(const Ref<backend::FileHandle>& imagesDir);
    virtual Ref<ParticleEmitter> newEmitter(ParticleLineReader& reader);
    virtual Ref<ParticleEmitter> newEmitter(const ParticleEmitter& emitter);
    virtual Ref<graphics::Texture> loadTexture(const Ref<backend::FileHandle>& file);
    // Disposes the textures only when the effect made them.
    void dispose() override;
    // Shared: the next call overwrites it.
    virtual BoundingBox& getBoundingBox();
    virtual void scaleEffect(float scaleFactor);
    virtual void scaleEffect(float scaleFactor, float motionScaleFactor);
    virtual void scaleEffect(float xSizeScaleFactor, float ySizeScaleFactor, float motionScaleFactor);
    virtual void setEmittersCleanUpBlendFunction(bool cleanUpBlendFunction);

    // The file name of an image path: after the last slash or backslash.
    static String imageFileName(const String& path);

protected:
    EmitterArray emitters{8};
    BoundingBox bounds;
    bool ownsTexture = false;
    float xSizeScale = 1, ySizeScale = 1, motionScale = 1;
};

}  // namespace ruv::g2d
