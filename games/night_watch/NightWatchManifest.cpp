#include "games/night_watch/NightWatchModule.h"

#include "app/manifest/AssetManifest.h"
#include "app/shell/VelmoriaSettings.h"
#include "engine/graphics/Pixmap.h"
#include "games/night_watch/NightWatchGame.h"

namespace velmoria::games::night_watch {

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
        const float bottom = static_cast<float>(positions[i].y) - NightWatchGame::WINDOW_POSITION_Y_OFFSET + margin;
        const int32_t left = static_cast<int32_t>(x * scale);
        const int32_t top = MAP_SIZE - static_cast<int32_t>((bottom + WINDOW_H) * scale);
        p.setColor(static_cast<int32_t>(TextureHelper::colorKeys()[i]));
        p.fillRectangle(left, top, static_cast<int32_t>(WINDOW_W * scale), static_cast<int32_t>(WINDOW_H * scale));
    }
}

void describe(AssetManifest& m) {
    // The watch, in the screen's own atlas.
    const std::string screenAtlas = BASE + "nightwatch.atlas";
    struct Part {
        const char16_t* name;
        int32_t w, h;
        uint32_t colour;
    };
    for (const Part& part : {Part{NightWatchAssets::WATCH, 300, 240, 0x5a3c28ffu},
                             Part{NightWatchAssets::WATCH_ONLY, 200, 200, 0xf0ead2ffu},
                             Part{NightWatchAssets::HOUR_HAND, 12, 70, 0x202020ffu},
                             Part{NightWatchAssets::MINUTE_HAND, 10, 90, 0x404040ffu}}) {
        AtlasRegionEntry e;
        e.atlas = screenAtlas;
        e.name = utf8(part.name);
        e.width = part.w;
        e.height = part.h;
        e.colour = part.colour;
        m.add(std::move(e));
    }
    // Per difficulty: the house from day through night and back, the lit windows and
    // the figures, and the click map.
    const uint32_t skies[] = {0x87ceebffu, 0x6a8fb0ffu, 0x3e5475ffu, 0x1c2540ffu,
                              0x2b3a5cffu, 0x5577a0ffu, 0x7fb2d8ffu};
    for (const Layout& layout : LAYOUTS) {
        const std::string atlas = BASE + layout.difficulty + ".atlas";
        for (int32_t i = 0; i < TextureHelper::NUMBER_OF_BACKGROUNDS_FOR_ANIMATION; ++i) {
            AtlasRegionEntry e;
            e.atlas = atlas;
            e.name = utf8(TextureHelper::getBackgroundTexturesNames()[static_cast<size_t>(i)]);
            e.width = 500;
            e.height = 500;
            e.opaque = true;
            e.colour = skies[i];
            m.add(std::move(e));
        }
        for (int32_t w = 0; w < layout.row->getTotalNumberOfWindows(); ++w)
            for (const WindowTypeDefinition* type : WindowTypeDefinition::values()) {
                AtlasRegionEntry e;
                e.atlas = atlas;
                e.name = utf8(type->regionName(w));
                e.width = WINDOW_W;
                e.height = WINDOW_H;
                e.colour = type == &WindowTypeDefinition::EMPTY ? 0xffe680ffu : 0x806020ffu;
                m.add(std::move(e));
            }
        TextureEntry map;
        map.home = AssetHome::Pack;
        map.path = BASE + "excluded/clickmap_" + layout.difficulty + ".png";
        map.width = map.height = MAP_SIZE;
        const NightWatchDifficulty* row = layout.row;
        map.painter = [row](ruv::graphics::Pixmap& p) { paintClickMap(p, *row); };
        m.add(std::move(map));
    }
    // The preloader's animation.
    AtlasRegionEntry anim;
    addPreloaderSpeech(m, "nightwatch", "help", {"Pamatuj si okna.", "Zapamätaj si okná.", "Merk dir die Fenster."});
    addPreloaderSpeech(m, "nightwatch", "help_bonus",
                       {"Pamatuj si okna i čas.", "Zapamätaj si okná aj čas.", "Merk dir Fenster und Zeit."});
    anim.atlas = "_preloader/nightwatch/nightwatch.atlas";
    anim.name = utf8(NightWatchGame::PRELOADER_ANIM_IMAGE);
    anim.frames = NightWatchGame::PRELOADER_ANIM_FRAMES;
    anim.width = 96;
    anim.height = 96;
    m.add(std::move(anim));
    m.add(TextKeyEntry{APPLICATION_TEXT_BUNDLE, utf8(NightWatchGame::PRELOADER_TEXT_KEY),
                       {"Pamatuj si, kdo svítí.", "Zapamätaj si, kto svieti.", "Merk dir, wer Licht hat."}, {}});
    m.add(TextKeyEntry{APPLICATION_TEXT_BUNDLE, utf8(NightWatchGame::PRELOADER_BONUS_TEXT_KEY),
                       {"Hlídej i čas na hodinách.", "Sleduj aj čas na hodinách.", "Achte auch auf die Uhr."}, {}});

    // Sounds of the screen (local names: folders become dots).
    auto local = [](const ruv::String& name) { return BASE + utf8(name.replace(u'/', u'.')); };
    // Evening falls with the owl and the crickets, morning comes with the rooster and the
    // birds; the watch is the clock's ticking and its bell.
    for (const ruv::String& s : NightWatchAssets::getSoundsToLoad()) {
        const std::string path = local(s);
        const std::string name = soundName(path);
        if (name == "transition_evening_1") m.add(recordedSound(path, "owl", 0.3f));
        else if (name == "transition_evening_2") m.add(synthSound(path, "crickets", 0.3f));
        else if (name == "transition_evening_3") m.add(recordedSound(path, "crow", 0.3f));
        else if (name == "transition_morning_1") m.add(recordedSound(path, "rooster", 0.3f, 2));
        else if (name == "transition_morning_2") m.add(synthSound(path, "birds", 0.3f));
        else if (name == "transition_morning_3") m.add(recordedSound(path, "blackbird", 0.3f, 2));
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
    text(NightWatchGame::SUMMARY_TEXT_ROUNDS_KEY, {"Kola: {0}", "Kolá: {0}", "Runden: {0}"}, {"5 / 12"});
    text(NightWatchGame::PRELOADER_TEXT_KEY,
         {"Zapamatuj si rozsvícená okna a čas.", "Zapamätaj si rozsvietené okná a čas.",
          "Merke dir die hellen Fenster und die Uhrzeit."});
    text(NightWatchGame::PRELOADER_BONUS_TEXT_KEY,
         {"Zapamatuj si okna s postavou a čas.", "Zapamätaj si okná s postavou a čas.",
          "Merke dir die Fenster mit einer Gestalt und die Uhrzeit."});
}

}  // namespace

void registerNightWatchManifests(ManifestRegistry& registry) { registry.add("night watch", &describe); }

}  // namespace velmoria::games::night_watch
