// The main menu in the product at the screen's real size: its scroll area lies between
// the profile box and the bottom bar at every shape (and follows a resize), a drag on the
// list survives a second finger and a resize made while it is held, the profile box and
// its list draw the profiles at every shape, and the logout question reads the bundle's
// words.
#include "tests/menu/main_menu_product.h"

namespace velmoria::menu_test::test_main_menu_product {
namespace {


TEST_F(MainMenuInProduct, TheScrollAreaFitsEveryShapeAndFollowsAResize) {
    ASSERT_NO_FATAL_FAILURE(loggedIn(TABLET));
    menu::MainMenu* m = openMainMenu();
    ASSERT_NE(m, nullptr);
    checkScrollArea(*m);
    for (const ScreenShape& shape : {WIDE, SMALL_43, PHONE_TALL, TABLET}) {
        SCOPED_TRACE(shape.name);
        events::resizeWindow(shape.width, shape.height);
        step(10);
        ASSERT_TRUE(m->isMenuOpen());
        checkScrollArea(*m);
    }
}


// A finger holds the list and moves it; a second finger lands and moves meanwhile, or
// the window changes its size under the held finger: the list follows the first finger
// alone, keeps its place in the new size and a tap on a row still chooses it.
TEST_F(MainMenuInProduct, ADragOnTheListSurvivesASecondFingerAndAResize) {
    ASSERT_NO_FATAL_FAILURE(loggedIn(TABLET));
    enum class Meanwhile { SecondFinger, Resize };
    struct Case {
        const char* what;
        Meanwhile meanwhile;
    } cases[] = {{"a second finger", Meanwhile::SecondFinger}, {"a resize", Meanwhile::Resize}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menu::MainMenu* m = openMainMenu();
        ASSERT_NE(m, nullptr);
        ASSERT_NO_FATAL_FAILURE(openGames(*m));
        dragListWhile(*m, *m->getScrollPane(), c.meanwhile == Meanwhile::Resize);
        checkScrollArea(*m);
        // A tap on a games row within reach still chooses it.
        ruv::scene2d::Actor* row = m->rowFor(GameMenuDefinition::SAFE);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(bringIntoList(*m->getScrollPane(), *row));
        ASSERT_TRUE(tapNamed(GameMenuDefinition::SAFE.name()));
        ASSERT_TRUE(arriveAtPageOf(framework::GameDefinition::SAFE)) << "the safe's page";
        change(office);
        ASSERT_TRUE(arriveAt(*office));
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
        events::resizeWindow(TABLET.width, TABLET.height);
        step(3);
    }
}

// The profile box draws the logged-in child (avatar, badge, name) at every shape: the
// frame read back over its bounds differs from the same frame drawn without it.
TEST_F(MainMenuInProduct, TheProfileBoxDrawsTheChildAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(loggedIn(TABLET));
    menu::MainMenu* m = openMainMenu();
    ASSERT_NE(m, nullptr);
    for (const ScreenShape& shape : {TABLET, WIDE, SMALL_43}) {
        SCOPED_TRACE(shape.name);
        events::resizeWindow(shape.width, shape.height);
        step(10);
        menu::UserSelectBox* box = m->getUserSelectBox();
        ASSERT_NE(box, nullptr);
        const auto b = stageBounds(*box);
        ASSERT_GT(b[2] - b[0], 100.0f) << "the box has a width";
        ASSERT_GT(b[3] - b[1], 40.0f) << "the box has a height";
        EXPECT_GT(shownShare(*box, {b[0], b[1], b[2], b[3]}), 0.25) << "a quarter of the box's pixels show it";
    }
}

// The open list of the profile box shows each other profile's avatar: the frame over an
// entry's avatar differs from the same frame drawn without the avatar.
TEST_F(MainMenuInProduct, TheProfileBoxsListShowsEveryAvatar) {
    ASSERT_NO_FATAL_FAILURE(startWith(ruv::data::Locale(u"cs", u"CZ"), TABLET, {u"Ema", u"Adam", u"Bara"}));
    ASSERT_TRUE(tapNamed(String(u"Ema"))) << "the profile's row at the login";
    ASSERT_TRUE(arriveAt(*office)) << "logged in, the office";
    menu::MainMenu* m = openMainMenu();
    ASSERT_NE(m, nullptr);
    menu::UserSelectBox* box = m->getUserSelectBox();
    ASSERT_NE(box, nullptr);
    tap(*box);
    ASSERT_TRUE(stepUntil([&] { return box->getScrollPane().hasParent() && !box->getScrollPane().hasActions(); }, 60))
        << "the list of profiles";
    step(5);
    auto& list = box->getList();
    int avatars = 0;
    for (int32_t i = 0; i < list.getItems().size; ++i) {
        auto* row = dynamic_cast<menu::UserMenuSelectBoxItemGroup*>(list.getItems().get(i).get());
        if (!row) continue;  // the new-profile entry
        SCOPED_TRACE(row->getVisibleName().toUtf8());
        ++avatars;
        ruv::ui::Image* avatar = row->getAvatar();
        ASSERT_NE(avatar, nullptr);
        // The row is drawn where the list puts it, in the coordinates of the list's parent.
        ruv::math::Vector2 a(row->getX() + avatar->getX(), row->getY() + avatar->getY());
        ruv::math::Vector2 z(a.x + avatar->getWidth(), a.y + avatar->getHeight());
        list.getParent()->localToStageCoordinates(a);
        list.getParent()->localToStageCoordinates(z);
        EXPECT_GT(shownShare(*avatar, {a.x, a.y, z.x, z.y}), 0.25) << "a quarter of the avatar's pixels show it";
    }
    EXPECT_EQ(avatars, 2) << "the two other profiles are listed";
}

// The logout row asks its question in the bundle's words of each language (a key was
// shown), and no label on the stage is a key.
TEST_F(MainMenuInProduct, TheLogoutQuestionReadsTheBundlesWords) {
    const std::pair<const char16_t*, const char16_t*> languages[] = {{u"cs", u"CZ"}, {u"sk", u"SK"}, {u"de", u"DE"}};
    for (const auto& [language, country] : languages) {
        SCOPED_TRACE(String(language).toUtf8());
        ASSERT_NO_FATAL_FAILURE(startWith(ruv::data::Locale(language, country), TABLET, {u"Ema"}));
        ASSERT_TRUE(tapNamed(String(u"Ema"))) << "the profile's row at the login";
        ASSERT_TRUE(arriveAt(*office)) << "logged in, the office";
        menu::MainMenu* m = openMainMenu();
        ASSERT_NE(m, nullptr);
        ruv::scene2d::Actor* logout = m->rowFor(MainMenuDefinition::LOGOUT);
        ASSERT_NE(logout, nullptr);
        ASSERT_TRUE(bringIntoList(*m->getScrollPane(), *logout));
        ASSERT_TRUE(tapNamed(MainMenuDefinition::LOGOUT.getTitle())) << "the logout row";
        const std::string question =
            loader::ApplicationTextManager::getInstance().getText(String(u"user_logout_message")).toUtf8();
        EXPECT_NE(question, "user_logout_message") << "the bundle has the question";
        EXPECT_TRUE(showsText(question)) << "the question shows: " << question;
        step(30);
        EXPECT_EQ(keysShown(), std::vector<std::string>{}) << "words, not their keys";
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace velmoria::menu_test::test_main_menu_product
