// Runs of quads whose vertices all carry one colour go through the batch's twins of its
// own program: white ones through the one that leaves the colour out, tinted or faded
// ones through the one that takes the run's colour as a uniform. Each scene is drawn by
// the batch and again by a batch on a copy of the default program (custom to it, so
// every quad keeps its colour per vertex), and the two frames must agree to the byte.
// Whether the batch made a twin tells which way the quads went.
#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "tests/g2d/test_frame_support.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        reference = test::copyOfDefaultShader();
    }
    static void TearDownTestSuite() {
        picture->dispose();
        picture = nullptr;
        reference->dispose();
        reference = nullptr;
        delete gl;
        gl = nullptr;
    }

    struct Frame {
        std::vector<uint8_t> pixels;
        bool twinMade = false;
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
        frame.twinMade = ShaderProgram::getNumManagedShaderPrograms() > programs;
        batch.dispose();
        frame.pixels = gl->harness.readPixels(0, 0, gl->width(), gl->height());
        return frame;
    }

    static test::TextureGL* gl;
    static Ref<Texture> picture;
    static Ref<ShaderProgram> reference;
};
test::TextureGL* PlainQuadsTest::gl = nullptr;
Ref<Texture> PlainQuadsTest::picture;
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

TEST_F(PlainQuadsTest, OneColourRunsDrawTheSamePixelsWithoutTheColourPerVertex) {
    const TextureRegion whole(picture), part(picture, 5, 3, 20, 24);
    struct Case {
        const char* name;
        std::function<void(SpriteBatch&)> scene;
        bool twin;
        const Filter* filter = &Filter::Nearest;
    };
    const std::vector<float> opaqueWhite = rawQuad(30, 30, 40, 0xffffffffu);
    const Case cases[] = {
        {"soft sprites one to one, overlapping, past the edges", [&](SpriteBatch& b) { scatter(b, whole, 80, 32); },
         true},
        {"soft sprites scaled up, fractional places", [&](SpriteBatch& b) { scatter(b, whole, 12, 77.5f); }, true},
        {"a region, linear filtering, turned and scaled",
         [&](SpriteBatch& b) {
             b.draw(part, 20.25f, 30.5f, 10, 12, 20, 24, 2.3f, 1.7f, 27);
             scatter(b, part, 20, 41.3f);
         },
         true, &Filter::Linear},
        {"more quads than the batch holds (flushed when full)", [&](SpriteBatch& b) { scatter(b, whole, 150, 20); },
         true},
        {"tinted quads: the run's one colour",
         [&](SpriteBatch& b) {
             b.setColor(0.5f, 0.8f, 0.2f, 1);
             scatter(b, whole, 30, 32);
         },
         true},
        {"faded quads: the run's one colour",
         [&](SpriteBatch& b) {
             b.setColor(1, 1, 1, 0.6f);
             scatter(b, whole, 30, 32);
         },
         true},
        {"tinted, faded and turned, scaled, linear filtering",
         [&](SpriteBatch& b) {
             b.setColor(0.13f, 0.77f, 0.91f, 0.35f);
             b.draw(part, 20.25f, 30.5f, 10, 12, 20, 24, 2.3f, 1.7f, 27);
             scatter(b, part, 20, 41.3f);
         },
         true, &Filter::Linear},
        {"two tints in one run keep the colour per vertex",
         [&](SpriteBatch& b) {
             b.setColor(0.5f, 0.8f, 0.2f, 1);
             scatter(b, whole, 10, 32);
             b.setColor(0.2f, 0.4f, 0.9f, 0.8f);
             scatter(b, whole, 10, 32);
         },
         false},
        {"one tinted quad among white ones: the run keeps the colour",
         [&](SpriteBatch& b) {
             scatter(b, whole, 10, 32);
             b.setColor(0.9f, 0.9f, 1, 1);
             b.draw(whole, 40, 40);
             b.setColor(Color::WHITE);
             scatter(b, whole, 10, 32);
         },
         false},
        {"raw vertices of alpha byte 255 (past 1, as the default program reads them)",
         [&](SpriteBatch& b) { b.draw(picture, opaqueWhite, 0, 20); }, true},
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
         true},
        {"premultiplied blending",
         [&](SpriteBatch& b) {
             b.setBlendFunction(GL20::GL_ONE, GL20::GL_ONE_MINUS_SRC_ALPHA);
             scatter(b, whole, 30, 32);
         },
         true},
        {"kept in a recording and drawn from it",
         [&](SpriteBatch& b) {
             SpriteBatch::Recording kept;
             b.startRecording(kept);
             scatter(b, whole, 30, 32);
             b.stopRecording();
             b.replay(kept, false);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picture->setFilter(c.filter, c.filter);
        const Frame drawn = draw(c.scene, false);
        const Frame kept = draw(c.scene, true);
        EXPECT_EQ(test::firstDifference(drawn.pixels, kept.pixels, gl->width()), "");
        EXPECT_EQ(drawn.twinMade, c.twin);
        EXPECT_FALSE(kept.twinMade) << "a custom program keeps every quad's colour";
    }
    picture->setFilter(&Filter::Nearest, &Filter::Nearest);
}

// A twin's colour must be the very number the default program gets from the packed
// colour (the vertex fetch's byte times the float nearest 1/255, the alpha then scaled
// by 255/254): a channel off by the last bit of its float rounds a pixel one step the
// other way where a value lands on a half, a mid-grey fade over a background among them.
// Every byte in every channel, each colour a run of its own, over every texel value, one
// to one and scaled under linear filtering, blended over a background of every value.
TEST_F(PlainQuadsTest, EveryByteOfARunsColourDrawsAsThePackedColourWould) {
    auto texels = test::paint(16, 16, [](int32_t x, int32_t y) {
        const auto v = static_cast<uint32_t>(y * 16 + x);
        // No clear texel: a clear edge would have the batch trim the quad.
        return v << 24 | (255 - v) << 16 | ((v * 7 + 3) & 255u) << 8 | std::max(1u, (v * 29 + 11) & 255u);
    });
    auto background = test::paint(16, 16, [](int32_t x, int32_t y) {
        const auto v = static_cast<uint32_t>(y * 16 + x);
        return ((v * 5 + 1) & 255u) << 24 | v << 16 | ((v * 11 + 7) & 255u) << 8 | 255u;
    });
    auto values = make<Texture>(texels), under = make<Texture>(background);
    texels->dispose();
    background->dispose();
    // Colour i: every byte once in each channel, in different orders, so that every
    // alpha meets many colours.
    auto colourOf = [](uint32_t i) {
        return ((i * 29 + 127) & 255u) << 24 | ((i * 13 + 5) & 255u) << 16 | ((i * 97) & 255u) << 8 | i;
    };
    struct Case {
        const char* name;
        float cell;
        const Filter* filter;
    };
    const Case cases[] = {{"one to one, nearest", 16, &Filter::Nearest}, {"scaled, linear", 23.5f, &Filter::Linear}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values->setFilter(c.filter, c.filter);
        under->setFilter(&Filter::Nearest, &Filter::Nearest);
        // As many cells as the frame holds, frame after frame until every colour had one.
        const auto columns = static_cast<uint32_t>(static_cast<float>(gl->width()) / c.cell);
        const auto rows = static_cast<uint32_t>(static_cast<float>(gl->height()) / c.cell);
        ASSERT_GT(columns * rows, 0u);
        for (uint32_t first = 0; first < 256; first += columns * rows) {
            SCOPED_TRACE("colours from " + std::to_string(first));
            auto scene = [&](SpriteBatch& b) {
                b.draw(under, 0, 0, static_cast<float>(gl->width()), static_cast<float>(gl->height()));
                b.flush();
                for (uint32_t i = first; i < std::min(256u, first + columns * rows); i++) {
                    const uint32_t cell = i - first;
                    const float x = static_cast<float>(cell % columns) * c.cell;
                    const float y = static_cast<float>(cell / columns) * c.cell;
                    const std::vector<float> quad = rawQuad(x, y, c.cell, colourOf(i));
                    b.draw(values, quad, 0, 20);
                    b.flush();
                }
            };
            const Frame drawn = draw(scene, false);
            const Frame kept = draw(scene, true);
            EXPECT_TRUE(drawn.twinMade);
            EXPECT_EQ(test::firstDifference(drawn.pixels, kept.pixels, gl->width()), "");
        }
    }
    values->dispose();
    under->dispose();
}

}  // namespace test_plain_quads
