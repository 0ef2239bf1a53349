#pragma once
// The slide-out menu in which a child picks a profile: one row per active profile
// (avatar, rank badge, name, a bin), then the new-profile and the download rows. Opened
// by the controller on the loader while nobody is logged in; choosing a row logs in.
//
// Threads: bus handlers run on bus threads and post every change (the list, the
// profiles' identifiers, dialogs) to the main thread.

#include "app/menu/menu/AbstractMenu.h"
#include "app/loader/ApplicationAvatarManager.h"
#include "app/model/User.h"
#include "app/model/db/UserDAO.h"
#include "app/model/sync/SyncWork.h"

#include <functional>
#include <vector>

namespace ruv::ui {
class VerticalGroup;
}

namespace velmoria::ranks {
class UserRankUpEvent;
}

namespace velmoria::menu {

class RefreshUserMenu;

class UserMenu : public AbstractMenu {
public:
    static constexpr const char16_t* NEW_USER_BUTTON = u"new user button";
    static constexpr const char16_t* DOWNLOAD_USER_BUTTON = u"download user button";
    static constexpr float USER_ITEM_HEIGHT = 80;
    static constexpr float MENU_PADDING = 30;
    static constexpr float SYNC_REQUEST_DIALOG_WIDTH = 450, SYNC_REQUEST_DIALOG_HEIGHT = 300;

    // The dialogs the menu asks; the defaults use the toolkit's dialog factory. Tests
    // set their own. Main thread.
    struct Dialogs {
        // The identifier entry, prefilled; confirm gets the text as typed.
        std::function<void(const ruv::String& prefill, std::function<void(const ruv::String&)> confirm,
                           std::function<void()> decline)>
            askIdentifier;
        // A failed download: retry or cancel.
        std::function<void(const ruv::String& text, std::function<void()> retry, std::function<void()> cancel)>
            syncFailed;
        // The delete question.
        std::function<void(const ruv::String& text, std::function<void()> yes)> askDelete;
    };
    static void setDialogs(Dialogs dialogs);

    UserMenu(float width, float height);
    ~UserMenu() override;
    // Built, subscribed to the bus.
    static ruv::Ref<UserMenu> create(float width, float height);

    const MenuControlType& getMenuControlType() const override { return MenuControlType::AUTOMATIC; }
    bool isScreenPause() override { return false; }
    using AbstractMenu::initMenuItems;
    void initMenuItems(ruv::ui::Container<ruv::scene2d::Actor>& container) override;
    void dispose() override;

    // The profiles listed (main thread).
    const std::vector<ruv::Ref<model::User>>& getUsers() const { return users_; }
    ruv::scene2d::Group* getList() const;
    const ruv::String& getLastSyncUuid() const { return lastSyncUUID_; }
    // The download row's action.
    void showSyncDialog(const ruv::String& prefill);

    // Bus handlers.
    friend class UserMenuAccess;
    void handleRefreshUserMenuEvent(ruv::Ref<RefreshUserMenu> event);
    void handleCreatedUserEvent(ruv::Ref<model::db::UserDAO::CreatedUserEvent> event);
    void onUserRankUpEvent(ruv::Ref<ranks::UserRankUpEvent> event);
    void updateUserUuid(ruv::Ref<model::sync::PushDataToServer::UserUuidUpdatedEvent> event);
    void onAvatarsUpdatedEvent(ruv::Ref<loader::ApplicationAvatarManager::AvatarUpdatedEvent> event);

    static void registerClasses();

private:
    void rebuildLater();
    void showSyncFailedDialog(const ruv::String& textKey);

    std::vector<ruv::Ref<model::User>> users_;
    ruv::Ref<ruv::ui::VerticalGroup> list_;
    ruv::String lastSyncUUID_;
    bool disposed_ = false;
};

}  // namespace velmoria::menu
