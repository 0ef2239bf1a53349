/*
 * Runs a list of particle emitters as one effect, passing most calls on to each emitter in list
 * order. Loading takes two steps: loadEmitters fills the list from a file, then loadEmitterImages
 * gives the emitters their sprites, from an atlas or from single image files. Only the second
 * source sets ownsTexture, which dispose checks before it frees textures. The scale factors
 * applied so far are kept as products so that reset can undo them.
 */
#include "engine/g2d/ParticleEffect.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/data/StreamUtils.h"
#include "engine/data/Streams.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/graphics/Texture.h"
#include "engine/utils/lang/Throwable.h"

#include <string>
#include <unordered_map>

namespace ruv::g2d {

ParticleEffect::ParticleEffect() = default;

// Builds a new emitter object for each one in the source. The texture ownership flag and the scale
// factors are not carried over.
ParticleEffect::ParticleEffect(const ParticleEffect& effect) : Object(), backend::Disposable() {
    for (int32_t i = 0; i < effect.emitters.size; i++) emitters.add(newEmitter(*effect.emitters.get(i)));
}

void ParticleEffect::start() {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->start();
}

void ParticleEffect::reset() { reset(true); }

// The emitters are reset in either case; resetScaling decides only whether their scaling is undone
// as well.
void ParticleEffect::reset(bool resetScaling) {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->reset();
    if (resetScaling && (xSizeScale != 1.0f || ySizeScale != 1.0f || motionScale != 1.0f)) {
        // Applies the inverse of the accumulated factors: after scaling by 2 and then by 3 the
        // product is 6, and the emitters are scaled by 1/6.
        scaleEffect(1.0f / xSizeScale, 1.0f / ySizeScale, 1.0f / motionScale);
        // scaleEffect has just multiplied the products back to about 1. Setting them exactly
        // removes the rounding error, which would otherwise make the test above succeed again at
        // the next reset.
        xSizeScale = ySizeScale = motionScale = 1.0f;
    }
}

void ParticleEffect::update(float delta) {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->update(delta);
}

// List order is drawing order, so later emitters are drawn over earlier ones.
void ParticleEffect::draw(Batch& batch) {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->draw(batch);
}

void ParticleEffect::draw(Batch& batch, float delta) {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->draw(batch, delta);
}

void ParticleEffect::allowCompletion() {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->allowCompletion();
}

// One unfinished emitter keeps the whole effect unfinished. An effect without emitters is complete
// at once.
bool ParticleEffect::isComplete() const {
    for (int32_t i = 0; i < emitters.size; i++)
        if (!emitters.get(i)->isComplete()) return false;
    return true;
}

void ParticleEffect::setDuration(int32_t duration) {
    for (int32_t i = 0; i < emitters.size; i++) {
        ParticleEmitter& emitter = *emitters.get(i);
        emitter.setContinuous(false);
        emitter.duration = static_cast<float>(duration);
        // Time already counted is dropped, so the new duration starts from zero.
        emitter.durationTimer = 0;
    }
}

void ParticleEffect::setPosition(float x, float y) {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->setPosition(x, y);
}

void ParticleEffect::setFlip(bool flipX, bool flipY) {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->setFlip(flipX, flipY);
}

void ParticleEffect::flipY() {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->flipY();
}

// Returns the first match in list order, so a later emitter of the same name is not reached, and
// null if there is none.
Ref<ParticleEmitter> ParticleEffect::findEmitter(const String& name) const {
    for (int32_t i = 0; i < emitters.size; i++)
        if (emitters.get(i)->getName() == name) return emitters.get(i);
    return nullptr;
}

void ParticleEffect::preAllocateParticles() {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->preAllocateParticles();
}

void ParticleEffect::save(data::Writer& output) {
    for (int32_t i = 0; i < emitters.size; i++) {
        // The line feed goes between emitters and not after the last, which suits loadEmitters: it
        // reads one line after each emitter and takes a missing line as the end.
        if (i > 0) output.write(u'\n');
        emitters.get(i)->save(output);
    }
}

void ParticleEffect::load(const Ref<backend::FileHandle>& effectFile, const Ref<backend::FileHandle>& imagesDir) {
    // Has to come first, as it replaces the list that the image step goes through.
    loadEmitters(effectFile);
    loadEmitterImages(imagesDir);
}

void ParticleEffect::load(const Ref<backend::FileHandle>& effectFile, TextureAtlas& atlas) {
    load(effectFile, atlas, String());
}

void ParticleEffect::load(const Ref<backend::FileHandle>& effectFile, TextureAtlas& atlas, const String& atlasPrefix) {
    loadEmitters(effectFile);
    loadEmitterImages(atlas, atlasPrefix);
}

void ParticleEffect::loadEmitters(const Ref<backend::FileHandle>& effectFile) {
    // The file is opened before the list is cleared, so if opening throws, the previous emitters
    // remain. If reading fails later, the list holds those read up to then.
    Ref<data::InputStream> input = effectFile->read();
    emitters.clear();
    Ref<ParticleLineReader> reader;
    try {
        reader = make<ParticleLineReader>(make<data::InputStreamReader>(input), 512);
        for (;;) {
            // An emitter is read before the end is tested, so a file is expected to hold at least
            // one.
            emitters.add(newEmitter(*reader));
            if (reader->readLine().isNull()) break;
        }
    } catch (const IOException&) {
        // The reader is still null if creating it threw. Any other exception gets the same
        // clean-up below but is passed on unchanged, while an IOException is wrapped to add the
        // file's path.
        if (reader) reader->close();
        data::StreamUtils::closeQuietly(input);
        throw RuvRuntimeException(String(u"Error loading effect: ") + effectFile->path(), std::current_exception());
    } catch (...) {
        if (reader) reader->close();
        data::StreamUtils::closeQuietly(input);
        throw;
    }
    data::StreamUtils::closeQuietly(input);
}

String ParticleEffect::imageFileName(const String& path) {
    const String slashed = path.replace(u'\\', u'/');
    // Without a slash lastIndexOf gives -1, so the substring starts at 0 and the whole name is
    // kept. "art\fx\spark.png" becomes "spark.png".
    return slashed.substring(slashed.lastIndexOf(u'/') + 1);
}

void ParticleEffect::loadEmitterImages(TextureAtlas& atlas) { loadEmitterImages(atlas, String()); }

void ParticleEffect::loadEmitterImages(TextureAtlas& atlas, const String& atlasPrefix) {
    for (int32_t i = 0; i < emitters.size; i++) {
        ParticleEmitter& emitter = *emitters.get(i);
        const auto& paths = *emitter.getImagePaths();
        // An emitter that names no images keeps the sprites it has.
        if (paths.size == 0) continue;
        auto sprites = make<ParticleEmitter::SpriteArray>();
        for (int32_t j = 0; j < paths.size; j++) {
            String imageName = imageFileName(paths.get(j));
            const int32_t dot = imageName.lastIndexOf(u'.');
            // Only the last extension is cut: "spark.big.png" is looked up as "spark.big".
            if (dot != -1) imageName = imageName.substring(0, dot);
            if (!atlasPrefix.isNull()) imageName = atlasPrefix + imageName;
            Ref<Sprite> sprite = atlas.createSprite(imageName);
            // Emitters earlier in the list already have their new sprites when this is thrown.
            if (!sprite) throw ArgumentError(String(u"SpriteSheet missing image: ") + imageName);
            sprites->add(sprite);
        }
        emitter.setSprites(sprites);
    }
}

void ParticleEffect::loadEmitterImages(const Ref<backend::FileHandle>& imagesDir) {
    ownsTexture = true;
    // Shared by all emitters, so an image named twice is loaded once and its sprite reused. The
    // key is the bare file name: "a/spark.png" and "b/spark.png" count as the same image.
    std::unordered_map<std::u16string, Ref<Sprite>> loaded(static_cast<size_t>(emitters.size));
    for (int32_t i = 0; i < emitters.size; i++) {
        ParticleEmitter& emitter = *emitters.get(i);
        const auto& paths = *emitter.getImagePaths();
        if (paths.size == 0) continue;
        auto sprites = make<ParticleEmitter::SpriteArray>();
        for (int32_t j = 0; j < paths.size; j++) {
            const String imageName = imageFileName(paths.get(j));
            // The lookup inserts a null entry for a new name, and the reference lets the next line
            // fill that entry in place.
            Ref<Sprite>& sprite = loaded[imageName.toU16()];
            if (!sprite) sprite = make<Sprite>(loadTexture(imagesDir->child(imageName)));
            sprites->add(sprite);
        }
        emitter.setSprites(sprites);
    }
}

Ref<ParticleEmitter> ParticleEffect::newEmitter(ParticleLineReader& reader) { return make<ParticleEmitter>(reader); }

Ref<ParticleEmitter> ParticleEffect::newEmitter(const ParticleEmitter& emitter) {
    return make<ParticleEmitter>(emitter);
}

Ref<graphics::Texture> ParticleEffect::loadTexture(const Ref<backend::FileHandle>& file) {
    return make<graphics::Texture>(file, false);
}

void ParticleEffect::dispose() {
    if (!ownsTexture) return;
    for (int32_t i = 0; i < emitters.size; i++) {
        const auto& sprites = *emitters.get(i)->getSprites();
        for (int32_t j = 0; j < sprites.size; j++) {
            // Emitters can share a sprite, so the same texture may be reached several times and
            // its dispose must accept repeated calls.
            const Ref<graphics::Texture>& texture = sprites.get(j)->getTexture();
            if (texture) texture->dispose();
        }
    }
}

ParticleEffect::BoundingBox& ParticleEffect::getBoundingBox() {
    // Discards the previous result, so the box can also shrink between calls. The returned
    // reference is to the member, which the next call overwrites.
    bounds.inf();
    for (int32_t i = 0; i < emitters.size; i++) bounds.ext(emitters.get(i)->getBoundingBox());
    return bounds;
}

void ParticleEffect::scaleEffect(float scaleFactor) { scaleEffect(scaleFactor, scaleFactor, scaleFactor); }

void ParticleEffect::scaleEffect(float scaleFactor, float motionScaleFactor) {
    scaleEffect(scaleFactor, scaleFactor, motionScaleFactor);
}

// The other overloads end here. Factors are relative to the present size, not to the loaded one.
void ParticleEffect::scaleEffect(float xSizeScaleFactor, float ySizeScaleFactor, float motionScaleFactor) {
    xSizeScale *= xSizeScaleFactor;
    ySizeScale *= ySizeScaleFactor;
    motionScale *= motionScaleFactor;
    for (int32_t i = 0; i < emitters.size; i++) {
        ParticleEmitter& emitter = *emitters.get(i);
        emitter.scaleSize(xSizeScaleFactor, ySizeScaleFactor);
        emitter.scaleMotion(motionScaleFactor);
    }
}

void ParticleEffect::setEmittersCleanUpBlendFunction(bool cleanUpBlendFunction) {
    // The setting is not stored in the effect, so emitters loaded afterwards do not receive it.
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->setCleansUpBlendFunction(cleanUpBlendFunction);
}

}  // namespace ruv::g2d
