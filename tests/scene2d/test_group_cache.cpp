// A cached group against the same group drawn directly: each frame is drawn both ways
// offscreen and read back, over frames where the group stands still and where one thing
// about it changes, and the two must agree (to the byte where an opaque picture lies
// under the group, within one step of a channel over translucent parts). Beside that,
// how often the picture was drawn afresh and how often reused.
#include "engine/backend_ios/core/GL30.h"
#include "engine/g2d/Coverage.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/graphics/glutils/PixmapTextureData.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/GroupCache.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace test_group_cache {

using namespace ruv;
using backend::GL20;
using g2d::SpriteBatch;
using g2d::TextureRegion;
using graphics::Pixmap;
using graphics::Texture;
using scene2d::Group;
using scene2d::GroupCache;

namespace {

// A region drawn at the actor's bounds, turned and scaled about its origin, in its colour
// times the parent's alpha; blended by the batch's rule unless `additive`.
class Picture : public scene2d::Actor {
public:
    explicit Picture(Ref<TextureRegion> region) : region(std::move(region)) {}
    void draw(g2d::Batch& batch, float parentAlpha) override {
        const graphics::Color& c = getColor();
        batch.setColor(c.r, c.g, c.b, c.a * parentAlpha);
        if (additive) batch.setBlendFunction(GL20::GL_SRC_ALPHA, GL20::GL_ONE);
        if (unblended) batch.disableBlending();
        // Clipped as a scroll pane clips its content: flushed, then the scissor on.
        if (clip[2] > 0) {
            batch.flush();
            backend::Ruv::gl->glEnable(GL20::GL_SCISSOR_TEST);
            backend::Ruv::gl->glScissor(clip[0], clip[1], clip[2], clip[3]);
        }
        batch.draw(*region, getX(), getY(), getOriginX(), getOriginY(), getWidth(), getHeight(), getScaleX(),
                   getScaleY(), getRotation());
        if (clip[2] > 0) {
            batch.flush();
            backend::Ruv::gl->glDisable(GL20::GL_SCISSOR_TEST);
        }
        if (additive) batch.setBlendFunction(GL20::GL_SRC_ALPHA, GL20::GL_ONE_MINUS_SRC_ALPHA);
        if (unblended) batch.enableBlending();
    }
    Ref<TextureRegion> region;
    bool additive = false;
    // Drawn with blending switched off, as a panel's body is.
    bool unblended = false;
    // x, y, width, height in the frame's pixels; no clip while the width is 0.
    int32_t clip[4] = {0, 0, 0, 0};
};

// A one-colour picture over the actor's bounds, its left corners one colour and its right
// ones another (a gradient), both faded by its colour's alpha.
class TwoColourPicture : public scene2d::Actor {
public:
    TwoColourPicture(Ref<Texture> texture, graphics::Color left, graphics::Color right)
        : texture(std::move(texture)), left(left), right(right) {}
    void draw(g2d::Batch& batch, float parentAlpha) override {
        const float x0 = getX(), y0 = getY(), x1 = x0 + getWidth(), y1 = y0 + getHeight();
        const float a = getColor().a * parentAlpha;
        const float l = graphics::Color(left.r, left.g, left.b, left.a * a).toFloatBits();
        const float r = graphics::Color(right.r, right.g, right.b, right.a * a).toFloatBits();
        const float quad[20] = {x0, y0, l, 0, 1, x0, y1, l, 0, 0, x1, y1, r, 1, 0, x1, y0, r, 1, 1};
        batch.draw(texture, std::span<const float>(quad), 0, 20);
    }
    Ref<Texture> texture;
    graphics::Color left, right;
};

// Draws its region through a batch of its own between the group's pieces, as a map
// layer's renderer does: the group's batch ended and begun again around it.
class OwnBatchPicture : public scene2d::Actor {
public:
    explicit OwnBatchPicture(Ref<TextureRegion> region) : region(std::move(region)) {}
    ~OwnBatchPicture() override { own.dispose(); }
    void draw(g2d::Batch& batch, float parentAlpha) override {
        batch.end();
        own.getProjectionMatrix().set(batch.getProjectionMatrix());
        own.begin();
        own.setColor(1, 1, 1, parentAlpha);
        own.draw(*region, getX(), getY(), getWidth(), getHeight());
        own.end();
        batch.begin();
    }
    Ref<TextureRegion> region;
    SpriteBatch own{8};
};

// Draws its region through a program of its own whose strength is a float uniform set
// just before and put back just after, as a distance-field font sets its smoothing.
class TintedPicture : public scene2d::Actor {
public:
    TintedPicture(Ref<TextureRegion> region, Ref<graphics::ShaderProgram> program, float strength)
        : region(std::move(region)), program(std::move(program)), strength(strength) {}
    void draw(g2d::Batch& batch, float parentAlpha) override {
        const Ref<graphics::ShaderProgram> previous = batch.getShader();
        batch.setShader(program);
        batch.setColor(1, 1, 1, parentAlpha);
        batch.flush();
        program->setUniformf(String(u"u_strength"), strength);
        batch.draw(*region, getX(), getY(), getWidth(), getHeight());
        batch.flush();
        program->setUniformf(String(u"u_strength"), 0.0f);
        batch.setShader(previous);
    }
    Ref<TextureRegion> region;
    Ref<graphics::ShaderProgram> program;
    float strength;
};

// The batch's program with the colour darkened by u_strength.
Ref<graphics::ShaderProgram> strengthProgram() {
    auto program = make<graphics::ShaderProgram>(
        String(SpriteBatch::defaultVertexShader()),
        String(u"#ifdef GL_ES\nprecision mediump float;\n#endif\n"
               u"varying vec4 v_color;\nvarying vec2 v_texCoords;\nuniform sampler2D u_texture;\n"
               u"uniform float u_strength;\n"
               u"void main() {\n"
               u"  vec4 c = v_color * texture2D(u_texture, v_texCoords);\n"
               u"  gl_FragColor = vec4(c.rgb * (1.0 - u_strength), c.a);\n"
               u"}\n"));
    EXPECT_TRUE(program->isCompiled()) << program->getLog().toUtf8();
    return program;
}

// 16 x 16: an opaque gradient on the left half, translucent colours on the right, a clear
// ring at the right edge.
Ref<Pixmap> pattern(uint32_t salt) {
    auto pixmap = make<Pixmap>(16, 16, Pixmap::Format::RGBA8888);
    pixmap->setBlending(Pixmap::Blending::None);
    for (int32_t y = 0; y < 16; y++)
        for (int32_t x = 0; x < 16; x++) {
            const uint32_t alpha = x < 8 ? 255u : (x == 15 || y == 0 ? 0u : 60u + uint32_t(y) * 10u);
            const uint32_t rgba = (uint32_t(x * 15 + salt) & 255u) << 24 | (uint32_t(y * 15 + 3 * salt) & 255u) << 16 |
                                  (uint32_t(x * 7 + y * 11 + salt) & 255u) << 8 | alpha;
            pixmap->drawPixel(x, y, static_cast<int32_t>(rgba));
        }
    return pixmap;
}

Ref<Texture> opaqueTexture(uint32_t rgba) {
    auto pixmap = make<Pixmap>(4, 4, Pixmap::Format::RGBA8888);
    pixmap->setColor(static_cast<int32_t>(rgba));
    pixmap->fill();
    auto texture = make<Texture>(pixmap);
    pixmap->dispose();
    return texture;
}

class GroupCacheTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { gl = new test::TextureGL(); }
    static void TearDownTestSuite() {
        delete gl;
        gl = nullptr;
    }
    void SetUp() override {
        auto a = pattern(0), b = pattern(90);
        picture = make<Texture>(a);
        other = make<Texture>(b);
        a->dispose();
        b->dispose();
        ground = opaqueTexture(0x406080ffu);
        backdrop = opaqueTexture(0xc08040ffu);
    }
    void TearDown() override {
        for (auto* t : {&picture, &other, &ground, &backdrop}) (*t)->dispose();
        GroupCache::enabled = true;
    }

