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
#include "games/attention/actors/Detective.h"
#include "games/attention/model/AttentionGameDifficultyDefinition.h"
#include "games/attention/model/AttentionGameProperties.h"
#include "games/attention/scene/AttentionScreens.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace velmoria::games::attention::manifest {

namespace vm = velmoria::manifest;

inline const std::string GAME_FOLDER = "game/attention/";
// The tiles are painted at half the reference scene width, so they are drawn unscaled
// across; upwards the ground strip draws every tile at its row's height.
inline constexpr int32_t TILE_WIDTH = 512;
// The ground's picture height sets where the strip lies (its top 30 above the backdrop's
// foot, so that the houses stand behind the hedge); hard draws its ground 250 high from
// 20 lower, so its picture is shorter.
inline constexpr int32_t GROUND_HEIGHT = 215;
inline constexpr int32_t GROUND_HEIGHT_HARD = 200;

// The scene's layout on the reference 1024 x 768 scene (the game's own arithmetic).
namespace layout {
inline constexpr float VIEWPORT_HEIGHT = 768;
inline constexpr float BOARD_TOP = AttentionGame::BOTTOM_BOARD_HEIGHT * VIEWPORT_HEIGHT;
inline constexpr float LANE = BOARD_TOP + std::min(40.f, 0.05f * VIEWPORT_HEIGHT);
inline constexpr float BACKGROUND_Y = BOARD_TOP + std::min(150.f, 0.28f * VIEWPORT_HEIGHT);
}  // namespace layout

// A ground row's pictures: the ground tile's region and height, where the strip lies and
// how high its tiles and platforms are drawn.
struct GroundPicture {
    int32_t height;
    float offset;
    float drawnHeight, platformHeight;
    float y() const { return layout::BACKGROUND_Y - static_cast<float>(height) + offset; }
    // Where the feet go, as a share of a drawn tile from its top.
    float feetDepth() const { return (y() + drawnHeight - layout::LANE) / drawnHeight; }
    // The same in a platform tile, and the walkway on top of it (where a climb ends).
    float platformFeetDepth() const { return (y() + platformHeight - layout::LANE) / platformHeight; }
    float walkwayDepth() const {
        return (y() + platformHeight - layout::LANE - Detective::STAIRS_ACTION_Y) / platformHeight;
    }
};
inline GroundPicture groundPicture(const AttentionGameDifficultyDefinition& row) {
    const bool hard = &row == &AttentionGameDifficultyDefinition::HARD;
    return {hard ? GROUND_HEIGHT_HARD : GROUND_HEIGHT,
            hard ? HardScreen::FOREGROUND_OFFSET_Y_HARD : AbstractAttentionScreen::FOREGROUND_OFFSET_Y,
            row.getForegroundHeight(), row.getPlatformHeight()};
}
// Where the feet land inside the ground picture, in its pixels from its bottom.
inline float groundSurface(const AttentionGameDifficultyDefinition& row) {
    const GroundPicture g = groundPicture(row);
    return (1 - g.feetDepth()) * static_cast<float>(g.height);
}
// The marking behind everything the rules rest on: a gold glow on the evidence to pick
// up, a broken red ring on the obstacles (every piece of evidence counts one on the
// board, every obstacle costs a heart: one marking per type).
inline const vm::Palette EVIDENCE_MARK = vm::palettes::GOLD;
inline const vm::Palette DANGER_MARK = vm::palettes::RED;
inline vm::Layer evidenceMark(vm::Placement place = vm::at(0, 0, 1, 1)) {
    return vm::draw(vm::Shape::Halo, EVIDENCE_MARK, 0, place);
}
inline vm::Layer dangerMark(vm::Placement place = vm::at(0, 0, 1, 1)) {
    return vm::draw(vm::Shape::Halo, DANGER_MARK, 1, place);
}

inline std::string utf8(const ruv::String& s) { return s.toUtf8(); }
inline int32_t rgba(uint32_t c) { return static_cast<int32_t>(c); }

