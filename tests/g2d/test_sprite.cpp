// Sprites: the quad a sprite keeps (positions after origin, scale and rotation; region
// coordinates; packed tint), the fast path of plain moves and when positions are
// recomputed, flips, quarter turns, scrolling and copying.
#include "engine/g2d/Batch.h"
#include "engine/g2d/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/utils/NumberUtils.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace test_sprite {

using namespace ruv;
using namespace ruv::g2d;
using graphics::Color;
using graphics::Pixmap;
using graphics::Texture;

namespace {

// Opens the sprite's dirty flag and raw array to the tests.
class Probe : public Sprite {
public:
    using Sprite::Sprite;
    using Sprite::dirty;
    using Sprite::vertices;
    // Positions as the full transform gives them now.
    std::array<float, 8> recomputed() {
        // Forces getVertices through the full transform instead of handing back the stored floats.
        // It overwrites the stored positions, so a test that wants the patched values must copy
        // them first.
        dirty = true;
        auto v = getVertices();
        return {v[Batch::X1], v[Batch::Y1], v[Batch::X2], v[Batch::Y2],
                v[Batch::X3], v[Batch::Y3], v[Batch::X4], v[Batch::Y4]};
    }
    // Reads the stored array without getVertices, so positions that are stale stay visible. The
    // corners come bottom-left, top-left, top-right, bottom-right, x before y.
    std::array<float, 8> positions() const {
        return {vertices[Batch::X1], vertices[Batch::Y1], vertices[Batch::X2], vertices[Batch::Y2],
                vertices[Batch::X3], vertices[Batch::Y3], vertices[Batch::X4], vertices[Batch::Y4]};
    }
    std::array<float, 8> coords() const {
        return {vertices[Batch::U1], vertices[Batch::V1], vertices[Batch::U2], vertices[Batch::V2],
                vertices[Batch::U3], vertices[Batch::V3], vertices[Batch::U4], vertices[Batch::V4]};
    }
};

// Colours are compared as bits because a packed value can be NaN as a float, 0xffffffff for
// example, and NaN is unequal even to itself.
uint32_t bits(float f) { return static_cast<uint32_t>(utils::NumberUtils::floatToIntBits(f)); }

// Tests on this fixture need textures. The others use sprites without one and stand in a separate
// SpriteVertexTest suite, because gtest does not let TEST and TEST_F share a suite name.
class SpriteTest : public test::TextureSuite {};

void expectNear(const std::array<float, 8>& actual, const std::array<float, 8>& expected, float tolerance) {
    for (int i = 0; i < 8; i++) EXPECT_NEAR(actual[i], expected[i], tolerance) << "float " << i;
}

}  // namespace

