// The content screens' sample assets as outside tools read them: every language's pack
// unpacked by Info-ZIP, each of the 36 page files parsed by jq, the names they give
// found in the pack; and the graph's point pictures drawn for real and read back.
#include "app/framework/table/GameDefinition.h"
#include "app/screens/screen/encyclopedia/menu/MenuItem.h"
#include "app/screens/screen/statistics/StatisticsModule.h"
#include "app/screens/screen/statistics/StatisticsScreen.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/ScreenUtils.h"
#include "engine/graphics/Pixmap.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/Image.h"
#include "tests/content/content_screen_support.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace velmoria::test::content::test_content_assets {
namespace {

namespace fs = std::filesystem;
using screens::encyclopedia::menu::MenuItem;

// Checks the generated assets along two separate paths. The first test unpacks each language pack
// with shell tools, lets jq list the names its pages use, and looks them up in the atlases and
// among the sound files; run, q, lines and readFile serve it. The second stores games, shows the
// statistics screen, draws its stage once into the frame buffer and compares the pixel at each
// point's centre with the chart's colour.
struct Run {
    int status;
    std::string out;
};

Run run(const std::string& command) {
    // Starting at -1 keeps a failed popen from passing as success. Otherwise status is what pclose
    // returns, a wait status and not the bare exit code, so compare it only with 0.
    Run r{-1, ""};
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) r.out += buf;
        r.status = ::pclose(p);
    }
    return r;
}

// Keeps the shell from splitting or expanding a path. The text itself must not contain a single
// quote.
std::string q(const std::string& s) { return "'" + s + "'"; }

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) out.push_back(l);
    return out;
}

// A missing file reads as empty text, so each name looked up in it counts as not found.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ContentAssets, EveryPageOfEveryLanguageIsStrictJsonOfTheBlockFormatAndItsNamesExist) {
    ASSERT_EQ(run("jq --version >/dev/null 2>&1").status, 0) << "jq is needed";
    const fs::path download = fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle" / "download";
    // Used with regex_match, which must fit the whole name: "cow_1" passes, "Cow-1" does not.
    const std::regex plain("[a-z0-9_]+");
    const std::string P = "cz.pelnor.velmoria.screen.encyclopedia.content.model.";
    // Counts pages over all packs. The total at the end also catches an empty download folder, for
    // which the loop would check nothing.
    int pages = 0;
    for (const auto& e : fs::directory_iterator(download)) {
        if (e.path().extension() != ".zip") continue;
        SCOPED_TRACE(e.path().filename().string());
        const fs::path dir = fs::temp_directory_path() / ("velmoria-pages-" + std::to_string(::getpid()));
        // The folder is reused for each pack, and files left in it would make unzip ask before
        // overwriting. The process id in its name keeps parallel runs apart.
        fs::remove_all(dir);
        ASSERT_EQ(run("unzip -qq " + q(e.path().string()) + " -d " + q(dir.string())).status, 0);
        const fs::path folder = dir / "screen" / "encyclopedia";
        const std::string atlas = readFile(folder / "encyclopedia.atlas");
        // Collected over all pages of one pack: a single page may lack a kind or a recording, the
        // pack may not.
        std::set<std::string> kinds;
        bool headerWith = false, headerWithout = false;
        for (const MenuItem* item : MenuItem::values()) {
            const fs::path page = folder / (item->getResourcePageName().toUtf8() + ".json");
            SCOPED_TRACE(page.filename().string());
            ++pages;
            // Strict JSON: an array of objects whose members are block class names.
            EXPECT_EQ(run("jq -e 'type == \"array\" and all(.[]; type == \"object\")' " + q(page.string()) +
                          " >/dev/null 2>&1")
                          .status,
                      0);
            for (const auto& kind : lines(run("jq -r '.[] | keys[]' " + q(page.string())).out)) {
                // rfind from position 0 is a starts-with test. It has to stop the test, since
                // substr below throws on a name shorter than the prefix.
                ASSERT_EQ(kind.rfind(P, 0), 0u) << kind;
                kinds.insert(kind.substr(P.size()));
            }
            // Looks at objects of any depth and skips those without an image.
            for (const auto& image : lines(run("jq -r '.. | objects | .image? // empty' " + q(page.string())).out)) {
                EXPECT_TRUE(std::regex_match(image, plain)) << image;
                // The line breaks on both sides demand the whole name: "cow" is not found in
                // "gfx/cow_big".
                EXPECT_NE(atlas.find("\ngfx/" + image + "\n"), std::string::npos) << image;
            }
            // Selecting by has keeps members whose value is null, and tostring prints them as the
            // text "null". The form used for images would drop them, and headers without a
            // recording would go unseen.
            const auto sounds =
                lines(run("jq -r '.. | objects | select(has(\"soundResource\")) | .soundResource | tostring' " +
                          q(page.string()))
                          .out);
            for (const auto& sound : sounds) {
                if (sound == "null") {
                    headerWithout = true;
                    continue;
                }
                headerWith = true;
                EXPECT_TRUE(std::regex_match(sound, plain)) << sound;
                EXPECT_TRUE(fs::exists(folder / ("sfx." + sound + ".mp3"))) << sound;
            }
        }
        // Equality of sets fails on a missing kind as well as on an unknown one.
        EXPECT_EQ(kinds, (std::set<std::string>{"Header", "TextContent", "ImageContent", "Hint"}));
        EXPECT_TRUE(headerWith);
        EXPECT_TRUE(headerWithout);
        EXPECT_TRUE(fs::exists(folder / "mfx.encyclopedia.mp3"));
        // The statistics points, one per line colour.
        const std::string statistics = readFile(dir / "screen" / "statistics" / "statistics.atlas");
        for (const char* point : {"point_olive", "point_orange", "point_brick_red", "point_slate"})
            EXPECT_NE(statistics.find(std::string("\ngfx/") + point + "\n"), std::string::npos) << point;
        fs::remove_all(dir);
    }
    EXPECT_EQ(pages, 36);
}

