#pragma once
// What the main menu's profile box needs of its entries besides being actors.

#include "app/model/User.h"

namespace velmoria::menu {

class UserSelectBoxItem {
public:
    virtual ~UserSelectBoxItem() = default;
    virtual void performAction() = 0;
    // The profile, or null for the new-profile entry.
    virtual ruv::Ref<model::User> getUser() const = 0;
};

}  // namespace velmoria::menu
