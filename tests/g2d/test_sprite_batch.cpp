// The sprite batch: quads drawn into a real frame buffer and read back (placement,
// source rectangles, flips, tint, blending, transform, sprites turned and scaled), the
// floats each draw form writes, when the batch flushes, and its state errors.
#include "engine/g2d/Sprite.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/math/Affine2.h"
#include "engine/utils/NumberUtils.h"
#include "tests/g2d/test_frame_support.h"
#include "tests/graphics/test_texture_support.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <vector>

namespace test_sprite_batch {

using namespace ruv;
using namespace ruv::g2d;
using backend::GL20;
using graphics::Color;
using graphics::Pixmap;
using graphics::ShaderProgram;
using graphics::Texture;

namespace {

// Opens the pending floats to the tests.
class OpenBatch : public SpriteBatch {
public:
    using SpriteBatch::SpriteBatch;
    using SpriteBatch::idx;
    using SpriteBatch::vertices;
    // The floats of pending quad q, colour slots as bit patterns.
    std::array<float, 20> quad(int q) const {
        // Four vertices of five floats make 20 per quad. Quad numbers count from the last flush,
        // after which writing starts at slot 0 again.
        std::array<float, 20> out{};
        for (int i = 0; i < 20; i++) out[i] = vertices[static_cast<size_t>(q * 20 + i)];
        return out;
    }
};

// RGBA, red in the top byte, as frame pixels are read back. The tints that bits() shows are packed
// the other way round, alpha first, so the two are not to be compared with each other.
constexpr uint32_t RED = 0xff0000ffu, GREEN = 0x00ff00ffu, BLUE = 0x0000ffffu, WHITE = 0xffffffffu;
constexpr uint32_t BLACK = 0x000000ffu;

// The context and textures are static because they serve the whole suite and because the case
// tables hold plain function pointers: a lambda without captures can still name static members
// such as plain and quadrants.
class SpriteBatchTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        gl = new test::TextureGL();
        // Texel rows from the top: red green / blue white.
        quadrants = texture(2, 2, {RED, GREEN, BLUE, WHITE});
        plain = texture(1, 1, {WHITE});
    }
    static void TearDownTestSuite() {
        // Textures go while GL still exists, and the statics let go of them before the context is
        // deleted.
        for (auto& t : textures) t->dispose();
        textures.clear();
        quadrants = nullptr;
        plain = nullptr;
        delete gl;
        gl = nullptr;
    }
    void SetUp() override { clear(0, 0, 0, 1); }

    static Ref<Texture> texture(int32_t w, int32_t h, std::vector<uint32_t> rgba) {
        auto pixmap = ruv::test::paint(w, h, [&](int32_t x, int32_t y) { return rgba[static_cast<size_t>(y * w + x)]; });
        auto t = make<Texture>(pixmap);
        // The pixels are with the texture by now. Its reference goes into the list from which
        // TearDownTestSuite disposes of it, so tests need not do so.
        pixmap->dispose();
        textures.push_back(t);
        return t;
    }
    static void clear(float r, float g, float b, float a) {
        gl->gl().glClearColor(r, g, b, a);
        gl->gl().glClear(GL20::GL_COLOR_BUFFER_BIT);
    }
    // The frame buffer pixel at world (x, y): the batch's default projection maps one
    // unit to one pixel from the bottom-left.
    static uint32_t at(int32_t x, int32_t y) { return gl->pixel(x, y); }

    static test::TextureGL* gl;
    static std::vector<Ref<Texture>> textures;
    static Ref<Texture> quadrants, plain;
};
test::TextureGL* SpriteBatchTest::gl = nullptr;
std::vector<Ref<Texture>> SpriteBatchTest::textures;
Ref<Texture> SpriteBatchTest::quadrants;
Ref<Texture> SpriteBatchTest::plain;

// Each channel within tolerance.
::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 2) {
    // Takes the channels one by one, from alpha in the low byte up to red, so that a difference in
    // one cannot carry into the next. The tolerance absorbs the rounding of tints and blending:
    // 0x7f passes for 0x80, 0x7c does not.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>(actual >> shift & 0xff), e = static_cast<int>(expected >> shift & 0xff);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << test::hex(actual) << " is not " << test::hex(expected);
    }
    return ::testing::AssertionSuccess();
}

