// Particle emitters and effects: the effect file read and written back byte for byte,
// old and broken files, the emitter's millisecond clock over fake time steps (counts,
// durations, continuous runs, attachment, life offsets, colours), effect scaling, and
// real draws through a sprite batch with images loaded from a folder.
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/data/Streams.h"
#include "engine/g2d/ParticleEffect.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/math/MathUtils.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace test_particle_effect {

using namespace ruv;
using namespace ruv::g2d;
using backend::FileHandle;
using backend::GL20;
using math::MathUtils;

namespace {

// The root comes from an environment variable so the tests can run from any directory; when it is
// unset the path is relative to the current directory.
std::string dataPath(const char* name) {
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/data/g2d/particles/" + name;
}
Ref<FileHandle> dataFile(const char* name) { return make<FileHandle>(String::fromUtf8(dataPath(name))); }
// Binary mode stops newline translation, which the byte-for-byte comparison depends on. A file
// that can't be opened gives an empty string rather than an error.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
Ref<FileHandle> tempFile(const char* name, const std::string& content) {
    const std::string path = ::testing::TempDir() + name;
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // content is on disk before anyone opens the handle. A second call with the same name
    // overwrites the file.
    std::ofstream(path, std::ios::binary) << content;
    return make<FileHandle>(String::fromUtf8(path));
}
// Saves into memory and converts to UTF-8, so the result compares directly with the bytes from
// readAll.
std::string saved(ParticleEffect& effect) {
    data::StringWriter out;
    effect.save(out);
    return String(out.buffer()).toUtf8();
}

// Opens the clock and the pool to the tests.
class OpenEmitter : public ParticleEmitter {
public:
    using ParticleEmitter::accumulator;
    using ParticleEmitter::duration;
    using ParticleEmitter::durationTimer;
    using ParticleEmitter::particles;
};

Ref<Sprite> blankSprite(float size) {
    auto sprite = make<Sprite>();
    sprite->setSize(size, size);
    return sprite;
}

// No texture, so no GL: a 2 x 2 sprite, runs of 1 s, lives of 1 s, no emission.
Ref<OpenEmitter> emitter(int32_t maxCount) {
    // The object really is an OpenEmitter, which is what lets the drawing test cast an emitter
    // taken out of an effect back to this type.
    auto e = make<OpenEmitter>();
    e->setMaxParticleCount(maxCount);
    e->setSprites(make<ParticleEmitter::SpriteArray>(std::initializer_list<Ref<Sprite>>{blankSprite(2)}));
    e->getDuration().setLow(1000);
    e->getLife().setLow(1000);
    e->getLife().setHigh(1000);
    e->getXScale().setLow(2);
    e->getXScale().setHigh(2);
    e->getTransparency().setLow(1);
    e->getTransparency().setHigh(1);
    return e;
}
void rate(ParticleEmitter& e, float perSecond) {
    e.getEmission().setLow(perSecond);
    // A relative high value is added to the low one. With a high of 0 the rate therefore stays at
    // perSecond for the whole run, instead of moving towards 0.
    e.getEmission().setHigh(0);
    e.getEmission().setRelative(true);
}
// Whole milliseconds, one update each.
void run(ParticleEmitter& e, int ms) {
    // 0.001f times 1000 rounds to exactly 1 as a float, so each call advances the clock by one
    // whole millisecond and leaves no fraction behind.
    for (int i = 0; i < ms; i++) e.update(0.001f);
}

}  // namespace