    float width() const { return static_cast<float>(gl->width()); }
    float height() const { return static_cast<float>(gl->height()); }

    // The group: an opaque ground over the whole frame (unless left out), three pieces of
    // the pattern over it, one of them turned, and a nested group with one more piece.
    struct Scene {
        Ref<Group> group = make<Group>();
        Ref<Picture> groundPicture, first, second, turned, nestedPiece;
        Ref<Group> nested = make<Group>();
    };
    Scene makeScene(bool opaqueGround) {
        Scene s;
        if (opaqueGround) {
            s.groundPicture = make<Picture>(make<TextureRegion>(ground));
            s.groundPicture->setBounds(0, 0, width(), height());
            s.group->addActor(s.groundPicture);
        }
        s.first = make<Picture>(make<TextureRegion>(picture));
        s.first->setBounds(4, 6, 64, 48);
        s.second = make<Picture>(make<TextureRegion>(picture, 2, 2, 12, 12));
        s.second->setBounds(40, 20, 48, 48);
        s.second->setColor(1, 0.8f, 0.6f, 0.7f);
        s.turned = make<Picture>(make<TextureRegion>(picture));
        s.turned->setBounds(70, 30, 40, 30);
        s.turned->setOrigin(20, 15);
        s.turned->setRotation(30);
        s.nestedPiece = make<Picture>(make<TextureRegion>(picture, 4, 0, 12, 16));
        s.nestedPiece->setBounds(10, 10, 36, 48);
        s.nested->setPosition(60, 4);
        s.nested->addActor(s.nestedPiece);
        for (auto* a : {&s.first, &s.second, &s.turned}) s.group->addActor(*a);
        s.group->addActor(s.nested);
        s.group->setCached(true);
        return s;
    }

    // One frame: the backdrop, the group, and a translucent piece after it (the batch's
    // state after the group must be what it was); the frame's colour channels.
    // With `onClear`, the clear is told to the caches (as the application tells each
    // frame's) and the backdrop left out, so the group is the first thing drawn on it.
    std::vector<uint8_t> frame(SpriteBatch& batch, Group& group, Picture& after, int32_t vx, int32_t vy,
                               int32_t vw, int32_t vh, bool onClear = false) {
        gl->gl().glViewport(0, 0, gl->width(), gl->height());
        gl->gl().glClearColor(0.1f, 0.2f, 0.3f, 1);
        gl->gl().glClear(GL20::GL_COLOR_BUFFER_BIT);
        if (onClear) GroupCache::frameCleared(0.1f, 0.2f, 0.3f, 1);
        gl->gl().glViewport(vx, vy, vw, vh);
        batch.getProjectionMatrix().setToOrtho2D(0, 0, static_cast<float>(vw), static_cast<float>(vh));
        batch.begin();
        batch.setColor(1, 1, 1, 1);
        if (!onClear) batch.draw(backdrop, 0, 0, 30, static_cast<float>(vh));
        group.draw(batch, 1);
        if (after.isVisible()) after.draw(batch, 1);
        batch.end();
        auto rgba = gl->harness.readPixels(0, 0, gl->width(), gl->height());
        std::vector<uint8_t> rgb;
        rgb.reserve(rgba.size() / 4 * 3);
        for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
        gl->gl().glViewport(0, 0, gl->width(), gl->height());
        return rgb;
    }

    // The largest difference of a channel, and where it first is.
    static std::string compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int allowed) {
        if (a.size() != b.size()) return "sizes differ";
        for (size_t i = 0; i < a.size(); i++)
            if (std::abs(int(a[i]) - int(b[i])) > allowed) {
                const size_t p = i / 3;
                return "pixel (" + std::to_string(p % size_t(gl->width())) + ", " +
                       std::to_string(p / size_t(gl->width())) + ") channel " + std::to_string(i % 3) + ": " +
                       std::to_string(a[i]) + " against " + std::to_string(b[i]);
            }
        return "";
    }

    // Without OpenGL ES 3 while it lives, when asked: the pictures are drawn, not copied.
    struct Es3Off {
        backend::GL30* kept = backend::Ruv::gl30;
        explicit Es3Off(bool off) {
            if (off) backend::Ruv::gl30 = nullptr;
        }
        ~Es3Off() { backend::Ruv::gl30 = kept; }
    };
    // A dialog's dimmer: one texel of black at 0.7.
    static Ref<Texture> dimTexture() {
        auto pixel = make<Pixmap>(1, 1, Pixmap::Format::RGBA8888);
        pixel->setBlending(Pixmap::Blending::None);
        pixel->drawPixel(0, 0, 0x000000b3);
        auto dim = make<Texture>(pixel);
        pixel->dispose();
        return dim;
    }
    // The application's stage over a screen: a cached group that never composes, with a
    // dimmer over the frame (or a strip of it), an unblended panel at the left and a dialog.
    struct Overlay {
        Ref<Group> group = make<Group>();
        Ref<Picture> dimmer, panel, dialog;
    };
    Overlay makeOverlay(const Ref<Texture>& dim, bool small = false) {
        Overlay o;
        o.group->setCached(true);
        o.group->getCache()->setComposing(false);
        o.dimmer = make<Picture>(make<TextureRegion>(dim));
        o.dimmer->setBounds(0, 0, width(), small ? 6 : height());
        o.group->addActor(o.dimmer);
        o.panel = make<Picture>(make<TextureRegion>(backdrop));
        o.panel->setBounds(0, 0, small ? 4 : 30, small ? 4 : height());
        o.panel->unblended = true;
        o.group->addActor(o.panel);
        o.dialog = make<Picture>(make<TextureRegion>(picture));
        o.dialog->setBounds(40, 20, small ? 3 : 48, small ? 3 : 32);
        o.group->addActor(o.dialog);
        return o;
    }
    // One frame of a screen and the stage over it, each with the batch begun anew; what
    // `between` does goes between them. The frame's colour channels.
    std::vector<uint8_t> twoStageFrame(SpriteBatch& batch, Group& screen, Group& overlay,
                                       const std::function<void()>& between) {
        gl->gl().glViewport(0, 0, gl->width(), gl->height());
        gl->gl().glClearColor(0.1f, 0.2f, 0.3f, 1);
        gl->gl().glClear(GL20::GL_COLOR_BUFFER_BIT);
        GroupCache::frameCleared(0.1f, 0.2f, 0.3f, 1);
        batch.getProjectionMatrix().setToOrtho2D(0, 0, width(), height());
        batch.begin();
        batch.setColor(1, 1, 1, 1);
        screen.draw(batch, 1);
        batch.end();
        batch.begin();
        if (between) between();
        overlay.draw(batch, 1);
        batch.end();
        auto rgba = gl->harness.readPixels(0, 0, gl->width(), gl->height());
        std::vector<uint8_t> rgb;
        for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
        return rgb;
    }

    static test::TextureGL* gl;
    Ref<Texture> picture, other, ground, backdrop;
};
test::TextureGL* GroupCacheTest::gl = nullptr;

}  // namespace

