#pragma once
// The main menu in the product: a child logged in at a shape, the menu opened by its
// switch, the games list opened, a game's page arrived at, and the checks of the menu's
// scroll area and of what a part of the frame shows.
#include "tests/menu/menus_product_support.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/menu/menu/main/UserSelectBox.h"
#include "app/menu/menu/user/UserMenuRows.h"
#include "app/screens/screen/gamemenu/gamepages/GamePageScreen.h"
#include "engine/ui/ScrollPane.h"

namespace velmoria::menu_test {

using menu::GameMenuDefinition;
using menu::MainMenuDefinition;

class MainMenuInProduct : public MenusInProduct {
protected:
    void loggedIn(const ScreenShape& shape) {
        ASSERT_NO_FATAL_FAILURE(startWith(ruv::data::Locale(u"cs", u"CZ"), shape, {u"Ema"}));
        ASSERT_TRUE(tapNamed(String(u"Ema"))) << "the profile's row at the login";
        ASSERT_TRUE(arriveAt(*office)) << "logged in, the office";
    }
    menu::MainMenu* openMainMenu() {
        menu::MainMenu* m = nullptr;
        if (!stepUntil([&] { return (m = mainMenu()) && m->isMenuClose() && !m->hasActions(); }, 900)) return nullptr;
        tap(*m->getSwitch());
        return stepUntil([&] { return m->isMenuOpen() && !m->hasActions(); }, 300) ? m : nullptr;
    }
    void openGames(menu::MainMenu& m) {
        if (m.isSubmenuShown(MainMenuDefinition::GAMES)) return;
        ASSERT_TRUE(tapNamed(MainMenuDefinition::GAMES.getTitle())) << "the games row";
        ASSERT_TRUE(stepUntil([&] { return m.isSubmenuShown(MainMenuDefinition::GAMES); }, 120)) << "the games list";
        step(5);
    }
    // The page of that game shown, its change of screen over.
    bool arriveAtPageOf(const framework::GameDefinition& game) {
        return stepUntil([&] {
            auto* page = current<screens::gamemenu::GamePageScreen>();
            return page && &page->getGameDefinition() == &game && !app->isTransitionRunning();
        }, 3000);
    }
    // The scroll area lies below the profile box, above the bottom bar and on the view.
    void checkScrollArea(menu::MainMenu& m) {
        const auto area = stageBounds(*m.getScrollPaneContainer());
        const auto box = stageBounds(*m.getUserSelectBox());
        const auto bar = stageBounds(*m.getLocaleBox());
        EXPECT_GE(area[1], bar[3] - 0.5f) << "above the bottom bar";
        EXPECT_LE(area[3], box[1] + 0.5f) << "below the profile box";
        EXPECT_GT(area[3] - area[1], 200.0f) << "the scroll area takes the room there is";
        ruv::math::Vector2 top(area[0] + 10, area[3] - 1), bottom(area[0] + 10, area[1] + 1);
        EXPECT_TRUE(visible(*applicationStage(), top.x, top.y));
        EXPECT_TRUE(visible(*applicationStage(), bottom.x, bottom.y));
    }
};

}  // namespace velmoria::menu_test
