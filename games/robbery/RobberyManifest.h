#pragma once
// What the robbery game loads, drawn from the game's own tables: the persons' layers
// (each at its kind's place in a 193 x 457 person, in its named colour), the scenes,
// the feedback pictures, the step and feedback sounds, and the texts with as many
// placeholders and endings as each rule fills. Inline: it is compiled into the
// manifest library, which the game's library does not link.

#include "games/robbery/RobberyGame.h"
#include "games/robbery/RobberyScreens.h"
#include "games/robbery/creature/CreatureRoot.h"
#include "games/robbery/creature/attribute/Attribute.h"
#include "games/robbery/rules/GameRulesDefinition.h"

#include "app/manifest/AssetManifest.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/graphics/Pixmap.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace velmoria::robbery::manifest {

using velmoria::manifest::AssetManifest;
using velmoria::manifest::AtlasRegionEntry;
using velmoria::manifest::PerLanguage;
using velmoria::manifest::SoundEntry;
using velmoria::manifest::TextKeyEntry;

inline constexpr const char* ASSETS_PATH = "game/robbery/";
inline constexpr const char* TEXT_BUNDLE = "text/game/robbery/robbery";

// The colour a layer is painted in, as RGBA8888. Red, green and brown also differ in
// lightness, so a colour-blind child tells every two of them apart.
inline uint32_t layerColour(const AttributeColor* c) {
    if (!c) return 0x303030ffu;
    static const std::pair<const AttributeColor*, uint32_t> table[] = {
        {&AttributeColor::RED, 0xee3f24ffu},    {&AttributeColor::GREEN, 0x1aad4affu},
        {&AttributeColor::BLUE, 0x2850dcffu},   {&AttributeColor::BROWN, 0x80452bffu},
        {&AttributeColor::GREY, 0x808080ffu},   {&AttributeColor::ORANGE, 0xf08c28ffu},
        {&AttributeColor::PURPLE, 0x8c3caaffu}, {&AttributeColor::PINK, 0xf0a0c8ffu},
        {&AttributeColor::YELLOW, 0xf0d228ffu}, {&AttributeColor::BLACK, 0x1e1e1effu},
        {&AttributeColor::WHITE, 0xf8f8f8ffu}};
    for (const auto& [colour, rgba] : table)
        if (colour == c) return rgba;
    return 0x303030ffu;
}

// Width and height of a kind's layer; its bottom sits at the kind's height share. The
// top and the accessories reach up to the head, the legs up under the top, the hair
// from over the head down to the shoulders.
inline std::pair<int32_t, int32_t> layerSize(const AttributeClass& kind) {
    const std::string name = kind.getSimpleName().toUtf8();
    if (name == "BottomAttribute") return {90, 190};
    if (name == "TopAttribute") return {120, 190};
    if (name == "AccessoriesAttribute") return {60, 100};
    if (name == "HeadAttribute") return {70, 80};
    if (name == "HairAttribute") return {96, 175};
    if (name == "HeadgearAttribute") return {96, 60};
    return {70, 30};  // glasses
}

inline constexpr uint32_t SKIN = 0xf0c8a0ffu;
inline constexpr uint32_t SHOES = 0x3a2a20ffu;

// A colour darkened for rims and folds.
inline uint32_t darker(uint32_t c, float k = 0.6f) {
    auto ch = [&](int s) { return static_cast<uint32_t>(static_cast<float>((c >> s) & 255u) * k) << s; };
    return ch(24) | ch(16) | ch(8) | 0xffu;
}

