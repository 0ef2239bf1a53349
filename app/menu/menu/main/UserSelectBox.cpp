/*
 * Keeps a drop-down of the active profiles, with the selected one shown in the box and the rest
 * listed beneath it, ending in an entry for a new profile. create() builds the box, fills it and
 * subscribes it to the bus; bus events then refill it or update its rows through tasks posted to
 * the main thread. A choice does not change the selection directly: it goes to the settings
 * together with a listener, and the box follows once that listener is told of acceptance. Posted
 * tasks and listeners hold the box weakly, so they cannot keep it alive.
 */
#include "app/menu/menu/main/UserSelectBox.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/menu/menu/AbstractMenu.h"
#include "app/menu/menu/MainThread.h"
#include "app/menu/menu/MenuNames.h"
#include "app/menu/menu/user/RefreshUserMenu.h"
#include "app/menu/menu/user/UserMenuRows.h"
#include "app/model/db/UserDAO.h"
#include "app/ranks/RankEvents.h"
#include "app/shell/Log.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/bus/Handler.h"
#include "app/velmoria/Velmoria.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/utils/reflect/Define.h"

#include <mutex>
#include <vector>

namespace velmoria::menu {

using Settings = shell::VelmoriaSettings;

namespace {

const ruv::graphics::Color FOREGROUND_COLOR{0.322f, 0.278f, 0.255f, 1};

// Null for an empty reference as well as for an actor of another type, so callers test one result
// for both.
UserSelectBoxItem* entry(const ruv::Ref<ruv::scene2d::Actor>& actor) { return dynamic_cast<UserSelectBoxItem*>(actor.get()); }

// After the settings' answer: accepted, the chosen entry becomes the box's selection
// and the new-profile entry starts the story.
class ChoiceAnswer : public Settings::LogoutDialogListener {
public:
    ChoiceAnswer(ruv::WeakRef<UserSelectBox> box, ruv::Ref<ruv::scene2d::Actor> item, bool newProfile)
        : box_(std::move(box)), item_(std::move(item)), newProfile_(newProfile) {}
    void onLogoutAccepted() override {
        if (ruv::Ref<UserSelectBox> box = box_.lock()) box->getSelection().set(item_);
        if (newProfile_) startNewProfileStory();
    }
    // Nothing to undo: the selection is untouched until acceptance, so the box still shows the
    // previous entry.
    void onLogoutCanceled() override {}

private:
    // Weak, so a pending question does not keep the box alive; if the box is gone, acceptance
    // skips the selection but can still start the story.
    ruv::WeakRef<UserSelectBox> box_;
    // Strong, so the chosen entry outlives a rebuild of the list that happens while the question
    // is open.
    ruv::Ref<ruv::scene2d::Actor> item_;
    bool newProfile_;
};

}  // namespace

// The screen is looked up by its registered name, so it must be registered before this runs;
// otherwise the error is logged and no screen change is published.
void startNewProfileStory() {
    if (const ruv::Class* panorama = ruv::Class::forName(PANORAMA_SCREEN_NAME))
        publishAsync(make<app::Velmoria::ChangeScreenEvent>(panorama,
                                                            &app::VelmoriaApplication::ScreenTransaction::FADE));
    else
        shell::Log::err(u"UserSelectBox", ruv::String(u"No screen registered as ") + PANORAMA_SCREEN_NAME);
}

UserSelectBox::UserSelectBox(float height) : AbstractVelmoriaSelectBox(height) {
    setHeight(height);
    // The shown profile is kept out of the items, so the selection can hold an actor that the list
    // lacks.
    setCheckValidity(false);
    triangle_ = AbstractMenu::look().region(TRIANGLE_REGION);
    selector_ = loader::ApplicationAtlasManager::getInstance().getColorTextureRegion(FOREGROUND_COLOR);
}

ruv::Ref<UserSelectBox> UserSelectBox::create(float height) {
    registerClasses();
    auto box = ruv::make<UserSelectBox>(height);
    // Filled only now: its entries keep weak references to the box, which a
    // constructor cannot hand out.
    box->prepareActiveUsers();
    shell::bus::ApplicationBus::getInstance().subscribe(box);
    return box;
}

// Repeated calls are harmless. The flag also stops tasks posted before the unsubscribe, which
// would otherwise still run on the box.
void UserSelectBox::dispose() {
    if (disposed_) return;
    disposed_ = true;
    shell::bus::ApplicationBus::getInstance().unsubscribe(ruv::Ref<Object>(this));
}

// Rebuilds every entry from the database. With profiles A, B and C and B selected, the box shows B
// and lists A, C and the new-profile entry. With none selected it lists all three plus that entry,
// which is then also the one shown.
void UserSelectBox::prepareActiveUsers() {
    ruv::Ref<model::User> selected = Settings::getInstance()->getSelectedUser();
    ruv::Ref<ruv::scene2d::Actor> shown;
    Items listed;
    for (const ruv::Ref<model::User>& user : model::db::UserDAO::selectActiveUsers()) {
        ruv::Ref<ruv::scene2d::Actor> item = make<UserMenuSelectBoxItemGroup>(*make<UserMenuItem>(user), 0.0f);
        if (selected && selected->equals(user.get()))
            shown = item;
        else
            listed.add(item);
    }
    ruv::WeakRef<UserSelectBox> weak(this);
    // The box holds this entry and the entry holds the callback, so a strong capture would form a
    // cycle. The callback passes null because the entry does not exist yet when the lambda is
    // made.
    ruv::Ref<ruv::scene2d::Actor> newProfile = ruv::make<UserMenuNewSelectBoxItemGroup>([weak] {
        if (ruv::Ref<UserSelectBox> box = weak.lock()) box->onSelectBoxItemSelected(nullptr);
    });
    listed.add(newProfile);
    setItems(listed);
    getSelection().set(shown ? shown : newProfile);
}

// Null when the new-profile entry is shown or nothing is selected.
ruv::Ref<model::User> UserSelectBox::getShownUser() {
    ruv::Ref<ruv::scene2d::Actor> shown = getSelected();
    UserSelectBoxItem* e = entry(shown);
    return e ? e->getUser() : nullptr;
}

// Keeps the order and length of the items, with null for the new-profile entry, so a position here
// is also the index for chooseListed.
std::vector<ruv::Ref<model::User>> UserSelectBox::getListedUsers() {
    std::vector<ruv::Ref<model::User>> out;
    Items& items = getItems();
    for (int32_t i = 0; i < items.size; ++i) {
        UserSelectBoxItem* e = entry(items.get(i));
        out.push_back(e ? e->getUser() : nullptr);
    }
    return out;
}

void UserSelectBox::chooseListed(int32_t index) { onSelectBoxItemSelected(getItems().get(index)); }

// The box handles the choice: the settings ask first; only acceptance changes the
// selection. A null item stands for the new-profile entry's own action.
bool UserSelectBox::onSelectBoxItemSelected(const ruv::Ref<ruv::scene2d::Actor>& item) {
    hideList();
    ruv::Ref<ruv::scene2d::Actor> chosen = item;
    Items& items = getItems();
    // For a null item, takes the first listed entry without a user. The new-profile entry is
    // always listed, even while it is shown, so this search finds it.
    for (int32_t i = 0; !chosen && i < items.size; ++i)
        if (entry(items.get(i)) && !entry(items.get(i))->getUser()) chosen = items.get(i);
    UserSelectBoxItem* e = entry(chosen);
    if (!e) return true;
    ruv::Ref<model::User> user = e->getUser();
    // An entry without a user passes a null user to the settings and true as the listener's last
    // argument, which makes acceptance start the story.
    Settings::getInstance()->changeUser(user, make<ChoiceAnswer>(ruv::WeakRef<UserSelectBox>(this), chosen, !user));
    return true;
}

void UserSelectBox::drawSelectedItem(ruv::g2d::Batch& batch, float parentAlpha, const ruv::Ref<ruv::scene2d::Actor>& item,
                                     float width, float height) {
    if (!item) return;
    item->setBounds(getX(), getY(), width, height);
    item->draw(batch, parentAlpha);
    if (triangle_) {
        // Resets the tint the row may have left on the batch, keeping only the parent's alpha so
        // the triangle fades with the box.
        batch.setColor(1, 1, 1, parentAlpha);
        batch.draw(*triangle_, getX() + getWidth() - TRIANGLE_WIDTH - TRIANGLE_RIGHT_OFFSET,
                   getY() + TRIANGLE_BOTTOM_OFFSET, TRIANGLE_WIDTH, TRIANGLE_HEIGHT);
    }
}

void UserSelectBox::drawListItem(ruv::g2d::Batch& batch, float parentAlpha, const ruv::Ref<ruv::scene2d::Actor>& item, float x,
                                 float y, float width, float height) {
    if (!item) return;
    item->setBounds(x, y, width, height + ITEMS_OVERLAP_SIZE);  // neighbours overlap by one
    item->draw(batch, parentAlpha);
    // Tests the drop-down list's own selection, not the box's, so the marker follows the row
    // picked out in the open list.
    if (getList().getSelection().contains(item)) {
        batch.setColor(1, 1, 1, parentAlpha);
        batch.draw(*selector_, x + width - SELECTOR_RIGHT_OFFSET, y + SELECTOR_BOTTOM_OFFSET, SELECTOR_WIDTH,
                   height + ITEMS_OVERLAP_SIZE - SELECTOR_TOP_OFFSET);
    }
}

// Posts the rebuild because the entries are actors that belong to the main thread. By the time the
// task runs the box may be destroyed or disposed, so both are checked.
void UserSelectBox::rebuildLater() {
    ruv::WeakRef<UserSelectBox> weak(this);
    postToMain([weak] {
        ruv::Ref<UserSelectBox> box = weak.lock();
        if (box && !box->disposed_) box->prepareActiveUsers();
    });
}

void UserSelectBox::onSelectedUserEvent(ruv::Ref<Settings::SelectedUserEvent> event) {
    if (event->isUserSelected()) rebuildLater();
}
void UserSelectBox::onAvatarsUpdatedEvent(ruv::Ref<loader::ApplicationAvatarManager::AvatarUpdatedEvent>) {
    rebuildLater();
}
void UserSelectBox::onRefreshUserMenuEvent(ruv::Ref<RefreshUserMenu>) { rebuildLater(); }

// The shown and the listed rows take the rank-up to the row of the profile it names.
void UserSelectBox::onUserRankUpEvent(ruv::Ref<ranks::UserRankUpEvent> event) {
    ruv::WeakRef<UserSelectBox> weak(this);
    postToMain([weak, event] {
        ruv::Ref<UserSelectBox> box = weak.lock();
        if (!box || box->disposed_) return;
        // Starts with the shown row, since a selected profile is not among the items. The loop
        // skips that same actor when it is also listed, as the new-profile entry can be, so no row
        // gets the event twice.
        std::vector<ruv::Ref<ruv::scene2d::Actor>> rows{box->getSelected()};
        Items& items = box->getItems();
        for (int32_t i = 0; i < items.size; ++i)
            if (items.get(i) != rows.front()) rows.push_back(items.get(i));
        for (const ruv::Ref<ruv::scene2d::Actor>& row : rows)
            if (auto* r = dynamic_cast<UserMenuSelectBoxItemGroup*>(row.get())) r->onUserRankUpEvent(event);
    });
}

void UserSelectBox::registerClasses() {
    static std::once_flag once;
    // Every create() calls this, but the definition must happen once. It precedes the subscription
    // so that the tagged handlers are already described; a further bus handler needs its own entry
    // here.
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        namespace bus = shell::bus;
        reflect::define<UserSelectBox>(u"cz.pelnor.velmoria.menu.main.UserSelectBox")
            .method(u"onSelectedUserEvent", &UserSelectBox::onSelectedUserEvent, reflect::Modifier::Public,
                    {bus::handler()})
            .method(u"onAvatarsUpdatedEvent", &UserSelectBox::onAvatarsUpdatedEvent, reflect::Modifier::Public,
                    {bus::handler()})
            .method(u"onRefreshUserMenuEvent", &UserSelectBox::onRefreshUserMenuEvent, reflect::Modifier::Public,
                    {bus::handler()})
            .method(u"onUserRankUpEvent", &UserSelectBox::onUserRankUpEvent, reflect::Modifier::Public,
                    {bus::handler()});
    });
}

}  // namespace velmoria::menu
