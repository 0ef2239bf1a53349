// The robbery persons drawn for real (offscreen, read back) from the pictures the
// generator paints, at the size the door scene shows them: over many seeds every
// attribute a rule can name changes the pixels of its own part when it is swapped for
// another of its kind or taken off, and a coloured part reads as its colour by a model
// of hue and lightness of its own. ROBBERY_PICTURES=<folder> also writes a gallery of
// persons per difficulty there.
#include "games/robbery/RobberyManifest.h"
#include "games/robbery/RobberyScreens.h"
#include "games/robbery/creature/CreatureDescriptor.h"
#include "games/robbery/creature/CreatureRoot.h"
#include "games/robbery/creature/attribute/Attribute.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/manifest/AssetManifest.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Group.h"
#include "engine/ui/Image.h"
#include "tests/robbery/RobberyPixels.h"
#include "tests/support/ScreenHost.h"
#include "tools/assetgen/AssetGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace test_robbery_pictures {

using robbery_pixels::drawActor;
using robbery_pixels::savePng;
using robbery_pixels::Shot;

using namespace velmoria::robbery;
using ruv::make;
using ruv::Ref;
using ruv::graphics::Pixmap;
using velmoria::manifest::AssetManifest;
using velmoria::manifest::AtlasRegionEntry;

// A person at the door scene's last scale on a 1024 x 768 screen (1.024 pixels a unit).
constexpr float DRAWN_SCALE = 0.75f * 1.024f;

// The pictures of one robbery atlas, painted as the generator paints them.
class PaintedRegions : public RegionSource {
public:
    PaintedRegions(const AssetManifest& manifest, const std::string& atlas) {
        for (const AtlasRegionEntry& e : manifest.regions())
            if (e.atlas == atlas) entries[e.name] = &e;
    }
    ~PaintedRegions() override {
        for (auto& [name, region] : made) region->getTexture()->dispose();
    }
    Ref<ruv::g2d::TextureRegion> getRegion(const ruv::String& name) override {
        const std::string key = name.toUtf8();
        if (auto it = made.find(key); it != made.end()) return it->second;
        const AtlasRegionEntry* e = entries.at(key);
        auto pixmap = make<Pixmap>(e->width, e->height, Pixmap::Format::RGBA8888);
        pixmap->setBlending(Pixmap::Blending::None);
        pixmap->setColor(0);
        pixmap->fill();
        pixmap->setBlending(Pixmap::Blending::SourceOver);
        velmoria::assetgen::paintEntry(*pixmap, e->painter, e->source, e->name, -1, e->splits, {});
        auto texture = make<ruv::graphics::Texture>(pixmap);
        texture->setFilter(&ruv::graphics::TextureFilter::Linear, &ruv::graphics::TextureFilter::Linear);
        pixmap->dispose();
        return made[key] = make<ruv::g2d::TextureRegion>(texture);
    }
    const AtlasRegionEntry& entry(const std::string& name) const { return *entries.at(name); }

private:
    std::map<std::string, const AtlasRegionEntry*> entries;
    std::map<std::string, Ref<ruv::g2d::TextureRegion>> made;
};

const AssetManifest& robberyManifest() {
    static const AssetManifest m = [] {
        AssetManifest out;
        manifest::describeAssets(out);
        return out;
    }();
    return m;
}

// A person wearing exactly these attributes, at the drawn scale.
Ref<CreatureRoot> dress(AttributeGender gender, const std::vector<Ref<Attribute>>& worn, RegionSource& regions) {
    auto person = make<CreatureRoot>(gender, 0, 0);
    for (const auto& a : worn) person->attachAttribute(a);
    person->loadAssets(regions);
    person->setScale(DRAWN_SCALE);
    return person;
}

constexpr int32_t SHOT_W = static_cast<int32_t>(CREATURES_WIDTH * DRAWN_SCALE) + 2;
constexpr int32_t SHOT_H = static_cast<int32_t>(CREATURES_HEIGHT * DRAWN_SCALE) + 2;