// One layer of a person, drawn from its item's name in flat colours (no anti-aliasing):
// each garment its own outline, so every attribute a rule names shows at a glance.
inline velmoria::manifest::Painter layerPainter(const std::string& stem, uint32_t colour) {
    return [stem, colour](ruv::graphics::Pixmap& p) {
        auto set = [&](uint32_t c) { p.setColor(static_cast<int32_t>(c)); };
        auto rect = [&](int32_t x, int32_t y, int32_t w, int32_t h) { p.fillRectangle(x, y, w, h); };
        auto circle = [&](int32_t x, int32_t y, int32_t r) { p.fillCircle(x, y, r); };
        auto tri = [&](int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f) { p.fillTriangle(a, b, c, d, e, f); };
        // A block with a darker rim.
        auto block = [&](int32_t x, int32_t y, int32_t w, int32_t h, uint32_t c) {
            set(darker(c));
            rect(x, y, w, h);
            set(c);
            rect(x + 2, y + 2, w - 4, h - 4);
        };
        const bool female = stem.starts_with("f_");
        const uint32_t dark = darker(colour);
        if (stem.ends_with("shirt") || stem.ends_with("sweater") || stem.ends_with("vest") || stem.ends_with("coat")) {
            const bool vest = stem.ends_with("vest"), coat = stem.ends_with("coat"), sweater = stem.ends_with("sweater");
            set(SKIN);
            rect(50, 0, 20, 16);  // the neck
            const uint32_t sleeve = vest ? 0xf4f4f4ffu : colour;
            // Long sleeves end over the hands; a shirt's short ones show the forearms.
            const bool shortSleeves = stem.ends_with("shirt");
            for (const int32_t x : {2, 96}) {
                set(darker(SKIN, 0.8f));
                circle(x + 11, 176, 11);
                set(SKIN);
                circle(x + 11, 176, 9);
                if (shortSleeves) {
                    set(darker(SKIN, 0.8f));
                    rect(x + 3, 70, 16, 100);
                    set(SKIN);
                    rect(x + 5, 70, 12, 100);
                }
                block(x, 14, 22, shortSleeves ? 62 : 152, sleeve);
            }
            if (vest) block(20, 12, 80, 178, 0xf4f4f4ffu);  // the shirt under the vest
            const int32_t waist = female && !coat ? 8 : 0;
            block(18 + (vest ? 8 : 0), 10, 84 - (vest ? 16 : 0), 180, colour);
            if (waist) {  // a blouse or jumper narrower at the waist
                set(0);
                p.setBlending(ruv::graphics::Pixmap::Blending::None);
                tri(18, 80, 18 + waist, 130, 18, 180);
                tri(102, 80, 102 - waist, 130, 102, 180);
                p.setBlending(ruv::graphics::Pixmap::Blending::SourceOver);
            }
            if (vest) {  // the V showing the shirt
                set(0xf4f4f4ffu);
                tri(40, 10, 80, 10, 60, 80);
            } else if (coat && female) {  // a fur collar and cuffs, belted, one row of buttons
                set(dark);
                tri(44, 10, 58, 10, 52, 60);
                tri(62, 10, 76, 10, 68, 60);
                rect(16, 96, 88, 12);  // the belt and its buckle
                set(0xe8c860ffu);
                rect(52, 94, 16, 16);
                set(colour);
                rect(56, 98, 8, 8);
                set(dark);
                for (int32_t y = 70; y < 180; y += 36)
                    if (y < 94 || y > 110) circle(60, y, 4);
                set(0xf2ead8ffu);
                rect(28, 6, 64, 16);
                rect(2, 146, 22, 16);
                rect(96, 146, 22, 16);
            } else if (coat) {  // wide lapels and two rows of buttons
                set(dark);
                tri(40, 10, 58, 10, 50, 90);
                tri(62, 10, 80, 10, 70, 90);
                for (int32_t y = 100; y < 180; y += 26) {
                    circle(46, y, 4);
                    circle(74, y, 4);
                }
                rect(2, 150, 22, 4);  // cuffs
                rect(96, 150, 22, 4);
            } else if (sweater) {  // a round neck, ribbed hem and cuffs
                set(dark);
                rect(18, 170, 84, 20);
                rect(2, 150, 22, 16);
                rect(96, 150, 22, 16);
                set(colour);
                for (int32_t x = 22; x < 100; x += 8) rect(x, 172, 3, 16);
                for (const int32_t x : {5, 11, 17, 99, 105, 111}) rect(x, 152, 2, 12);
                set(dark);
                circle(60, 10, 12);
                set(SKIN);
                circle(60, 8, 8);
            } else {  // a collar and buttons down the front
                set(0xffffffffu);
                if (female) {
                    circle(48, 14, 10);
                    circle(72, 14, 10);
                } else {
                    tri(42, 8, 60, 12, 46, 34);
                    tri(78, 8, 60, 12, 74, 34);
                }
                set(dark);
                for (int32_t y = 40; y < 180; y += 24) circle(60, y, 3);
            }
            return;
        }
        if (stem.ends_with("pants") || stem.ends_with("skirt") || stem.ends_with("shorts")) {
            if (stem.ends_with("skirt")) {
                set(SKIN);
                rect(24, 100, 14, 80);
                rect(52, 100, 14, 80);
                set(dark);
                tri(18, 0, 72, 0, 90, 124);
                tri(18, 0, 0, 124, 90, 124);
                set(colour);
                tri(20, 2, 70, 2, 87, 121);
                tri(20, 2, 3, 121, 87, 121);
                set(dark);
                for (int32_t x = 20; x < 80; x += 16) rect(x, 60, 2, 60);
            } else {
                const int32_t legEnd = stem.ends_with("shorts") ? 100 : 180;
                set(SKIN);
                rect(12, 90, 26, 90);
                rect(52, 90, 26, 90);
                block(6, 0, 78, 50, colour);
                block(6, 20, 38, legEnd - 20, colour);
                block(46, 20, 38, legEnd - 20, colour);
                if (female && legEnd == 180) {  // flared
                    block(0, 160, 44, 20, colour);
                    block(46, 160, 44, 20, colour);
                }
            }
            set(SHOES);
            rect(6, 178, 36, 12);
            rect(48, 178, 36, 12);
            if (female) {
                set(0xc0392bffu);
                rect(8, 180, 32, 8);
                rect(50, 180, 32, 8);
            }
            return;
        }
        if (stem.ends_with("beads")) {
            for (int32_t i = 0; i <= 8; ++i) {
                const float t = static_cast<float>(i) / 8.0f - 0.5f;
                const int32_t x = 30 + static_cast<int32_t>(t * 44), y = 6 + static_cast<int32_t>((0.25f - t * t) * 150);
                set(dark);
                circle(x, y, 6);
                set(colour);
                circle(x, y, 4);
            }
            return;
        }
        if (stem.ends_with("scarf")) {
            // A thick rim and bands across the ends: a scarf shows on a top of its colour.
            const uint32_t rim = darker(colour, 0.45f);
            auto band = [&](int32_t x, int32_t y, int32_t w, int32_t h) {
                set(rim);
                rect(x, y, w, h);
                set(colour);
                rect(x + 3, y + 3, w - 6, h - 6);
            };
            band(6, 0, 48, 22);
            const std::vector<int32_t> ends = female ? std::vector<int32_t>{8, 30} : std::vector<int32_t>{34};
            for (const int32_t x : ends) {
                const int32_t length = female ? 76 : 58;
                band(x, 16, 16, length);
                set(rim);
                for (int32_t y = 16 + length - 24; y < 16 + length - 6; y += 9) rect(x, y, 16, 4);
                for (int32_t fx = x; fx < x + 16; fx += 5) rect(fx, 16 + length, 2, 8);
            }
            return;
        }
        if (stem.ends_with("tie")) {
            set(0xffffffffu);
            tri(14, 0, 30, 6, 18, 18);
            tri(46, 0, 30, 6, 42, 18);
            set(dark);
            tri(24, 4, 36, 4, 30, 16);
            tri(30, 12, 20, 80, 40, 80);
            tri(20, 80, 40, 80, 30, 96);
            set(colour);
            tri(30, 16, 23, 78, 37, 78);
            tri(23, 78, 37, 78, 30, 92);
            return;
        }
        if (stem.ends_with("hat")) {
            if (female) {  // a round hat with a wide brim and a flower
                set(dark);
                rect(0, 44, 96, 14);
                circle(48, 44, 26);
                set(colour);
                rect(2, 46, 92, 10);
                circle(48, 44, 24);
                set(0xffffffffu);
                circle(68, 34, 7);
                set(0xf2b705ffu);
                circle(68, 34, 3);
            } else {  // a brimmed hat with a band
                block(4, 44, 88, 14, colour);
                block(22, 6, 52, 42, colour);
                set(dark);
                rect(22, 34, 52, 8);
            }
            return;
        }
        if (stem.ends_with("glasses")) {
            // Big round lenses over the eyes (their centres 2 units over the eyes), bold
            // frames, a bridge and the arms out to the ears; the lenses only tint, so the
            // eyes show through them, with a glint.
            const uint32_t frame = female ? 0xc0392bffu : 0x202020ffu;
            set(frame);
            rect(0, 14, 14, 4);
            rect(56, 14, 14, 4);
            rect(30, 14, 10, 4);
            circle(22, 19, 11);
            circle(48, 19, 11);
            p.setBlending(ruv::graphics::Pixmap::Blending::None);
            set(0xcfe8f750u);
            circle(22, 19, 7);
            circle(48, 19, 7);
            p.setBlending(ruv::graphics::Pixmap::Blending::SourceOver);
            set(0xffffffc0u);
            rect(17, 14, 3, 3);
            rect(43, 14, 3, 3);
            return;
        }
        if (stem.find("head") != std::string::npos && stem.find("hair") == std::string::npos) {
            const bool second = stem.back() == '2';
            set(darker(SKIN, 0.8f));
            circle(5, 46, 7);
            circle(65, 46, 7);
            circle(35, 44, 33);
            set(SKIN);
            circle(35, 44, 31);
            set(0x2a1a10ffu);
            circle(24, 48, 4);
            circle(46, 48, 4);
            rect(18, 38, 12, 3);
            rect(40, 38, 12, 3);
            set(female ? 0xd0304aff : 0x9a4a3aff);
            rect(26, 64, 18, female ? 5 : 3);
            if (second && female) {  // rosy cheeks and earrings
                set(0xf5a0a0ffu);
                circle(16, 58, 5);
                circle(54, 58, 5);
                set(0xf2b705ffu);
                circle(4, 56, 3);
                circle(66, 56, 3);
            } else if (second) {  // a moustache
                set(0x5a3a20ffu);
                rect(22, 58, 26, 5);
            }
            return;
        }
        // Hair: over the top of the head (x 13..83, y 11..91 of this picture) and down
        // the sides, the face left clear.
        set(dark);
        circle(30, 26, 18);
        circle(66, 26, 18);
        circle(48, 20, 20);
        set(colour);
        circle(30, 26, 16);
        circle(66, 26, 16);
        circle(48, 20, 18);
        if (stem.ends_with("longhair")) {
            block(4, 20, 20, 150, colour);
            block(72, 20, 20, 150, colour);
        } else if (stem.ends_with("braidhair")) {
            for (int32_t y = 30; y < 150; y += 12) {
                set(dark);
                circle(14, y, 9);
                circle(82, y, 9);
                set(colour);
                circle(14, y, 7);
                circle(82, y, 7);
            }
            set(0xd9473bffu);
            circle(14, 156, 6);
            circle(82, 156, 6);
        } else {
            // Sideburns down past the ears, so the colour shows under any hat.
            block(6, 20, 16, 76, colour);
            block(74, 20, 16, 76, colour);
        }
    };
}