TEST_F(GroupCacheTest, DrawsWhatTheGroupDrawsAndReusesItWhileItStandsStill) {
    struct Case {
        const char* name;
        // Applied before the frame of that number (from 1), once.
        int at;
        std::function<void(Scene&)> change;
        int renders, reuses;
        // Frames whose picture was drawn again where the change lies, then drawn.
        int patches = 0;
        bool opaqueGround = true;
        int viewportInset = 0;
        // One step of a channel where the picture keeps translucent colour, or where
        // linear filtering's weights may round the other way.
        int allowed = opaqueGround ? 0 : 1;
        bool linear = false;
    };
    // Six frames: the first is drawn as recorded, the second draws the picture, the rest
    // reuse it while nothing changes; a change at frame 3 is drawn directly, frame 4
    // draws the picture afresh, frames 5 and 6 reuse it; a change to a few quads' bounds
    // at frame 3 patches the picture there, and frames 4 to 6 reuse it.
    const Case cases[] = {
        {"standing still", 0, nullptr, 1, 4},
        {"standing still, no opaque ground", 0, nullptr, 1, 4, 0, false},
        {"standing still, linear", 0, nullptr, 1, 4, 0, true, 0, 0, true},
        {"standing still, in a viewport inside the frame", 0, nullptr, 1, 4, 0, true, 9},
        {"a child moved", 3, [](Scene& s) { s.first->moveBy(3, -2); }, 1, 3, 1},
        {"a child recoloured", 3, [](Scene& s) { s.second->setColor(0.2f, 1, 0.5f, 0.7f); }, 1, 3, 1},
        {"a child faded", 3, [](Scene& s) { s.second->getColor().a = 0.3f; }, 1, 3, 1},
        {"a child turned", 3, [](Scene& s) { s.turned->rotateBy(15); }, 1, 3, 1},
        {"a child scaled", 3, [](Scene& s) { s.first->setScale(2); }, 2, 2},
        // At 1.5 a pixel's centre meets a texel's edge, where the window and the picture
        // (rasterised the other way up) may round a coordinate apart.
        {"a child scaled by one and a half, linear", 3, [](Scene& s) { s.first->setScale(1.5f); }, 2, 2, 0, true, 0, 1,
         true},
        {"a child hidden", 3, [](Scene& s) { s.second->setVisible(false); }, 2, 2},
        {"a child removed", 3, [](Scene& s) { s.turned->remove(); }, 2, 2},
        {"a child added", 3,
         [this](Scene& s) {
             auto extra = make<Picture>(make<TextureRegion>(other));
             extra->setBounds(20, 40, 32, 32);
             s.group->addActor(extra);
         },
         2, 2},
        {"a child's picture swapped", 3, [this](Scene& s) { s.first->region = make<TextureRegion>(other); }, 2, 2},
        {"the group moved", 3, [](Scene& s) { s.group->moveBy(5, 3); }, 2, 2},
        {"the group turned about its origin", 3,
         [](Scene& s) {
             s.group->setOrigin(50, 40);
             s.group->setRotation(10);
         },
         2, 2},
        // Every layer translucent, up to four deep: the picture's premultiplied colour
        // rounds once more per layer than the frame's.
        {"the group faded: the ground no longer opaque", 3, [](Scene& s) { s.group->getColor().a = 0.5f; }, 2, 2, 0, true,
         0, 2},
        {"a nested group moved", 3, [](Scene& s) { s.nested->moveBy(-4, 6); }, 1, 3, 1},
        // The picture goes without blending only where the ground covers every pixel: a
        // column left bare must keep what lies under the group.
        {"the opaque ground a pixel short of the right edge", 1,
         [this](Scene& s) { s.groundPicture->setWidth(width() - 1); }, 1, 4, 0, true, 0, 1},
        {"the opaque ground a pixel short of the bottom edge", 1,
         [this](Scene& s) { s.groundPicture->setBounds(0, 1, width(), height() - 1); }, 1, 4, 0, true, 0, 1},
        {"the opaque ground turned, still over the whole frame", 1,
         [this](Scene& s) {
             s.groundPicture->setBounds(-30, -30, width() + 60, height() + 60);
             s.groundPicture->setOrigin(width() / 2 + 30, height() / 2 + 30);
             s.groundPicture->setRotation(4);
         },
         1, 4, 0, true, 0, 1},
        {"the opaque ground turned, its corners off the frame's", 1,
         [this](Scene& s) {
             s.groundPicture->setOrigin(width() / 2, height() / 2);
             s.groundPicture->setRotation(4);
         },
         1, 4, 0, true, 0, 1},
        {"a nested cached group, standing still: drawn into the outer's picture", 1,
         [](Scene& s) { s.nested->setCached(true); }, 1, 4},
        {"the pixels of a child's texture changed", 3,
         [this](Scene&) {
             auto patch = make<Pixmap>(4, 4, Pixmap::Format::RGBA8888);
             patch->setColor(static_cast<int32_t>(0xff00ffffu));
             patch->fill();
             // Reloaded from new pixels, as an asset is: its texel record is renewed.
             auto whole = pattern(200);
             whole->drawPixmap(*patch, 0, 0);
             picture->load(make<graphics::PixmapTextureData>(whole, std::nullopt, false, false));
             patch->dispose();
             whole->dispose();
         },
         2, 2},
        // Not composable: drawn as recorded every frame.
        {"a child added with additive blending", 1,
         [this](Scene& s) {
             auto glow = make<Picture>(make<TextureRegion>(other));
             glow->setBounds(30, 30, 40, 40);
             glow->additive = true;
             s.group->addActor(glow);
         },
         0, 0},
        {"the cache switched off", 1, [](Scene&) { GroupCache::enabled = false; }, 0, 0},
        // Another batch draws between the pieces: what the group's batch kept is drawn
        // before it, and the group is not cached while it does.
        {"a child drawn through a batch of its own", 1,
         [this](Scene& s) {
             auto own = make<OwnBatchPicture>(make<TextureRegion>(other));
             own->setBounds(30, 14, 40, 40);
             s.group->addActorAt(2, own);
         },
         0, 0},
        // A float uniform set around a child's draws goes with them, in its place: two
        // pieces at two strengths, each drawn at its own (at twice the texels' size, so
        // no pixel centre meets a texel's edge).
        {"children through a program of their own, each at its own uniform", 1,
         [this](Scene& s) {
             auto program = strengthProgram();
             auto light = make<TintedPicture>(make<TextureRegion>(other), program, 0.25f);
             light->setBounds(12, 30, 32, 32);
             auto dark = make<TintedPicture>(make<TextureRegion>(other), program, 0.75f);
             dark->setBounds(50, 36, 32, 32);
             s.group->addActor(light);
             s.group->addActor(dark);
         },
         1, 4, 0, true, 0, 1},
        // A clipping child's scissor goes with its draws, into the picture and back.
        {"a child clipped by a scissor of its own", 1,
         [](Scene& s) {
             s.first->clip[0] = 10, s.first->clip[1] = 12, s.first->clip[2] = 30, s.first->clip[3] = 20;
         },
         1, 4},
        {"a child's clip moved", 3,
         [](Scene& s) {
             s.first->clip[0] = 10, s.first->clip[1] = 12, s.first->clip[2] = 30, s.first->clip[3] = 20;
         },
         2, 2},
        // An opaque layer over the whole frame among the pieces: what it hides is not
        // drawn, and what lies over it is.
        {"an opaque layer over the whole frame among the pieces", 3,
         [this](Scene& s) {
             auto cover = make<Picture>(make<TextureRegion>(backdrop));
             cover->setBounds(0, 0, width(), height());
             s.group->addActorAt(3, cover);
         },
         2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const graphics::TextureFilter& filter = c.linear ? graphics::TextureFilter::Linear : graphics::TextureFilter::Nearest;
        for (auto* t : {&picture, &other}) (*t)->setFilter(&filter, &filter);
        Scene scene = makeScene(c.opaqueGround);
        Picture after(make<TextureRegion>(picture, 8, 0, 8, 16));
        after.setBounds(50, 8, 40, 60);
        SpriteBatch batch(50);
        const int32_t inset = c.viewportInset;
        const int32_t vx = inset, vy = inset / 2, vw = gl->width() - 3 * inset, vh = gl->height() - 2 * inset;
        for (int n = 1; n <= 6; n++) {
            SCOPED_TRACE("frame " + std::to_string(n));
            if (n == c.at && c.change) c.change(scene);
            const bool on = GroupCache::enabled;
            GroupCache::enabled = false;
            const std::vector<uint8_t> direct = frame(batch, *scene.group, after, vx, vy, vw, vh);
            GroupCache::enabled = on;
            const std::vector<uint8_t> cached = frame(batch, *scene.group, after, vx, vy, vw, vh);
            EXPECT_EQ(compare(cached, direct, c.allowed), "");
        }
        ASSERT_NE(scene.group->getCache(), nullptr);
        EXPECT_EQ(scene.group->getCache()->renders(), c.renders);
        EXPECT_EQ(scene.group->getCache()->reuses(), c.reuses);
        EXPECT_EQ(scene.group->getCache()->patches(), c.patches);
        scene.group->setCached(false);
        scene.nested->setCached(false);
        batch.dispose();
        GroupCache::enabled = true;
    }
}

// The view moved on the screen (a resize keeps the world, the matrices with it): the
// picture drawn in the old viewport is not reused in the new one.
TEST_F(GroupCacheTest, AViewportMovedWithTheSameMatricesDrawsAfresh) {
    Scene scene = makeScene(true);
    Picture after(make<TextureRegion>(picture, 8, 0, 8, 16));
    after.setVisible(false);
    SpriteBatch batch(50);
    const int32_t vw = gl->width() - 20, vh = gl->height() - 10;
    for (int n = 1; n <= 6; n++) {
        SCOPED_TRACE("frame " + std::to_string(n));
        const int32_t vx = n <= 3 ? 0 : 20, vy = n <= 3 ? 0 : 10;
        GroupCache::enabled = false;
        const auto direct = frame(batch, *scene.group, after, vx, vy, vw, vh);
        GroupCache::enabled = true;
        const auto cached = frame(batch, *scene.group, after, vx, vy, vw, vh);
        EXPECT_EQ(compare(cached, direct, 0), "");
    }
    EXPECT_EQ(scene.group->getCache()->renders(), 2);
    scene.group->setCached(false);
    scene.nested->setCached(false);
    batch.dispose();
}

// Frames issued with the rasterizer off (a test's frames that read no pixel, OpenGL ES
// 3's switch) while the group stands still: the first drawn frame after them shows the
// group, not a picture drawn while nothing reached pixels.
TEST_F(GroupCacheTest, FramesIssuedWithTheRasterizerOffLeaveNoEmptyPicture) {
    if (!gl->gl().glGetString(GL20::GL_VERSION).startsWith(String(u"OpenGL ES 3"))) GTEST_SKIP() << "no OpenGL ES 3 context";
    for (const bool opaqueGround : {true, false}) {
        SCOPED_TRACE(opaqueGround ? "an opaque ground" : "no opaque ground");
        Scene scene = makeScene(opaqueGround);
        Picture after(make<TextureRegion>(picture, 8, 0, 8, 16));
        SpriteBatch batch(50);
        for (int n = 1; n <= 6; n++) {
            SCOPED_TRACE("frame " + std::to_string(n));
            const bool drawn = n > 3;
            if (!drawn) gl->gl().glEnable(backend::GL30::GL_RASTERIZER_DISCARD);
            GroupCache::enabled = false;
            const auto direct = frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height());
            GroupCache::enabled = true;
            const auto cached = frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height());
            gl->gl().glDisable(backend::GL30::GL_RASTERIZER_DISCARD);
            if (drawn) EXPECT_EQ(compare(cached, direct, opaqueGround ? 0 : 1), "");
        }
        // Drawn into at the first drawn frame, reused at the two after it.
        EXPECT_EQ(scene.group->getCache()->renders(), 1);
        EXPECT_EQ(scene.group->getCache()->reuses(), 2);
        scene.group->setCached(false);
        batch.dispose();
    }
}