Shot drawPerson(AttributeGender gender, const std::vector<Ref<Attribute>>& worn, RegionSource& regions) {
    return drawActor(*dress(gender, worn, regions), SHOT_W, SHOT_H);
}

// Where an attribute's picture lies in a person's shot (rows from the top).
struct Part {
    int32_t x0, y0, x1, y1;
};
Part partOf(const Attribute& a, PaintedRegions& regions) {
    const AtlasRegionEntry& e = regions.entry(a.getTextureName().toUtf8());
    const float left = static_cast<float>(CREATURES_WIDTH / 2) - static_cast<float>(e.width) / 2;
    const float bottom = a.getY() * static_cast<float>(CREATURES_HEIGHT);
    const auto px = [](float v) { return static_cast<int32_t>(std::floor(v * DRAWN_SCALE)); };
    return {std::max(0, px(left)), std::max(0, SHOT_H - 1 - px(bottom + static_cast<float>(e.height)) - 1),
            std::min(SHOT_W, px(left + static_cast<float>(e.width)) + 2), std::min(SHOT_H, SHOT_H - px(bottom) + 1)};
}

Part unite(Part a, Part b) { return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)}; }

// Pixels of the part whose colour differs plainly between the two shots.
int32_t plainlyDifferent(const Shot& a, const Shot& b, Part part) {
    int32_t n = 0;
    for (int32_t y = part.y0; y < part.y1; ++y)
        for (int32_t x = part.x0; x < part.x1; ++x) {
            const uint8_t *p = a.at(x, y), *q = b.at(x, y);
            int32_t d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int32_t(p[c]) - int32_t(q[c])));
            if (d >= 48) ++n;
        }
    return n;
}

// The colour name a child would give a pixel: by lightness, saturation and hue alone.
const AttributeColor* colourName(const uint8_t* c) {
    const float r = c[0] / 255.f, g = c[1] / 255.f, b = c[2] / 255.f;
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), v = mx, s = mx > 0 ? (mx - mn) / mx : 0;
    if (v < 0.22f) return &AttributeColor::BLACK;
    if (s < 0.2f) return v > 0.88f ? &AttributeColor::WHITE : &AttributeColor::GREY;
    float hue = 0;
    if (mx == r) hue = 60 * std::fmod((g - b) / (mx - mn) + 6, 6.f);
    else if (mx == g) hue = 60 * ((b - r) / (mx - mn) + 2);
    else hue = 60 * ((r - g) / (mx - mn) + 4);
    if (hue < 15 || hue >= 340) return s < 0.45f && v > 0.8f ? &AttributeColor::PINK : &AttributeColor::RED;
    if (hue < 45) return v < 0.7f ? &AttributeColor::BROWN : &AttributeColor::ORANGE;
    if (hue < 70) return v < 0.6f ? &AttributeColor::BROWN : &AttributeColor::YELLOW;
    if (hue < 165) return &AttributeColor::GREEN;
    if (hue < 255) return &AttributeColor::BLUE;
    if (hue < 300) return &AttributeColor::PURPLE;
    return &AttributeColor::PINK;
}

// The colour most of the attribute's own pixels (those that change when it is taken off)
// are named.
const AttributeColor* seenColour(const Shot& with, const Shot& without, Part part, int32_t* count) {
    std::map<const AttributeColor*, int32_t> votes;
    for (int32_t y = part.y0; y < part.y1; ++y)
        for (int32_t x = part.x0; x < part.x1; ++x) {
            const uint8_t *p = with.at(x, y), *q = without.at(x, y);
            int32_t d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int32_t(p[c]) - int32_t(q[c])));
            if (d >= 48) ++votes[colourName(p)];
        }
    const AttributeColor* best = nullptr;
    *count = 0;
    for (const auto& [colour, n] : votes)
        if (n > *count) best = colour, *count = n;
    return best;
}

Ref<Attribute> wear(const AttributeDescription& texture) {
    return make<Attribute>(*texture.getAttributeClass(), texture.getAttributeColor(), texture.getTexturePath());
}

