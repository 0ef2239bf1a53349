// The game pages as a child meets them in the product at the screen's real shapes: the
// progress bar shows as much fill as its text says (the frame read back at no progress
// and after finished games), and the difficulties' names read against what lies behind
// them on every game's page (the contrast ratio of the glyphs' colour to the
// background's, from the pixels the label adds).

#include "app/framework/table/GameDefinition.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/ranks/UserRankManager.h"
#include "app/screens/screen/gamemenu/gamepages/GamePageGroup.h"
#include "app/screens/screen/gamemenu/gamepages/GamePageScreen.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "tests/office/product_stage.h"

#include <algorithm>

namespace test_game_page_in_product {
namespace {

using namespace velmoria;
using screens::gamemenu::GamePageGroup;
using screens::gamemenu::GamePageScreen;
using ruv::String;
using ruv::math::Vector2;
using velmoria::test::PRODUCT_SHAPES;

class GamePageInProductTest : public test::ProductStageTest {
protected:
    // The game's page, opened from the office (a page does not open over a page).
    GamePageScreen* openPage(const framework::GameDefinition& game) {
        const ruv::Class& office = *ruv::Class::forName(framework::ScreenServices::INITIAL_SCREEN);
        if (!settledOn(&office)) {
            change(office);
            if (!settle(office)) return nullptr;
        }
        auto* page = open<GamePageScreen>({ruv::Ref<ruv::Object>(const_cast<framework::GameDefinition*>(&game))});
        if (!page || !stepUntil([&] { return page->getPageGroup() && coverOfScreen() == nullptr; }, 600)) return nullptr;
        step(30);
        return page;
    }
    static GamePageGroup& group() { return *current<GamePageScreen>()->getPageGroup(); }
    static ruv::scene2d::Actor& bar() { return *group().findActor(String(GamePageGroup::PROGRESS_BAR_NAME)); }

    // The pixels of the bar's middle row, one per stage unit along it.
    std::vector<std::array<int, 3>> barRow() {
        const Frame f = frame();
        std::vector<std::array<int, 3>> row;
        for (float x = 0; x < bar().getWidth(); x += 1) row.push_back(f.at(bar(), x, bar().getHeight() / 2));
        return row;
    }
    static bool differ(const std::array<int, 3>& a, const std::array<int, 3>& b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 40;
    }

    // The contrast of what each label adds to the frame against what lies behind it:
    // the glyphs' colour is that of the pixels the label changes most, the background
    // that of the same place with the labels hidden.
    std::vector<double> labelContrasts(const std::vector<ruv::scene2d::Actor*>& labels) {
        const Frame with = frame();
        for (auto* label : labels) label->setVisible(false);
        step(2);
        const Frame without = frame();
        for (auto* label : labels) label->setVisible(true);
        step(2);
        std::vector<double> out;
        for (auto* label : labels) {
            struct Pixel {
                int change;
                std::array<int, 3> glyph, behind;
            };
            std::vector<Pixel> pixels;
            for (float y = 0; y < label->getHeight(); y += 1)
                for (float x = 0; x < label->getWidth(); x += 1) {
                    const auto a = with.at(*label, x, y), b = without.at(*label, x, y);
                    pixels.push_back({std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]), a, b});
                }
            std::sort(pixels.begin(), pixels.end(), [](const Pixel& a, const Pixel& b) { return a.change > b.change; });
            // The glyphs' cores: the tenth of the changed pixels that changed most.
            const size_t changed =
                size_t(std::count_if(pixels.begin(), pixels.end(), [](const Pixel& p) { return p.change > 12; }));
            if (changed == 0) {
                out.push_back(1);
                continue;
            }
            const size_t cores = std::max<size_t>(1, changed / 10);
            std::array<double, 3> glyph{}, behind{};
            for (size_t i = 0; i < cores; ++i)
                for (size_t c = 0; c < 3; ++c) glyph[c] += pixels[i].glyph[c] / double(cores);
            for (const Pixel& p : pixels)
                for (size_t c = 0; c < 3; ++c) behind[c] += p.behind[c] / double(pixels.size());
            auto rounded = [](const std::array<double, 3>& v) {
                return std::array<int, 3>{int(v[0] + 0.5), int(v[1] + 0.5), int(v[2] + 0.5)};
            };
            out.push_back(contrast(rounded(glyph), rounded(behind)));
        }
        return out;
    }