TEST(ParticleEffectFile, SavedFileReadsBackByteForByte) {
    ParticleEffect effect;
    effect.loadEmitters(dataFile("two.p"));
    // ASSERT rather than EXPECT: the test must stop here if the count is wrong, because the code
    // below indexes into the emitters.
    ASSERT_EQ(effect.getEmitters().size, 2);
    EXPECT_EQ(saved(effect), readAll(dataPath("two.p")));

    auto& flame = *effect.findEmitter(u"Flame");
    EXPECT_EQ(flame.getMaxParticleCount(), 50);
    EXPECT_EQ(flame.getSpawnShape().getSide(), SpawnEllipseSide::top);
    EXPECT_EQ(flame.getSpriteMode(), SpriteMode::random);
    // Index 1 is the green channel of the tint halfway through a life; the scale on the next line
    // is read from its timeline at three quarters.
    EXPECT_FLOAT_EQ(flame.getTint().getColor(0.5f)[1], 0.35f);
    EXPECT_FLOAT_EQ(flame.getXScale().getScale(0.75f), 0.625f);
    EXPECT_EQ(flame.getImagePaths()->get(0), u"/home/artist/particles/dot.png");
    auto& smoke = *effect.getEmitters().get(1);
    EXPECT_EQ(smoke.getName(), u"Smoke");
    EXPECT_TRUE(smoke.getLife().isIndependent());
    EXPECT_TRUE(smoke.isPremultipliedAlpha());
    EXPECT_FLOAT_EQ(smoke.getGravity().getLowMin(), -9.8f);
    // Names match by exact case: "Flame" is found above, "flame" is not.
    EXPECT_FALSE(effect.findEmitter(u"flame"));

    // A copy writes the same file.
    ParticleEffect copy(effect);
    EXPECT_EQ(saved(copy), saved(effect));
    // The copy holds emitter objects of its own, so changing an emitter in one effect leaves the
    // other effect's emitter alone.
    EXPECT_NE(copy.getEmitters().get(0).get(), effect.getEmitters().get(0).get());
}

TEST(ParticleEffectFile, OldFormatLoadsWithDefaults) {
    ParticleEffect effect;
    effect.loadEmitters(dataFile("old.p"));
    ASSERT_EQ(effect.getEmitters().size, 1);
    auto& e = *effect.getEmitters().get(0);
    EXPECT_EQ(e.getName(), u"Old Smoke");
    EXPECT_FALSE(e.getYScale().isActive());
    EXPECT_EQ(e.getXScale().getLowMin(), 2.0f);
    EXPECT_TRUE(e.getVelocity().isActive() == false);
    EXPECT_FALSE(e.getLife().isIndependent());
    EXPECT_FALSE(e.isPremultipliedAlpha());
    EXPECT_EQ(e.getSpriteMode(), SpriteMode::single);
    ASSERT_EQ(e.getImagePaths()->size, 1);
    // Only the last part of the stored path counts, because the folders belong to the machine the
    // effect was made on.
    EXPECT_EQ(ParticleEffect::imageFileName(e.getImagePaths()->get(0)), u"dot.png");
}

TEST(ParticleEffectFile, BrokenFilesReportWhere) {
    const std::string good = readAll(dataPath("two.p"));
    // One more empty line at the end starts a block without a name.
    auto extra = tempFile("extra.p", good + "\n");
    ParticleEffect effect;
    try {
        effect.loadEmitters(extra);
        FAIL() << "no error";
    } catch (const RuvRuntimeException& e) {
        EXPECT_EQ(e.getMessage(), String(u"Error loading effect: ") + extra->path());
        try {
            // The cause is kept as an exception pointer, so throwing it again is the way to get at
            // its type and message. A cause of another type would leave the test body and be
            // reported by gtest as a failure.
            std::rethrow_exception(e.getCause());
        } catch (const IOException& cause) {
            EXPECT_EQ(cause.getMessage(), u"Missing value: name");
        }
    }
    EXPECT_EQ(effect.getEmitters().size, 2);  // read before the failure

    std::string bad = good;
    // "max: 50" is 7 characters long, and "5x" begins like a number but is not one. The error must
    // name the emitter whose block failed, here Flame.
    bad.replace(bad.find("max: 50"), 7, "max: 5x");
    try {
        effect.loadEmitters(tempFile("bad.p", bad));
        FAIL() << "no error";
    } catch (const RuvRuntimeException& e) {
        EXPECT_EQ(e.getMessage(), u"Error parsing emitter: Flame");
    }

    // The line between blocks is skipped whatever it holds.
    std::string between = good;
    // Of the three newlines, the first ends the last line of Flame's block and the other two are
    // empty lines. The replacement keeps the first empty line and puts text on the second, so the
    // number of lines stays the same and only the content of the skipped line changes.
    between.replace(between.find("\n\n\nSmoke"), 3, "\n\nanything\n");
    effect.loadEmitters(tempFile("between.p", between));
    EXPECT_EQ(effect.getEmitters().get(1)->getName(), u"Smoke");
}

