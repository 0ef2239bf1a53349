#pragma once
// What the attention game loads, drawn from its own tables: the street (sky, a backdrop
// and a ground whose tiles repeat seamlessly at half the scene width, the ground's
// walking surface where the detective's feet land on a 1024 x 768 scene), platforms,
// evidence, obstacles, balloons, the detectives' and the robber's animations, the jail,
// the board, the sounds of every difficulty folder, the texts and the preloader.
// Inline: only the describers' library (which links the manifest types) compiles it.

#include "app/loader/ApplicationLoaders.h"
#include "app/manifest/AssetManifest.h"
#include "engine/graphics/Pixmap.h"
#include "games/attention/AttentionGame.h"
#include "games/attention/model/AttentionGameDifficultyDefinition.h"
#include "games/attention/model/AttentionGameProperties.h"
#include "games/attention/scene/AttentionScreens.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace velmoria::games::attention::manifest {

namespace vm = velmoria::manifest;

inline const std::string GAME_FOLDER = "game/attention/";
// The tiles are painted at half the reference scene width, so they are drawn unscaled.
inline constexpr int32_t TILE_WIDTH = 512;
inline constexpr int32_t GROUND_HEIGHT = 256;
// Where the feet land inside the ground picture, from its bottom (see the scene's layout
// on a 1024 x 768 scene: lane 176.6, ground tile from 62.2 up).
inline constexpr int32_t GROUND_SURFACE = 114;
// Hard's ground lies 50 lower (its offset): the same surface and tile bottom need a
// picture 50 lower.
inline constexpr int32_t GROUND_HEIGHT_HARD = GROUND_HEIGHT - 50;

inline std::string utf8(const ruv::String& s) { return s.toUtf8(); }
inline int32_t rgba(uint32_t c) { return static_cast<int32_t>(c); }