inline void describePersons(AssetManifest& m, const std::string& atlas) {
    for (const AttributeDescription& t : AttributeClass::Attribute().getTextures()) {
        const AttributeClass& kind = *t.getAttributeClass()->getGenericType();
        AtlasRegionEntry e;
        e.atlas = atlas;
        e.name = t.getTexturePath().toUtf8();
        std::tie(e.width, e.height) = layerSize(kind);
        std::string stem = e.name.substr(e.name.find('/') + 1);
        if (t.getAttributeColor()) stem = stem.substr(0, stem.rfind('_'));
        e.painter = layerPainter(stem, layerColour(t.getAttributeColor()));
        m.add(std::move(e));
    }
}

// The rule's title: a ribbon with the magnifier looking for the thief.
inline velmoria::manifest::PictureSource ruleTitle() {
    namespace vm = velmoria::manifest;
    return vm::picture({vm::draw(vm::Shape::Ribbon, vm::palettes::RED), vm::emoji("🔍", vm::at(0.3f, 0.1f, 0.2f, 0.66f)),
                        vm::emoji("🦹", vm::at(0.5f, 0.1f, 0.2f, 0.66f))});
}

// The door scene's pictures. The front is stretched over the whole scene (its top at the
// outer top, 743 units over the inner bottom, its bottom 257 under it: 1000 units) and
// left open, in fractions of the picture from its top left, where the inside shows; the
// opening holds the whole walk (the door at 0.9 w, the persons at full size from 0.42 w
// to 0.76 w and from the inner bottom to 440 units up) and the coloured banners' band.
inline constexpr float OPENING_LEFT = 0.47f, OPENING_RIGHT = 0.95f, OPENING_TOP = 0.27f, OPENING_BOTTOM = 0.74f;
inline constexpr int32_t FRONT_SIZE = 800;
// The inside is placed at its own size over the inner scene (1000 x 486 on a 4:3 screen,
// up to 1100 wide on the widest phones);
// the door's sill lies where the entering persons' feet are (0.07 hi + 228 - 23 units).
inline constexpr int32_t DOOR_WIDTH = 1100, DOOR_HEIGHT = 486;
inline constexpr float DOOR_FLOOR_LINE = 0.515f;
inline constexpr velmoria::manifest::Palette PAVEMENT{0x9ea3a8ffu, 0x5c6166ffu, 0xb9bec2ffu, 0xffffffffu};

struct SceneLook {
    velmoria::manifest::Palette front, frame, sign, window, inside, floor, bottom;
    velmoria::manifest::Shape floorShape, bottomShape;
    std::array<const char*, 3> signEmoji, windowEmoji;
    std::vector<velmoria::manifest::Layer> goodsInside, goodsFront;
    int32_t bottomWidth, bottomHeight;
};