TEST_F(SpriteTest, ConstructorsSizeOneUnitPerTexelWithTheOriginAtTheCentre) {
    auto t = texture(64, 32);
    Probe whole(t);
    EXPECT_EQ(whole.getWidth(), 64);
    EXPECT_EQ(whole.getHeight(), 32);
    EXPECT_EQ(whole.getOriginX(), 32);
    EXPECT_EQ(whole.getOriginY(), 16);
    EXPECT_EQ(whole.getColor(), Color::WHITE);
    auto v = whole.getVertices();
    EXPECT_EQ(whole.positions(), (std::array<float, 8>{0, 0, 0, 32, 64, 32, 64, 0}));
    // The region's bottom edge (v2) goes to the bottom vertices.
    EXPECT_EQ(whole.coords(), (std::array<float, 8>{0, 1, 0, 0, 1, 0, 1, 1}));
    // Packing clears the lowest alpha bit, which turns 0xff into 0xfe and keeps opaque white from
    // being NaN.
    for (int c : {Batch::C1, Batch::C2, Batch::C3, Batch::C4}) EXPECT_EQ(bits(v[c]), 0xfeffffffu);

    // A negative source width flips the region; the size stays positive.
    Probe flipped(t, 8, 4, -16, 8);
    EXPECT_TRUE(flipped.isFlipX());
    EXPECT_EQ(flipped.getWidth(), 16);
    EXPECT_EQ(flipped.getHeight(), 8);
    EXPECT_FLOAT_EQ(flipped.coords()[0], 8 / 64.f);
    // Index 4 is u of the top-right corner: the source runs from texel 8 to 8 - 16 = -8, so u
    // falls from 0.125 to -0.125 and the image is mirrored.
    EXPECT_FLOAT_EQ(flipped.coords()[4], -8 / 64.f);

    Probe sized(t, 16, 8);
    EXPECT_EQ(sized.getRegionWidth(), 16);
    EXPECT_EQ(sized.getOriginX(), 8);

    TextureRegion region(t, 16, 8, 32, 16);
    Probe fromRegion(region);
    EXPECT_EQ(fromRegion.getWidth(), 32);
    EXPECT_EQ(fromRegion.getOriginY(), 8);
    // Texels 16 to 48 of 64 and 8 to 24 of 32 both give 0.25 to 0.75.
    EXPECT_EQ(fromRegion.coords(), (std::array<float, 8>{0.25f, 0.75f, 0.25f, 0.25f, 0.75f, 0.25f, 0.75f, 0.75f}));
    Probe inner(region, 4, 2, 8, -4);
    EXPECT_EQ(inner.getRegionX(), 20);
    EXPECT_EQ(inner.getHeight(), 4);
    EXPECT_TRUE(inner.isFlipY());

    Sprite empty;
    EXPECT_EQ(empty.getWidth(), 0);
    EXPECT_FALSE(empty.getTexture());
    EXPECT_EQ(bits(empty.getVertices()[Batch::C3]), 0xfeffffffu);

    // The unary plus turns each lambda into a plain function pointer, which gives the list one
    // element type. The braces in the first keep it from being parsed as a function declaration.
    for (auto make : {+[] { Sprite s{Ref<Texture>()}; }, +[] { Sprite s(Ref<Texture>(), 2, 2); },
                      +[] { Sprite s(Ref<Texture>(), 0, 0, 2, 2); }}) {
        try {
            make();
            ADD_FAILURE() << "no error";
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.getMessage().toUtf8(), "texture cannot be null.");
        }
    }
}

TEST(SpriteVertexTest, OriginScaleAndRotationAgainstAnIndependentTransform) {
    // The cases go from no transform at all through scaling about a corner and about the middle to
    // a mirroring scale of -1, an angle past 180 and a negative one.
    struct Case {
        float x, y, w, h, ox, oy, sx, sy, rot;
    } cases[] = {
        {0, 0, 10, 10, 5, 5, 1, 1, 0},     {3, -2, 10, 4, 0, 0, 2, 2, 0},   {3, -2, 10, 4, 5, 2, 2, 2, 0},
        {0, 0, 10, 10, 5, 5, 1, 1, 90},    {0, 0, 10, 10, 0, 0, 1, 1, 45},  {7, 9, 20, 6, 10, 3, 1.5f, 0.5f, 30},
        {-5, 4, 8, 12, 2, 11, -1, 1, 200}, {1, 1, 4, 4, 2, 2, 1, 3, -135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.w << "x" << c.h << " scale " << c.sx << "," << c.sy
                                        << " rotation " << c.rot);
        Probe s;
        s.setBounds(c.x, c.y, c.w, c.h);
        s.setOrigin(c.ox, c.oy);
        s.setScale(c.sx, c.sy);
        s.setRotation(c.rot);
        s.getVertices();
        // Reference: about the world origin, scale then rotate each corner in double.
        const double a = c.rot * std::numbers::pi / 180;
        const double cx[4] = {0, 0, c.w, c.w}, cy[4] = {0, c.h, c.h, 0};
        std::array<float, 8> expected{};
        for (int k = 0; k < 4; k++) {
            // The corner relative to the origin, scaled before the rotation. For bounds (3, -2,
            // 10, 4), origin (5, 2) and scale 2 the bottom-left corner gives (-10, -4), and adding
            // position and origin back puts it at (-2, -4).
            const double lx = (cx[k] - c.ox) * c.sx, ly = (cy[k] - c.oy) * c.sy;
            expected[2 * k] = static_cast<float>(lx * std::cos(a) - ly * std::sin(a) + c.x + c.ox);
            expected[2 * k + 1] = static_cast<float>(lx * std::sin(a) + ly * std::cos(a) + c.y + c.oy);
        }
        // The sine table's step is about 0.0004 radians.
        expectNear(s.positions(), expected, 0.02f);
    }

    // Rotated 90 degrees about its centre: bottom-left ends at the bottom-right.
    Probe turned;
    turned.setBounds(0, 0, 10, 10);
    turned.setOrigin(5, 5);
    turned.setRotation(90);
    turned.getVertices();
    // Vertex 1 lies at (-5, -5) from the origin, turns to (5, -5) and lands on (10, 0).
    expectNear(turned.positions(), {10, 0, 0, 0, 0, 10, 10, 10}, 0.01f);
}

