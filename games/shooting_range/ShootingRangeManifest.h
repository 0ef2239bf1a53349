#pragma once
// What the shooting range loads, drawn from the game's own tables: flowers (real shapes
// on transparency, which the hit test reads; the bonus pictures 1, 4, 5 and 8 lopsided,
// so a mirrored one differs), boxes, row pictures transparent above their scenery, the wheel (its flower
// quarter at the lower left), the watch (the hand's pivot where the code puts it),
// effects, sounds, texts and the preloader. Inline: only the describers' library
// (which links the manifest types) compiles it.

#include "app/manifest/AssetManifest.h"
#include "games/shooting_range/ShootingRangeGame.h"
#include "engine/graphics/Pixmap.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace velmoria::games::shooting_range::manifest {

namespace vm = velmoria::manifest;

inline const std::string GAME_FOLDER = "game/shootingrange/";
inline constexpr int32_t FLOWER_SIZE = 96;
inline constexpr int32_t WATCH_WIDTH = 512, WATCH_HEIGHT = 384;
inline constexpr int32_t HAND_WIDTH = 16, HAND_HEIGHT = 120;
inline constexpr int32_t WHEEL_SIZE = 512;

inline int32_t rgba(uint32_t c) { return static_cast<int32_t>(c); }

// The wheel's flowers: every one its own kind or colour, so the one to hit is told at a
// glance. A tint recolours the light flowers.
struct FlowerLook {
    const char* pictograph;
    uint32_t tint = 0;
};
inline constexpr FlowerLook FLOWERS[24] = {
    {"🌸"}, {"🌺"}, {"🌻"}, {"🌼"}, {"🌷"}, {"🌹"}, {"🏵"}, {"💮"}, {"🪻"}, {"🪷"}, {"💐"}, {"🌼", 0x7090ffffu},
    {"🌼", 0xff70b0ffu}, {"🌸", 0x80c0ffffu}, {"🌸", 0xc080ffffu}, {"💮", 0xff6060ffu}, {"💮", 0x70e070ffu},
    {"🪻", 0xffa0c0ffu}, {"🌼", 0xb070ffffu}, {"🌸", 0xffe060ffu}, {"🪷", 0xfff080ffu}, {"💮", 0x6090ffffu},
    {"🌻", 0xff7070ffu}, {"🏵", 0xa0a0ffffu}};
// The bonus pictures; the lopsided ones (1, 4, 5, 8) lean and carry a leaf on one side,
// so the mirrored picture the bonus shows differs from the plain one.
inline constexpr const char* BONUS_FLOWERS[10] = {"🌹", "🌼", "🌸", "🌷", "💐", "🌻", "🏵", "🪻", "💮", "🪷"};
inline bool lopsidedBonus(int32_t n) { return n == 1 || n == 4 || n == 5 || n == 8; }