// The pool is allocated when the file is read: a file's "max:" is bounded.
TEST(ParticleEffectFile, PoolSizeFromAFileIsBounded) {
    const std::string good = readAll(dataPath("two.p"));
    // 2147483647 still fits an int32_t, so it is the bound that rejects it and not the number
    // parsing. 65537 is one above the largest count accepted.
    for (const char* max : {"2147483647", "65537"}) {
        std::string huge = good;
        huge.replace(huge.find("max: 50"), 7, std::string("max: ") + max);
        ParticleEffect effect;
        try {
            effect.loadEmitters(tempFile("huge.p", huge));
            FAIL() << "no error";
        } catch (const RuvRuntimeException& e) {
            EXPECT_EQ(e.getMessage(), u"Error parsing emitter: Flame");
            try {
                std::rethrow_exception(e.getCause());
            } catch (const ArgumentError& cause) {
                EXPECT_EQ(cause.getMessage(), String(u"Particle count too large: ") + String(max));
            }
        }
    }
    // The limit itself is allowed: 65536 loads, one more fails.
    std::string atLimit = good;
    atLimit.replace(atLimit.find("max: 50"), 7, "max: 65536");
    ParticleEffect effect;
    effect.loadEmitters(tempFile("limit.p", atLimit));
    EXPECT_EQ(effect.getEmitters().get(0)->getMaxParticleCount(), 65536);
}

TEST(ParticleEmitterClock, FractionsOfAMillisecondCarry) {
    auto e = emitter(10);
    e->start();
    EXPECT_EQ(e->durationTimer, -1.0f);  // the constructor's 1 ms run subtracted
    // Time arrives in seconds: each call adds 0.4 ms. After two calls 0.8 ms is waiting, which is
    // less than a whole millisecond, so nothing happens. The third makes 1.2: one millisecond is
    // spent, the first particle appears, and 0.2 stays in the accumulator.
    e->update(0.0004f);
    e->update(0.0004f);
    EXPECT_EQ(e->getActiveCount(), 0);
    e->update(0.0004f);
    EXPECT_EQ(e->getActiveCount(), 1);
    EXPECT_NEAR(e->accumulator, 0.2f, 1e-3f);

    // Unlike start(), which left the timer at -1 above, reset() puts it at 0, and it also drops
    // the live particles.
    e->reset();
    EXPECT_EQ(e->durationTimer, 0.0f);
    EXPECT_EQ(e->getActiveCount(), 0);
}