// A green newsstand, a wine-red jeweller's and a stone bank.
inline const SceneLook& sceneLook(const GameScreen::SceneBackground& scene) {
    namespace vm = velmoria::manifest;
    using vm::Shape;
    static const SceneLook newsstand{
        {0x4f8f5cffu, 0x21452affu, 0xdff0e2ffu, 0xf2b705ffu}, vm::palettes::WOOD, vm::palettes::RED,
        {0xfff8e7ffu, 0x6b5a44ffu, 0xffffffffu, 0xf2b705ffu}, {0xe9dcc3ffu, 0x6b5a44ffu, 0xfff6e0ffu, 0xd8a23affu},
        vm::palettes::WOOD, {0x6d4c41ffu, 0x3e2723ffu, 0xa1887fffu, 0xffb300ffu}, Shape::Floor, Shape::Board,
        {"📰", "🗞", "📰"}, {"📰", "📚", "🍬"},
        {vm::draw(Shape::Newspaper, vm::palettes::PAPER, 1, vm::at(0.52f, 0.12f, 0.08f, 0.2f)),
         vm::draw(Shape::Newspaper, vm::palettes::PAPER, 0.8f, vm::at(0.62f, 0.12f, 0.08f, 0.2f)),
         vm::draw(Shape::Newspaper, vm::palettes::PAPER, 1, vm::at(0.72f, 0.12f, 0.08f, 0.2f)),
         vm::emoji("📚", vm::at(0.55f, 0.34f, 0.1f, 0.16f)), vm::emoji("🍫", vm::at(0.7f, 0.36f, 0.08f, 0.14f))},
        {vm::draw(Shape::Newspaper, vm::palettes::PAPER, 1, vm::at(0.38f, 0.62f, 0.07f, 0.12f))},
        330, 80};
    static const SceneLook jewellery{
        vm::palettes::HALL, vm::palettes::GOLD, vm::palettes::NIGHT, {0xfbeee0ffu, 0x6b2a2affu, 0xffffffffu, 0xf2b705ffu},
        {0xf0d9c8ffu, 0x7a2e2effu, 0xfff3eaffu, 0xf2b705ffu}, {0x6e3b2effu, 0x2e1510ffu, 0x9c5a48ffu, 0xf2b705ffu},
        vm::palettes::HALL, Shape::Floor, Shape::Carpet,
        {"💍", "💎", "💍"}, {"💍", "💎", "👑"},
        {vm::draw(Shape::Board, vm::palettes::GOLD, 0, vm::at(0.5f, 0.3f, 0.16f, 0.1f)),
         vm::draw(Shape::Board, vm::palettes::GOLD, 0, vm::at(0.68f, 0.3f, 0.16f, 0.1f)),
         vm::emoji("💎", vm::at(0.54f, 0.18f, 0.08f, 0.12f)), vm::emoji("💍", vm::at(0.72f, 0.18f, 0.08f, 0.12f)),
         vm::draw(Shape::Clock, vm::palettes::GOLD, 0, vm::at(0.8f, 0.04f, 0.06f, 0.12f))},
        {vm::emoji("🪴", vm::at(0.38f, 0.6f, 0.08f, 0.14f))},
        360, 90};
    static const SceneLook bank{
        {0xcfc8bbffu, 0x5b554cffu, 0xf4f0e8ffu, 0xc9a227ffu}, vm::palettes::GREY, vm::palettes::NIGHT,
        {0xe8eef5ffu, 0x33404dffu, 0xffffffffu, 0xc9a227ffu}, {0xd8d2c4ffu, 0x5b554cffu, 0xf4f0e8ffu, 0xc9a227ffu},
        {0x4f5863ffu, 0x2b3138ffu, 0x6c7681ffu, 0xc9a227ffu}, vm::palettes::HALL, Shape::Tiles, Shape::Carpet,
        {"🏦", "💰", "🏦"}, {"💰", "💵", "🪙"},
        {vm::draw(Shape::Window, vm::palettes::GREY, 0, vm::at(0.5f, 0.14f, 0.1f, 0.18f)),
         vm::draw(Shape::Window, vm::palettes::GREY, 0, vm::at(0.64f, 0.14f, 0.1f, 0.18f)),
         vm::draw(Shape::Board, vm::palettes::WOOD, 0, vm::at(0.48f, 0.32f, 0.3f, 0.12f)),
         vm::emoji("💰", vm::at(0.78f, 0.3f, 0.07f, 0.12f)),
         vm::draw(Shape::Clock, vm::palettes::GREY, 0, vm::at(0.8f, 0.06f, 0.06f, 0.12f))},
        {vm::draw(Shape::Board, vm::palettes::GREY, 0, vm::at(0.02f, 0.05f, 0.03f, 0.69f)),
         vm::draw(Shape::Board, vm::palettes::GREY, 0, vm::at(0.41f, 0.05f, 0.03f, 0.69f))},
        380, 120};
    const std::string name = ruv::String(scene.sceneBackground).toUtf8();
    if (name.ends_with("newsstand")) return newsstand;
    if (name.ends_with("jewellery")) return jewellery;
    return bank;
}

