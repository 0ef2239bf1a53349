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

const std::string STATISTICS_FOLDER = "screen/statistics/";
const std::string STATISTICS_ATLAS = STATISTICS_FOLDER + "statistics.atlas";
const std::string STATISTICS_TEXTS = "text/" + STATISTICS_FOLDER + "statistics";

AtlasRegionEntry region(const std::string& name, int32_t w, int32_t h) { return atlasRegion(STATISTICS_ATLAS, name, w, h); }

}  // namespace

void describeStatisticsAssets(AssetManifest& m) {
    m.add(region("gfx/cardfile", 200, 320));
    m.add(region("gfx/block", 220, 280));
    for (const char* arrow : {"gfx/arrow_up", "gfx/arrow_down"}) {
        m.add(region(arrow, 50, 50));
        m.add(region(std::string(arrow) + "_pressed", 50, 50));
    }
    m.add(region("gfx/switch_background", 96, 32));
    for (const char* step : {"gfx/switch_left", "gfx/switch_center", "gfx/switch_right"}) m.add(region(step, 32, 32));
    for (const auto* d : model::definitions::GameDifficulty::getVisibleGameDifficultyList()) {
        const std::string n = d->name().toLowerCase().toUtf8();
        m.add(region("gfx/difficultyradio_" + n + "_unpressed", 70, 70));
        m.add(region("gfx/difficultyradio_" + n + "_pressed", 70, 70));
    }
    AtlasRegionEntry chart = region("gfx/chart_background", 96, 96);
    chart.splits = Insets{24, 24, 24, 24};
    m.add(std::move(chart));
    m.add(region("gfx/ratingstar_achieved", 48, 48));
    m.add(region("gfx/ratingstar_not_achieved", 48, 48));
    // The points: a disc of the line's own colour, transparent around it, no blending at
    // the edge (the colour is what the graph is read by).
    for (const auto& row : GraphPane::graphDifficultyColors()) {
        AtlasRegionEntry point = region("gfx/" + ruv::String(row.textureRegionName).toUtf8(), 20, 20);
        const int32_t rgba = ruv::graphics::Color::rgba8888(row.color);
        point.colour = static_cast<uint32_t>(rgba);
        point.painter = [rgba](ruv::graphics::Pixmap& p) {
            const int32_t w = p.getWidth(), h = p.getHeight();
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) {
                    const int32_t dx = 2 * x + 1 - w, dy = 2 * y + 1 - h;
                    if (dx * dx + dy * dy <= w * h) p.drawPixel(x, y, rgba);
                }
        };
        m.add(std::move(point));
    }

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
