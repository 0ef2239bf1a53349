// The user menu on the headless host: its rows for an empty and a filled user table,
// a tap on a row logs that profile in and hides the menu, a press on the bin only asks
// the delete question (and yes wipes the profile and rebuilds the list), the download
// dialog's wrong identifier and its prefilled retry, and identifiers assigned on a
// bus thread reaching the listed profiles on the main thread.
#include "tests/menu/menu_test_support.h"

#include "app/menu/menu/user/UserMenu.h"
#include "app/menu/menu/user/UserMenuRows.h"
#include "app/model/db/UserDAO.h"
#include "app/model/sync/SyncWork.h"

#include <thread>

namespace velmoria::menu_test::test_user_menu {
namespace {

using menu::UserMenu;

struct UserMenuFixture {
    test::ScreenHost& host = test::ScreenHost::get();
    Ref<ruv::scene2d::Stage> stage;
    Ref<UserMenu> menu;
    std::vector<String> deleteQuestions;
    std::function<void()> deleteYes;
    std::vector<String> identifierPrefills;
    std::function<void(const String&)> confirm;
    std::function<void()> decline;
    std::vector<String> failures;
    std::function<void()> retry;

    explicit UserMenuFixture(std::vector<const char16_t*> names) {
        MenuLookFixture::get().install();
        loadFontsAndTextures();
        host.openDatabase();
        shell::VelmoriaSettings::getInstance()->changeUser(nullptr);
        for (const char16_t* n : names)
            model::db::UserDAO::createUser(String(n), 9, &model::definitions::GenderDefinition::FEMALE, String(u"0"),
                                           String(u""));
        UserMenu::Dialogs d;
        d.askDelete = [this](const String& q, std::function<void()> yes) {
            deleteQuestions.push_back(q);
            deleteYes = std::move(yes);
        };
        d.askIdentifier = [this](const String& prefill, std::function<void(const String&)> c, std::function<void()> n) {
            identifierPrefills.push_back(prefill);
            confirm = std::move(c);
            decline = std::move(n);
        };
        d.syncFailed = [this](const String& text, std::function<void()> r, std::function<void()>) {
            failures.push_back(text);
            retry = std::move(r);
        };
        UserMenu::setDialogs(d);
        stage = scaledStage(0.1f);
        menu = UserMenu::create(400, stage->getViewport()->getWorldHeight());
        stage->addActor(menu);
        menu->initMenuItems();
        menu->openMenu(false, true);
        frames(2);
    }
    ~UserMenuFixture() {
        menu->dispose();
        stage->dispose();
        UserMenu::setDialogs({});
        shell::VelmoriaSettings::getInstance()->changeUser(nullptr);
        host.closeDatabase();
    }
    void frames(int n) { stageFrames(*stage, n); }
    std::vector<String> rowNames() {
        std::vector<String> out;
        auto& rows = menu->getList()->getChildren();
        for (int32_t i = 0; i < rows.size; ++i) out.push_back(rows.get(i)->getName());
        return out;
    }
    ruv::scene2d::Actor* row(const String& name) { return menu->getList()->findActor(name); }
    void tap(ruv::scene2d::Actor* actor, float x, float y) { tapActor(*stage, actor, 0.1f, x, y); }
};

TEST(UserMenuTest, RowsForTheActiveProfilesThenTheFixedRows) {
    struct Case {
        std::vector<const char16_t*> users;
        std::vector<String> rows;
    } cases[] = {
        {{}, {String(UserMenu::NEW_USER_BUTTON), String(UserMenu::DOWNLOAD_USER_BUTTON)}},
        {{u"Eva", u"Adam"},
         {String(u"Eva"), String(u"Adam"), String(UserMenu::NEW_USER_BUTTON), String(UserMenu::DOWNLOAD_USER_BUTTON)}},
    };
    for (const Case& c : cases) {
        UserMenuFixture f(c.users);
        EXPECT_EQ(f.rowNames(), c.rows);
    }
}

TEST(UserMenuTest, RowTapLogsInButTheBinOnlyAsks) {
    UserMenuFixture f({u"Eva", u"Adam"});
    auto* eva = f.row(String(u"Eva"));
    ASSERT_NE(eva, nullptr);
    ASSERT_GT(eva->getWidth(), 100.0f);
    // The bin: its touch area is the last 50 units of the row.
    f.tap(eva, eva->getWidth() - 20, eva->getHeight() / 2);
    f.frames(3);
    ASSERT_EQ(f.deleteQuestions.size(), 1u);
    EXPECT_EQ(f.deleteQuestions[0], String(u"usermenu_deleteuser Eva?"));
    EXPECT_FALSE(shell::VelmoriaSettings::getInstance()->getSelectedUser());
    EXPECT_TRUE(f.menu->isMenuOpen());
    // Yes: the profile is wiped and the list rebuilt without it.
    f.deleteYes();
    ASSERT_TRUE(f.host.stepUntil([&] { return f.row(String(u"Eva")) == nullptr; }, 300));
    f.frames(2);  // laid out
    // Elsewhere on a row: logged in, the menu hides.
    auto* adam = f.row(String(u"Adam"));
    ASSERT_NE(adam, nullptr);
    f.tap(adam, 40, adam->getHeight() / 2);
    f.frames(60);
    auto selected = shell::VelmoriaSettings::getInstance()->getSelectedUser();
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->getName(), String(u"Adam"));
    EXPECT_TRUE(f.menu->isMenuHidden());
}

TEST(UserMenuTest, WrongIdentifierThenRetryPrefilled) {
    UserMenuFixture f({});
    auto* download = f.row(String(UserMenu::DOWNLOAD_USER_BUTTON));
    ASSERT_NE(download, nullptr);
    f.tap(download, 20, 20);
    ASSERT_EQ(f.identifierPrefills.size(), 1u);
    EXPECT_TRUE(f.identifierPrefills[0].isEmpty());
    f.confirm(String(u"not an identifier"));
    ASSERT_EQ(f.failures.size(), 1u);
    EXPECT_EQ(f.failures[0], String(u"sync_request_wrong_id"));
    f.retry();
    ASSERT_EQ(f.identifierPrefills.size(), 2u);
    EXPECT_EQ(f.identifierPrefills[1], String(u"not an identifier"));
    f.decline();  // forgets it
    f.tap(download, 20, 20);
    EXPECT_TRUE(f.identifierPrefills.back().isEmpty());
}

TEST(UserMenuTest, IdentifierUpdatesAreAppliedOnTheMainThread) {
    UserMenuFixture f({u"Eva"});
    ASSERT_EQ(f.menu->getUsers().size(), 1u);
    const int64_t id = *f.menu->getUsers()[0]->getId();
    std::thread publisher([&] {
        f.menu->updateUserUuid(
            make<model::sync::PushDataToServer::UserUuidUpdatedEvent>(id, String(u"0123abcd-0000-4000-8000-00000000c0de")));
    });
    publisher.join();
    EXPECT_TRUE(f.menu->getUsers()[0]->getUuid().isNull());  // not yet: posted
    f.frames(2);
    EXPECT_EQ(f.menu->getUsers()[0]->getUuid(), String(u"0123abcd-0000-4000-8000-00000000c0de"));
}

}  // namespace
}  // namespace velmoria::menu_test::test_user_menu
