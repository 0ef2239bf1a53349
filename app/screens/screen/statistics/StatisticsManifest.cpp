/*
 * Describes the pictures, texts and speech of the statistics screen to the asset manifest, with
 * drawing recipes for the images. One function adds the entries in turn, most pictures through a
 * small helper that fills in the atlas, name, size and source. Difficulty buttons and graph points
 * are generated from the tables the application itself uses, so a new difficulty or graph colour
 * gets its picture from the same loops.
 */
#include "app/loader/ApplicationLoaders.h"
#include "app/manifest/AssetManifest.h"
#include "app/screens/screen/statistics/ManifestRegion.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/screens/screen/statistics/StatisticsModule.h"
#include "app/screens/screen/statistics/views/GraphPane.h"
#include "engine/graphics/Pixmap.h"

#include <string>

namespace velmoria::screens::statistics {

using namespace velmoria::manifest;

namespace {

// The next two constants are built from this one. Strings at namespace scope are initialised in
// order of definition within a file, so it must stay first.
const std::string STATISTICS_FOLDER = "screen/statistics/";
const std::string STATISTICS_ATLAS = STATISTICS_FOLDER + "statistics.atlas";
const std::string STATISTICS_TEXTS = "text/" + STATISTICS_FOLDER + "statistics";

AtlasRegionEntry region(const std::string& name, int32_t w, int32_t h) { return atlasRegion(STATISTICS_ATLAS, name, w, h); }

}  // namespace

void describeStatisticsAssets(AssetManifest& m) {
    namespace pal = palettes;
    auto add = [&](const std::string& name, int32_t w, int32_t h, PictureSource source) {
        AtlasRegionEntry e = region(name, w, h);
        e.source = std::move(source);
        m.add(std::move(e));
    };
    // The card file of the games, the note block of the day, the arrows that page them.
    add("gfx/cardfile", 200, 320, picture({clipart("office/box_with_folders_nicu_bu_01.svg", at(0, 0, 1, 1, 0.02f))}));
    add("gfx/block", 220, 280, picture({draw(Shape::Paper, pal::PAPER)}));
    const Palette white{0xffffffffu, 0x22405effu, 0xffffffffu, 0xffffffffu};
    for (const char* arrow : {"gfx/arrow_up", "gfx/arrow_down"}) {
        // Tested on the bare name, before "_pressed" is appended, so both states of an arrow share
        // one direction: 3 for up, 1 for down.
        const float turns = std::string(arrow).ends_with("up") ? 3.0f : 1.0f;
        add(arrow, 50, 50, picture({draw(Shape::Disc, pal::STATS), draw(Shape::Arrow, white, turns, at(0, 0, 1, 1, 0.2f))}));
        add(std::string(arrow) + "_pressed", 50, 50,
            picture({draw(Shape::Disc, pal::STATS, 1), draw(Shape::Arrow, white, turns, at(0, 0.04f, 1, 1, 0.22f))}));
    }
    add("gfx/switch_background", 96, 32, picture({draw(Shape::Switch, pal::STATS)}));
    // Counts 0, 1, 2 for left, center and right, so the order of the names decides which knob is
    // drawn.
    float step = 0;
    for (const char* name : {"gfx/switch_left", "gfx/switch_center", "gfx/switch_right"})
        add(name, 32, 32, picture({draw(Shape::SwitchKnob, pal::STATS, step++)}));
    // A difficulty: its colour and one to three stars (the bonus: a gift); pressed: pushed in.
    for (const auto* d : model::definitions::GameDifficulty::getVisibleGameDifficultyList()) {
        // The lowercase name serves both the comparisons below and the region name, such as
        // "gfx/difficultyradio_easy_pressed". Renaming a difficulty therefore changes its look and
        // its region.
        const std::string n = d->name().toLowerCase().toUtf8();
        const Palette palette = n == "easy" ? pal::GREEN : n == "medium" ? pal::GOLD : n == "hard" ? pal::RED
                                                                                      : Palette{0x8e44adff, 0x3d1a4fff, 0xe8d0f0ff, 0xffd54fff};
        // Any name other than these three gets 0 stars and with it the purple palette and the
        // gift.
        const int stars = n == "easy" ? 1 : n == "medium" ? 2 : n == "hard" ? 3 : 0;
        for (bool pressed : {false, true}) {
            PictureSource p = picture({draw(Shape::Disc, palette, pressed ? 1.0f : 0.0f)});
            const float dy = pressed ? 0.04f : 0;
            for (int i = 0; i < stars; ++i) {
                // Centres the row of stars. Three stars of width 0.26 start at 0.11, 0.37 and 0.63
                // and end at 0.89; a single star starts at 0.37.
                const float w = 0.26f, x = 0.5f - w * static_cast<float>(stars) / 2 + w * static_cast<float>(i);
                p.layers.push_back(draw(Shape::Star, pal::GOLD, 0, at(x, 0.37f + dy, w, w)));
            }
            if (stars == 0) p.layers.push_back(emoji("🎁", at(0.25f, 0.25f + dy, 0.5f, 0.5f)));
            add("gfx/difficultyradio_" + n + (pressed ? "_pressed" : "_unpressed"), 70, 70, std::move(p));
        }
    }
    AtlasRegionEntry chart = region("gfx/chart_background", 96, 96);
    // Insets of 24 on the 96 by 96 picture leave a 48 by 48 centre to stretch, while the corners
    // keep their size.
    chart.splits = Insets{24, 24, 24, 24};
    chart.source = picture({draw(Shape::NinePatch, Palette{0xfbf8efff, 0x22405eff, 0xfbf8efff, 0xe67e22ff})});
    m.add(std::move(chart));
    add("gfx/ratingstar_achieved", 48, 48, picture({draw(Shape::Star, pal::GOLD)}));
    add("gfx/ratingstar_not_achieved", 48, 48, picture({draw(Shape::Star, pal::GOLD, 1)}));
    // The points: a disc of the line's own colour, transparent around it, no blending at
    // the edge (the colour is what the graph is read by).
    for (const auto& row : GraphPane::graphDifficultyColors()) {
        AtlasRegionEntry point = region("gfx/" + ruv::String(row.textureRegionName).toUtf8(), 20, 20);
        // The packed colour is captured by value below, so the painter does not depend on the
        // loop's row when it runs later. The cast to unsigned keeps the same bits.
        const int32_t rgba = ruv::graphics::Color::rgba8888(row.color);
        point.colour = static_cast<uint32_t>(rgba);
        point.painter = [rgba](ruv::graphics::Pixmap& p) {
            const int32_t w = p.getWidth(), h = p.getHeight();
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) {
                    // Doubled coordinates measure from pixel centres in whole numbers. At 20 by 20
                    // the limit is 400: pixel (0, 9) gives 361 + 1 = 362 and is drawn, the corner
                    // (0, 0) gives 722 and stays transparent. The test describes a circle only for
                    // a square picture.
                    const int32_t dx = 2 * x + 1 - w, dy = 2 * y + 1 - h;
                    if (dx * dx + dy * dy <= w * h) p.drawPixel(x, y, rgba);
                }
        };
        m.add(std::move(point));
    }