// Pairs a chart's point list, which it does not own, with the line colour expected there. The
// colour is packed as red, green, blue, alpha from the top byte down, the order in which the pixel
// is compared.
struct GraphPanePoints {
    const screens::statistics::GraphPane::PointList* points;
    uint32_t colour;
};

class GraphPixels : public ContentScreenTest {
protected:
    // The base goes first, as it prepares the host and database; the classes are registered before
    // a test makes the screen.
    void SetUp() override {
        ContentScreenTest::SetUp();
        screens::statistics::registerStatisticsClasses();
    }
};

// The four charts drawn for real: each point's centre, where the placement rule puts it,
// shows its difficulty's line colour.
TEST_F(GraphPixels, PointCentresShowTheirColourWhereThePlacementRulePutsThem) {
    // One row per difficulty, one column per game. All eight scores differ, so no two points share
    // a height.
    const int32_t scores[4][2] = {{1, 4}, {6, 9}, {2, 8}, {3, 7}};
    // The second game of a difficulty starts 60 seconds after the first, so the order in time
    // matches the index i used for the points below.
    for (int32_t d = 0; d < 4; ++d)
        for (int32_t i = 0; i < 2; ++i)
            storeGame(11, d + 1, 1711837800 + d * 600 + i * 60, u"correct_pos", std::to_string(scores[d][i]));
    auto screen = ruv::make<screens::statistics::StatisticsScreen>(loader::AssetsStorageType::INTERNAL);
    screen->setInitialState({{u"selected_game", u"11"}, {u"EASY", u"1"}, {u"MEDIUM", u"1"}, {u"HARD", u"1"}, {u"BONUS", u"1"}});
    ASSERT_TRUE(host->showVisible(screen, 3000));
    ASSERT_TRUE(stepped(u"event graph ready 3"));
    host->settle(5);
    auto* pane = screen->getGraphPane();
    ASSERT_NE(pane, nullptr);
    auto* g = ruv::backend::Ruv::graphics;
    const int32_t w = g->getBackBufferWidth(), h = g->getBackBufferHeight();
    // Back buffer pixels per logical unit, for instance 2 when the buffer is twice as wide. It is
    // taken from the width and used for both axes.
    const float scale = static_cast<float>(w) / static_cast<float>(g->getWidth());
    auto* gl = ruv::backend::Ruv::gl;
    // Cleared and drawn by hand, so that the picture read back comes from this one draw.
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
    screen->getStage()->draw();
    auto shot = ruv::data::ScreenUtils::getFrameBufferPixmap(0, 0, w, h);

    const GraphPanePoints charts[] = {{&pane->getEasyPoints(), 0x6b8e23ffu}, {&pane->getMediumPoints(), 0xffa500ffu},
                                      {&pane->getHardPoints(), 0xb22222ffu}, {&pane->getBonusPoints(), 0x708090ffu}};
    const float W = pane->getWidth(), H = pane->getHeight();
    for (int32_t d = 0; d < 4; ++d) {
        // Must hold before the points are indexed below.
        ASSERT_EQ(charts[d].points->size(), 2u);
        for (int32_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(std::to_string(d) + " " + std::to_string(i));
            const auto& point = (*charts[d].points)[static_cast<size_t>(i)];
            // The rule: x from 40 to W - 60 over the chart's points, y by the score
            // between the lowest (1) and highest (9) of all games.
            EXPECT_FLOAT_EQ(point->getX(), 40 + (W - 100) * static_cast<float>(i));
            // Score 6 gives (6 - 1) / 8 = 0.625 of the usable height; with H = 500 that is 40 +
            // 0.625 * 400 = 290. Score 1 sits at 40 and score 9 at H - 60.
            EXPECT_FLOAT_EQ(point->getY(), 40 + static_cast<float>(scores[d][i] - 1) / 8 * (H - 100));
            // Starts as the middle of a point 20 units wide and high, in its own coordinates. The
            // two calls below change it in place, first to stage and then to screen coordinates.
            ruv::math::Vector2 centre(10, 10);
            point->localToStageCoordinates(centre);
            screen->getStage()->stageToScreenCoordinates(centre);
            const int32_t px = static_cast<int32_t>(centre.x * scale);
            // Screen y runs down while the rows read from the frame buffer run up, hence the flip:
            // with h = 100, screen row 30 is pixmap row 69.
            const int32_t py = h - 1 - static_cast<int32_t>(centre.y * scale);
            ASSERT_TRUE(px >= 0 && px < w && py >= 0 && py < h) << px << "," << py;
            const uint32_t got = static_cast<uint32_t>(shot->getPixel(px, py));
            const uint32_t want = charts[d].colour;
            // Red, green and blue may each differ by 3 of 255, which leaves room for rounding in
            // the drawing. Alpha, the lowest byte, is not compared.
            for (int shift : {24, 16, 8})
                EXPECT_NEAR(static_cast<int>((got >> shift) & 255), static_cast<int>((want >> shift) & 255), 3)
                    << std::hex << got << " " << want;
        }
    }
    shot->dispose();
}

}  // namespace
}  // namespace velmoria::test::content::test_content_assets