inline void describeScenes(AssetManifest& m, const std::string& atlas, const GameScreen::SceneBackground& scene) {
    namespace vm = velmoria::manifest;
    const auto region = [&](const char16_t* name, int32_t w, int32_t h, vm::PictureSource source) {
        AtlasRegionEntry e;
        e.atlas = atlas;
        e.name = ruv::String(name).toUtf8();
        e.width = w;
        e.height = h;
        e.source = std::move(source);
        return e;
    };
    const SceneLook& look = sceneLook(scene);
    const auto at = [](float x, float y, float w, float h, float margin = 0) { return vm::at(x, y, w, h, margin); };
    // The shop's inside, seen through the opening: its back wall with the door far off
    // where the persons come from (a tenth of their size there), the floor they walk on
    // towards the street, and the shop's goods along the wall.
    vm::PictureSource inside = vm::picture({vm::draw(vm::Shape::Wall, look.inside, 0, at(0, 0, 1, DOOR_FLOOR_LINE)),
                                            vm::draw(look.floorShape, look.floor, 0, at(0, DOOR_FLOOR_LINE, 1, 1 - DOOR_FLOOR_LINE)),
                                            vm::draw(vm::Shape::Door, vm::palettes::WOOD, 1, at(0.866f, 0.37f, 0.06f, DOOR_FLOOR_LINE - 0.37f))});
    for (const vm::Layer& l : look.goodsInside) inside.layers.push_back(l);
    // The door and the goods are placed in fractions of a scene 1000 units wide; the
    // picture reaches on for wider screens.
    for (size_t i = 2; i < inside.layers.size(); ++i) {
        inside.layers[i].place.box.x *= 1000.f / static_cast<float>(DOOR_WIDTH);
        inside.layers[i].place.box.w *= 1000.f / static_cast<float>(DOOR_WIDTH);
    }
    AtlasRegionEntry door = region(u"gamescreen/door_background", DOOR_WIDTH, DOOR_HEIGHT, std::move(inside));
    door.opaque = true;
    m.add(std::move(door));
    // The shop's front before the persons: walls, sign, shop window and pavement all
    // round an opening onto the inside, where the persons walk from the door to the
    // street and leave to the left behind the wall.
    vm::PictureSource front = vm::picture({
        vm::draw(vm::Shape::Tiles, PAVEMENT, 0, at(0, OPENING_BOTTOM, 1, 1 - OPENING_BOTTOM)),
        vm::draw(vm::Shape::Wall, look.front, 0, at(0, 0, OPENING_LEFT, OPENING_BOTTOM)),
        vm::draw(vm::Shape::Wall, look.front, 0, at(OPENING_RIGHT, 0, 1 - OPENING_RIGHT, OPENING_BOTTOM)),
        vm::draw(vm::Shape::Wall, look.front, 0, at(OPENING_LEFT, 0, OPENING_RIGHT - OPENING_LEFT, OPENING_TOP)),
        // The door frame.
        vm::draw(vm::Shape::Board, look.frame, 0, at(OPENING_LEFT - 0.03f, OPENING_TOP - 0.03f, 0.03f, OPENING_BOTTOM - OPENING_TOP + 0.03f)),
        vm::draw(vm::Shape::Board, look.frame, 0, at(OPENING_RIGHT, OPENING_TOP - 0.03f, 0.03f, OPENING_BOTTOM - OPENING_TOP + 0.03f)),
        vm::draw(vm::Shape::Board, look.frame, 0, at(OPENING_LEFT - 0.03f, OPENING_TOP - 0.03f, OPENING_RIGHT - OPENING_LEFT + 0.06f, 0.03f)),
        // The sign over the door and the shop window beside it.
        vm::draw(vm::Shape::Board, look.sign, 0, at(0.5f, 0.13f, 0.42f, 0.1f)),
        vm::draw(vm::Shape::Panel, look.window, 0, at(0.06f, 0.3f, 0.33f, 0.27f)),
    });
    for (int32_t i = 0; i < 3; ++i)
        front.layers.push_back(vm::emoji(look.signEmoji[i], at(0.55f + 0.12f * static_cast<float>(i), 0.135f, 0.09f, 0.09f)));
    for (int32_t i = 0; i < 3; ++i)
        front.layers.push_back(vm::emoji(look.windowEmoji[i], at(0.085f + 0.095f * static_cast<float>(i), 0.36f, 0.09f, 0.15f, 0.05f)));
    front.layers.push_back(vm::draw(vm::Shape::Frame, look.frame, 0, at(0.05f, 0.29f, 0.35f, 0.29f)));
    for (const vm::Layer& l : look.goodsFront) front.layers.push_back(l);
    m.add(region(scene.sceneBackground, FRONT_SIZE, FRONT_SIZE, std::move(front)));
    // The threshold the persons step over, behind them and before the coloured banners.
    m.add(region(scene.sceneBackgroundBottom, look.bottomWidth, look.bottomHeight,
                 vm::picture({vm::draw(look.bottomShape, look.bottom, 0, at(0, 0, 1, 1))})));
    m.add(region(u"gamescreen/rulemessage_paper_title", 256, 64, ruleTitle()));
    // The verdicts: caught, let go as innocent, the thief who got away.
    m.add(region(u"gamescreen/arrested", 128, 128,
                 vm::picture({vm::draw(vm::Shape::Disc, vm::palettes::GREEN), vm::emoji("👮", vm::at(0, 0, 1, 1, 0.18f))})));
    m.add(region(u"gamescreen/arrested_title", 128, 32, vm::picture({vm::draw(vm::Shape::Ribbon, vm::palettes::GREEN)})));
    m.add(region(u"gamescreen/innocence", 128, 128,
                 vm::picture({vm::draw(vm::Shape::Disc, vm::palettes::RED), vm::emoji("😇", vm::at(0, 0, 1, 1, 0.18f))})));
    m.add(region(u"gamescreen/innocence_title", 128, 32, vm::picture({vm::draw(vm::Shape::Ribbon, vm::palettes::RED)})));
    m.add(region(u"gamescreen/thief", 128, 128,
                 vm::picture({vm::draw(vm::Shape::Disc, vm::palettes::GOLD), vm::emoji("🦹", vm::at(0, 0, 1, 1, 0.18f))})));
    m.add(region(u"gamescreen/thief_title", 128, 32, vm::picture({vm::draw(vm::Shape::Ribbon, vm::palettes::GOLD)})));
}

inline void describeSounds(AssetManifest& m) {
    // The alarm's siren, the chains, a mistake; a woman's heels and a man's shoes coming
    // in (growing louder) and going out (fading), each take a little different.
    for (const char16_t* name : RobberyGame::soundNames()) {
        const std::string path = std::string(ASSETS_PATH) + ruv::String(name).replace(u'/', u'.').toUtf8();
        const std::string sound = velmoria::manifest::soundName(path);
        if (sound == "alarm") m.add(velmoria::manifest::synthSound(path, "siren", 0.3f));
        else if (sound == "chains") m.add(velmoria::manifest::synthSound(path, "chains", 0.3f));
        else if (sound == "error") m.add(velmoria::manifest::errorSound(path, 0.3f));
        else if (sound.starts_with("steps_")) {
            // "steps_<female|male>_<in|out>_<n>"
            const bool female = sound.starts_with("steps_female"), in = sound.find("_in_") != std::string::npos;
            const int take = sound.back() - '1';
            const std::string recipe = std::string(in ? "steps_in_" : "steps_out_") + (female ? "heels" : "wood");
            m.add(velmoria::manifest::synthSound(path, recipe, 0.3f, (female ? 0 : -4) + 2 * take));
        } else {
            velmoria::manifest::noSoundSource(path);
        }
    }
    // The result dialog's jingle of each star count (this game keeps them in common/).
    using Result = RobberyGame::GameResult;
    const Result* results[] = {&Result::NO_STAR, &Result::ONE_STAR, &Result::TWO_STAR, &Result::THREE_STAR};
    for (int32_t stars = 0; stars < 4; ++stars) {
        const auto* row = RobberyGame::getResultTextMappingForGameResult(results[stars]);
        const std::string path = std::string(ASSETS_PATH) + ruv::String(row->soundName).replace(u'/', u'.').toUtf8();
        m.add(velmoria::manifest::resultJingle(path, stars, 0.6f));
    }
}

inline void text(AssetManifest& m, const std::string& key, PerLanguage wording, std::vector<std::string> arguments = {}) {
    TextKeyEntry e;
    e.bundle = TEXT_BUNDLE;
    e.key = key;
    e.wording = std::move(wording);
    e.sampleArguments = std::move(arguments);
    m.add(std::move(e));
}

// Each rule's sentence says what the child looks for, in the order its persons walk.
// The items are worded in the accusative with their owner (and, in German, their
// article), the colours as an indeclinable phrase after them ("of red colour", "in
// Rot"), so no ending has to agree with a noun: the constituents' endings are empty.
// A placeholder "{n}" is the rule's n-th parameter (Part of the rule table: colour and
// name of each item, in the rule's own order).
struct RuleSentence {
    const char* key;
    PerLanguage wording;
};