    // Wordings are in the order Czech, Slovak, German, and the speech text further down follows
    // the same order.
    const struct {
        const char* key;
        PerLanguage wording;
    } texts[] = {
        {"statistics_label", {"Statistiky", "Štatistiky", "Statistik"}},
        {"statistics_games", {"Hry", "Hry", "Spiele"}},
        {"statistics_average", {"Průměr dne", "Priemer dňa", "Tagesdurchschnitt"}},
    };
    for (const auto& t : texts) m.add(TextKeyEntry{STATISTICS_TEXTS, t.key, t.wording, {}});
    // The point bubble's difficulty line starts with this application text.
    m.add(TextKeyEntry{ruv::String(loader::ApplicationTextManager::APPLICATION_TEXT_RESOURCE_FILE).toUtf8(),
                       "gamedifficulty_name", {"Obtížnost:", "Obtiažnosť:", "Schwierigkeit:"}, {}});

    SoundEntry speech;
    speech.path = STATISTICS_FOLDER + "mfx.statistics.mp3";
    speech.kind = SoundKind::Speech;
    speech.text = {"Tady vidíš, jak ti hry šly.", "Tu vidíš, ako ti hry išli.", "Hier siehst du, wie dir die Spiele gelungen sind."};
    m.add(std::move(speech));
}

}  // namespace velmoria::screens::statistics
