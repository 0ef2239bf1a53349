// Runs of quads whose every vertex is white go through the batch's twin of its own
// program that leaves the colour out, runs of faded white through the one that keeps
// the alpha alone, and runs of quads of one colour each through the one that takes the
// colour flat: each scene is drawn by the batch and again by a batch on a
// copy of the default program (custom to it, so every quad keeps the colour), and the
// two frames must agree to the byte. How many twins the batch made tells which way the
// quads went.
#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "tests/g2d/test_frame_support.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace test_plain_quads {

using namespace ruv;
using namespace ruv::g2d;
using backend::GL20;
using graphics::Color;
using graphics::Pixmap;
using graphics::ShaderProgram;
using graphics::Texture;
using Filter = graphics::TextureFilter;

namespace {

// 32 px with soft edges: alpha falls off with the distance from the centre, clear in the
// corners; colours differ in every channel.
Ref<Pixmap> softPicture() {
    return test::paint(32, 32, [](int32_t x, int32_t y) {
        const int32_t d = std::abs(x - 16) + std::abs(y - 16);
        const uint32_t alpha = d > 24 ? 0u : static_cast<uint32_t>(255 - d * 10);
        return static_cast<uint32_t>(x * 8) << 24 | static_cast<uint32_t>(255 - y * 7) << 16 |
               static_cast<uint32_t>((x * 5 + y * 3) % 256) << 8 | alpha;
    });
}

class PlainQuadsTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        gl = new test::TextureGL();
        auto soft = softPicture();
        picture = make<Texture>(soft);
        soft->dispose();
        auto small = test::paint(4, 4, [](int32_t x, int32_t y) { return 0x20406080u + static_cast<uint32_t>(x * 16 + y); });
        other = make<Texture>(small);
        small->dispose();
        reference = test::copyOfDefaultShader();
    }
    static void TearDownTestSuite() {
        picture->dispose();
        picture = nullptr;
        other->dispose();
        other = nullptr;
        reference->dispose();
        reference = nullptr;
        delete gl;
        gl = nullptr;
    }

    struct Frame {
        std::vector<uint8_t> pixels;
        int twinsMade = 0;
    };

    // Over a frame cleared to a colour that is not opaque, so alpha blending shows too.
    static Frame draw(const std::function<void(SpriteBatch&)>& scene, bool throughReference) {
        gl->gl().glClearColor(0.1f, 0.3f, 0.5f, 0.7f);
        gl->gl().glClear(GL20::GL_COLOR_BUFFER_BIT);
        SpriteBatch batch(64);
        const int32_t programs = ShaderProgram::getNumManagedShaderPrograms();
        if (throughReference) batch.setShader(reference);
        batch.begin();
        scene(batch);
        batch.end();
        Frame frame;
        frame.twinsMade = ShaderProgram::getNumManagedShaderPrograms() - programs;
        batch.dispose();
        frame.pixels = gl->harness.readPixels(0, 0, gl->width(), gl->height());
        return frame;
    }

    static test::TextureGL* gl;
    static Ref<Texture> picture, other;
    static Ref<ShaderProgram> reference;
};
test::TextureGL* PlainQuadsTest::gl = nullptr;
Ref<Texture> PlainQuadsTest::picture;
Ref<Texture> PlainQuadsTest::other;
Ref<ShaderProgram> PlainQuadsTest::reference;

// n overlapping sprites of the picture at places of a fixed seed.
void scatter(SpriteBatch& batch, const TextureRegion& region, int n, float size) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> places(-8, 120);
    for (int i = 0; i < n; i++) {
        const float x = places(rng);
        const float y = places(rng);
        batch.draw(region, x, y, size, size);
    }
}

// One quad of raw vertices, every vertex of that packed colour.
std::vector<float> rawQuad(float x, float y, float size, uint32_t abgr) {
    const float c = std::bit_cast<float>(abgr), x2 = x + size, y2 = y + size;
    return {x, y, c, 0, 1, x, y2, c, 0, 0, x2, y2, c, 1, 0, x2, y, c, 1, 1};
}

}  // namespace