    // At no progress the bar shows no fill; after finished games the fill covers the share
    // its text gives ("done/step"), within the frame's rims.
    void progressBarFills() {
        SCOPED_TRACE("the progress bar");
        const auto& game = framework::GameDefinition::NIGHT_WATCH;
        // The ranks are reckoned as a finished game's result leaves them.
        auto* ranks = ranks::UserRankManager::getInstance();
        ASSERT_NE(ranks, nullptr);
        ranks->refreshUserRank(*user);
        ASSERT_NE(openPage(game), nullptr);
        const std::string none = group().getProgressLabel()->getText().toString().toUtf8();
        ASSERT_EQ(none.substr(0, 2), "0/") << none;
        ASSERT_NE(none, "0/0") << "a step to go";
        const auto empty = barRow();
        test::storeFinishedGame(user, game.getModelGameDefinition(), model::definitions::GameDifficulty::EASY,
                                1700000000000, model::definitions::GameResultDefinition::TWO_STAR);
        ranks->refreshUserRank(*user);
        ASSERT_NE(openPage(game), nullptr);
        const std::string text = group().getProgressLabel()->getText().toString().toUtf8();
        const size_t slash = text.find('/');
        ASSERT_NE(slash, std::string::npos) << text;
        const double done = std::stod(text.substr(0, slash)), stepXP = std::stod(text.substr(slash + 1));
        ASSERT_GT(done, 0) << "finished games count: " << text;
        ASSERT_LT(done, stepXP) << "the step is not complete: " << text;
        const auto filled = barRow();
        size_t changed = 0;
        for (size_t x = 0; x < filled.size(); ++x) changed += differ(filled[x], empty[x]);
        const double share = double(changed) / double(filled.size());
        EXPECT_NEAR(share, done / stepXP, 0.08) << text << ": the bar's fill shows " << share;
    }

    // Every difficulty's name on every game's page, the locked bonus's grey among them,
    // reads at a contrast of 4.5:1 or more: every page at the first shape (1024 x 768), a
    // third of them at each other shape (where the page's background lies otherwise under
    // the names).
    void difficultyNamesRead(size_t shape) {
        const auto& games = framework::GameDefinition::getSortedGameDefinitionList();
        for (size_t g = 0; g < games.size(); ++g) {
            if (shape > 0 && g % 3 != shape) continue;
            const framework::GameDefinition* game = games[g];
            SCOPED_TRACE(game->name().toUtf8());
            ASSERT_NE(openPage(*game), nullptr);
            std::vector<ruv::scene2d::Actor*> labels;
            for (int32_t i = 0; i < group().getChildren().size; ++i)
                if (auto* l = dynamic_cast<ui::VelmoriaLabel*>(group().getChildren().get(i).get());
                    l && l != group().getProgressLabel() && l->isVisible())
                    labels.push_back(l);
            ASSERT_GE(labels.size(), 4u) << "the four difficulties' names";
            EXPECT_NE(std::find(labels.begin(), labels.end(), group().getBonusLabel()), labels.end());
            const std::vector<double> ratios = labelContrasts(labels);
            for (size_t i = 0; i < labels.size(); ++i)
                EXPECT_GE(ratios[i], 4.5) << dynamic_cast<ui::VelmoriaLabel*>(labels[i])->getText().toString().toUtf8();
        }
    }
};

// One launch a shape serves both: the names are read before any game is finished, the
// bar then at no progress and after finished games.
TEST_F(GamePageInProductTest, EveryDifficultysNameReadsAndTheProgressBarFillsAsFarAsItsTextSays) {
    const char* languages[] = {"cs", "sk", "de"};
    for (size_t s = 0; s < std::size(PRODUCT_SHAPES); ++s) {
        const auto& shape = PRODUCT_SHAPES[s];
        SCOPED_TRACE(shape.name);
        ASSERT_NO_FATAL_FAILURE(boot(languages[s], shape.width, shape.height));
        ASSERT_NO_FATAL_FAILURE(difficultyNamesRead(s));
        ASSERT_NO_FATAL_FAILURE(progressBarFills());
        EXPECT_EQ(errors->taken(), std::vector<std::string>{});
        stop();
    }
}

}  // namespace
}  // namespace test_game_page_in_product
