#pragma once
// A 2D particle emitter and the value objects that configure it: random ranges,
// ranges with a curve over time, colour gradients and spawn shapes. Each value reads
// and writes its own block of the particle text file. The emitter keeps its clock in
// whole milliseconds and carries fractions to the next update; particles are pooled.

#include "engine/data/Streams.h"
#include "engine/g2d/Sprite.h"
#include "engine/math/collision/BoundingBox.h"
#include "engine/utils/Array.h"
#include "engine/utils/Collections.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>


namespace ruv::g2d {

class Batch;

// The line reader of particle files: a buffered reader, also over text held in memory.
class ParticleLineReader : public data::BufferedReader {
public:
    using data::BufferedReader::BufferedReader;
    explicit ParticleLineReader(const String& text);
};

enum class SpawnShape { point, line, square, ellipse };
enum class SpawnEllipseSide { both, top, bottom };
enum class SpriteMode { single, random, animated };

String spawnShapeName(SpawnShape v);
String spawnEllipseSideName(SpawnEllipseSide v);
String spriteModeName(SpriteMode v);
// ArgumentError "No enum constant ...<name>" for a name that matches nothing.
SpawnShape spawnShapeValueOf(const String& name);
SpawnEllipseSide spawnEllipseSideValueOf(const String& name);
SpriteMode spriteModeValueOf(const String& name);

class ParticleValue : public Object {
public:
    bool active = false;
    bool alwaysActive = false;

    virtual void setAlwaysActive(bool value) { alwaysActive = value; }
    virtual bool isAlwaysActive() const { return alwaysActive; }
    virtual bool isActive() const { return alwaysActive || active; }
    virtual void setActive(bool value) { active = value; }
    virtual void save(data::Writer& output);
    virtual void load(data::BufferedReader& reader);
    virtual void load(const ParticleValue& value);
};

class ScaledNumericValue;
class IndependentScaledNumericValue;

class RangedNumericValue : public ParticleValue {
public:
    float lowMin = 0, lowMax = 0;

    using ParticleValue::load;
    void save(data::Writer& output) override;
    void load(data::BufferedReader& reader) override;
    virtual float newLowValue();
    virtual void setLow(float value) { lowMin = lowMax = value; }
    virtual void setLow(float min, float max) {
        lowMin = min;
        lowMax = max;
    }
    virtual float getLowMin() const { return lowMin; }
    virtual void setLowMin(float value) { lowMin = value; }
    virtual float getLowMax() const { return lowMax; }
    virtual void setLowMax(float value) { lowMax = value; }
    virtual void scale(float scale);
    virtual void set(const RangedNumericValue& value);
    virtual void load(const RangedNumericValue& value);
};

class ScaledNumericValue : public RangedNumericValue {
public:
    // Kept by reference: the array setters share the caller's block.
    utils::Storage<float> scaling;
    utils::Storage<float> timeline;
    float highMin = 0, highMax = 0;
    bool relative = false;

    ScaledNumericValue();

    using RangedNumericValue::load;
    using RangedNumericValue::set;
    void scale(float scale) override;
    void set(const RangedNumericValue& value) override;
    void save(data::Writer& output) override;
    void load(data::BufferedReader& reader) override;
    virtual float newHighValue();
    virtual void setHigh(float value) { highMin = highMax = value; }
    virtual void setHigh(float min, float max) {
        highMin = min;
        highMax = max;
    }
    virtual float getHighMin() const { return highMin; }
    virtual void setHighMin(float value) { highMin = value; }
    virtual float getHighMax() const { return highMax; }
    virtual void setHighMax(float value) { highMax = value; }
    virtual void set(const ScaledNumericValue& value);
    virtual const utils::Storage<float>& getScaling() const { return scaling; }
    virtual void setScaling(const utils::Storage<float>& values) { scaling = values; }
    virtual const utils::Storage<float>& getTimeline() const { return timeline; }
    virtual void setTimeline(const utils::Storage<float>& values) { timeline = values; }
    virtual bool isRelative() const { return relative; }
    virtual void setRelative(bool value) { relative = value; }
    // Piecewise-linear curve value; extrapolates below the second point, holds the
    // last value from the last time on. Allocates nothing. IndexError for an empty
    // timeline or fewer values than times.
    virtual float getScale(float percent) const;
    virtual void load(const ScaledNumericValue& value);
};

class IndependentScaledNumericValue : public ScaledNumericValue {
public:
    bool independent = false;