// The textures of a kind a person of that gender can wear.
std::vector<AttributeDescription> texturesFor(const AttributeClass& kind, AttributeGender gender) {
    std::vector<AttributeDescription> out;
    for (const AttributeDescription& t : kind.getTextures())
        if (t.getAttributeGender() == gender) out.push_back(t);
    return out;
}

const std::vector<const AttributeClass*>& kinds() {
    static const std::vector<const AttributeClass*> k{
        &AttributeClass::BottomAttribute(), &AttributeClass::TopAttribute(),      &AttributeClass::AccessoriesAttribute(),
        &AttributeClass::HeadAttribute(),   &AttributeClass::HairAttribute(),     &AttributeClass::HeadgearAttribute(),
        &AttributeClass::GlassesAttribute()};
    return k;
}

class RobberyPictures : public ::testing::Test {
protected:
    velmoria::test::ScreenHost& host = velmoria::test::ScreenHost::get();
    PaintedRegions regions{robberyManifest(), std::string(manifest::ASSETS_PATH) + "easy.atlas"};
};

// Over many random persons: each worn attribute swapped for every other of its kind that
// the person's gender wears, and taken off, changes its part plainly; each coloured part
// shows its colour.
TEST_F(RobberyPictures, EveryAttributeShowsInItsPartAtTheDrawnSize) {
    constexpr int32_t MIN_PIXELS = 30;  // a patch of about 5 x 6 pixels on the tablet
    int32_t swaps = 0;
    for (int64_t seed = 1; seed <= 24; ++seed) {
        velmoria::framework::VelmoriaRandom random(seed * 7919);
        Ref<CreatureRoot> base = CreatureFactory::generateCreature(random);
        const AttributeGender gender = base->getAttributeGender();
        const std::vector<Ref<Attribute>> worn = base->getAttributes();
        ASSERT_EQ(worn.size(), kinds().size()) << base->toString().toUtf8();
        const Shot shot = drawPerson(gender, worn, regions);
        for (size_t i = 0; i < worn.size(); ++i) {
            const Attribute& a = *worn[i];
            SCOPED_TRACE("seed " + std::to_string(seed) + " " + base->toString().toUtf8() + " part " +
                         a.getTextureName().toUtf8());
            std::vector<Ref<Attribute>> without = worn;
            without.erase(without.begin() + static_cast<ptrdiff_t>(i));
            const Shot bare = drawPerson(gender, without, regions);
            const Part part = partOf(a, regions);
            EXPECT_GE(plainlyDifferent(shot, bare, part), MIN_PIXELS) << "taken off";
            if (a.getAttributeColor()) {
                int32_t count = 0;
                const AttributeColor* seen = seenColour(shot, bare, part, &count);
                EXPECT_EQ(seen, a.getAttributeColor())
                    << "seen as " << (seen ? seen->name().toUtf8() : "nothing") << " (" << count << " pixels)";
            }
            // No rule names a head (their samples are made without one): a head may hide
            // its freckles under the glasses.
            if (a.getGenericType() == &AttributeClass::HeadAttribute()) continue;
            for (const AttributeDescription& t : texturesFor(*a.getGenericType(), gender)) {
                if (t.getTexturePath() == a.getTextureName()) continue;
                std::vector<Ref<Attribute>> other = worn;
                other[i] = wear(t);
                const Shot swapped = drawPerson(gender, other, regions);
                EXPECT_GE(plainlyDifferent(shot, swapped, unite(part, partOf(*other[i], regions))), MIN_PIXELS)
                    << "swapped for " << t.getTexturePath().toUtf8();
                ++swaps;
            }
        }
    }
    EXPECT_GT(swaps, 500);
}

