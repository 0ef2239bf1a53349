// The main menu's games list in the product at the screen's real size: every games row
// is brought into the list by a finger dragging it and opens its own game page, with no
// error line (the rows named a screen registered under no name).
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
        // The next page opens from the office (a change to the screen shown is dropped).
        change(office);
        ASSERT_TRUE(arriveAt(*office));
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace velmoria::menu_test::test_main_menu_games