TEST(ParticleEmitterClock, EmissionCountsOverTime) {
    // The first particle comes on the first step, outside the rate. At 10 per second another
    // follows every 100 ms, so 300 ms gives 1 + 3 = 4. At 1000 per second 50 ms would give far
    // more, but the pool holds 4.
    const struct {
        const char* name;
        float perSecond;
        int32_t min, max, ms, expected;
    } cases[] = {
        {"first particle at once", 10, 0, 100, 1, 1},
        {"one per 100 ms", 10, 0, 100, 99, 1},
        {"second at 100 ms", 10, 0, 100, 100, 2},
        {"fourth at 300 ms", 10, 0, 100, 300, 4},
        {"capped by the pool", 1000, 0, 4, 50, 4},
        {"rate 0: first only", 0, 0, 10, 500, 1},
        {"minimum kept", 0, 3, 10, 50, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = emitter(c.max);
        rate(*e, c.perSecond);
        e->setMinParticleCount(c.min);
        // Lives of 10 s outlast the longest case of 500 ms, so no particle dies and the live count
        // equals the number emitted.
        e->getLife().setLow(10000);
        e->getLife().setHigh(10000);
        e->start();
        run(*e, c.ms);
        EXPECT_EQ(e->getActiveCount(), c.expected);
    }
    // A whole step's worth at once fills only the free slots.
    auto e = emitter(4);
    rate(*e, 1000);
    e->start();
    // Ten milliseconds at 1000 per second ask for 10 particles besides the first, yet the pool has
    // only 4 slots. The surplus must be dropped, not written past the end of the pool.
    e->update(0.010f);
    EXPECT_EQ(e->getActiveCount(), 4);
}

TEST(ParticleEmitterClock, RunsEndAndComplete) {
    auto once = emitter(10);
    once->setMinParticleCount(3);
    // Lives of 50 ms are much shorter than the 1 s run, so particles die many times over and the
    // minimum of 3 has to be filled again and again.
    once->getLife().setLow(50);
    once->getLife().setHigh(50);
    once->start();
    run(*once, 880);
    EXPECT_EQ(once->getActiveCount(), 3);  // topped up while the run lasts
    EXPECT_FALSE(once->isComplete());
    // The timer starts at -1, so 880 + 121 = 1001 steps bring it to exactly 1000, the duration.
    run(*once, 121);
    EXPECT_GE(once->durationTimer, once->duration);
    EXPECT_FALSE(once->isComplete());  // particles still alive
    // 60 ms is longer than a life of 50 ms, so the last particles die, and with the run over
    // nothing replaces them. Completion needs both: the run finished and no particle alive.
    run(*once, 60);
    EXPECT_EQ(once->getActiveCount(), 0);
    EXPECT_TRUE(once->isComplete());

    auto looping = emitter(10);
    looping->setContinuous(true);
    looping->start();
    run(*looping, 3500);
    EXPECT_FALSE(looping->isComplete());
    // Three runs of 1000 ms fit into 3500 ms, which leaves the timer near 500 in the fourth.
    EXPECT_NEAR(looping->durationTimer, 496, 5);  // later runs keep the overrun
    // This does not stop the emitter at once: the current run is played out first. About 500 ms of
    // it remain, so 1100 ms is enough.
    looping->allowCompletion();
    run(*looping, 1100);
    EXPECT_TRUE(looping->isComplete());
}

TEST(ParticleEmitterClock, AttachedParticlesFollowTheEmitter) {
    for (bool attached : {false, true}) {
        auto e = emitter(4);
        e->setAttached(attached);
        e->start();
        run(*e, 1);
        const float x0 = e->particles[0]->getX();
        e->setPosition(5, 0);
        // No update runs between the move and this check: setPosition itself shifts the live
        // particles when they are attached, by the 5 units the emitter moved.
        EXPECT_EQ(e->particles[0]->getX(), attached ? x0 + 5 : x0);
    }
}

TEST(ParticleEmitterClock, LifeOffsetAgesNewParticles) {
    // The offset is taken off a life of 1000: 500 leaves 500, and 0 leaves all of it. An offset of
    // 2000 is longer than the life and is cut back so that the particle is born with 1 ms left,
    // never with zero or less.
    const struct {
        float offset;
        int32_t expectedLife;
    } cases[] = {{500, 500}, {2000, 1}, {0, 1000}};
    for (const auto& c : cases) {
        auto e = emitter(4);
        e->getLifeOffset().setActive(true);
        e->getLifeOffset().setLow(c.offset);
        e->getLifeOffset().setHigh(c.offset);
        e->start();
        // Added directly, without a clock step, so currentLife shows the effect of the offset
        // alone.
        e->addParticle();
        EXPECT_EQ(e->particles[0]->currentLife, c.expectedLife) << c.offset;
    }
}

TEST(ParticleEmitterClock, ColoursAlignmentAndFrames) {
    // Premultiplied and additive: channels times alpha, alpha sent as 0.
    auto e = emitter(4);
    e->getTransparency().setLow(0.5f);
    e->getTransparency().setHigh(0.5f);
    e->setPremultipliedAlpha(true);
    e->start();
    run(*e, 1);
    const auto& c = e->particles[0]->getColor();
    // White times an alpha of 0.5 gives 0.5. With premultiplied blending the background is
    // weighted by one minus the source alpha, so an alpha of 0 keeps all of it and the colour is
    // added on top.
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_EQ(c.a, 0.0f);

    // Aligned with a constant direction: rotation follows the direction of motion.
    auto moving = emitter(4);
    moving->setAligned(true);
    moving->getVelocity().setActive(true);
    moving->getVelocity().setLow(100);
    moving->getVelocity().setHigh(100);
    moving->getAngle().setActive(true);
    moving->getAngle().setLow(30);
    moving->getAngle().setHigh(30);
    moving->start();
    run(*moving, 2);
    EXPECT_EQ(moving->particles[0]->getRotation(), 30.0f);
    // 100 units per second is 0.1 per millisecond, and two updates move the particle 0.2 along 30
    // degrees, about 0.173 in x. getX() is the left edge of a sprite 2 wide centred on the
    // particle, hence the + 1.
    EXPECT_NEAR(moving->particles[0]->getX() + 1, 2 * 0.1f * MathUtils::cosDeg(30), 1e-4f);

    // A hand-made emitter has its pool of 4 but no sprites yet.
    auto none = make<ParticleEmitter>();
    EXPECT_EQ(none->getMaxParticleCount(), 4);
    // Updating without sprites must not throw; asking for the pool to be filled does, since each
    // particle is built from a sprite.
    none->update(0.5f);
    EXPECT_THROW(none->preAllocateParticles(), StateError);
}

TEST(ParticleEffectScaling, ScaleThenResetRestores) {
    ParticleEffect effect;
    // An effect with no emitters counts as complete.
    EXPECT_TRUE(effect.isComplete());
    effect.loadEmitters(dataFile("two.p"));
    const std::string before = saved(effect);
    // The two scalings accumulate. The second call gives size and motion separate factors, which
    // is why the checks below look at a size, a velocity and an offset.
    effect.scaleEffect(2);
    effect.scaleEffect(2, 4);
    auto& flame = *effect.getEmitters().get(0);
    EXPECT_EQ(flame.getXScale().getHighMax(), 32.0f);
    EXPECT_EQ(flame.getVelocity().getHighMax(), 480.0f);
    EXPECT_EQ(flame.getYOffsetValue().getLowMax(), 10.0f);
    // With false the emitters are reset but the scaling stays; the plain reset() below undoes both
    // calls together.
    effect.reset(false);
    EXPECT_EQ(flame.getXScale().getHighMax(), 32.0f);
    effect.reset();
    EXPECT_EQ(saved(effect), before);  // powers of two come back exactly
    effect.scaleEffect(1);
    EXPECT_EQ(saved(effect), before);

    // Setting a duration also switches off continuous mode in each emitter; otherwise the effect
    // would start over instead of ending after 250 ms.
    effect.setDuration(250);
    for (int32_t i = 0; i < effect.getEmitters().size; i++) EXPECT_FALSE(effect.getEmitters().get(i)->isContinuous());
}

// --- real draws ---

namespace {

class ParticleDrawTest : public ::testing::Test {
public:
    // One GL environment serves all tests of the suite. Textures and batches are created through
    // it, so it has to exist before the first of them and is deleted after the last test.
    static void SetUpTestSuite() { gl = new test::TextureGL(); }
    static void TearDownTestSuite() {
        delete gl;
        gl = nullptr;
    }
    static void clear(float r, float g, float b) {
        gl->gl().glClearColor(r, g, b, 1);
        gl->gl().glClear(GL20::GL_COLOR_BUFFER_BIT);
    }
    static test::TextureGL* gl;
};
test::TextureGL* ParticleDrawTest::gl = nullptr;

// A white sprite of size x size texels over a texture of its own.
Ref<Sprite> textured(int32_t size) {
    auto pixmap = make<graphics::Pixmap>(size, size, graphics::Pixmap::Format::RGBA8888);
    pixmap->setColor(graphics::Color::WHITE);
    pixmap->fill();
    auto sprite = make<Sprite>(make<graphics::Texture>(pixmap));
    // The texture has taken its pixels by now, so the pixmap can be released. The texture itself
    // is left to the caller, and disposing the sprite's texture is the caller's job.
    pixmap->dispose();
    return sprite;
}

}  // namespace

TEST_F(ParticleDrawTest, ImagesFromAFolderShareTexturesAndDraw) {
    ParticleEffect effect;
    // Both separators and two different folders: each path comes down to dot.png, which is then
    // looked up in the folder passed to loadEmitterImages.
    for (const char16_t* path : {u"C:\\effects\\dot.png", u"/elsewhere/dot.png"}) {
        auto e = emitter(4);
        e->setImagePaths(make<ParticleEmitter::PathArray>(std::initializer_list<String>{path}));
        effect.getEmitters().add(e);
    }
    effect.loadEmitterImages(dataFile(""));
    auto& first = *effect.getEmitters().get(0)->getSprites();
    auto& second = *effect.getEmitters().get(1)->getSprites();
    ASSERT_EQ(first.size, 1);
    // Both emitters hold the very same sprite object, so one image file is loaded once for the
    // whole effect.
    EXPECT_EQ(first.get(0).get(), second.get(0).get());
    const Ref<graphics::Texture> texture = first.get(0)->getTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getWidth(), 2);

    // One emitter, one particle 8 units wide on a square spawn area, seeded.
    effect.getEmitters().removeIndex(1);
    // Valid because emitter() created this object as an OpenEmitter; the effect only keeps it as
    // the base type.
    auto& e = static_cast<OpenEmitter&>(*effect.getEmitters().get(0));
    e.getXScale().setLow(8);
    e.getXScale().setHigh(8);
    e.getSpawnShape().setShape(SpawnShape::square);
    e.getSpawnWidth().setLow(20);
    e.getSpawnWidth().setHigh(20);
    e.getSpawnHeight().setLow(20);
    e.getSpawnHeight().setHigh(20);
    // Three floats make one colour, red, green and blue, used for the whole life.
    e.getTint().setColors([] {
        utils::Storage<float> red(3);
        red[0] = 1;
        return red;
    }());
    effect.setPosition(32, 32);
    // Seeded before the particle is spawned, so its random position, and with it the pixels
    // sampled below, is the same on each run.
    MathUtils::randomGenerator.setSeed(7);
    effect.start();
    effect.update(0.001f);
    ASSERT_EQ(e.getActiveCount(), 1);
    const math::Rectangle box = e.particles[0]->getBoundingRectangle();
    EXPECT_FLOAT_EQ(box.width, 8);
    const int32_t cx = static_cast<int32_t>(box.x + 4), cy = static_cast<int32_t>(box.y + 4);
    // The spawn area is 20 wide around 32, so the centre lies between 22 and 42. The tolerance is
    // 11 and not 10 because the cast to an integer cuts off up to one pixel.
    EXPECT_NEAR(static_cast<float>(cx), 32, 11);

    SpriteBatch batch;
    for (bool additive : {false, true}) {
        SCOPED_TRACE(additive ? "additive" : "normal");
        e.setAdditive(additive);
        clear(0, 0, 0.5f);
        batch.begin();
        effect.draw(batch);
        batch.end();
        // Drawing additively changes the batch's blend function, and the emitter must put the
        // normal one back, or whatever is drawn next in the same batch would be added too.
        EXPECT_EQ(batch.getBlendSrcFunc(), GL20::GL_SRC_ALPHA);
        EXPECT_EQ(batch.getBlendDstFunc(), GL20::GL_ONE_MINUS_SRC_ALPHA);
        // Red and blue channels: red particle over a half-blue background.
        auto channels = [](uint32_t p) { return std::pair<int, int>(p >> 24, p >> 8 & 0xff); };
        const auto inside = channels(gl->pixel(cx, cy));
        EXPECT_EQ(inside.first, 255);
        // Normal blending with an opaque red replaces the half blue, leaving 0. Additive blending
        // adds red's zero blue to it, leaving 128.
        EXPECT_NEAR(inside.second, additive ? 128 : 0, 1);
        // The particle reaches 4 units from its centre. Six pixels away is outside it even after
        // the centre was rounded down, so the background must be untouched there.
        for (uint32_t outside : {gl->pixel(cx + 6, cy), gl->pixel(cx, cy - 6)}) {
            EXPECT_EQ(channels(outside).first, 0);
            EXPECT_NEAR(channels(outside).second, 128, 1);
        }
    }

    EXPECT_GE(effect.getBoundingBox().max.x, box.x + 8 - 1e-4f);
    effect.dispose();
    // The effect loaded this texture from the folder itself, so it owns it and dispose() frees it;
    // a handle of 0 means the GL texture is gone.
    EXPECT_EQ(texture->getTextureObjectHandle(), 0);
    effect.dispose();  // the second call on a disposed texture does nothing
}

