// The login's user menu in the product at the screen's real size: with 8, 12 and 20
// profiles its list scrolls inside a container that the viewport holds (at every
// shape, and after a resize); every row (each profile, the new-profile and the download
// rows, the exit row on the desktop) is brought into it by a finger dragging the list
// and reached there, and a tap on the last profile logs it in. A drag on the list
// survives a second finger and a resize made while it is held. The longest name the
// form takes is drawn wholly in its row, before the bin.
#include "tests/menu/menus_product_support.h"

#include "app/menu/menu/user/UserMenuRows.h"
#include "app/ui/widgets/VelmoriaLabel.h"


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

TEST_F(UserMenuInProduct, TheLongestNameLiesWhollyInItsRowBeforeTheBin) {
    for (const ScreenShape& shape : {TABLET, WIDE, SMALL_43}) {
        SCOPED_TRACE(shape.name);
        ASSERT_NO_FATAL_FAILURE(startWith(ruv::data::Locale(u"de", u"DE"), shape, {u"Bartholomeusina", u"Ema"}));
        UserMenu* m = userMenu();
        ASSERT_NE(m, nullptr);
        auto* row = dynamic_cast<menu::LoginUserMenuSelectBoxItemGroup*>(m->getList()->findActor(String(u"Bartholomeusina")));
        ASSERT_NE(row, nullptr);
        ui::VelmoriaLabel& label = *row->getLabel();
        // The shown name is the row's (the rule's cut, "Bartholomeusi…"), not a shorter one.
        EXPECT_EQ(label.getText().toString(), row->getVisibleName());
        EXPECT_TRUE(row->getVisibleName().startsWith(String(u"Bartholomeus"))) << row->getVisibleName().toUtf8();
        const auto text = stageBounds(label);
        const float drawn = text[0] + label.getPrefWidth();
        EXPECT_LE(drawn, text[2] + 0.5f) << "the name is wider than its label";
        EXPECT_LE(drawn, stageBounds(*row->getBin())[0]) << "the name runs under the bin";
        EXPECT_LE(drawn, stageBounds(*row)[2]) << "the name runs out of the row";
        EXPECT_GT(label.getScale(), 0.7f * 20 / 32) << "drawn smaller, but readable";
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


}  // namespace
}  // namespace velmoria::menu_test::test_user_menu_product