TEST(SpriteVertexTest, PlainMovesPatchCleanSpritesAndOthersWaitForGetVertices) {
    struct Case {
        const char* name;
        void (*move)(Sprite&);
    } moves[] = {
        {"setBounds", [](Sprite& s) { s.setBounds(1, 2, 30, 40); }},
        {"setSize", [](Sprite& s) { s.setSize(30, 40); }},
        {"setPosition", [](Sprite& s) { s.setPosition(-7, 9); }},
        {"setX", [](Sprite& s) { s.setX(11); }},
        {"setY", [](Sprite& s) { s.setY(-3); }},
        {"translateX", [](Sprite& s) { s.translateX(2.5f); }},
        {"translateY", [](Sprite& s) { s.translateY(-4); }},
        {"translate", [](Sprite& s) { s.translate(6, 7); }},
        {"setCenter", [](Sprite& s) { s.setCenter(0, 0); }},
        {"setCenterX", [](Sprite& s) { s.setCenterX(100); }},
        {"setCenterY", [](Sprite& s) { s.setCenterY(100); }},
        {"setOriginBasedPosition", [](Sprite& s) { s.setOriginBasedPosition(10, 10); }},
    };
    for (const Case& m : moves) {
        SCOPED_TRACE(m.name);
        Probe clean;
        clean.setBounds(5, 6, 20, 10);
        clean.setOrigin(3, 4);
        // Clears the dirty flag that setOrigin raised; patching in place asks for a clean sprite
        // with scale 1 and no rotation.
        clean.getVertices();
        m.move(clean);
        EXPECT_FALSE(clean.dirty);
        // Copied before recomputed() overwrites the array. Agreement of the two shows that
        // patching the corners gives what the full transform would, with an origin other than zero
        // in play.
        const auto patched = clean.positions();
        expectNear(clean.recomputed(), patched, 1e-5f);

        Probe turned;
        turned.setBounds(5, 6, 20, 10);
        // Half a degree is enough to rule out patching: the move marks the sprite dirty and leaves
        // the old corners in the array.
        turned.setRotation(0.5f);
        turned.getVertices();
        const auto before = turned.positions();
        m.move(turned);
        EXPECT_TRUE(turned.dirty);
        EXPECT_EQ(turned.positions(), before) << "untouched until getVertices";

        Probe scaled;
        scaled.setBounds(5, 6, 20, 10);
        scaled.setScale(2);
        scaled.getVertices();
        m.move(scaled);
        EXPECT_TRUE(scaled.dirty);
    }
}

