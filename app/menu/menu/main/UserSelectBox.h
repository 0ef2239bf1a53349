#pragma once
// The main menu's profile box: the logged-in child's row (avatar, rank badge, name) as
// the closed box; opened, the device's other profiles and a new-profile entry last.
// Choosing an entry goes through the settings' logout question. Bus handlers rebuild
// the box on the main thread.

#include "app/loader/ApplicationAvatarManager.h"
#include "app/menu/menu/main/UserSelectBoxItem.h"
#include "app/model/User.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/widgets/AbstractVelmoriaSelectBox.h"

#include <vector>

namespace ruv::g2d {
class TextureRegion;
}

namespace velmoria::ranks {
class UserRankUpEvent;
}

namespace velmoria::menu {

class RefreshUserMenu;

class UserSelectBox : public ui::AbstractVelmoriaSelectBox<ruv::Ref<ruv::scene2d::Actor>> {
public:
    static constexpr float TRIANGLE_WIDTH = 12, TRIANGLE_HEIGHT = 12, TRIANGLE_RIGHT_OFFSET = 3,
                           TRIANGLE_BOTTOM_OFFSET = 3, SELECTOR_WIDTH = 5, SELECTOR_RIGHT_OFFSET = 10,
                           SELECTOR_BOTTOM_OFFSET = 4, SELECTOR_TOP_OFFSET = 8, ITEMS_OVERLAP_SIZE = 1;
    static constexpr const char16_t* TRIANGLE_REGION = u"usermenu/menuitem_triangle";

    explicit UserSelectBox(float height);
    // Built, filled and subscribed to the bus.
    static ruv::Ref<UserSelectBox> create(float height);
    void dispose();

    // The selected profile's row as the selection, every other active profile listed
    // in the store's order, the new-profile entry last. Main thread.
    void prepareActiveUsers();
    // The profile of the closed box (null: the new-profile entry) and of each listed
    // entry, in order.
    ruv::Ref<model::User> getShownUser();
    std::vector<ruv::Ref<model::User>> getListedUsers();
    // Chooses the listed entry at index as a tap would.
    void chooseListed(int32_t index);

    bool onSelectBoxItemSelected(const ruv::Ref<ruv::scene2d::Actor>& item) override;
    void drawSelectedItem(ruv::g2d::Batch& batch, float parentAlpha, const ruv::Ref<ruv::scene2d::Actor>& item,
                          float width, float height) override;
    void drawListItem(ruv::g2d::Batch& batch, float parentAlpha, const ruv::Ref<ruv::scene2d::Actor>& item, float x,
                      float y, float width, float height) override;

    void onSelectedUserEvent(ruv::Ref<shell::VelmoriaSettings::SelectedUserEvent> event);
    void onAvatarsUpdatedEvent(ruv::Ref<loader::ApplicationAvatarManager::AvatarUpdatedEvent> event);
    void onRefreshUserMenuEvent(ruv::Ref<RefreshUserMenu> event);
    void onUserRankUpEvent(ruv::Ref<ranks::UserRankUpEvent> event);
    static void registerClasses();

private:
    void rebuildLater();
    ruv::Ref<ruv::g2d::TextureRegion> triangle_, selector_;
    bool disposed_ = false;
};

// The new-profile story, after the logout question: the panorama, with a fade.
void startNewProfileStory();

}  // namespace velmoria::menu
