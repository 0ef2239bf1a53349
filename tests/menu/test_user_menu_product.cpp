// The login's user menu in the product at the screen's real size: with 8, 12 and 20
// profiles its list scrolls inside a container that the viewport holds (at every
// shape, and after a resize); every row (each profile, the new-profile and the download
// rows, the exit row on the desktop) is brought into it by a finger dragging the list
// and reached there, and a tap on the last profile logs it in. A drag on the list
// survives a second finger and a resize made while it is held. The download dialog's
// buttons and a failure's read the bundle's words in every language.
#include "tests/menu/menus_product_support.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"

namespace velmoria::menu_test::test_user_menu_product {
namespace {

using menu::UserMenu;

class UserMenuInProduct : public MenusInProduct {
protected:
    // The rows a child must reach, from the top.
    std::vector<String> rowNames(int profiles) {
        std::vector<String> out;
        for (const std::u16string& n : profileNames(profiles)) out.emplace_back(n);
        out.emplace_back(UserMenu::NEW_USER_BUTTON);
        out.emplace_back(UserMenu::DOWNLOAD_USER_BUTTON);
        if (&shell::VelmoriaSettings::getInstance()->getPlatform() == &shell::VelmoriaSettings::Platform::DESKTOP)
            out.emplace_back(UserMenu::EXIT_APP_BUTTON);
        return out;
    }
    // The list's container lies on the view, below the menu's top and above its bottom bar.
    void checkContainer(UserMenu& m) {
        ASSERT_NE(m.getContainer(), nullptr);
        const auto area = stageBounds(*m.getContainer());
        const auto bar = stageBounds(*m.getLocaleBox());
        EXPECT_GE(area[1], bar[3] - 0.5f) << "above the bottom bar";
        EXPECT_TRUE(visible(*applicationStage(), area[0] + 10, area[3] - 1)) << "its top on the view";
        EXPECT_TRUE(visible(*applicationStage(), area[0] + 10, area[1] + 1)) << "its bottom on the view";
        EXPECT_GT(area[3] - area[1], UserMenu::USER_ITEM_HEIGHT) << "room for a row";
    }
    // Every row dragged into the list and within a finger's reach there.
    void reachEveryRow(UserMenu& m, int profiles) {
        for (const String& name : rowNames(profiles)) {
            SCOPED_TRACE(name.toUtf8());
            ruv::scene2d::Actor* row = m.getList()->findActor(name);
            ASSERT_NE(row, nullptr);
            ASSERT_TRUE(bringIntoList(*m.getScrollPane(), *row)) << "dragged into the list";
            EXPECT_TRUE(reachable(*row)) << "within reach";
        }
    }
};

TEST_F(UserMenuInProduct, EveryRowIsDraggedIntoTheListAndTheLastProfileLogsIn) {
    struct Case {
        int profiles;
        ScreenShape shape;
    } cases[] = {{8, TABLET}, {12, WIDE}, {20, TABLET}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.profiles) + " profiles at " + c.shape.name);
        ASSERT_NO_FATAL_FAILURE(startWith(ruv::data::Locale(u"cs", u"CZ"), c.shape, profileNames(c.profiles)));
        UserMenu* m = userMenu();
        ASSERT_NE(m, nullptr);
        ASSERT_NO_FATAL_FAILURE(checkContainer(*m));
        ASSERT_NO_FATAL_FAILURE(reachEveryRow(*m, c.profiles));
        const String last(profileNames(c.profiles).back());
        ASSERT_TRUE(bringIntoList(*m->getScrollPane(), *m->getList()->findActor(last)));
        ASSERT_TRUE(tapNamed(last)) << "the last profile's row";
        ASSERT_TRUE(arriveAt(*office)) << "logged in";
        ASSERT_TRUE(shell::VelmoriaSettings::getInstance()->getSelectedUser());
        EXPECT_EQ(shell::VelmoriaSettings::getInstance()->getSelectedUser()->getName(), last);
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
        TearDown();
        SetUp();
    }
}

TEST_F(UserMenuInProduct, TheContainerFitsEveryShapeAndFollowsAResize) {
    ASSERT_NO_FATAL_FAILURE(startWith(ruv::data::Locale(u"cs", u"CZ"), TABLET, profileNames(12)));
    UserMenu* m = userMenu();
    ASSERT_NE(m, nullptr);
    for (const ScreenShape& shape : {WIDE, SMALL_43, PHONE_TALL, TABLET}) {
        SCOPED_TRACE(shape.name);
        events::resizeWindow(shape.width, shape.height);
        step(10);
        ASSERT_NO_FATAL_FAILURE(checkContainer(*m));
    }
    ASSERT_NO_FATAL_FAILURE(reachEveryRow(*m, 12));
}

