/*
 * Builds one button per page and keeps at most one of them checked. Presses and calls from code
 * both go through selectItem, which redraws the selection and tells the listener only about a real
 * change. The constructor gives the buttons no size, so updateSize has to run once the width is
 * known.
 */
#include "app/screens/screen/encyclopedia/menu/MenuWidget.h"

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/screens/RunOnClick.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/g2d/NinePatch.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"

namespace velmoria::screens::encyclopedia {

using ruv::Ref;

MenuWidget::MenuWidget(framework::AbstractVelmoriaScreen& screen, float, const ruv::String& patchName,
                       OnMenuItemClickListener listener)
    : menuItemValues(MenuItem::values()), onItemClickListener(std::move(listener)) {
    // An unselected bookmark shows nothing: a fully transparent patch.
    auto pixmap = ruv::make<ruv::graphics::Pixmap>(4, 4, ruv::graphics::Pixmap::Format::RGBA4444);
    auto texture = ruv::make<ruv::graphics::Texture>(pixmap);
    pixmap->dispose();
    // The screen takes the texture among its disposables because the buttons' patch draws from it
    // for as long as the menu is shown.
    screen.addDisposable(texture.get(), texture);
    auto transparent = ruv::make<ruv::g2d::NinePatch>(texture, 0, 0, 0, 0);
    Ref<ruv::g2d::NinePatch> bookmark = screen.getScreenPatch(patchName);
    for (const MenuItem* item : menuItemValues) {
        auto button = ruv::make<ui::VelmoriaButton>(screen.getText(item->getTitle()), true, transparent, bookmark,
                                                    nullptr, nullptr);
        button->adaptiveSize(false);
        button->setUnchecked();
        button->onlyOnClick(true);
        button->getLabel().setAlignment(8);
        button->setName(item->getTitle());
        // Captured by value as the row's position; selectItem uses it to index menuItemValues, so
        // ordinals must match that list.
        const int32_t index = item->ordinal();
        // The menu outlives its buttons.
        button->setInputListener(ruv::make<RunOnClick>([this, index] { selectItem(index); }));
        menuItems[item] = button;
        addActor(button);
    }
}

ui::VelmoriaButton* MenuWidget::getButton(const MenuItem& item) const {
    auto it = menuItems.find(&item);
    return it == menuItems.end() ? nullptr : it->second.get();
}

void MenuWidget::updateSize(float width) {
    setWidth(width);
    for (auto& [item, button] : menuItems) {
        const float fontSize = static_cast<float>(button->getLabel().getVelmoriaLabelStyle().getFontType().getSize());
        // With a width of 300 and font size 24 a button becomes 285 wide and 64 high (24 + 2 *
        // 20).
        button->setButtonSize(width - SCROLL_PANE_SIZE, fontSize + 2 * BUTTON_TOP_BOTTOM_PADDING);
    }
    invalidateHierarchy();
}

void MenuWidget::selectItem(int32_t index) {
    // Unchecks all rows before the range check, so an index outside the menu clears the marks
    // while selectedItemIndex stays.
    for (auto& [item, button] : menuItems) button->setUnchecked();
    if (index < 0 || index >= static_cast<int32_t>(menuItemValues.size())) return;
    const MenuItem* item = menuItemValues[static_cast<size_t>(index)];
    ui::VelmoriaButton* button = getButton(*item);
    if (!button) return;
    button->setChecked();
    // Pressing the current row again only restores its mark, without reloading the page. The index
    // is stored before the call, so a listener that asks for it gets the new row.
    if (index != selectedItemIndex) {
        selectedItemIndex = index;
        if (onItemClickListener) onItemClickListener(*item);
    }
}

}  // namespace velmoria::screens::encyclopedia
