#pragma once
// A row of a slide-out menu. The menu builds the row's widget through the factory
// registered for the item's group class (MenuItemGroups).

#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/String.h"

#include <vector>

namespace velmoria::menu {

class MenuAction;

class IMenuItem {
public:
    virtual ~IMenuItem() = default;
    // Null for none.
    virtual ruv::String getTitle() const = 0;
    virtual ruv::String getDescription() const = 0;
    virtual void performAction() const = 0;
    virtual const ruv::Class* getItemGroupClass() const = 0;
    // Applied to the owning menu when the item is chosen; null for none.
    virtual const MenuAction* getMenuAction() const = 0;
    // Empty for a plain item.
    virtual std::vector<const IMenuItem*> getSubmenu() const = 0;
    // Region names, unpressed first; empty for none.
    virtual std::vector<ruv::String> getIcons() const = 0;
};

}  // namespace velmoria::menu