    using ScaledNumericValue::load;
    using ScaledNumericValue::set;
    void set(const RangedNumericValue& value) override;
    void set(const ScaledNumericValue& value) override;
    void save(data::Writer& output) override;
    void load(data::BufferedReader& reader) override;
    virtual bool isIndependent() const { return independent; }
    virtual void setIndependent(bool value) { independent = value; }
    virtual void set(const IndependentScaledNumericValue& value);
    virtual void load(const IndependentScaledNumericValue& value);
};

class GradientColorValue : public ParticleValue {
public:
    utils::Storage<float> colors;
    utils::Storage<float> timeline;

    GradientColorValue();

    using ParticleValue::load;
    void save(data::Writer& output) override;
    void load(data::BufferedReader& reader) override;
    virtual const utils::Storage<float>& getTimeline() const { return timeline; }
    virtual void setTimeline(const utils::Storage<float>& values) { timeline = values; }
    virtual const utils::Storage<float>& getColors() const { return colors; }
    virtual void setColors(const utils::Storage<float>& values) { colors = values; }
    // The one program-wide buffer: red, green, blue written, the fourth entry never.
    // IndexError for an empty timeline or fewer colour triples than times.
    virtual std::span<float, 4> getColor(float percent) const;
    virtual void load(const GradientColorValue& value);

private:
    static float temp[4];
};

class SpawnShapeValue : public ParticleValue {
public:
    SpawnShape shape = SpawnShape::point;
    bool edges = false;
    SpawnEllipseSide side = SpawnEllipseSide::both;

    using ParticleValue::load;
    void save(data::Writer& output) override;
    void load(data::BufferedReader& reader) override;
    virtual SpawnShape getShape() const { return shape; }
    virtual void setShape(SpawnShape value) { shape = value; }
    virtual bool isEdges() const { return edges; }
    virtual void setEdges(bool value) { edges = value; }
    virtual SpawnEllipseSide getSide() const { return side; }
    virtual void setSide(SpawnEllipseSide value) { side = value; }
    virtual void load(const SpawnShapeValue& value);
};

// One pooled particle: a sprite with its life and the start and change of every
// animated property (Diff = change over a whole curve from 0 to 1).
class Particle : public Sprite {
public:
    int32_t life = 0, currentLife = 0;
    float xScale = 0, xScaleDiff = 0;
    float yScale = 0, yScaleDiff = 0;
    // Hides Sprite::rotation on purpose: this is the start rotation of the life.
    float rotation = 0, rotationDiff = 0;
    float velocity = 0, velocityDiff = 0;
    float angle = 0, angleDiff = 0;
    float angleCos = 0, angleSin = 0;
    float transparency = 0, transparencyDiff = 0;
    float wind = 0, windDiff = 0;
    float gravity = 0, gravityDiff = 0;
    // Empty until the first activation, then three floats reused.
    std::vector<float> tint;
    int32_t frame = 0;

    explicit Particle(const Sprite& sprite) : Sprite(sprite) {}
};

class ParticleEmitter : public Object {
public:
    using ParticleValue = g2d::ParticleValue;
    using RangedNumericValue = g2d::RangedNumericValue;
    using ScaledNumericValue = g2d::ScaledNumericValue;
    using IndependentScaledNumericValue = g2d::IndependentScaledNumericValue;
    using GradientColorValue = g2d::GradientColorValue;
    using SpawnShapeValue = g2d::SpawnShapeValue;
    using SpawnShape = g2d::SpawnShape;
    using SpawnEllipseSide = g2d::SpawnEllipseSide;
    using SpriteMode = g2d::SpriteMode;
    using Particle = g2d::Particle;
    using SpriteArray = utils::Array<Ref<Sprite>>;
    using PathArray = utils::Array<String>;
    using BoundingBox = math::collision::BoundingBox;

    static constexpr int32_t UPDATE_SCALE = 1;
    static constexpr int32_t UPDATE_ANGLE = 2;
    static constexpr int32_t UPDATE_ROTATION = 4;
    static constexpr int32_t UPDATE_VELOCITY = 8;
    static constexpr int32_t UPDATE_WIND = 16;
    static constexpr int32_t UPDATE_GRAVITY = 32;
    static constexpr int32_t UPDATE_TINT = 64;
    static constexpr int32_t UPDATE_SPRITE = 128;
    // The largest pool a loaded file may ask for ("max:"); the pool is allocated when
    // the file is read, and `min:` particles are cut to the pool.
    static constexpr int32_t MAX_PARTICLE_COUNT_IN_FILE = 65536;

