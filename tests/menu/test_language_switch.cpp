// Switching the language in the product, from both places that offer it: the login's
// user menu on a first start with no profile, and the main menu of a logged-in child.
// Each place chooses every language in turn (cs -> sk -> de -> cs) by a finger on the
// box and on the list's entry; the application reloads in that language, with new menus
// whose box shows it, and goes on running with no error line. The open list leaves the
// stage with its box: no part of it outlives the menus the reload drops.
#include "tests/menu/menus_product_support.h"


namespace velmoria::menu_test::test_language_switch {
namespace {

using LocaleDefinition = shell::VelmoriaSettings::LocaleDefinition;

class LanguageSwitch : public MenusInProduct {
protected:
    // The open menu's box chosen to that language by a finger; until the product has
    // reloaded with new menus in it.
    void choose(menu::AbstractMenu* (*panel)(), const LocaleDefinition& to) {
        SCOPED_TRACE(to.getDescriptionKey().toUtf8());
        menu::AbstractMenu* m = panel();
        ASSERT_NE(m, nullptr);
        auto* box = dynamic_cast<menu::LocaleSelectBox*>(m->getLocaleBox());
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(reachable(*box)) << "the language box on the view";
        tap(*box);
        ASSERT_TRUE(stepUntil([&] { return box->getScrollPane().hasParent() && !box->getScrollPane().hasActions(); }, 60))
            << "the list of languages";
        ruv::WeakRef<menu::MenuController> before(controller());
        ASSERT_TRUE(tapListEntry(*box, &to)) << "its entry on the view";
        ASSERT_TRUE(stepUntil([&] {
            menu::MenuController* now = controller();
            menu::AbstractMenu* again = panel();
            return app->isLoadingComplete() && now && now != before.lock().get() && again &&
                   (again->isMenuOpen() || again->isMenuClose()) && !again->hasActions();
        }, 3000)) << "reloaded with new menus";
        ASSERT_TRUE(running());
        EXPECT_EQ(shell::VelmoriaSettings::getInstance()->getLocaleDefinition(), &to);
        auto* shown = dynamic_cast<menu::LocaleSelectBox*>(panel()->getLocaleBox());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getSelected(), &to) << "the new box shows the language chosen";
        step(30);
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
    }
    static menu::AbstractMenu* loginMenu() { return userMenu(); }
    static menu::AbstractMenu* openedMainMenu() { return mainMenu(); }

    void openMainMenu() {
        menu::MainMenu* m = nullptr;
        ASSERT_TRUE(stepUntil([&] { return (m = mainMenu()) && m->isMenuClose() && !m->hasActions(); }, 900))
            << "the main menu peeks";
        ASSERT_NE(m->getSwitch(), nullptr);
        tap(*m->getSwitch());
        ASSERT_TRUE(stepUntil([&] { return m->isMenuOpen() && !m->hasActions(); }, 300)) << "the main menu opens";
    }
};

const LocaleDefinition* const ROUND[] = {&LocaleDefinition::sk_SK, &LocaleDefinition::de_DE, &LocaleDefinition::cs_CZ};

TEST_F(LanguageSwitch, FromTheLoginOnAFirstStartIntoEveryLanguage) {
    ASSERT_NO_FATAL_FAILURE(startWith(ruv::data::Locale(u"cs", u"CZ"), TABLET, {}));
    for (const LocaleDefinition* to : ROUND) ASSERT_NO_FATAL_FAILURE(choose(&loginMenu, *to));
}

TEST_F(LanguageSwitch, FromTheMainMenuIntoEveryLanguage) {
    ASSERT_NO_FATAL_FAILURE(startWith(ruv::data::Locale(u"cs", u"CZ"), TABLET, {u"Ema"}));
    ASSERT_TRUE(tapNamed(String(u"Ema"))) << "the profile's row at the login";
    ASSERT_TRUE(arriveAt(*office)) << "logged in, the office";
    for (const LocaleDefinition* to : ROUND) {
        ASSERT_NO_FATAL_FAILURE(openMainMenu());
        ASSERT_NO_FATAL_FAILURE(choose(&openedMainMenu, *to));
    }
}

}  // namespace
}  // namespace velmoria::menu_test::test_language_switch