// A scissor in force (a scroll pane's clip) is not part of the recording: the group is
// drawn directly under it, and still right.
TEST_F(GroupCacheTest, UnderAScissorTheGroupIsDrawnDirectly) {
    Scene scene = makeScene(true);
    Picture after(make<TextureRegion>(picture, 8, 0, 8, 16));
    SpriteBatch batch(50);
    gl->gl().glEnable(GL20::GL_SCISSOR_TEST);
    gl->gl().glScissor(10, 5, 60, 40);
    for (int n = 1; n <= 4; n++) {
        GroupCache::enabled = false;
        const auto direct = frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height());
        GroupCache::enabled = true;
        const auto cached = frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height());
        EXPECT_EQ(compare(cached, direct, 0), "");
    }
    gl->gl().glDisable(GL20::GL_SCISSOR_TEST);
    EXPECT_EQ(scene.group->getCache()->renders(), 0);
    scene.group->setCached(false);
    batch.dispose();
}

// A group that stands still once and then changes all over every frame (the application's
// menus sliding and dimmers fading): its picture, of the frame's size, is given back to GL
// with its framebuffer once it has served no frame for IDLE_FRAMES frames in a row, and
// not before; standing still again makes one anew, the same pixels as drawing directly.
TEST_F(GroupCacheTest, APictureThatServesNoFrameForAWhileIsGivenBack) {
    struct Case {
        const char* name;
        int changing;  // frames drawn directly after the picture was made
        bool held;
    };
    const Case cases[] = {
        {"one frame short", GroupCache::IDLE_FRAMES - 1, true},
        {"the full count", GroupCache::IDLE_FRAMES, false},
        {"longer", GroupCache::IDLE_FRAMES + 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene = makeScene(true);
        Picture after(make<TextureRegion>(picture, 8, 0, 8, 16));
        after.setVisible(false);
        SpriteBatch batch(50);
        GroupCache& cache = *scene.group->getCache();
        const auto both = [&](const char* what) {
            GroupCache::enabled = false;
            const auto direct = frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height());
            GroupCache::enabled = true;
            const auto cached = frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height());
            EXPECT_EQ(compare(cached, direct, 0), "") << what;
        };
        both("drawn as recorded");
        both("into the picture");
        const int32_t texture = cache.pictureTexture(), framebuffer = cache.pictureFramebuffer();
        ASSERT_NE(texture, 0);
        ASSERT_NE(framebuffer, 0);
        // The ground recoloured every frame: the whole view changes, drawn directly.
        for (int n = 1; n <= c.changing; n++) {
            scene.groundPicture->setColor(1, 1 - 0.01f * float(n), 1, 1);
            both("changing");
        }
        EXPECT_EQ(gl->gl().glIsTexture(texture), c.held);
        EXPECT_EQ(gl->gl().glIsFramebuffer(framebuffer), c.held);
        EXPECT_EQ(cache.pictureTexture() != 0, c.held);
        // The last change stands: the next frame draws a picture, the one after shows it.
        both("standing again, into a picture");
        both("standing again, from the picture");
        EXPECT_NE(cache.pictureTexture(), 0);
        EXPECT_EQ(cache.renders(), 2);
        EXPECT_EQ(cache.reuses(), 1);
        scene.group->setCached(false);
        scene.nested->setCached(false);
        batch.dispose();
    }
}

