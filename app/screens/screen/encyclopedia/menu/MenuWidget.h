/*
 * Declares a vertical group that owns the page buttons and remembers the selected row. Its owner
 * passes a listener at construction, sets the width through updateSize and may select a row from
 * code, which notifies the listener just as a press does.
 */
#pragma once
// The encyclopedia's bookmark menu: one button per page, the selected one drawn with
// the bookmark patch.

#include "app/screens/screen/encyclopedia/menu/MenuItem.h"
#include "engine/ui/VerticalGroup.h"

#include <functional>
#include <map>
#include <vector>

namespace ruv::g2d {
class NinePatch;
}
namespace velmoria::ui {
class VelmoriaButton;
}
namespace velmoria::framework {
class AbstractVelmoriaScreen;
}

namespace velmoria::screens::encyclopedia {

class MenuWidget : public ruv::ui::VerticalGroup {
public:
    using MenuItem = menu::MenuItem;
    using OnMenuItemClickListener = std::function<void(const MenuItem&)>;
    static constexpr float BUTTON_TOP_BOTTOM_PADDING = 20;
    static constexpr float SCROLL_PANE_SIZE = 15;

    MenuWidget(framework::AbstractVelmoriaScreen& screen, float width, const ruv::String& patchName,
               OnMenuItemClickListener listener);

    void updateSize(float width);
    // Checks row i's button only; tells the listener when the row changes.
    void selectItem(int32_t index);
    int32_t getSelectedItemIndex() const { return selectedItemIndex; }
    int32_t getMenuItemCount() const { return static_cast<int32_t>(menuItems.size()); }
    // The index is not checked: it must lie between 0 and the menu item count minus one.
    ruv::String getMenuItemTitle(int32_t index) const { return MenuItem::values()[static_cast<size_t>(index)]->getTitle(); }
    const std::vector<const MenuItem*>& getMenuItemValues() const { return menuItemValues; }
    ui::VelmoriaButton* getButton(const MenuItem& item) const;

private:
    std::vector<const MenuItem*> menuItemValues;
    // Ordered by row address, not by menu position; use menuItemValues where the order matters.
    std::map<const MenuItem*, ruv::Ref<ui::VelmoriaButton>> menuItems;
    OnMenuItemClickListener onItemClickListener;
    // Matches no row, so the first valid selection always reaches the listener, even for row 0.
    int32_t selectedItemIndex = -1;
};

}  // namespace velmoria::screens::encyclopedia