// A finger holds the list and moves it; a second finger lands and moves meanwhile, or
// the window changes its size under the held finger: the list follows the first finger,
// the menu stays open and every row can still be reached.
TEST_F(UserMenuInProduct, ADragOnTheListSurvivesASecondFingerAndAResize) {
    ASSERT_NO_FATAL_FAILURE(startWith(ruv::data::Locale(u"cs", u"CZ"), TABLET, profileNames(12)));
    UserMenu* m = userMenu();
    ASSERT_NE(m, nullptr);
    for (bool resize : {false, true}) {
        SCOPED_TRACE(resize ? "a resize" : "a second finger");
        dragListWhile(*m, *m->getScrollPane(), resize);
        ASSERT_NO_FATAL_FAILURE(checkContainer(*m));
        ASSERT_NO_FATAL_FAILURE(reachEveryRow(*m, 12));
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
    }
}

// The download dialog and the failure after a wrong identifier, in each language: every
// label shown is a text of that language's bundle, none a key.
TEST_F(UserMenuInProduct, TheDownloadDialogsShowTheBundlesWords) {
    for (const char16_t* language : {u"cs", u"sk", u"de"}) {
        const String lang(language);
        SCOPED_TRACE(lang.toUtf8());
        const String country = lang == String(u"cs") ? String(u"CZ") : lang == String(u"sk") ? String(u"SK") : String(u"DE");
        ASSERT_NO_FATAL_FAILURE(startWith(ruv::data::Locale(lang, country), TABLET, {}));
        auto& texts = loader::ApplicationTextManager::getInstance();
        ASSERT_TRUE(tapNamed(String(UserMenu::DOWNLOAD_USER_BUTTON))) << "the download row";
        ASSERT_TRUE(stepUntil([&] { return userMenu()->getSyncDialog() != nullptr; }, 120)) << "the download dialog";
        step(30);
        std::vector<std::string> shown;
        tour::shownTexts(*applicationStage()->getRoot(), shown);
        for (const char16_t* key : {u"system_confirm", u"system_decline"}) {
            const std::string word = texts.getText(String(key)).toUtf8();
            EXPECT_NE(std::find(shown.begin(), shown.end(), word), shown.end()) << "the button reads " << word;
        }
        EXPECT_EQ(keysShown(), std::vector<std::string>{}) << "words, not their keys";
        // An identifier as a scan puts it in (its widest digits) stays inside its field:
        // nothing right of the field's border changes when the field is hidden.
        ui::UserUuidSyncDialogComponent* entry = userMenu()->getSyncEntry();
        ASSERT_NE(entry, nullptr);
        auto& field = entry->getTextField();
        field.setText(String(u"dddddddd-dddd-dddd-dddd-dddddddddddd"));
        step(2);
        const auto f = stageBounds(field);
        EXPECT_EQ(shownShare(field, {f[2] + 6, f[1], f[2] + 120, f[3]}), 0.0) << "no text right of the field";
        EXPECT_GT(shownShare(field, {f[0], f[1], f[2], f[3]}), 0.05) << "the text within the field";
        field.setText(String());
        step(2);
        // A wrong identifier: the failure with decline and retry; retry reopens the entry.
        ASSERT_TRUE(tapLabelled(texts.getText(String(u"system_confirm")))) << "confirm";
        ASSERT_TRUE(stepUntil([&] { return test::buttonLabelled(*applicationStage()->getRoot(),
                                                          texts.getText(String(u"system_retry"))) != nullptr; }, 120))
            << "the failure dialog";
        step(30);
        shown.clear();
        tour::shownTexts(*applicationStage()->getRoot(), shown);
        const std::string reason = texts.getText(String(u"sync_request_wrong_id")).toUtf8();
        EXPECT_NE(std::find(shown.begin(), shown.end(), reason), shown.end()) << "the reason";
        EXPECT_EQ(keysShown(), std::vector<std::string>{}) << "words, not their keys";
        ASSERT_TRUE(tapLabelled(texts.getText(String(u"system_retry")))) << "retry";
        ASSERT_TRUE(stepUntil([&] { return userMenu()->getSyncDialog() != nullptr; }, 120)) << "the entry again";
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace velmoria::menu_test::test_user_menu_product