// What an opaque layer over the whole frame hides costs no fill, drawn from the picture
// or, while the group changes, as recorded: only the layer and what lies over it.
TEST_F(GroupCacheTest, WhatAnOpaqueLayerOverTheFrameHidesIsNotDrawn) {
    Scene scene = makeScene(true);
    auto cover = make<Picture>(make<TextureRegion>(backdrop));
    cover->setBounds(0, 0, width(), height());
    scene.group->addActorAt(3, cover);
    Picture after(make<TextureRegion>(picture, 8, 0, 8, 16));
    after.setVisible(false);
    SpriteBatch batch(50);
    auto fill = [&](bool cached) {
        GroupCache::enabled = cached;
        g2d::coverage::viewports = 0;
        g2d::coverage::counting = true;
        const auto pixels = frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height());
        g2d::coverage::counting = false;
        GroupCache::enabled = true;
        return std::make_pair(g2d::coverage::viewports, pixels);
    };
    // The turned piece and the nested group lie over the layer; the ground and two pieces under it.
    const double over = [&] {
        g2d::coverage::viewports = 0;
        g2d::coverage::counting = true;
        gl->gl().glViewport(0, 0, gl->width(), gl->height());
        batch.getProjectionMatrix().setToOrtho2D(0, 0, width(), height());
        batch.begin();
        scene.turned->draw(batch, 1);
        scene.nested->draw(batch, 1);
        batch.end();
        g2d::coverage::counting = false;
        return g2d::coverage::viewports;
    }();
    const double backdropShare = 30.0 / gl->width();
    // Frame 1 changes (drawn as recorded), 2 draws the picture (the layer and what lies
    // over it into it, then the picture), 3 and 4 reuse it; at 5 a piece over the layer
    // moves (the picture patched where it was and is, then drawn), 6 reuses it.
    const double expected[] = {1 + over, 2 + over, 1, 1, 0, 1};
    for (int n = 1; n <= 6; n++) {
        SCOPED_TRACE("frame " + std::to_string(n));
        if (n == 1 || n == 5) scene.turned->moveBy(1, 0);
        const auto direct = fill(false);
        const auto cached = fill(true);
        EXPECT_EQ(compare(cached.second, direct.second, 0), "");
        if (n == 5) {
            // The picture, and the layer's and the piece's fill in the patched place only.
            EXPECT_GT(cached.first, backdropShare + 1 + 0.05);
            EXPECT_LT(cached.first, direct.first);
        } else {
            EXPECT_NEAR(cached.first, backdropShare + expected[n - 1], 1e-6);
        }
        // Drawn directly: the ground and the two pieces under the layer too.
        EXPECT_GT(direct.first, backdropShare + 2 + over);
    }
    EXPECT_EQ(scene.group->getCache()->renders(), 1);
    EXPECT_EQ(scene.group->getCache()->reuses(), 3);
    EXPECT_EQ(scene.group->getCache()->patches(), 1);
    scene.group->setCached(false);
    batch.dispose();
}

// Reused, the group costs one quad of fill a frame, unblended over an opaque ground;
// drawn directly it costs its quads.
TEST_F(GroupCacheTest, AReusedPictureIsOneQuadOfFill) {
    Scene scene = makeScene(true);
    Picture after(make<TextureRegion>(picture, 8, 0, 8, 16));
    after.setVisible(false);
    SpriteBatch batch(50);
    for (int n = 1; n <= 3; n++) frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height());
    g2d::coverage::viewports = 0;
    g2d::coverage::counting = true;
    g2d::coverage::blendedViewports = 0;
    frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height());
    const double reused = g2d::coverage::viewports, reusedBlended = g2d::coverage::blendedViewports;
    GroupCache::enabled = false;
    g2d::coverage::viewports = 0;
    frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height());
    const double direct = g2d::coverage::viewports;
    g2d::coverage::counting = false;
    GroupCache::enabled = true;
    const double backdropShare = 30.0 / gl->width();
    EXPECT_NEAR(reused, 1 + backdropShare, 1e-6);
    EXPECT_GT(direct, reused + 0.1);
    // Its opaque ground covers the frame: the picture is opaque and goes unblended.
    EXPECT_EQ(reusedBlended, 0);
    scene.group->setCached(false);
    batch.dispose();
}

// A group where something changes every frame over what stands still (a clock's hand, a
// bar that shrinks, pieces moving apart, a light fading): it gets its picture at the
// second frame and from then on each frame patches it where the change lies, to the
// byte of drawing it directly; a change over more than half the view is drawn directly.
TEST_F(GroupCacheTest, ChangesEveryFrameInAFewPlacesPatchThePicture) {
    struct Case {
        const char* name;
        // Applied before every frame from the second on; `n` is the frame's number.
        std::function<void(Scene&, int n)> change;
        int renders, patches;
        int allowed = 0;
        bool linear = false;
    };
    const Case cases[] = {
        {"a piece moving", [](Scene& s, int) { s.first->moveBy(1, 1); }, 1, 6},
        {"a piece moving, linear", [](Scene& s, int) { s.first->moveBy(0.5f, 0.25f); }, 1, 6, 0, true},
        // Scaled by thirds: no pixel centre meets a texel's edge (see the table above).
        {"a bar shrinking", [](Scene& s, int n) { s.second->setWidth(48.0f - 4 * n); }, 1, 6},
        {"a piece turning", [](Scene& s, int) { s.turned->rotateBy(7); }, 1, 6},
        {"a piece fading", [](Scene& s, int n) { s.second->getColor().a = 0.9f - 0.1f * n; }, 1, 6},
        // Two places far apart, each patched on its own.
        {"two pieces moving apart",
         [](Scene& s, int) {
             s.first->moveBy(-1, 0);
             s.nested->moveBy(1, 0);
         },
         1, 6},
        // Every quad moves: more than half the view, drawn as recorded each frame.
        {"the whole group moving", [](Scene& s, int) { s.group->moveBy(1, 0); }, 0, 0},
        // Runs change (a piece shown and hidden by turns): drawn as recorded; only the
        // second frame, the same as the first, draws the picture.
        {"a piece blinking", [](Scene& s, int n) { s.second->setVisible(n % 2 == 0); }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const graphics::TextureFilter& filter = c.linear ? graphics::TextureFilter::Linear : graphics::TextureFilter::Nearest;
        for (auto* t : {&picture, &other}) (*t)->setFilter(&filter, &filter);
        Scene scene = makeScene(true);
        Picture after(make<TextureRegion>(picture, 8, 0, 8, 16));
        after.setBounds(50, 8, 40, 60);
        SpriteBatch batch(50);
        for (int n = 1; n <= 8; n++) {
            SCOPED_TRACE("frame " + std::to_string(n));
            if (n > 1) c.change(scene, n);
            GroupCache::enabled = false;
            const std::vector<uint8_t> direct = frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height());
            GroupCache::enabled = true;
            const std::vector<uint8_t> cached = frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height());
            EXPECT_EQ(compare(cached, direct, c.allowed), "");
        }
        EXPECT_EQ(scene.group->getCache()->renders(), c.renders);
        EXPECT_EQ(scene.group->getCache()->patches(), c.patches);
        EXPECT_EQ(scene.group->getCache()->reuses(), 0);
        scene.group->setCached(false);
        batch.dispose();
    }
}