inline const std::vector<RuleSentence>& ruleSentences() {
    static const std::vector<RuleSentence> sentences{
        {"game_robbery_rule_cccc",
         {"Zloděj má na sobě {1} {0} a {3} {2}.", "Zlodej má na sebe {1} {0} a {3} {2}.",
          "Der Dieb trägt {1} {0} und {3} {2}."}},
        {"game_robbery_rule_cacc",
         {"Zloděj má na sobě něco {0} a {2} {1}.", "Zlodej má na sebe niečo {0} a {2} {1}.",
          "Der Dieb trägt etwas {0} und {2} {1}."}},
        {"game_robbery_rule_caca",
         {"Zloděj má na sobě něco {0} a něco {1}.", "Zlodej má na sebe niečo {0} a niečo {1}.",
          "Der Dieb trägt etwas {0} und etwas {1}."}},
        {"game_robbery_rule_bx0bx",
         {"Zloděj má na sobě stejný {0} jako ten, kdo jde přímo před ním.",
          "Zlodej má na sebe rovnaký {0} ako ten, kto ide hneď pred ním.",
          "Der Dieb trägt das gleiche {0} wie die Person direkt vor ihm."}},
        {"game_robbery_rule_bx1bx",
         {"Zloděj má na sobě stejný {0} jako ten, kdo jde dvě místa před ním.",
          "Zlodej má na sebe rovnaký {0} ako ten, kto ide dve miesta pred ním.",
          "Der Dieb trägt das gleiche {0} wie die Person zwei Plätze vor ihm."}},
        {"game_robbery_rule_cccccc",
         {"Zloděj má na sobě {1} {0}, {3} {2} a {5} {4}.", "Zlodej má na sebe {1} {0}, {3} {2} a {5} {4}.",
          "Der Dieb trägt {1} {0}, {3} {2} und {5} {4}."}},
        {"game_robbery_rule_ccccnotcc",
         {"Zloděj má na sobě {1} {0} a {3} {2}, ale nemá na sobě {5} {4}.",
          "Zlodej má na sebe {1} {0} a {3} {2}, ale nemá na sebe {5} {4}.",
          "Der Dieb trägt {1} {0} und {3} {2}, aber nicht {5} {4}."}},
        {"game_robbery_rule_cc0cc0t",
         {"Zloděj jde přímo za někým, kdo má na sobě {3} {2}, a ten jde přímo za někým, kdo má na sobě {1} {0}.",
          "Zlodej ide hneď za niekým, kto má na sebe {3} {2}, a ten ide hneď za niekým, kto má na sebe {1} {0}.",
          "Der Dieb kommt direkt nach einer Person, die {3} {2} trägt, und diese kommt direkt nach einer Person, "
          "die {1} {0} trägt."}},
        {"game_robbery_rule_ca0cc0t",
         {"Zloděj jde přímo za někým, kdo má na sobě {2} {1}, a ten jde přímo za někým, kdo má na sobě něco {0}.",
          "Zlodej ide hneď za niekým, kto má na sebe {2} {1}, a ten ide hneď za niekým, kto má na sebe niečo {0}.",
          "Der Dieb kommt direkt nach einer Person, die {2} {1} trägt, und diese kommt direkt nach einer Person, "
          "die etwas {0} trägt."}},
        {"game_robbery_rule_bc1bc",
         {"Zloděj má na sobě {0} stejné barvy jako ten, kdo jde dvě místa před ním.",
          "Zlodej má na sebe {0} rovnakej farby ako ten, kto ide dve miesta pred ním.",
          "Der Dieb trägt {0} in der gleichen Farbe wie die Person zwei Plätze vor ihm."}},
        {"game_robbery_rule_bc2bc",
         {"Zloděj má na sobě {0} stejné barvy jako ten, kdo jde tři místa před ním.",
          "Zlodej má na sebe {0} rovnakej farby ako ten, kto ide tri miesta pred ním.",
          "Der Dieb trägt {0} in der gleichen Farbe wie die Person drei Plätze vor ihm."}},
        // The same rules for an item without a colour: wearing it is all they ask.
        {"game_robbery_rule_bc1bc_colourless",
         {"Zloděj má na sobě {0} stejně jako ten, kdo jde dvě místa před ním.",
          "Zlodej má na sebe {0} rovnako ako ten, kto ide dve miesta pred ním.",
          "Der Dieb trägt {0}, genau wie die Person zwei Plätze vor ihm."}},
        {"game_robbery_rule_bc2bc_colourless",
         {"Zloděj má na sobě {0} stejně jako ten, kdo jde tři místa před ním.",
          "Zlodej má na sebe {0} rovnako ako ten, kto ide tri miesta pred ním.",
          "Der Dieb trägt {0}, genau wie die Person drei Plätze vor ihm."}},
        {"game_robbery_rule_cc0notcc",
         {"Zloděj jde přímo za někým, kdo má na sobě {3} {2}, a sám nemá na sobě {1} {0}.",
          "Zlodej ide hneď za niekým, kto má na sebe {3} {2}, a sám nemá na sebe {1} {0}.",
          "Der Dieb kommt direkt nach einer Person, die {3} {2} trägt, und trägt selbst nicht {1} {0}."}},
        {"game_robbery_rule_ca1cc",
         {"Zloděj má na sobě {1} {0} a ten, kdo jde dvě místa před ním, má na sobě něco {2}.",
          "Zlodej má na sebe {1} {0} a ten, kto ide dve miesta pred ním, má na sebe niečo {2}.",
          "Der Dieb trägt {1} {0}, und die Person zwei Plätze vor ihm trägt etwas {2}."}},
        {"game_robbery_rule_cc1cc",
         {"Zloděj má na sobě {1} {0} a ten, kdo jde dvě místa před ním, má na sobě {3} {2}.",
          "Zlodej má na sebe {1} {0} a ten, kto ide dve miesta pred ním, má na sebe {3} {2}.",
          "Der Dieb trägt {1} {0}, und die Person zwei Plätze vor ihm trägt {3} {2}."}},
        {"game_robbery_rule_cc1notcc",
         {"Zloděj jde dvě místa za někým, kdo má na sobě {3} {2}, a sám nemá na sobě {1} {0}.",
          "Zlodej ide dve miesta za niekým, kto má na sebe {3} {2}, a sám nemá na sebe {1} {0}.",
          "Der Dieb kommt zwei Plätze nach einer Person, die {3} {2} trägt, und trägt selbst nicht {1} {0}."}},
        {"game_robbery_rule_cc1notca",
         {"Zloděj jde dvě místa za někým, kdo má na sobě {2} {1}, a sám nemá na sobě nic {0}.",
          "Zlodej ide dve miesta za niekým, kto má na sebe {2} {1}, a sám nemá na sebe nič {0}.",
          "Der Dieb kommt zwei Plätze nach einer Person, die {2} {1} trägt, und trägt selbst nichts {0}."}},
        {"game_robbery_rule_cc0notcc0t",
         {"Zloděj jde přímo za někým, kdo nemá na sobě {3} {2}, a ten jde přímo za někým, kdo má na sobě {1} {0}.",
          "Zlodej ide hneď za niekým, kto nemá na sebe {3} {2}, a ten ide hneď za niekým, kto má na sebe {1} {0}.",
          "Der Dieb kommt direkt nach einer Person, die nicht {3} {2} trägt, und diese kommt direkt nach einer "
          "Person, die {1} {0} trägt."}},
        {"game_robbery_rule_cc0notca0t",
         {"Zloděj jde přímo za někým, kdo nemá na sobě nic {2}, a ten jde přímo za někým, kdo má na sobě {1} {0}.",
          "Zlodej ide hneď za niekým, kto nemá na sebe nič {2}, a ten ide hneď za niekým, kto má na sebe {1} {0}.",
          "Der Dieb kommt direkt nach einer Person, die nichts {2} trägt, und diese kommt direkt nach einer Person, "
          "die {1} {0} trägt."}},
        {"game_robbery_rule_cc2cc",
         {"Zloděj má na sobě {1} {0} a ten, kdo jde tři místa před ním, má na sobě {3} {2}.",
          "Zlodej má na sebe {1} {0} a ten, kto ide tri miesta pred ním, má na sebe {3} {2}.",
          "Der Dieb trägt {1} {0}, und die Person drei Plätze vor ihm trägt {3} {2}."}},
        {"game_robbery_rule_cc0cc0cc",
         {"Zloděj má na sobě {5} {4} a jde přímo za někým, kdo má na sobě {3} {2}, a ten jde přímo za někým, kdo "
          "má na sobě {1} {0}.",
          "Zlodej má na sebe {5} {4} a ide hneď za niekým, kto má na sebe {3} {2}, a ten ide hneď za niekým, kto "
          "má na sebe {1} {0}.",
          "Der Dieb trägt {5} {4} und kommt direkt nach einer Person, die {3} {2} trägt, und diese kommt direkt "
          "nach einer Person, die {1} {0} trägt."}},
    };
    return sentences;
}

