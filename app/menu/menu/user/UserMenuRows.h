#pragma once
// The rows of the user menu: a profile (avatar, rank badge, shown name), with a bin in
// the user menu itself, and the fixed new-profile and download rows.

#include "app/menu/menu/IMenuItem.h"
#include "app/menu/menu/main/UserSelectBoxItem.h"
#include "app/model/User.h"
#include "engine/scene2d/Group.h"

#include <functional>
#include <vector>

namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::ui {
class Image;
}
namespace velmoria::ui {
class VelmoriaLabel;
}

namespace velmoria::ranks {
class UserRankUpEvent;
}

namespace velmoria::menu {

// A profile as a menu item: performed, it selects the profile (the settings ask the
// logout question when another one is logged in); the menu hides. The main menu's
// profile box shows it as a plain profile row.
class UserMenuItem : public ruv::Object, public IMenuItem {
public:
    explicit UserMenuItem(ruv::Ref<model::User> user) : user_(std::move(user)) {}
    const ruv::Ref<model::User>& getUser() const noexcept { return user_; }
    ruv::String getTitle() const override { return user_ ? user_->getName() : ruv::String(); }
    ruv::String getDescription() const override { return ruv::String(); }
    void performAction() const override;
    const ruv::Class* getItemGroupClass() const override;
    const MenuAction* getMenuAction() const override;
    std::vector<const IMenuItem*> getSubmenu() const override { return {}; }
    std::vector<ruv::String> getIcons() const override { return {}; }

private:
    ruv::Ref<model::User> user_;
};

// The user menu's profile item: shown as a row with the bin.
class LoginUserMenuItem : public UserMenuItem {
public:
    using UserMenuItem::UserMenuItem;
    const ruv::Class* getItemGroupClass() const override;
};

class UserMenuSelectBoxItemGroup : public ruv::scene2d::Group, public UserSelectBoxItem {
public:
    static constexpr const char16_t* THREE_DOTS = u"…";
    static constexpr float IMAGE_BORDER_OFFSET = 4, IMAGE_WIDTH_OFFSET = 10, BADGE_ICON_HEIGHT = 0.42f,
                           BADGE_ICON_OFFSET_X = -0.75f, TEXT_LEFT_OFFSET = 15, MAX_VISIBLE_TITLE_WIDTH = 150;
    static constexpr int32_t MIN_VISIBLE_TITLE_LENGTH = 8;

    // The row of a profile item (a UserMenuItem; the width is not used).
    UserMenuSelectBoxItemGroup(const IMenuItem& item, float width);
    ruv::Ref<model::User> getUser() const override { return item_->getUser(); }
    const UserMenuItem& getMenuItem() const { return *item_; }
    // The item's action: selects the profile.
    void performAction() override;
    // A rank-up of this row's profile updates its badge (on the main thread); another
    // profile's leaves it as it is. Bus thread or main thread.
    void onUserRankUpEvent(const ruv::Ref<ranks::UserRankUpEvent>& event);
    const ruv::String& getVisibleName() const { return visibleName_; }
    ruv::ui::Image* getBadge() const { return badge_.get(); }
    ruv::ui::Image* getAvatar() const { return avatar_.get(); }
    ui::VelmoriaLabel* getLabel() const { return label_.get(); }
    // The badge from the rank service's view of the profile (none when the rank is
    // not shown on the menu).
    void updateBadge();

protected:
    void sizeChanged() override;
    ruv::Ref<ruv::ui::Image> background_, avatar_, badge_;
    ruv::Ref<ui::VelmoriaLabel> label_;

private:
    ruv::Ref<const UserMenuItem> item_;
    ruv::Ref<model::User> user_;
    ruv::String visibleName_;
};

// With the bin: a press on it asks the delete question and never selects the row.
class LoginUserMenuSelectBoxItemGroup : public UserMenuSelectBoxItemGroup {
public:
    static constexpr float BIN_WIDTH = 19, BIN_HEIGHT = 30, BIN_IMAGE_OFFSET = 10, BIN_VERTICAL_TOUCH_AREA = 40;
    // The row of a LoginUserMenuItem; binPressed asks the delete question.
    LoginUserMenuSelectBoxItemGroup(const IMenuItem& item, float width, std::function<void()> binPressed);
    bool isBinImageTouched(float x, float y) const;
    ruv::ui::Image* getBin() const { return bin_.get(); }

protected:
    void sizeChanged() override;

private:
    ruv::Ref<ruv::ui::Image> bin_;
};

// A fixed row: background and a centred text.
class UserMenuFixedRow : public ruv::scene2d::Group {
public:
    UserMenuFixedRow(const ruv::String& textKey, const char16_t* backgroundRegion);

protected:
    void sizeChanged() override;

private:
    ruv::Ref<ruv::ui::Image> background_;
    ruv::Ref<ui::VelmoriaLabel> label_;
};

// The profile box's last entry: the new-profile row; its action is the box's.
class UserMenuNewSelectBoxItemGroup : public UserMenuFixedRow, public UserSelectBoxItem {
public:
    explicit UserMenuNewSelectBoxItemGroup(std::function<void()> action);
    void performAction() override;
    ruv::Ref<model::User> getUser() const override { return nullptr; }

private:
    std::function<void()> action_;
};

}  // namespace velmoria::menu