// The first thing drawn on the frame's clear, told to the caches: the picture starts
// from the clear colour, so it is the frame itself, to the byte also where every layer is
// translucent, under a custom program and under a blend function that does not compose
// (additive), and it is copied onto the frame unblended. Something drawn on the clear
// before the group, or a frame whose clear is not told, composes the picture as before.
TEST_F(GroupCacheTest, OverTheFramesClearThePictureIsTheFrameItself) {
    const Ref<graphics::ShaderProgram> program = strengthProgram();
    struct Case {
        const char* name;
        std::function<void(Scene&)> build;
        // Frames drawn from the picture over the eight (the first draws as recorded,
        // the second the picture).
        int reuses;
        std::function<void(Scene&, int n)> change = nullptr;
        int patches = 0;
    };
    const Case cases[] = {
        {"translucent layers, no opaque ground", [](Scene&) {}, 6},
        {"a piece added over the others",
         [this](Scene& s) {
             auto extra = make<Picture>(make<TextureRegion>(other));
             extra->setBounds(30, 10, 50, 40);
             extra->additive = true;
             s.group->addActor(extra);
         },
         6},
        {"a piece under a program of its own",
         [this, &program](Scene& s) {
             auto tinted = make<TintedPicture>(make<TextureRegion>(other), program, 0.4f);
             tinted->setBounds(20, 30, 40, 40);
             s.group->addActor(tinted);
         },
         6},
        {"a piece moving: patched over the clear colour", [](Scene&) {}, 0,
         [](Scene& s, int) { s.first->moveBy(1, 1); }, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene = makeScene(false);
        c.build(scene);
        Picture after(make<TextureRegion>(picture, 8, 0, 8, 16));
        after.setBounds(50, 8, 40, 60);
        SpriteBatch batch(50);
        for (int n = 1; n <= 8; n++) {
            SCOPED_TRACE("frame " + std::to_string(n));
            if (n > 1 && c.change) c.change(scene, n);
            GroupCache::enabled = false;
            const auto direct = frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height(), true);
            GroupCache::enabled = true;
            g2d::coverage::viewports = 0;
            g2d::coverage::blendedViewports = 0;
            g2d::coverage::counting = true;
            const auto cached = frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height(), true);
            g2d::coverage::counting = false;
            EXPECT_EQ(compare(cached, direct, 0), "");
            // Reused: the picture copied, then the piece after it blended.
            if (n > 2 && !c.change) EXPECT_NEAR(g2d::coverage::blendedViewports, 40.0 * 60 / (width() * height()), 0.02);
        }
        EXPECT_EQ(scene.group->getCache()->reuses(), c.reuses);
        EXPECT_EQ(scene.group->getCache()->patches(), c.patches);
        // Drawn after something else, or on a clear not told: composed (within a step over
        // translucent parts), the picture made afresh for it and reused.
        const int32_t before = scene.group->getCache()->renders();
        for (int n = 1; n <= 3; n++) {
            GroupCache::enabled = false;
            const auto direct = frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height());
            GroupCache::enabled = true;
            const auto cached = frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height());
            EXPECT_EQ(compare(cached, direct, 1), "");
        }
        if (!c.change && scene.group->getChildren().size == 4)
            EXPECT_EQ(scene.group->getCache()->renders(), before + 1) << "a composed picture for the other ground";
        scene.group->setCached(false);
        batch.dispose();
    }
    program->dispose();
}

