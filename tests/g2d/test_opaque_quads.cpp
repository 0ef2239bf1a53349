// Quads the batch draws with blending off because every texel they sample is opaque,
// and blended quads it fills only where their texels are not wholly clear: each scene
// is drawn by the batch and again by the same batch on a copy of its own shader (which
// it never draws unblended nor trims, so GL blends every quad whole), and the two
// frames must agree to the byte; beside that, whether the scene's quads went unblended
// or trimmed. Also the texel record itself against a plain count over the pixels.
#include "engine/g2d/Coverage.h"
#include "engine/g2d/NinePatch.h"
#include "engine/g2d/Sprite.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/math/Affine2.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/graphics/glutils/TexelAlpha.h"
#include "tests/g2d/test_frame_support.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace test_opaque_quads {

using namespace ruv;
using namespace ruv::g2d;
using backend::GL20;
using graphics::Color;
using graphics::Pixmap;
using graphics::ShaderProgram;
using graphics::TexelAlpha;
using graphics::Texture;
using Filter = graphics::TextureFilter;
using Wrap = graphics::TextureWrap;

namespace {

// A 16 x 16 picture of distinct colours in four blocks of 8 x 8: top-left opaque,
// top-right half transparent, bottom-left opaque, bottom-right clear but for its
// colour. Rows from the top.
Ref<Pixmap> blocks() {
    return test::paint(16, 16, [](int32_t x, int32_t y) {
        // The left half is opaque in both rows of blocks; only the right half depends on y. The
        // clear block keeps its colour, so a blend that wrongly added it would show.
        const uint32_t alpha = x < 8 ? 255u : (y < 8 ? 128u : 0u);
        return static_cast<uint32_t>(x * 16 + 8) << 24 | static_cast<uint32_t>(y * 16 + 8) << 16 |
               static_cast<uint32_t>((x * 7 + y * 11) % 256) << 8 | alpha;
    });
}

// A background that is neither plain nor opaque, so blending shows in every channel.
Ref<Pixmap> backdrop() {
    // Alpha runs from 40 to 40 + 7 * 20 + 7 * 5 = 215, so no texel of the backdrop is opaque and
    // the destination's alpha varies too.
    return test::paint(8, 8, [](int32_t x, int32_t y) {
        return static_cast<uint32_t>(x * 30) << 24 | static_cast<uint32_t>(y * 30) << 16 | 0x8000u |
               static_cast<uint32_t>(40 + x * 20 + y * 5);
    });
}

// Holds the textures and the reference shader for the suite. Each scene goes through draw() twice,
// with the batch's own shader and with the copy, and the tests compare the two frames.
class OpaqueQuadsTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        gl = new test::TextureGL();
        auto pixmap = blocks();
        picture = keep(make<Texture>(pixmap));
        pixmap->dispose();
        auto back = backdrop();
        background = keep(make<Texture>(back));
        back->dispose();
        // A frame's picture: a rim of three texels, translucent, round an opaque middle.
        auto framed = test::paint(12, 12, [](int32_t x, int32_t y) {
            // Texels 3 to 8 each way form the opaque middle, 6 x 6. The rim's alpha runs from 90
            // to 90 + 22 = 112, never opaque.
            const bool rim = x < 3 || y < 3 || x >= 9 || y >= 9;
            return static_cast<uint32_t>(x * 20) << 24 | static_cast<uint32_t>(y * 20) << 16 | 0x4000u |
                   (rim ? 90u + static_cast<uint32_t>(x + y) : 255u);
        });
        rimmed = keep(make<Texture>(framed));
        framed->dispose();
        // RGB888 stores no alpha, so this picture is opaque by its format.
        auto full = make<Pixmap>(4, 4, Pixmap::Format::RGB888);
        full->setColor(0x3080c0ff);
        full->fill();
        solid = keep(make<Texture>(full));
        full->dispose();
        // The same arithmetic in another program object: the pixels must match, yet the batch does
        // not take it for its own and so blends every quad whole.
        reference = test::copyOfDefaultShader();
    }
    static void TearDownTestSuite() {
        for (auto& t : textures) t->dispose();
        textures.clear();
        // The static references outlive the suite, so they are dropped by hand before the GL
        // harness is deleted.
        picture = background = solid = rimmed = nullptr;
        reference->dispose();
        reference = nullptr;
        delete gl;
        gl = nullptr;
    }
    // Registers a texture for disposal at teardown and hands it back, so a creation can be wrapped
    // in one expression.
    static Ref<Texture> keep(const Ref<Texture>& texture) {
        textures.push_back(texture);
        return texture;
    }

    // What one draw() yields: the frame's bytes, the fill counted during the scene, and the part
    // of that fill done with blending on. Tests compare the two counts with each other or with
    // those of the reference frame.
    struct Frame {
        std::vector<uint8_t> pixels;
        double written = 0, blended = 0;
    };

    // The backdrop unblended over the frame, then the scene with blending on.
    static Frame draw(const std::function<void(SpriteBatch&)>& scene, bool referenceShader) {
        return draw(scene, referenceShader ? reference : Ref<ShaderProgram>());
    }
    // The same through that shader (null: the batch's own).
    static Frame draw(const std::function<void(SpriteBatch&)>& scene, const Ref<ShaderProgram>& shader) {
        gl->gl().glClearColor(0.2f, 0.4f, 0.6f, 0.5f);
        gl->gl().glClear(GL20::GL_COLOR_BUFFER_BIT);
        // A new batch for each frame, so a colour, blend function or shader that a scene leaves
        // set cannot reach the next one.
        SpriteBatch batch(100);
        if (shader) batch.setShader(shader);
        batch.begin();
        batch.disableBlending();
        batch.draw(background, 0, 0, static_cast<float>(gl->width()), static_cast<float>(gl->height()));
        batch.enableBlending();
        // Sends the backdrop before counting starts; left pending, it would be counted as part of
        // the scene and as unblended fill.
        batch.flush();
        Frame frame;
        // The counters are globals shared by all batches, so they start from zero for each frame.
        coverage::viewports = 0;
        coverage::blendedViewports = 0;
        coverage::counting = true;
        scene(batch);
        // Ending the batch flushes the scene's last quads, so it must happen while counting is
        // still on.
        batch.end();
        coverage::counting = false;
        frame.written = coverage::viewports;
        frame.blended = coverage::blendedViewports;
        batch.dispose();
        frame.pixels = gl->harness.readPixels(0, 0, gl->width(), gl->height());
        return frame;
    }

    // Where the frames first differ, or "" when they agree.
    static std::string difference(const Frame& a, const Frame& b) {
        return test::firstDifference(a.pixels, b.pixels, gl->width());
    }

    static test::TextureGL* gl;
    static std::vector<Ref<Texture>> textures;
    static Ref<Texture> picture, background, solid, rimmed;
    static Ref<ShaderProgram> reference;
};
test::TextureGL* OpaqueQuadsTest::gl = nullptr;
std::vector<Ref<Texture>> OpaqueQuadsTest::textures;
Ref<Texture> OpaqueQuadsTest::picture;
Ref<Texture> OpaqueQuadsTest::background;
Ref<Texture> OpaqueQuadsTest::solid;
Ref<Texture> OpaqueQuadsTest::rimmed;
Ref<ShaderProgram> OpaqueQuadsTest::reference;