// Glasses a rule names must be seen on the person at the door: bold frames over a good
// part of the face, and eyes that still show through the lenses (opaque lenses made
// blank eyes). Over persons of both genders.
TEST_F(RobberyPictures, GlassesArePlainAndTheEyesShowThroughThem) {
    constexpr int32_t MIN_FRAME_PIXELS = 250;  // about 5 % of the face at the drawn size
    int32_t checked = 0;
    for (int64_t seed = 1; seed <= 12; ++seed) {
        velmoria::framework::VelmoriaRandom random(seed * 104729);
        Ref<CreatureRoot> base = CreatureFactory::generateCreature(random);
        const std::vector<Ref<Attribute>> worn = base->getAttributes();
        for (size_t i = 0; i < worn.size(); ++i) {
            if (worn[i]->getGenericType() != &AttributeClass::GlassesAttribute()) continue;
            SCOPED_TRACE("seed " + std::to_string(seed) + " " + worn[i]->getTextureName().toUtf8());
            std::vector<Ref<Attribute>> without = worn;
            without.erase(without.begin() + static_cast<ptrdiff_t>(i));
            const Shot with = drawPerson(base->getAttributeGender(), worn, regions);
            const Shot bare = drawPerson(base->getAttributeGender(), without, regions);
            const Part part = partOf(*worn[i], regions);
            EXPECT_GE(plainlyDifferent(with, bare, part), MIN_FRAME_PIXELS);
            // The dark pixels of the bare face between the arms and in the lower half (the
            // eyes: the brows above may hide under the frames) stay dark.
            const int32_t inset = (part.x1 - part.x0) / 5;
            int32_t dark = 0, kept = 0;
            auto isDark = [](const uint8_t* c) { return std::max({c[0], c[1], c[2]}) < 128; };
            for (int32_t y = (part.y0 + part.y1) / 2; y < part.y1; ++y)
                for (int32_t x = part.x0 + inset; x < part.x1 - inset; ++x)
                    if (isDark(bare.at(x, y))) {
                        ++dark;
                        kept += isDark(with.at(x, y));
                    }
            EXPECT_GE(dark, 20) << "no eyes under the glasses";
            EXPECT_GE(kept * 10, dark * 8) << kept << " of " << dark << " dark pixels of the eyes still dark";
            ++checked;
        }
    }
    EXPECT_GE(checked, 12);
}

// The door scene as the child sees it on a 4:3 screen: 1000 units wide, from 132 units
// under the inner bottom to 618 over it, drawn at half a pixel a unit.
constexpr float SCENE_W = 1000, INNER_H = 486, OUTER_BOTTOM = -257, OUTER_H = 1000, SEEN_BOTTOM = -132, SEEN_H = 750;
constexpr float SCENE_PIXELS = 0.5f;
constexpr int32_t SCENE_SHOT_W = static_cast<int32_t>(SCENE_W * SCENE_PIXELS), SCENE_SHOT_H = static_cast<int32_t>(SEEN_H * SCENE_PIXELS);
constexpr std::array<float, 3> MAGENTA{1, 0, 1};

struct DoorScene {
    Ref<ruv::scene2d::Group> root = make<ruv::scene2d::Group>();
    Ref<ruv::ui::Image> door, bottom, front;
    Ref<ruv::scene2d::Group> persons = make<ruv::scene2d::Group>();

    DoorScene(RegionSource& regions, const GameScreen::SceneBackground& row) {
        root->setScale(SCENE_PIXELS);
        root->setPosition(0, -SEEN_BOTTOM * SCENE_PIXELS);
        door = make<ruv::ui::Image>(regions.getRegion(u"gamescreen/door_background"));
        door->setPosition(0, 0);
        bottom = make<ruv::ui::Image>(regions.getRegion(ruv::String(row.sceneBackgroundBottom)));
        bottom->setPosition(row.bottomPieceXposition * SCENE_W, row.bottomPieceYposition * INNER_H);
        front = make<ruv::ui::Image>(regions.getRegion(ruv::String(row.sceneBackground)));
        front->setBounds(0, OUTER_BOTTOM, SCENE_W, OUTER_H);
        for (const auto& a : std::initializer_list<Ref<ruv::scene2d::Actor>>{door, bottom, persons, front}) root->addActor(a);
    }
    Shot draw(std::array<float, 3> clear) { return drawActor(*root, SCENE_SHOT_W, SCENE_SHOT_H, clear); }
    // A scene point's pixel (rows from the top).
    static std::pair<int32_t, int32_t> pixel(float x, float y) {
        return {static_cast<int32_t>(x * SCENE_PIXELS), SCENE_SHOT_H - 1 - static_cast<int32_t>((y - SEEN_BOTTOM) * SCENE_PIXELS)};
    }
};