TEST(SpriteVertexTest, TransformSettersMarkDirty) {
    struct Case {
        const char* name;
        void (*change)(Sprite&);
        // Expected flag after the change. setRotation(0), setScale(1) and scale(0) mark the sprite
        // although its values stay the same; rotate(0) does not. Colour and quarter turns leave
        // positions alone and so leave the flag.
        bool dirty;
    } cases[] = {
        {"rotate(0)", [](Sprite& s) { s.rotate(0); }, false},
        {"rotate(10)", [](Sprite& s) { s.rotate(10); }, true},
        {"setRotation(0)", [](Sprite& s) { s.setRotation(0); }, true},
        {"setOrigin", [](Sprite& s) { s.setOrigin(1, 1); }, true},
        {"setOriginCenter", [](Sprite& s) { s.setOriginCenter(); }, true},
        {"setScale(1)", [](Sprite& s) { s.setScale(1); }, true},
        {"setScale(1, 2)", [](Sprite& s) { s.setScale(1, 2); }, true},
        {"scale(0)", [](Sprite& s) { s.scale(0); }, true},
        {"setColor", [](Sprite& s) { s.setColor(Color::RED); }, false},
        {"rotate90", [](Sprite& s) { s.rotate90(true); }, false},
    };
    for (const Case& c : cases) {
        Probe s;
        s.setBounds(0, 0, 4, 4);
        s.getVertices();
        c.change(s);
        EXPECT_EQ(s.dirty, c.dirty) << c.name;
    }
    Probe grown;
    grown.setBounds(10, 10, 4, 4);
    // scale adds to both factors, 1 + 1 = 2; it does not multiply.
    grown.scale(1);
    EXPECT_EQ(grown.getScaleX(), 2);
    grown.getVertices();
    // Scale 2 about the bottom-left corner grows away from (x, y).
    EXPECT_EQ(grown.positions(), (std::array<float, 8>{10, 10, 10, 18, 18, 18, 18, 10}));
    grown.setOriginCenter();
    grown.getVertices();
    // With the origin at (2, 2) the left edge is 10 + 2 - 2 * 2 = 8 and the right 10 + 2 + 2 * 2 =
    // 16.
    EXPECT_EQ(grown.positions(), (std::array<float, 8>{8, 8, 8, 16, 16, 16, 16, 8}));
}

TEST(SpriteVertexTest, BoundingRectangleIsTheBoxOfTheCornersAndOneObject) {
    Sprite s;
    s.setBounds(0, 0, 10, 10);
    s.setOrigin(5, 5);
    s.setRotation(45);
    math::Rectangle& r = s.getBoundingRectangle();
    // Half the diagonal of the square, about 7.07. Turned by 45 degrees its corners point along
    // the axes, so the box runs from -2.07 to 12.07.
    const float half = 5 * std::sqrt(2.0f);
    EXPECT_NEAR(r.x, 5 - half, 0.01f);
    EXPECT_NEAR(r.y, 5 - half, 0.01f);
    EXPECT_NEAR(r.width, 2 * half, 0.02f);
    EXPECT_NEAR(r.height, 2 * half, 0.02f);
    s.setRotation(0);
    // The second call refills the rectangle handed out before, so r shows the new box. A caller
    // who wants to keep a result must copy it.
    EXPECT_EQ(&s.getBoundingRectangle(), &r);
    EXPECT_EQ(r.width, 10);
    EXPECT_EQ(r.x, 0);
}

TEST(SpriteVertexTest, ColoursArePackedIntoAllFourSlots) {
    Probe s;
    auto slots = [&] {
        std::array<uint32_t, 4> out{};
        // Each vertex takes five floats, x, y, colour, u, v, so the colour slots lie five apart.
        for (int k = 0; k < 4; k++) out[k] = bits(s.vertices[Batch::C1 + 5 * k]);
        return out;
    };
    auto all = [](uint32_t v) { return std::array<uint32_t, 4>{v, v, v, v}; };
    s.setColor(Color(1, 0, 0, 1));
    EXPECT_EQ(slots(), all(0xfe0000ffu));
    // Alpha 0.5 also truncates to 127 = 0x7f, and clearing its lowest bit makes it 0x7e.
    s.setColor(0.0f, 1.0f, 0.5f, 0.5f);
    // ABGR bytes, truncated: 0.5 x 255 = 127.
    EXPECT_EQ(slots(), all(0x7e7fff00u));
    s.setAlpha(1);
    EXPECT_EQ(slots(), all(0xfe7fff00u));
    EXPECT_EQ(s.getColor().a, 1);
    // Changed in place, the colour reaches the vertices only with the next setter.
    s.getColor().set(0, 0, 1, 1);
    EXPECT_EQ(slots(), all(0xfe7fff00u));

    // A packed value is stored as given, even with the low alpha bit that packing clears.
    const float packed = utils::NumberUtils::intBitsToFloat(static_cast<int32_t>(0xff112233u));
    // The colour object is filled from the packed bytes, red from the lowest. Blue 0x11 keeps the
    // exponent bits from being all ones, so this value is an ordinary number even with alpha 0xff.
    s.setPackedColor(packed);
    EXPECT_EQ(slots(), all(0xff112233u));
    EXPECT_FLOAT_EQ(s.getColor().r, 0x33 / 255.f);
    EXPECT_FLOAT_EQ(s.getColor().b, 0x11 / 255.f);
    EXPECT_FLOAT_EQ(s.getColor().a, 1);
}

