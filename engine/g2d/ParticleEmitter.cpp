/*
 * Spawns, moves, draws, saves and loads the particles of one emitter. Value objects hold low and
 * high ranges plus a curve; restart() draws the numbers of one run, activateParticle() those of
 * one particle, and updateParticle() blends low towards high along the curves as the particle
 * ages. update(), or draw() with a delta, turns seconds into whole milliseconds and hands them to
 * advanceRun(), which fills free slots of a fixed pool. start() or reset() goes first, because
 * restart() sets the update flags the particle code reads. save() and load() walk the same lines
 * in the same order and have to change together.
 */
#include "engine/g2d/ParticleEmitter.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/Streams.h"
#include "engine/g2d/Batch.h"
#include "engine/math/MathUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ruv::g2d {

using math::MathUtils;

namespace {

void writeLine(data::Writer& out, const String& emitterText) {
    out.write(emitterText);
    out.write(u'\n');
}
// A bool needs its own overload: it would otherwise convert to a number, which readBoolean() would
// take as false.
String emitterText(bool v) { return v ? String(u"true") : String(u"false"); }
String emitterText(int32_t v) { return String(num::toString(v)); }
String emitterText(float v) { return num::toString(v); }

utils::Storage<float> emitterFloats(std::initializer_list<float> values) {
    utils::Storage<float> s(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (float v : values) s[i++] = v;
    return s;
}
utils::Storage<float> copyOf(const utils::Storage<float>& values) {
    utils::Storage<float> s(values.length());
    std::copy(values.begin(), values.end(), s.begin());
    return s;
}
// Element by element into the same length, else a new copy.
void assignValues(utils::Storage<float>& target, const utils::Storage<float>& source) {
    if (target.length() == source.length())
        std::copy(source.begin(), source.end(), target.begin());
    else
        target = copyOf(source);
}
// The count goes out first, then one line per value with its index in the key: two scaling values
// give scalingCount, scaling0 and scaling1. loadArray() needs the count before it can tell how
// many lines belong to the array.
void saveArray(data::Writer& out, const char16_t* name, const utils::Storage<float>& values) {
    writeLine(out, String(name) + u"Count: " + emitterText(values.length()));
    for (int32_t i = 0; i < values.length(); i++) writeLine(out, String(name) + emitterText(i) + u": " + emitterText(values[i]));
}
// Values are taken by position; the key on the line is not compared with the name. The name serves
// the error for a line that is missing, such as "Missing value: scaling3".
utils::Storage<float> loadArray(data::BufferedReader& reader, const char16_t* name) {
    // The count comes from the file: the values grow with the lines that are there.
    const int32_t count = ParticleEmitter::readInt(reader, String(name) + u"Count");
    std::vector<float> values;
    for (int32_t i = 0; i < count; i++) values.push_back(ParticleEmitter::readFloat(reader, String(name) + emitterText(i)));
    return utils::Storage<float>::grownFrom(values.data(), count, count, false);
}

// The index of the matching name is cast straight to the enum, so a name table has to list its
// names in the order of the enumerators. The comparison is exact, case included, and an unknown
// name throws instead of falling back to a default.
template <class E, size_t N>
E emitterValueOf(const char16_t* const (&names)[N], const String& name, const char* type) {
    for (size_t i = 0; i < N; i++)
        if (name == names[i]) return static_cast<E>(i);
    throw ArgumentError(String(u"No enum constant ") + String(type) + u"." + name);
}
// These words are the file format as well as the lookup tables: renaming one breaks reading of
// saved files, and reordering one changes which enumerator it stands for.
constexpr const char16_t* kShapes[] = {u"point", u"line", u"square", u"ellipse"};
constexpr const char16_t* kSides[] = {u"both", u"top", u"bottom"};
constexpr const char16_t* kModes[] = {u"single", u"random", u"animated"};

}  // namespace

// --- line reader ---

ParticleLineReader::ParticleLineReader(const String& emitterText) : BufferedReader(make<data::StringReader>(emitterText)) {}

// --- enumerations ---

String spawnShapeName(SpawnShape v) { return kShapes[static_cast<int>(v)]; }
String spawnEllipseSideName(SpawnEllipseSide v) { return kSides[static_cast<int>(v)]; }
String spriteModeName(SpriteMode v) { return kModes[static_cast<int>(v)]; }
SpawnShape spawnShapeValueOf(const String& name) {
    return emitterValueOf<SpawnShape>(kShapes, name, "ruv.g2d.ParticleEmitter.SpawnShape");
}
SpawnEllipseSide spawnEllipseSideValueOf(const String& name) {
    return emitterValueOf<SpawnEllipseSide>(kSides, name, "ruv.g2d.ParticleEmitter.SpawnEllipseSide");
}
SpriteMode spriteModeValueOf(const String& name) {
    return emitterValueOf<SpriteMode>(kModes, name, "ruv.g2d.ParticleEmitter.SpriteMode");
}

// --- values ---

void ParticleValue::save(data::Writer& output) {
    // An always active value writes no line, and load() expects none. Setting the flag here lets
    // the subclasses' own check of active go on to write their numbers.
    if (!alwaysActive)
        writeLine(output, String(u"active: ") + emitterText(active));
    else
        active = true;
}

// Whether an "active" line is consumed depends on alwaysActive, so that flag has to be set before
// loading. With the wrong flag each later line would be read one place off.
void ParticleValue::load(data::BufferedReader& reader) {
    if (!alwaysActive)
        active = ParticleEmitter::readBoolean(reader, u"active");
    else
        active = true;
}

// Copies alwaysActive too, so the copy saves and loads the same set of lines as its source.
void ParticleValue::load(const ParticleValue& value) {
    active = value.active;
    alwaysActive = value.alwaysActive;
}

// Picks a point between the two ends, and works with the ends in either order: 10 and -20 give 10
// - 30 * random. flipY() relies on this, since negating a range reverses it.
float RangedNumericValue::newLowValue() { return lowMin + (lowMax - lowMin) * MathUtils::random(); }

void RangedNumericValue::scale(float scale) {
    lowMin *= scale;
    lowMax *= scale;
}

// Takes over the range but leaves active alone, unlike load() from a value, which copies the flag
// as well.
void RangedNumericValue::set(const RangedNumericValue& value) {
    lowMin = value.lowMin;
    lowMax = value.lowMax;
}

void RangedNumericValue::load(const RangedNumericValue& value) {
    ParticleValue::load(static_cast<const ParticleValue&>(value));
    lowMax = value.lowMax;
    lowMin = value.lowMin;
}

void RangedNumericValue::save(data::Writer& output) {
    ParticleValue::save(output);
    // An inactive value ends after its "active" line. Each subclass repeats this check after
    // calling its base, so none of its own lines follow either.
    if (!active) return;
    writeLine(output, String(u"lowMin: ") + emitterText(lowMin));
    writeLine(output, String(u"lowMax: ") + emitterText(lowMax));
}

void RangedNumericValue::load(data::BufferedReader& reader) {
    ParticleValue::load(reader);
    // An inactive value has no further lines in the file; the numbers held so far stay as they
    // are.
    if (!active) return;
    lowMin = ParticleEmitter::readFloat(reader, u"lowMin");
    lowMax = ParticleEmitter::readFloat(reader, u"lowMax");
}

// The default curve is a single point with factor 1 at time 0, for which getScale() returns 1 at
// any percent: the value then sits at its high number from the start.
ScaledNumericValue::ScaledNumericValue() : scaling(emitterFloats({1.0f})), timeline(emitterFloats({0.0f})) {}

float ScaledNumericValue::newHighValue() { return highMin + (highMax - highMin) * MathUtils::random(); }

void ScaledNumericValue::scale(float scale) {
    RangedNumericValue::scale(scale);
    highMin *= scale;
    highMax *= scale;
}

// Chooses by the real type of the argument, because the match methods of the emitter pass values
// through base pointers. A plain range brings only its low ends; the high range and the curve here
// stay.
void ScaledNumericValue::set(const RangedNumericValue& value) {
    if (auto* scaled = dynamic_cast<const ScaledNumericValue*>(&value))
        set(*scaled);
    else
        RangedNumericValue::set(value);
}

void ScaledNumericValue::set(const ScaledNumericValue& value) {
    RangedNumericValue::set(static_cast<const RangedNumericValue&>(value));
    highMin = value.highMin;
    highMax = value.highMax;
    assignValues(scaling, value.scaling);
    assignValues(timeline, value.timeline);
    relative = value.relative;
}

// Returns the curve's factor at a percent from 0 to 1, by straight lines between the points. With
// timeline 0, 0.5, 1 and scaling 0, 1, 0, a percent of 0.25 lies between the first two points and
// gives 0 + (1 - 0) * (0.25 / 0.5) = 0.5.
float ScaledNumericValue::getScale(float percent) const {
    const int32_t n = timeline.length();
    // The file reader accepts any counts; a broken curve fails here instead of reading
    // outside its arrays.
    if (n == 0 || scaling.length() < n)
        throw IndexError(utils::msg(u"curve has fewer values than timeline points: ", scaling.length()));
    // Looks for the first point strictly later than percent, starting at the second so that there
    // is a point before it. Two points at the same time make a clean step: both are passed at once
    // and the divisor below is not zero.
    int32_t endIndex = -1;
    for (int32_t i = 1; i < n; i++) {
        if (timeline[i] > percent) {
            endIndex = i;
            break;
        }
    }
    // No later point means percent is at or past the last one, or the curve has a single point, so
    // the last factor holds. The emitter can ask for slightly more than 1, when its timer has run
    // past the duration.
    if (endIndex == -1) return scaling[n - 1];
    const int32_t startIndex = endIndex - 1;
    const float startValue = scaling[startIndex];
    const float startTime = timeline[startIndex];
    return startValue + (scaling[endIndex] - startValue) * ((percent - startTime) / (timeline[endIndex] - startTime));
}

// A full copy with its own arrays, including the active flags from the base classes. set() differs
// in that it leaves those flags alone.
void ScaledNumericValue::load(const ScaledNumericValue& value) {
    RangedNumericValue::load(static_cast<const RangedNumericValue&>(value));
    highMax = value.highMax;
    highMin = value.highMin;
    scaling = copyOf(value.scaling);
    timeline = copyOf(value.timeline);
    relative = value.relative;
}

void ScaledNumericValue::save(data::Writer& output) {
    RangedNumericValue::save(output);
    if (!active) return;
    writeLine(output, String(u"highMin: ") + emitterText(highMin));
    writeLine(output, String(u"highMax: ") + emitterText(highMax));
    writeLine(output, String(u"relative: ") + emitterText(relative));
    saveArray(output, u"scaling", scaling);
    saveArray(output, u"timeline", timeline);
}

// Reads in exactly the order save() writes. The lengths of the two arrays are not compared here;
// getScale() checks them when the curve is used.
void ScaledNumericValue::load(data::BufferedReader& reader) {
    RangedNumericValue::load(reader);
    if (!active) return;
    highMin = ParticleEmitter::readFloat(reader, u"highMin");
    highMax = ParticleEmitter::readFloat(reader, u"highMax");
    relative = ParticleEmitter::readBoolean(reader, u"relative");
    scaling = loadArray(reader, u"scaling");
    timeline = loadArray(reader, u"timeline");
}

// Carries the independent flag over when the source has one. For other sources the flag here keeps
// its value and the scaled or plain part is copied by the base class.
void IndependentScaledNumericValue::set(const RangedNumericValue& value) {
    if (auto* independentValue = dynamic_cast<const IndependentScaledNumericValue*>(&value))
        set(*independentValue);
    else
        ScaledNumericValue::set(value);
}

void IndependentScaledNumericValue::set(const ScaledNumericValue& value) {
    if (auto* independentValue = dynamic_cast<const IndependentScaledNumericValue*>(&value))
        set(*independentValue);
    else
        ScaledNumericValue::set(value);
}

void IndependentScaledNumericValue::set(const IndependentScaledNumericValue& value) {
    ScaledNumericValue::set(static_cast<const ScaledNumericValue&>(value));
    independent = value.independent;
}

void IndependentScaledNumericValue::load(const IndependentScaledNumericValue& value) {
    ScaledNumericValue::load(static_cast<const ScaledNumericValue&>(value));
    independent = value.independent;
}

void IndependentScaledNumericValue::save(data::Writer& output) {
    ScaledNumericValue::save(output);
    // Written even for an inactive value, after the base class has stopped early. load() likewise
    // looks for this line whether or not the value is active.
    writeLine(output, String(u"independent: ") + emitterText(independent));
}

void IndependentScaledNumericValue::load(data::BufferedReader& reader) {
    ScaledNumericValue::load(reader);
    // Files from before the flag existed have no such line: push back what follows.
    const bool canPushBack = reader.markSupported();
    // The mark has to be set before the line is read, as reset() returns to this spot. The limit
    // of 100 characters must cover the line being looked at, normally the short heading of the
    // next block.
    if (canPushBack) reader.mark(100);
    const String line = reader.readLine();
    if (line.isNull()) throw IOException(u"Missing value: independent");
    if (line.contains(u"independent")) {
        independent = ParticleEmitter::readBoolean(line);
    } else if (canPushBack) {
        reader.reset();
    } else {
        // Without push-back the line just read is lost and all later values would be shifted by
        // one line, so loading stops here with an input error, logged first when an application
        // exists.
        const String message =
            u"The loaded particle effect descriptor file uses an old invalid format. Please download the latest "
            u"version of the particle editor tool and recreate the file by loading and saving it again.";
        if (backend::Ruv::app) backend::Ruv::app->error(u"ParticleEmitter", message);
        throw IOException(message);
    }
}

// One buffer shared by all gradients. A result of getColor() holds until the next call on any of
// them, so a caller that keeps a colour copies it, as activateParticle() does.
float GradientColorValue::temp[4] = {};

// White at time 0. A gradient keeps three floats, red, green and blue, for each timeline point.
GradientColorValue::GradientColorValue() : colors(emitterFloats({1.0f, 1.0f, 1.0f})), timeline(emitterFloats({0.0f})) {
    alwaysActive = true;
}

// Works like ScaledNumericValue::getScale(), on three channels at once. With timeline 0, 1 and
// colours 1, 0, 0 and 0, 0, 1, a percent of 0.25 gives 0.75, 0, 0.25. The first three elements of
// the result are written; the fourth is left as it was.
std::span<float, 4> GradientColorValue::getColor(float percent) const {
    const int32_t n = timeline.length();
    if (n == 0 || colors.length() < 3 * n)
        throw IndexError(utils::msg(u"gradient has fewer colours than timeline points: ", colors.length() / 3));
    int32_t startIndex = 0, endIndex = -1;
    for (int32_t i = 1; i < n; i++) {
        if (timeline[i] > percent) {
            endIndex = i;
            break;
        }
        // Follows the loop, so that at the end it names the last point not later than percent,
        // which is also the colour to hold when no later point exists.
        startIndex = i;
    }
    const float startTime = timeline[startIndex];
    // Turns the point number into an offset in the colour array, three floats per point. The start
    // time has to be fetched first, while the index still fits the timeline.
    startIndex *= 3;
    const float r1 = colors[startIndex], g1 = colors[startIndex + 1], b1 = colors[startIndex + 2];
    if (endIndex == -1) {
        temp[0] = r1;
        temp[1] = g1;
        temp[2] = b1;
        return std::span<float, 4>(temp);
    }
    const float factor = (percent - startTime) / (timeline[endIndex] - startTime);
    endIndex *= 3;
    temp[0] = r1 + (colors[endIndex] - r1) * factor;
    temp[1] = g1 + (colors[endIndex + 1] - g1) * factor;
    temp[2] = b1 + (colors[endIndex + 2] - b1) * factor;
    return std::span<float, 4>(temp);
}

void GradientColorValue::load(const GradientColorValue& value) {
    ParticleValue::load(static_cast<const ParticleValue&>(value));
    colors = copyOf(value.colors);
    timeline = copyOf(value.timeline);
}

void GradientColorValue::save(data::Writer& output) {
    ParticleValue::save(output);
    if (!active) return;
    saveArray(output, u"colors", colors);
    saveArray(output, u"timeline", timeline);
}

void GradientColorValue::load(data::BufferedReader& reader) {
    ParticleValue::load(reader);
    if (!active) return;
    colors = loadArray(reader, u"colors");
    timeline = loadArray(reader, u"timeline");
}

void SpawnShapeValue::load(const SpawnShapeValue& value) {
    ParticleValue::load(static_cast<const ParticleValue&>(value));
    shape = value.shape;
    edges = value.edges;
    side = value.side;
}

void SpawnShapeValue::save(data::Writer& output) {
    ParticleValue::save(output);
    if (!active) return;
    writeLine(output, String(u"shape: ") + spawnShapeName(shape));
    // The two ellipse settings are written for that shape alone, and load() asks for them under
    // the same condition. For other shapes they are lost in the file and keep their present values
    // on loading.
    if (shape == SpawnShape::ellipse) {
        writeLine(output, String(u"edges: ") + emitterText(edges));
        writeLine(output, String(u"side: ") + spawnEllipseSideName(side));
    }
}

void SpawnShapeValue::load(data::BufferedReader& reader) {
    ParticleValue::load(reader);
    if (!active) return;
    shape = spawnShapeValueOf(ParticleEmitter::readString(reader, u"shape"));
    if (shape == SpawnShape::ellipse) {
        edges = ParticleEmitter::readBoolean(reader, u"edges");
        side = spawnEllipseSideValueOf(ParticleEmitter::readString(reader, u"side"));
    }
}

// --- line readers ---

String ParticleEmitter::readString(const String& line) {
    // Takes what follows the first colon, trimmed: "active: true" gives "true". A line without a
    // colon is returned whole, which is how a bare emitter name is read.
    const int32_t colon = line.indexOf(u':');
    return (colon < 0 ? line : line.substring(colon + 1)).trim();
}

// The name appears in the error and nowhere else. Lines are matched by order, so a missing line in
// the middle shows up as a wrong value further on, while one missing at the end gives this
// IOException.
String ParticleEmitter::readString(data::BufferedReader& reader, const String& name) {
    const String line = reader.readLine();
    if (line.isNull()) throw IOException(String(u"Missing value: ") + name);
    return readString(line);
}

// Anything other than "true", in any case of letters, counts as false; a misspelt word raises no
// error.
bool ParticleEmitter::readBoolean(const String& line) { return readString(line).equalsIgnoreCase(u"true"); }

bool ParticleEmitter::readBoolean(data::BufferedReader& reader, const String& name) {
    return readString(reader, name).equalsIgnoreCase(u"true");
}

int32_t ParticleEmitter::readInt(data::BufferedReader& reader, const String& name) {
    return num::parseInt(readString(reader, name));
}

float ParticleEmitter::readFloat(data::BufferedReader& reader, const String& name) {
    return num::parseFloat(readString(reader, name));
}

// --- emitter ---

void ParticleEmitter::makeValues() {
    // The objects made here stay for the emitter's life, as loading and copying fill them in
    // place. The cached pointer arrays for scaling and matching rely on that.
    delayValue = make<RangedNumericValue>();
    lifeOffsetValue = make<IndependentScaledNumericValue>();
    durationValue = make<RangedNumericValue>();
    lifeValue = make<IndependentScaledNumericValue>();
    emissionValue = make<ScaledNumericValue>();
    xScaleValue = make<ScaledNumericValue>();
    yScaleValue = make<ScaledNumericValue>();
    rotationValue = make<ScaledNumericValue>();
    velocityValue = make<ScaledNumericValue>();
    angleValue = make<ScaledNumericValue>();
    windValue = make<ScaledNumericValue>();
    gravityValue = make<ScaledNumericValue>();
    transparencyValue = make<ScaledNumericValue>();
    tintValue = make<GradientColorValue>();
    xOffsetValue = make<ScaledNumericValue>();
    yOffsetValue = make<ScaledNumericValue>();
    spawnWidthValue = make<ScaledNumericValue>();
    spawnHeightValue = make<ScaledNumericValue>();
    spawnShapeValue = make<SpawnShapeValue>();
}

// Needs the values from makeValues() to exist. The flags set here are part of the file format,
// because an always active value has no "active" line.
void ParticleEmitter::initialize() {
    sprites = make<SpriteArray>();
    imagePaths = make<PathArray>();
    durationValue->setAlwaysActive(true);
    emissionValue->setAlwaysActive(true);
    lifeValue->setAlwaysActive(true);
    xScaleValue->setAlwaysActive(true);
    transparencyValue->setAlwaysActive(true);
    spawnShapeValue->setAlwaysActive(true);
    spawnWidthValue->setAlwaysActive(true);
    spawnHeightValue->setAlwaysActive(true);
}

ParticleEmitter::ParticleEmitter() {
    makeValues();
    initialize();
    // Sized at once, so an emitter built by hand never reaches past an empty pool.
    setMaxParticleCount(maxParticleCount);
}

// The delegated constructor runs first, so load() finds all value objects, the always active flags
// and a pool in place.
ParticleEmitter::ParticleEmitter(data::BufferedReader& reader) : ParticleEmitter() { load(reader); }

// Copies the settings and not the running state: the pool starts empty, and timers and drawn run
// numbers come from the default constructor. The copy needs its own start().
ParticleEmitter::ParticleEmitter(const ParticleEmitter& emitter) : ParticleEmitter() {
    // A new array over the same sprites, so adding to or removing from one emitter's list leaves
    // the other's alone.
    sprites = make<SpriteArray>(*emitter.sprites);
    imagePaths = make<PathArray>(*emitter.imagePaths);
    name = emitter.name;
    setMaxParticleCount(emitter.maxParticleCount);
    minParticleCount = emitter.minParticleCount;
    delayValue->load(*emitter.delayValue);
    durationValue->load(*emitter.durationValue);
    // The casts pick the load() overload for the exact value type. With a base type the curve, the
    // high range or the independent flag would be left behind.
    emissionValue->load(static_cast<const ScaledNumericValue&>(*emitter.emissionValue));
    lifeValue->load(static_cast<const IndependentScaledNumericValue&>(*emitter.lifeValue));
    lifeOffsetValue->load(static_cast<const IndependentScaledNumericValue&>(*emitter.lifeOffsetValue));
    xScaleValue->load(static_cast<const ScaledNumericValue&>(*emitter.xScaleValue));
    yScaleValue->load(static_cast<const ScaledNumericValue&>(*emitter.yScaleValue));
    rotationValue->load(static_cast<const ScaledNumericValue&>(*emitter.rotationValue));
    velocityValue->load(static_cast<const ScaledNumericValue&>(*emitter.velocityValue));
    angleValue->load(static_cast<const ScaledNumericValue&>(*emitter.angleValue));
    windValue->load(static_cast<const ScaledNumericValue&>(*emitter.windValue));
    gravityValue->load(static_cast<const ScaledNumericValue&>(*emitter.gravityValue));
    transparencyValue->load(static_cast<const ScaledNumericValue&>(*emitter.transparencyValue));
    tintValue->load(static_cast<const GradientColorValue&>(*emitter.tintValue));
    // For offsets the active flag and the low range are copied, which is all activateParticle()
    // reads of them.
    xOffsetValue->load(static_cast<const RangedNumericValue&>(*emitter.xOffsetValue));
    yOffsetValue->load(static_cast<const RangedNumericValue&>(*emitter.yOffsetValue));
    spawnWidthValue->load(static_cast<const ScaledNumericValue&>(*emitter.spawnWidthValue));
    spawnHeightValue->load(static_cast<const ScaledNumericValue&>(*emitter.spawnHeightValue));
    spawnShapeValue->load(static_cast<const SpawnShapeValue&>(*emitter.spawnShapeValue));
    attached = emitter.attached;
    continuous = emitter.continuous;
    aligned = emitter.aligned;
    behind = emitter.behind;
    additive = emitter.additive;
    premultipliedAlpha = emitter.premultipliedAlpha;
    cleansUpBlend = emitter.cleansUpBlend;
    spriteMode = emitter.spriteMode;
    setPosition(emitter.getX(), emitter.getY());
}

void ParticleEmitter::setMaxParticleCount(int32_t count) {
    if (count < 0) throw ArgumentError(utils::msg(u"Negative array size: ", count));
    maxParticleCount = count;
    // Resizing throws away the whole pool, live particles included. Slots stay null until
    // activateParticle() first fills them, so a slot is only followed where its active flag is set
    // or after a null check.
    active.assign(static_cast<size_t>(count), false);
    activeCount = 0;
    particles.assign(static_cast<size_t>(count), nullptr);
}

// Takes the lowest free slot, and does nothing when the pool is full. The slot is marked after
// activation, so an exception from activateParticle() leaves it free.
void ParticleEmitter::addParticle() {
    if (activeCount == maxParticleCount) return;
    for (int32_t i = 0; i < maxParticleCount; i++) {
        if (!active[static_cast<size_t>(i)]) {
            activateParticle(i);
            active[static_cast<size_t>(i)] = true;
            activeCount++;
            break;
        }
    }
}

void ParticleEmitter::addParticles(int32_t count) {
    // Cut to the free slots, so a request for 10 with 95 of 100 in use adds 5. The loops below can
    // then count on finding a free slot for each particle.
    count = std::min(count, maxParticleCount - activeCount);
    if (count <= 0) return;
    // Kept across the outer loop: slots already passed are taken, so the pool is walked once for
    // the whole batch instead of once per particle.
    int32_t index = 0;
    for (int32_t i = 0; i < count; i++) {
        for (; index < maxParticleCount; index++) {
            if (!active[static_cast<size_t>(index)]) {
                activateParticle(index);
                // The index moves on here because the break skips the inner loop's own increment.
                active[static_cast<size_t>(index++)] = true;
                break;
            }
        }
    }
    activeCount += count;
}

void ParticleEmitter::advanceRun(int32_t deltaMillis, bool useLocalCount, int32_t localCount) {
    // The delay holds back the whole run: neither the duration nor the emission clock moves until
    // it is over. The step that completes the delay still returns here, and emission begins with
    // the next one.
    if (delayTimer < delay) {
        delayTimer += static_cast<float>(deltaMillis);
        return;
    }
    // The first step after start() puts out one particle at once, without waiting for the emission
    // interval. A restart of a continuous emitter does not repeat this.
    if (firstUpdate) {
        firstUpdate = false;
        addParticle();
    }
    if (durationTimer < duration) {
        durationTimer += static_cast<float>(deltaMillis);
    } else {
        // The run is over. An emitter that is not continuous, or was told to complete, emits
        // nothing more and drops below its minimum count as particles die. Otherwise a new run
        // begins and this same step goes on to emit for it.
        if (!continuous || completionAllowed) return;
        restart();
    }
    emissionDelta += deltaMillis;
    // Emission is a rate per second that follows its curve over the emitter's duration. The next
    // lines turn it into milliseconds per particle: a rate of 50 gives 20. A rate of zero or less
    // skips emission.
    float emissionTime = static_cast<float>(emission) +
                         static_cast<float>(emissionDiff) * emissionValue->getScale(durationTimer / duration);
    if (emissionTime > 0) {
        emissionTime = 1000 / emissionTime;
        if (static_cast<float>(emissionDelta) >= emissionTime) {
            const int32_t live = useLocalCount ? localCount : activeCount;
            // With 50 ms gathered and 20 ms per particle, 2 are due, and the line after the limit
            // keeps the remaining 10 ms for the next step.
            int32_t emitCount = num::f2i(static_cast<float>(emissionDelta) / emissionTime);
            emitCount = std::min(emitCount, maxParticleCount - live);
            emissionDelta = num::f2i(static_cast<float>(emissionDelta) - static_cast<float>(emitCount) * emissionTime);
            // Drops whole intervals that the full pool could not serve. With no free slot 50 ms
            // would otherwise stay, grow, and come out as a burst once slots free up; this leaves
            // 10.
            emissionDelta = num::f2i(std::fmod(static_cast<float>(emissionDelta), emissionTime));
            addParticles(emitCount);
        }
    }
    const int32_t live = useLocalCount ? localCount : activeCount;
    // Tops up to the minimum regardless of the emission rate; addParticles() still respects the
    // pool size.
    if (live < minParticleCount) addParticles(minParticleCount - live);
}

void ParticleEmitter::update(float delta) {
    // Seconds become milliseconds, and the part below one is carried over: 0.0166 s gives 16.6, of
    // which 16 are used now and 0.6 added to the next frame. Lives and timers can so stay whole
    // numbers without losing time.
    accumulator += delta * 1000;
    if (accumulator < 1) return;
    const int32_t deltaMillis = num::f2i(accumulator);
    accumulator -= static_cast<float>(deltaMillis);

    // New particles are added before the loop, so they already take this step's movement and
    // ageing. draw() with a delta does it the other way round.
    advanceRun(deltaMillis, false, 0);

    for (int32_t i = 0; i < maxParticleCount; i++) {
        const auto slot = static_cast<size_t>(i);
        // Movement uses the delta in seconds, ageing the whole milliseconds. A false result means
        // the life is over; the object stays in its slot for reuse.
        if (active[slot] && !updateParticle(*particles[slot], delta, deltaMillis)) {
            active[slot] = false;
            activeCount--;
        }
    }
}

void ParticleEmitter::setBlend(Batch& batch) {
    // Premultiplied alpha goes before additive. With both set, the additive effect comes from
    // updateParticle(), which writes an alpha of 0 into the particle's colour.
    if (premultipliedAlpha)
        batch.setBlendFunction(1, 771);
    else if (additive)
        batch.setBlendFunction(770, 1);
    else
        batch.setBlendFunction(770, 771);
}

void ParticleEmitter::cleanUpBlend(Batch& batch) {
    // Restores the pair used when neither option is set, and needs to do so only if setBlend()
    // chose another. With cleaning up turned off, the emitter's blend stays on the batch for
    // whatever is drawn next.
    if (cleansUpBlend && (additive || premultipliedAlpha)) batch.setBlendFunction(770, 771);
}

void ParticleEmitter::draw(Batch& batch) {
    setBlend(batch);
    for (int32_t i = 0; i < maxParticleCount; i++) {
        const auto slot = static_cast<size_t>(i);
        if (active[slot]) particles[slot]->draw(batch);
    }
    cleanUpBlend(batch);
}

// Updates and draws in one pass over the pool. A step of less than a millisecond only draws the
// particles as they stand.
void ParticleEmitter::draw(Batch& batch, float delta) {
    accumulator += delta * 1000;
    if (accumulator < 1) {
        draw(batch);
        return;
    }
    const int32_t deltaMillis = num::f2i(accumulator);
    accumulator -= static_cast<float>(deltaMillis);

    setBlend(batch);
    // Deaths are counted in a local and written back after the loop, before advanceRun(), whose
    // addParticles() works out the free slots from activeCount.
    int32_t live = activeCount;
    for (int32_t i = 0; i < maxParticleCount; i++) {
        const auto slot = static_cast<size_t>(i);
        if (!active[slot]) continue;
        Particle& particle = *particles[slot];
        if (updateParticle(particle, delta, deltaMillis)) {
            particle.draw(batch);
        } else {
            active[slot] = false;
            live--;
        }
    }
    activeCount = live;
    cleanUpBlend(batch);

    // Emission comes last here, so new particles are first drawn in the next frame.
    advanceRun(deltaMillis, true, live);
}

// Begins a run without removing live particles; reset() clears them first.
void ParticleEmitter::start() {
    firstUpdate = true;
    completionAllowed = false;
    restart();
}

void ParticleEmitter::reset() {
    emissionDelta = 0;
    // Puts the timer at the end of the run so that restart(), which subtracts the duration,
    // arrives at exactly 0.
    durationTimer = duration;
    std::fill(active.begin(), active.end(), false);
    activeCount = 0;
    start();
}

// Draws the numbers that stay fixed for one run and derives the update flags from the values. A
// change to a value's active flag or timeline therefore reaches the particles with the next
// restart.
void ParticleEmitter::restart() {
    delay = delayValue->active ? delayValue->newLowValue() : 0;
    delayTimer = 0;

    // Subtracts instead of clearing, to keep the overshoot: a run of 1000 ms that ended at 1016
    // begins the next one at 16. The old duration is needed for this, so the new one is drawn
    // afterwards.
    durationTimer -= duration;
    duration = durationValue->newLowValue();

    const float emissionLow = emissionValue->newLowValue();
    emission = num::f2i(emissionLow);
    emissionDiff = num::f2i(emissionValue->newHighValue());
    // The Diff members hold the distance from low to high, so that low + diff * curve gives the
    // result. Low 10 and high 30 give a diff of 20 and reach 30; a relative high of 30 is added as
    // it is and reaches 40.
    if (!emissionValue->isRelative()) emissionDiff -= emission;

    // A dependent life is drawn once here and shared by all particles of the run; an independent
    // one is drawn afresh in activateParticle().
    if (!lifeValue->independent) generateLifeValues();
    if (!lifeOffsetValue->independent) generateLifeOffsetValues();

    spawnWidth = spawnWidthValue->newLowValue();
    spawnWidthDiff = spawnWidthValue->newHighValue();
    if (!spawnWidthValue->isRelative()) spawnWidthDiff -= spawnWidth;

    spawnHeight = spawnHeightValue->newLowValue();
    spawnHeightDiff = spawnHeightValue->newHighValue();
    if (!spawnHeightValue->isRelative()) spawnHeightDiff -= spawnHeight;

    // A flag marks work that has to be redone as a particle ages. Scale, angle, rotation and tint
    // with a single timeline point do not change, so activateParticle() sets them once; velocity,
    // wind and gravity move the particle in each step and need no second point.
    updateFlags = 0;
    if (angleValue->active && angleValue->timeline.length() > 1) updateFlags |= UPDATE_ANGLE;
    if (velocityValue->active) updateFlags |= UPDATE_VELOCITY;
    if (xScaleValue->timeline.length() > 1) updateFlags |= UPDATE_SCALE;
    if (yScaleValue->active && yScaleValue->timeline.length() > 1) updateFlags |= UPDATE_SCALE;
    if (rotationValue->active && rotationValue->timeline.length() > 1) updateFlags |= UPDATE_ROTATION;
    if (windValue->active) updateFlags |= UPDATE_WIND;
    if (gravityValue->active) updateFlags |= UPDATE_GRAVITY;
    if (tintValue->timeline.length() > 1) updateFlags |= UPDATE_TINT;
    if (spriteMode == SpriteMode::animated) updateFlags |= UPDATE_SPRITE;
}

void ParticleEmitter::generateLifeValues() {
    life = num::f2i(lifeValue->newLowValue());
    lifeDiff = num::f2i(lifeValue->newHighValue());
    if (!lifeValue->isRelative()) lifeDiff -= life;
}

void ParticleEmitter::generateLifeOffsetValues() {
    // An inactive offset takes 0 as its low number.
    lifeOffset = lifeOffsetValue->active ? num::f2i(lifeOffsetValue->newLowValue()) : 0;
    lifeOffsetDiff = num::f2i(lifeOffsetValue->newHighValue());
    if (!lifeOffsetValue->isRelative()) lifeOffsetDiff -= lifeOffset;
}

Ref<Particle> ParticleEmitter::newParticle(const Sprite& sprite) { return make<Particle>(sprite); }

// Random mode picks anew on each call, the other two modes take the first sprite; an animated
// particle moves on from there in updateParticle().
const Sprite& ParticleEmitter::spriteFor(SpriteMode mode) const {
    if (mode == SpriteMode::random) {
        const Ref<Sprite> sprite = sprites->random();
        if (!sprite) throw NullPointerError(u"no sprites");
        return *sprite;  // the array keeps it alive
    }
    return *sprites->first();
}

// Prepares one slot for a new life, drawing fresh numbers for this particle. The caller sets the
// active flag and the count. The particle curves are evaluated at 0, their value at birth.
void ParticleEmitter::activateParticle(int32_t index) {
    const Sprite& sprite = spriteFor(spriteMode);
    const auto slot = static_cast<size_t>(index);
    Ref<Particle> particle = particles[slot];
    // Particle objects are made on first use and reused after that, which keeps allocation out of
    // the running effect. A new one takes the emitter's flip state here, since setFlip() reaches
    // only particles that already exist.
    if (!particle) {
        particle = newParticle(sprite);
        particles[slot] = particle;
        particle->flip(flipX, flippedY);
    } else {
        particle->set(sprite);
    }

    // Progress of the emitter's run, not of the particle: it places the particle on the curves for
    // life, life offset and spawn size.
    const float percent = durationTimer / duration;
    const int32_t flags = updateFlags;

    if (lifeValue->independent) generateLifeValues();
    if (lifeOffsetValue->independent) generateLifeOffsetValues();

    // Both start equal; currentLife counts down while life stays as the divisor for the particle's
    // percent.
    particle->currentLife = particle->life =
        life + num::f2i(static_cast<float>(lifeDiff) * lifeValue->getScale(percent));

    if (velocityValue->active) {
        particle->velocity = velocityValue->newLowValue();
        particle->velocityDiff = velocityValue->newHighValue();
        if (!velocityValue->isRelative()) particle->velocityDiff -= particle->velocity;
    }

    particle->angle = angleValue->newLowValue();
    particle->angleDiff = angleValue->newHighValue();
    if (!angleValue->isRelative()) particle->angleDiff -= particle->angle;
    float angle = 0;
    // With a fixed direction the final angle is worked out now and its cosine and sine kept,
    // sparing updateParticle() both calls per step. With a changing one, the particle keeps low
    // and diff instead.
    if ((flags & UPDATE_ANGLE) == 0) {
        angle = particle->angle + particle->angleDiff * angleValue->getScale(0);
        particle->angle = angle;
        particle->angleCos = MathUtils::cosDeg(angle);
        particle->angleSin = MathUtils::sinDeg(angle);
    }

    const float spriteWidth = sprite.getWidth();
    const float spriteHeight = sprite.getHeight();

    // Sizes are given as lengths, while a sprite wants a factor: a size of 64 on a sprite 32 wide
    // gives a scale of 2.
    particle->xScale = xScaleValue->newLowValue() / spriteWidth;
    particle->xScaleDiff = xScaleValue->newHighValue() / spriteWidth;
    if (!xScaleValue->isRelative()) particle->xScaleDiff -= particle->xScale;

    if (yScaleValue->active) {
        particle->yScale = yScaleValue->newLowValue() / spriteHeight;
        particle->yScaleDiff = yScaleValue->newHighValue() / spriteHeight;
        if (!yScaleValue->isRelative()) particle->yScaleDiff -= particle->yScale;
        particle->setScale(particle->xScale + particle->xScaleDiff * xScaleValue->getScale(0),
                           particle->yScale + particle->yScaleDiff * yScaleValue->getScale(0));
    } else {
        // Without a separate y size, the x factor serves both directions and the sprite keeps its
        // proportions.
        particle->setScale(particle->xScale + particle->xScaleDiff * xScaleValue->getScale(0));
    }

    if (rotationValue->active) {
        particle->rotation = rotationValue->newLowValue();
        particle->rotationDiff = rotationValue->newHighValue();
        if (!rotationValue->isRelative()) particle->rotationDiff -= particle->rotation;
        float rotation = particle->rotation + particle->rotationDiff * rotationValue->getScale(0);
        if (aligned) rotation += angle;
        particle->setRotation(rotation);
    }

    if (windValue->active) {
        particle->wind = windValue->newLowValue();
        particle->windDiff = windValue->newHighValue();
        if (!windValue->isRelative()) particle->windDiff -= particle->wind;
    }

    if (gravityValue->active) {
        particle->gravity = gravityValue->newLowValue();
        particle->gravityDiff = gravityValue->newHighValue();
        if (!gravityValue->isRelative()) particle->gravityDiff -= particle->gravity;
    }

    // The colour at birth is copied out of the shared buffer, as the next getColor() overwrites
    // it. With a single-point gradient updateParticle() uses this copy for the whole life.
    if (particle->tint.empty()) particle->tint.resize(3);
    const std::span<float, 4> color = tintValue->getColor(0);
    particle->tint[0] = color[0];
    particle->tint[1] = color[1];
    particle->tint[2] = color[2];

    particle->transparency = transparencyValue->newLowValue();
    // The high number is taken as absolute here; the relative flag plays no part for transparency.
    particle->transparencyDiff = transparencyValue->newHighValue() - particle->transparency;

    float px = x;
    if (xOffsetValue->active) px += xOffsetValue->newLowValue();
    float py = y;
    if (yOffsetValue->active) py += yOffsetValue->newLowValue();
    switch (spawnShapeValue->shape) {
        case SpawnShape::square: {
            const float width = spawnWidth + spawnWidthDiff * spawnWidthValue->getScale(percent);
            const float height = spawnHeight + spawnHeightDiff * spawnHeightValue->getScale(percent);
            const float dx = MathUtils::random(width);
            // Centres the area on the emitter: with a width of 100 the shift lies between -50 and
            // 50.
            px += dx - width / 2;
            const float dy = MathUtils::random(height);
            py += dy - height / 2;
            break;
        }
        case SpawnShape::ellipse: {
            const float width = spawnWidth + spawnWidthDiff * spawnWidthValue->getScale(percent);
            const float height = spawnHeight + spawnHeightDiff * spawnHeightValue->getScale(percent);
            const float radiusX = width / 2;
            const float radiusY = height / 2;
            // A flat ellipse has no usable proportion and would divide by zero below, so the
            // particle stays at the centre.
            if (radiusX == 0 || radiusY == 0) break;
            // Work is done on a circle of radiusX and y is divided by this to squash it: a width
            // of 100 and height of 50 give radii 50 and 25 and a factor of 2, so a y of 50 on the
            // circle becomes 25.
            const float scaleY = radiusX / radiusY;
            if (spawnShapeValue->edges) {
                float spawnAngle;
                // Half an edge is chosen by the sign of the angle: top draws from 0 down to -179
                // degrees, bottom from 0 up to 179.
                switch (spawnShapeValue->side) {
                    case SpawnEllipseSide::top: spawnAngle = -MathUtils::random(179.0f); break;
                    case SpawnEllipseSide::bottom: spawnAngle = MathUtils::random(179.0f); break;
                    default: spawnAngle = MathUtils::random(360.0f); break;
                }
                const float cosDeg = MathUtils::cosDeg(spawnAngle);
                const float sinDeg = MathUtils::sinDeg(spawnAngle);
                px += cosDeg * radiusX;
                py += sinDeg * radiusX / scaleY;
                // With a fixed direction the particle flies outwards from the point on the edge
                // where it was born, in place of the emitter's own angle. A changing angle is left
                // alone, as updateParticle() follows its curve.
                if ((flags & UPDATE_ANGLE) == 0) {
                    particle->angle = spawnAngle;
                    particle->angleCos = cosDeg;
                    particle->angleSin = sinDeg;
                }
            } else {
                const float radius2 = radiusX * radiusX;
                // Draws points in the square around the circle until one falls inside, which
                // spreads them evenly over the area; a random radius and angle would crowd the
                // centre. About 78 of 100 tries succeed, so the loop is short.
                for (;;) {
                    const float dx = MathUtils::random(width) - radiusX;
                    const float dy = MathUtils::random(width) - radiusX;
                    if (dx * dx + dy * dy <= radius2) {
                        px += dx;
                        py += dy / scaleY;
                        break;
                    }
                }
            }
            break;
        }
        case SpawnShape::line: {
            const float width = spawnWidth + spawnWidthDiff * spawnWidthValue->getScale(percent);
            const float height = spawnHeight + spawnHeightDiff * spawnHeightValue->getScale(percent);
            // The same random share is used for both axes to stay on the line: for a width of 100
            // and height of 50, an x of 40 goes with a y of 20. A width of zero is a vertical line
            // and has to avoid the division.
            if (width != 0) {
                const float lineX = width * MathUtils::random();
                px += lineX;
                py += lineX * (height / width);
            } else {
                py += height * MathUtils::random();
            }
            break;
        }
        case SpawnShape::point: break;
    }

    // The bounds start at a corner, so half the unscaled sprite is taken off to put its centre on
    // the spawn point.
    particle->setBounds(px - spriteWidth / 2, py - spriteHeight / 2, spriteWidth, spriteHeight);

    int32_t offsetTime =
        num::f2i(static_cast<float>(lifeOffset) + static_cast<float>(lifeOffsetDiff) * lifeOffsetValue->getScale(percent));
    // A life offset lets the particle appear already aged, by running one update of that length.
    // It comes last, since that update needs the life, speeds and position set above.
    if (offsetTime > 0) {
        // Leaves at least one millisecond of life, so the update below keeps the particle and sets
        // its looks.
        if (offsetTime >= particle->currentLife) offsetTime = particle->currentLife - 1;
        updateParticle(*particle, static_cast<float>(offsetTime) / 1000, offsetTime);
    }
}

// Ages and moves one particle. Returns false once its life is used up, leaving it unchanged, and
// the caller then frees the slot.
bool ParticleEmitter::updateParticle(Particle& particle, float delta, int32_t deltaMillis) {
    const int32_t lifeLeft = particle.currentLife - deltaMillis;
    if (lifeLeft <= 0) return false;
    particle.currentLife = lifeLeft;

    // The particle's own progress, from 0 at birth towards 1: a life of 1000 with 750 left gives
    // 0.25. The curves below run over this, not over the emitter's duration.
    const float percent = 1 - static_cast<float>(particle.currentLife) / static_cast<float>(particle.life);
    const int32_t flags = updateFlags;

    if ((flags & UPDATE_SCALE) != 0) {
        if (yScaleValue->active)
            particle.setScale(particle.xScale + particle.xScaleDiff * xScaleValue->getScale(percent),
                              particle.yScale + particle.yScaleDiff * yScaleValue->getScale(percent));
        else
            particle.setScale(particle.xScale + particle.xScaleDiff * xScaleValue->getScale(percent));
    }

    if ((flags & UPDATE_VELOCITY) != 0) {
        // Speeds are per second, so the product with delta is the distance for this step.
        const float velocity = (particle.velocity + particle.velocityDiff * velocityValue->getScale(percent)) * delta;
        float velocityX, velocityY;
        if ((flags & UPDATE_ANGLE) != 0) {
            const float angle = particle.angle + particle.angleDiff * angleValue->getScale(percent);
            velocityX = velocity * MathUtils::cosDeg(angle);
            velocityY = velocity * MathUtils::sinDeg(angle);
            if ((flags & UPDATE_ROTATION) != 0) {
                float rotation = particle.rotation + particle.rotationDiff * rotationValue->getScale(percent);
                if (aligned) rotation += angle;
                particle.setRotation(rotation);
            }
        } else {
            velocityX = velocity * particle.angleCos;
            velocityY = velocity * particle.angleSin;
            // An aligned particle needs its rotation set even when the rotation curve is constant.
            // particle.angle is the finished angle here, as activateParticle() or the ellipse edge
            // left it.
            if (aligned || (flags & UPDATE_ROTATION) != 0) {
                float rotation = particle.rotation + particle.rotationDiff * rotationValue->getScale(percent);
                if (aligned) rotation += particle.angle;
                particle.setRotation(rotation);
            }
        }
        // Wind and gravity act as speeds along x and y: each step adds its own distance and
        // nothing builds up in the particle. They belong to the velocity branch and have no effect
        // when velocity is off.
        if ((flags & UPDATE_WIND) != 0)
            velocityX += (particle.wind + particle.windDiff * windValue->getScale(percent)) * delta;
        if ((flags & UPDATE_GRAVITY) != 0)
            velocityY += (particle.gravity + particle.gravityDiff * gravityValue->getScale(percent)) * delta;
        particle.translate(velocityX, velocityY);
    } else if ((flags & UPDATE_ROTATION) != 0) {
        particle.setRotation(particle.rotation + particle.rotationDiff * rotationValue->getScale(percent));
    }

    // The pointer may lead into the buffer shared by all gradients, so the colour is used up
    // before any other getColor() call.
    const float* color = (flags & UPDATE_TINT) != 0 ? tintValue->getColor(percent).data() : particle.tint.data();
    const float alpha = particle.transparency + particle.transparencyDiff * transparencyValue->getScale(percent);
    if (premultipliedAlpha) {
        // With premultiplied colours, an alpha of 0 makes the particle add its light to the
        // background, and 1 makes it cover by its transparency. One batch blend setting thus
        // serves both looks.
        const float alphaMultiplier = additive ? 0.0f : 1.0f;
        particle.setColor(color[0] * alpha, color[1] * alpha, color[2] * alpha, alpha * alphaMultiplier);
    } else {
        particle.setColor(color[0], color[1], color[2], alpha);
    }

    if ((flags & UPDATE_SPRITE) != 0) {
        const int32_t count = sprites->size;
        // Spreads the frames evenly over the life: with 4 sprites a percent of 0.6 gives 2.4, so
        // frame 2. The limit keeps a percent rounded up to 1 on the last sprite.
        const int32_t frame = std::min(num::f2i(percent * static_cast<float>(count)), count - 1);
        if (particle.frame != frame) {
            const Sprite& sprite = *sprites->get(frame);
            const float prevWidth = particle.getWidth();
            const float prevHeight = particle.getHeight();
            particle.setRegion(sprite);
            particle.setSize(sprite.getWidth(), sprite.getHeight());
            particle.setOrigin(sprite.getOriginX(), sprite.getOriginY());
            // Frames may differ in size. Going from 20 to 10 wide moves the corner by 5, so the
            // centre stays in place.
            particle.translate((prevWidth - sprite.getWidth()) * 0.5f, (prevHeight - sprite.getHeight()) * 0.5f);
            particle.frame = frame;
        }
    }
    return true;
}

void ParticleEmitter::setPosition(float newX, float newY) {
    // Attached particles follow by the distance moved; others stay where they are and the new
    // position counts for later ones. The distance has to be taken before x and y are overwritten.
    if (attached) {
        const float xAmount = newX - x, yAmount = newY - y;
        for (int32_t i = 0; i < maxParticleCount; i++)
            if (active[static_cast<size_t>(i)]) particles[static_cast<size_t>(i)]->translate(xAmount, yAmount);
    }
    x = newX;
    y = newY;
}

void ParticleEmitter::setSprites(const Ref<SpriteArray>& newSprites) {
    if (!newSprites) throw NullPointerError(u"sprites");
    sprites = newSprites;
    // An empty list is accepted, but there is nothing to give existing particles, so they keep
    // their present region.
    if (sprites->size == 0) return;
    for (size_t i = 0; i < particles.size(); i++) {
        Particle* particle = particles[i].get();
        // Slots are filled from the lowest free one upwards, so the first null slot means that
        // none after it holds a particle.
        if (!particle) break;
        const Sprite* sprite = nullptr;
        switch (spriteMode) {
            case SpriteMode::single: sprite = sprites->first().get(); break;
            case SpriteMode::random: sprite = sprites->random().get(); break;
            case SpriteMode::animated: {
                // The frame is worked out from the particle's age against the new sprite count, as
                // its old frame number may lie beyond the new list.
                const float percent = 1 - static_cast<float>(particle->currentLife) / static_cast<float>(particle->life);
                particle->frame = std::min(num::f2i(percent * static_cast<float>(sprites->size)), sprites->size - 1);
                sprite = sprites->get(particle->frame).get();
                break;
            }
        }
        particle->setRegion(*sprite);
        particle->setOrigin(sprite->getOriginX(), sprite->getOriginY());
    }
}

// Fills the empty slots ahead of time, so that later emission creates no objects. The first sprite
// merely serves construction: activateParticle() sets the proper one on each use.
void ParticleEmitter::preAllocateParticles() {
    if (sprites->isEmpty())
        throw StateError(u"ParticleEmitter.setSprites() must have been called before preAllocateParticles()");
    for (auto& particle : particles) {
        if (particle) continue;
        particle = newParticle(*sprites->first());
        // Has to happen here, because activateParticle() flips only the particles it creates
        // itself.
        particle->flip(flipX, flippedY);
    }
}

// Ends the present run at once, and advanceRun() then stops emitting. Live particles play out, and
// isComplete() turns true when the last is gone.
void ParticleEmitter::allowCompletion() {
    completionAllowed = true;
    durationTimer = duration;
}

bool ParticleEmitter::isComplete() const {
    if (continuous && !completionAllowed) return false;
    // A pending delay keeps the emitter from being complete, even after allowCompletion(): the
    // timer has to run through it first.
    if (delayTimer < delay) return false;
    return durationTimer >= duration && activeCount == 0;
}

float ParticleEmitter::getPercentComplete() const {
    if (delayTimer < delay) return 0;
    // The timer may overshoot the duration by part of a step, hence the limit of 1.
    return std::min(1.0f, durationTimer / duration);
}

void ParticleEmitter::setFlip(bool newFlipX, bool newFlipY) {
    // Stored as well as applied, for the particles created later.
    flipX = newFlipX;
    flippedY = newFlipY;
    for (auto& particle : particles)
        if (particle) particle->flip(newFlipX, newFlipY);
}

// Mirrors the emitter's settings, with effect on particles born afterwards. Both ends of a range
// are negated, so -10 to 20 becomes 10 to -20, which the random draw handles. A second call
// restores the original.
void ParticleEmitter::flipY() {
    for (ScaledNumericValue* value : {angleValue.get(), rotationValue.get(), windValue.get(), gravityValue.get()}) {
        value->setHigh(-value->getHighMin(), -value->getHighMax());
        value->setLow(-value->getLowMin(), -value->getLowMax());
    }
    yOffsetValue->setLow(-yOffsetValue->getLowMin(), -yOffsetValue->getLowMax());
}

ParticleEmitter::BoundingBox& ParticleEmitter::getBoundingBox() {
    // Starts from an inverted box that any point extends, and that stays so when no particle is
    // live. Two opposite corners per particle then suffice.
    bounds.inf();
    for (int32_t i = 0; i < maxParticleCount; i++) {
        if (!active[static_cast<size_t>(i)]) continue;
        const math::Rectangle& r = particles[static_cast<size_t>(i)]->getBoundingRectangle();
        bounds.ext(r.x, r.y, 0);
        bounds.ext(r.x + r.width, r.y + r.height, 0);
    }
    return bounds;
}

std::array<RangedNumericValue*, 3>& ParticleEmitter::getXSizeValues() {
    // Built on first use and kept as plain pointers into this emitter's values, which it does not
    // own. A copied emitter builds its own array rather than taking this one over.
    if (!xSizeValues[0]) xSizeValues = {xScaleValue.get(), spawnWidthValue.get(), xOffsetValue.get()};
    return xSizeValues;
}

std::array<RangedNumericValue*, 3>& ParticleEmitter::getYSizeValues() {
    if (!ySizeValues[0]) ySizeValues = {yScaleValue.get(), spawnHeightValue.get(), yOffsetValue.get()};
    return ySizeValues;
}

std::array<RangedNumericValue*, 3>& ParticleEmitter::getMotionValues() {
    if (!motionValues[0]) motionValues = {velocityValue.get(), windValue.get(), gravityValue.get()};
    return motionValues;
}

void ParticleEmitter::scaleSize(float scale) {
    if (scale == 1.0f) return;
    scaleSize(scale, scale);
}

// Multiplies the stored numbers in place, so calls add up: 2 and then 0.5 lead back to the start.
// Particles already in flight keep the numbers they were born with.
void ParticleEmitter::scaleSize(float scaleX, float scaleY) {
    if (scaleX == 1.0f && scaleY == 1.0f) return;
    for (RangedNumericValue* value : getXSizeValues()) value->scale(scaleX);
    for (RangedNumericValue* value : getYSizeValues()) value->scale(scaleY);
}

void ParticleEmitter::scaleMotion(float scale) {
    if (scale == 1.0f) return;
    for (RangedNumericValue* value : getMotionValues()) value->scale(scale);
}

void ParticleEmitter::matchSize(ParticleEmitter& other) {
    matchXSize(other);
    matchYSize(other);
}

// Pairs the arrays by index: size, spawn extent and offset. set() copies numbers and curves but
// not the active flags, so a value switched off here stays off.
void ParticleEmitter::matchXSize(ParticleEmitter& other) {
    auto& mine = getXSizeValues();
    auto& theirs = other.getXSizeValues();
    for (size_t i = 0; i < mine.size(); i++) mine[i]->set(*theirs[i]);
}

void ParticleEmitter::matchYSize(ParticleEmitter& other) {
    auto& mine = getYSizeValues();
    auto& theirs = other.getYSizeValues();
    for (size_t i = 0; i < mine.size(); i++) mine[i]->set(*theirs[i]);
}

// The same pairing for velocity, wind and gravity, again without touching the active flags.
void ParticleEmitter::matchMotion(ParticleEmitter& other) {
    auto& mine = getMotionValues();
    auto& theirs = other.getMotionValues();
    for (size_t i = 0; i < mine.size(); i++) mine[i]->set(*theirs[i]);
}

// The order of the blocks is the format. load() skips the headings without looking at them, except
// the one before the x scale.
void ParticleEmitter::save(data::Writer& output) {
    writeLine(output, name);
    writeLine(output, u"- Delay -");
    delayValue->save(output);
    writeLine(output, u"- Duration - ");
    durationValue->save(output);
    writeLine(output, u"- Count - ");
    writeLine(output, String(u"min: ") + emitterText(minParticleCount));
    writeLine(output, String(u"max: ") + emitterText(maxParticleCount));
    writeLine(output, u"- Emission - ");
    emissionValue->save(output);
    writeLine(output, u"- Life - ");
    lifeValue->save(output);
    writeLine(output, u"- Life Offset - ");
    lifeOffsetValue->save(output);
    writeLine(output, u"- X Offset - ");
    xOffsetValue->save(output);
    writeLine(output, u"- Y Offset - ");
    yOffsetValue->save(output);
    writeLine(output, u"- Spawn Shape - ");
    spawnShapeValue->save(output);
    writeLine(output, u"- Spawn Width - ");
    spawnWidthValue->save(output);
    writeLine(output, u"- Spawn Height - ");
    spawnHeightValue->save(output);
    writeLine(output, u"- X Scale - ");
    xScaleValue->save(output);
    writeLine(output, u"- Y Scale - ");
    yScaleValue->save(output);
    writeLine(output, u"- Velocity - ");
    velocityValue->save(output);
    writeLine(output, u"- Angle - ");
    angleValue->save(output);
    writeLine(output, u"- Rotation - ");
    rotationValue->save(output);
    writeLine(output, u"- Wind - ");
    windValue->save(output);
    writeLine(output, u"- Gravity - ");
    gravityValue->save(output);
    writeLine(output, u"- Tint - ");
    tintValue->save(output);
    writeLine(output, u"- Transparency - ");
    transparencyValue->save(output);
    writeLine(output, u"- Options - ");
    writeLine(output, String(u"attached: ") + emitterText(attached));
    writeLine(output, String(u"continuous: ") + emitterText(continuous));
    writeLine(output, String(u"aligned: ") + emitterText(aligned));
    writeLine(output, String(u"additive: ") + emitterText(additive));
    writeLine(output, String(u"behind: ") + emitterText(behind));
    writeLine(output, String(u"premultipliedAlpha: ") + emitterText(premultipliedAlpha));
    writeLine(output, String(u"spriteMode: ") + spriteModeName(spriteMode));
    writeLine(output, u"- Image Paths -");
    for (int32_t i = 0; i < imagePaths->size; i++) writeLine(output, imagePaths->get(i));
    // The empty line closes the list of image paths; load() stops there, and the next emitter can
    // follow in the same stream.
    writeLine(output, String::empty());
}

namespace {
// End of input where a structural line is examined: not an input error, so the
// emitter reports it as a parse failure.
String requireLine(data::BufferedReader& reader) {
    String line = reader.readLine();
    if (line.isNull()) throw NullPointerError(u"unexpected end of input");
    return line;
}
}  // namespace

void ParticleEmitter::load(data::BufferedReader& reader) {
    // Read outside the try block, so the name is known for the error message that any later
    // failure may need.
    name = readString(reader, u"name");
    try {
        // This and the bare readLine() calls below each skip one heading line without checking its
        // text.
        reader.readLine();
        delayValue->load(reader);
        reader.readLine();
        durationValue->load(reader);
        reader.readLine();
        setMinParticleCount(readInt(reader, u"minParticleCount"));
        // The pool is allocated at once, so a file's count is bounded.
        const int32_t maxCount = readInt(reader, u"maxParticleCount");
        // Checked before the pool is made. A negative count passes this test and is turned down by
        // setMaxParticleCount().
        if (maxCount > MAX_PARTICLE_COUNT_IN_FILE)
            throw ArgumentError(utils::msg(u"Particle count too large: ", maxCount));
        setMaxParticleCount(maxCount);
        reader.readLine();
        emissionValue->load(reader);
        reader.readLine();
        lifeValue->load(reader);
        reader.readLine();
        lifeOffsetValue->load(reader);
        reader.readLine();
        xOffsetValue->load(reader);
        reader.readLine();
        yOffsetValue->load(reader);
        reader.readLine();
        spawnShapeValue->load(reader);
        reader.readLine();
        spawnWidthValue->load(reader);
        reader.readLine();
        spawnHeightValue->load(reader);
        // This heading decides the layout: "- Scale -" announces one size for both directions,
        // anything else separate x and y blocks. Trimming matters because save() ends most
        // headings with a blank.
        if (requireLine(reader).trim() == u"- Scale -") {
            xScaleValue->load(reader);
            // Switched off explicitly, as an emitter loaded a second time could still have its y
            // size active.
            yScaleValue->setActive(false);
        } else {
            xScaleValue->load(reader);
            reader.readLine();
            yScaleValue->load(reader);
        }
        reader.readLine();
        velocityValue->load(reader);
        reader.readLine();
        angleValue->load(reader);
        reader.readLine();
        rotationValue->load(reader);
        reader.readLine();
        windValue->load(reader);
        reader.readLine();
        gravityValue->load(reader);
        reader.readLine();
        tintValue->load(reader);
        reader.readLine();
        transparencyValue->load(reader);
        reader.readLine();
        attached = readBoolean(reader, u"attached");
        continuous = readBoolean(reader, u"continuous");
        aligned = readBoolean(reader, u"aligned");
        additive = readBoolean(reader, u"additive");
        behind = readBoolean(reader, u"behind");

        // The next two lines are optional, so each is looked at before it is used. When one is
        // absent, its setting keeps the value it had.
        String line = requireLine(reader);
        if (line.startsWith(u"premultipliedAlpha")) {
            premultipliedAlpha = readBoolean(line);
            line = requireLine(reader);
        }
        if (line.startsWith(u"spriteMode")) {
            spriteMode = spriteModeValueOf(readString(line));
            // Moves on to the image heading. Without a spriteMode line, the line in hand is that
            // heading already, so the loop below begins with the first path in both cases.
            line = reader.readLine();
        }

        auto paths = make<PathArray>();
        for (;;) {
            line = reader.readLine();
            // The end of the input serves as well as an empty line, so the last emitter of a file
            // needs no closing blank line.
            if (line.isNull() || line.isEmpty()) break;
            paths->add(line);
        }
        setImagePaths(paths);
    } catch (const IOException&) {
        // Input errors pass on unchanged, to stay distinct from contents that could not be
        // understood.
        throw;
    } catch (const std::exception&) {
        // Other failures, such as an unknown shape name or too large a count, are wrapped with the
        // emitter's name and keep the first error as their cause. Values loaded before the failure
        // stay in the emitter.
        throw RuvRuntimeException(String(u"Error parsing emitter: ") + name, std::current_exception());
    }
}

}  // namespace ruv::g2d