bool isMagenta(const uint8_t* c) { return c[0] > 240 && c[1] < 16 && c[2] > 240; }
bool isBlack(const uint8_t* c) { return c[0] < 24 && c[1] < 24 && c[2] < 24; }
double share(const Shot& s, bool (*test)(const uint8_t*)) {
    int64_t n = 0;
    for (int32_t y = 0; y < s.h; ++y)
        for (int32_t x = 0; x < s.w; ++x) n += test(s.at(x, y));
    return static_cast<double>(n) / (static_cast<double>(s.w) * s.h);
}

// Each difficulty's shop front covers the scene but for one opening onto the inside,
// which holds the walk and the banners' band; with the inside and the threshold behind
// it nothing of the screen is left empty or black.
TEST_F(RobberyPictures, ShopFrontCoversTheSceneButItsOpening) {
    using D = velmoria::model::definitions::GameDifficulty;
    for (const D* d : {&D::EASY, &D::MEDIUM, &D::HARD}) {
        SCOPED_TRACE(d->name().toUtf8());
        PaintedRegions atlas{robberyManifest(), std::string(manifest::ASSETS_PATH) + d->name().toLowerCase().toUtf8() + ".atlas"};
        const GameScreen::SceneBackground& row = *GameScreen::getSceneBackgroundForDifficulty(*d);
        DoorScene scene(atlas, row);
        scene.door->setVisible(false);
        scene.bottom->setVisible(false);
        const Shot front = scene.draw(MAGENTA);
        const double open = share(front, isMagenta);
        EXPECT_GT(open, 0.1) << "an opening onto the inside";
        EXPECT_LT(open, 0.35) << "the front covers the scene";
        // Seen through: the door (where a person enters at a tenth of its size), the
        // persons' middle points (their centres at full size) and the banners' band.
        const float hi = INNER_H, w = SCENE_W, cx = CREATURES_WIDTH / 2.f, cy = CREATURES_HEIGHT / 2.f;
        const std::pair<float, float> seen[] = {
            {GameScreen::CREATURE_START_POSITION_X_RATIO * w + cx, 0.07f * hi + cy},
            {GameScreen::CREATURE_MIDDLE_POSITION_X_RATIO * w + cx, 0.02f * hi + cy},
            {GameScreen::CREATURE_MIDDLE_POSITION_X_RATIO * w + cx, 0.02f * hi + cy + 0.82f * cy * 0.9f},
            {GameScreen::CREATURE_MIDDLE_POSITION_X_RATIO * w + cx, 0.02f * hi + cy - 0.82f * cy * 0.7f},
            {w * 0.53f, hi * 0.3f}};
        for (const auto& [x, y] : seen) {
            const auto [px, py] = DoorScene::pixel(x, y);
            EXPECT_TRUE(isMagenta(front.at(px, py))) << "open at " << x << ", " << y;
        }
        // Covered: the left of the scene, where the persons leave, and the top.
        for (const auto& [x, y] : std::initializer_list<std::pair<float, float>>{{100, 262}, {300, 100}, {700, 600}, {990, 300}}) {
            const auto [px, py] = DoorScene::pixel(x, y);
            EXPECT_FALSE(isMagenta(front.at(px, py))) << "covered at " << x << ", " << y;
        }
        scene.door->setVisible(true);
        scene.bottom->setVisible(true);
        const Shot whole = scene.draw(MAGENTA);
        EXPECT_EQ(share(whole, isMagenta), 0) << "nothing left empty";
        // A person enters out of the dark of the open door.
        const auto [dx, dy] = DoorScene::pixel(seen[0].first, seen[0].second);
        const uint8_t* doorway = whole.at(dx, dy);
        EXPECT_LT(std::max({doorway[0], doorway[1], doorway[2]}), 64) << "the doorway where a person enters";
        EXPECT_LT(share(whole, isBlack), 0.02) << "no black void";
        if (const char* folder = std::getenv("ROBBERY_PICTURES")) {
            // Two persons: one entering at the door, one at the first middle point.
            velmoria::framework::VelmoriaRandom random(d->ordinal() + 5);
            for (const auto& [x, y, k] : {std::tuple{0.7f * w, 0.045f * hi, 0.45f}, std::tuple{0.575f * w, 0.02f * hi, 0.82f}}) {
                Ref<CreatureRoot> p = CreatureFactory::generateCreature(random);
                p->loadAssets(atlas);
                p->setOrigin(cx, cy);
                p->setPosition(x, y);
                p->setScale(k);
                scene.persons->addActor(p);
            }
            savePng(scene.draw(MAGENTA), std::filesystem::path(folder) / ("scene_" + d->name().toLowerCase().toUtf8() + ".png"));
        }
    }
}