// A one-colour picture (a dimmer over the view) is drawn again, while the group changes
// and into its picture, without what a later unblended quad of the group replaces (a
// menu's panel drawn over it): the same pixels as drawing it whole, and as much less
// fill as the panel covers, less a pixel round it where its sides lie inside the view.
// What is no cover leaves the dimmer whole: a panel turned, clipped, drawn before it or
// blended; nor is a dimmer of two colours or a turned one cut.
TEST_F(GroupCacheTest, WhatALaterUnblendedQuadReplacesOfAOneColourPictureIsLeftOut) {
    auto pixel = make<Pixmap>(1, 1, Pixmap::Format::RGBA8888);
    pixel->setBlending(Pixmap::Blending::None);
    pixel->drawPixel(0, 0, 0x10305080);
    auto dim = make<Texture>(pixel);
    pixel->dispose();
    const float w = width(), h = height();
    struct Panel {
        float x, y, width, height;
        float rotation = 0;
        bool unblended = true, translucent = false, clipped = false;
        // Upright itself, in a group turned about the panel's middle.
        bool turnedGroup = false;
    };
    struct Case {
        const char* name;
        std::vector<Panel> panels;
        // The panels' pixels the dimmer leaves out, at least and at most.
        double least, most;
        bool before = false, twoColours = false, dimmerTurned = false;
        int32_t inset = 0;
    };
    const Case cases[] = {
        {"a panel inside the view, at fractional bounds", {{20.3f, 10.6f, 50.5f, 40.25f}}, 48.5 * 38.25, 50.5 * 40.25},
        {"a panel along the view's left edge, its height (a menu's)", {{0, 0, 40.4f, h}}, 39.4 * h, 40.4 * h},
        {"a panel reaching past the view", {{-10, -10, w / 2 + 10, h + 20}}, (w / 2 - 1) * h, w / 2 * h},
        // A pixel kept on each inner side: the dimmer shows in two columns between them.
        {"two panels side by side", {{0, 0, 30, h}, {30, 0, 8, h}}, 35 * h, 35 * h},
        {"in a viewport inside the frame", {{10.5f, 6, 30, 30}}, 28 * 28, 30 * 30, false, false, false, 9},
        {"a turned panel is no cover", {{20, 10, 50, 40, 12}}, 0, 0},
        {"a panel in a turned group is no cover", {{20, 10, 50, 40, 0, true, false, false, true}}, 0, 0},
        {"a panel under a scissor is no cover", {{20, 10, 50, 40, 0, true, false, true}}, 0, 0},
        {"a blended panel of translucent texels is no cover", {{20, 10, 50, 40, 0, false, true}}, 0, 0},
        {"a panel drawn before the dimmer is no cover", {{20, 10, 50, 40}}, 0, 0, true},
        {"a dimmer of two colours is not cut", {{20, 10, 50, 40}}, 0, 0, false, true},
        {"a turned dimmer is not cut", {{20, 10, 50, 40}}, 0, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene = makeScene(true);
        Ref<scene2d::Actor> dimmer;
        if (c.twoColours) {
            dimmer = make<TwoColourPicture>(dim, graphics::Color(1, 1, 1, 0.5f), graphics::Color(1, 1, 1, 0.7f));
        } else {
            auto one = make<Picture>(make<TextureRegion>(dim));
            dimmer = one;
        }
        dimmer->setBounds(0, 0, w, h);
        if (c.dimmerTurned) {
            dimmer->setOrigin(w / 2, h / 2);
            dimmer->setRotation(3);
        }
        scene.group->addActor(dimmer);
        for (const Panel& p : c.panels) {
            auto panel = make<Picture>(p.translucent ? make<TextureRegion>(picture, 8, 0, 8, 16) : make<TextureRegion>(backdrop));
            panel->setBounds(p.x, p.y, p.width, p.height);
            panel->setOrigin(p.width / 2, p.height / 2);
            panel->setRotation(p.rotation);
            panel->unblended = p.unblended;
            if (p.clipped) panel->clip[0] = 0, panel->clip[1] = 0, panel->clip[2] = gl->width(), panel->clip[3] = gl->height();
            Ref<scene2d::Actor> added = panel;
            if (p.turnedGroup) {
                auto turned = make<Group>();
                turned->setOrigin(p.x + p.width / 2, p.y + p.height / 2);
                turned->setRotation(12);
                turned->addActor(panel);
                added = turned;
            }
            if (c.before)
                scene.group->addActorAt(scene.group->getChildren().size - 1, added);
            else
                scene.group->addActor(added);
        }
        // A translucent piece over the panels.
        // Three pixels a texel across and two up: no pixel's centre on a texel's edge.
        auto over = make<Picture>(make<TextureRegion>(picture, 8, 0, 8, 16));
        over->setBounds(30, 20, 24, 32);
        scene.group->addActor(over);
        Picture after(make<TextureRegion>(picture, 8, 0, 8, 16));
        after.setBounds(50, 8, 40, 60);
        SpriteBatch batch(50);
        const int32_t vx = c.inset, vy = c.inset / 2, vw = gl->width() - 3 * c.inset, vh = gl->height() - 2 * c.inset;
        const auto drawn = [&](bool cached, std::vector<uint8_t>& pixels) {
            GroupCache::enabled = cached;
            g2d::coverage::viewports = 0;
            g2d::coverage::counting = true;
            pixels = frame(batch, *scene.group, after, vx, vy, vw, vh);
            g2d::coverage::counting = false;
            GroupCache::enabled = true;
            return g2d::coverage::viewports * vw * vh;
        };
        // Fading in over three frames (drawn again as recorded), then standing (drawn
        // into the picture at the second standing frame).
        for (int n = 1; n <= 6; n++) {
            SCOPED_TRACE("frame " + std::to_string(n));
            dimmer->getColor().a = n <= 3 ? 0.3f + 0.2f * float(n) : 0.9f;
            std::vector<uint8_t> direct, cached;
            const double whole = drawn(false, direct);
            const double less = drawn(true, cached);
            EXPECT_EQ(compare(cached, direct, 0), "");
            if (n <= 3) {
                EXPECT_GE(whole - less, c.least - 0.5);
                EXPECT_LE(whole - less, c.most + 0.5);
            }
        }
        EXPECT_EQ(scene.group->getCache()->renders(), 1);
        scene.group->setCached(false);
        batch.dispose();
    }
    dim->dispose();
}

// Groups drawn one after another, as the application's stage (menus, dialogs) after a
// screen's: the second, which never composes, starts its picture from the first's
// picture just put on the frame, so it is the frame to the byte and stands as one
// picture; the first changing draws the second afresh, and over a first group drawn
// directly, after a picture drawn between them, or where the second draws little, the
// second is drawn as recorded.
TEST_F(GroupCacheTest, AGroupOverAnotherCachedGroupsPictureStandsAsTheFrame) {
    auto dim = dimTexture();
    struct Case {
        const char* name;
        bool screenCached = true, small = false;
        int renders, reuses;
        // A picture drawn between the two groups: the screen's is no longer the frame.
        bool between = false;
        // Without OpenGL ES 3 the pictures are drawn, not copied.
        bool withoutEs3 = false;
    };
    // Nine frames: the screen's picture at the second; the overlay's at the third (its
    // ground stood still a frame), reused at the fourth; the screen patched at the fifth
    // draws the overlay directly; its picture again at the sixth, reused at the seventh;
    // the overlay faded at the eighth, its picture at the ninth.
    const Case cases[] = {
        {"over a cached screen", true, false, 3, 2},
        {"over a screen drawn directly", false, false, 0, 0},
        {"drawing little", true, true, 0, 0},
        {"with a picture drawn between them", true, false, 0, 0, true},
        {"over a cached screen, without OpenGL ES 3", true, false, 3, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Es3Off es3(c.withoutEs3);
        Scene screen = makeScene(true);
        if (!c.screenCached) screen.group->setCached(false);
        Overlay overlay = makeOverlay(dim, c.small);
        Picture between(make<TextureRegion>(picture, 8, 0, 8, 16));
        between.setBounds(60, 30, 12, 20);
        SpriteBatch batch(50);
        const auto frame = [&] {
            return twoStageFrame(batch, *screen.group, *overlay.group, [&] {
                if (c.between) between.draw(batch, 1);
            });
        };
        for (int n = 1; n <= 9; n++) {
            SCOPED_TRACE("frame " + std::to_string(n));
            if (n == 5) screen.first->moveBy(3, -2);
            if (n == 8) overlay.dimmer->getColor().a = 0.6f;
            GroupCache::enabled = false;
            const auto direct = frame();
            GroupCache::enabled = true;
            EXPECT_EQ(compare(frame(), direct, 0), "");
        }
        EXPECT_EQ(overlay.group->getCache()->renders(), c.renders);
        EXPECT_EQ(overlay.group->getCache()->reuses(), c.reuses);
        screen.group->setCached(false);
        overlay.group->setCached(false);
        batch.dispose();
    }
    dim->dispose();
}

// A group whose last runs change every frame (a dimmer fading over a still photograph)
// while those before them stand still: on the frame's clear the still runs become one
// picture, made at the second frame and copied at each after it, and the changing runs
// are drawn over it as recorded; the same pixels as drawing the group directly, and the
// still runs' fill saved. Where the rest moves too, or the group is composed over
// another ground, it is drawn as recorded.
TEST_F(GroupCacheTest, WhileOnlyItsLastRunsChangeTheRestStandsAsOnePicture) {
    auto pixel = make<Pixmap>(1, 1, Pixmap::Format::RGBA8888);
    pixel->setBlending(Pixmap::Blending::None);
    pixel->drawPixel(0, 0, 0x000000ff);
    auto dim = make<Texture>(pixel);
    pixel->dispose();
    struct Case {
        const char* name;
        bool onClear;
        // Moved every frame: a piece, or the ground under everything.
        bool pieceMoves, groundMoves;
        int renders, reuses;
        // A piece under the dimmer moved at the fourth frame only: the still runs before
        // it go on as a picture of their own, and with it again once it stands.
        bool movedOnce = false;
        // The share of the view the veil covers: a third leaves the still runs cheaper to
        // draw than a picture of the screen's size is to put on the frame.
        float veil = 1;
        // Frames (from 1) the piece moves at ('m'), for as many frames as the pattern is
        // long: the still runs standing one frame at a time amid motion.
        std::string moves = "";
    };
    const Case cases[] = {
        {"a dimmer fading over a still scene on the clear", true, false, false, 1, 4},
        {"a piece under it moved once", true, false, false, 3, 2, true},
        {"pieces moving under it, over a still veiled ground", true, true, false, 1, 4},
        {"the ground under it moving too", true, false, true, 0, 0},
        {"composed over another ground", false, false, false, 0, 0},
        {"pieces moving under it, over a still ground cheaper than a picture", true, true, false, 0, 0, false, 0.33f},
        {"pieces still every other frame over that ground, then standing", true, false, false, 2, 2, false, 0.33f,
         ".m.m.m...."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene = makeScene(true);
        // A veil over the ground, before the pieces: the two alone are worth a picture.
        auto veil = make<Picture>(make<TextureRegion>(backdrop));
        veil->setBounds(0, 0, width(), height() * c.veil);
        veil->getColor().a = 0.5f;
        scene.group->addActorAt(1, veil);
        auto dimmer = make<Picture>(make<TextureRegion>(dim));
        dimmer->setBounds(0, 0, width(), height());
        scene.group->addActor(dimmer);
        Picture after(make<TextureRegion>(picture, 8, 0, 8, 16));
        after.setVisible(false);
        SpriteBatch batch(50);
        const int frames = c.moves.empty() ? 6 : int(c.moves.size());
        for (int n = 1; n <= frames; n++) {
            SCOPED_TRACE("frame " + std::to_string(n));
            dimmer->getColor().a = 0.9f - (c.moves.empty() ? 0.12f : 0.06f) * float(n);
            if (c.pieceMoves || (c.movedOnce && n == 4) || (!c.moves.empty() && c.moves[size_t(n - 1)] == 'm'))
                scene.first->moveBy(1, 0);
            if (c.groundMoves) scene.groundPicture->moveBy(0, 1);
            GroupCache::enabled = false;
            g2d::coverage::viewports = 0;
            g2d::coverage::counting = true;
            const auto direct = frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height(), c.onClear);
            const double whole = g2d::coverage::viewports;
            GroupCache::enabled = true;
            g2d::coverage::viewports = 0;
            const auto cached = frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height(), c.onClear);
            g2d::coverage::counting = false;
            EXPECT_EQ(compare(cached, direct, 0), "");
            // The picture copied and the dimmer over it.
            if (c.renders > 0 && n > 2 && !c.movedOnce && !c.pieceMoves && c.moves.empty())
                EXPECT_NEAR(g2d::coverage::viewports, 2, 0.01) << "against " << whole;
        }
        EXPECT_EQ(scene.group->getCache()->renders(), c.renders);
        EXPECT_EQ(scene.group->getCache()->reuses(), c.reuses);
        scene.group->setCached(false);
        scene.nested->setCached(false);
        batch.dispose();
    }
    dim->dispose();
}

// A group that moves with a still frame now and then (a slide's place or a fade's alpha
// byte standing for a frame): a picture made on such a frame serves none, so for a while
// after one a new picture waits for two still frames in a row. Frames are given as a
// pattern: 'c' the ground recoloured (the whole view changes), '.' nothing changed.
TEST_F(GroupCacheTest, APictureOfAOneFrameStandstillWaitsForTwoStillFramesAfterOneServedNone) {
    struct Case {
        const char* name;
        std::string frames;
        int renders, reuses, wasted;
    };
    const std::string moving(GroupCache::FLICKER_FRAMES + 1, 'c');
    const Case cases[] = {
        {"standing, then changed once and standing again (a screen)", "..c....", 2, 3, 0},
        {"still every other frame amid motion, then standing", ".c.c.c....", 2, 2, 1},
        {"one still frame long after the last that served none", ".c.c" + moving + "..", 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene = makeScene(true);
        Picture after(make<TextureRegion>(picture, 8, 0, 8, 16));
        after.setVisible(false);
        SpriteBatch batch(50);
        for (size_t n = 0; n < c.frames.size(); n++) {
            SCOPED_TRACE("frame " + std::to_string(n + 1));
            if (c.frames[n] == 'c') scene.groundPicture->setColor(1, 1 - 0.01f * float(n), 1, 1);
            GroupCache::enabled = false;
            const auto direct = frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height(), true);
            GroupCache::enabled = true;
            const auto cached = frame(batch, *scene.group, after, 0, 0, gl->width(), gl->height(), true);
            EXPECT_EQ(compare(cached, direct, 0), "");
        }
        const GroupCache& cache = *scene.group->getCache();
        EXPECT_EQ(cache.renders(), c.renders);
        EXPECT_EQ(cache.reuses(), c.reuses);
        EXPECT_EQ(cache.wasted(), c.wasted);
        scene.group->setCached(false);
        scene.nested->setCached(false);
        batch.dispose();
    }
}

}  // namespace test_group_cache