// How a scene's quads must go.
enum class Expect { Unblended, Blended, Mixed };

// GL accepts mip-map filters for minification only, so magnification falls back to Linear for
// them. The settings belong to the texture and persist: regions made earlier follow them, and
// later tests see them until they are set back.
void filters(Texture& texture, const Filter& filter, const Wrap& wrap) {
    texture.setFilter(&filter, filter.isMipMap() ? &Filter::Linear : &filter);
    texture.setWrap(&wrap, &wrap);
}

}  // namespace

TEST_F(OpaqueQuadsTest, UnblendedQuadsDrawTheSamePixelsAsBlendedOnes) {
    // A scene with the settings it needs; cases that name no filter or wrap get nearest and
    // clamped.
    struct Case {
        const char* name;
        Expect expect;
        std::function<void(SpriteBatch&)> scene;
        const Filter* filter = &Filter::Nearest;
        const Wrap* wrap = &Wrap::ClampToEdge;
    };
    // Regions of the picture: inside the opaque top-left block (its texels and their
    // neighbours opaque), the whole block (beside half-transparent texels), the
    // half-transparent block, the bottom-left block at the picture's corner.
    const TextureRegion inner(picture, 1, 1, 6, 6), block(picture, 0, 0, 8, 8), half(picture, 8, 0, 8, 8),
        corner(picture, 0, 8, 8, 8);
    // Linear sampling reads a texel beyond the region's edge. For inner, texels 1 to 6, the
    // neighbours are 0 and 7, still opaque; for block, texels 0 to 7, column 8 has alpha 128, so
    // it must blend. The same region is expected to blend under nearest too: the batch may be
    // cautious, but must never leave out a blend that matters.
    const Case cases[] = {
        {"opaque region, scaled", Expect::Unblended, [&](SpriteBatch& b) { b.draw(inner, 10, 10, 36, 36); }},
        {"opaque region, linear and scaled", Expect::Unblended, [&](SpriteBatch& b) { b.draw(inner, 10, 10, 37, 29); },
         &Filter::Linear},
        {"opaque region beside half-transparent texels, linear", Expect::Blended,
         [&](SpriteBatch& b) { b.draw(block, 5, 7, 41, 33); }, &Filter::Linear},
        {"the same, nearest", Expect::Blended, [&](SpriteBatch& b) { b.draw(block, 5, 7, 41, 33); }},
        {"half-transparent region", Expect::Blended, [&](SpriteBatch& b) { b.draw(half, 3, 3, 40, 40); }},
        {"tinted opaque region", Expect::Unblended,
         [&](SpriteBatch& b) {
             // A tint with alpha 1 changes colours but leaves the product of alphas at 1, so the
             // quad still replaces what is under it.
             b.setColor(0.5f, 0.8f, 0.2f, 1);
             b.draw(inner, 10, 10, 30, 30);
         }},
        {"faded opaque region", Expect::Blended,
         [&](SpriteBatch& b) {
             // Opaque texels are not enough: 1 * 0.6 leaves the source translucent, so the
             // colour's alpha has to be looked at as well.
             b.setColor(1, 1, 1, 0.6f);
             b.draw(inner, 10, 10, 30, 30);
         }},
        {"packed colour of alpha 1", Expect::Unblended,
         [&](SpriteBatch& b) {
             // The packed setter is another way for a colour to reach the batch, and its alpha
             // must be noticed just the same.
             b.setPackedColor(Color(0.3f, 0.6f, 0.9f, 1).toFloatBits());
             b.draw(inner, 10, 10, 30, 30);
         }},
        {"opaque region crossing the viewport's edges", Expect::Unblended,
         [&](SpriteBatch& b) {
             // The first quad covers x -17 to 23 and y -9 to 31, the second hangs over the
             // opposite corner, so both are clipped by GL.
             b.draw(inner, -17, -9, 40, 40);
             b.draw(inner, static_cast<float>(gl->width()) - 13, static_cast<float>(gl->height()) - 11, 40, 40);
         },
         &Filter::Linear},
        {"opaque region turned", Expect::Unblended,
         [&](SpriteBatch& b) { b.draw(inner, 20, 20, 15, 10, 30, 20, 1.3f, 0.9f, 33); }, &Filter::Linear},
        {"opaque region turned clockwise", Expect::Unblended,
         [&](SpriteBatch& b) { b.draw(inner, 20, 20, 15, 10, 30, 20, 1, 1, 71, true); }},
        {"region at the picture's corner, clamped", Expect::Unblended,
         [&](SpriteBatch& b) { b.draw(TextureRegion(picture, 0, 9, 7, 7), 8, 8, 35, 35); }, &Filter::Linear},
        {"region at the picture's corner, repeating: the far side is sampled", Expect::Blended,
         [&](SpriteBatch& b) { b.draw(corner, 8, 8, 35, 35); }, &Filter::Linear, &Wrap::Repeat},
        {"mip-mapped filter, opaque region of a partly clear picture", Expect::Blended,
         [&](SpriteBatch& b) { b.draw(inner, 8, 8, 12, 12); }, &Filter::MipMap},
        {"opaque picture repeated", Expect::Unblended,
         [&](SpriteBatch& b) { b.draw(solid, 4, 4, 50, 30, 0, 0, 3.5f, 2); }, &Filter::Linear, &Wrap::Repeat},
        {"partly clear picture, whole", Expect::Blended, [&](SpriteBatch& b) { b.draw(picture, 4, 4, 48, 48); }},
        {"premultiplied blending", Expect::Unblended,
         [&](SpriteBatch& b) {
             // For an opaque source this gives source * 1 + destination * 0, the plain source, so
             // turning blending off changes nothing.
             b.setBlendFunction(GL20::GL_ONE, GL20::GL_ONE_MINUS_SRC_ALPHA);
             b.draw(inner, 6, 6, 30, 30);
         }},
        {"additive blending", Expect::Blended,
         [&](SpriteBatch& b) {
             // The destination's factor is 1 here, so even an opaque source is added to what lies
             // below and has to be blended.
             b.setBlendFunction(GL20::GL_SRC_ALPHA, GL20::GL_ONE);
             b.draw(inner, 6, 6, 30, 30);
         }},
        {"blend function left to GL", Expect::Blended,
         [&](SpriteBatch& b) {
             // With -1 the batch sets no blend function and cannot know which factors are in
             // force, so it has to keep blending.
             b.setBlendFunction(-1, -1);
             b.draw(inner, 6, 6, 30, 30);
         }},
        {"opaque and blended quads overlapping, in order", Expect::Mixed,
         [&](SpriteBatch& b) {
             // The quads overlap and alternate between opaque and blended, so drawing all of one
             // kind first would change pixels where they meet.
             b.draw(half, 0, 0, 30, 30);
             b.draw(inner, 10, 10, 30, 30);
             b.draw(half, 20, 20, 30, 30);
             b.draw(solid, 25, 5, 10, 40);
             b.setColor(1, 1, 1, 0.5f);
             b.draw(inner, 5, 25, 30, 10);
         }},
        {"sprite of an opaque picture", Expect::Unblended,
         [&](SpriteBatch& b) {
             Sprite sprite(solid);
             sprite.setBounds(5, 5, 30, 20);
             // The turned quad reaches the batch as ready vertices, so whether it is opaque must
             // be read from those.
             sprite.setRotation(20);
             sprite.draw(b);
         }},
        // Nine quads in one array: the opaque middle goes unblended, the rim blended.
        {"nine-patch with a translucent rim round an opaque middle", Expect::Mixed,
         [&](SpriteBatch& b) { NinePatch(rimmed, 4, 4, 4, 4).draw(b, 6, 5, 50, 38); }},
        {"the same, linear", Expect::Mixed, [&](SpriteBatch& b) { NinePatch(rimmed, 4, 4, 4, 4).draw(b, 6, 5, 50, 38); },
         &Filter::Linear},
        // Its middle's texels beside the rim's: sampled, they are not all opaque.
        {"nine-patch whose middle meets the rim, linear", Expect::Blended,
         [&](SpriteBatch& b) { NinePatch(rimmed, 3, 3, 3, 3).draw(b, 6, 5, 50, 38); }, &Filter::Linear},
        {"nine-patch faded", Expect::Blended,
         [&](SpriteBatch& b) {
             // The batch's colour is multiplied into the patch's, so even the patch's opaque
             // middle has to blend.
             b.setColor(1, 1, 1, 0.8f);
             NinePatch(rimmed, 4, 4, 4, 4).draw(b, 6, 5, 50, 38);
         }},
        {"sprite of an opaque picture, faded", Expect::Blended,
         [&](SpriteBatch& b) {
             Sprite sprite(solid);
             sprite.setBounds(5, 5, 30, 20);
             // The fade is in the sprite's own colour while the batch's stays white, so only the
             // vertices carry it.
             sprite.setColor(1, 1, 1, 0.7f);
             sprite.draw(b);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three pictures get the case's settings, whichever the scene uses, so nothing is left
        // over from the case before. Both frames are then drawn under the same settings.
        filters(*picture, *c.filter, *c.wrap);
        filters(*solid, *c.filter, *c.wrap);
        filters(*rimmed, *c.filter, *c.wrap);
        const Frame drawn = draw(c.scene, false);
        const Frame blended = draw(c.scene, true);
        EXPECT_EQ(difference(drawn, blended), "");
        // A scene that filled nothing would meet the checks on fill with 0 equal to 0, so it stops
        // the test here.
        ASSERT_GT(drawn.written, 0);
        // Guards the comparison itself: if the reference left blending off anywhere, equal frames
        // would prove nothing.
        EXPECT_DOUBLE_EQ(blended.blended, blended.written) << "the reference blends every quad";
        switch (c.expect) {
            case Expect::Unblended:
                EXPECT_EQ(drawn.blended, 0);
                break;
            case Expect::Blended:
                EXPECT_DOUBLE_EQ(drawn.blended, drawn.written);
                break;
            case Expect::Mixed:
                // Some of the fill is blended and some is not; how much of each is left open.
                EXPECT_GT(drawn.blended, 0);
                EXPECT_LT(drawn.blended, drawn.written);
                break;
        }
    }
    filters(*picture, Filter::Nearest, Wrap::ClampToEdge);
    filters(*solid, Filter::Nearest, Wrap::ClampToEdge);
}

// The batch flushes where the blending changes, and only there.
TEST_F(OpaqueQuadsTest, FlushesWhereTheBlendingChanges) {
    const TextureRegion inner(picture, 1, 1, 6, 6), half(picture, 8, 0, 8, 8);
    // Vertices for the raw draw: each fifth float from index 2 is a corner's colour, so 2, 7, 12
    // and 17 are set. Positions stay 0, which is enough because this test counts flushes, not
    // pixels.
    const std::vector<float> translucent = [] {
        std::vector<float> quad(20, 0);
        for (int i = 2; i < 20; i += 5) quad[size_t(i)] = Color(1, 1, 1, 0.5f).toFloatBits();
        return quad;
    }();
    // renderCalls is the number of flushes from begin to end. opaqueAtEnd is the batch's state
    // while the last run is still pending.
    struct Case {
        const char* name;
        std::function<void(SpriteBatch&)> run;
        int renderCalls;
        bool opaqueAtEnd;
    } cases[] = {
        {"opaque quads together", [&](SpriteBatch& b) { b.draw(inner, 0, 0); b.draw(inner, 5, 5); }, 1, true},
        {"opaque, blended, opaque",
         [&](SpriteBatch& b) {
             // All three quads share a texture, so only the change of blending can split them: one
             // flush before the second quad, one before the third, and the last from end().
             b.draw(inner, 0, 0);
             b.draw(half, 0, 0);
             b.draw(inner, 0, 0);
         },
         3, true},
        {"a colour fading an opaque quad",
         [&](SpriteBatch& b) {
             b.draw(inner, 0, 0);
             // Fading and restoring the colour splits the run as a translucent picture would,
             // though the region is the same each time.
             b.setColor(1, 1, 1, 0.5f);
             b.draw(inner, 0, 0);
             b.setColor(Color::WHITE);
             b.draw(inner, 0, 0);
         },
         3, true},
        {"translucent raw vertices after an opaque quad",
         [&](SpriteBatch& b) {
             b.draw(solid, 0, 0);
             // The batch's own colour is still white here; the alpha of 0.5 stands in the array,
             // so the batch must read it there to leave the opaque run.
             b.draw(solid, translucent, 0, 20);
         },
         2, false},
        {"a custom shader blends everything: colours do not flush",
         [&](SpriteBatch& b) {
             // With this shader set, each quad is blended whether opaque, faded or half
             // transparent, so the three stay in one run.
             b.setShader(reference);
             b.draw(inner, 0, 0);
             b.setColor(1, 1, 1, 0.5f);
             b.draw(inner, 0, 0);
             b.draw(half, 0, 0);
         },
         1, false},
        {"a quad of a clear colour left out: no texture switch",
         [&](SpriteBatch& b) {
             b.draw(half, 0, 0);
             // Both draws of solid must be dropped before the batch looks at their texture. If
             // either bound it, the run of picture would be cut and the last quad would need a
             // call of its own.
             b.setColor(1, 1, 1, 0);
             b.draw(solid, 0, 0);
             b.draw(TextureRegion(solid), 0, 0, 10, 10);
             b.setColor(Color::WHITE);
             b.draw(half, 5, 5);
         },
         1, false},
        {"its own shader handed back after a custom one: opaque quads unblended again",
         [&](SpriteBatch& b) {
             // The batch's own program is fetched before it is replaced. Handing it back flushes
             // the first quad, and the batch must know the program again and go back to unblended
             // drawing, hence two calls and an opaque end.
             const Ref<ShaderProgram> own = b.getShader();
             b.setShader(reference);
             b.draw(inner, 0, 0);
             b.setShader(own);
             b.draw(inner, 0, 0);
         },
         2, true},
        {"blending switched off: one run",
         [&](SpriteBatch& b) {
             // The caller has turned blending off, so there is nothing for the batch to switch,
             // and isDrawingOpaque() is expected to stay false. Opaque and half-transparent quads
             // share one call.
             b.disableBlending();
             b.draw(inner, 0, 0);
             b.draw(half, 0, 0);
         },
         1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteBatch batch(10);
        batch.begin();
        c.run(batch);
        // Asked before end(), while the last run is still open; the count below is read after it,
        // so that the final flush is included.
        EXPECT_EQ(batch.isDrawingOpaque(), c.opaqueAtEnd);
        batch.end();
        EXPECT_EQ(batch.renderCalls, c.renderCalls);
        batch.dispose();
    }
}

// Pixels that change after loading leave the record behind: a draw into the texture, or
// a texture made blank to be drawn into.
TEST_F(OpaqueQuadsTest, ChangedOrUnknownPixelsAreBlended) {
    auto opaque = make<Pixmap>(8, 8, Pixmap::Format::RGBA8888);
    opaque->setColor(0xc04020ff);
    opaque->fill();
    auto texture = keep(make<Texture>(opaque));
    opaque->dispose();
    // An assertion that stops the test, since the next line goes through the record.
    ASSERT_TRUE(texture->getTexelAlpha());
    EXPECT_TRUE(texture->getTexelAlpha()->wholeOpaque());
    auto hole = make<Pixmap>(4, 4, Pixmap::Format::RGBA8888);
    // Alpha 0x40 is 64 of 255, so the patch drawn next makes texels 2 to 5 each way translucent in
    // a picture that was recorded as opaque.
    hole->setColor(0x20e04040);
    hole->fill();
    texture->draw(*hole, 2, 2);
    hole->dispose();
    // The record is dropped as a whole, not updated: with none, the batch has to assume that any
    // texel may be translucent.
    EXPECT_FALSE(texture->getTexelAlpha());

    // Made by size, with no pixels to read, so there is no record from the start.
    auto blank = keep(make<Texture>(8, 8, Pixmap::Format::RGBA8888));
    EXPECT_FALSE(blank->getTexelAlpha());

    for (const auto& t : {texture, blank}) {
        const auto scene = [&](SpriteBatch& b) { b.draw(t, 3, 3, 40, 40); };
        const Frame drawn = draw(scene, false);
        const Frame blended = draw(scene, true);
        EXPECT_EQ(difference(drawn, blended), "");
        // With no record nothing may go unblended, even though most of the first texture is still
        // opaque.
        EXPECT_DOUBLE_EQ(drawn.blended, drawn.written);
    }
}

namespace {

// Opaque and shown by counting texels one by one.
bool countedOpaque(const std::vector<uint8_t>& alpha, int32_t width, int32_t height, int32_t x0, int32_t y0,
                   int32_t x1, int32_t y1) {
    // The rectangle is cut to the picture first, with x1 and y1 exclusive. One that is empty or
    // wholly outside visits no texel and counts as opaque, and the record has to answer the same.
    for (int32_t y = std::max(0, y0); y < std::min(height, y1); y++)
        for (int32_t x = std::max(0, x0); x < std::min(width, x1); x++)
            if (alpha[size_t(y * width + x)] != 255) return false;
    return true;
}

// The smallest box round the texels in the rectangle whose alpha is not 0, found by visiting each.
// It is the plain answer that TexelAlpha's quicker one is held against.
TexelAlpha::Box countedVisible(const std::vector<uint8_t>& alpha, int32_t width, int32_t height, int32_t x0,
                               int32_t y0, int32_t x1, int32_t y1) {
    // Starts inside out, so the first shown texel sets all four sides; if none is found the box
    // stays empty.
    TexelAlpha::Box box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t y = std::max(0, y0); y < std::min(height, y1); y++)
        for (int32_t x = std::max(0, x0); x < std::min(width, x1); x++)
            if (alpha[size_t(y * width + x)] != 0) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                // The far sides are exclusive, hence the 1: a single shown texel at x 4 gives x0 4
                // and x1 5.
                box.x1 = std::max(box.x1, x + 1);
                box.y1 = std::max(box.y1, y + 1);
            }
    // Turns the inside-out start values into the default box when nothing is shown.
    return box.empty() ? TexelAlpha::Box{} : box;
}

}  // namespace

// Over many seeds: pictures of clear, opaque and partial texels in blobs and specks,
// and rectangles anywhere, partly outside or empty.
TEST(TexelAlpha, AgreesWithCountingTheTexels) {
    for (uint32_t seed = 1; seed <= 200; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Each seed starts its own generator, so a failure named by its seed can be repeated
        // without running those before it.
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int32_t> size(1, 40), kind(0, 9);
        // Width and height are drawn in separate statements, which fixes their order; as arguments
        // of one call the order would be up to the compiler.
        const int32_t width = size(rng);
        const int32_t height = size(rng);
        std::vector<uint8_t> alpha(size_t(width * height));
        // Mostly runs of one value, as pictures have; now and then a speck.
        uint8_t value = 255;
        // About one texel in ten each starts a clear run, an opaque run or a partial run, and one
        // is a speck; the rest carry on the current value.
        for (auto& a : alpha) {
            const int32_t k = kind(rng);
            if (k == 0) value = 0;
            if (k == 1) value = 255;
            // Gives 1 to 1 + 9 * 25 = 226, so a partial value is never 0 or 255 and cannot be
            // mistaken for the other two kinds.
            if (k == 2) value = static_cast<uint8_t>(1 + kind(rng) * 25);
            // A speck is the opposite of the run's value for one texel and leaves the run as it
            // was: a clear texel amid opaque ones, or an opaque one amid clear.
            a = k == 3 ? static_cast<uint8_t>(255 - value) : value;
        }
        // The alphas lie one byte apart with width bytes to a row, so the array is read as a
        // tightly packed picture.
        const auto record = TexelAlpha::of(alpha.data(), width, height, 1, width);
        EXPECT_EQ(record->wholeOpaque(), countedOpaque(alpha, width, height, 0, 0, width, height));
        const TexelAlpha::Box bounds = record->shownBounds();
        const TexelAlpha::Box counted = countedVisible(alpha, width, height, 0, 0, width, height);
        // Emptiness is compared before the sides, since the sides of an empty box carry no
        // meaning.
        ASSERT_EQ(bounds.empty(), counted.empty());
        if (!counted.empty())
            ASSERT_TRUE(bounds.x0 == counted.x0 && bounds.y0 == counted.y0 && bounds.x1 == counted.x1 &&
                        bounds.y1 == counted.y1);
        // Pictures are at most 40 wide and high, so -3 to 43 reaches past both sides. The ends are
        // drawn independently, so x1 may be at or below x0, which must count as an empty
        // rectangle.
        std::uniform_int_distribution<int32_t> edge(-3, 43);
        for (int i = 0; i < 60; i++) {
            const int32_t x0 = edge(rng);
            const int32_t y0 = edge(rng);
            const int32_t x1 = edge(rng);
            const int32_t y1 = edge(rng);
            ASSERT_EQ(record->opaque(x0, y0, x1, y1), countedOpaque(alpha, width, height, x0, y0, x1, y1))
                << x0 << "," << y0 << " - " << x1 << "," << y1;
            // The box must be the tightest one within the rectangle, not just one that contains
            // the shown texels.
            const TexelAlpha::Box got = record->visible(x0, y0, x1, y1);
            const TexelAlpha::Box want = countedVisible(alpha, width, height, x0, y0, x1, y1);
            ASSERT_EQ(got.empty(), want.empty()) << x0 << "," << y0 << " - " << x1 << "," << y1;
            if (!want.empty())
                ASSERT_TRUE(got.x0 == want.x0 && got.y0 == want.y0 && got.x1 == want.x1 && got.y1 == want.y1)
                    << x0 << "," << y0 << " - " << x1 << "," << y1;
        }
    }
}

// What each pixel format's alpha says, read from a pixmap filled opaque with one texel
// made clear.
TEST(TexelAlpha, ReadsEachFormatsAlpha) {
    // known says whether a record is made for the format at all; wholeOpaque is looked at only
    // when it is.
    struct Case {
        Pixmap::Format format;
        bool known, wholeOpaque;
    } cases[] = {
        {Pixmap::Format::RGBA8888, true, false},      {Pixmap::Format::LuminanceAlpha, true, false},
        {Pixmap::Format::Alpha, true, false},         {Pixmap::Format::RGB888, true, true},
        {Pixmap::Format::RGB565, true, true},         {Pixmap::Format::RGBA4444, false, false},
        {Pixmap::Format::Intensity, true, false},  // kept as alpha
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        auto pixmap = make<Pixmap>(5, 3, c.format);
        // Without this, drawing a pixel of alpha 0 would be blended over the fill and leave it
        // unchanged; here it has to replace the texel.
        pixmap->setBlending(Pixmap::Blending::None);
        pixmap->setColor(0x406080ff);
        pixmap->fill();
        // Same colour as the fill but alpha 0, at column 3 of row 1. Formats that store no alpha
        // lose it, so they stay wholly opaque.
        pixmap->drawPixel(3, 1, 0x40608000);
        const auto record = TexelAlpha::of(*pixmap);
        pixmap->dispose();
        ASSERT_EQ(record != nullptr, c.known);
        // A format with no record has passed once the check above holds; there is nothing further
        // to ask.
        if (!record) continue;
        EXPECT_EQ(record->width(), 5);
        EXPECT_EQ(record->height(), 3);
        EXPECT_EQ(record->wholeOpaque(), c.wholeOpaque);
        // A box of one texel, the cleared one, so the answer follows the format.
        EXPECT_EQ(record->opaque(3, 1, 4, 2), c.wholeOpaque);
        EXPECT_TRUE(record->opaque(0, 0, 5, 1));
        // Columns 0 to 2 over all rows stop just short of the clear texel, which must not spoil
        // its neighbours.
        EXPECT_TRUE(record->opaque(0, 0, 3, 3));
    }
}

}  // namespace test_opaque_quads