TEST_F(ParticleDrawTest, AnimatedFramesFollowLife) {
    // Animated sprites: frame by life fraction; a never-lived particle gets frame 0.
    auto animated = emitter(3);
    animated->setSprites(make<ParticleEmitter::SpriteArray>(std::initializer_list<Ref<Sprite>>{textured(2)}));
    animated->setSpriteMode(SpriteMode::animated);
    animated->start();
    run(*animated, 1);
    animated->particles[0]->currentLife = 300;  // 70 % of 1000 spent
    // Creates the pool's remaining slots, so particles[1] exists although it was never started.
    // The live particle 0 is kept with the life set above.
    animated->preAllocateParticles();
    auto three = make<ParticleEmitter::SpriteArray>(
        std::initializer_list<Ref<Sprite>>{textured(2), textured(4), textured(6)});
    animated->setSprites(three);
    // setSprites picks new frames for existing particles straight away: 0.7 of the life times 3
    // sprites is 2.1, which is cut down to frame 2.
    EXPECT_EQ(animated->particles[0]->frame, 2);
    EXPECT_EQ(animated->particles[1]->frame, 0);

    for (int32_t i = 0; i < 3; i++) animated->getSprites()->get(i)->getTexture()->dispose();
}

TEST_F(ParticleDrawTest, ImagesFromAnAtlasByNameAndPrefix) {
    auto sprite = textured(4);
    TextureAtlas atlas;
    // The region covers 2 x 2 of a 4 x 4 texture, so a width of 2 below proves that the region was
    // used and not the whole texture.
    atlas.addRegion(u"fx/dot", sprite->getTexture(), 0, 0, 2, 2);
    ParticleEffect effect;
    auto e = emitter(4);
    e->setImagePaths(make<ParticleEmitter::PathArray>(std::initializer_list<String>{u"C:\\effects\\dot.png"}));
    effect.getEmitters().add(e);

    // The stored path loses its folders and its extension, and the prefix goes in front: "fx/" and
    // "dot" make "fx/dot". Without the prefix, as in the call below, "dot" matches no region and
    // the load fails.
    effect.loadEmitterImages(atlas, u"fx/");
    ASSERT_EQ(e->getSprites()->size, 1);
    EXPECT_EQ(e->getSprites()->get(0)->getRegionWidth(), 2);
    try {
        effect.loadEmitterImages(atlas);
        FAIL() << "no error";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.getMessage(), u"SpriteSheet missing image: dot");
    }
    effect.dispose();  // the atlas owns the texture
    EXPECT_NE(sprite->getTexture()->getTextureObjectHandle(), 0);
    sprite->getTexture()->dispose();
}

