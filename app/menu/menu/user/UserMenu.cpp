/*
 * Builds the list of profiles with the rows for a new profile, a download and, on desktop, leaving
 * the app, and runs the dialogs behind them. initMenuItems makes the whole tree of actors anew;
 * most bus handlers only post such a rebuild, so that the list and the dialogs change on the main
 * thread. Row clicks and dialog callbacks hold the menu weakly and skip it once it is gone. A
 * download goes from showSyncDialog through UserDownload::start to a refresh event or a failure
 * dialog, and lastSyncUUID_ carries the typed identifier over to the next attempt.
 */
#include "app/menu/menu/user/UserMenu.h"

#include "app/menu/menu/MainThread.h"
#include "app/framework/screen/ScreenServices.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/menu/MenuMessages.h"
#include "app/menu/menu/MenuController.h"
#include "app/menu/menu/MenuNames.h"
#include "app/menu/menu/user/RefreshUserMenu.h"
#include "app/menu/menu/user/UserMenuRows.h"
#include "app/menu/menu/user/UserProfiles.h"
#include "app/ranks/RankEvents.h"
#include "app/ranks/UserRank.h"
#include "app/shell/Log.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/bus/Handler.h"
#include "app/shell/bus/event/Events.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/ButtonComponents.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/dialog/UserUuidSyncDialogComponent.h"
#include "app/ui/scroll/ScrollPaneWithBars.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/velmoria/Velmoria.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Input.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/Container.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalGroup.h"
#include "engine/utils/reflect/Define.h"

#include <mutex>