namespace test_opaque_quads {

namespace {

// A 32 x 32 picture whose texels are clear (but coloured, so a blend that adds clear
// texels' colour shows) outside [10, 22) x [6, 20), with soft edges inside: the
// shown part's alpha runs 40 to 255.
Ref<Pixmap> framed() {
    return ruv::test::paint(32, 32, [](int32_t x, int32_t y) {
        const bool shown = x >= 10 && x < 22 && y >= 6 && y < 20;
        // Distance in texels to the nearest side of the shown part. Alpha then goes 40, 100, 160,
        // 220 from the side inwards, and at 4 the sum 280 is capped at 255. Outside, the distance
        // is negative and unused.
        const int32_t edge = std::min({x - 10, 21 - x, y - 6, 19 - y});
        const uint32_t alpha = shown ? static_cast<uint32_t>(std::min(255, 40 + edge * 60)) : 0u;
        return static_cast<uint32_t>(x * 8 + 4) << 24 | static_cast<uint32_t>(y * 8 + 4) << 16 |
               static_cast<uint32_t>((x * 13 + y * 5) % 256) << 8 | alpha;
    });
}

// The largest difference of any channel between two frames, and how many bytes differ.
std::pair<int, size_t> spread(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int most = 0;
    size_t count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        if (a[i] != b[i]) {
            most = std::max(most, std::abs(int(a[i]) - int(b[i])));
            count++;
        }
    return {most, count};
}

// Adds a picture with wide clear margins to the fixture it extends, and uses that fixture's
// draw(), which also counts the fill.
class TrimmedQuadsTest : public OpaqueQuadsTest {
public:
    // This hides the base's function of the same name, so the base has to be called by hand, and
    // first: the texture needs the GL harness it creates.
    static void SetUpTestSuite() {
        OpaqueQuadsTest::SetUpTestSuite();
        auto pixmap = framed();
        frame = keep(make<Texture>(pixmap));
        pixmap->dispose();
    }
    static void TearDownTestSuite() {
        // Dropped before the base deletes the harness. The texture itself is disposed there, as
        // keep() has listed it.
        frame = nullptr;
        OpaqueQuadsTest::TearDownTestSuite();
    }
    static Ref<Texture> frame;
};
Ref<Texture> TrimmedQuadsTest::frame;

// How a scene's blended quads must be filled.
enum class Fill { Trimmed, Whole, Nothing };

}  // namespace

// At scales of powers of two the trimmed quads' coordinates are exact, so the pixels
// must agree to the byte; the fill is less only where a clear texel changes nothing.
TEST_F(TrimmedQuadsTest, TrimmedQuadsDrawTheSamePixels) {
    // A scene, the settings it is drawn with, and how its fill must compare with that of the
    // reference frame.
    struct Case {
        const char* name;
        Fill fill;
        std::function<void(SpriteBatch&)> scene;
        const Filter* filter = &Filter::Nearest;
        const Wrap* wrap = &Wrap::ClampToEdge;
    };
    // The whole picture, a region with margins on all sides, one cut through the shown
    // part (margins on two sides), and one of clear texels only.
    const TextureRegion whole(frame, 0, 0, 32, 32), inner(frame, 4, 2, 24, 24), cut(frame, 12, 0, 20, 12),
        clear(frame, 0, 22, 32, 10);
    // The coordinates run backwards on both axes, so a margin on the picture's left must be cut
    // from the quad's right. The margins of this region differ, 4 texels above the shown part and
    // 6 below, so cutting the wrong side would lose shown texels.
    TextureRegion flipped(frame, 4, 2, 24, 24);
    flipped.flip(true, true);
    // The shown part is 12 x 14 of 32 x 32 texels, about a sixth of the whole picture. Even with a
    // border kept for linear sampling, a trimmed quad stays far under the limit of 0.9 checked
    // below. The cut region keeps texels 12 to 21 by 6 to 11, so only its right and top have
    // margins to lose.
    const Case cases[] = {
        {"whole picture, doubled", Fill::Trimmed, [&](SpriteBatch& b) { b.draw(whole, 0, 0, 64, 64); }},
        {"whole picture, doubled, linear", Fill::Trimmed, [&](SpriteBatch& b) { b.draw(whole, 0, 0, 64, 64); },
         &Filter::Linear},
        {"region with margins, at texel size, linear", Fill::Trimmed, [&](SpriteBatch& b) { b.draw(inner, 3, 5); },
         &Filter::Linear},
        {"region cut through the shown texels, quadrupled, linear", Fill::Trimmed,
         [&](SpriteBatch& b) { b.draw(cut, -8, 0, 80, 48); }, &Filter::Linear},
        {"flipped region, doubled, linear", Fill::Trimmed, [&](SpriteBatch& b) { b.draw(flipped, 2, 4, 48, 48); },
         &Filter::Linear},
        {"region turned a quarter, scaled about its origin", Fill::Trimmed,
         [&](SpriteBatch& b) { b.draw(inner, 8, 8, 24, 24, 24, 24, 2, 2, 90); }, &Filter::Linear},
        {"region through an affine transform", Fill::Trimmed,
         [&](SpriteBatch& b) {
             math::Affine2 transform;
             // Moves by (4, 6) and doubles, so the 24 x 24 quad covers 48 x 48 pixels and its
             // trimmed corners stay on whole numbers.
             transform.setToTrnScl(4, 6, 2, 2);
             b.draw(inner, 24, 24, transform);
         },
         &Filter::Linear},
        {"texels of a texture, by source rectangle", Fill::Trimmed,
         [&](SpriteBatch& b) { b.draw(frame, 6, 6, 4, 2, 24, 24); }},
        {"texture flipped, doubled, by source rectangle", Fill::Trimmed,
         [&](SpriteBatch& b) { b.draw(frame, 0, 0, 48, 48, 4, 2, 24, 24, true, false); }, &Filter::Linear},
        {"texture by its coordinates", Fill::Trimmed,
         [&](SpriteBatch& b) { b.draw(frame, 0, 0, 64, 32, 0.0f, 1.0f, 1.0f, 0.5f); }, &Filter::Linear},
        {"faded and tinted", Fill::Trimmed,
         [&](SpriteBatch& b) {
             // The tint multiplies alpha, so a clear texel stays clear under it and the margins
             // may still go.
             b.setColor(0.4f, 0.9f, 0.6f, 0.5f);
             b.draw(whole, 0, 0, 64, 64);
         },
         &Filter::Linear},
        {"crossing the viewport's corner", Fill::Trimmed,
         [&](SpriteBatch& b) {
             // Shown texels 10 to 21, doubled, land at x -8 to 16, so the viewport's edge runs
             // through the shown part and not just through the margins.
             b.draw(whole, -28, -16, 64, 64);
             b.draw(whole, static_cast<float>(gl->width()) - 36, static_cast<float>(gl->height()) - 40, 64, 64);
         },
         &Filter::Linear},
        {"additive blending", Fill::Trimmed,
         [&](SpriteBatch& b) {
             // A clear source adds colour * 0 and the destination's factor is 1, so leaving the
             // margins out changes nothing.
             b.setBlendFunction(GL20::GL_SRC_ALPHA, GL20::GL_ONE);
             b.draw(whole, 0, 0, 64, 64);
         },
         &Filter::Linear},
        {"clear texels only: nothing to fill", Fill::Nothing, [&](SpriteBatch& b) { b.draw(clear, 0, 0, 64, 40); },
         &Filter::Linear},
        // A colour of alpha 0 leaves every pixel as it is, whatever the picture.
        {"clear colour, opaque picture", Fill::Nothing,
         [&](SpriteBatch& b) {
             b.setColor(0.3f, 0.5f, 0.7f, 0);
             // Three ways of drawing, by texture, by source rectangle and by turned region, each
             // of which has to notice the clear colour.
             b.draw(solid, 0, 0, 64, 64);
             b.draw(frame, 10, 10, 4, 2, 24, 24);
             b.draw(whole, 5, 5, 20, 20, 40, 40, 1, 1, 30);
         }},
        {"clear packed colour, then a shown one: only the last is filled", Fill::Trimmed,
         [&](SpriteBatch& b) {
             // The first quad is left out on its packed colour. The setter after it must bring
             // drawing back, or the second quad would be lost as well.
             b.setPackedColor(Color(1, 1, 1, 0).toFloatBits());
             b.draw(whole, 0, 0, 64, 64);
             b.setColor(1, 1, 1, 0.8f);
             b.draw(whole, 20, 20, 64, 64);
         }},
        {"raw vertices of a clear colour", Fill::Nothing,
         [&](SpriteBatch& b) {
             Sprite sprite(solid);
             sprite.setBounds(5, 5, 50, 30);
             sprite.setRotation(15);
             // The clear colour is the sprite's, so it reaches the batch only inside the vertices;
             // the batch's own colour stays white.
             sprite.setColor(1, 0.5f, 0.2f, 0);
             sprite.draw(b);
         }},
        {"clear colour, additive blending", Fill::Nothing,
         [&](SpriteBatch& b) {
             b.setBlendFunction(GL20::GL_SRC_ALPHA, GL20::GL_ONE);
             // Under this blending too, a source of alpha 0 adds nothing and keeps the
             // destination.
             b.setColor(1, 1, 1, 0);
             b.draw(solid, 0, 0, 64, 64);
         }},
        {"clear colour, premultiplied: its colour still adds", Fill::Whole,
         [&](SpriteBatch& b) {
             // The source's factor is 1 whatever its alpha, so the tinted colour is added in full
             // to a destination that is kept: each pixel under the quad changes.
             b.setBlendFunction(GL20::GL_ONE, GL20::GL_ONE_MINUS_SRC_ALPHA);
             b.setColor(0.3f, 0.5f, 0.7f, 0);
             b.draw(solid, 0, 0, 64, 64);
         }},
        {"clear colour, blending off: it replaces", Fill::Whole,
         [&](SpriteBatch& b) {
             // Without blending, the quad writes its own values over the frame, alpha 0 included,
             // so leaving it out would show.
             b.disableBlending();
             b.setColor(0.3f, 0.5f, 0.7f, 0);
             b.draw(solid, 0, 0, 64, 64);
         }},
        // A clear texel's colour counts here, or the destination is not kept.
        {"premultiplied blending", Fill::Whole,
         [&](SpriteBatch& b) {
             // The margins of this picture are clear but coloured, and with a factor of 1 that
             // colour is added to the frame.
             b.setBlendFunction(GL20::GL_ONE, GL20::GL_ONE_MINUS_SRC_ALPHA);
             b.draw(whole, 0, 0, 64, 64);
         }},
        {"blend function left to GL", Fill::Whole,
         [&](SpriteBatch& b) {
             // The batch does not know the factors in force, so it cannot tell whether a clear
             // texel leaves the frame alone.
             b.setBlendFunction(-1, -1);
             b.draw(whole, 0, 0, 64, 64);
         }},
        {"blending off", Fill::Whole,
         [&](SpriteBatch& b) {
             b.disableBlending();
             b.draw(whole, 0, 0, 64, 64);
         }},
        // The far side is sampled at the edges / smaller levels mix the margins in.
        {"repeating", Fill::Whole, [&](SpriteBatch& b) { b.draw(whole, 0, 0, 64, 64); }, &Filter::Linear,
         &Wrap::Repeat},
        {"mip-mapped", Fill::Whole, [&](SpriteBatch& b) { b.draw(whole, 0, 0, 64, 64); }, &Filter::MipMap},
        {"trimming switched off", Fill::Whole,
         [&](SpriteBatch& b) {
             // The switch is static and so applies to all batches. The batch is ended before each
             // change, so no quad is pending when the value turns. It is set back for the cases
             // that follow, and the last begin() gives draw() an open batch to end.
             b.end();
             SpriteBatch::leaveOutClearFill = false;
             b.begin();
             b.draw(whole, 0, 0, 64, 64);
             b.end();
             SpriteBatch::leaveOutClearFill = true;
             b.begin();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        filters(*frame, *c.filter, *c.wrap);
        const Frame drawn = draw(c.scene, false);
        // The local name hides the fixture's shader of the same name; that shader is what the true
        // argument selects.
        const Frame reference = draw(c.scene, true);
        EXPECT_EQ(difference(drawn, reference), "");
        // Shows that the scene does fill something when drawn whole, so a trimmed fill of 0 means
        // quads left out and not an empty scene.
        ASSERT_GT(reference.written, 0);
        switch (c.fill) {
            case Fill::Trimmed:
                EXPECT_GT(drawn.written, 0);
                // A margin of a tenth, so a difference by rounding alone does not pass as
                // trimming.
                EXPECT_LT(drawn.written, reference.written * 0.9);
                break;
            case Fill::Whole:
                EXPECT_DOUBLE_EQ(drawn.written, reference.written);
                break;
            case Fill::Nothing:
                EXPECT_EQ(drawn.written, 0);
                break;
        }
    }
    filters(*frame, Filter::Nearest, Wrap::ClampToEdge);
}

namespace {

// A sepia tint of the kind a game draws a faded photograph with: its alpha is the
// texel's times the colour's, so a clear texel or colour stays clear.
Ref<ShaderProgram> sepiaTint() {
    // Uses the batch's own vertex shader, so the names v_color and v_texCoords match what it
    // passes on. The red factor 1.2 could carry a light grey past 1, hence the min. The result's
    // alpha is the texel's times the vertex colour's, which is 0 as soon as either is.
    auto program = make<ShaderProgram>(String(SpriteBatch::defaultVertexShader()),
                                       String(u"#ifdef GL_ES\nprecision mediump float;\n#endif\n"
                                              u"varying vec4 v_color;\nvarying vec2 v_texCoords;\n"
                                              u"uniform sampler2D u_texture;\n"
                                              u"void main() {\n"
                                              u"  vec4 t = texture2D(u_texture, v_texCoords);\n"
                                              u"  float grey = dot(t.rgb, vec3(0.299, 0.587, 0.114));\n"
                                              u"  vec3 sepia = min(vec3(grey) * vec3(1.2, 1.0, 0.8), vec3(1.0));\n"
                                              u"  gl_FragColor = vec4(sepia, t.a) * v_color;\n"
                                              u"}\n"));
    // On failure the compiler's log is added to the message.
    EXPECT_TRUE(program->isCompiled()) << program->getLog().toUtf8();
    return program;
}

}  // namespace

// A custom shader that says a clear source stays clear gets its clear fill left out as
// the batch's own does, to the byte of the same shader drawing every quad whole; one
// that does not say so is drawn whole.
TEST_F(TrimmedQuadsTest, ACustomShaderThatKeepsClearClearIsTrimmed) {
    // Two programs from one source, so their pixels can differ only through what the batch does
    // with the flag set on the first.
    const Ref<ShaderProgram> declared = sepiaTint(), undeclared = sepiaTint();
    declared->clearSourceStaysClear = true;
    const TextureRegion whole(frame, 0, 0, 32, 32), inner(frame, 4, 2, 24, 24), clear(frame, 0, 22, 32, 10);
    // declaredShader picks the program for the first frame; the second is drawn with the
    // undeclared one in each case.
    struct Case {
        const char* name;
        Fill fill;
        std::function<void(SpriteBatch&)> scene;
        bool declaredShader = true;
    };
    const Case cases[] = {
        {"whole picture, doubled", Fill::Trimmed, [&](SpriteBatch& b) { b.draw(whole, 0, 0, 64, 64); }},
        {"region with margins, faded", Fill::Trimmed,
         [&](SpriteBatch& b) {
             // The fade multiplies an alpha that is already 0 in the margins, so they remain free
             // to go.
             b.setColor(1, 0.9f, 0.8f, 0.6f);
             b.draw(inner, 4, 4, 48, 48);
         }},
        {"clear texels only", Fill::Nothing, [&](SpriteBatch& b) { b.draw(clear, 0, 0, 64, 40); }},
        {"a dimmer faded out over the frame, an opaque picture", Fill::Nothing,
         [&](SpriteBatch& b) {
             // A full-frame quad of alpha 0 costs a whole viewport of fill and changes no pixel;
             // with the flag set it must cost nothing.
             b.setColor(0, 0, 0, 0);
             b.draw(solid, 0, 0, static_cast<float>(gl->width()), static_cast<float>(gl->height()));
         }},
        {"premultiplied blending: drawn whole", Fill::Whole,
         [&](SpriteBatch& b) {
             // The flag speaks only for the shader. With a source factor of 1, a clear texel's
             // colour would still be added, so the blend function has to allow trimming as well.
             b.setBlendFunction(GL20::GL_ONE, GL20::GL_ONE_MINUS_SRC_ALPHA);
             b.draw(whole, 0, 0, 64, 64);
         }},
        {"a shader that does not say so: drawn whole", Fill::Whole,
         [&](SpriteBatch& b) { b.draw(whole, 0, 0, 64, 64); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        filters(*frame, Filter::Linear, Wrap::ClampToEdge);
        const Frame drawn = draw(c.scene, c.declaredShader ? declared : undeclared);
        // The reference is the same shader without the flag, not the copy of the default one,
        // whose colours would differ.
        const Frame whole = draw(c.scene, undeclared);
        EXPECT_EQ(difference(drawn, whole), "");
        ASSERT_GT(whole.written, 0);
        switch (c.fill) {
            case Fill::Trimmed:
                EXPECT_GT(drawn.written, 0);
                EXPECT_LT(drawn.written, whole.written * 0.9);
                break;
            case Fill::Whole:
                EXPECT_DOUBLE_EQ(drawn.written, whole.written);
                break;
            case Fill::Nothing:
                EXPECT_EQ(drawn.written, 0);
                break;
        }
        // Under a custom shader nothing goes unblended: its alpha need not be the batch's.
        EXPECT_DOUBLE_EQ(drawn.blended, drawn.written);
    }
    filters(*frame, Filter::Nearest, Wrap::ClampToEdge);
    // These programs are not in the fixture's lists, so the test disposes them itself.
    declared->dispose();
    undeclared->dispose();
}

// Anywhere, at any scale and turn: the trimmed quad's coordinates are rounded afresh,
// so under linear filtering a sample's weights may round the other way, one step of a
// channel at most, and seldom.
TEST_F(TrimmedQuadsTest, TrimmedQuadsAnywhereDifferByARoundingAtMost) {
    filters(*frame, Filter::Linear, Wrap::ClampToEdge);
    const TextureRegion whole(frame, 0, 0, 32, 32), inner(frame, 4, 2, 24, 24), cut(frame, 12, 0, 20, 12);
    const TextureRegion* regions[] = {&whole, &inner, &cut};
    // Summed over all seeds: a single seed may place its quads mostly off the frame or show little
    // margin, so the limits on fill and on differing bytes are set for the total.
    size_t differing = 0, bytes = 0;
    double drawnFill = 0, wholeFill = 0;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        // Positions from -20 and sizes up to 90 let quads hang over the viewport's edges, and the
        // sizes are rarely a whole multiple of the texels, unlike in the exact test.
        std::uniform_real_distribution<float> place(-20, 60), size(5, 90), turn(0, 360);
        std::uniform_int_distribution<int> pick(0, 2);
        struct Quad {
            const TextureRegion* region;
            float x, y, width, height, rotation;
        };
        std::vector<Quad> quads;
        for (int i = 0; i < 4; i++) {
            Quad q;
            q.region = regions[pick(rng)];
            q.x = place(rng);
            q.y = place(rng);
            q.width = size(rng);
            q.height = size(rng);
            // Every second quad is turned, so each scene mixes upright and rotated ones.
            q.rotation = i % 2 ? turn(rng) : 0.0f;
            quads.push_back(q);
        }
        // Replays quads chosen beforehand. Drawing the random numbers in here would give the two
        // frames different scenes.
        const auto scene = [&](SpriteBatch& b) {
            for (const Quad& q : quads)
                b.draw(*q.region, q.x, q.y, q.width / 2, q.height / 2, q.width, q.height, 1, 1, q.rotation);
        };
        const Frame drawn = draw(scene, false);
        const Frame reference = draw(scene, true);
        const auto [most, count] = spread(drawn.pixels, reference.pixels);
        // One step of 255 is what rounding a weight the other way can cost; more would mean a
        // shown texel was cut or moved.
        EXPECT_LE(most, 1);
        differing += count;
        bytes += drawn.pixels.size();
        drawnFill += drawn.written;
        wholeFill += reference.written;
    }
    // Fewer than one byte in a hundred over the 40 frames, so a shift of one step across whole
    // quads would fail even though each difference is small.
    EXPECT_LT(double(differing), double(bytes) * 0.01);
    // The total fill must fall by more than a fifth, or the near agreement could come from quads
    // that were hardly trimmed.
    EXPECT_LT(drawnFill, wholeFill * 0.8);
    filters(*frame, Filter::Nearest, Wrap::ClampToEdge);
}

}  // namespace test_opaque_quads