    // A pool of 4 empty slots.
    ParticleEmitter();
    // Reads one emitter block.
    explicit ParticleEmitter(data::BufferedReader& reader);
    // Values, flags, sprites (shared) and position; no particles, timers or flip.
    ParticleEmitter(const ParticleEmitter& emitter);
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;

    virtual void setMaxParticleCount(int32_t maxParticleCount);
    virtual void addParticle();
    virtual void addParticles(int32_t count);
    virtual void update(float delta);
    virtual void draw(Batch& batch);
    virtual void draw(Batch& batch, float delta);
    virtual void start();
    virtual void reset();
    virtual Ref<Particle> newParticle(const Sprite& sprite);
    virtual std::vector<Ref<Particle>>& getParticles() { return particles; }
    virtual void setPosition(float x, float y);
    // Kept, not copied.
    virtual void setSprites(const Ref<SpriteArray>& sprites);
    virtual void setSpriteMode(SpriteMode mode) { spriteMode = mode; }
    virtual void preAllocateParticles();
    virtual void allowCompletion();
    virtual const Ref<SpriteArray>& getSprites() const { return sprites; }
    virtual SpriteMode getSpriteMode() const { return spriteMode; }
    virtual const String& getName() const { return name; }
    virtual void setName(const String& value) { name = value; }
    virtual IndependentScaledNumericValue& getLife() { return *lifeValue; }
    virtual ScaledNumericValue& getXScale() { return *xScaleValue; }
    virtual ScaledNumericValue& getYScale() { return *yScaleValue; }
    virtual ScaledNumericValue& getRotation() { return *rotationValue; }
    virtual GradientColorValue& getTint() { return *tintValue; }
    virtual ScaledNumericValue& getVelocity() { return *velocityValue; }
    virtual ScaledNumericValue& getWind() { return *windValue; }
    virtual ScaledNumericValue& getGravity() { return *gravityValue; }
    virtual ScaledNumericValue& getAngle() { return *angleValue; }
    virtual ScaledNumericValue& getEmission() { return *emissionValue; }
    virtual ScaledNumericValue& getTransparency() { return *transparencyValue; }
    virtual RangedNumericValue& getDuration() { return *durationValue; }
    virtual RangedNumericValue& getDelay() { return *delayValue; }
    virtual IndependentScaledNumericValue& getLifeOffset() { return *lifeOffsetValue; }
    virtual RangedNumericValue& getXOffsetValue() { return *xOffsetValue; }
    virtual RangedNumericValue& getYOffsetValue() { return *yOffsetValue; }
    virtual ScaledNumericValue& getSpawnWidth() { return *spawnWidthValue; }
    virtual ScaledNumericValue& getSpawnHeight() { return *spawnHeightValue; }
    virtual SpawnShapeValue& getSpawnShape() { return *spawnShapeValue; }
    virtual bool isAttached() const { return attached; }
    virtual void setAttached(bool value) { attached = value; }
    virtual bool isContinuous() const { return continuous; }
    virtual void setContinuous(bool value) { continuous = value; }
    virtual bool isAligned() const { return aligned; }
    virtual void setAligned(bool value) { aligned = value; }
    virtual bool isAdditive() const { return additive; }
    virtual void setAdditive(bool value) { additive = value; }
    virtual bool cleansUpBlendFunction() const { return cleansUpBlend; }
    virtual void setCleansUpBlendFunction(bool value) { cleansUpBlend = value; }
    virtual bool isBehind() const { return behind; }
    virtual void setBehind(bool value) { behind = value; }
    virtual bool isPremultipliedAlpha() const { return premultipliedAlpha; }
    virtual void setPremultipliedAlpha(bool value) { premultipliedAlpha = value; }
    virtual int32_t getMinParticleCount() const { return minParticleCount; }
    virtual void setMinParticleCount(int32_t value) { minParticleCount = value; }
    virtual int32_t getMaxParticleCount() const { return maxParticleCount; }
    virtual bool isComplete() const;
    virtual float getPercentComplete() const;
    virtual float getX() const { return x; }
    virtual float getY() const { return y; }
    virtual int32_t getActiveCount() const { return activeCount; }
    virtual const Ref<PathArray>& getImagePaths() const { return imagePaths; }
    virtual void setImagePaths(const Ref<PathArray>& paths) { imagePaths = paths; }
    virtual void setFlip(bool flipX, bool flipY);
    virtual void flipY();
    // Shared: the next call overwrites it.
    virtual BoundingBox& getBoundingBox();
    virtual std::array<RangedNumericValue*, 3>& getXSizeValues();
    virtual std::array<RangedNumericValue*, 3>& getYSizeValues();
    virtual std::array<RangedNumericValue*, 3>& getMotionValues();
    virtual void scaleSize(float scale);
    virtual void scaleSize(float scaleX, float scaleY);
    virtual void scaleMotion(float scale);
    virtual void matchSize(ParticleEmitter& other);
    virtual void matchXSize(ParticleEmitter& other);
    virtual void matchYSize(ParticleEmitter& other);
    virtual void matchMotion(ParticleEmitter& other);
    virtual void save(data::Writer& output);
    // "Error parsing emitter: <name>" (RuvRuntimeException with the cause) for a
    // malformed block; IOException ("Missing value: ...") passes through.
    virtual void load(data::BufferedReader& reader);

