#pragma once
// What the runes game loads, drawn from the game's own constants: the runes as drawn
// letters of the Runic block (white on transparent, so the actors' tints show; every rune of the mirror pool
// differs from its mirror image, the runes of a look-alike group share a shape), the
// sidebar, the time bar (its fill centred in its frame), the backgrounds of the four
// difficulty atlases, the sounds, the texts and the preloader animation. Inline: only
// the describers' library (which links the manifest types) compiles it.

#include "app/manifest/AssetManifest.h"
#include "games/runes/RunesGame.h"
#include "engine/graphics/Pixmap.h"

#include <algorithm>
#include <vector>

namespace velmoria::games::runes::manifest {

namespace vm = velmoria::manifest;

inline constexpr int32_t RUNE_WIDTH = 48, RUNE_HEIGHT = 64;
inline constexpr int32_t TIME_BAR_FRAME_WIDTH = 64, TIME_BAR_FRAME_HEIGHT = 128;
inline constexpr int32_t TIME_BAR_FILL_WIDTH = 48, TIME_BAR_FILL_HEIGHT = 112;
inline const std::string GAME_FOLDER = "game/runes/";

inline std::string utf8(const ruv::String& s) { return s.toUtf8(); }

inline constexpr vm::Palette STONE{0xb8b2a6ffu, 0x5a554cffu, 0xdcd8ceffu, 0x8a8478ffu};

// The runes, drawn as the Runic block's letters are cut: staves and twigs of one width in
// a 48 x 64 picture (x right, y down; the staves stand from y 6 to 58). The rows the game
// lets mirror are lopsided; the look-alike groups share their lower part: group 1 a
// middle stave (the tiwaz family), group 2 a left stave (the ansuz family), group 3 two
// staves (the mannaz family), with their twigs above it.
struct Stroke {
    int8_t x0, y0, x1, y1;
};
inline const std::vector<std::vector<Stroke>>& runeShapes() {
    constexpr int8_t L = 12, C = 24, R = 36, T = 6, B = 58;  // the staves' places and ends
    static const std::vector<std::vector<Stroke>> shapes = {
        /* 1 ᛏ */ {{C, T, C, B}, {C, T, 12, 20}, {C, T, 36, 20}},
        /* 2 ᚦ */ {{L, T, L, B}, {L, 18, 34, 30}, {34, 30, L, 42}},
        /* 3 ᚱ */ {{L, T, L, B}, {L, T, 34, 16}, {34, 16, L, 28}, {L, 28, 36, B}},
        /* 4 ᚠ */ {{L, T, L, B}, {L, 20, 36, 6}, {L, 32, 36, 18}},
        /* 5 ᚲ */ {{36, 14, 14, 32}, {14, 32, 36, 50}},
        /* 6 ᚹ */ {{L, T, L, B}, {L, T, 34, 16}, {34, 16, L, 28}},
        /* 7 ᚾ */ {{C, T, C, B}, {12, 22, 36, 36}},
        /* 8 ᛃ */ {{22, 10, 10, 22}, {10, 22, 22, 34}, {26, 30, 38, 42}, {38, 42, 26, 54}},
        /* 9 ᛇ */ {{C, T, C, B}, {C, T, 36, 16}, {C, B, 12, 48}},
        /* 10 ᛈ */ {{L, T, L, B}, {L, T, 32, 16}, {32, 16, 40, 8}, {L, B, 32, 48}, {32, 48, 40, 56}},
        /* 11 ᚩ */ {{L, T, L, B}, {L, T, 36, 14}, {36, 14, 36, 22}, {L, 20, 36, 28}, {36, 28, 36, 36}},
        /* 12 ᚫ */ {{L, T, L, B}, {L, T, 36, 14}, {L, 16, 36, 24}, {L, 26, 36, 34}},
        /* 13 ᚬ */ {{L, T, L, B}, {6, 12, 36, 28}},
        /* 14 ᛁ */ {{C, T, C, B}},
        /* 15 ᚷ */ {{10, T, 38, B}, {38, T, 10, B}},
        /* 16 ᛐ */ {{C, T, C, B}, {C, T, 12, 20}},
        /* 17 ᛊ */ {{30, T, 14, 24}, {14, 24, 34, 40}, {34, 40, 18, B}},
        /* 18 ᛒ */ {{L, T, L, B}, {L, T, 34, 18}, {34, 18, L, 32}, {L, 32, 34, 46}, {34, 46, L, B}},
        /* 19 ᛞ */ {{L, T, L, B}, {R, T, R, B}, {L, T, R, B}, {R, T, L, B}},
        /* 20 ᛋ */ {{14, T, 14, 28}, {14, 28, 34, 36}, {34, 36, 34, B}},
        /* 21 ᛜ */ {{C, 12, 38, 32}, {38, 32, C, 52}, {C, 52, 10, 32}, {10, 32, C, 12}},
        /* 22 ᚭ */ {{L, T, L, B}, {L, T, 36, 14}, {L, 24, 30, 32}},
        /* 23 ᚨ */ {{L, T, L, B}, {L, T, 36, 16}, {L, 18, 36, 28}},
        /* 24 ᛗ */ {{L, T, L, B}, {R, T, R, B}, {L, T, R, 30}, {R, T, L, 30}},
        /* 25 ᛅ */ {{C, T, C, B}, {12, 34, 36, 18}},
        /* 26 ᛆ */ {{C, T, C, B}, {12, 28, C, 20}},
        /* 27 ᛓ */ {{C, T, C, B}, {C, 14, 36, 22}, {36, 22, C, 30}},
        /* 28 ᚺ */ {{L, T, L, B}, {R, T, R, B}, {L, 20, R, 34}},
        /* 29 ᛔ */ {{L, T, L, B}, {L, T, 32, 16}, {32, 16, 40, 8}, {L, B, 32, 48}, {32, 48, 40, 56}, {26, 32, 30, 32}},
        /* 30 ᚳ */ {{C, T, C, B}, {C, T, 36, 14}, {36, 14, 36, 24}},
        /* 31 ᚸ */ {{10, T, 38, B}, {38, T, 10, B}, {C, T, C, B}, {34, 32, 38, 32}},
        /* 32 ᛢ */ {{C, T, C, B}, {C, T, 12, 18}, {C, 18, 12, 30}},
        /* 33 ᛥ */ {{C, T, C, B}, {C, 22, 36, 30}, {36, 30, C, 38}},
        /* 34 ᚧ */ {{L, T, L, B}, {L, 18, 34, 30}, {34, 30, L, 42}, {20, 30, 22, 30}},
        /* 35 ᚵ */ {{36, 14, 14, 32}, {14, 32, 36, 50}, {30, 32, 32, 32}},
        /* 36 ᛉ */ {{C, T, C, B}, {C, 26, 10, 8}, {C, 26, 38, 8}},
        /* 37 ᛚ */ {{C, T, C, B}, {C, T, 38, 22}},
        /* 38 ᚼ */ {{C, T, C, B}, {10, 16, 38, 40}, {38, 16, 10, 40}},
        /* 39 ᛦ */ {{C, T, C, B}, {C, 32, 10, 50}, {C, 32, 38, 50}},
        /* 40 ᛑ */ {{C, T, C, B}, {C, T, 12, 20}, {32, 32, 34, 32}},
        /* 41 ᚻ */ {{L, T, L, B}, {R, T, R, B}, {L, 16, R, 26}, {L, 26, R, 36}},
        /* 42 ᛠ */ {{R, T, R, B}, {R, T, 12, 16}, {R, 20, 12, 30}},
        /* 43 ᚢ */ {{L, T, L, B}, {R, 22, R, B}, {L, T, R, 22}},
        /* 44 ᚴ */ {{C, T, C, B}, {C, 30, 38, 14}},
        /* 45 ᛙ */ {{C, T, C, B}, {C, 20, 10, 34}},
        /* 46 ᛧ */ {{C, T, C, B}, {14, 28, 34, 20}},
        /* 47 ᛖ */ {{L, T, L, B}, {R, T, R, B}, {L, T, C, 24}, {C, 24, R, 12}},
        /* 48 ᛡ */ {{L, T, L, B}, {R, T, R, B}, {L, 34, R, 14}},
        /* 49 ᛤ */ {{L, T, L, B}, {R, T, R, B}, {L, T, R, T}, {L, 18, R, 30}},
    };
    return shapes;
}

// White strokes of one width on transparency, without anti-aliasing: the actors' tints
// colour them, the mirror check reads their exact masks.
inline void paintRune(ruv::graphics::Pixmap& p, const RuneDefinition& rune) {
    const auto& strokes = runeShapes().at(static_cast<size_t>(rune.ordinal()));
    constexpr float HALF = 2.6f;
    for (int32_t y = 0; y < p.getHeight(); ++y)
        for (int32_t x = 0; x < p.getWidth(); ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            for (const Stroke& s : strokes) {
                const float dx = s.x1 - s.x0, dy = s.y1 - s.y0, len2 = dx * dx + dy * dy;
                const float t = len2 == 0 ? 0 : std::clamp(((px - s.x0) * dx + (py - s.y0) * dy) / len2, 0.0f, 1.0f);
                const float ex = px - (s.x0 + t * dx), ey = py - (s.y0 + t * dy);
                if (ex * ex + ey * ey <= HALF * HALF) {
                    p.drawPixel(x, y, static_cast<int32_t>(0xffffffffu));
                    break;
                }
            }
        }
}

inline void describeRunes(vm::AssetManifest& m) {
    const std::string atlas = GAME_FOLDER + "runes.atlas";
    for (const RuneDefinition& rune : RuneDefinition::ROWS) {
        vm::AtlasRegionEntry e;
        e.atlas = atlas;
        e.name = utf8(ruv::String(framework::GfxLibrary<const RuneImages>::DEFAULT_TEXTURE_DIR) + rune.getResource());
        e.width = RUNE_WIDTH;
        e.height = RUNE_HEIGHT;
        e.painter = [&rune](ruv::graphics::Pixmap& p) { paintRune(p, rune); };
        m.add(std::move(e));
    }
    auto region = [&](const char16_t* name, int32_t w, int32_t h, vm::Painter painter, bool opaque,
                      vm::PictureSource source = {}) {
        vm::AtlasRegionEntry e;
        e.source = std::move(source);
        e.atlas = atlas;
        e.name = utf8(name);
        e.width = w;
        e.height = h;
        e.opaque = opaque;
        e.painter = std::move(painter);
        m.add(std::move(e));
    };
    // The sidebar a stone plate; the bonus light a warm glow over the dark cave, bright
    // enough that the faint runes show while it is on.
    region(RunesGame::SIDEBAR_BACKGROUND, 64, 256, nullptr, true,
           vm::picture({vm::draw(vm::Shape::Board, STONE)}));
    region(RunesGame::BACKGROUND_LIGHT, 256, 192, nullptr, false,
           vm::picture({vm::draw(vm::Shape::Veil, vm::palettes::GOLD), vm::draw(vm::Shape::Veil, vm::palettes::GOLD),
                        vm::faded(vm::draw(vm::Shape::Rays, vm::palettes::GOLD), 0.3f)}));
    // The fill is plain white, centred in the frame with the same margin on each side.
    region(RunesGame::TIME_BAR_FILL, TIME_BAR_FILL_WIDTH, TIME_BAR_FILL_HEIGHT, [](ruv::graphics::Pixmap& p) {
        p.setColor(ruv::graphics::Color::WHITE);
        p.fill();
    }, true);
    region(RunesGame::TIME_BAR_FRAME, TIME_BAR_FRAME_WIDTH, TIME_BAR_FRAME_HEIGHT, [](ruv::graphics::Pixmap& p) {
        constexpr int32_t mx = (TIME_BAR_FRAME_WIDTH - TIME_BAR_FILL_WIDTH) / 2;
        constexpr int32_t my = (TIME_BAR_FRAME_HEIGHT - TIME_BAR_FILL_HEIGHT) / 2;
        p.setColor(static_cast<int32_t>(0x403020ffu));
        p.fillRectangle(0, 0, TIME_BAR_FRAME_WIDTH, my);
        p.fillRectangle(0, TIME_BAR_FRAME_HEIGHT - my, TIME_BAR_FRAME_WIDTH, my);
        p.fillRectangle(0, 0, mx, TIME_BAR_FRAME_HEIGHT);
        p.fillRectangle(TIME_BAR_FRAME_WIDTH - mx, 0, mx, TIME_BAR_FRAME_HEIGHT);
    }, false);
    // Each difficulty's wall of carved stone: sand, grey, red granite, and a dark cave
    // for the bonus.
    static constexpr vm::Palette BACKGROUNDS[] = {{0xe0d4b4ffu, 0x8a7a5affu, 0xf0e8d4ffu, 0xc8b890ffu},
                                                  {0xc8ccd2ffu, 0x5a6068ffu, 0xe4e8ecffu, 0xa8b0b8ffu},
                                                  {0xd8c0b8ffu, 0x705048ffu, 0xeedcd6ffu, 0xb89890ffu},
                                                  {0x283440ffu, 0x10161cffu, 0x46525effu, 0x3a4652ffu}};
    // The rows by name, so the describers' program links their definitions.
    for (const RunesDifficultyDefinition* d :
         {&RunesDifficultyDefinition::DIFFICULTY_EASY, &RunesDifficultyDefinition::DIFFICULTY_MEDIUM,
          &RunesDifficultyDefinition::DIFFICULTY_HARD, &RunesDifficultyDefinition::DIFFICULTY_BONUS}) {
        vm::AtlasRegionEntry e;
        e.atlas = GAME_FOLDER + d->getGameDifficulty().name().toLowerCase().toUtf8() + ".atlas";
        e.name = utf8(d->getBackground());
        e.width = 256;
        e.height = 192;
        e.opaque = true;
        e.source = vm::picture({vm::draw(vm::Shape::Wall, BACKGROUNDS[d->ordinal()])});
        m.add(std::move(e));
    }
    // Sounds the game opens through the screen's music lookup (its own asset folder,
    // the path's slashes turned to dots).
    auto local = [](const char16_t* path) { return GAME_FOLDER + ruv::String(path).replace(u'/', u'.').toUtf8(); };
    m.add(vm::synthSound(local(RunesGame::CLOCK_MUSIC), "tick", 0.3f, -2));
    m.add(vm::rightAnswer(local(RunesGame::CORRECT_MUSIC), 0.3f));
    m.add(vm::wrongAnswer(local(RunesGame::WRONG_MUSIC), 0.3f));
    for (const char16_t* r : RunesGameProperties::RESULT_SOUNDS) {
        const std::string path = local(r);
        m.add(vm::resultJingle(path, vm::soundName(path).back() - '0', 0.3f));
    }
    // The preloader's animation.
    vm::AtlasRegionEntry anim;
    // Spoken per difficulty (the bonus takes the easy one); desktop names never ship here.
    for (const char* difficulty : {"easy", "medium", "hard"})
        vm::addPreloaderSpeech(m, "runes", std::string("RunesGame_") + difficulty,
                               {"Najdi runy z tabulky.", "Nájdi runy z tabuľky.", "Finde die Runen der Tafel."});
    anim.atlas = "_preloader/runes/runes.atlas";
    anim.name = utf8(RunesGame::PRELOADER_ANIM_IMAGE);
    anim.frames = RunesGame::PRELOADER_ANIM_FRAMES;
    anim.width = anim.height = 96;
    // The detective's glass goes over a stone plate of runes.
    for (int32_t f = 0; f < anim.frames; ++f) {
        const float k = anim.frames > 1 ? static_cast<float>(f) / static_cast<float>(anim.frames - 1) : 0;
        anim.frameSources.push_back(vm::picture({vm::draw(vm::Shape::Board, STONE),
                                                 vm::emoji("📜", vm::at(0.16f, 0.16f, 0.68f, 0.68f)),
                                                 vm::emoji("🔍", vm::at(0.05f + 0.5f * k, 0.5f - 0.4f * k, 0.42f, 0.42f))}));
    }
    m.add(std::move(anim));

    const std::string bundle = "text/" + GAME_FOLDER + "runes";
    auto text = [&](const std::string& key, vm::PerLanguage wording, std::vector<std::string> args = {}) {
        m.add(vm::TextKeyEntry{bundle, key, std::move(wording), std::move(args)});
    };
    text(utf8(RunesGame::SCORE_TEXT), {"Runy: {0} z {1}", "Runy: {0} z {1}", "Runen: {0} von {1}"}, {"3", "44"});
    text(utf8(RunesGameProperties::RESULT_TEXT_SUMMARY),
         {"Nalezeno run: {0} z {1}", "Nájdených rún: {0} z {1}", "Gefundene Runen: {0} von {1}"}, {"3", "44"});
    const vm::PerLanguage results[] = {{"Zkus to znovu.", "Skús to znova.", "Versuch es noch einmal."},
                                       {"Dobře.", "Dobre.", "Gut."},
                                       {"Velmi dobře.", "Veľmi dobre.", "Sehr gut."},
                                       {"Výborně!", "Výborne!", "Ausgezeichnet!"}};
    for (size_t i = 0; i < RunesGameProperties::RESULT_TEXT.size(); ++i)
        text(utf8(RunesGameProperties::RESULT_TEXT[i]), results[i]);
    auto preloaderText = [&](const std::string& key, vm::PerLanguage wording) {
        m.add(vm::TextKeyEntry{vm::APPLICATION_TEXT_BUNDLE, key, std::move(wording), {}});
    };
    preloaderText(utf8(RunesGame::PRELOADER_TEXT_KEY_1), {"Najdi runy z tabulky.", "Nájdi runy z tabuľky.", "Finde die Runen."});
    for (const char* suffix : {"_easy", "_medium", "_hard"})
        preloaderText(utf8(RunesGame::PRELOADER_TEXT_KEY_2) + suffix, {"Pozor na podobné.", "Pozor na podobné.", "Vorsicht."});
    preloaderText(utf8(RunesGame::PRELOADER_TEXT_KEY_3), {"Ťukni na řadu.", "Ťukni na rad.", "Tippe auf die Reihe."});
}

inline void registerRunesManifests(vm::ManifestRegistry& registry) { registry.add("runes game", describeRunes); }

}  // namespace velmoria::games::runes::manifest