// A gallery for people to look at: persons of each difficulty's atlas side by side.
TEST_F(RobberyPictures, GalleryOfPersons) {
    const char* folder = std::getenv("ROBBERY_PICTURES");
    if (!folder) GTEST_SKIP() << "ROBBERY_PICTURES names no folder";
    for (const char* difficulty : {"easy", "medium", "hard"}) {
        PaintedRegions atlas{robberyManifest(), std::string(manifest::ASSETS_PATH) + difficulty + ".atlas"};
        constexpr int32_t COUNT = 8;
        Shot sheet{SHOT_W * COUNT, SHOT_H, std::vector<uint8_t>(static_cast<size_t>(SHOT_W) * COUNT * SHOT_H * 3)};
        velmoria::framework::VelmoriaRandom random(static_cast<int64_t>(difficulty[0]) * 31);
        for (int32_t k = 0; k < COUNT; ++k) {
            Ref<CreatureRoot> p = CreatureFactory::generateCreature(random);
            const Shot one = drawPerson(p->getAttributeGender(), p->getAttributes(), atlas);
            for (int32_t y = 0; y < SHOT_H; ++y)
                std::copy_n(one.at(0, y), SHOT_W * 3, &sheet.rgb[(static_cast<size_t>(y) * SHOT_W * COUNT + SHOT_W * k) * 3]);
            std::printf("%s %d: %s\n", difficulty, k, p->toString().toUtf8().c_str());
        }
        savePng(sheet, std::filesystem::path(folder) / (std::string("persons_") + difficulty + ".png"));
    }
    // Every item of each kind on one person of each gender, the rest kept.
    for (const AttributeGender gender : {AttributeGender::MALE, AttributeGender::FEMALE}) {
        velmoria::framework::VelmoriaRandom random(gender == AttributeGender::MALE ? 3 : 4);
        CreatureDescriptor dressed;
        dressed.addDescription(AttributeDescription(nullptr, gender, &AttributeClass::TopAttribute()));
        Ref<CreatureRoot> base = CreatureFactory::generateCreature(&dressed, nullptr, random);
        for (const AttributeClass* kind : kinds()) {
            const auto textures = texturesFor(*kind, gender);
            const int32_t count = static_cast<int32_t>(textures.size());
            Shot sheet{SHOT_W * count, SHOT_H, std::vector<uint8_t>(static_cast<size_t>(SHOT_W) * count * SHOT_H * 3)};
            for (int32_t k = 0; k < count; ++k) {
                std::vector<Ref<Attribute>> worn = base->getAttributes();
                for (auto& a : worn)
                    if (a->getGenericType() == kind) a = wear(textures[static_cast<size_t>(k)]);
                const Shot one = drawPerson(gender, worn, regions);
                for (int32_t y = 0; y < SHOT_H; ++y)
                    std::copy_n(one.at(0, y), SHOT_W * 3, &sheet.rgb[(static_cast<size_t>(y) * SHOT_W * count + SHOT_W * k) * 3]);
            }
            savePng(sheet, std::filesystem::path(folder) / ("items_" + std::string(gender == AttributeGender::MALE ? "m_" : "f_") +
                                                            kind->getSimpleName().toUtf8() + ".png"));
        }
    }
}

}  // namespace test_robbery_pictures
