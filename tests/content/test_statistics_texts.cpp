// The statistics screen on the product's real screen at 4:3 and 16:9, in each language with
// its own bundle's texts and the real fonts: every game's name lies on the card file's paper
// and reads at no less than 80 % of its size, in bold too when its row is selected; the labels beside the style switch keep clear of the difficulty discs and of each other,
// and the "more" arrows stand over no row.
#include "app/model/definitions/GameDifficulty.h"
#include "app/screens/screen/statistics/StatisticsModule.h"
#include "app/screens/screen/statistics/StatisticsScreen.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/widgets/Switch.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/HorizontalGroup.h"
#include "engine/ui/Image.h"
#include "platform/app/Events.h"
#include "tests/content/content_screen_support.h"
#include "tests/support/FramePicture.h"
#include "tests/support/StageBox.h"
#include "tests/support/GamePackHost.h"

#include <fstream>
#include <map>
#include <sstream>

namespace velmoria::test::content::test_statistics_texts {
namespace {

using model::definitions::GameDifficulty;
using ruv::Ref;
using ruv::String;
using screens::statistics::StatisticsScreen;
using LD = shell::VelmoriaSettings::LocaleDefinition;

using Box = StageBox;
// The share of its font's size a game's name is drawn at, at the least.
constexpr float MIN_NAME_SHARE = 0.8f;
Box stageBox(ruv::scene2d::Actor& a) { return stageBoxOf(a); }
// What a label draws: its text's measured size at its font's scale, from its own corner.
Box textBox(ui::VelmoriaLabel& label) { return stageBoxOf(label, label.getPrefWidth(), label.getPrefHeight()); }

// The application's texts of one language, read from the generated bundle.
class BundleServices : public RecordingScreenServices {
public:
    explicit BundleServices(const std::string& language) {
        std::ifstream in(std::filesystem::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle/text/application" /
                         ("application_" + language + ".properties"));
        std::string line;
        while (std::getline(in, line)) {
            const auto eq = line.find('=');
            if (eq == std::string::npos || line.empty() || line[0] == '#') continue;
            texts[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    String applicationText(const String& key) override {
        auto it = texts.find(key.toUtf8());
        return it == texts.end() ? key : String::fromUtf8(it->second.c_str());
    }
    std::map<std::string, std::string> texts;
};

class StatisticsTexts : public ContentScreenTest {
protected:
    void SetUp() override {
        ScreenHost::request({.device = realScreen()});
        ContentScreenTest::SetUp();
        screens::statistics::registerStatisticsClasses();
    }
    void TearDown() override {
        framework::ScreenServices::set(Ref<framework::ScreenServices>(&host->services()));
        shell::VelmoriaSettings::getInstance()->setLocale(LD::cs_CZ);
        platform::app::events::resizeWindow(1024, 768);
        ContentScreenTest::TearDown();
    }
};

// Before: in Slovak "Prenasledovanie" and in German "Das dunkle Haus" ran 30-50 units past the
// paper, "Priemer dňa" and "Tagesdurchschnitt" under the first disc, and ">>>" over the last row.
// Then, drawn smaller to fit the paper's width, "Prenasledovanie" read at 55 % of its size and
// "Das dunkle Haus" at 54 % (most German names under 70 %).
TEST_F(StatisticsTexts, EachLanguagesLongestTextsFitAtEveryShape) {
    struct Language {
        const char* code;
        const LD* locale;
    } languages[] = {{"cs", &LD::cs_CZ}, {"sk", &LD::sk_SK}, {"de", &LD::de_DE}};
    struct Shape {
        const char* name;
        int32_t width, height;
    } shapes[] = {{"4:3", 1024, 768}, {"16:9", 1280, 720}};
    for (const Language& language : languages) {
        shell::VelmoriaSettings::getInstance()->setLocale(*language.locale);
        auto services = ruv::make<BundleServices>(language.code);
        ASSERT_FALSE(services->texts.empty()) << language.code;
        framework::ScreenServices::set(services);
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(std::string(language.code) + " " + shape.name);
            platform::app::events::resizeWindow(shape.width, shape.height);
            host->settle(2);
            auto screen = ruv::make<StatisticsScreen>(loader::AssetsStorageType::INTERNAL);
            ASSERT_TRUE(host->showVisible(screen, 3000));
            host->settle(3);
            auto& stage = *screen->getStage();
            velmoria::test::writeFramePicture(velmoria::test::drawStageFrame(host->harness(), stage),
                                              std::string("statistics_") + language.code + "_" + shape.name);
            // The rows' names: their bundle's words, on the paper, within the rows' area.
            const Box paper = stageBox(*screen->getBlockImage());
            const Box area = stageBox(*screen->getBookmarkArea());
            std::vector<Box> rows;
            auto& bookmarks = screen->getBookmarksGroup()->getChildren();
            EXPECT_EQ(bookmarks.size, 13);
            auto nameOf = [&](int32_t row) -> ui::VelmoriaLabel* {
                auto* bookmark = dynamic_cast<ruv::scene2d::Group*>(bookmarks.get(row).get());
                if (!bookmark) return nullptr;
                ui::VelmoriaLabel* label = nullptr;
                auto& parts = bookmark->getChildren();
                for (int32_t k = 0; k < parts.size; ++k)
                    if (auto* l = dynamic_cast<ui::VelmoriaLabel*>(parts.get(k).get())) label = l;
                return label;
            };
            // Read at no less than 80 % of its font's size (visible or not: the arrows bring
            // every row in), against a label of the same text and style left at its size.
            auto expectReadable = [&](ui::VelmoriaLabel& label, const char* as) {
                const ui::VelmoriaLabel full(label.getText().toString(), label.getVelmoriaLabelStyle());
                const float share = label.getScale() / full.getScale();
                EXPECT_GE(share, MIN_NAME_SHARE) << label.getText().toString().toUtf8() << " " << as << " drawn at "
                                                 << share * 100 << " % of its size";
            };
            for (int32_t i = 0; i < bookmarks.size; ++i) {
                ui::VelmoriaLabel* label = nameOf(i);
                ASSERT_NE(label, nullptr);
                auto* bookmark = label->getParent();
                EXPECT_EQ(label->getText().toString().toUtf8().find('_'), std::string::npos)
                    << "a text key: " << label->getText().toString().toUtf8();
                expectReadable(*label, "as shown");
                if (!bookmark->isVisible()) continue;
                const Box name = textBox(*label);
                rows.push_back(name);
                EXPECT_TRUE(name.inside(paper)) << label->getText().toString().toUtf8() << " " << name.text() << " on the paper "
                                                << paper.text();
                EXPECT_LE(name.right, area.right + 0.5f) << label->getText().toString().toUtf8() << " " << name.text();
            }
            EXPECT_GE(rows.size(), 8u);
            // A row tapped is selected and its name turns bold (wider): still readable, on the paper.
            for (int32_t i = 0; i < bookmarks.size; ++i) {
                ui::VelmoriaLabel* label = nameOf(i);
                if (!label || !label->getParent()->isVisible()) continue;
                ruv::math::Vector2 at(label->getWidth() / 2, label->getHeight() / 2);
                label->localToStageCoordinates(at);
                stage.stageToScreenCoordinates(at);
                stage.touchDown(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, 0);
                stage.touchUp(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, 0);
                host->settle(1);
                EXPECT_EQ(&label->getVelmoriaLabelStyle().getFontType(), &loader::ApplicationFontManager::FontType::BOLD_16)
                    << label->getText().toString().toUtf8() << " selected";
                expectReadable(*label, "selected");
                EXPECT_TRUE(textBox(*label).inside(paper)) << label->getText().toString().toUtf8() << " selected "
                                                           << textBox(*label).text() << " on the paper " << paper.text();
            }
            // The arrows under the rows, on the paper.
            const Box arrows = textBox(*screen->getThreeArrows());
            EXPECT_TRUE(arrows.inside(paper)) << ">>> " << arrows.text() << " on the paper " << paper.text();
            for (const Box& row : rows) EXPECT_FALSE(arrows.meets(row)) << ">>> " << arrows.text() << " over " << row.text();
            // The switch's labels: apart from each other, the switch and every disc.
            const Box games = textBox(*screen->getGamesLabel()), average = textBox(*screen->getAverageLabel());
            const Box knob = stageBox(*screen->getSwitch());
            EXPECT_FALSE(games.meets(average)) << games.text() << " / " << average.text();
            EXPECT_FALSE(average.meets(knob)) << average.text() << " / the switch " << knob.text();
            for (const GameDifficulty* d : GameDifficulty::getVisibleGameDifficultyList()) {
                const Box disc = stageBox(*screen->getDifficultyButton(*d));
                for (const auto& [what, box] : {std::pair{"games", games}, {"average", average}})
                    EXPECT_FALSE(box.meets(disc)) << what << " " << box.text() << " under the disc of "
                                                  << d->name().toUtf8() << " " << disc.text();
            }
            host->dispose();
            host->settle(3);
        }
    }
}

}  // namespace
}  // namespace velmoria::test::content::test_statistics_texts