TEST_F(PlainQuadsTest, WhiteRunsDrawTheSamePixelsWithoutTheColour) {
    const TextureRegion whole(picture), part(picture, 5, 3, 20, 24);
    struct Case {
        const char* name;
        std::function<void(SpriteBatch&)> scene;
        int twins;  // 0: every vertex kept its colour; else how many twins (plain, faded, flat) were made
        const Filter* filter = &Filter::Nearest;
    };
    const std::vector<float> opaqueWhite = rawQuad(30, 30, 40, 0xffffffffu);
    // Its last vertex is the one a flat colour would come from for both triangles.
    std::vector<float> shaded = rawQuad(20, 50, 60, 0xfe3080c0u);
    shaded[2] = std::bit_cast<float>(0x80ffffffu), shaded[7] = std::bit_cast<float>(0xfe00ff20u);
    std::vector<float> fourAlphas = rawQuad(10, 20, 70, 0x20ffffffu);
    fourAlphas[7] = std::bit_cast<float>(0x80ffffffu), fourAlphas[12] = std::bit_cast<float>(0xfeffffffu);
    fourAlphas[17] = std::bit_cast<float>(0x50ffffffu);
    const Case cases[] = {
        {"soft sprites one to one, overlapping, past the edges", [&](SpriteBatch& b) { scatter(b, whole, 80, 32); },
         1},
        {"soft sprites scaled up, fractional places", [&](SpriteBatch& b) { scatter(b, whole, 12, 77.5f); }, 1},
        {"a region, linear filtering, turned and scaled",
         [&](SpriteBatch& b) {
             b.draw(part, 20.25f, 30.5f, 10, 12, 20, 24, 2.3f, 1.7f, 27);
             scatter(b, part, 20, 41.3f);
         },
         true, &Filter::Linear},
        {"more quads than the batch holds (flushed when full)", [&](SpriteBatch& b) { scatter(b, whole, 150, 20); },
         1},
        {"tinted quads take the colour flat",
         [&](SpriteBatch& b) {
             b.setColor(0.5f, 0.8f, 0.2f, 1);
             scatter(b, whole, 30, 32);
         },
         1},
        {"tinted and faded quads of many colours, turned and scaled, linear filtering",
         [&](SpriteBatch& b) {
             for (float shade : {0.004f, 0.13f, 0.5f, 0.87f, 0.999f}) {
                 b.setColor(shade, 1 - shade, 0.6f, shade);
                 b.draw(part, 30 * shade, 20, 10, 12, 20, 24, 2.3f, 1.7f, 90 * shade);
                 scatter(b, part, 4, 41.3f);
             }
         },
         1, &Filter::Linear},
        {"a quad whose vertices differ in colour keeps the interpolated colour, and so does its run",
         [&](SpriteBatch& b) {
             b.setColor(0.5f, 0.8f, 0.2f, 1);
             scatter(b, whole, 10, 32);
             b.draw(picture, shaded, 0, 20);
         },
         0},
        {"faded quads go through the alpha alone",
         [&](SpriteBatch& b) {
             b.setColor(1, 1, 1, 0.6f);
             scatter(b, whole, 30, 32);
         },
         1},
        {"faded quads of every alpha in one run, scaled, linear filtering",
         [&](SpriteBatch& b) {
             for (float alpha : {0.004f, 0.02f, 0.33f, 0.5f, 0.75f, 0.999f}) {
                 b.setColor(1, 1, 1, alpha);
                 scatter(b, part, 6, 41.3f);
             }
         },
         1, &Filter::Linear},
        {"white and faded quads in one run go through the alpha alone",
         [&](SpriteBatch& b) {
             scatter(b, whole, 10, 32);
             b.setColor(1, 1, 1, 0.4f);
             scatter(b, whole, 10, 32);
             b.setColor(Color::WHITE);
             scatter(b, whole, 10, 32);
         },
         1},
        {"faded and tinted quads in one run take the colour flat",
         [&](SpriteBatch& b) {
             b.setColor(1, 1, 1, 0.4f);
             scatter(b, whole, 10, 32);
             b.setColor(1, 0.99f, 1, 0.4f);
             b.draw(whole, 40, 40);
         },
         1},
        {"a white run and a faded run apart (flushed on the texture's switch)",
         [&](SpriteBatch& b) {
             scatter(b, whole, 10, 32);
             b.draw(other, 5, 5);
             b.setColor(1, 1, 1, 0.7f);
             scatter(b, whole, 10, 32);
         },
         2},
        {"faded under premultiplied blending",
         [&](SpriteBatch& b) {
             b.setBlendFunction(GL20::GL_ONE, GL20::GL_ONE_MINUS_SRC_ALPHA);
             b.setColor(1, 1, 1, 0.45f);
             scatter(b, whole, 30, 32);
         },
         1},
        {"one tinted quad among white ones: the run takes the colour flat",
         [&](SpriteBatch& b) {
             scatter(b, whole, 10, 32);
             b.setColor(0.9f, 0.9f, 1, 1);
             b.draw(whole, 40, 40);
             b.setColor(Color::WHITE);
             scatter(b, whole, 10, 32);
         },
         1},
        {"raw vertices of alpha byte 255 (scaled past 1 by the default program, and by the faded twin)",
         [&](SpriteBatch& b) { b.draw(picture, opaqueWhite, 0, 20); }, 1},
        {"raw white vertices of four alphas go through the alpha alone",
         [&](SpriteBatch& b) { b.draw(picture, fourAlphas, 0, 20); }, 1},
        {"white and tinted runs apart (blending switched between them)",
         [&](SpriteBatch& b) {
             scatter(b, whole, 20, 32);
             b.disableBlending();
             b.setColor(0.3f, 0.6f, 0.9f, 1);
             b.draw(whole, 50, 50);
             b.enableBlending();
             b.setColor(Color::WHITE);
             b.draw(part, 60, 10, 50, 50);
         },
         2},
        {"premultiplied blending",
         [&](SpriteBatch& b) {
             b.setBlendFunction(GL20::GL_ONE, GL20::GL_ONE_MINUS_SRC_ALPHA);
             scatter(b, whole, 30, 32);
         },
         1},
        {"kept in a recording and drawn from it",
         [&](SpriteBatch& b) {
             SpriteBatch::Recording kept;
             b.startRecording(kept);
             scatter(b, whole, 30, 32);
             b.stopRecording();
             b.replay(kept, false);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picture->setFilter(c.filter, c.filter);
        const Frame drawn = draw(c.scene, false);
        const Frame kept = draw(c.scene, true);
        EXPECT_EQ(test::firstDifference(drawn.pixels, kept.pixels, gl->width()), "");
        EXPECT_EQ(drawn.twinsMade, c.twins);
        EXPECT_EQ(kept.twinsMade, 0) << "a custom program keeps every quad's colour";
    }
    picture->setFilter(&Filter::Nearest, &Filter::Nearest);
}

// Where GLSL ES 3.00 is missing (an ES 2 device) the flat twin does not compile: tinted
// runs keep the default program and draw the same pixels, and white ones still go plain.
// A line before the flat programs' version line fails them as such a device does.
TEST_F(PlainQuadsTest, WithoutFlatValuesTintedRunsKeepTheDefaultProgram) {
    const TextureRegion whole(picture);
    ShaderProgram::prependFragmentCode = u"#define NO_VERSION_FIRST\n";
    const auto scene = [&](SpriteBatch& b) {
        b.setColor(0.5f, 0.8f, 0.2f, 1);
        scatter(b, whole, 20, 32);
        b.draw(other, 5, 5);
        scatter(b, whole, 20, 32);
        b.setColor(Color::WHITE);
        b.draw(other, 5, 5);
    };
    const Frame drawn = draw(scene, false);
    const Frame kept = draw(scene, true);
    ShaderProgram::prependFragmentCode = u"";
    EXPECT_EQ(test::firstDifference(drawn.pixels, kept.pixels, gl->width()), "");
    EXPECT_EQ(drawn.twinsMade, 1) << "the plain twin alone";
}

}  // namespace test_plain_quads
