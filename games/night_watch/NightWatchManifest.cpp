#include "games/night_watch/NightWatchModule.h"

#include "app/manifest/AssetManifest.h"
#include "app/shell/VelmoriaSettings.h"
#include "engine/graphics/Pixmap.h"
// The game's names and tables come from their own headers, not from the game's screen
// (NightWatchGame.h brings the whole game framework: most of this file's compile time).
#include "games/night_watch/NightWatchNames.h"
#include "games/night_watch/helper/NightWatchRules.h"

#include <algorithm>
#include <cmath>

namespace velmoria::games::night_watch {

// The file's own namespace: its using-directive reaches no other source of a unity batch.
namespace night_watch_manifest {

namespace {

using namespace velmoria::manifest;

const std::string BASE = "game/nightwatch/";
constexpr int32_t WINDOW_W = 40, WINDOW_H = 50;
// The click maps cover the scene's outer square at half resolution.
constexpr int32_t MAP_SIZE = 500;

std::string utf8(const ruv::String& s) { return s.toUtf8(); }

struct Layout {
    const char* difficulty;
    const NightWatchDifficulty* row;
};
const Layout LAYOUTS[] = {{"easy", &NightWatchDifficulty::EASY},
                          {"medium", &NightWatchDifficulty::MEDIUM},
                          {"hard", &NightWatchDifficulty::HARD}};

// Window i's key colour over the place its picture takes: content y minus the offset,
// raised by the scene's outer margin, rows counted from the top.
void paintClickMap(ruv::graphics::Pixmap& p, const NightWatchDifficulty& row) {
    const float scale = static_cast<float>(MAP_SIZE) / shell::VelmoriaSettings::DEFAULT_SCREEN_WIDTH;
    const float margin = (shell::VelmoriaSettings::DEFAULT_SCREEN_WIDTH - shell::VelmoriaSettings::MIN_SCREEN_HEIGHT) / 2;
    const auto& positions = row.getWindowsPositions();
    for (size_t i = 0; i < positions.size(); ++i) {
        const float x = static_cast<float>(positions[i].x);
        const float bottom = static_cast<float>(positions[i].y) - NightWatchNames::WINDOW_POSITION_Y_OFFSET + margin;
        const int32_t left = static_cast<int32_t>(x * scale);
        const int32_t top = MAP_SIZE - static_cast<int32_t>((bottom + WINDOW_H) * scale);
        p.setColor(static_cast<int32_t>(TextureHelper::colorKeys()[i]));
        p.fillRectangle(left, top, static_cast<int32_t>(WINDOW_W * scale), static_cast<int32_t>(WINDOW_H * scale));
    }
}

// Where window i's picture lies in a picture of the scene's outer square of `size`
// pixels: the click map's rectangle.
struct WindowRect {
    int32_t left, top, w, h;
};
WindowRect windowRect(const NightWatchDifficulty& row, size_t i, int32_t size) {
    const float scale = static_cast<float>(size) / shell::VelmoriaSettings::DEFAULT_SCREEN_WIDTH;
    const float margin = (shell::VelmoriaSettings::DEFAULT_SCREEN_WIDTH - shell::VelmoriaSettings::MIN_SCREEN_HEIGHT) / 2;
    const WindowPosition& p = row.getWindowsPositions().at(i);
    const float bottom = static_cast<float>(p.y) - NightWatchNames::WINDOW_POSITION_Y_OFFSET + margin;
    return {static_cast<int32_t>(static_cast<float>(p.x) * scale), size - static_cast<int32_t>((bottom + WINDOW_H) * scale),
            static_cast<int32_t>(WINDOW_W * scale), static_cast<int32_t>(WINDOW_H * scale)};
}

uint32_t dimmed(uint32_t c, float light) {
    auto ch = [&](int s) { return static_cast<uint32_t>(std::lround(static_cast<float>(c >> s & 255) * light)) << s; };
    return ch(24) | ch(16) | ch(8) | 0xffu;
}

// The house of a layout in one light of the day: the sky (stars by night), a house front
// round all of the layout's windows with its roof and door, the windows dark where the
// game lights them, and the street in front.
void paintHouse(ruv::graphics::Pixmap& p, const NightWatchDifficulty& row, uint32_t sky, float light, bool stars) {
    const int32_t size = p.getWidth();
    p.setColor(static_cast<int32_t>(sky));
    p.fill();
    if (stars) {
        p.setColor(static_cast<int32_t>(0xfff8d0ffu));
        for (uint32_t i = 0; i < 90; ++i) {
            const uint32_t h = i * 2654435761u;
            p.fillRectangle(static_cast<int32_t>(h % static_cast<uint32_t>(size)), static_cast<int32_t>((h >> 12) % 160u), 2, 2);
        }
    }
    int32_t x0 = size, x1 = 0, y0 = size, y1 = 0;
    const size_t count = row.getWindowsPositions().size();
    for (size_t i = 0; i < count; ++i) {
        const WindowRect r = windowRect(row, i, size);
        x0 = std::min(x0, r.left), x1 = std::max(x1, r.left + r.w);
        y0 = std::min(y0, r.top), y1 = std::max(y1, r.top + r.h);
    }
    const int32_t ground = std::min(size, y1 + 40);
    x0 = std::max(0, x0 - 24), x1 = std::min(size, x1 + 24);
    const int32_t wallTop = std::max(60, y0 - 20);
    // The street and the pavement.
    p.setColor(static_cast<int32_t>(dimmed(0x707070ffu, light)));
    p.fillRectangle(0, ground, size, size - ground);
    p.setColor(static_cast<int32_t>(dimmed(0x9a9a90ffu, light)));
    p.fillRectangle(0, ground, size, 8);
    // The roof: a dark red triangle over the front.
    p.setColor(static_cast<int32_t>(dimmed(0x8e3b2effu, light)));
    const int32_t mid = (x0 + x1) / 2, peak = std::max(4, wallTop - std::min(90, (x1 - x0) / 4));
    p.fillTriangle(x0 - 14, wallTop, x1 + 14, wallTop, mid, peak);
    p.setColor(static_cast<int32_t>(dimmed(0x5a3a2effu, light)));
    p.fillRectangle(mid + (x1 - x0) / 5, peak + 10, 16, wallTop - peak);  // the chimney
    // The front, its door and the windows' frames and dark glass.
    p.setColor(static_cast<int32_t>(dimmed(0xd8b890ffu, light)));
    p.fillRectangle(x0, wallTop, x1 - x0, ground - wallTop);
    p.setColor(static_cast<int32_t>(dimmed(0x6b4a2bffu, light)));
    p.fillRectangle(mid - 12, ground - 36, 24, 36);
    for (size_t i = 0; i < count; ++i) {
        const WindowRect r = windowRect(row, i, size);
        p.setColor(static_cast<int32_t>(dimmed(0xf4ead8ffu, light)));
        p.fillRectangle(r.left - 2, r.top - 2, r.w + 4, r.h + 4);
        p.setColor(static_cast<int32_t>(dimmed(0x4a6a8cffu, light)));
        p.fillRectangle(r.left, r.top, r.w, r.h);
        p.setColor(static_cast<int32_t>(dimmed(0xf4ead8ffu, light)));
        p.fillRectangle(r.left + r.w / 2 - 1, r.top, 2, r.h);
        p.fillRectangle(r.left, r.top + r.h / 2 - 1, r.w, 2);
    }
}

void describe(AssetManifest& m) {
    // The watch, in the screen's own atlas.
    const std::string screenAtlas = BASE + "nightwatch.atlas";
    // The watch: a wooden case, its dial, and the two hands (pivots at their lower ends).
    auto part = [&](const char16_t* name, int32_t w, int32_t h, PictureSource source) {
        AtlasRegionEntry e;
        e.atlas = screenAtlas;
        e.name = utf8(name);
        e.width = w;
        e.height = h;
        e.source = std::move(source);
        m.add(std::move(e));
    };
    part(NightWatchAssets::WATCH, 300, 240, picture({draw(Shape::Panel, palettes::WOOD), emoji("🌙", at(0.04f, 0.05f, 0.18f, 0.22f)),
                                                     emoji("☀", at(0.78f, 0.05f, 0.18f, 0.22f))}));
    part(NightWatchAssets::WATCH_ONLY, 200, 200, picture({draw(Shape::Clock, palettes::PAPER)}));
    part(NightWatchAssets::HOUR_HAND, 12, 70, picture({draw(Shape::Hand, palettes::NIGHT)}));
    part(NightWatchAssets::MINUTE_HAND, 10, 90, picture({draw(Shape::Hand, palettes::RED)}));
    // Per difficulty: the house from day through night and back, the lit windows and
    // the figures, and the click map.
    const uint32_t skies[] = {0x87ceebffu, 0x6a8fb0ffu, 0x3e5475ffu, 0x1c2540ffu,
                              0x2b3a5cffu, 0x5577a0ffu, 0x7fb2d8ffu};
    const float lights[] = {1.0f, 0.82f, 0.6f, 0.42f, 0.55f, 0.8f, 0.96f};
    for (const Layout& layout : LAYOUTS) {
        const std::string atlas = BASE + layout.difficulty + ".atlas";
        const NightWatchDifficulty* row = layout.row;
        for (int32_t i = 0; i < TextureHelper::NUMBER_OF_BACKGROUNDS_FOR_ANIMATION; ++i) {
            AtlasRegionEntry e;
            e.atlas = atlas;
            e.name = utf8(TextureHelper::getBackgroundTexturesNames()[static_cast<size_t>(i)]);
            e.width = 500;
            e.height = 500;
            e.opaque = true;
            const uint32_t sky = skies[i];
            const float light = lights[i];
            const bool night = i >= 2 && i <= 4;
            e.painter = [row, sky, light, night](ruv::graphics::Pixmap& p) { paintHouse(p, *row, sky, light, night); };
            // The sun by day, the moon by night, in the sky's corner.
            e.source = picture({faded(emoji(night ? "🌙" : "☀", at(0.02f, 0.02f, 0.1f, 0.1f)), night || i == 0 || i == 6 ? 1.0f : 0.6f)});
            m.add(std::move(e));
        }
        // A lit window; one with a figure behind its curtain.
        for (int32_t w = 0; w < layout.row->getTotalNumberOfWindows(); ++w)
            for (const WindowTypeDefinition* type : WindowTypeDefinition::values()) {
                AtlasRegionEntry e;
                e.atlas = atlas;
                e.name = utf8(type->regionName(w));
                e.width = WINDOW_W;
                e.height = WINDOW_H;
                e.source = picture({draw(Shape::Window, palettes::WOOD, 1)});
                if (type != &WindowTypeDefinition::EMPTY)
                    e.source.layers.push_back(tinted(emoji("👤", at(0.1f, 0.18f, 0.8f, 0.76f)), 0x303030ffu));
                m.add(std::move(e));
            }
        TextureEntry map;
        map.home = AssetHome::Pack;
        map.path = BASE + "excluded/clickmap_" + layout.difficulty + ".png";
        map.width = map.height = MAP_SIZE;
        map.painter = [row](ruv::graphics::Pixmap& p) { paintClickMap(p, *row); };
        m.add(std::move(map));
    }
    // The preloader's animation.
    AtlasRegionEntry anim;
    // What the child hears and reads names all a round asks: the lit windows (in the bonus
    // those with a figure) and the hour.
    addPreloaderSpeech(m, "nightwatch", "help",
                       {"Zapamatuj si rozsvícená okna a čas na hodinách.", "Zapamätaj si rozsvietené okná a čas na hodinách.",
                        "Merk dir die hellen Fenster und die Uhrzeit."});
    addPreloaderSpeech(m, "nightwatch", "help_bonus",
                       {"Zapamatuj si okna s postavou a čas na hodinách.", "Zapamätaj si okná s postavou a čas na hodinách.",
                        "Merk dir die Fenster mit einer Gestalt und die Uhrzeit."});
    anim.atlas = "_preloader/nightwatch/nightwatch.atlas";
    anim.name = utf8(NightWatchNames::PRELOADER_ANIM_IMAGE);
    anim.frames = NightWatchNames::PRELOADER_ANIM_FRAMES;
    anim.width = 96;
    anim.height = 96;
    // A window of a house at night lights up and goes dark again.
    for (int32_t f = 0; f < anim.frames; ++f) {
        const bool lit = f % 4 >= 2;
        anim.frameSources.push_back(picture({draw(Shape::Sky, palettes::NIGHT, 2), draw(Shape::Window, palettes::WOOD, lit ? 1 : 0, at(0.3f, 0.25f, 0.4f, 0.5f)),
                                             emoji("🌙", at(0.72f, 0.02f, 0.26f, 0.26f))}));
    }
    m.add(std::move(anim));
    m.add(TextKeyEntry{APPLICATION_TEXT_BUNDLE, utf8(NightWatchNames::PRELOADER_TEXT_KEY),
                       {"Zapamatuj si rozsvícená okna a čas.", "Zapamätaj si rozsvietené okná a čas.",
                        "Merke dir die hellen Fenster und die Uhrzeit."}, {}});
    m.add(TextKeyEntry{APPLICATION_TEXT_BUNDLE, utf8(NightWatchNames::PRELOADER_BONUS_TEXT_KEY),
                       {"Zapamatuj si okna s postavou a čas.", "Zapamätaj si okná s postavou a čas.",
                        "Merke dir die Fenster mit einer Gestalt und die Uhrzeit."}, {}});

    // Sounds of the screen (local names: folders become dots).
    auto local = [](const ruv::String& name) { return BASE + utf8(name.replace(u'/', u'.')); };
    // Evening falls with the owl and the crickets, morning comes with the rooster and the
    // birds, each a whole call that ends within the transition's two seconds; the watch is
    // the clock's ticking and its bell.
    for (const ruv::String& s : NightWatchAssets::getSoundsToLoad()) {
        const std::string path = local(s);
        const std::string name = soundName(path);
        if (name == "transition_evening_1") m.add(recordedSound(path, "owl", 1.2f));
        else if (name == "transition_evening_2") m.add(synthSound(path, "crickets", 1.5f));
        else if (name == "transition_evening_3") m.add(recordedSound(path, "crow", 1.9f));
        else if (name == "transition_morning_1") m.add(recordedSound(path, "rooster", 1.6f, 2));
        else if (name == "transition_morning_2") m.add(synthSound(path, "birds", 1.5f));
        else if (name == "transition_morning_3") m.add(recordedSound(path, "blackbird", 1.8f, 2));
        else if (name == "watch_1") m.add(synthSound(path, "tick", 0.3f, 2));
        else if (name == "watch_2") m.add(synthSound(path, "bell_ring", 0.3f, -3));
        else noSoundSource(path);
    }
    // The day's music is lively, the night's tense.
    m.add(musicLoop(local(NightWatchAssets::SOUND_DAY), Mood::Lively, 0));
    m.add(musicLoop(local(NightWatchAssets::SOUND_NIGHT), Mood::Tense, 0));
    const PerLanguage results[] = {{"Zkus to znovu.", "Skús to znova.", "Versuch es noch einmal."},
                                   {"Dobře.", "Dobre.", "Gut."},
                                   {"Velmi dobře.", "Veľmi dobre.", "Sehr gut."},
                                   {"Výborně!", "Výborne!", "Ausgezeichnet!"}};
    for (size_t i = 0; i < 4; ++i) {
        SoundEntry e;
        e.path = local(NightWatchAssets::VICTORYSPEECH[i]);
        e.kind = SoundKind::Speech;
        e.text = results[i];
        m.add(std::move(e));
    }

    const std::string bundle = "text/" + BASE + "nightwatch";
    auto text = [&](const char16_t* key, PerLanguage wording, std::vector<std::string> args = {}) {
        m.add(TextKeyEntry{bundle, utf8(key), std::move(wording), std::move(args)});
    };
    text(NightWatchAssets::BUTTON_TEXT, {"Hotovo", "Hotovo", "Fertig"});
    for (size_t i = 0; i < 4; ++i) text(NightWatchAssets::VICTORYTEXT[i], results[i]);
    text(NightWatchNames::SUMMARY_TEXT_ROUNDS_KEY, {"Kola: {0}", "Kolá: {0}", "Runden: {0}"}, {"5 / 12"});
    text(NightWatchNames::PRELOADER_TEXT_KEY,
         {"Zapamatuj si rozsvícená okna a čas.", "Zapamätaj si rozsvietené okná a čas.",
          "Merke dir die hellen Fenster und die Uhrzeit."});
    text(NightWatchNames::PRELOADER_BONUS_TEXT_KEY,
         {"Zapamatuj si okna s postavou a čas.", "Zapamätaj si okná s postavou a čas.",
          "Merke dir die Fenster mit einer Gestalt und die Uhrzeit."});
}

}  // namespace

}  // namespace night_watch_manifest

void registerNightWatchManifests(velmoria::manifest::ManifestRegistry& registry) {
    registry.add("night watch", &night_watch_manifest::describe);
}

}  // namespace velmoria::games::night_watch
