// The main menu's games list in the product at the screen's real size: every games row
// is brought into the list by a finger dragging it and opens its own game page, with no
// error line (the rows named a screen registered under no name). From a game's page
// another game's row opens that game's page; its own row leaves the page as it is.
#include "tests/menu/main_menu_product.h"

namespace velmoria::menu_test::test_main_menu_games {
namespace {

TEST_F(MainMenuInProduct, EveryGamesRowIsDraggedIntoTheListAndOpensItsPage) {
    ASSERT_NO_FATAL_FAILURE(loggedIn(TABLET));
    for (const GameMenuDefinition* game : GameMenuDefinition::getSortedGameMenuDefinitionList()) {
        SCOPED_TRACE(game->name().toUtf8());
        menu::MainMenu* m = openMainMenu();
        ASSERT_NE(m, nullptr) << "the main menu opens";
        ASSERT_NO_FATAL_FAILURE(openGames(*m));
        ruv::scene2d::Actor* row = m->rowFor(*game);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(bringIntoList(*m->getScrollPane(), *row)) << "dragged into the list";
        ASSERT_TRUE(tapNamed(game->name())) << "the row within reach";
        ASSERT_TRUE(arriveAtPageOf(game->getGameDefinition())) << "its game page";
        // Each row is tried from the office.
        change(office);
        ASSERT_TRUE(arriveAt(*office));
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
    }
}

TEST_F(MainMenuInProduct, FromAGamesPageAnotherGamesRowOpensThatPage) {
    ASSERT_NO_FATAL_FAILURE(loggedIn(TABLET));
    const auto& games = GameMenuDefinition::getSortedGameMenuDefinitionList();
    ASSERT_GE(games.size(), 3u);
    auto choose = [&](const GameMenuDefinition& game) {
        menu::MainMenu* m = openMainMenu();
        ASSERT_NE(m, nullptr) << "the main menu opens";
        ASSERT_NO_FATAL_FAILURE(openGames(*m));
        ruv::scene2d::Actor* row = m->rowFor(game);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(bringIntoList(*m->getScrollPane(), *row)) << "dragged into the list";
        ASSERT_TRUE(tapNamed(game.name())) << "the row within reach";
    };
    const struct {
        const char* what;
        const GameMenuDefinition* game;
    } cases[] = {
        {"the first game from the office", games[0]},
        {"the second from the first's page", games[1]},
        {"the third from the second's page", games[2]},
        {"the first again from the third's page", games[0]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(choose(*c.game));
        ASSERT_TRUE(arriveAtPageOf(c.game->getGameDefinition())) << "its game page";
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
    }
    // The page's own row: the page stays, not built again.
    auto* shown = current<screens::gamemenu::GamePageScreen>();
    ASSERT_NO_FATAL_FAILURE(choose(*games[0]));
    step(120);
    EXPECT_EQ(current<screens::gamemenu::GamePageScreen>(), shown) << "the same page";
    EXPECT_FALSE(app->isTransitionRunning());
    EXPECT_EQ(errors->take(), std::vector<std::string>{});
}

}  // namespace
}  // namespace velmoria::menu_test::test_main_menu_games