// The item names in the accusative, per kind of item and owner.
struct ItemWording {
    const char* simpleName;
    PerLanguage wording;
};

inline const std::vector<ItemWording>& itemWordings() {
    static const std::vector<ItemWording> items{
        {"MHatAttribute", {"pánský klobouk", "pánsky klobúk", "einen Herrenhut"}},
        {"FHatAttribute", {"dámský klobouk", "dámsky klobúk", "einen Damenhut"}},
        {"MShirtAttribute", {"pánskou košili", "pánsku košeľu", "ein Herrenhemd"}},
        {"FShirtAttribute", {"dámskou košili", "dámsku košeľu", "ein Damenhemd"}},
        {"MSweaterAttribute", {"pánský svetr", "pánsky sveter", "einen Herrenpullover"}},
        {"FSweaterAttribute", {"dámský svetr", "dámsky sveter", "einen Damenpullover"}},
        {"MVestAttribute", {"pánskou vestu", "pánsku vestu", "eine Herrenweste"}},
        {"FVestAttribute", {"dámskou vestu", "dámsku vestu", "eine Damenweste"}},
        {"MCoatAttribute", {"pánský kabát", "pánsky kabát", "einen Herrenmantel"}},
        {"FCoatAttribute", {"dámský kabát", "dámsky kabát", "einen Damenmantel"}},
        {"MPantsAttribute", {"pánské kalhoty", "pánske nohavice", "eine Herrenhose"}},
        {"FPantsAttribute", {"dámské kalhoty", "dámske nohavice", "eine Damenhose"}},
        {"FSkirtAttribute", {"dámskou sukni", "dámsku sukňu", "einen Damenrock"}},
        {"MShortsAttribute", {"pánské kraťasy", "pánske krátke nohavice", "Herrenshorts"}},
        {"FBeadsAttribute", {"dámské korále", "dámsky náhrdelník", "eine Perlenkette"}},
        {"MScarfAttribute", {"pánskou šálu", "pánsky šál", "einen Herrenschal"}},
        {"FScarfAttribute", {"dámskou šálu", "dámsky šál", "einen Damenschal"}},
        {"MTieAttribute", {"pánskou kravatu", "pánsku kravatu", "eine Krawatte"}},
        {"MGlassesAttribute", {"pánské brýle", "pánske okuliare", "eine Herrenbrille"}},
        {"FGlassesAttribute", {"dámské brýle", "dámske okuliare", "eine Damenbrille"}},
        {"MHairAttribute", {"krátké vlasy", "krátke vlasy", "kurze Haare"}},
        {"FLonghairAttribute", {"dlouhé vlasy", "dlhé vlasy", "lange Haare"}},
        {"FBraidhairAttribute", {"copy", "vrkoče", "Zöpfe"}},
    };
    return items;
}

