#pragma once
// The rows of the user menu: a profile (avatar, rank badge, shown name), with a bin in
// the user menu itself, and the fixed new-profile and download rows.

#include "app/menu/menu/main/UserSelectBoxItem.h"
#include "app/model/User.h"
#include "engine/scene2d/Group.h"

#include <functional>

namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::ui {
class Image;
}
namespace velmoria::ui {
class VelmoriaLabel;
}

namespace velmoria::menu {

class UserMenuSelectBoxItemGroup : public ruv::scene2d::Group, public UserSelectBoxItem {
public:
    static constexpr const char16_t* THREE_DOTS = u"…";
    static constexpr float IMAGE_BORDER_OFFSET = 4, IMAGE_WIDTH_OFFSET = 10, BADGE_ICON_HEIGHT = 0.42f,
                           BADGE_ICON_OFFSET_X = -0.75f, TEXT_LEFT_OFFSET = 15, MAX_VISIBLE_TITLE_WIDTH = 150;
    static constexpr int32_t MIN_VISIBLE_TITLE_LENGTH = 8;

    explicit UserMenuSelectBoxItemGroup(ruv::Ref<model::User> user);
    ruv::Ref<model::User> getUser() const override { return user_; }
    // Selects the profile (the settings ask the logout question when another one is
    // logged in).
    void performAction() override;
    const ruv::String& getVisibleName() const { return visibleName_; }
    ruv::ui::Image* getBadge() const { return badge_.get(); }
    // The badge from the rank service's view of the profile (none when the rank is
    // not shown on the menu).
    void updateBadge();

protected:
    void sizeChanged() override;
    ruv::Ref<ruv::ui::Image> background_, avatar_, badge_;
    ruv::Ref<ui::VelmoriaLabel> label_;

private:
    ruv::Ref<model::User> user_;
    ruv::String visibleName_;
};

// With the bin: a press on it asks the delete question and never selects the row.
class LoginUserMenuSelectBoxItemGroup : public UserMenuSelectBoxItemGroup {
public:
    static constexpr float BIN_WIDTH = 19, BIN_HEIGHT = 30, BIN_IMAGE_OFFSET = 10, BIN_VERTICAL_TOUCH_AREA = 40;
    LoginUserMenuSelectBoxItemGroup(ruv::Ref<model::User> user, std::function<void()> binPressed);
    bool isBinImageTouched(float x, float y) const;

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
