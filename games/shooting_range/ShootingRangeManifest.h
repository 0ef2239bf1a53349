#pragma once
// What the shooting range loads, drawn from the game's own tables: flowers (round, with
// transparent corners; the bonus pictures 1, 4, 5 and 8 lopsided, so a mirrored one
// differs), boxes, row pictures transparent above their scenery, the wheel (its flower
// quarter at the lower left), the watch (the hand's pivot where the code puts it),
// effects, sounds, texts and the preloader. Inline: only the describers' library
// (which links the manifest types) compiles it.

#include "app/manifest/AssetManifest.h"
#include "games/shooting_range/ShootingRangeGame.h"
#include "engine/graphics/Pixmap.h"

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

inline void paintFlower(ruv::graphics::Pixmap& p, int32_t n, bool lopsided) {
    const int32_t c = FLOWER_SIZE / 2;
    static const uint32_t colours[] = {0xe03030ffu, 0xf0a020ffu, 0xe0e030ffu, 0x30a0e0ffu, 0xa040e0ffu, 0xf070c0ffu};
    p.setColor(rgba(colours[n % 6]));
    const int32_t petals = 3 + n % 5;
    for (int32_t i = 0; i < petals; ++i) {
        const double a = 2 * M_PI * i / petals;
        p.fillCircle(c + static_cast<int32_t>(24 * std::cos(a)), c + static_cast<int32_t>(24 * std::sin(a)), 16);
    }
    p.setColor(rgba(0x603010ffu + static_cast<uint32_t>(n) * 0x0a0a0000u));
    p.fillCircle(c, c, 10 + n % 4);
    if (lopsided) {
        p.setColor(rgba(0x20a020ffu));
        p.fillTriangle(c + 10, c + 8, c + 44, c + 20, c + 20, c + 40);
    }
}

inline void describeShootingRange(vm::AssetManifest& m) {
    const std::string atlas = GAME_FOLDER + "shootingrange.atlas";
    auto region = [&](const TextureType& t, int32_t w, int32_t h, vm::Painter painter, bool opaque = false) {
        vm::AtlasRegionEntry e;
        e.atlas = atlas;
        e.name = ruv::String(GfxLibrary::DEFAULT_TEXTURE_DIR + t.getResource()).toUtf8();
        e.width = w;
        e.height = h;
        e.opaque = opaque;
        e.painter = std::move(painter);
        m.add(std::move(e));
    };
    auto fill = [](uint32_t c) { return [c](ruv::graphics::Pixmap& p) { p.setColor(rgba(c)); p.fill(); }; };
    std::set<std::string> named;
    for (const framework::AssetDescription* d : TextureType::all()) {
        const auto& t = static_cast<const TextureType&>(*d);
        const std::string resource = t.getResource().toUtf8();
        // The mirrored bonus rows share the plain rows' pictures.
        if (!named.insert(resource).second) continue;
        if (&t == &TextureType::WATCH) {
            region(t, WATCH_WIDTH, WATCH_HEIGHT, [](ruv::graphics::Pixmap& p) {
                p.setColor(rgba(0xf0f0e0ffu));
                p.fillCircle(actors::Watch::HAND_X + HAND_WIDTH / 2, WATCH_HEIGHT - actors::Watch::HAND_Y -
                                 static_cast<int32_t>(actors::Watch::HAND_ORIGIN_Y), 150);
            });
        } else if (&t == &TextureType::WATCH_HAND) {
            region(t, HAND_WIDTH, HAND_HEIGHT, fill(0x101010ffu), true);
        } else if (&t == &TextureType::CAROUSEL) {
            region(t, WHEEL_SIZE, WHEEL_SIZE, [](ruv::graphics::Pixmap& p) {
                p.setColor(rgba(0x8040c0ffu));
                p.fillCircle(WHEEL_SIZE / 2, WHEEL_SIZE / 2, WHEEL_SIZE / 2 - 1);
                // The quarter that stays on screen (lower left) is a light window.
                p.setColor(rgba(0xffffffc0u));
                p.fillCircle(WHEEL_SIZE * 3 / 10, WHEEL_SIZE * 7 / 10, WHEEL_SIZE / 6);
            });
        } else if (&t == &TextureType::BACKGROUND) {
            region(t, 256, 192, fill(0x204060ffu), true);
        } else if (&t == &TextureType::FRAME) {
            region(t, 256, 192, [](ruv::graphics::Pixmap& p) {
                p.setColor(rgba(0x803020ffu));
                p.fillRectangle(0, 0, 256, 8);
                p.fillRectangle(0, 184, 256, 8);
                p.fillRectangle(0, 0, 8, 192);
                p.fillRectangle(248, 0, 8, 192);
            });
        } else if (t.isBox()) {
            region(t, 64, 64, fill(&t == &TextureType::BOX_BAD ? 0x905020ffu : 0x40a040ffu), true);
        } else if (resource.rfind("plan", 0) == 0) {
            // Scenery in the lower quarter only: the rows above stay visible.
            region(t, 256, 96, [](ruv::graphics::Pixmap& p) {
                p.setColor(rgba(0x306020ffu));
                p.fillRectangle(0, 72, 256, 24);
            });
        } else if (resource.rfind("flowers/bonus/", 0) == 0) {
            const int32_t n = std::stoi(resource.substr(14));
            region(t, FLOWER_SIZE, FLOWER_SIZE, [n](ruv::graphics::Pixmap& p) {
                paintFlower(p, n + 30, n == 1 || n == 4 || n == 5 || n == 8);
            });
        } else if (resource.rfind("flowers/", 0) == 0) {
            const int32_t n = std::stoi(resource.substr(8));
            region(t, FLOWER_SIZE, FLOWER_SIZE, [n](ruv::graphics::Pixmap& p) { paintFlower(p, n, false); });
        } else if (resource.find("smoke") != std::string::npos) {
            region(t, 128, 96, [](ruv::graphics::Pixmap& p) {
                p.setColor(rgba(0xc0c0c0e0u));
                p.fillCircle(64, 48, 44);
            });
        } else {
            region(t, 64, 64, fill(0xffe060ffu));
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
    vm::addPreloaderSpeech(m, "shootingrange", "help", {"Střílej přesně.", "Strieľaj presne.", "Triff genau."});
    for (const char16_t* name : {ShootingRangeGame::PRELOADER_ANIM_IMAGE, ShootingRangeGame::PRELOADER_INFO_IMAGE}) {
        vm::AtlasRegionEntry e;
        e.atlas = "_preloader/shootingrange/shootingrange.atlas";
        e.name = ruv::String(name).toUtf8();
        e.frames = name == ShootingRangeGame::PRELOADER_ANIM_IMAGE ? ShootingRangeGame::PRELOADER_ANIM_FRAMES : 0;
        e.width = e.height = 96;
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