TEST_F(ParticleDrawTest, DrawWithDeltaAdvancesParticlesBornInTheLastCall) {
    auto e = emitter(4);
    auto sprite = textured(2);
    e->setSprites(make<ParticleEmitter::SpriteArray>(std::initializer_list<Ref<Sprite>>{sprite}));
    e->setMinParticleCount(2);
    SpriteBatch batch;
    batch.begin();
    e->start();
    e->draw(batch, 0.0005f);  // under a millisecond: draws only
    EXPECT_EQ(e->getActiveCount(), 0);
    // The two halves add up to one whole millisecond, so this call is the first that advances the
    // clock. No particle was alive before it, so the minimum adds 2 on top of the first particle,
    // which makes 3 and not 2.
    e->draw(batch, 0.0005f);
    // The first particle, then the top-up counted from the live count before it.
    ASSERT_EQ(e->getActiveCount(), 3);
    EXPECT_EQ(e->particles[0]->currentLife, 1000);  // born after the particle pass
    // From the second step on the particles age, 1000 to 999, and with 3 alive the minimum of 2
    // adds none.
    e->draw(batch, 0.001f);
    EXPECT_EQ(e->particles[0]->currentLife, 999);
    EXPECT_EQ(e->getActiveCount(), 3);
    batch.end();
    sprite->getTexture()->dispose();
}

}  // namespace test_particle_effect
