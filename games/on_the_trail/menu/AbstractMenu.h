/*
 * Declares a shared base that owns the items, the direction buttons and the finish button, and two
 * panels that differ in how they arrange them. A derived constructor creates the buttons; the
 * owner then sizes the panel, calls setComponentsPositionAndSize, and turns the finish button on
 * and off through finishEnable. The two listeners are kept as references, so they must live at
 * least as long as the panel.
 */
#pragma once
// The trail game's direction panels: a column of arrow buttons (MainMenu) or the BONUS
// keypad (BonusMenu), each with the finish button. Buttons call the city map's move;
// the finish button calls the game.
#include "engine/scene2d/Group.h"
#include "games/on_the_trail/map/controller/Direction.h"

#include <vector>

namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::ui {
class Image;
}
namespace velmoria::ui {
class VelmoriaButton;
class GameImageVelmoriaButton;
}
namespace velmoria::games::on_the_trail {
class ActionListener;
}

namespace velmoria::games::on_the_trail::menu {

class FinishListener {
public:
    virtual ~FinishListener() = default;
    virtual void finish() = 0;
};

// One direction button before it is built: the move it makes and its pictures at rest and while
// pressed.
struct MenuItem {
    controller::Direction direction;
    ruv::Ref<ruv::g2d::TextureRegion> unpressed, pressed;
};

class AbstractMenu : public ruv::scene2d::Group {
public:
    static constexpr const char16_t* BUTTON_NAME_SUFFIX = u"_button";
    static constexpr const char16_t* FINISH_BUT = u"finish_but";
    static constexpr float FINISH_BUTTON_WIDTH = 145;
    static constexpr float FINISH_BUTTON_HEIGHT = 72;
    static constexpr float FINIS_BOTTOM_PADDING = 6;
    static constexpr float MENU_PADDING = 7;

    AbstractMenu(FinishListener& finishListener, ActionListener& actionListener, std::vector<MenuItem> items);
    ~AbstractMenu() override;

    // MainMenu answers with a constant, but BonusMenu reads the width its layout produced, so
    // callers should lay the panel out before asking.
    virtual float getMenuSize() = 0;
    virtual ruv::Ref<ui::VelmoriaButton> createMenuButton(const MenuItem& item);
    virtual void initFinishButton(const ruv::String& text);
    virtual void finishEnable(bool enabled);
    // The base does nothing here; both panels override it. Call it again whenever the panel's size
    // changes, because the bounds are computed once per call.
    virtual void setComponentsPositionAndSize() {}

    // Returns a plain pointer that the panel still owns. It is null until initFinishButton has
    // run.
    ui::GameImageVelmoriaButton* getFinishButton() const noexcept { return finishButton.get(); }
    const std::vector<ruv::Ref<ui::VelmoriaButton>>& getButtons() const noexcept { return buttons; }

protected:
    std::vector<MenuItem> menuItems;
    ActionListener& actionListener;
    FinishListener& finishListener;
    ruv::Ref<ui::GameImageVelmoriaButton> finishButton;
    // Same order as menuItems, one button per item, which the layouts rely on when they turn an
    // index into a cell.
    std::vector<ruv::Ref<ui::VelmoriaButton>> buttons;
};

class MainMenu : public AbstractMenu {
public:
    // Button width as a share of the panel's width. The big ratio serves a single column of up to
    // four buttons, the small one serves pairs.
    static constexpr float BUTTONS_W_RATIO_BIG = 0.5f;
    static constexpr float BUTTONS_W_RATIO_SMALL = 0.3f;
    static constexpr float MENU_SIZE = 87.5f;

    MainMenu(FinishListener& finishListener, ActionListener& actionListener, std::vector<MenuItem> items,
             const ruv::Ref<ruv::g2d::TextureRegion>& background, const ruv::String& finishText);
    float getMenuSize() override { return MENU_SIZE; }
    void setComponentsPositionAndSize() override;

private:
    ruv::Ref<ruv::ui::Image> background;
    ruv::Ref<ruv::scene2d::Group> menu;
};

class BonusMenu : public AbstractMenu {
public:
    static constexpr float MENU_W_RATIO = 0.1f;
    // The keypad is one and a half times as wide as the panel, and the holder ratio is then taken
    // from the keypad's size, not from the panel's.
    static constexpr float KEYBOARD_SIZE_RATIO = 1.5f;
    static constexpr float KEYBOARD_HOLDER_RATIO = 0.03f;
    static constexpr int32_t ROW_CNT = 3;

    BonusMenu(FinishListener& finishListener, ActionListener& actionListener, std::vector<MenuItem> items,
              const ruv::Ref<ruv::g2d::TextureRegion>& help, const ruv::Ref<ruv::g2d::TextureRegion>& keyboard,
              const ruv::String& finishText);
    float getMenuSize() override;
    void setComponentsPositionAndSize() override;
    ruv::scene2d::Group* getKeyboardGroup() const noexcept { return keyboardGroup.get(); }

private:
    ruv::Ref<ruv::ui::Image> help, keyboard;
    ruv::Ref<ruv::scene2d::Group> keyboardGroup, buttonsGroup;
};

}  // namespace velmoria::games::on_the_trail::menu