// Which colour each quadrant of the square (x, y, size) shows: bottom-left, top-left,
// top-right, bottom-right.
std::array<uint32_t, 4> quadrantsAt(int32_t x, int32_t y, int32_t size) {
    // A quarter in from each side is the middle of a quadrant, well away from its edges: for (8,
    // 8) and size 16 the samples lie at 12 and 20.
    const int32_t q = size / 4;
    return {SpriteBatchTest::gl->pixel(x + q, y + q), SpriteBatchTest::gl->pixel(x + q, y + 3 * q),
            SpriteBatchTest::gl->pixel(x + 3 * q, y + 3 * q), SpriteBatchTest::gl->pixel(x + 3 * q, y + q)};
}

uint32_t bits(float f) { return static_cast<uint32_t>(utils::NumberUtils::floatToIntBits(f)); }

}  // namespace

TEST_F(SpriteBatchTest, DrawFormsPlaceAndOrientTexturesInTheFrameBuffer) {
    using Q = std::array<uint32_t, 4>;
    struct Case {
        const char* name;
        void (*draw)(SpriteBatch&);
        // The order is that of a quad's vertices. Turned by 90 degrees counter-clockwise, the blue
        // bottom-left texel shows at the bottom-right, so the entry reads red, green, white, blue;
        // a clockwise quarter turn puts blue at the top-left instead.
        Q expected;  // bottom-left, top-left, top-right, bottom-right of the square at (8, 8), size 16
    } cases[] = {
        {"whole texture", [](SpriteBatch& b) { b.draw(quadrants, 8, 8, 16, 16); }, {BLUE, RED, GREEN, WHITE}},
        {"flip x", [](SpriteBatch& b) { b.draw(quadrants, 8, 8, 16, 16, 0, 0, 2, 2, true, false); },
         {WHITE, GREEN, RED, BLUE}},
        {"flip y", [](SpriteBatch& b) { b.draw(quadrants, 8, 8, 16, 16, 0, 0, 2, 2, false, true); },
         {RED, BLUE, WHITE, GREEN}},
        {"source texel", [](SpriteBatch& b) { b.draw(quadrants, 8, 8, 16, 16, 1, 0, 1, 1, false, false); },
         {GREEN, GREEN, GREEN, GREEN}},
        {"coordinates", [](SpriteBatch& b) { b.draw(quadrants, 8, 8, 16, 16, 0.0f, 1.0f, 0.5f, 0.5f); },
         {BLUE, BLUE, BLUE, BLUE}},
        {"region", [](SpriteBatch& b) { b.draw(TextureRegion(quadrants, 0, 0, 2, 1), 8, 8, 16, 16); },
         {RED, RED, GREEN, GREEN}},
        {"flipped region",
         [](SpriteBatch& b) {
             TextureRegion r(quadrants);
             r.flip(false, true);
             b.draw(r, 8, 8, 16, 16);
         },
         {RED, BLUE, WHITE, GREEN}},
        {"turned 90 about the centre",
         [](SpriteBatch& b) { b.draw(TextureRegion(quadrants), 8, 8, 8, 8, 16, 16, 1, 1, 90); },
         {RED, GREEN, WHITE, BLUE}},
        {"quarter turn clockwise",
         [](SpriteBatch& b) { b.draw(TextureRegion(quadrants), 8, 8, 8, 8, 16, 16, 1, 1, 0, true); },
         {WHITE, BLUE, RED, GREEN}},
        {"quarter turn counter-clockwise",
         [](SpriteBatch& b) { b.draw(TextureRegion(quadrants), 8, 8, 8, 8, 16, 16, 1, 1, 0, false); },
         {RED, GREEN, WHITE, BLUE}},
        {"scaled texture form",
         [](SpriteBatch& b) { b.draw(quadrants, 12, 12, 4, 4, 8, 8, 2, 2, 0, 0, 0, 2, 2, false, false); },
         {BLUE, RED, GREEN, WHITE}},
        {"affine",
         [](SpriteBatch& b) {
             // A default Affine2 is the identity, so setting the two translation terms moves a 16
             // by 16 quad at the origin to (8, 8).
             math::Affine2 t;
             t.m02 = 8;
             t.m12 = 8;
             b.draw(TextureRegion(quadrants), 16, 16, t);
         },
         {BLUE, RED, GREEN, WHITE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear(0, 0, 0, 1);
        SpriteBatch batch(10);
        batch.begin();
        c.draw(batch);
        batch.end();
        const auto got = quadrantsAt(8, 8, 16);
        for (int k = 0; k < 4; k++) EXPECT_TRUE(near(got[k], c.expected[k])) << "quadrant " << k;
        EXPECT_EQ(at(7, 7), BLACK) << "nothing outside the square";
        EXPECT_EQ(at(25, 25), BLACK);
        batch.dispose();
    }
}

TEST_F(SpriteBatchTest, TintBlendingAndTransformReachThePixels) {
    SpriteBatch batch;
    clear(0, 0, 1, 1);
    batch.begin();
    // 0.5 packs to 0x7e rather than 0x80, being truncated and losing its low bit, so the blended
    // red comes out a little under 0x80; near's tolerance takes that up.
    batch.setColor(1, 0, 0, 0.5f);
    batch.draw(plain, 0, 0, 10, 10);
    // Flushes the first quad while blending is still on, so the switch applies to the second
    // alone.
    batch.disableBlending();
    batch.draw(plain, 20, 0, 10, 10);
    batch.enableBlending();
    batch.setColor(Color::WHITE);
    batch.draw(quadrants, 40, 0, 10, 10);
    batch.draw(quadrants, 52, 0);
    math::Matrix4 moved;
    moved.translate(60, 20, 0);
    // The quads before this are flushed with the old transform and stay where they were put; the
    // new one moves (0, 0) to (60, 20).
    batch.setTransformMatrix(moved);
    batch.setPackedColor(Color(0, 1, 0, 1).toFloatBits());
    batch.draw(plain, 0, 0, 10, 10);
    batch.end();

    // Half red over blue; alpha 0.5 x 0.5 + 1 x 0.5.
    EXPECT_TRUE(near(at(5, 5), 0x800080bfu));
    // Without blending the tint's colour is written as is (alpha 254/255 scaled back up).
    EXPECT_TRUE(near(at(25, 5) & 0xffffff00u, 0xff000000u));
    EXPECT_TRUE(near(at(42, 2), BLUE));
    // The texture's own size: two by two.
    EXPECT_TRUE(near(at(52, 0), BLUE));
    EXPECT_TRUE(near(at(53, 1), GREEN));
    EXPECT_TRUE(near(at(54, 2), 0x0000ffffu)) << "background";
    EXPECT_TRUE(near(at(65, 25), GREEN)) << "moved by the transform";
    EXPECT_TRUE(near(at(5, 25), BLUE)) << "nothing at the untransformed place";
    batch.dispose();
}

TEST_F(SpriteBatchTest, SpritesDrawTurnedScaledAndFaded) {
    SpriteBatch batch;
    Sprite sprite(quadrants);
    sprite.setBounds(8, 8, 16, 16);
    sprite.setOriginCenter();
    sprite.setRotation(90);
    batch.begin();
    sprite.draw(batch);
    batch.end();
    auto got = quadrantsAt(8, 8, 16);
    const std::array<uint32_t, 4> turned{RED, GREEN, WHITE, BLUE};
    for (int k = 0; k < 4; k++) EXPECT_TRUE(near(got[k], turned[k])) << "quadrant " << k;

    clear(0, 0, 0, 1);
    sprite.setRotation(0);
    sprite.setScale(2);
    sprite.setFlip(true, false);
    batch.begin();
    sprite.draw(batch);
    batch.end();
    // Doubled about the centre (16, 16): covers 0 to 32.
    got = quadrantsAt(0, 0, 32);
    const std::array<uint32_t, 4> flipped{WHITE, GREEN, RED, BLUE};
    for (int k = 0; k < 4; k++) EXPECT_TRUE(near(got[k], flipped[k])) << "quadrant " << k;

    clear(0, 0, 0, 1);
    Sprite faded(plain);
    faded.setBounds(40, 40, 8, 8);
    faded.setColor(1, 1, 1, 0.8f);
    batch.begin();
    // Multiplies the sprite's alpha for this draw, 0.8 * 0.5 = 0.4, then puts it back; the checks
    // below cover both the colour and the packed vertices.
    faded.draw(batch, 0.5f);
    batch.end();
    // Alpha 0.4 over black; frame alpha 0.4 x 0.4 + 1 x 0.6.
    EXPECT_TRUE(near(at(44, 44), 0x666666c2u, 3));
    EXPECT_FLOAT_EQ(faded.getColor().a, 0.8f);
    EXPECT_EQ(bits(faded.getVertices()[Batch::C1]), bits(Color(1, 1, 1, 0.8f).toFloatBits()));

    // A failed draw leaves the sprite's alpha as it was.
    EXPECT_THROW(faded.draw(batch, 0.5f), StateError);
    EXPECT_FLOAT_EQ(faded.getColor().a, 0.8f);
    batch.dispose();
}

TEST_F(SpriteBatchTest, DrawFormsWriteTheirQuads) {
    OpenBatch batch(10);
    batch.begin();
    const float white = Color::WHITE_FLOAT_BITS;
    batch.draw(plain, 3, 4, 10, 20);
    // Five floats per vertex: x, y, colour, u, v. The quad spans (3, 4) to (13, 24), and v is 1 at
    // the bottom because texture rows run from the top.
    EXPECT_EQ(batch.quad(0), (std::array<float, 20>{3, 4, white, 0, 1, 3, 24, white, 0, 0, 13, 24, white, 1, 0, 13, 4,
                                                    white, 1, 1}));
    // Changed in place, the tint does not reach new quads.
    batch.getColor().set(1, 0, 0, 1);
    // This overload takes a source rectangle and draws it at its own size. Texel (1, 0) of 2 by 2
    // gives u from 0.5 to 1 and v from 0.5 at the bottom to 0.
    batch.draw(quadrants, 0, 0, 1, 0, 1, 1);
    EXPECT_EQ(batch.renderCalls, 1) << "the texture switch flushed the first quad";
    // The batch draws with a packed copy of its tint, and setColor, not a change to the Color
    // object, renews it.
    EXPECT_EQ(bits(batch.quad(0)[Batch::C2]), bits(white));
    EXPECT_EQ(batch.quad(0)[Batch::X3], 1);
    EXPECT_EQ(batch.quad(0)[Batch::U1], 0.5f);
    EXPECT_EQ(batch.quad(0)[Batch::V1], 0.5f);
    EXPECT_EQ(batch.quad(0)[Batch::V2], 0.0f);
    batch.setColor(Color::RED);
    batch.draw(quadrants, 0, 0);
    EXPECT_EQ(bits(batch.quad(1)[Batch::C4]), bits(Color::RED.toFloatBits()));
    EXPECT_EQ(batch.quad(1)[Batch::Y2], 2);
    // A region turned 90 degrees counter-clockwise about its centre.
    batch.draw(TextureRegion(quadrants), 0, 0, 5, 5, 10, 10, 1, 1, 90);
    const auto q = batch.quad(2);
    const float expected[8] = {10, 0, 0, 0, 0, 10, 10, 10};
    for (int k = 0; k < 4; k++) {
        EXPECT_NEAR(q[5 * k], expected[2 * k], 1e-3f) << "vertex " << k + 1;
        EXPECT_NEAR(q[5 * k + 1], expected[2 * k + 1], 1e-3f) << "vertex " << k + 1;
    }
    // The region's bottom edge (v2) goes to the bottom vertices.
    EXPECT_EQ(q[Batch::V1], 1);
    EXPECT_EQ(q[Batch::V2], 0);
    EXPECT_EQ(batch.idx, 60);
    EXPECT_EQ(batch.renderCalls, 1);
    batch.end();
    EXPECT_EQ(batch.idx, 0);
    batch.dispose();
}

TEST_F(SpriteBatchTest, FlushesOnTextureSwitchFullArrayAndStateChanges) {
    struct Case {
        const char* name;
        int32_t size;
        void (*run)(SpriteBatch&);
        int renderCalls, maxSprites;
    } cases[] = {
        {"nothing drawn", 5, [](SpriteBatch&) {}, 0, 0},
        {"one texture", 5, [](SpriteBatch& b) { for (int i = 0; i < 5; i++) b.draw(plain, 0, 0); }, 1, 5},
        {"full array flushes when the next quad arrives", 1,
         [](SpriteBatch& b) {
             // The first quad fills the array and waits; the second needs the room and forces the
             // flush, and end makes the second call.
             b.draw(plain, 0, 0);
             EXPECT_EQ(b.renderCalls, 0);
             b.draw(plain, 0, 0);
             EXPECT_EQ(b.renderCalls, 1);
         },
         2, 1},
        {"alternating textures", 10,
         [](SpriteBatch& b) {
             // Six quads with a change of texture between each two: five flushes on arrival and a
             // last one in end.
             for (int i = 0; i < 3; i++) {
                 b.draw(plain, 0, 0);
                 b.draw(quadrants, 0, 0);
             }
         },
         6, 1},
        {"flush with nothing pending", 5,
         [](SpriteBatch& b) {
             b.flush();
             b.flush();
         },
         0, 0},
        {"state changes flush", 5,
         [](SpriteBatch& b) {
             // Each change draws what is pending under the old state: one call each for blending,
             // blend function, projection, transform and shader, and one in end make six. The
             // unchanged blend function lets two quads gather, which gives the maximum of 2.
             b.draw(plain, 0, 0);
             b.disableBlending();
             b.disableBlending();
             b.draw(plain, 0, 0);
             b.setBlendFunction(GL20::GL_ONE, GL20::GL_ONE);
             b.draw(plain, 0, 0);
             b.setBlendFunction(GL20::GL_ONE, GL20::GL_ONE);  // unchanged: no flush
             b.draw(plain, 0, 0);
             // The matrix is the batch's own and yet this flushes: unlike the blend function,
             // matrices and the shader are not compared with what is set.
             b.setProjectionMatrix(b.getProjectionMatrix());
             b.draw(plain, 0, 0);
             b.setTransformMatrix(b.getTransformMatrix());
             b.draw(plain, 0, 0);
             b.setShader(nullptr);
             b.draw(plain, 0, 0);
             b.setColor(Color::RED);  // colours never flush
             b.draw(plain, 0, 0);
         },
         6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteBatch batch(c.size);
        batch.begin();
        c.run(batch);
        batch.end();
        EXPECT_EQ(batch.renderCalls, c.renderCalls);
        // Equal here because the batch is new. begin zeroes renderCalls, while totalRenderCalls
        // keeps adding over frames.
        EXPECT_EQ(batch.totalRenderCalls, c.renderCalls);
        EXPECT_EQ(batch.maxSpritesInBatch, c.maxSprites);
        batch.begin();
        EXPECT_EQ(batch.renderCalls, 0) << "begin resets the frame count";
        batch.end();
        EXPECT_EQ(batch.totalRenderCalls, c.renderCalls);
        batch.dispose();
    }
}

TEST_F(SpriteBatchTest, RawVerticesFillFlushAndContinue) {
    OpenBatch batch(2);
    std::vector<float> raw(100);
    // raw[i] is i, so a value in the array tells which source float landed there.
    std::iota(raw.begin(), raw.end(), 0.0f);
    batch.begin();
    // Translucent like the raw quads, so that only room and textures flush (an opaque
    // quad beside them would flush where the blending changes).
    batch.setColor(1, 1, 1, 0.5f);
    batch.draw(plain, 0, 0);
    batch.draw(plain, raw, 0, 100);
    // 20 copied behind the first quad, flushed; 40, flushed; the last 40 pending.
    EXPECT_EQ(batch.renderCalls, 2);
    EXPECT_EQ(batch.idx, 40);
    for (int i = 0; i < 40; i++) EXPECT_EQ(batch.vertices[static_cast<size_t>(i)], 60 + i);
    // Another texture: the whole array is free after the switch.
    batch.draw(quadrants, raw, 10, 30);
    EXPECT_EQ(batch.renderCalls, 3);
    // 30 floats are one and a half quads: the batch copies them as they come and does not look for
    // quad borders.
    EXPECT_EQ(batch.idx, 30);
    EXPECT_EQ(batch.vertices[0], 10);
    batch.draw(quadrants, raw, 0, 10);
    EXPECT_EQ(batch.idx, 40);
    EXPECT_EQ(batch.renderCalls, 3);
    EXPECT_THROW(batch.draw(quadrants, raw, 95, 10), IndexError);
    EXPECT_THROW(batch.draw(quadrants, raw, -1, 10), IndexError);
    batch.end();
    EXPECT_EQ(batch.renderCalls, 4);
    EXPECT_EQ(batch.maxSpritesInBatch, 2);
    batch.dispose();
}

TEST_F(SpriteBatchTest, GlCallsOfBeginFlushAndEnd) {
    SpriteBatch batch(4);
    {
        test::RecordingScope rec;
        batch.begin();
        batch.end();
        EXPECT_EQ(rec.count("glDrawElements"), 0u);
        // begin stops depth writes and end allows them again, even for a frame that draws nothing.
        EXPECT_EQ(rec.count("glDepthMask(false)"), 1u);
        EXPECT_EQ(rec.count("glDepthMask(true)"), 1u);
        // 3042 is GL_BLEND. No quad was drawn, so the call comes from end and not from a flush.
        EXPECT_EQ(rec.count("glDisable(3042)"), 1u) << "end turns GL blending off";
    }
    {
        test::RecordingScope rec;
        batch.setBlendFunction(-1, -1);
        batch.begin();
        batch.draw(plain, 0, 0);
        batch.end();
        // 4 is GL_TRIANGLES and 5123 GL_UNSIGNED_SHORT; a quad is two triangles, hence 6 indices.
        // The text leaves out the last argument, which this test does not fix.
        EXPECT_EQ(rec.count("glDrawElements(4, 6, 5123"), 1u);
        EXPECT_EQ(rec.count("glEnable(3042)"), 1u);
        EXPECT_EQ(rec.count("glBlendFuncSeparate"), 0u) << "-1 leaves GL's blend function alone";
    }
    {
        test::RecordingScope rec;
        batch.setBlendFunctionSeparate(GL20::GL_ONE, GL20::GL_ZERO, GL20::GL_SRC_ALPHA, GL20::GL_ONE);
        batch.begin();
        batch.draw(plain, 0, 0);
        batch.draw(plain, 0, 0);
        // The two quads before it go out first in a call of 12 indices, with blending; the third
        // follows alone with 6.
        batch.disableBlending();
        batch.draw(plain, 0, 0);
        batch.end();
        // Source and destination for colour, then for alpha; 770 is GL_SRC_ALPHA. One call for two
        // flushes, since the second has blending off and needs no function.
        EXPECT_EQ(rec.count("glBlendFuncSeparate(1, 0, 770, 1)"), 1u);
        EXPECT_EQ(rec.count("glDrawElements(4, 12, 5123"), 1u);
        EXPECT_EQ(rec.count("glDrawElements(4, 6, 5123"), 1u);
        EXPECT_EQ(rec.count("glDisable(3042)"), 1u) << "blending off: the flush disables, end does not";
    }
    EXPECT_EQ(batch.getBlendSrcFunc(), GL20::GL_ONE);
    EXPECT_EQ(batch.getBlendDstFuncAlpha(), GL20::GL_ONE);
    EXPECT_FALSE(batch.isBlendingEnabled());
    batch.dispose();
}

TEST_F(SpriteBatchTest, StateErrorsLeaveTheBatchAsItWas) {
    // Hands back the text of what f throws. The fixed string for a normal return matches no
    // expected message, so a missing error fails the comparison.
    auto message = [](auto&& f) -> std::string {
        try {
            f();
        } catch (const Throwable& e) {
            return e.getMessage().toUtf8();
        }
        return "(nothing thrown)";
    };
    EXPECT_EQ(message([] { SpriteBatch b(8192); }), "Can't have more than 8191 sprites per batch: 8192");
    EXPECT_EQ(message([] { SpriteBatch b(0); }), "size must be at least 1: 0");
    SpriteBatch largest(8191);
    largest.dispose();

    SpriteBatch batch(2);
    EXPECT_EQ(message([&] { batch.end(); }), "SpriteBatch.begin must be called before end.");
    EXPECT_EQ(message([&] { batch.draw(plain, 0, 0); }), "SpriteBatch.begin must be called before draw.");
    EXPECT_EQ(message([&] { batch.draw(TextureRegion(plain), 0, 0); }), "SpriteBatch.begin must be called before draw.");
    EXPECT_EQ(message([&] { batch.draw(plain, std::vector<float>(20), 0, 20); }),
              "SpriteBatch.begin must be called before draw.");
    EXPECT_FALSE(batch.isDrawing());
    batch.begin();
    EXPECT_EQ(message([&] { batch.begin(); }), "SpriteBatch.end must be called before begin.");
    // The refused begin leaves the running frame open, so end closes it normally.
    EXPECT_TRUE(batch.isDrawing());
    batch.end();
    batch.dispose();
}

TEST_F(SpriteBatchTest, ShadersAreOwnedOnlyWhenMadeByTheBatch) {
    // Counts are compared with a starting value, because programs made elsewhere may be managed
    // too.
    const int before = ShaderProgram::getNumManagedShaderPrograms();
    auto own = make<SpriteBatch>(1);
    EXPECT_EQ(ShaderProgram::getNumManagedShaderPrograms(), before + 1);
    // Holding this reference does not keep the program on the list: the count falls with dispose,
    // not when the last reference goes.
    const Ref<ShaderProgram> made = own->getShader();
    EXPECT_TRUE(made->isCompiled());
    // White quads go through a twin of it, made then and owned as well.
    own->begin();
    // An opaque white quad, the first that needs the twin; the constructor made one program alone.
    own->draw(plain, 0, 0, 4, 4);
    own->end();
    EXPECT_EQ(ShaderProgram::getNumManagedShaderPrograms(), before + 2);
    own->dispose();
    EXPECT_EQ(ShaderProgram::getNumManagedShaderPrograms(), before) << "the batch's shaders went with it";

    auto given = SpriteBatch::createDefaultShader();
    auto custom = SpriteBatch::createDefaultShader();
    SpriteBatch batch(1, given);
    EXPECT_EQ(batch.getShader(), given);
    batch.begin();
    batch.setShader(custom);
    EXPECT_EQ(batch.getShader(), custom);
    batch.draw(plain, 0, 0, 4, 4);
    // null goes back to the shader given to the constructor, not to a default one.
    batch.setShader(nullptr);
    EXPECT_EQ(batch.getShader(), given);
    batch.end();
    EXPECT_TRUE(near(at(2, 2), WHITE));
    batch.dispose();
    EXPECT_EQ(ShaderProgram::getNumManagedShaderPrograms(), before + 2) << "given shaders stay";
    given->dispose();
    custom->dispose();
}

TEST_F(SpriteBatchTest, ShaderThatDoesNotCompileFailsAndLeavesNothingBehind) {
    const String meshes = graphics::Mesh::getManagedStatus();
    const int shaders = ShaderProgram::getNumManagedShaderPrograms();
    // The prefix is shared by later shader builds, so the old text is kept and put back before
    // another batch is made below.
    const String prepend = ShaderProgram::prependVertexCode;
    ShaderProgram::prependVertexCode = u"this is not GLSL;\n";
    std::string fromFactory, fromConstructor;
    try {
        SpriteBatch::createDefaultShader();
    } catch (const ArgumentError& e) {
        fromFactory = e.getMessage().toUtf8();
    }
    try {
        SpriteBatch batch(4);
    } catch (const ArgumentError& e) {
        fromConstructor = e.getMessage().toUtf8();
    }
    ShaderProgram::prependVertexCode = prepend;
    // rfind with position 0 tests for a prefix.
    EXPECT_EQ(fromFactory.rfind("Error compiling shader: ", 0), 0u) << fromFactory;
    EXPECT_GT(fromFactory.size(), std::string("Error compiling shader: ").size()) << "the log follows";
    EXPECT_EQ(fromConstructor.rfind("Error compiling shader: ", 0), 0u) << fromConstructor;
    EXPECT_EQ(graphics::Mesh::getManagedStatus(), meshes) << "the failed batch's mesh left the managed list";
    EXPECT_EQ(ShaderProgram::getNumManagedShaderPrograms(), shaders);

    // Disposing twice is harmless.
    SpriteBatch batch(1);
    batch.dispose();
    batch.dispose();
    EXPECT_EQ(graphics::Mesh::getManagedStatus(), meshes);
}

TEST_F(SpriteBatchTest, DrawsAllocateNothing) {
    SpriteBatch batch(4);
    Sprite sprite(quadrants);
    TextureRegion region(quadrants);
    // A first frame outside the count: the white quad makes the batch build its twin program here,
    // so that work does not fall into the measured part.
    batch.begin();
    batch.draw(plain, 0, 0);
    batch.end();
    test::AllocScope scope;
    batch.begin();
    // Thirty quads in a batch of four, with the texture changing between plain and quadrants, so
    // flushes are measured along with the draws.
    for (int i = 0; i < 10; i++) {
        batch.draw(plain, 0, 0, 4, 4);
        batch.draw(region, 1, 1, 0, 0, 2, 2, 1, 1, 30);
        sprite.draw(batch);
    }
    batch.end();
    EXPECT_EQ(scope.count(), 0);
    batch.dispose();
}

// The region draws write the same quad whether their checks pass at once or first
// switch the texture or flush a full array; a scale of 1 leaves the corners exact.
TEST_F(SpriteBatchTest, RegionDrawsWriteTheSameQuadAfterASwitchOrAFlush) {
    struct Case {
        const char* name;
        std::function<void(SpriteBatch&, const TextureRegion&)> draw;
        std::array<float, 8> corners;  // x1 y1 .. x4 y4 where exact
        // False for the turned case, whose corners are left empty: it is checked for equal results
        // on each path, not against given numbers.
        bool exact;
    };
    // In the scaled case the origin lies at (3 + 2, 4 + 5) = (5, 9). x runs from 5 - 2 * 2 = 1 to
    // 5 + 8 * 2 = 21, y from 9 - 5 * 0.5 = 6.5 to 9 + 15 * 0.5 = 16.5.
    const Case cases[] = {
        {"upright", [](SpriteBatch& b, const TextureRegion& r) { b.draw(r, 3, 4, 10, 20); },
         {3, 4, 3, 24, 13, 24, 13, 4}, true},
        {"unscaled, unturned",
         [](SpriteBatch& b, const TextureRegion& r) { b.draw(r, 3, 4, 2, 5, 10, 20, 1, 1, 0); },
         {3, 4, 3, 24, 13, 24, 13, 4}, true},
        {"scaled", [](SpriteBatch& b, const TextureRegion& r) { b.draw(r, 3, 4, 2, 5, 10, 20, 2, 0.5f, 0); },
         {1, 6.5f, 1, 16.5f, 21, 16.5f, 21, 6.5f}, true},
        {"turned", [](SpriteBatch& b, const TextureRegion& r) { b.draw(r, 3, 4, 2, 5, 10, 20, 1.5f, 1, 33); },
         {}, false},
    };
    for (const Case& c : cases) {
        // Two quads are the least that lets one draw pass its checks without a switch and the next
        // find the array full.
        OpenBatch batch(2);
        const TextureRegion first(plain), second(quadrants);
        batch.begin();
        c.draw(batch, first);   // the first texture
        c.draw(batch, first);   // checks pass
        const auto fast = batch.quad(1);
        EXPECT_EQ(batch.quad(0), fast) << c.name;
        c.draw(batch, first);   // full: flushes first
        EXPECT_EQ(batch.renderCalls, 1) << c.name;
        EXPECT_EQ(batch.idx, 20) << c.name;
        EXPECT_EQ(batch.quad(0), fast) << c.name;
        c.draw(batch, second);  // another texture: flushes and switches
        EXPECT_EQ(batch.renderCalls, 2) << c.name;
        EXPECT_EQ(batch.idx, 20) << c.name;
        const auto switched = batch.quad(0);
        // Each vertex starts at 5 * k, x then y. Corners do not depend on the texture, so they
        // must match exactly even though another one is now bound.
        for (int k = 0; k < 4; k++) {
            EXPECT_EQ(switched[5 * k], fast[5 * k]) << c.name;
            EXPECT_EQ(switched[5 * k + 1], fast[5 * k + 1]) << c.name;
            if (c.exact) {
                EXPECT_EQ(fast[5 * k], c.corners[2 * k]) << c.name << " vertex " << k + 1;
                EXPECT_EQ(fast[5 * k + 1], c.corners[2 * k + 1]) << c.name << " vertex " << k + 1;
            }
        }
        batch.end();
        // The refused draw must write nothing, so idx stays at the 0 that end left.
        EXPECT_THROW(c.draw(batch, first), StateError) << c.name;
        EXPECT_EQ(batch.idx, 0) << c.name;
        batch.dispose();
    }
}

}  // namespace test_sprite_batch