TEST_F(SpriteTest, FlipsQuarterTurnsAndRegionSettersReachTheVertices) {
    auto t = texture(64, 32);
    Probe s(t, 16, 8, 32, 16);
    const auto upright = s.coords();
    EXPECT_EQ(upright, (std::array<float, 8>{0.25f, 0.75f, 0.25f, 0.25f, 0.75f, 0.25f, 0.75f, 0.75f}));

    // setFlip states the wanted orientation, so the second call changes nothing; flip, used
    // further down, toggles.
    s.setFlip(true, false);
    s.setFlip(true, false);
    EXPECT_TRUE(s.isFlipX());
    EXPECT_EQ(s.coords(), (std::array<float, 8>{0.75f, 0.75f, 0.75f, 0.25f, 0.25f, 0.25f, 0.25f, 0.75f}));
    s.setFlip(false, true);
    EXPECT_FALSE(s.isFlipX());
    EXPECT_TRUE(s.isFlipY());
    EXPECT_EQ(s.coords(), (std::array<float, 8>{0.25f, 0.25f, 0.25f, 0.75f, 0.75f, 0.75f, 0.75f, 0.25f}));
    s.flip(false, true);
    s.flip(true, false);
    s.flip(true, false);
    EXPECT_EQ(s.coords(), upright);

    // Clockwise: each corner takes the pair of the one before it, read backwards.
    s.rotate90(true);
    // The bottom-left pair (0.25, 0.75) has moved to the top-left vertex, and the bottom-right
    // pair (0.75, 0.75) to the bottom-left.
    EXPECT_EQ(s.coords(), (std::array<float, 8>{0.75f, 0.75f, 0.25f, 0.75f, 0.25f, 0.25f, 0.75f, 0.25f}));
    EXPECT_FLOAT_EQ(s.getU(), 0.25f) << "the region fields stay";
    s.rotate90(false);
    EXPECT_EQ(s.coords(), upright);
    s.rotate90(false);
    EXPECT_EQ(s.coords(), (std::array<float, 8>{0.25f, 0.25f, 0.75f, 0.25f, 0.75f, 0.75f, 0.25f, 0.75f}));
    s.rotate90(true);

    s.setU(0.5f);
    s.setV2(1);
    EXPECT_EQ(s.coords(), (std::array<float, 8>{0.5f, 1, 0.5f, 0.25f, 0.75f, 0.25f, 0.75f, 1}));
    s.setU2(0.625f);
    s.setV(0.5f);
    EXPECT_EQ(s.coords(), (std::array<float, 8>{0.5f, 1, 0.5f, 0.5f, 0.625f, 0.5f, 0.625f, 1}));
    EXPECT_EQ(s.getRegionWidth(), 8);

    // A one-texel region: the vertices take the arguments, the fields the inset.
    s.setRegion(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(s.getU(), 0.25f / 64);
    EXPECT_EQ(s.coords(), (std::array<float, 8>{0, 1 / 32.f, 0, 0, 1 / 64.f, 0, 1 / 64.f, 1 / 32.f}));
}

TEST_F(SpriteTest, ScrollSpansOneTexelPerWorldUnitOfTheSize) {
    auto t = texture(64, 32);
    Probe s(t, 48, 0, 16, 8);
    EXPECT_FLOAT_EQ(s.coords()[0], 0.75f);
    s.scroll(0.5f, 0);
    // 0.75 + 0.5 = 1.25 wraps to 0.25, and u2 follows at 0.25 + 16 / 64 = 0.5.
    EXPECT_FLOAT_EQ(s.getU(), 0.25f);
    EXPECT_FLOAT_EQ(s.getU2(), 0.5f);
    EXPECT_EQ(s.coords(), (std::array<float, 8>{0.25f, 0.25f, 0.25f, 0, 0.5f, 0, 0.5f, 0.25f}));
    // A resized sprite spans its world size in texels, whatever its region width.
    s.setSize(32, 16);
    s.scroll(0, 0.125f);
    EXPECT_FLOAT_EQ(s.getV(), 0.125f);
    // 0.125 + 16 / 32: the span comes from the new height of 16, where the region itself is 8
    // texels high.
    EXPECT_FLOAT_EQ(s.getV2(), 0.625f);
    EXPECT_EQ(s.getRegionWidth(), 16);
    s.scroll(-0.5f, 0);
    EXPECT_FLOAT_EQ(s.getU(), -0.25f) << "the remainder keeps the dividend's sign";
}

TEST_F(SpriteTest, CopiesTakeEverythingButTheBoundingRectangle) {
    auto t = texture(64, 32);
    Probe a(t, 8, 8, 16, 16);
    a.setPosition(3, 4);
    a.setRotation(30);
    a.setScale(2, 3);
    a.setColor(0.5f, 0.25f, 1, 1);
    a.flip(true, false);
    Probe b(a);
    EXPECT_TRUE(b.dirty);
    EXPECT_EQ(b.getTexture(), t);
    EXPECT_EQ(b.getRotation(), 30);
    EXPECT_EQ(b.getScaleY(), 3);
    EXPECT_EQ(b.getColor(), a.getColor());
    EXPECT_NE(&b.getColor(), &a.getColor());
    EXPECT_TRUE(b.isFlipX());
    EXPECT_EQ(b.getRegionWidth(), 16);
    auto va = a.getVertices();
    auto vb = b.getVertices();
    // Both sprites run the same transform on equal values, so the floats must agree to the last
    // bit, colours and coordinates included.
    for (int i = 0; i < Sprite::SPRITE_SIZE; i++) EXPECT_EQ(bits(va[i]), bits(vb[i])) << i;
    EXPECT_NE(&a.getBoundingRectangle(), &b.getBoundingRectangle());

    Probe c;
    // set takes the flag as it stands. a is clean since getVertices ran above, so c's corners are
    // valid without a recomputation; the copy constructor instead starts dirty.
    c.set(a);
    EXPECT_FALSE(c.dirty) << "the flag comes with the copy";
    EXPECT_EQ(c.positions(), a.positions());
}

TEST(SpriteVertexTest, DerivedSettersReachOverrides) {
    // Each override logs its name and then calls the base, so the sprite still moves while the log
    // shows which virtual method a derived setter went through.
    struct Recorder : Sprite {
        std::vector<std::string> calls;
        void setPosition(float x, float y) override {
            calls.push_back("setPosition");
            Sprite::setPosition(x, y);
        }
        void setX(float x) override {
            calls.push_back("setX");
            Sprite::setX(x);
        }
        void setY(float y) override {
            calls.push_back("setY");
            Sprite::setY(y);
        }
        void flip(bool x, bool y) override {
            calls.push_back("flip");
            Sprite::flip(x, y);
        }
    } s;
    s.setSize(4, 2);
    s.setCenter(10, 10);
    s.setCenterX(1);
    s.setCenterY(1);
    s.setOriginBasedPosition(0, 0);
    s.setFlip(false, false);
    // One entry per call: setCenter and setOriginBasedPosition go through setPosition, which
    // itself reaches neither the setX nor the setY override. setFlip calls flip even when there is
    // nothing to turn.
    EXPECT_EQ(s.calls, (std::vector<std::string>{"setPosition", "setX", "setY", "setPosition", "flip"}));
    EXPECT_EQ(s.getX(), 0);
}

}  // namespace test_sprite