namespace velmoria::menu {

namespace bus = shell::bus;

namespace {

ruv::String userMenuText(const char16_t* key) { return framework::ScreenServices::current()->applicationText(key); }

// A click that skips a release another listener already handled (the bin's).
class RowClick : public ruv::scene2d::utils::ClickListener {
public:
    explicit RowClick(std::function<void()> action) : action_(std::move(action)) {}
    void clicked(ruv::scene2d::InputEvent& event, float, float) override {
        // Checked before the sound as well, so a tap on the bin neither clicks nor chooses the
        // profile.
        if (event.isHandled()) return;
        AbstractMenu::look().play(AbstractMenu::BUTTON_CLICKED_SOUND, true);
        action_();
    }

private:
    std::function<void()> action_;
};

// Unlike RowClick, it runs whether or not the event is handled and plays no sound. The function
// must not be empty, since calling an empty std::function throws.
class FunctionClick : public ruv::scene2d::utils::ClickListener {
public:
    explicit FunctionClick(std::function<void()> f) : f_(std::move(f)) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override { f_(); }

private:
    std::function<void()> f_;
};

void hideKeyboard() {
    // Without an input backend there is no keyboard to hide, so a null input is passed over.
    if (ruv::backend::Ruv::input) ruv::backend::Ruv::input->setOnscreenKeyboardVisible(false);
}

ruv::Ref<ruv::ui::Image> internalIcon(const char16_t* path) {
    return make<ruv::ui::Image>(loader::ApplicationInternalTextureManager::getInstance().getTexture(path));
}

// None of the three functions captures anything, so copies of them can be kept and called at a
// later time.
UserMenu::Dialogs defaultDialogs() {
    using Factory = ui::VelmoriaComponentDialogFactory;
    UserMenu::Dialogs d;
    // The download dialog: its text, the identifier entry, decline and confirm.
    d.askIdentifier = [](const ruv::String& prefill, std::function<void(const ruv::String&)> confirm,
                         std::function<void()> decline, std::function<void()> wrongCode) {
        // Made ahead of the component list because the choice of the text, the confirm click and
        // the returned SyncDialog all need it.
        auto entry = make<ui::UserUuidSyncDialogComponent>(prefill, ruv::backend::Runnable::of(std::move(wrongCode)));
        entry->setRepositionOnFocusOnMobileDevices(true);
        // The confirm click sits in the same dialog as the entry; a strong reference there could
        // keep the entry alive through its own dialog.
        ruv::WeakRef<ui::UserUuidSyncDialogComponent> weak(entry);
        using PN = ui::PositiveNegativeButtonContentDialogComponent;
        Factory::Components components{
            ruv::make<ui::CenterPositionDialogComponent>(),
            ruv::make<ui::DimmerDialogComponent>(),
            ruv::make<ui::BackButtonHideComponent>(),
            ruv::make<ui::ViewportMaximumSizeComponent>(),
            ruv::make<ui::AdaptiveSizeDialogComponent>(),
            ruv::make<ui::FixedSpaceContentDialogComponent>(UserMenu::SYNC_DIALOG_TITLE_PAD),
            make<ui::TextContentDialogComponent>(
                userMenuText(entry->hasQRCodeScanner() ? u"sync_request_qr_dialog_text" : u"sync_request_dialog_text")),
            ruv::make<ui::ResizableSpaceContentDialogComponent>(),
            entry,
            ruv::make<ui::ResizableSpaceContentDialogComponent>(),
            make<PN>(ruv::make<FunctionClick>([weak, confirm] {
                         // The text is read at the click, not when the dialog is built, so confirm
                         // gets what the entry holds by then.
                         if (ruv::Ref<ui::UserUuidSyncDialogComponent> e = weak.lock()) confirm(e->getText());
                     }),
                     ruv::make<FunctionClick>(std::move(decline)), PN::PositiveNegativeButtonType::CONFIRM_DECLINE),
            ruv::make<ui::FixedSpaceContentDialogComponent>(),
        };
        auto dialog = Factory::getInstance().createDialog(components);
        dialog->setDebug(shell::VelmoriaSettings::getInstance()->isShowBoundingBoxes());
        dialog->show(UserMenu::SYNC_REQUEST_DIALOG_WIDTH, UserMenu::SYNC_REQUEST_DIALOG_HEIGHT);
        // The menu needs both later: the dialog to switch its touch off while the scanner is up,
        // the entry to start another scan.
        return UserMenu::SyncDialog{dialog, entry};
    };
    // A failed download: the reason, cancel (red) and retry (green).
    d.syncFailed = [](const ruv::String& reason, std::function<void()> retry, std::function<void()> cancel) {
        using Button = ui::TwoButtonContentDialogComponent::ButtonType;
        Factory::Components components{
            ruv::make<ui::CenterPositionDialogComponent>(),
            ruv::make<ui::DimmerDialogComponent>(),
            ruv::make<ui::ViewportMaximumSizeComponent>(),
            ruv::make<ui::AdaptiveSizeDialogComponent>(),
            ruv::make<ui::ResizableSpaceContentDialogComponent>(),
            make<ui::TextContentDialogComponent>(reason),
            ruv::make<ui::ResizableSpaceContentDialogComponent>(),
            make<ui::TwoButtonContentDialogComponent>(
                userMenuText(u"system_decline"), userMenuText(u"system_retry"),
                internalIcon(loader::ApplicationInternalTextureManager::BUTTON_NO_ICON),
                internalIcon(loader::ApplicationInternalTextureManager::BUTTON_REPEAT_ICON), Button::RED,
                Button::GREEN, ruv::make<FunctionClick>([cancel] {
                    // showQRSyncFailedDialog passes a null cancel, and calling an empty
                    // std::function would throw.
                    if (cancel) cancel();
                }),
                ruv::make<FunctionClick>(std::move(retry))),
            ruv::make<ui::FixedSpaceContentDialogComponent>(UserMenu::SYNC_FAILED_DIALOG_BOTTOM_PADDING),
            ruv::make<ui::AlertOnShowDialogComponent>(),
            ruv::make<ui::AdaptiveSizeDialogComponent>(),
            ruv::make<ui::CenterPositionDialogComponent>(),
        };
        Factory::getInstance()
            .createDialog(components)
            ->show(UserMenu::SYNC_REQUEST_DIALOG_WIDTH, UserMenu::SYNC_REQUEST_DIALOG_HEIGHT, false);
    };
    d.askDelete = [](const ruv::String& question, std::function<void()> yes) {
        // Answering no gets an empty action: the profile and the list stay as they are.
        framework::ScreenServices::current()->showQuestion(question, std::move(yes), [] {});
    };
    return d;
}

// Guards the slot between setDialogs and readers. Readers take a copy under the lock and call it
// after the release, so a dialog callback may ask for the dialogs again without a deadlock.
std::mutex dialogsLock;
UserMenu::Dialogs& dialogsSlot() {
    // Allocated and not freed, so the functions outlive the destruction of static objects and can
    // still be copied while the process ends.
    static auto* d = new UserMenu::Dialogs(defaultDialogs());
    return *d;
}
UserMenu::Dialogs userMenuDialogs() {
    std::lock_guard<std::mutex> lock(dialogsLock);
    return dialogsSlot();
}

}  // namespace

// A dialog left empty takes its default, so the menu has something to call for each of them.
// Setting askDelete alone keeps the toolkit's other two; passing an empty Dialogs brings all three
// defaults back. The fallback is built before the lock is taken, which keeps the locked part to
// the exchange.
void UserMenu::setDialogs(Dialogs d) {
    Dialogs fallback = defaultDialogs();
    if (!d.askIdentifier) d.askIdentifier = fallback.askIdentifier;
    if (!d.syncFailed) d.syncFailed = fallback.syncFailed;
    if (!d.askDelete) d.askDelete = fallback.askDelete;
    std::lock_guard<std::mutex> lock(dialogsLock);
    dialogsSlot() = std::move(d);
}

UserMenu::UserMenu(float width, float height) : AbstractMenu(width, height) {}

bool UserMenu::isScreenPause() {
    resizeContainerSize();
    return false;
}

void UserMenu::sizeChanged() {
    resizeContainerSize();
    AbstractMenu::sizeChanged();
}

// Does nothing without a viewport or before the first initMenuItems. A viewport 768 high gives 768
// - 40 - 120 = 608; one lower than 160 gives 0, not a negative height.
void UserMenu::resizeContainerSize() {
    const std::optional<float> viewport = stageViewportHeight();
    if (!viewport || !container_) return;
    const float height = std::max(0.0f, *viewport - CONTAINER_TOP_OFFSET - CONTAINER_BOTTOM_OFFSET);
    // An unchanged height needs no new layout, which matters because isScreenPause comes here each
    // time it is asked.
    if (container_->getPrefHeight() == height) return;
    container_->height(height);
    // The parents are invalidated too, since their layout depends on the container's preferred
    // height.
    container_->invalidateHierarchy();
    container_->layout();
}

void UserMenu::disableScroll(bool disable) { switchListScroll(scrollPane_.get(), disable, true); }
UserMenu::~UserMenu() = default;

// Menus are to be made here, not with the constructor, which leaves them without bus events. The
// classes are registered before the subscription because the handlers are declared through
// reflection. dispose undoes the subscription.
ruv::Ref<UserMenu> UserMenu::create(float width, float height) {
    registerClasses();
    auto menu = ruv::make<UserMenu>(width, height);
    bus::ApplicationBus::getInstance().subscribe(menu);
    return menu;
}

ruv::scene2d::Group* UserMenu::getList() const { return list_.get(); }

void UserMenu::dispose() {
    if (disposed_) return;
    // Set before unsubscribing: a rebuild posted earlier may still be waiting on the main thread,
    // and it checks this flag when it runs.
    disposed_ = true;
    bus::ApplicationBus::getInstance().unsubscribe(ruv::Ref<Object>(this));
}

// Runs for the first build and for each refresh, and replaces the list, the scroll pane and the
// container; of the old ones only the scroll offset and the disabled state are carried over.
// Profiles come first in the DAO's order, then the fixed rows: two profiles on desktop make five
// rows, elsewhere four.
void UserMenu::initMenuItems(ruv::ui::Container<ruv::scene2d::Actor>& container) {
    const float rowWidth = getBackground()->getWidth() - MENU_PADDING;
    users_ = model::db::UserDAO::selectActiveUsers();
    list_ = ruv::make<ruv::ui::VerticalGroup>();
    list_->fill();
    list_->expand();
    // The menu owns the list and through it the listeners, so a strong reference in them would be
    // a cycle that keeps the menu alive.
    ruv::WeakRef<UserMenu> weak(this);
    for (const ruv::Ref<model::User>& user : users_) {
        ruv::Ref<LoginUserMenuItem> item = make<LoginUserMenuItem>(user);
        auto row = make<LoginUserMenuSelectBoxItemGroup>(*item, rowWidth, [weak, user] {
            ruv::Ref<UserMenu> m = weak.lock();
            if (!m) return;
            // Put together at the press. With a text of "Delete" and a profile named Mia it reads
            // "Delete Mia?".
            ruv::String question = fillMenuPattern(ruv::String(u"%s %s?"), {userMenuText(u"usermenu_deleteuser"), user->getName()});
            userMenuDialogs().askDelete(question, [user] {
                // If the wipe reports false, nothing more happens: no server deletion is started
                // and no refresh is sent.
                if (!wipeDeletedUser(*user)) return;
                // The menu runs the server deletion itself, so that the row goes only
                // once the server confirmed it.
                deleteWipedUser(user);
                // Sent over the bus instead of rebuilding directly, so the main menu's profile box
                // hears it as well.
                publishAsync(ruv::make<RefreshUserMenu>());
            });
        });
        row->setSize(rowWidth, USER_ITEM_HEIGHT);
        row->setName(user->getName());
        row->addListener(ruv::make<RowClick>([weak, item] {
            ruv::Ref<UserMenu> m = weak.lock();
            if (!m) return;
            // The item's menu action comes first, then the change of profile. A UserMenuItem
            // answers with HIDE, so the menu is told to hide before changeUser runs.
            m->doMenuAction(item->getMenuAction(), true, true);
            item->performAction();
        }));
        list_->addActor(row);
    }
    auto newUser = make<UserMenuFixedRow>(ruv::String(u"usermenu_newuser"),
                                          loader::ApplicationAtlasManager::USERMENU_MENUITEM_BACKGROUND);
    newUser->setName(NEW_USER_BUTTON);
    newUser->setSize(rowWidth, USER_ITEM_HEIGHT);
    newUser->addListener(ruv::make<RowClick>([] {
        // No profile item stands behind this row, so it asks for the hiding by a control event and
        // needs no reference to the menu.
        publishAsync(make<bus::event::MenuControlEvent>(&ruv::Class::of<UserMenu>(), &MenuAction::HIDE, true));
        // The screen is looked up by its registered name, so this code needs no include of its
        // class. If the name is not registered, the error is logged and the menu still hides, but
        // no screen change follows.
        if (const ruv::Class* panorama = ruv::Class::forName(PANORAMA_SCREEN_NAME))
            publishAsync(make<app::Velmoria::ChangeScreenEvent>(panorama,
                                                                &app::VelmoriaApplication::ScreenTransaction::MOVE_UP));
        else
            shell::Log::err(u"UserMenu", ruv::String(u"No screen registered as ") + PANORAMA_SCREEN_NAME);
    }));
    list_->addActor(newUser);
    auto download = make<UserMenuFixedRow>(ruv::String(u"sync_request_button"),
                                           loader::ApplicationAtlasManager::USERMENU_MENUBUTTON_BACKGROUND);
    download->setName(DOWNLOAD_USER_BUTTON);
    download->setSize(rowWidth, USER_ITEM_HEIGHT);
    download->addListener(ruv::make<RowClick>([weak] {
        // Read at the click, so the dialog opens with the identifier confirmed last, or empty
        // after a decline or a cancel.
        if (ruv::Ref<UserMenu> m = weak.lock()) m->showSyncDialog(m->lastSyncUUID_);
    }));
    list_->addActor(download);
    // Platforms are compared by address: DESKTOP is one shared object.
    if (&shell::VelmoriaSettings::getInstance()->getPlatform() == &shell::VelmoriaSettings::Platform::DESKTOP) {
        auto exit = make<UserMenuFixedRow>(ruv::String(u"exit_app_button"),
                                           loader::ApplicationAtlasManager::USERMENU_MENUBUTTON_BACKGROUND);
        exit->setName(EXIT_APP_BUTTON);
        exit->setSize(rowWidth, USER_ITEM_HEIGHT);
        exit->addListener(ruv::make<RowClick>([] {
            ui::VelmoriaComponentDialogFactory::getInstance().createExitDialog()->show(400, 300);
        }));
        list_->addActor(exit);
    }
    // The list scrolls vertically in a container as tall as the viewport allows.
    const float scrollY = scrollPane_ ? scrollPane_->getScrollY() : 0;
    // Read from the old pane before it is replaced: a rebuild while disableScroll(true) is in
    // force must not switch scrolling on again.
    const bool scrollOff = scrollPane_ && scrollPane_->isScrollingDisabledY();
    scrollPane_ = make<ui::ScrollPaneWithBars>(list_, false, true);
    // Sideways scrolling is always off. The vertical state follows the old pane and is on for a
    // first build.
    scrollPane_->setScrollingDisabled(true, scrollOff);
    container_ = make<ruv::ui::Container<ruv::scene2d::Actor>>(scrollPane_);
    container_->fill();
    container_->top();
    const std::optional<float> viewport = stageViewportHeight();
    const float fallback = getHeight();
    // Without a viewport the menu's own height stands in: 600 gives a container of 440.
    // resizeContainerSize corrects it once there is a stage.
    container_->height(std::max(0.0f, viewport.value_or(fallback) - CONTAINER_TOP_OFFSET - CONTAINER_BOTTOM_OFFSET));
    // Centred in what the bar leaves: the list keeps the bar's pad above the bar and as
    // much below the menu's top.
    container.setActor(container_);
    container.center();
    container.fillX();
    if (ruv::scene2d::Stage* stage = getStage()) {
        // The new pane takes over the scroll focus from the replaced one, unless scrolling is off;
        // then the focus stays where it is.
        if (!scrollOff) stage->setScrollFocus(scrollPane_.get());
        // A rebuilt list keeps the place the child scrolled to.
        container.layout();
        // Laid out from the outside in, since each level gets its size from the one around it. The
        // pane must know its scroll range before the old offset is set, or the offset could be cut
        // to a range of zero.
        container_->layout();
        scrollPane_->layout();
        scrollPane_->setScrollY(scrollY);
        // Brings the drawn position to the target at once, so the rebuilt list does not glide
        // there from its top.
        scrollPane_->updateVisualScroll();
    }
}

// ---- download ------------------------------------------------------------------------

void UserMenu::showSyncDialog(const ruv::String& prefill) {
    ruv::WeakRef<UserMenu> weak(this);
    // Kept until the child confirms or declines. The scanner's handlers work on this dialog and
    // entry, and find nothing to do once they are cleared.
    syncDialog_ = userMenuDialogs().askIdentifier(
        prefill,
        [weak](const ruv::String& typed) {
            ruv::Ref<UserMenu> m = weak.lock();
            if (!m) return;
            // Stored before the download starts, because a refusal can open the failure dialog
            // straight away and its retry offers this text again.
            m->lastSyncUUID_ = typed;
            m->syncDialog_ = {};
            // Two kinds of answer: started tells at once whether the identifier was accepted, the
            // listener tells later how the download ended. The listener may run on another thread,
            // so it only publishes or posts.
            UserDownload::Started started = UserDownload::start(typed, [weak](UserDownload::Outcome outcome) {
                if (outcome == UserDownload::Outcome::Downloaded) {
                    publishAsync(ruv::make<RefreshUserMenu>());
                    return;
                }
                const char16_t* key = UserDownload::textKey(outcome);
                // An outcome without a text key ends without a dialog.
                if (!key) return;
                postToMain([weak, key] {
                    // The menu is looked up again on the main thread; if it has gone meanwhile,
                    // the failure is not shown.
                    if (ruv::Ref<UserMenu> m = weak.lock()) m->showSyncFailedDialog(key);
                });
            });
            // One refusal at most is shown: for text that is no valid identifier, alreadyOnDevice
            // is not looked at.
            if (!started.valid)
                m->showSyncFailedDialog(u"sync_request_wrong_id");
            else if (started.alreadyOnDevice)
                m->showSyncFailedDialog(u"sync_request_uuid_exists");
            hideKeyboard();
        },
        [weak] {
            if (ruv::Ref<UserMenu> m = weak.lock()) {
                // Cleared so that the download row opens an empty entry next time.
                m->lastSyncUUID_ = ruv::String();
                m->syncDialog_ = {};
            }
            hideKeyboard();
        },
        [weak] {
            if (ruv::Ref<UserMenu> m = weak.lock()) m->showQRSyncFailedDialog();
        });
}

// Cancel forgets the identifier; retry reopens the download dialog with it.
void UserMenu::showSyncFailedDialog(const ruv::String& textKey) {
    ruv::WeakRef<UserMenu> weak(this);
    showSyncFailedDialog(
        framework::ScreenServices::current()->applicationText(textKey),
        [weak] {
            if (ruv::Ref<UserMenu> m = weak.lock()) m->lastSyncUUID_ = ruv::String();
        },
        [weak] {
            if (ruv::Ref<UserMenu> m = weak.lock()) m->showSyncDialog(m->lastSyncUUID_);
        });
}

// Built on the main thread whoever asks (a download's listener runs on its own).
void UserMenu::showSyncFailedDialog(const ruv::String& reason, std::function<void()> cancel, std::function<void()> retry) {
    postToMain([reason, cancel = std::move(cancel), retry = std::move(retry)] {
        // The order changes here: this method takes cancel before retry, the dialog's function
        // retry before cancel. Both have the same type, so a mix-up would still compile.
        userMenuDialogs().syncFailed(reason, retry, cancel);
    });
}

// A scanned code without an identifier: retry scans again; the dialog stays open.
void UserMenu::showQRSyncFailedDialog() {
    ruv::WeakRef<UserMenu> weak(this);
    // With a null cancel, closing this dialog leaves lastSyncUUID_ and the open download dialog
    // untouched, and the child can go on typing.
    showSyncFailedDialog(framework::ScreenServices::current()->applicationText(u"sync_request_wrong_id"), nullptr,
                         [weak] {
                             ruv::Ref<UserMenu> m = weak.lock();
                             // The entry is checked at the retry because a confirm or a decline
                             // may have cleared it in the meantime.
                             if (m && m->syncDialog_.entry) m->syncDialog_.entry->startQRCodeScanner();
                         });
}

void UserMenu::handleQRCodeActiveEvent(ruv::Ref<shell::bus::event::QRCodeActiveEvent> event) {
    const bool active = event->isActive();
    ruv::WeakRef<UserMenu> weak(this);
    postToMain([weak, active] {
        ruv::Ref<UserMenu> m = weak.lock();
        // The dialog is looked up when the task runs, not when the event arrives: it may never
        // have been opened, or be closed by then.
        if (!m || !m->syncDialog_.dialog) return;
        m->syncDialog_.dialog->setTouchable(active ? ruv::scene2d::Touchable::disabled : ruv::scene2d::Touchable::enabled);
    });
}

// ---- bus -----------------------------------------------------------------------------

void UserMenu::rebuildLater() {
    // For handlers that need just a fresh list. disposed_ is read inside the task, as dispose can
    // come between the event and its turn on the main thread. Each event posts its own rebuild.
    ruv::WeakRef<UserMenu> weak(this);
    postToMain([weak] {
        ruv::Ref<UserMenu> m = weak.lock();
        if (m && !m->disposed_) m->initMenuItems();
    });
}

void UserMenu::handleRefreshUserMenuEvent(ruv::Ref<RefreshUserMenu>) { rebuildLater(); }

// The rank data are left alone: the form starts a new profile's, and a downloaded
// profile's come from the synchronisation's refresh, which empty data made here could
// overwrite.
void UserMenu::handleCreatedUserEvent(ruv::Ref<model::db::UserDAO::CreatedUserEvent>) {
    ruv::WeakRef<UserMenu> weak(this);
    postToMain([weak] {
        ruv::Ref<UserMenu> m = weak.lock();
        if (!m || m->disposed_) return;
        m->initMenuItems();
    });
}

// The list is rebuilt on the main thread; the identifier is set there too.
void UserMenu::updateUserUuid(ruv::Ref<model::sync::PushDataToServer::UserUuidUpdatedEvent> event) {
    // Both values are taken out of the event here, so the posted task does not need the event any
    // more.
    const int64_t id = event->getUserId();
    const ruv::String uuid = event->getUserUuid();
    ruv::WeakRef<UserMenu> weak(this);
    postToMain([weak, id, uuid] {
        ruv::Ref<UserMenu> m = weak.lock();
        if (!m) return;
        // Changes the listed User objects in place. The bins' callbacks hold the same objects, so
        // a deletion asked later sees the new identifier. Profiles without an id are passed over,
        // and an id that is not listed changes nothing.
        for (const ruv::Ref<model::User>& u : m->users_)
            if (u->getId() && *u->getId() == id) u->setUuid(uuid);
    });
}

void UserMenu::onAvatarsUpdatedEvent(ruv::Ref<loader::ApplicationAvatarManager::AvatarUpdatedEvent>) { rebuildLater(); }

// The rows take the rank-up to the row of the profile it names.
void UserMenu::onUserRankUpEvent(ruv::Ref<ranks::UserRankUpEvent> event) {
    ruv::WeakRef<UserMenu> weak(this);
    postToMain([weak, event] {
        ruv::Ref<UserMenu> m = weak.lock();
        // list_ is null until initMenuItems has run once; a list built later reads the ranks
        // itself.
        if (!m || m->disposed_ || !m->list_) return;
        auto& rows = m->list_->getChildren();
        // The list also holds the fixed rows, which the cast skips. Each profile row compares the
        // id itself, so the event can go to all of them.
        for (int32_t i = 0; i < rows.size; ++i)
            if (auto* row = dynamic_cast<UserMenuSelectBoxItemGroup*>(rows.get(i).get())) row->onUserRankUpEvent(event);
    });
}

void UserMenu::registerClasses() {
    // create calls this for each menu, so the flag keeps the definitions and the controller's
    // entry from being made twice.
    static std::once_flag once;
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        // Comes first, since the lines below build on the controller's registration.
        MenuController::registerClasses();
        // A new bus handler needs an entry here with bus::handler(), besides its declaration in
        // the class. The name given must match the method's.
        reflect::define<UserMenu>(USER_MENU_NAME)
            .base<AbstractMenu>()
            .method(u"handleRefreshUserMenuEvent", &UserMenu::handleRefreshUserMenuEvent, reflect::Modifier::Public,
                    {bus::handler()})
            .method(u"handleCreatedUserEvent", &UserMenu::handleCreatedUserEvent, reflect::Modifier::Public,
                    {bus::handler()})
            .method(u"updateUserUuid", &UserMenu::updateUserUuid, reflect::Modifier::Public, {bus::handler()})
            .method(u"onAvatarsUpdatedEvent", &UserMenu::onAvatarsUpdatedEvent, reflect::Modifier::Public,
                    {bus::handler()})
            .method(u"onUserRankUpEvent", &UserMenu::onUserRankUpEvent, reflect::Modifier::Public, {bus::handler()})
            .method(u"handleQRCodeActiveEvent", &UserMenu::handleQRCodeActiveEvent, reflect::Modifier::Public,
                    {bus::handler()});
        // The controller makes its menus through create as well, so they are subscribed from the
        // start.
        MenuController::registerMenu(&ruv::Class::of<UserMenu>(), [](float w, float h) -> ruv::Ref<AbstractMenu> {
            return UserMenu::create(w, h);
        });
    });
}

}  // namespace velmoria::menu
