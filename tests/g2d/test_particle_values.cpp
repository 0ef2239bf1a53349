// Particle values: curve and gradient lookups, random draws against a twin generator,
// the text blocks each value writes and reads, the line readers, copying and scaling,
// and where each spawn shape places new particles.
#include "engine/data/Streams.h"
#include "engine/g2d/ParticleEmitter.h"
#include "engine/math/MathUtils.h"
#include "engine/math/RandomXS128.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace test_particle_values {

using namespace ruv;
using namespace ruv::g2d;
using math::MathUtils;

namespace {

// The storage length equals the number of values in the list, which matters below: a lookup takes
// its last point from the length of the timeline.
utils::Storage<float> floats(std::initializer_list<float> values) {
    utils::Storage<float> s(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (float v : values) s[i++] = v;
    return s;
}

// Each call writes to a fresh writer, so the text is one complete block. The parameter is not
// const because saving can change the value, as the test of a switched-off gradient below expects.
std::string saved(ParticleValue& value) {
    data::StringWriter out;
    value.save(out);
    return String(out.buffer()).toUtf8();
}

ParticleLineReader lines(const char* text) { return ParticleLineReader(String::fromUtf8(text)); }

// A reader that cannot push back, like a plain stream.
class UnmarkableReader : public ParticleLineReader {
public:
    using ParticleLineReader::ParticleLineReader;
    // The independent value has to read one line ahead and give it back if it is not its own.
    // Answering false here takes that way out, so loading must fail instead of swallowing the
    // line.
    bool markSupported() const override { return false; }
};

// The message of the input error that loading raises; null when none.
String ioMessage(ParticleValue& value, ParticleLineReader& reader) {
    // Only IOException is turned into a message. Number and argument errors pass through, so tests
    // for those call load directly. A load that succeeds gives a null string, which matches none
    // of the expected messages.
    try {
        value.load(reader);
    } catch (const IOException& e) {
        return e.getMessage();
    }
    return String();
}

}  // namespace

TEST(ParticleValues, CurveLookupInterpolatesExtrapolatesAtStartAndHoldsAtEnd) {
    ScaledNumericValue flat;
    // The default curve is constant, so even percents outside 0 to 1 give exactly 1.
    for (float p : {-1.0f, 0.0f, 0.3f, 1.0f, 5.0f}) EXPECT_EQ(flat.getScale(p), 1.0f) << p;

    ScaledNumericValue peak;
    peak.setTimeline(floats({0, 0.5f, 1}));
    peak.setScaling(floats({0, 1, 0}));
    const struct {
        float percent, expected;
    } cases[] = {{0.25f, 0.5f}, {0.5f, 1.0f}, {0.75f, 0.5f}, {1.0f, 0.0f}, {2.0f, 0.0f}, {-0.5f, -1.0f}, {0.0f, 0.0f}};
    // Between points the value is linear: 0.25 lies halfway from 0 to 0.5, giving 0.5. Before the
    // start the first segment is extended, so -0.5 gives 0 + 1 * (-0.5 / 0.5) = -1. At or past the
    // last point the last value is held, so 2.0 gives 0.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(peak.getScale(c.percent), c.expected) << c.percent;

    // The length of the timeline decides the last point, not the scaling's.
    peak.setScaling(floats({0, 1, 7, 99}));
    // The timeline still has three points, so its last index is 2 and the lookup returns
    // scaling[2] = 7. The extra 99 is out of reach.
    EXPECT_EQ(peak.getScale(3.0f), 7.0f);

    // Counts the file reader accepts but a lookup cannot use.
    ScaledNumericValue broken;
    // With no points at all there is no last point to hold, and the lookup raises an index error.
    broken.setTimeline(utils::Storage<float>());
    EXPECT_THROW(broken.getScale(0), IndexError);
    // Percent 0 falls in the segment from point 0 to point 1, and the default scaling is too short
    // to have a value for point 1.
    broken.setTimeline(floats({0, 1}));
    EXPECT_THROW(broken.getScale(0), IndexError);

    // The curves are built before the scope opens, so the count covers the lookups alone. Summing
    // the results keeps the calls from being dropped as unused.
    test::AllocScope scope;
    float sum = 0;
    for (int i = 0; i < 100; i++) sum += peak.getScale(static_cast<float>(i) / 100);
    EXPECT_EQ(scope.count(), 0);
    EXPECT_GT(sum, 0);
}

TEST(ParticleValues, GradientLookupSharesOneBuffer) {
    GradientColorValue one;
    one.setColors(floats({0.2f, 0.4f, 0.6f}));
    // With a single timeline point the percent plays no part, so even -3 returns the one colour.
    // The lookup fills three entries, and the fourth stays 0.
    auto a = one.getColor(-3);
    EXPECT_EQ(a[0], 0.2f);
    EXPECT_EQ(a[2], 0.6f);
    EXPECT_EQ(a[3], 0.0f);

    GradientColorValue ramp;
    // Colours are stored as three floats for each timeline point: black at 0, (1, 0.5, 0.25) at
    // 0.5 and green at 1. At 0.75 the last two are mixed in equal parts, so green is (0.5 + 1) / 2
    // = 0.75.
    ramp.setColors(floats({0, 0, 0, 1, 0.5f, 0.25f, 0, 1, 0}));
    ramp.setTimeline(floats({0, 0.5f, 1}));
    const struct {
        float percent, r, g, b;
    } cases[] = {{0.25f, 0.5f, 0.25f, 0.125f}, {0.5f, 1, 0.5f, 0.25f}, {0.75f, 0.5f, 0.75f, 0.125f}, {1.5f, 0, 1, 0}};
    for (const auto& c : cases) {
        auto color = ramp.getColor(c.percent);
        EXPECT_FLOAT_EQ(color[0], c.r) << c.percent;
        EXPECT_FLOAT_EQ(color[1], c.g) << c.percent;
        EXPECT_FLOAT_EQ(color[2], c.b) << c.percent;
    }
    GradientColorValue broken;
    // Two points need six floats, but the default gradient holds three, so mixing towards the
    // second point runs past the end.
    broken.setTimeline(floats({0, 1}));
    EXPECT_THROW(broken.getColor(0.5f), IndexError);

    // Both results are views of the same memory. A caller has to use or copy a colour before
    // asking the same value for the next one.
    auto first = ramp.getColor(0);
    auto second = ramp.getColor(1);
    EXPECT_EQ(first.data(), second.data());
    EXPECT_EQ(first[1], 1.0f);  // overwritten by the second call
}

TEST(ParticleValues, RandomDrawsFollowTheSharedGeneratorInOrder) {
    // The generator is global, so it is seeded here to bring it level with the twin. From then on
    // each draw may take exactly one float. A single extra draw anywhere would put the two out of
    // step for the rest of the loop.
    MathUtils::randomGenerator.setSeed(1234);
    math::RandomXS128 twin(1234);
    ScaledNumericValue value;
    value.setLow(-5, 15);
    value.setHigh(100, 101);
    for (int i = 0; i < 20; i++) {
        const float low = value.newLowValue();
        const float high = value.newHighValue();
        // The twin is read in the order of the calls above: first the float for low, then the one
        // for high. Swapping these lines would compare the wrong pairs.
        const float r1 = twin.nextFloat();
        const float r2 = twin.nextFloat();
        // A draw is min + (max - min) * r. For -5 to 15 that is -5 + 20 * r, and as r stays below
        // 1, the upper end 15 is not reached.
        EXPECT_EQ(low, -5 + 20 * r1);
        EXPECT_EQ(high, 100 + 1 * r2);
        EXPECT_GE(low, -5);
        EXPECT_LT(low, 15);
    }
}

TEST(ParticleValues, BlocksAreWrittenLineByLine) {
    const struct {
        const char* name;
        // The builder runs twice for each case, once for the value that is saved and once for the
        // value that reads the text back. It must return a new object each time.
        std::function<Ref<ParticleValue>()> build;
        const char* text;
    } cases[] = {
        {"inactive ranged", [] { return Ref<ParticleValue>(make<RangedNumericValue>()); }, "active: false\n"},
        {"always active ranged",
         [] {
             auto v = make<RangedNumericValue>();
             // An always active value has no "active" line, so its block starts directly with the
             // range, and reading must not expect that line either.
             v->setAlwaysActive(true);
             // Small and large floats are written with a capital E and at least one decimal, as in
             // 1.0E-4 and 2.0E7, while a plain 10 is written as 10.0.
             v->setLow(1.0e-4f, 2.0e7f);
             return Ref<ParticleValue>(v);
         },
         "lowMin: 1.0E-4\nlowMax: 2.0E7\n"},
        {"scaled with a curve",
         [] {
             auto v = make<ScaledNumericValue>();
             v->setActive(true);
             v->setHigh(10, 20);
             v->setScaling(floats({0, 1}));
             v->setTimeline(floats({0, 1}));
             return Ref<ParticleValue>(v);
         },
         "active: true\nlowMin: 0.0\nlowMax: 0.0\nhighMin: 10.0\nhighMax: 20.0\nrelative: false\nscalingCount: 2\n"
         "scaling0: 0.0\nscaling1: 1.0\ntimelineCount: 2\ntimeline0: 0.0\ntimeline1: 1.0\n"},
        {"inactive independent",
         [] {
             auto v = make<IndependentScaledNumericValue>();
             // The independent flag is written even when the value is inactive, whereas the ranges
             // and the curve are left out.
             v->setIndependent(true);
             return Ref<ParticleValue>(v);
         },
         "active: false\nindependent: true\n"},
        {"gradient", [] { return Ref<ParticleValue>(make<GradientColorValue>()); },
         "colorsCount: 3\ncolors0: 1.0\ncolors1: 1.0\ncolors2: 1.0\ntimelineCount: 1\ntimeline0: 0.0\n"},
        {"square",
         [] {
             auto v = make<SpawnShapeValue>();
             v->setActive(true);
             v->setShape(SpawnShape::square);
             // Edges is switched on to show that a square does not write it. Only the ellipse
             // block has the edges and side lines, and there side is written even though edges is
             // false.
             v->setEdges(true);
             return Ref<ParticleValue>(v);
         },
         "active: true\nshape: square\n"},
        {"ellipse",
         [] {
             auto v = make<SpawnShapeValue>();
             v->setActive(true);
             v->setShape(SpawnShape::ellipse);
             v->setSide(SpawnEllipseSide::bottom);
             return Ref<ParticleValue>(v);
         },
         "active: true\nshape: ellipse\nedges: false\nside: bottom\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto value = c.build();
        const std::string text = saved(*value);
        EXPECT_EQ(text, c.text);
        // A fresh value of the same kind reads the block back and writes it again.
        Ref<ParticleValue> copy = c.build();
        // Flipping the flag first proves that loading sets it from the text and does not just keep
        // what the builder left. Where the block has no "active" line, the flip must not alter the
        // saved text.
        copy->setActive(!copy->active);
        auto reader = lines(c.text);
        copy->load(reader);
        // A null line means the end of the text. Reading too much or too little would shift the
        // values that follow in a real emitter file, since they are found by their position alone.
        EXPECT_TRUE(reader.readLine().isNull()) << "read more lines than written";
        EXPECT_EQ(saved(*copy), c.text);
    }
}

TEST(ParticleValues, AlwaysActiveValueSwitchedOffIsSavedActive) {
    GradientColorValue tint;
    tint.setActive(false);
    EXPECT_TRUE(tint.isActive());
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // block opens with the colours and no "active" line.
    EXPECT_EQ(saved(tint).rfind("colorsCount", 0), 0u);
    EXPECT_TRUE(tint.active);
}

TEST(ParticleValues, LineReadersIgnoreKeysAndReportMissingValues) {
    RangedNumericValue value;
    // Lines count by position, not by key: the second becomes lowMin whatever it is called, and
    // the third, with no colon, is taken as a whole. "TRUE" shows that case does not matter.
    auto reader = lines("active: TRUE\nsomething else: 2.5\n-7.25\n");
    value.load(reader);
    EXPECT_TRUE(value.active);
    EXPECT_EQ(value.lowMin, 2.5f);
    EXPECT_EQ(value.lowMax, -7.25f);

    // Any word other than true, such as "yes", reads as false instead of raising an error. The
    // value is then inactive, so loading ends there without asking for a range.
    auto yes = lines("active: yes\n");
    value.load(yes);
    EXPECT_FALSE(value.active);

    // The first colon splits the line and later ones belong to the value. Blanks around the result
    // are trimmed.
    EXPECT_EQ(ParticleEmitter::readString(u"  key :  a: b  "), u"a: b");
    EXPECT_EQ(ParticleEmitter::readString(u"  whole  "), u"whole");

    // An active value goes on to read its range, so the text ending here is an error that names
    // the field it was waiting for.
    auto shortBlock = lines("active: true\n");
    EXPECT_EQ(ioMessage(value, shortBlock), u"Missing value: lowMin");
    auto notNumber = lines("active: true\nlowMin: 1,5\n");
    EXPECT_THROW(value.load(notNumber), NumberFormatError);

    SpawnShapeValue shape;
    // Without an "active" line in the block, the shape line is the first one read. A name that
    // matches no shape is an argument error, not an input error.
    shape.setAlwaysActive(true);
    auto badShape = lines("shape: circle\n");
    EXPECT_THROW(shape.load(badShape), ArgumentError);
}

TEST(ParticleValues, IndependentLineIsOptionalAndPushedBack) {
    // The second line stands for the header of the next section. It must come back from the reader
    // unchanged, including its trailing blank, or the section after this value would be lost.
    const char* block = "active: false\n- Next - \n";
    IndependentScaledNumericValue value;
    auto reader = lines(block);
    value.load(reader);
    EXPECT_FALSE(value.independent);
    EXPECT_EQ(reader.readLine(), u"- Next - ");

    auto withFlag = lines("active: false\nindependent: true\n");
    value.load(withFlag);
    EXPECT_TRUE(value.independent);

    // The line may be missing when another line follows, but the end of the text in its place
    // counts as a missing value.
    auto atEnd = lines("active: false\n");
    EXPECT_EQ(ioMessage(value, atEnd), u"Missing value: independent");

    UnmarkableReader plain(String::fromUtf8(block));
    EXPECT_TRUE(ioMessage(value, plain).contains(u"old invalid format"));
}

TEST(ParticleValues, SetCopiesRangesAndCurvesButNeverFlags) {
    ScaledNumericValue target;
    target.setActive(true);
    RangedNumericValue ranged;
    ranged.setLow(3, 4);
    target.setHigh(9);
    // The source has only a low range, so the target takes 3 to 4 and keeps its own high range of
    // 9.
    static_cast<RangedNumericValue&>(target).set(ranged);
    EXPECT_EQ(target.lowMin, 3);
    EXPECT_EQ(target.highMin, 9);

    ScaledNumericValue source;
    source.setLow(1, 2);
    source.setHigh(5, 6);
    source.setRelative(true);
    source.setScaling(floats({0.5f, 0.25f}));
    source.setTimeline(floats({0, 1}));
    const utils::Storage<float> sameLength = target.timeline;
    // Through the ranged slot, as the emitter matches its size groups.
    static_cast<RangedNumericValue&>(target).set(static_cast<const RangedNumericValue&>(source));
    // Both sides are seen as ranged values in the call, yet the high range, the relative flag and
    // the curve arrive too. The copy therefore goes by the actual type of the objects.
    EXPECT_EQ(target.lowMax, 2);
    EXPECT_EQ(target.highMax, 6);
    EXPECT_TRUE(target.relative);
    EXPECT_EQ(target.getScale(1), 0.25f);
    // The curve gives the source's last value, 0.25, but lies in a storage of the target's own, so
    // the two are not tied together.
    EXPECT_FALSE(target.scaling == source.scaling);
    // The source was left inactive, and the target stays active: switching a value on or off is
    // not part of copying it.
    EXPECT_TRUE(target.active);
    EXPECT_FALSE(target.alwaysActive);
    (void)sameLength;

    IndependentScaledNumericValue independent;
    IndependentScaledNumericValue flagged;
    flagged.setIndependent(true);
    static_cast<RangedNumericValue&>(independent).set(static_cast<const RangedNumericValue&>(flagged));
    // Unlike active and alwaysActive, the independent flag does travel with the copy.
    EXPECT_TRUE(independent.independent);

    ScaledNumericValue scaled;
    scaled.setLow(1, 2);
    scaled.setHigh(3, 4);
    // Scaling through the base type must still reach the high range: 2 becomes 4 and 3 becomes 6.
    // The curve is a factor on those ranges, so it stays at 1; scaling it as well would count the
    // factor twice.
    static_cast<RangedNumericValue&>(scaled).scale(2);
    EXPECT_EQ(scaled.lowMax, 4);
    EXPECT_EQ(scaled.highMin, 6);
    EXPECT_EQ(scaled.getScale(0), 1.0f);
    RangedNumericValue plain;
    plain.setLow(1, 2);
    plain.scale(2);
    EXPECT_EQ(plain.lowMax, 4);
}

// --- spawn shapes, through a real emitter ---

namespace {

// Makes the particle list public, so the test can look at each particle's position and angle.
class SpawnEmitter : public ParticleEmitter {
public:
    using ParticleEmitter::particles;
};

// An emitter of `count` particles from a 2 x 2 sprite at (10, 20), with no motion.
Ref<SpawnEmitter> spawner(SpawnShape shape, float width, float height, int32_t count) {
    // The emitter is returned before it is started. Edges and side are still to be set by the
    // test, which must do so before particles are added, because that is when they are placed.
    auto emitter = make<SpawnEmitter>();
    emitter->setMaxParticleCount(count);
    auto sprite = make<Sprite>();
    sprite->setSize(2, 2);
    emitter->setSprites(make<ParticleEmitter::SpriteArray>(std::initializer_list<Ref<Sprite>>{sprite}));
    emitter->getDuration().setLow(1000);
    emitter->getLife().setLow(1000);
    emitter->getXScale().setLow(2);
    emitter->getTransparency().setLow(1);
    emitter->getSpawnShape().setShape(shape);
    // Not relative: the high range is the size the curve reaches, so both ends match.
    emitter->getSpawnWidth().setLow(width);
    emitter->getSpawnWidth().setHigh(width);
    emitter->getSpawnHeight().setLow(height);
    emitter->getSpawnHeight().setHigh(height);
    emitter->setPosition(10, 20);
    return emitter;
}

}  // namespace

TEST(ParticleValues, SpawnShapesPlaceParticles) {
    // A fixed seed makes every run place the particles alike, so the spread check at the end
    // cannot fail by chance.
    MathUtils::randomGenerator.setSeed(99);
    const struct {
        const char* name;
        SpawnShape shape;
        bool edges;
        SpawnEllipseSide side;
        float width, height;
        // Takes the offset of a particle's centre from the emitter and the particle's angle.
        // Rectangles and ellipses are centred on the emitter, so a width of 10 allows 5 to each
        // side, while a line starts at the emitter and runs one way.
        std::function<bool(float dx, float dy, float angle)> inside;
    } cases[] = {
        {"point", SpawnShape::point, false, SpawnEllipseSide::both, 50, 50,
         [](float dx, float dy, float) { return dx == 0 && dy == 0; }},
        {"square", SpawnShape::square, false, SpawnEllipseSide::both, 10, 4,
         [](float dx, float dy, float) { return std::abs(dx) <= 5 && std::abs(dy) <= 2; }},
        {"vertical line", SpawnShape::line, false, SpawnEllipseSide::both, 0, 10,
         [](float dx, float dy, float) { return dx == 0 && dy >= 0 && dy < 10; }},
        {"sloped line", SpawnShape::line, false, SpawnEllipseSide::both, 10, 5,
         [](float dx, float dy, float) { return dx >= 0 && dx < 10 && std::abs(dy - dx * 0.5f) < 1e-4f; }},
        {"flat ellipse", SpawnShape::ellipse, false, SpawnEllipseSide::both, 0, 10,
         [](float dx, float dy, float) { return dx == 0 && dy == 0; }},
        {"filled ellipse", SpawnShape::ellipse, false, SpawnEllipseSide::both, 10, 4,
         [](float dx, float dy, float) { return (dx / 5) * (dx / 5) + (dy / 2) * (dy / 2) <= 1.0001f; }},
        {"edge top", SpawnShape::ellipse, true, SpawnEllipseSide::top, 10, 4,
         [](float dx, float dy, float a) {
             // On the edge, (dx / 5)^2 + (dy / 2)^2 must be 1, with a small tolerance for
             // rounding. The top side uses angles from above -179 up to 0, the bottom side from 0
             // to below 179.
             return a > -179 && a <= 0 && std::abs((dx / 5) * (dx / 5) + (dy / 2) * (dy / 2) - 1) < 0.01f;
         }},
        {"edge bottom", SpawnShape::ellipse, true, SpawnEllipseSide::bottom, 10, 4,
         [](float, float dy, float a) { return a >= 0 && a < 179 && dy >= -0.01f; }},
        {"edge both", SpawnShape::ellipse, true, SpawnEllipseSide::both, 10, 4,
         [](float, float, float a) { return a >= 0 && a < 360; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto emitter = spawner(c.shape, c.width, c.height, 200);
        emitter->getSpawnShape().setEdges(c.edges);
        emitter->getSpawnShape().setSide(c.side);
        emitter->start();
        // The request equals the maximum count, so every particle in the list is active and the
        // loop below reads no unused ones.
        emitter->addParticles(200);
        ASSERT_EQ(emitter->getActiveCount(), 200);
        float minDx = 1e9f, maxDx = -1e9f;
        for (auto& p : emitter->particles) {
            // A particle's x and y mark the corner of its 2 x 2 sprite, so adding 1 gives the
            // centre. A particle at x = 9 is therefore at 9 + 1 - 10 = 0, right on the emitter.
            const float dx = p->getX() + 1 - 10, dy = p->getY() + 1 - 20;
            ASSERT_TRUE(c.inside(dx, dy, p->angle)) << dx << ", " << dy << " angle " << p->angle;
            minDx = std::min(minDx, dx);
            maxDx = std::max(maxDx, dx);
        }
        // Spread over the shape, not stuck at one spot.
        if (c.width > 0 && c.shape != SpawnShape::point) {
            // With a width of 10 the outermost particles must lie more than 5 apart. Shapes of
            // zero width and the point are left out, since all their x offsets are 0.
            EXPECT_GT(maxDx - minDx, c.width * 0.5f);
        }
    }
}

// A count read from a file is only a promise: the values grow with the lines that are
// there, so a huge count over a short block is a missing value, never an allocation.
TEST(ParticleValues, CountsAreBackedByLines) {
    // These lines satisfy everything that is read before the curve, so that any error in the cases
    // must come from the counts.
    const char* head = "active: true\nlowMin: 0\nlowMax: 0\nhighMin: 1\nhighMax: 1\nrelative: false\n";
    const struct {
        const char* block;
        const char16_t* message;
    } scaled[] = {
        {"scalingCount: 2147483647\nscaling0: 1\n", u"Missing value: scaling1"},
        {"scalingCount: 1\nscaling0: 1\ntimelineCount: 2000000000\n", u"Missing value: timeline0"},
    };
    for (const auto& c : scaled) {
        ScaledNumericValue value;
        auto reader = lines((std::string(head) + c.block).c_str());
        // One line backs the first count, so reading fails at index 1. No line backs the second,
        // so it fails at index 0.
        EXPECT_EQ(ioMessage(value, reader), c.message) << c.block;
    }
    GradientColorValue gradient;
    auto colours = lines("colorsCount: 2147483647\ncolors0: 1\n");
    EXPECT_EQ(ioMessage(gradient, colours), u"Missing value: colors1");

    ScaledNumericValue negative;
    // A negative count is rejected as an argument error, before any line for it is looked for.
    auto below = lines((std::string(head) + "scalingCount: -1\n").c_str());
    EXPECT_THROW(negative.load(below), ArgumentError);

    ScaledNumericValue exact;
    auto two = lines((std::string(head) + "scalingCount: 2\nscaling0: 1\nscaling1: 0.5\ntimelineCount: 2\n"
                                          "timeline0: 0\ntimeline1: 1\n")
                         .c_str());
    exact.load(two);
    // The finished storage must be exactly as long as the count. Spare room left over from growing
    // would be taken for extra curve points, because lookups go by length.
    ASSERT_EQ(exact.getScaling().length(), 2);
    EXPECT_EQ(exact.getScaling()[1], 0.5f);
    EXPECT_EQ(exact.getTimeline()[1], 1.0f);
}

}  // namespace test_particle_values