// A digit in seven hard segments: the number an effect shows.
inline void paintDigit(ruv::graphics::Pixmap& p, int32_t digit, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    static constexpr uint8_t SEGMENTS[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    const int32_t t = std::max(2, w / 5), mid = y + h / 2;
    p.setColor(rgba(colour));
    const uint8_t on = SEGMENTS[digit % 10];
    auto seg = [&](int32_t bit, int32_t sx, int32_t sy, int32_t sw, int32_t sh) {
        if (on >> bit & 1) p.fillRectangle(sx, sy, sw, sh);
    };
    seg(0, x, y, w, t);
    seg(1, x + w - t, y, t, h / 2 + t / 2);
    seg(2, x + w - t, mid - t / 2, t, h - h / 2 + t / 2);
    seg(3, x, y + h - t, w, t);
    seg(4, x, mid - t / 2, t, h - h / 2 + t / 2);
    seg(5, x, y, t, h / 2 + t / 2);
    seg(6, x, mid - t / 2, w, t);
}

inline void describeShootingRange(vm::AssetManifest& m) {
    using vm::Shape, vm::at, vm::draw, vm::emoji, vm::picture;
    namespace pal = vm::palettes;
    const std::string atlas = GAME_FOLDER + "shootingrange.atlas";
    auto region = [&](const TextureType& t, int32_t w, int32_t h, vm::PictureSource source, vm::Painter painter = nullptr,
                      bool opaque = false) {
        vm::AtlasRegionEntry e;
        e.atlas = atlas;
        e.name = ruv::String(GfxLibrary::DEFAULT_TEXTURE_DIR + t.getResource()).toUtf8();
        e.width = w;
        e.height = h;
        e.opaque = opaque;
        e.source = std::move(source);
        e.painter = std::move(painter);
        m.add(std::move(e));
    };
    std::set<std::string> named;
    for (const framework::AssetDescription* d : TextureType::all()) {
        const auto& t = static_cast<const TextureType&>(*d);
        const std::string resource = t.getResource().toUtf8();
        // The mirrored bonus rows share the plain rows' pictures.
        if (!named.insert(resource).second) continue;
        if (&t == &TextureType::WATCH) {
            // A stopwatch dial round the hand's pivot, opaque under it.
            const float cx = actors::Watch::HAND_X + HAND_WIDTH / 2.0f;
            const float cy = WATCH_HEIGHT - actors::Watch::HAND_Y - actors::Watch::HAND_ORIGIN_Y;
            region(t, WATCH_WIDTH, WATCH_HEIGHT,
                   picture({draw(Shape::Clock, pal::PAPER, 0,
                                 at((cx - 150) / WATCH_WIDTH, (cy - 150) / WATCH_HEIGHT, 300.0f / WATCH_WIDTH, 300.0f / WATCH_HEIGHT))}),
                   [cx, cy](ruv::graphics::Pixmap& p) {
                       p.setColor(rgba(0xf0f0e0ffu));
                       p.fillCircle(static_cast<int32_t>(cx), static_cast<int32_t>(cy), 140);
                   });
        } else if (&t == &TextureType::WATCH_HAND) {
            region(t, HAND_WIDTH, HAND_HEIGHT, picture({draw(Shape::Hand, pal::RED)}));
        } else if (&t == &TextureType::CAROUSEL) {
            // A fairground wheel; the quarter that stays on screen (lower left) holds a
            // light window.
            region(t, WHEEL_SIZE, WHEEL_SIZE,
                   picture({draw(Shape::Disc, pal::RED), vm::faded(draw(Shape::Rays, pal::GOLD), 0.5f),
                            draw(Shape::Disc, pal::PAPER, 0, at(0.3f - 1 / 6.0f, 0.7f - 1 / 6.0f, 1 / 3.0f, 1 / 3.0f))}));
        } else if (&t == &TextureType::BACKGROUND) {
            region(t, 256, 192, picture({draw(Shape::Sky, pal::BLUE), emoji("🎡", at(0.72f, 0.05f, 0.26f, 0.34f)),
                                         emoji("🎪", at(0.02f, 0.1f, 0.24f, 0.3f))}),
                   nullptr, true);
        } else if (&t == &TextureType::FRAME) {
            region(t, 256, 192, picture({draw(Shape::Frame, pal::RED)}));
        } else if (t.isBox()) {
            // The good box a present, the bad one a crate with a skull: both targets, so
            // their surroundings stay clear.
            const bool bad = &t == &TextureType::BOX_BAD;
            region(t, 64, 64, bad ? picture({emoji("📦", at(0, 0, 1, 1, 0.04f)), emoji("💀", at(0.3f, 0.36f, 0.4f, 0.4f))})
                                  : picture({emoji("🎁", at(0, 0, 1, 1, 0.04f))}));
        } else if (resource.rfind("plan", 0) == 0) {
            // Scenery in the lower quarter only: the rows above stay visible.
            const char* kind = resource == "plan1" ? "🌿" : resource == "plan2" ? "🌊" : "🌳";
            vm::PictureSource row;
            for (int32_t i = 0; i < 11; ++i)
                row.layers.push_back(emoji(kind, at(static_cast<float>(i) / 11.0f - 0.02f, 0.72f, 0.13f, 0.28f, 0)));
            region(t, 256, 96, row);
        } else if (resource.rfind("flowers/bonus/", 0) == 0) {
            const int32_t n = std::stoi(resource.substr(14));
            vm::PictureSource flower = picture({emoji(BONUS_FLOWERS[(n - 1) % 10], at(0, 0, 1, 1, 0.1f))});
            if (lopsidedBonus(n)) {
                // The flower leans to its leaf: a mirrored one leans the other way, which
                // shows at a glance.
                flower.layers.front() = vm::rotated(emoji(BONUS_FLOWERS[(n - 1) % 10], at(0.02f, 0.04f, 0.8f, 0.8f, 0.06f)), 24);
                flower.layers.push_back(emoji("🍃", at(0.56f, 0.54f, 0.42f, 0.42f)));
            }
            region(t, FLOWER_SIZE, FLOWER_SIZE, flower);
        } else if (resource.rfind("flowers/", 0) == 0) {
            const FlowerLook& look = FLOWERS[(std::stoi(resource.substr(8)) - 1) % 24];
            vm::Layer l = emoji(look.pictograph, at(0, 0, 1, 1, 0.08f));
            if (look.tint) l = vm::tinted(l, look.tint);
            region(t, FLOWER_SIZE, FLOWER_SIZE, picture({l}));
        } else if (resource.find("smoke") != std::string::npos) {
            // A puff that grows and fades over the five pictures.
            const float k = static_cast<float>(resource[8] - '0') / 5.0f;
            const float size = 0.4f + 0.6f * k;
            region(t, 128, 96, picture({vm::faded(emoji("💨", at(0.5f - size / 2, 0.5f - size / 2, size, size)), 1.1f - k * 0.7f)}));
        } else if (resource.find("fast") != std::string::npos || resource.find("slow") != std::string::npos) {
            const bool fast = resource.find("fast") != std::string::npos;
            region(t, 64, 64, picture({emoji(fast ? "🐇" : "🐢")}));
        } else {
            // "+1", "-7", "-5", "+5", "+7": a sign drawn by the kit, the digit in segments.
            const bool good = resource.find("good") != std::string::npos;
            const int32_t digit = resource.back() - '0';
            const uint32_t ink = good ? 0x2e9e3affu : 0xc0392bffu;
            const vm::Palette sign{ink, ink, ink, ink};
            region(t, 64, 64, picture({draw(good ? Shape::Plus : Shape::Minus, sign, 0, at(0, 0.18f, 0.56f, 0.64f))}),
                   [digit, good](ruv::graphics::Pixmap& p) { paintDigit(p, digit, 36, 12, 22, 40, good ? 0x2e9e3affu : 0xc0392bffu); });
        }
    }
    auto local = [](const ruv::String& path) { return GAME_FOLDER + path.replace(u'/', u'.').toUtf8(); };
    // The fair: its bell, the carousel's organ, boxes sliding by, targets of wood and
    // metal that sound when hit.
    for (const framework::AssetDescription* d : media::SoundType::all()) {
        const std::string path = local(ruv::String(u"common/sfx/") + d->getResource() + u".mp3");
        const std::string name = vm::soundName(path);
        if (name == "bell") m.add(vm::instrumentSound(path, 14, {72}, 0.3f));
        else if (name == "carousel_1") m.add(vm::instrumentSound(path, 82, {72, 76, 79, 76}, 0.3f));
        else if (name == "carousel_2") m.add(vm::instrumentSound(path, 82, {67, 65, 64, 62}, 0.3f));
        else if (name == "swoosh") m.add(vm::synthSound(path, "whoosh", 0.3f, 2));
        else if (name == "box_fast") m.add(vm::synthSound(path, "slide", 0.3f, 3));
        else if (name == "box_slow") m.add(vm::synthSound(path, "slide", 0.3f, -3));
        else if (name == "box_smoke") m.add(vm::synthSound(path, "puff", 0.3f));
        else if (name == "hit_1") m.add(vm::drumSound(path, {76}, 0.3f));
        else if (name == "hit_2") m.add(vm::drumSound(path, {77}, 0.3f));
        else if (name == "hit_3") m.add(vm::drumSound(path, {56}, 0.3f));
        else if (name == "hit_4") m.add(vm::drumSound(path, {75}, 0.3f));
        else if (name == "miss") m.add(vm::synthSound(path, "whoosh", 0.3f, -3));
        else if (name == "wrong") m.add(vm::wrongAnswer(path, 0.3f));
        else vm::noSoundSource(path);
    }
    for (const char16_t* r : Properties::RESULT_SOUNDS) {
        const std::string path = local(r);
        m.add(vm::resultJingle(path, vm::soundName(path).back() - '0', 0.5f));
    }
    vm::addPreloaderSpeech(m, "shootingrange", "help", {"Střílej jen květiny, které ukazuje kolo.", "Strieľaj len kvety, ktoré ukazuje koleso.",
                                                        "Triff nur die Blumen, die das Rad zeigt."});
    for (const char16_t* name : {ShootingRangeGame::PRELOADER_ANIM_IMAGE, ShootingRangeGame::PRELOADER_INFO_IMAGE}) {
        vm::AtlasRegionEntry e;
        e.atlas = "_preloader/shootingrange/shootingrange.atlas";
        e.name = ruv::String(name).toUtf8();
        e.frames = name == ShootingRangeGame::PRELOADER_ANIM_IMAGE ? ShootingRangeGame::PRELOADER_ANIM_FRAMES : 0;
        e.width = e.height = 96;
        if (e.frames == 0) {
            // The boxes change the time.
            e.source = picture({draw(Shape::Clock, pal::PAPER, 0, at(0.3f, 0.02f, 0.4f, 0.4f)), emoji("🎁", at(0.02f, 0.5f, 0.44f, 0.44f)),
                                emoji("📦", at(0.54f, 0.5f, 0.44f, 0.44f))});
        } else {
            // A flower of the wheel comes round to the target.
            for (int32_t f = 0; f < e.frames; ++f) {
                const float k = static_cast<float>(f) / static_cast<float>(e.frames - 1);
                e.frameSources.push_back(picture({draw(Shape::Sky, pal::BLUE), emoji("🎯", at(0.55f, 0.3f, 0.42f, 0.42f)),
                                                  emoji("🌸", at(0.02f + 0.4f * k, 0.55f - 0.25f * k, 0.36f, 0.36f))}));
            }
        }
        m.add(std::move(e));
    }
    const std::string bundle = "text/" + GAME_FOLDER + "shootingrange";
    auto text = [&](const std::string& key, vm::PerLanguage wording, std::vector<std::string> args = {}) {
        m.add(vm::TextKeyEntry{bundle, key, std::move(wording), std::move(args)});
    };
    text(ruv::String(Properties::RESULT_TEXT_SUMMARY).toUtf8(), {"Body: {0}", "Body: {0}", "Punkte: {0}"}, {"12"});
    const vm::PerLanguage results[] = {{"Zkus to znovu.", "Skús to znova.", "Versuch es noch einmal."},
                                       {"Dobře.", "Dobre.", "Gut."},
                                       {"Velmi dobře.", "Veľmi dobre.", "Sehr gut."},
                                       {"Výborně!", "Výborne!", "Ausgezeichnet!"}};
    for (size_t i = 0; i < Properties::RESULT_TEXT.size(); ++i)
        text(ruv::String(Properties::RESULT_TEXT[i]).toUtf8(), results[i]);
    m.add(vm::TextKeyEntry{vm::APPLICATION_TEXT_BUNDLE, "game_shooting_range_preloader1",
                           {"Střílej květinu z kola.", "Strieľaj kvetinu z kolesa.", "Triff die Blume."}, {}});
    m.add(vm::TextKeyEntry{vm::APPLICATION_TEXT_BUNDLE, "game_shooting_range_preloader2",
                           {"Krabice mění čas.", "Krabice menia čas.", "Kisten ändern die Zeit."}, {}});
}

inline void registerShootingRangeManifests(vm::ManifestRegistry& registry) {
    registry.add("shooting range", describeShootingRange);
}

}  // namespace velmoria::games::shooting_range::manifest
