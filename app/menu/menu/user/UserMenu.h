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
#include "app/shell/bus/event/Events.h"
#include "app/ui/dialog/UserUuidSyncDialogComponent.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"

#include <functional>
#include <vector>

namespace ruv::ui {
class ScrollPane;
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
    static constexpr const char16_t* EXIT_APP_BUTTON = u"exit app button";
    static constexpr float USER_ITEM_HEIGHT = 80;
    static constexpr float MENU_PADDING = 30;
    // What the list's container leaves of the viewport's height (above and below).
    static constexpr float CONTAINER_TOP_OFFSET = 40, CONTAINER_BOTTOM_OFFSET = 120;
    static constexpr float SYNC_REQUEST_DIALOG_WIDTH = 450, SYNC_REQUEST_DIALOG_HEIGHT = 300;
    static constexpr float SYNC_DIALOG_TITLE_PAD = 0.15f, SYNC_FAILED_DIALOG_BOTTOM_PADDING = 0.025f;

    // The open download dialog and its identifier entry (either may be absent).
    struct SyncDialog {
        ruv::Ref<ui::VelmoriaComponentDialog> dialog;
        ruv::Ref<ui::UserUuidSyncDialogComponent> entry;
    };
    // The dialogs the menu asks; the defaults use the toolkit's dialog factory. Tests
    // set their own. Main thread.
    struct Dialogs {
        // The identifier entry, prefilled; confirm gets the text as typed; wrongCode runs
        // when a scanned code holds no identifier.
        std::function<SyncDialog(const ruv::String& prefill, std::function<void(const ruv::String&)> confirm,
                                 std::function<void()> decline, std::function<void()> wrongCode)>
            askIdentifier;
        // A failed download: retry or cancel (no cancel: the button only closes).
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
    // Never pauses the screen below; fits the list's container each time it is asked.
    bool isScreenPause() override;
    using AbstractMenu::initMenuItems;
    void initMenuItems(ruv::ui::Container<ruv::scene2d::Actor>& container) override;
    void disableScroll(bool disable) override;
    void dispose() override;

    // The profiles listed (main thread).
    const std::vector<ruv::Ref<model::User>>& getUsers() const { return users_; }
    ruv::scene2d::Group* getList() const;
    ruv::ui::ScrollPane* getScrollPane() const { return scrollPane_.get(); }
    ruv::ui::Container<ruv::scene2d::Actor>* getContainer() const { return container_.get(); }
    const ruv::String& getLastSyncUuid() const { return lastSyncUUID_; }
    ui::VelmoriaComponentDialog* getSyncDialog() const { return syncDialog_.dialog.get(); }
    ui::UserUuidSyncDialogComponent* getSyncEntry() const { return syncDialog_.entry.get(); }
    // The download row's action.
    void showSyncDialog(const ruv::String& prefill);

    // Bus handlers.
    friend class UserMenuAccess;
    void handleRefreshUserMenuEvent(ruv::Ref<RefreshUserMenu> event);
    void handleCreatedUserEvent(ruv::Ref<model::db::UserDAO::CreatedUserEvent> event);
    void onUserRankUpEvent(ruv::Ref<ranks::UserRankUpEvent> event);
    void updateUserUuid(ruv::Ref<model::sync::PushDataToServer::UserUuidUpdatedEvent> event);
    void onAvatarsUpdatedEvent(ruv::Ref<loader::ApplicationAvatarManager::AvatarUpdatedEvent> event);
    // The scanner's preview is up: the download dialog takes no touch meanwhile.
    void handleQRCodeActiveEvent(ruv::Ref<shell::bus::event::QRCodeActiveEvent> event);

    static void registerClasses();

protected:
    void sizeChanged() override;

private:
    void rebuildLater();
    // The container takes the viewport's height less the offsets (on a stage).
    void resizeContainerSize();
    void showSyncFailedDialog(const ruv::String& textKey);
    void showSyncFailedDialog(const ruv::String& text, std::function<void()> cancel, std::function<void()> retry);
    void showQRSyncFailedDialog();

    std::vector<ruv::Ref<model::User>> users_;
    ruv::Ref<ruv::ui::VerticalGroup> list_;
    ruv::Ref<ruv::ui::ScrollPane> scrollPane_;
    ruv::Ref<ruv::ui::Container<ruv::scene2d::Actor>> container_;
    SyncDialog syncDialog_;
    ruv::String lastSyncUUID_;
    bool disposed_ = false;
};

}  // namespace velmoria::menu