inline void describeTexts(AssetManifest& m) {
    for (const RuleSentence& r : ruleSentences()) {
        // One sample argument per placeholder of the sentence.
        size_t count = 0;
        while (r.wording[0].find("{" + std::to_string(count) + "}") != std::string::npos) ++count;
        text(m, r.key, r.wording, std::vector<std::string>(count, "x"));
    }
    // Colours as a phrase that agrees with nothing: "of red colour", "in Rot".
    const std::pair<const AttributeColor*, PerLanguage> colours[] = {
        {&AttributeColor::RED, {"červené barvy", "červenej farby", "in Rot"}},
        {&AttributeColor::GREEN, {"zelené barvy", "zelenej farby", "in Grün"}},
        {&AttributeColor::BLUE, {"modré barvy", "modrej farby", "in Blau"}},
        {&AttributeColor::BROWN, {"hnědé barvy", "hnedej farby", "in Braun"}},
        {&AttributeColor::GREY, {"šedé barvy", "sivej farby", "in Grau"}},
        {&AttributeColor::ORANGE, {"oranžové barvy", "oranžovej farby", "in Orange"}},
        {&AttributeColor::PURPLE, {"fialové barvy", "fialovej farby", "in Lila"}},
        {&AttributeColor::PINK, {"růžové barvy", "ružovej farby", "in Rosa"}},
        {&AttributeColor::YELLOW, {"žluté barvy", "žltej farby", "in Gelb"}},
        {&AttributeColor::BLACK, {"černé barvy", "čiernej farby", "in Schwarz"}},
        {&AttributeColor::WHITE, {"bílé barvy", "bielej farby", "in Weiß"}}};
    for (const auto& [colour, wording] : colours) text(m, colour->getDescriptionResourceName().toUtf8(), wording);
    for (const char* key : {"constituent1_m", "constituent1_f", "constituent1_n", "constituent2_m", "constituent2_f",
                            "constituent2_n", "constituent3_m", "constituent3_f", "constituent3_n"})
        text(m, key, {"", "", ""});
    // Kind names: bare (the same top or bottom), and forced with an article where the
    // language needs one.
    struct Kind {
        const char* name;
        PerLanguage plain, forced;
    };
    const Kind kinds[] = {
        {"GlassesAttribute", {"brýle", "okuliare", "Brille"}, {"brýle", "okuliare", "eine Brille"}},
        {"HairAttribute", {"vlasy", "vlasy", "Haare"}, {"vlasy", "vlasy", "Haare"}},
        {"HeadAttribute", {"hlavu", "hlavu", "Kopf"}, {"hlavu", "hlavu", "einen Kopf"}},
        {"ClothingAttribute", {"oblečení", "oblečenie", "Kleidung"}, {"oblečení", "oblečenie", "Kleidung"}},
        {"HeadgearAttribute", {"klobouk", "klobúk", "Hut"}, {"klobouk", "klobúk", "einen Hut"}},
        {"TopAttribute", {"svršek", "vrchný diel", "Oberteil"}, {"svršek", "vrchný diel", "ein Oberteil"}},
        {"BottomAttribute", {"spodek", "spodný diel", "Unterteil"}, {"spodek", "spodný diel", "ein Unterteil"}},
        {"AccessoriesAttribute", {"doplněk", "doplnok", "Accessoire"}, {"doplněk", "doplnok", "ein Accessoire"}}};
    for (const Kind& k : kinds) {
        const std::string key = ruv::String(Attribute::STRING_RESOURCE_PREFIX).toUtf8() + ruv::String(k.name).toLowerCase().toUtf8();
        text(m, key, k.plain);
        text(m, key + "_forced", k.forced);
    }
    for (const AttributeClass* cls : AttributeClass::all()) {
        if (!cls->isItem()) continue;
        const std::string simple = cls->getSimpleName().toUtf8();
        // Heads are never named by a rule; a name of the class is all they need.
        PerLanguage wording{simple, simple, simple};
        for (const ItemWording& w : itemWordings())
            if (simple == w.simpleName) wording = w.wording;
        const std::string key = ruv::String(Attribute::STRING_RESOURCE_PREFIX).toUtf8() + ruv::String(simple).toLowerCase().toUtf8();
        text(m, key, wording);
        text(m, key + "_forced", wording);
    }
    text(m, "game_robbery_rulemessage_understand", {"Rozumím", "Rozumiem", "Verstanden"});
    text(m, "game_robbery_victorytext_nostar", {"Zkus to znovu.", "Skús to znova.", "Versuch es noch einmal."});
    text(m, "game_robbery_victorytext_onestar", {"Dobrý začátek.", "Dobrý začiatok.", "Guter Anfang."});
    text(m, "game_robbery_victorytext_twostar", {"Výborně.", "Výborne.", "Sehr gut."});
    text(m, "game_robbery_victorytext_threestars", {"Skvělý detektiv!", "Skvelý detektív!", "Toller Detektiv!"});
    text(m, "game_robbery_victorytext_summary",
         {"{0}: {1} z {2}", "{0}: {1} z {2}", "{0}: {1} von {2}"}, {"Detektiv", "40", "50"});
    text(m, "game_robbery_victorytext_summary_bonus", {"{0}: {1}", "{0}: {1}", "{0}: {1}"}, {"Detektiv", "40"});
    text(m, "game_robbery_victorytext_summary_identification_male", {"Detektiv", "Detektív", "Detektiv"});
    text(m, "game_robbery_victorytext_summary_identification_female", {"Detektivka", "Detektívka", "Detektivin"});
    m.add(TextKeyEntry{velmoria::manifest::APPLICATION_TEXT_BUNDLE, "game_robbery_preloader",
                       {"Najdi zloděje.", "Nájdi zlodeja.", "Finde den Dieb."}, {}});
    AtlasRegionEntry anim;
    velmoria::manifest::addPreloaderSpeech(m, "robbery", "help",
                                           {"Najdi zloděje podle pravidla.", "Nájdi zlodeja podľa pravidla.",
                                            "Finde den Dieb nach der Regel."});
    anim.atlas = "_preloader/robbery/robbery.atlas";
    anim.name = ruv::String(RobberyGame::PRELOADER_ANIM_IMAGE).toUtf8();
    anim.frames = RobberyGame::PRELOADER_ANIM_FRAMES;
    anim.width = anim.height = 96;
    // The magnifier passes over three persons and stops on the thief.
    const char* persons[] = {"👨", "👩", "🧔"};
    for (int32_t f = 0; f < anim.frames; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(std::max(1, anim.frames - 1));
        velmoria::manifest::PictureSource p =
            velmoria::manifest::picture({velmoria::manifest::draw(velmoria::manifest::Shape::Room, velmoria::manifest::palettes::STREET)});
        for (int32_t k = 0; k < 3; ++k)
            p.layers.push_back(velmoria::manifest::emoji(persons[k], velmoria::manifest::at(0.02f + 0.33f * static_cast<float>(k), 0.35f, 0.3f, 0.4f)));
        p.layers.push_back(velmoria::manifest::emoji("🔍", velmoria::manifest::at(0.66f * t, 0.2f, 0.34f, 0.4f)));
        anim.frameSources.push_back(std::move(p));
    }
    m.add(std::move(anim));
}

inline void describeAssets(AssetManifest& m) {
    using model::definitions::GameDifficulty;
    for (const GameDifficulty* d : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD}) {
        const std::string atlas = std::string(ASSETS_PATH) + d->name().toLowerCase().toUtf8() + ".atlas";
        describePersons(m, atlas);
        describeScenes(m, atlas, *GameScreen::getSceneBackgroundForDifficulty(*d));
    }
    // The bonus play reads the hard pictures first; its own atlas holds the paper title.
    AtlasRegionEntry bonus;
    bonus.atlas = std::string(ASSETS_PATH) + "bonus.atlas";
    bonus.name = "gamescreen/rulemessage_paper_title";
    bonus.width = 256;
    bonus.height = 64;
    bonus.source = ruleTitle();
    m.add(std::move(bonus));
    describeSounds(m);
    describeTexts(m);
}

}  // namespace velmoria::robbery::manifest

namespace velmoria::robbery {

inline void registerRobberyManifests(velmoria::manifest::ManifestRegistry& registry) {
    registry.add("robbery", &manifest::describeAssets);
}

}  // namespace velmoria::robbery