    // Line readers of the particle file: the text after the first colon, trimmed.
    static String readString(const String& line);
    // IOException "Missing value: <name>" at the end of input.
    static String readString(data::BufferedReader& reader, const String& name);
    static bool readBoolean(const String& line);
    static bool readBoolean(data::BufferedReader& reader, const String& name);
    static int32_t readInt(data::BufferedReader& reader, const String& name);
    static float readFloat(data::BufferedReader& reader, const String& name);

protected:
    Ref<RangedNumericValue> delayValue;
    Ref<IndependentScaledNumericValue> lifeOffsetValue;
    Ref<RangedNumericValue> durationValue;
    Ref<IndependentScaledNumericValue> lifeValue;
    Ref<ScaledNumericValue> emissionValue;
    Ref<ScaledNumericValue> xScaleValue;
    Ref<ScaledNumericValue> yScaleValue;
    Ref<ScaledNumericValue> rotationValue;
    Ref<ScaledNumericValue> velocityValue;
    Ref<ScaledNumericValue> angleValue;
    Ref<ScaledNumericValue> windValue;
    Ref<ScaledNumericValue> gravityValue;
    Ref<ScaledNumericValue> transparencyValue;
    Ref<GradientColorValue> tintValue;
    Ref<RangedNumericValue> xOffsetValue;  // holds a ScaledNumericValue
    Ref<RangedNumericValue> yOffsetValue;
    Ref<ScaledNumericValue> spawnWidthValue;
    Ref<ScaledNumericValue> spawnHeightValue;
    Ref<SpawnShapeValue> spawnShapeValue;
    std::array<RangedNumericValue*, 3> xSizeValues{}, ySizeValues{}, motionValues{};
    bool sizeGroupsBuilt = false;

    float accumulator = 0;
    Ref<SpriteArray> sprites;
    SpriteMode spriteMode = SpriteMode::single;
    std::vector<Ref<Particle>> particles;
    int32_t minParticleCount = 0, maxParticleCount = 4;
    float x = 0, y = 0;
    String name;
    Ref<PathArray> imagePaths;
    int32_t activeCount = 0;
    std::vector<bool> active;
    bool firstUpdate = false;
    bool flipX = false;
    bool flippedY = false;  // the flipY flag; flipY() is the mirroring method
    int32_t updateFlags = 0;
    bool completionAllowed = false;  // the allowCompletion flag
    BoundingBox bounds;
    int32_t emission = 0, emissionDiff = 0, emissionDelta = 0;
    int32_t lifeOffset = 0, lifeOffsetDiff = 0;
    int32_t life = 0, lifeDiff = 0;
    float spawnWidth = 0, spawnWidthDiff = 0, spawnHeight = 0, spawnHeightDiff = 0;
    float duration = 1, durationTimer = 0;
    float delay = 0, delayTimer = 0;
    bool attached = false;
    bool continuous = false;
    bool aligned = false;
    bool behind = false;
    bool additive = true;
    bool premultipliedAlpha = false;
    bool cleansUpBlend = true;  // the cleansUpBlendFunction flag

private:
    friend class ParticleEffect;  // setDuration sets the run length and timer directly

    void makeValues();
    void initialize();
    void restart();
    void activateParticle(int32_t index);
    bool updateParticle(Particle& particle, float delta, int32_t deltaMillis);
    void generateLifeValues();
    void generateLifeOffsetValues();
    // update steps 2 to 5 with the live count that caps emission.
    void advanceRun(int32_t deltaMillis, bool useLocalCount, int32_t localCount);
    void setBlend(Batch& batch);
    void cleanUpBlend(Batch& batch);
    const Sprite& spriteFor(SpriteMode mode) const;
};

}  // namespace ruv::g2d
