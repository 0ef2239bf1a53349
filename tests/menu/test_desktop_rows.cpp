// The desktop's exit rows in the product: on the desktop platform the user menu at the
// login and the main menu list an exit row; a tap asks the exit question in the
// bundle's words, "no" keeps the child where it was, and "yes" ends the application
// (the call that ends the process is recorded here instead).
#include "tests/menu/main_menu_product.h"

#include "app/ui/dialog/DialogServices.h"
#include "engine/ui/VerticalGroup.h"
#include "tests/support/SettingsSwap.h"

namespace velmoria::menu_test::test_desktop_rows {
namespace {

// Runs the exit rows of both menus through one shared answer step. Each test swaps the exit call
// for a counter, starts the product as a desktop, taps the row and hands over to answerExit, then
// checks the counter and the state the child is left in. SetUp has to come before the start, and
// answerExit needs the question already asked and no exit counted yet.
class DesktopRows : public MainMenuInProduct {
protected:
    void SetUp() override {
        MainMenuInProduct::SetUp();
        // Set after the base SetUp and before a test starts the product; the SetUp at the end of
        // each shape's pass sets it again for the next start.
        applicationType = ruv::backend::Application::ApplicationType::Desktop;
    }
    // The exit question shows in the bundle's words; answered with the bundle's word
    // for yes or no.
    void answerExit(bool yes) {
        auto& texts = loader::ApplicationTextManager::getInstance();
        const std::string question = texts.getText(String(u"exit_app_message")).toUtf8();
        // A lookup that gave back the key would make the wait below look for the wrong words.
        ASSERT_NE(question, "exit_app_message");
        ASSERT_TRUE(showsText(question)) << "the exit question: " << question;
        step(30);
        EXPECT_EQ(keysShown(), std::vector<std::string>{}) << "words, not their keys";
        EXPECT_EQ(exits, 0) << "nothing ends before the answer";
        ASSERT_TRUE(tapLabelled(texts.getText(String(yes ? u"system_yes" : u"system_no")))) << (yes ? "yes" : "no");
        step(30);
        // Only "no" must return to the screen; after "yes" the test looks at the exit count alone.
        if (!yes) {
            EXPECT_FALSE(isShown(question)) << "the question has gone";
        }
    }
    int exits = 0;
};

TEST_F(DesktopRows, TheUserMenusExitRowAsksAndItsAnswersDoWhatTheySay) {
    // Declared outside the loop, so the counter stands in for the real exit through both shapes
    // and the restart between them.
    test::Swapped exit(ui::DialogServices::get().exitApplication, std::function<void()>([this] { ++exits; }));
    for (const ScreenShape& shape : {TABLET, WIDE}) {
        SCOPED_TRACE(shape.name);
        // The fixture object outlives the restart below, so the 1 left by the first shape's "yes"
        // would fail the second shape's check for 0.
        exits = 0;
        ASSERT_NO_FATAL_FAILURE(startWith(ruv::data::Locale(u"cs", u"CZ"), shape, profileNames(8)));
        ASSERT_EQ(&shell::VelmoriaSettings::getInstance()->getPlatform(), &shell::VelmoriaSettings::Platform::DESKTOP);
        menu::UserMenu* m = userMenu();
        ASSERT_NE(m, nullptr);
        // "No" goes first: the count stays 0, then "yes" makes it 1. The other way round,
        // answerExit would find 1 before the second answer.
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(yes ? "yes" : "no");
            ruv::scene2d::Actor* row = m->getList()->findActor(String(menu::UserMenu::EXIT_APP_BUTTON));
            ASSERT_NE(row, nullptr) << "the exit row";
            ASSERT_TRUE(bringIntoList(*m->getScrollPane(), *row));
            ASSERT_TRUE(tapNamed(String(menu::UserMenu::EXIT_APP_BUTTON))) << "the exit row";
            ASSERT_NO_FATAL_FAILURE(answerExit(yes));
            EXPECT_EQ(exits, yes ? 1 : 0);
            EXPECT_TRUE(m->isMenuOpen()) << "still the login";
            EXPECT_EQ(shell::VelmoriaSettings::getInstance()->getSelectedUser(), nullptr);
        }
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
        // A fresh product for the next shape. The last SetUp is matched by the TearDown the test
        // framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(DesktopRows, TheMainMenusExitRowAsksAndItsAnswersDoWhatTheySay) {
    test::Swapped exit(ui::DialogServices::get().exitApplication, std::function<void()>([this] { ++exits; }));
    for (const ScreenShape& shape : {TABLET, WIDE}) {
        SCOPED_TRACE(shape.name);
        exits = 0;
        ASSERT_NO_FATAL_FAILURE(loggedIn(shape));
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(yes ? "yes" : "no");
            // Opened anew for each answer, since the main menu closes after both, unlike the
            // login's user menu.
            menu::MainMenu* m = openMainMenu();
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->getRows()->getChildren().size, 9) << "the eight rows and exit";
            ruv::scene2d::Actor* row = m->rowFor(MainMenuDefinition::EXIT);
            ASSERT_NE(row, nullptr) << "the exit row";
            ASSERT_TRUE(bringIntoList(*m->getScrollPane(), *row));
            ASSERT_TRUE(tapNamed(MainMenuDefinition::EXIT.getTitle())) << "the exit row";
            ASSERT_NO_FATAL_FAILURE(answerExit(yes));
            EXPECT_EQ(exits, yes ? 1 : 0);
            EXPECT_TRUE(stepUntil([&] { return m->isMenuClose() && !m->hasActions(); }, 300)) << "the menu closed";
            EXPECT_TRUE(settledOn(office)) << "still on the office";
            EXPECT_NE(shell::VelmoriaSettings::getInstance()->getSelectedUser(), nullptr) << "still logged in";
        }
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace velmoria::menu_test::test_desktop_rows
