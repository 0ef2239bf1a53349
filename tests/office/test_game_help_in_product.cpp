// The page a game shows before it starts (its title, what to do, the button to go on),
// as a child meets it in the product at the screen's real shapes, in each language: the
// title stands inside the dialog's frame, clear of its top border (the frame's rows read
// back above the title's glyphs), for every game that has such a page.

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/velmoria/ScreenPreloader.h"
#include "product/ProductApplication.h"
#include "tests/support/ButtonSearch.h"
#include "engine/ui/Label.h"
#include "tests/office/product_stage.h"

#include <optional>

namespace test_game_help_in_product {
namespace {

using namespace velmoria;
using model::definitions::GameDifficulty;
using ruv::String;
using ruv::math::Vector2;
using velmoria::test::PRODUCT_SHAPES;

class GameHelpInProductTest : public test::ProductStageTest {
protected:
    // The first label under the actor that reads the text.
    static ruv::ui::Label* labelReading(ruv::scene2d::Actor& actor, const String& text) {
        if (auto* l = dynamic_cast<ruv::ui::Label*>(&actor); l && l->getText().toString() == text) return l;
        if (auto* g = dynamic_cast<ruv::scene2d::Group*>(&actor))
            for (int32_t i = 0; i < g->getChildren().size; ++i)
                if (auto* l = labelReading(*g->getChildren().get(i), text)) return l;
        return nullptr;
    }
};

TEST_F(GameHelpInProductTest, EveryGamesPageShowsItsTitleInsideTheFrame) {
    const char* languages[] = {"cs", "sk", "de"};
    for (size_t s = 0; s < std::size(PRODUCT_SHAPES); ++s) {
        const auto& shape = PRODUCT_SHAPES[s];
        SCOPED_TRACE(std::string(shape.name) + " " + languages[s]);
        ASSERT_NO_FATAL_FAILURE(boot(languages[s], shape.width, shape.height));
        const String title =
            loader::ApplicationTextManager::getInstance().getText(String(app::ScreenPreloader::TITLE_KEY));
        const ruv::Class& office = *ruv::Class::forName(framework::ScreenServices::INITIAL_SCREEN);
        int pages = 0;
        for (const framework::GameDefinition* game : framework::GameDefinition::getSortedGameDefinitionList()) {
            if (!game->getScreenClass()) continue;
            SCOPED_TRACE(game->name().toUtf8());
            model::db::UserDifficultySettingsDAO::saveSettingsForUser(*user->getId(), game->getGameNumber(),
                                                                      GameDifficulty::EASY.getDifficultyNumber());
            change(*game->getScreenClass());
            ruv::scene2d::Actor* button = nullptr;
            stepUntil([&] {
                button = named(String(app::ScreenPreloader::CLOSE_BUTTON_NAME));
                return button || settledOn(game->getScreenClass());
            }, 3000);
            if (button) {
                ++pages;
                ui::VelmoriaComponentDialog* dialog = nullptr;
                for (auto* a = button->getParent(); a && !dialog; a = a->getParent())
                    dialog = dynamic_cast<ui::VelmoriaComponentDialog*>(a);
                ASSERT_NE(dialog, nullptr);
                ASSERT_TRUE(stepUntil([&] { return !dialog->hasActions(); }, 300));
                step(4);
                ruv::ui::Label* label = labelReading(*dialog, title);
                ASSERT_NE(label, nullptr) << "the page's title";
                // The frame's top rim: the dark rows a column beside the title crosses
                // near the dialog's top edge. Below it the title's glyphs (dark
                // pixels across the title's width) must start after a gap of paper.
                const Frame f = frame();
                ruv::scene2d::Stage& stage = *dialog->getStage();
                auto viewOf = [&](ruv::scene2d::Actor& actor, float x, float y) {
                    Vector2 p(x, y);
                    actor.localToStageCoordinates(p);
                    stage.stageToScreenCoordinates(p);
                    return p;
                };
                auto dark = [&](float x, float y) {
                    const auto c = f.at(Vector2(x, y));
                    return (54 * c[0] + 183 * c[1] + 19 * c[2]) / 256 < 110;
                };
                const Vector2 edge = viewOf(*dialog, 0.15f * dialog->getWidth(), dialog->getHeight());
                // From above the dialog (the dimmer, dark too) down to the paper.
                float y = std::max(edge.y - 60, 0.0f);
                while (y < edge.y + 60 && !dark(edge.x, y)) y += 1;
                ASSERT_LT(y, edge.y + 60) << "the frame's rim";
                while (y < edge.y + 60 && dark(edge.x, y)) y += 1;
                const float rimBottom = y;
                const Vector2 labelTop = viewOf(*label, 0, label->getHeight());
                const Vector2 labelBottom = viewOf(*label, label->getWidth(), 0);
                std::optional<float> glyphTop;
                for (float row = rimBottom; row <= labelBottom.y && !glyphTop; row += 1)
                    for (float x = labelTop.x; x <= labelBottom.x && !glyphTop; x += 1)
                        if (dark(x, row)) glyphTop = row;
                ASSERT_TRUE(glyphTop) << "the title's glyphs below the rim (the title's box from view row " << labelTop.y
                                      << ", the rim down to " << rimBottom << ")";
                EXPECT_GE(*glyphTop, rimBottom + 3) << "the title touches the frame's top rim (the rim ends at view row "
                                                    << rimBottom << ", the glyphs start at " << *glyphTop << ")";
                ASSERT_TRUE(reachable(*button) || stepUntil([&] { return reachable(*button); }, 600));
                ASSERT_TRUE(stepUntil([&] {
                    auto* b = dynamic_cast<ui::StandardVelmoriaButton*>(named(String(app::ScreenPreloader::CLOSE_BUTTON_NAME)));
                    if (b && b->isEnabled() && reachable(*b)) tap(*b);
                    return settledOn(game->getScreenClass());
                }, 3000));
            }
            change(office);
            ASSERT_TRUE(stepUntil([&] {
                if (auto* q = named(String(product::EXIT_QUESTION_NAME)))
                    if (auto* yes = test::buttonLabelled(
                            *q, loader::ApplicationTextManager::getInstance().getText(String(u"system_yes"))))
                        if (reachable(*yes)) tap(*yes);
                return settledOn(&office);
            }, 3000)) << "back in the office";
        }
        EXPECT_GE(pages, 5) << "the games with a page before them";
        EXPECT_EQ(errors->taken(), std::vector<std::string>{});
        stop();
    }
}

}  // namespace
}  // namespace test_game_help_in_product