inline void describeAttention(vm::AssetManifest& m) {
    using O = GameObjectDefinition;
    const std::string screenAtlas = GAME_FOLDER + "attention.atlas";
    auto entry = [](const std::string& atlas, const std::string& name, int32_t w, int32_t h, bool opaque) {
        vm::AtlasRegionEntry e;
        e.atlas = atlas;
        e.name = name;
        e.width = w;
        e.height = h;
        e.opaque = opaque;
        return e;
    };
    auto region = [&](const std::string& atlas, const std::string& name, int32_t w, int32_t h, vm::Painter painter,
                      int32_t frames = 0, bool opaque = false) {
        vm::AtlasRegionEntry e = entry(atlas, name, w, h, opaque);
        e.frames = frames;
        e.painter = std::move(painter);
        m.add(std::move(e));
    };
    // A picture from its sources: one for all frames, or one per frame.
    // One picture is a region without index, unless it is the one frame of an animation
    // (the game asks for frame 0 by index).
    auto pictured = [&](const std::string& atlas, const std::string& name, int32_t w, int32_t h,
                        std::vector<vm::PictureSource> frames, bool opaque = false, bool indexed = false) {
        vm::AtlasRegionEntry e = entry(atlas, name, w, h, opaque);
        if (frames.size() == 1 && !indexed) e.source = std::move(frames.front());
        else {
            e.frames = static_cast<int32_t>(frames.size());
            e.frameSources = std::move(frames);
        }
        m.add(std::move(e));
    };
    // A frame's sources for each of n frames.
    auto animated = [](int32_t n, const std::function<vm::PictureSource(float)>& frame) {
        std::vector<vm::PictureSource> out;
        for (int32_t i = 0; i < n; ++i) out.push_back(frame(static_cast<float>(i) / static_cast<float>(std::max(1, n))));
        return out;
    };
    // A stride's bob: up, down and up again over a cycle.
    auto bob = [](float t) { return 0.06f * std::fabs(std::sin(t * 6.2831853f)); };
    // The runners look to the right, the way they run.
    auto runner = [&](const char* who, const char* ride, float t, float lift = 0) {
        const float y = bob(t) + lift;
        vm::PictureSource p;
        if (ride) {
            p.layers.push_back(vm::mirrored(vm::emoji(ride, vm::at(0, 0.45f - y, 1, 0.55f))));
            p.layers.push_back(vm::emoji(who, vm::at(0.15f, 0.2f - y, 0.7f, 0.5f)));
        } else {
            // feet at the frame's foot, where the strip's walking line is
            vm::Placement place = vm::at(0, 0.06f - y, 1, 0.94f);
            place.anchorY = 1;
            p.layers.push_back(vm::mirrored(vm::emoji(who, place)));
        }
        return p;
    };
    auto blob = [](uint32_t c) {
        return [c](ruv::graphics::Pixmap& p) {
            p.setColor(rgba(c));
            p.fillCircle(p.getWidth() / 2, p.getHeight() / 2, std::min(p.getWidth(), p.getHeight()) / 2 - 1);
        };
    };
    pictured(screenAtlas, utf8(AttentionGame::BOARD), 256, 64, {vm::picture({vm::draw(vm::Shape::Board, vm::palettes::WOOD_PALE)})},
             true);
    pictured(screenAtlas, utf8(AttentionGame::HEARTS_BACKGROUND), 128, 48,
             {vm::picture({vm::faded(vm::draw(vm::Shape::Panel, vm::palettes::NIGHT), 0.6f)})});
    pictured(screenAtlas, "gfx/scene/sky", 256, 192, {vm::picture({vm::draw(vm::Shape::CloudSky, vm::palettes::BLUE)})},
             true);
    // A street of town houses; the tile repeats seamlessly.
    pictured(screenAtlas, "gfx/scene/background", TILE_WIDTH, 256,
             {vm::picture({vm::draw(vm::Shape::Terrace, vm::palettes::STREET)})});
    // Hedge and railings, the pavement the feet land on, kerb and road; transparent above
    // the hedge. Hard has its own picture for its own strip.
    auto pavement = [](const AttentionGameDifficultyDefinition& row) {
        return vm::picture({vm::draw(vm::Shape::Pavement, vm::palettes::STREET, groundPicture(row).feetDepth())});
    };
    pictured(screenAtlas, utf8(AbstractAttentionScreen::GROUND_REGION), TILE_WIDTH, GROUND_HEIGHT,
             {pavement(AttentionGameDifficultyDefinition::EASY)});
    pictured(screenAtlas, utf8(HardScreen::GROUND_REGION_HARD), TILE_WIDTH, GROUND_HEIGHT_HARD,
             {pavement(AttentionGameDifficultyDefinition::HARD)});
    // The evidence, each the thing it is.
    // The evidence, each the thing it is, in its gold glow.
    const vm::Placement inside = vm::at(0.14f, 0.14f, 0.72f, 0.72f);
    const std::map<const O*, vm::PictureSource> evidence{
        {&O::BAG, vm::picture({evidenceMark(), vm::emoji("💼", inside)})},
        {&O::DOCUMENTS, vm::picture({evidenceMark(), vm::emoji("📑", inside)})},
        {&O::FINGER, vm::picture({evidenceMark(), vm::draw(vm::Shape::Disc, vm::palettes::PAPER, 0, inside),
                                   vm::tinted(vm::clipart("people/bodypart/fingerprint_stefan_illne_.svg",
                                                          vm::at(0.14f, 0.14f, 0.72f, 0.72f, 0.15f)),
                                              0x403060ffu)})},
        {&O::FOOTPRINT, vm::picture({evidenceMark(), vm::emoji("👣", inside)})},
        {&O::KEY, vm::picture({evidenceMark(), vm::emoji("🔑", inside)})},
        {&O::MAGNIFIER, vm::picture({evidenceMark(), vm::emoji("🔍", inside)})},
        {&O::MUGSHOT, vm::picture({evidenceMark(), vm::draw(vm::Shape::Frame, vm::palettes::WOOD, 0, inside),
                                    vm::emoji("🧔", vm::at(0.14f, 0.14f, 0.72f, 0.72f, 0.15f))})}};
    for (const auto& [kind, picture] : evidence) pictured(screenAtlas, utf8(kind->getTextureName()), 64, 64, {picture});
    // The robber: dark, with his loot, running ahead.
    pictured(screenAtlas, "gfx/animation/robber_running", 70, 85,
             animated(AbstractAttentionScreen::ROBBER_FRAMES_COUNT, [&](float t) {
                 vm::PictureSource p = runner("🏃", nullptr, t);
                 p.layers.front() = vm::tinted(p.layers.front(), 0x505060ffu);
                 p.layers.push_back(vm::emoji("💰", vm::at(0, 0.35f - bob(t), 0.45f, 0.4f)));
                 return p;
             }));
    // The jail: the robber behind bars that come down frame by frame.
    pictured(screenAtlas, utf8(AttentionGame::JAIL_ANIMATION), 105, 175,
             animated(AttentionGame::JAIL_ANIMATION_FRAMES, [](float t) {
                 const float drop = std::min(1.0f, t * 1.2f + 0.15f);
                  // The cell: a stone wall, the robber with his loot, iron bars; once they are
                 // down, the lock closes on them.
                 constexpr vm::Palette IRON{0x4a5058ffu, 0x15181cffu, 0xb4bcc6ffu, 0x6a727cffu};
                 vm::PictureSource p = vm::picture({vm::draw(vm::Shape::Wall, vm::palettes::GREY, 0, vm::at(0, 0.1f, 1, 0.9f)),
                                                    vm::draw(vm::Shape::Floor, vm::palettes::GREY, 0, vm::at(0, 0.88f, 1, 0.12f)),
                                                    vm::emoji("🦹", vm::at(0.1f, 0.35f, 0.8f, 0.55f)),
                                                    vm::emoji("💰", vm::at(0.55f, 0.68f, 0.35f, 0.22f)),
                                                    vm::draw(vm::Shape::Panel, IRON, 0, vm::at(0, 0, 1, 0.1f))});
                 for (int32_t b = 0; b < 5; ++b)
                     p.layers.push_back(vm::draw(vm::Shape::Edge, IRON, 0,
                                                 vm::at(0.05f + 0.2f * static_cast<float>(b), 0.08f, 0.1f, 0.92f * drop)));
                 if (drop >= 1) p.layers.push_back(vm::draw(vm::Shape::Padlock, vm::palettes::GOLD, 0, vm::at(0.32f, 0.5f, 0.36f, 0.22f)));
                 return p;
             }));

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
        auto onceDrawn = [&](const std::string& name, int32_t w, int32_t h, std::vector<vm::PictureSource> frames,
                             bool indexed = false) {
            if (names.insert(name).second) pictured(atlas, name, w, h, std::move(frames), false, indexed);
        };
        // The detective on foot, on a bicycle or on a motorbike, running and jumping.
        const char* ride = row == &AttentionGameDifficultyDefinition::MEDIUM ? "🚲"
                           : row == &AttentionGameDifficultyDefinition::HARD ? "🏍️"
                                                                             : nullptr;
        if (row->getDetectiveRunAnimation())
            onceDrawn(utf8(row->getDetectiveRunAnimation()), 100, 140,
                      animated(row->getDetectiveRunAnimationFramesCount(), [&](float t) { return runner("🕵️", ride, t); }),
                      true);
        if (row->getDetectiveJumpAnimation())
            onceDrawn(utf8(row->getDetectiveJumpAnimation()), 100, 140,
                      animated(std::max(1, row->getDetectiveJumpAnimationFramesCount()), [&](float t) {
                          vm::PictureSource p = runner("🕵️", ride, 0, 0.1f * std::sin(t * 3.1415927f));
                          for (vm::Layer& l : p.layers) l = vm::rotated(l, -10.0f);
                          return p;
                      }),
                      true);
        // A walkway raised over the pavement, steps up at its near end and down at its far
        // end, its top where a climb ends; the canal's is a stone bridge over water. Drawn
        // at the height the strip draws it, over the same street as the ground tiles
        // beside it, which shows at both edges.
        if (row->getPlatformTextures().size() > 0) {
            const GroundPicture g = groundPicture(*row);
            const float ground = g.drawnHeight / g.platformHeight;
            const float walkway = g.walkwayDepth(), feet = g.platformFeetDepth();
            const int32_t height = static_cast<int32_t>(std::lround(g.platformHeight));
            for (const char16_t* platform : row->getPlatformTextures()) {
                const bool canal = std::u16string_view(platform).ends_with(u"canal");
                onceDrawn(utf8(platform), TILE_WIDTH, height,
                          {vm::picture({vm::draw(vm::Shape::Pavement, vm::palettes::STREET, g.feetDepth(),
                                                 vm::at(0, 1 - ground, 1, ground)),
                                        vm::draw(vm::Shape::Deck, canal ? vm::palettes::GREY : vm::palettes::WOOD,
                                                 canal ? 1.f : 0.f, vm::at(0, walkway, 1, feet - walkway))})});
            }
        }
        // The obstacles, each the thing it is.
        // The obstacles, each the thing it is, in a broken red ring; drawn at their own
        // proportions. The tall ones of the sky stand on what carries them, the ring
        // round what is in the way at their top.
        auto ringed = [&](const char* what, float margin = 0.18f) {
            return vm::picture({dangerMark(), vm::emoji(what, vm::at(0, 0, 1, 1, margin))});
        };
        auto tall = [&](const O& o, float mast, const char* what) {
            const float top = o.getPreferredWidth() / o.getPreferredHeight();
            return vm::picture({vm::draw(vm::Shape::Mast, vm::palettes::RED, mast, vm::at(0.1f, top * 0.7f, 0.8f, 1 - top * 0.7f)),
                                dangerMark(vm::at(0, 0, 1, top)), vm::emoji(what, vm::at(0, 0, 1, top, 0.2f))});
        };
        struct Obstacle {
            int32_t w, h;
            vm::PictureSource picture;
        };
        const std::map<const O*, Obstacle> obstacles{
            {&O::BANANA, {96, 56, ringed("🍌", 0.16f)}},
            {&O::BOMB, {64, 64, ringed("💣")}},
            {&O::TRAP, {96, 72, ringed("🪤", 0.14f)}},
            {&O::CHIMNEY, {80, 230, tall(O::CHIMNEY, 0, "💨")}},
            {&O::CLOUD, {150, 80, ringed("☁️", 0.16f)}},
            {&O::NEST, {80, 260, tall(O::NEST, 1, "🪺")}},
            {&O::WIND_INDICATOR, {80, 240, tall(O::WIND_INDICATOR, 2, "🎏")}}};
        for (const O* o : row->getObstacles()) {
            const auto it = obstacles.find(o);
            if (it != obstacles.end()) onceDrawn(utf8(o->getTextureName()), it->second.w, it->second.h, {it->second.picture});
            else once(utf8(o->getTextureName()), 64, 64, blob(0xc02020ffu));
        }
        std::vector<const O*> kinds;
        for (const PickupRule& rule : row->getPickupRules()) kinds.push_back(&rule.getItemDefinition());
        for (const O* o : row->getObstacles()) kinds.push_back(o);
        if (row == &AttentionGameDifficultyDefinition::HARD) {
            // The ramp to ride up (a swipe), the hole behind it to clear.
            onceDrawn(utf8(O::RAMP.getTextureName()), 140, 140,
                      {vm::picture({vm::draw(vm::Shape::Kicker, vm::Palette{0xb07a42ffu, 0x4a2f19ffu, 0xe8d2b0ffu, 0x43c047ffu})})});
            onceDrawn(utf8(O::HOLE.getTextureName()), 130, 130,
                      {vm::picture({dangerMark(vm::at(0, 0.3f, 1, 0.64f)), vm::draw(vm::Shape::Pit, vm::palettes::GREY, 0, vm::at(0.12f, 0.2f, 0.76f, 0.7f))})});
            kinds.push_back(&O::HOLE);
            sound(folder + "/sfx/ramp.mp3");
        }
        if (row == &AttentionGameDifficultyDefinition::BONUS) {
            // The sky drawn without blending: opaque, clouds at three depths, roofs far below;
            // as high as the viewport it fills, so that its clouds stay round.
            if (names.insert("gfx/scene/background_sky").second)
                pictured(atlas, "gfx/scene/background_sky", TILE_WIDTH, static_cast<int32_t>(layout::VIEWPORT_HEIGHT),
                         {vm::picture({vm::draw(vm::Shape::CloudSky, vm::palettes::BLUE, 1)})}, true);
            // The bonus detective flies a small plane among geese and balloons.
            onceDrawn("gfx/animation/flying", 160, 80, animated(BonusScreen::BONUS_DETECTIVE_FRAMES_COUNT, [](float t) {
                          // the detective rides in the plane, above its wings
                          return vm::picture({vm::emoji("🕵️", vm::at(0.3f, 0.0f + 0.06f * t, 0.34f, 0.6f)),
                                              vm::mirrored(vm::emoji("🛩️", vm::at(0, 0.2f + 0.06f * t, 1, 0.8f)))});
                      }));
            onceDrawn(utf8(O::GOOSE.getTextureName()), 120, 70, animated(BonusScreen::GOOSE_FRAMES_COUNT, [&](float t) {
                          return vm::picture({dangerMark(), vm::emoji("🪿", vm::at(0.2f, 0.13f + bob(t) / 2, 0.6f, 0.7f))});
                      }));
            onceDrawn(utf8(O::BALLOON.getTextureName()), 40, 60, {vm::picture({vm::emoji("🎈")})});
            onceDrawn(utf8(O::BALLOONS.getTextureName()), 70, 60,
                      {vm::picture({vm::emoji("🎈", vm::at(0, 0, 0.6f, 1)),
                                    vm::tinted(vm::emoji("🎈", vm::at(0.4f, 0.1f, 0.6f, 0.9f)), 0x80c0ffffu)})});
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
        // Bonus: a finger taps and the plane rises. Otherwise: a tap makes the detective hop
        // for a footprint; a swipe up brings him onto the platform.
        if (d == &AttentionGame::PreloaderAnimationDefinition::BONUS) {
            pictured(preloader, folder + anim, 96, 96, animated(d->getFistAnimationFramesCount(), [](float t) {
                         return vm::picture({vm::draw(vm::Shape::Backdrop, vm::palettes::BLUE),
                                             vm::mirrored(vm::emoji("🛩️", vm::at(0.05f, 0.45f - 0.35f * t, 0.55f, 0.4f))),
                                             vm::emoji("👆", vm::at(0.6f, 0.55f, 0.35f, 0.4f))});
                     }));
            continue;
        }
        pictured(preloader, folder + utf8(AttentionGame::PRELOADER_HOP) + anim, 96, 96,
                 animated(d->getFistAnimationFramesCount(), [](float t) {
                     const float up = 0.3f * std::sin(t * 3.1415927f);
                     return vm::picture({vm::draw(vm::Shape::Backdrop, vm::palettes::GREEN),
                                         vm::emoji("👣", vm::at(0.1f, 0.05f, 0.3f, 0.25f)),
                                         vm::mirrored(vm::emoji("🕵️", vm::at(0.05f, 0.45f - up, 0.45f, 0.5f))),
                                         vm::emoji("👆", vm::at(0.6f, 0.55f, 0.35f, 0.4f))});
                 }));
        pictured(preloader, folder + utf8(AttentionGame::PRELOADER_SWIPE) + anim, 96, 96,
                 animated(d->getSecondAnimationFramesCount(), [](float t) {
                     return vm::picture({vm::draw(vm::Shape::Backdrop, vm::palettes::GREEN),
                                         vm::draw(vm::Shape::Board, vm::palettes::WOOD, 0, vm::at(0, 0.3f, 0.55f, 0.1f)),
                                         vm::mirrored(vm::emoji("🕵️", vm::at(0.05f, 0.55f - 0.4f * t, 0.4f, 0.4f))),
                                         vm::emoji("👆", vm::at(0.6f, 0.6f - 0.4f * t, 0.35f, 0.35f)),
                                         vm::draw(vm::Shape::Arrow, vm::palettes::GOLD, 3, vm::at(0.62f, 0.05f, 0.3f, 0.3f))});
                 }));
    }
}

inline void registerAttentionManifests(vm::ManifestRegistry& registry) {
    registry.add("attention game", describeAttention);
}

}  // namespace velmoria::games::attention::manifest
