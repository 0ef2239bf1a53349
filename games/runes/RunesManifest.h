#pragma once
// What the runes game loads, drawn from the game's own constants: the rune pictures
// (white on transparent, so the actors' tints show; every rune of the mirror pool
// differs from its mirror image, the runes of a look-alike group share a shape), the
// sidebar, the time bar (its fill centred in its frame), the backgrounds of the four
// difficulty atlases, the sounds, the texts and the preloader animation. Inline: only
// the describers' library (which links the manifest types) compiles it.

#include "app/manifest/AssetManifest.h"
#include "games/runes/RunesGame.h"
#include "engine/graphics/Pixmap.h"

#include <algorithm>

namespace velmoria::games::runes::manifest {

namespace vm = velmoria::manifest;

inline constexpr int32_t RUNE_WIDTH = 48, RUNE_HEIGHT = 64;
inline constexpr int32_t TIME_BAR_FRAME_WIDTH = 64, TIME_BAR_FRAME_HEIGHT = 128;
inline constexpr int32_t TIME_BAR_FILL_WIDTH = 48, TIME_BAR_FILL_HEIGHT = 112;
inline const std::string GAME_FOLDER = "game/runes/";

inline std::string utf8(const ruv::String& s) { return s.toUtf8(); }

// A stem with one bar per set bit of the rune's number: on the right only for runes
// of the mirror pool (so a mirror image differs), on both sides for the others; a
// group mark on top that every rune of a look-alike group shares.
inline void paintRune(ruv::graphics::Pixmap& p, const RuneDefinition& rune) {
    const int32_t n = rune.ordinal() + 1;
    bool mirrored = false;
    for (const RuneDefinition* r : RuneDefinition::MIRROR_RUNES()) mirrored = mirrored || r == &rune;
    p.setColor(ruv::graphics::Color::WHITE);
    p.fillRectangle(22, 4, 4, 42);
    for (int32_t b = 0; b < 6; ++b) {
        if (((n >> b) & 1) == 0) continue;
        const int32_t y = 6 + b * 7;
        if (mirrored) {
            p.fillRectangle(26, y, 16, 4);
        } else {
            p.fillRectangle(6, y, 36, 4);
        }
    }
    int32_t group = rune.getType();
    for (const RuneDefinition* r : RuneDefinition::GROUP1()) group = r == &rune ? 1 : group;
    for (const RuneDefinition* r : RuneDefinition::GROUP2()) group = r == &rune ? 2 : group;
    for (const RuneDefinition* r : RuneDefinition::GROUP3()) group = r == &rune ? 3 : group;
    if (group == 1) p.fillCircle(24, 55, 7);
    if (group == 2) p.fillTriangle(14, 62, 34, 62, 24, 48);
    if (group == 3) {
        p.fillRectangle(14, 53, 20, 4);
        p.fillRectangle(22, 48, 4, 14);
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
    auto region = [&](const char16_t* name, int32_t w, int32_t h, vm::Painter painter, bool opaque) {
        vm::AtlasRegionEntry e;
        e.atlas = atlas;
        e.name = utf8(name);
        e.width = w;
        e.height = h;
        e.opaque = opaque;
        e.painter = std::move(painter);
        m.add(std::move(e));
    };
    region(RunesGame::SIDEBAR_BACKGROUND, 64, 256, [](ruv::graphics::Pixmap& p) {
        p.setColor(static_cast<int32_t>(0xd8c8a0ffu));
        p.fill();
    }, true);
    region(RunesGame::BACKGROUND_LIGHT, 256, 192, [](ruv::graphics::Pixmap& p) {
        p.setColor(static_cast<int32_t>(0xfff0c040u));
        p.fill();
    }, false);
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
    static constexpr uint32_t BACKGROUNDS[] = {0xe8e0c8ffu, 0xd8e0e8ffu, 0xe0d0d0ffu, 0x202830ffu};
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
        e.colour = BACKGROUNDS[d->ordinal()];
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
