// The user menu on the headless host: its rows for an empty and a filled user table,
// a tap on a row logs that profile in and hides the menu, a press on the bin only asks
// the delete question (and yes wipes the profile and rebuilds the list), the download
// dialog's wrong identifier and its prefilled retry, and identifiers assigned on a
// bus thread reaching the listed profiles on the main thread, the rows' menu items and a
// rank-up reaching only its own profile's badge.
#include "tests/menu/menu_test_support.h"

#include "app/menu/menu/user/UserMenu.h"
#include "app/menu/menu/user/UserMenuRows.h"
#include "app/model/db/UserDAO.h"
#include "app/model/sync/SyncWork.h"
#include "app/menu/menu/MenuAction.h"
#include "app/ranks/RankEvents.h"
#include "app/shell/Holder.h"
#include "app/shell/bus/event/Events.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "engine/ui/Image.h"
#include "engine/scene2d/Touchable.h"

#include <map>
#include <mutex>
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
    std::function<void()> wrongCode;
    // What the download dialog hook answers as the open dialog.
    Ref<ui::VelmoriaComponentDialog> syncDialog = make<ui::VelmoriaComponentDialog>();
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
        d.askIdentifier = [this](const String& prefill, std::function<void(const String&)> c, std::function<void()> n,
                                 std::function<void()> wrong) {
            identifierPrefills.push_back(prefill);
            confirm = std::move(c);
            decline = std::move(n);
            wrongCode = std::move(wrong);
            return UserMenu::SyncDialog{syncDialog, nullptr};
        };
        d.syncFailed = [this](const String& text, std::function<void()> r, std::function<void()>) {
            failures.push_back(text);
            retry = std::move(r);
        };
        UserMenu::setDialogs(d);
        // The product's stage: 1000 units wide, 750 high at 4:3.
        stage = scaledStage(SCALE);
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
    const float SCALE = static_cast<float>(ruv::backend::Ruv::graphics->getWidth()) / 1000;
    std::vector<String> rowNames() {
        std::vector<String> out;
        auto& rows = menu->getList()->getChildren();
        for (int32_t i = 0; i < rows.size; ++i) out.push_back(rows.get(i)->getName());
        return out;
    }
    ruv::scene2d::Actor* row(const String& name) { return menu->getList()->findActor(name); }
    void tap(ruv::scene2d::Actor* actor, float x, float y) { tapActor(*stage, actor, SCALE, x, y); }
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

// A rank service whose ranks by profile name the test sets.
class NamedRanks : public ranks::IRankService {
public:
    const ranks::UserRank& getRank(const model::User& user) override {
        std::lock_guard l(lock);
        auto it = ranks.find(user.getName().toUtf8());
        return it == ranks.end() ? ranks::UserRank::RANK_NONE : *it->second;
    }
    Ref<ranks::RankProgress> getGameRankProgress(const model::User&, const model::definitions::GameDefinition&) override {
        return make<ranks::RankProgress>(0, 0, 10);
    }
    std::mutex lock;
    std::map<std::string, const ranks::UserRank*> ranks;
};