inline void describeAttention(vm::AssetManifest& m) {
    using O = GameObjectDefinition;
    const std::string screenAtlas = GAME_FOLDER + "attention.atlas";
    auto region = [&](const std::string& atlas, const std::string& name, int32_t w, int32_t h, vm::Painter painter,
                      int32_t frames = 0, bool opaque = false) {
        vm::AtlasRegionEntry e;
        e.atlas = atlas;
        e.name = name;
        e.width = w;
        e.height = h;
        e.frames = frames;
        e.opaque = opaque;
        e.painter = std::move(painter);
        m.add(std::move(e));
    };
    auto fill = [](uint32_t c) { return [c](ruv::graphics::Pixmap& p) { p.setColor(rgba(c)); p.fill(); }; };
    auto blob = [](uint32_t c) {
        return [c](ruv::graphics::Pixmap& p) {
            p.setColor(rgba(c));
            p.fillCircle(p.getWidth() / 2, p.getHeight() / 2, std::min(p.getWidth(), p.getHeight()) / 2 - 1);
        };
    };
    region(screenAtlas, utf8(AttentionGame::BOARD), 256, 64, fill(0x8a5a2effu), 0, true);
    region(screenAtlas, utf8(AttentionGame::HEARTS_BACKGROUND), 128, 48, fill(0x00000080u));
    region(screenAtlas, "gfx/scene/sky", 256, 192, fill(0x9fd4f5ffu), 0, true);
    // Houses on a period of 64 px: the right edge continues into the left edge.
    region(screenAtlas, "gfx/scene/background", TILE_WIDTH, 256, [](ruv::graphics::Pixmap& p) {
        for (int32_t x = 0; x < TILE_WIDTH; x += 64) {
            p.setColor(rgba(0x7b8fa8ffu));
            p.fillRectangle(x + 8, 96, 48, 160);
            p.setColor(rgba(0xf4e28cffu));
            p.fillRectangle(x + 20, 128, 10, 14);
        }
    });
    // Road below the surface line, transparent above it.
    auto road = [](int32_t height) {
        return [height](ruv::graphics::Pixmap& p) {
            p.setColor(rgba(0x5a8f3cffu));
            p.fillRectangle(0, height - GROUND_SURFACE, TILE_WIDTH, 12);
            p.setColor(rgba(0x6b6b6bffu));
            p.fillRectangle(0, height - GROUND_SURFACE + 12, TILE_WIDTH, GROUND_SURFACE - 12);
        };
    };
    region(screenAtlas, utf8(AbstractAttentionScreen::GROUND_REGION), TILE_WIDTH, GROUND_HEIGHT, road(GROUND_HEIGHT));
    region(screenAtlas, utf8(HardScreen::GROUND_REGION_HARD), TILE_WIDTH, GROUND_HEIGHT_HARD, road(GROUND_HEIGHT_HARD));
    static constexpr uint32_t PICKUPS[] = {0xa0522dffu, 0xf5f5dcffu, 0xe0a0a0ffu, 0x402010ffu,
                                           0xffd700ffu, 0x4060c0ffu, 0x808080ffu};
    for (const O* kind : {&O::BAG, &O::DOCUMENTS, &O::FINGER, &O::FOOTPRINT, &O::KEY, &O::MAGNIFIER, &O::MUGSHOT})
        region(screenAtlas, utf8(kind->getTextureName()), 64, 64, blob(PICKUPS[kind->ordinal()]));
    region(screenAtlas, "gfx/animation/robber_running", 70, 85, fill(0x202020ffu),
           AbstractAttentionScreen::ROBBER_FRAMES_COUNT);
    region(screenAtlas, utf8(AttentionGame::JAIL_ANIMATION), 105, 175, [](ruv::graphics::Pixmap& p) {
        p.setColor(rgba(0x909090ffu));
        for (int32_t x = 4; x < 105; x += 20) p.fillRectangle(x, 0, 6, 175);
    }, AttentionGame::JAIL_ANIMATION_FRAMES);

    const std::map<const AttentionGameDifficultyDefinition*, std::string> folders{
        {&AttentionGameDifficultyDefinition::EASY, "easy"},
        {&AttentionGameDifficultyDefinition::MEDIUM, "medium"},
        {&AttentionGameDifficultyDefinition::HARD, "hard"},
        {&AttentionGameDifficultyDefinition::BONUS, "bonus"}};
    auto local = [](const std::string& path) {
        return GAME_FOLDER + ruv::String(path.c_str()).replace(u'/', u'.').toUtf8();
    };
    // What each sound is made of, by its name.
    const std::map<std::string, std::function<vm::SoundEntry(const std::string&)>> makers{
        {"bag", [](const std::string& p) { return vm::synthSound(p, "rustle", 0.3f, -4); }},
        {"chimney", [](const std::string& p) { return vm::synthSound(p, "chimney", 0.3f); }},
        {"detective_jump", [](const std::string& p) { return vm::synthSound(p, "jump", 0.3f); }},
        {"detective_moving", [](const std::string& p) { return vm::synthSound(p, "wings", 0.3f); }},
        {"documents", [](const std::string& p) { return vm::synthSound(p, "pages", 0.3f, 3); }},
        {"elevating", [](const std::string& p) { return vm::synthSound(p, "rise", 0.3f); }},
        {"geese", [](const std::string& p) { return vm::recordedSound(p, "goose", 0.3f); }},
        {"key", [](const std::string& p) { return vm::synthSound(p, "keys", 0.3f); }},
        {"nest", [](const std::string& p) { return vm::recordedSound(p, "lark", 0.3f, 2); }},
        {"robber_running", [](const std::string& p) { return vm::synthSound(p, "running", 0.3f, 3); }},
        {"banana", [](const std::string& p) { return vm::synthSound(p, "slip", 0.3f); }},
        {"bomb", [](const std::string& p) { return vm::synthSound(p, "fuse_bang", 0.3f); }},
        {"detective_steps", [](const std::string& p) { return vm::synthSound(p, "steps_wood", 0.3f, -2); }},
        {"finger", [](const std::string& p) { return vm::synthSound(p, "fingerprint", 0.3f); }},
        {"trap", [](const std::string& p) { return vm::synthSound(p, "snap", 0.3f); }},
        {"footprint", [](const std::string& p) { return vm::synthSound(p, "steps_soft", 0.3f); }},
        {"hole", [](const std::string& p) { return vm::synthSound(p, "fall", 0.3f); }},
        {"ramp", [](const std::string& p) { return vm::synthSound(p, "boing", 0.3f); }},
        {"magnifier", [](const std::string& p) { return vm::synthSound(p, "magnify", 0.3f); }},
        {"mugshot", [](const std::string& p) { return vm::recordedSound(p, "camera", 0.3f); }},
        {"jail", [](const std::string& p) { return vm::synthSound(p, "jail", 0.3f); }},
    };
    std::set<std::string> sounds;
    auto sound = [&](const std::string& path) {
        if (!sounds.insert(path).second) return;
        const std::string name = vm::soundName(path);
        if (name.starts_with("result_")) {
            m.add(vm::resultJingle(local(path), name.back() - '0', 0.3f));
            return;
        }
        const auto it = makers.find(name);
        if (it == makers.end()) vm::noSoundSource(path);
        m.add(it->second(local(path)));
    };
    for (const auto& [row, folder] : folders) {
        const std::string atlas = GAME_FOLDER + folder + ".atlas";
        std::set<std::string> names;
        auto once = [&](const std::string& name, int32_t w, int32_t h, vm::Painter painter, int32_t frames = 0) {
            if (names.insert(name).second) region(atlas, name, w, h, std::move(painter), frames);
        };
        if (row->getDetectiveRunAnimation())
            once(utf8(row->getDetectiveRunAnimation()), 100, 140, fill(0x1f3f8fffu),
                 row->getDetectiveRunAnimationFramesCount());
        if (row->getDetectiveJumpAnimation())
            once(utf8(row->getDetectiveJumpAnimation()), 100, 140, fill(0x3f5fafffu),
                 row->getDetectiveJumpAnimationFramesCount());
        // A raised block whose top half is the part the detective climbs onto.
        for (const char16_t* platform : row->getPlatformTextures())
            once(utf8(platform), TILE_WIDTH, GROUND_HEIGHT, [](ruv::graphics::Pixmap& p) {
                p.setColor(rgba(0x8b6b4bffu));
                p.fillRectangle(0, GROUND_HEIGHT / 3, TILE_WIDTH, GROUND_HEIGHT - GROUND_HEIGHT / 3);
            });
        for (const O* o : row->getObstacles()) once(utf8(o->getTextureName()), 64, 64, blob(0xc02020ffu));
        std::vector<const O*> kinds;
        for (const PickupRule& rule : row->getPickupRules()) kinds.push_back(&rule.getItemDefinition());
        for (const O* o : row->getObstacles()) kinds.push_back(o);
        if (row == &AttentionGameDifficultyDefinition::HARD) {
            once(utf8(O::RAMP.getTextureName()), 140, 140, [](ruv::graphics::Pixmap& p) {
                p.setColor(rgba(0xb08040ffu));
                p.fillTriangle(0, 139, 139, 139, 139, 0);
            });
            once(utf8(O::HOLE.getTextureName()), 130, 130, blob(0x101010ffu));
            kinds.push_back(&O::HOLE);
            sound(folder + "/sfx/ramp.mp3");
        }
        if (row == &AttentionGameDifficultyDefinition::BONUS) {
            once("gfx/scene/background_sky", TILE_WIDTH, 384, [](ruv::graphics::Pixmap& p) {
                p.setColor(rgba(0x8cc8f0ffu));
                p.fill();
                p.setColor(rgba(0xffffffffu));
                for (int32_t x = 0; x < TILE_WIDTH; x += 128) p.fillCircle(x + 64, 96, 30);
            });
            once("gfx/animation/flying", 160, 80, fill(0x1f3f8fffu), BonusScreen::BONUS_DETECTIVE_FRAMES_COUNT);
            once(utf8(O::GOOSE.getTextureName()), 120, 70, fill(0xf0f0f0ffu), BonusScreen::GOOSE_FRAMES_COUNT);
            once(utf8(O::BALLOON.getTextureName()), 40, 60, blob(0xe04040ffu));
            once(utf8(O::BALLOONS.getTextureName()), 70, 60, blob(0x40c040ffu));
            kinds.push_back(&O::GOOSE);
            sound(folder + "/sfx/elevating.mp3");
        }
        for (const O* k : kinds)
            if (k->getCollideSoundName()) sound(folder + "/" + utf8(k->getCollideSoundName()));
        for (const char* s : {"detective_moving", "detective_jump", "robber_running"})
            sound(folder + "/sfx/" + s + ".mp3");
        if (row == &AttentionGameDifficultyDefinition::EASY) sound(folder + "/sfx/detective_steps.mp3");
    }
    sound(utf8(AttentionGame::JAIL_MUSIC));
    for (const char16_t* r : AttentionGameProperties::RESULT_SOUNDS) sound(utf8(r));

    const std::string bundle = "text/" + GAME_FOLDER + "attention";
    auto text = [&](const std::string& key, vm::PerLanguage wording, std::vector<std::string> args = {}) {
        m.add(vm::TextKeyEntry{bundle, key, std::move(wording), std::move(args)});
    };
    text(utf8(AttentionGameProperties::RESULT_TEXT_SUMMARY), {"Srdce: {0}", "Srdcia: {0}", "Herzen: {0}"}, {"3"});
    const vm::PerLanguage results[] = {{"Zkus to znovu.", "Skús to znova.", "Versuch es noch einmal."},
                                       {"Dobře.", "Dobre.", "Gut."},
                                       {"Velmi dobře.", "Veľmi dobre.", "Sehr gut."},
                                       {"Výborně!", "Výborne!", "Ausgezeichnet!"}};
    for (size_t i = 0; i < AttentionGameProperties::RESULT_TEXT.size(); ++i)
        text(utf8(AttentionGameProperties::RESULT_TEXT[i]), results[i]);
    text("tooltip_text", {"Ťukni a leť!", "Ťukni a leť!", "Tippe und flieg!"});
    // The preloader reads the application's texts and its own atlas.
    const std::string appTexts = utf8(loader::ApplicationTextManager::APPLICATION_TEXT_RESOURCE_FILE);
    m.add(vm::TextKeyEntry{appTexts, utf8(AttentionGame::PRELOADER_TEXT_KEY_1),
         {"Ťuknutím skoč pro stopy, přejetím nahoru vyskoč na plošinu.",
          "Ťuknutím skoč po stopy, potiahnutím nahor vyskoč na plošinu.",
          "Tippe zum Springen, wische nach oben auf die Plattform."}, {}});
    m.add(vm::TextKeyEntry{appTexts, utf8(AttentionGame::PRELOADER_TEXT_KEY_1_BONUS),
         {"Ťukáním stoupej a sbírej stopy na balóncích.", "Ťukaním stúpaj a zbieraj stopy na balónikoch.",
          "Tippe zum Steigen und sammle die Spuren."}, {}});
    vm::addPreloaderSpeech(m, "attention", "help",
                           {"Sbírej stopy a chyť zloděje.", "Zbieraj stopy a chyť zlodeja.", "Sammle Spuren und fang den Dieb."});
    const std::string preloader = "_preloader/attention/attention.atlas";
    for (const auto* d : {&AttentionGame::PreloaderAnimationDefinition::EASY,
                          &AttentionGame::PreloaderAnimationDefinition::MEDIUM,
                          &AttentionGame::PreloaderAnimationDefinition::HARD,
                          &AttentionGame::PreloaderAnimationDefinition::BONUS}) {
        const std::string folder = d->getGameDifficulty().name().toLowerCase().toUtf8() + "/";
        const std::string anim = utf8(AttentionGame::PRELOADER_ANIM_IMAGE);
        if (d == &AttentionGame::PreloaderAnimationDefinition::BONUS) {
            region(preloader, folder + anim, 96, 96, blob(0x4080f0ffu), d->getFistAnimationFramesCount());
            continue;
        }
        region(preloader, folder + utf8(AttentionGame::PRELOADER_HOP) + anim, 96, 96, blob(0x40a040ffu),
               d->getFistAnimationFramesCount());
        region(preloader, folder + utf8(AttentionGame::PRELOADER_SWIPE) + anim, 96, 96, blob(0xa04040ffu),
               d->getSecondAnimationFramesCount());
    }
}

inline void registerAttentionManifests(vm::ManifestRegistry& registry) {
    registry.add("attention game", describeAttention);
}

}  // namespace velmoria::games::attention::manifest