namespace test_group_cache {

// The screen's opaque picture is held back from the frame until the group drawn next
// over it shows what it needs: where that group's own picture (which starts from the
// screen's) stands, the screen's is not drawn at all, one screen of fill a frame instead
// of two; where that group is drawn directly, the screen's picture goes down only where
// the group's unblended panel does not replace it; and anything else that touches the
// frame first (a clear in part of it, a picture drawn between) gets it under it. The
// same pixels as drawing both directly, with OpenGL ES 3's copy and without it.
TEST_F(GroupCacheTest, TheScreensPictureIsDrawnOnlyWhereTheGroupOverItNeedsIt) {
    auto dim = dimTexture();
    const float w = width(), h = height();
    struct Case {
        const char* name;
        bool withoutEs3 = false;
        // Between the two groups from frame 5 on: a clear of part of the frame, or a
        // picture drawn by the batch.
        bool clearBetween = false, drawBetween = false;
    };
    const Case cases[] = {
        {"with OpenGL ES 3"},
        {"without OpenGL ES 3", true},
        {"a clear between", false, true},
        {"a clear between, without OpenGL ES 3", true, true},
        {"a picture between, without OpenGL ES 3", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Es3Off es3(c.withoutEs3);
        Scene screen = makeScene(true);
        Overlay overlay = makeOverlay(dim);
        Picture between(make<TextureRegion>(picture, 8, 0, 8, 16));
        between.setBounds(60, 30, 12, 20);
        SpriteBatch batch(50);
        bool betweenNow = false;
        const auto frame = [&] {
            return twoStageFrame(batch, *screen.group, *overlay.group, [&] {
                if (!betweenNow) return;
                if (c.drawBetween) between.draw(batch, 1);
                if (!c.clearBetween) return;
                batch.flush();
                gl->gl().glEnable(GL20::GL_SCISSOR_TEST);
                gl->gl().glScissor(50, 10, 20, 30);
                gl->gl().glClearColor(0.9f, 0.1f, 0.5f, 1);
                gl->gl().glClear(GL20::GL_COLOR_BUFFER_BIT);
                gl->gl().glDisable(GL20::GL_SCISSOR_TEST);
            });
        };
        // Frames 1-4: everything stands (the overlay's picture from frame 3 on); 5-8: the
        // dimmer's alpha changes every frame, and the overlay is drawn directly.
        const double panelShare = 30.0 / w, dialogShare = 48.0 * 32 / (w * h);
        for (int n = 1; n <= 8; n++) {
            SCOPED_TRACE("frame " + std::to_string(n));
            betweenNow = n >= 5;
            if (n >= 5) overlay.dimmer->getColor().a = 1 - 0.05f * float(n);
            GroupCache::enabled = false;
            const auto direct = frame();
            GroupCache::enabled = true;
            g2d::coverage::viewports = 0;
            g2d::coverage::counting = true;
            const auto cached = frame();
            g2d::coverage::counting = false;
            EXPECT_EQ(compare(cached, direct, 0), "");
            if (n == 4) {
                EXPECT_NEAR(g2d::coverage::viewports, 1, 1e-6) << "the overlay's picture alone";
            }
            if (n >= 6 && !c.clearBetween && !c.drawBetween) {
                // The screen's picture but under the panel, the dimmer but under the
                // panel (a pixel short of its edge), the panel, the dialog.
                const double expected = (1 - panelShare) + (w - 29) / w + panelShare + dialogShare;
                EXPECT_NEAR(g2d::coverage::viewports, expected, 1e-6);
            }
        }
        EXPECT_GE(overlay.group->getCache()->reuses(), 1);
        screen.group->setCached(false);
        overlay.group->setCached(false);
        batch.dispose();
    }
    dim->dispose();
}

}  // namespace test_group_cache