// Each profile row belongs to a menu item: the user menu's rows to a LoginUserMenuItem
// (title the name, the menu hides, performed it selects the profile), the profile box's
// to a plain UserMenuItem. A rank-up event updates the badge of its own profile's row
// only.
TEST(UserMenuTest, ProfileRowsAreMenuItemsAndARankUpChangesOnlyItsRowsBadge) {
    auto service = make<NamedRanks>();
    service->ranks["Eva"] = &ranks::UserRank::RANK_I;
    service->ranks["Adam"] = &ranks::UserRank::RANK_I;
    shell::Holder<ranks::IRankService>::set(service);
    {
        UserMenuFixture f({u"Eva", u"Adam"});
        auto* eva = dynamic_cast<menu::LoginUserMenuSelectBoxItemGroup*>(f.row(String(u"Eva")));
        auto* adam = dynamic_cast<menu::LoginUserMenuSelectBoxItemGroup*>(f.row(String(u"Adam")));
        ASSERT_NE(eva, nullptr);
        ASSERT_NE(adam, nullptr);
        const menu::UserMenuItem& item = eva->getMenuItem();
        EXPECT_NE(dynamic_cast<const menu::LoginUserMenuItem*>(&item), nullptr);
        EXPECT_EQ(item.getTitle(), String(u"Eva"));
        EXPECT_EQ(item.getMenuAction(), &menu::MenuAction::HIDE);
        EXPECT_EQ(item.getItemGroupClass(), &ruv::Class::of<menu::LoginUserMenuSelectBoxItemGroup>());
        EXPECT_TRUE(item.getSubmenu().empty());
        EXPECT_TRUE(item.getIcons().empty());
        EXPECT_TRUE(item.getDescription().isNull());
        EXPECT_EQ(eva->getUser().get(), item.getUser().get());
        menu::UserMenuItem plain(item.getUser());
        EXPECT_EQ(plain.getItemGroupClass(), &ruv::Class::of<menu::UserMenuSelectBoxItemGroup>());
        ruv::ui::Image* evaBadge = eva->getBadge();
        ruv::ui::Image* adamBadge = adam->getBadge();
        ASSERT_NE(evaBadge, nullptr);
        ASSERT_NE(adamBadge, nullptr);
        const auto* evaBefore = evaBadge->getDrawable().get();
        const auto* adamBefore = adamBadge->getDrawable().get();
        // Adam rises: only his row's badge changes.
        {
            std::lock_guard l(service->lock);
            service->ranks["Adam"] = &ranks::UserRank::RANK_II;
            service->ranks["Eva"] = &ranks::UserRank::RANK_II;  // not announced: her row keeps its badge
        }
        shell::bus::ApplicationBus::getInstance().publishAsync(
            make<ranks::UserRankUpEvent>(adam->getUser(), ranks::UserRank::RANK_I, ranks::UserRank::RANK_II));
        ASSERT_TRUE(f.host.stepUntil([&] { return adam->getBadge()->getDrawable().get() != adamBefore; }, 300));
        f.frames(5);
        EXPECT_EQ(eva->getBadge()->getDrawable().get(), evaBefore) << "another profile's rank-up";
        // Performed, the item selects its profile.
        item.performAction();
        f.frames(2);
        ASSERT_TRUE(shell::VelmoriaSettings::getInstance()->getSelectedUser());
        EXPECT_EQ(shell::VelmoriaSettings::getInstance()->getSelectedUser()->getName(), String(u"Eva"));
    }
    shell::Holder<ranks::IRankService>::set(nullptr);
}

TEST(UserMenuTest, WrongIdentifierThenRetryPrefilled) {
    UserMenuFixture f({});
    auto* download = f.row(String(UserMenu::DOWNLOAD_USER_BUTTON));
    ASSERT_NE(download, nullptr);
    f.tap(download, 20, 20);
    ASSERT_EQ(f.identifierPrefills.size(), 1u);
    EXPECT_TRUE(f.identifierPrefills[0].isEmpty());
    f.confirm(String(u"not an identifier"));
    f.frames(2);  // the failure dialog is built on the main thread
    ASSERT_EQ(f.failures.size(), 1u);
    EXPECT_EQ(f.failures[0], String(u"sync_request_wrong_id"));
    f.retry();
    ASSERT_EQ(f.identifierPrefills.size(), 2u);
    EXPECT_EQ(f.identifierPrefills[1], String(u"not an identifier"));
    f.decline();  // forgets it
    f.tap(download, 20, 20);
    EXPECT_TRUE(f.identifierPrefills.back().isEmpty());
}

// A scanned code without an identifier shows the failure with the wrong-identifier text
// (it showed nothing); while the scanner's preview is up the download dialog takes no
// touch, and afterwards it does again.
TEST(UserMenuTest, AWrongScannedCodeShowsTheFailureAndTheScannerHoldsTheDialog) {
    UserMenuFixture f({});
    auto* download = f.row(String(UserMenu::DOWNLOAD_USER_BUTTON));
    ASSERT_NE(download, nullptr);
    f.tap(download, 20, 20);
    ASSERT_TRUE(f.wrongCode);
    f.wrongCode();
    f.frames(2);
    ASSERT_EQ(f.failures.size(), 1u);
    EXPECT_EQ(f.failures[0], String(u"sync_request_wrong_id"));
    ASSERT_EQ(f.menu->getSyncDialog(), f.syncDialog.get());
    for (bool active : {true, false}) {
        SCOPED_TRACE(active ? "scanning" : "scanned");
        shell::bus::ApplicationBus::getInstance().publishAsync(make<shell::bus::event::QRCodeActiveEvent>(active));
        // Disabled or not: the dialog starts as a group whose children take touches,
        // which is not "touchable" itself, so that reading would not wait for the event.
        ASSERT_TRUE(f.host.stepUntil(
            [&] { return (f.syncDialog->getTouchable() == ruv::scene2d::Touchable::disabled) == active; }, 300));
    }
    // Declined, the menu forgets the dialog: a later scanner event leaves it be.
    f.decline();
    EXPECT_EQ(f.menu->getSyncDialog(), nullptr);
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
