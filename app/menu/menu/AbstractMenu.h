#pragma once
// A panel that slides in from the left edge above the screens: its body, the border
// strip with the open/close switch and the drag strip, its five states (hidden,
// closed, opening, open, closing) read from x and two flags, the slides, the finger
// drag, the move sounds and the pause and open/close events.
//
// Coordinates are stage units; x is the panel's left edge relative to the controller.
// Main thread only; bus handlers reach a menu through MenuController::doMenuAction.

#include "app/menu/menu/IMenuItem.h"
#include "app/menu/menu/MenuAction.h"
#include "app/menu/menu/MenuEvent.h"
#include "app/menu/menu/MenuEventOrder.h"
#include "app/menu/menu/MenuPauseEvent.h"
#include "app/menu/menu/VolumeBarEvents.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/backend_ios/core/Disposable.h"
#include "engine/scene2d/Group.h"

#include <atomic>
#include <functional>
#include <initializer_list>
#include <optional>

namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::scene2d {
class InputListener;
}
namespace ruv::ui {
class Image;
class ScrollPane;
template <class T>
class Container;
}  // namespace ruv::ui

namespace velmoria::menu {

class AbstractMenu : public ruv::scene2d::Group, public ruv::backend::Disposable {
public:
    // The shared types keep the names the bus and the framework know them by.
    using MenuAction = menu::MenuAction;
    using MenuControlType = menu::MenuControlType;
    using MenuEvent = menu::MenuEvent;
    using MenuPauseEvent = menu::MenuPauseEvent;

    static constexpr float MENU_MINIMAL_WIDTH = 400;
    static constexpr float MENU_MOVE_DURATION = 0.8f;
    static constexpr float MENU_CONTROLLER_SIZE_RATIO = 0.8f;
    static constexpr float MAX_OPEN_CLOSE_BUTTON_WIDTH = 65;
    static constexpr float OPEN_CLOSE_BUTTON_TOP_OFFSET_RATIO = 0.1f;
    static constexpr float REACTION_BORDER_WIDTH_RATIO = 1.0f / 3.0f;
    // Stage units (the finger's travel in one drag step) after which taps are void.
    static constexpr float DRAG_OFFSET_TO_DISABLE_CONTROL = 5;
    static constexpr float MOVE_DISTANCE_TO_PLAY_SOUND_RATIO = 1.0f / 3.0f;
    static constexpr float SCROLL_PANE_INIT_SIZE = 200;
    static constexpr float MAINMENU_PADDING = 30;
    static constexpr float SELECTBOX_LOCALE_HEIGHT = 40;
    static constexpr float SELECTBOX_LOCALE_WIDTH_RATIO = 0.5f;
    static constexpr float SOUND_MUTE_BUTTON_WIDTH_RATIO = 0.2f;
    static constexpr float SOUND_MUTE_BUTTON_PADDING_LEFT = 5;
    static constexpr float APP_NAME_WIDTH_RATIO = 0.3f;
    static constexpr float APP_NAME_TEXT_PADDING_LEFT = 10;
    static constexpr int32_t APP_NAME_TEXT_ALIGN = 1;  // centre
    static const ui::VelmoriaLabel::FontType& APP_NAME_TEXT_FONT;
    // The bar with its pad on every side: what the lists above it leave free.
    static constexpr float BOTTOM_BAR_CONTAINER_HEIGHT = SELECTBOX_LOCALE_HEIGHT + 2 * MAINMENU_PADDING;
    static constexpr const char16_t* VELMORIA_VERSION_LABEL = u"%s\r\n%s";
    static constexpr const char16_t* OPEN_CLOSE_MENU_BUTTON_NAME = u"open/close menu button";
    static constexpr const char16_t* SCENARIO_STEP_READY_MENU = u"ready menu";
    static constexpr const char16_t* SCENARIO_STEP_OPENED_MENU = u"opened menu";
    static constexpr const char16_t* GAME_SUBMENU_OPENED = u"game submenu opened";
    static constexpr const char16_t* BACKGROUND_REGION = u"mainmenu/background";
    static constexpr const char16_t* BORDER_REGION = u"mainmenu/background_border";
    static constexpr const char16_t* SWITCH_REGION = u"mainmenu/background_switch";
    static constexpr const char16_t* BUTTON_CLICKED_SOUND = u"sfx/button_clicked.mp3";

    // Where the panels' pictures and sounds come from: the application atlas and the
    // interface sounds by default; tests set their own. Main thread.
    struct Look {
        std::function<ruv::Ref<ruv::g2d::TextureRegion>(const ruv::String& name)> region;
        // internal: a sound of the package; else one of the pack.
        std::function<void(const ruv::String& name, bool internal)> play;
    };
    static void setLook(Look look);
    static const Look& look();

    AbstractMenu(float width, float height);
    ~AbstractMenu() override;

    ruv::ui::Image* getBackground() const { return background_.get(); }
    ruv::ui::Container<ruv::scene2d::Actor>* getLayoutContainer() const { return layoutContainer_.get(); }
    ruv::ui::Container<ruv::scene2d::Actor>* getLocaleMenuContainer() const { return localeMenuContainer_.get(); }
    void dispose() override {}
    void removeMoveAction();
    virtual const MenuControlType& getMenuControlType() const = 0;
    // Does an open menu pause the screen below.
    virtual bool isScreenPause() = 0;
    // Clears the layout container and fills it again (the first call completes the
    // panel and hides it).
    void initMenuItems();
    void finishBuild();
    virtual void initMenuItems(ruv::ui::Container<ruv::scene2d::Actor>& container) = 0;
    // The row widget of the item (through its group class's factory); null, logged,
    // when none can be built.
    ruv::Ref<ruv::scene2d::Actor> getGroupForMenuItem(const IMenuItem& item, float width);
    bool isMenuOpen() const { return getX() >= menuOpenPositionX; }
    bool isMenuClose() const { return getX() == menuClosePositionX; }
    bool isMenuHidden() const { return getX() <= menuHidePositionX; }
    bool isModal() const { return getMenuControlType().isModal(); }
    bool isOpening() const { return isOpening_; }
    bool isClosing() const { return isClosing_; }
    bool isReady() const { return isReady_; }
    void hideMenu(bool animated);
    void closeMenu(bool animated, bool force);
    void openMenu(bool animated, bool force);
    void toggleMenu();
    virtual void disableScroll(bool) {}
    void doMenuAction(const MenuAction* action, bool animated, bool force);
    // 0 closed, 1 open, negative while hidden.
    float getMenuOpenPercentage() const;
    void disableMenuGravity(bool disable) { disableMenuGravity_ = disable; }
    bool isDisableControl() const { return disableControl_; }
    // Closed or hidden, as of the last position change: readable from any thread.
    bool isClosedOrHiddenAnyThread() const { return closedOrHidden_.load(); }

    float getHidePositionX() const { return menuHidePositionX; }
    float getClosePositionX() const { return menuClosePositionX; }
    float getOpenPositionX() const { return static_cast<float>(menuOpenPositionX); }
    float getGravityPositionX() const { return menuGravityPositionX; }
    float getBorderWidth() const;
    ruv::scene2d::Actor* getSwitch() const;
    // The bottom bar's controls (language box, sound control); null before the first fill.
    ruv::scene2d::Actor* getLocaleBox() const { return localeBox_.get(); }
    ruv::scene2d::Actor* getSoundControl() const { return soundControl_.get(); }
    // The application's name and version beside them.
    ui::VelmoriaLabel* getVersionLabel() const { return versionLabel_.get(); }
    // The bottom bar's controls leave the bus (the controller's disposal).
    void disposeControls();

    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;

protected:
    void sizeChanged() override;
    void positionChanged() override;
    // Switches the vertical scrolling of a menu's list. On: the wheel goes to the list
    // (and, with screenFocusOff, the screen below gives up its own scrolling layout's
    // focus). Off: unless a dialog shows, the screen gets its scrolling layout's focus
    // back. Nothing without a list or when it already scrolls as asked.
    void switchListScroll(ruv::ui::ScrollPane* list, bool disable, bool screenFocusOff);
    // The viewport height of the stage the menu is on; none off a stage.
    std::optional<float> stageViewportHeight() const;

private:
    class DragHandler;
    class SwitchListener;
    friend class DragHandler;
    friend class SwitchListener;

    void prepareBackgroundSize();
    // The border strip's width and the body's at the menu's present width.
    float borderWidthFor(float menuWidth) const;
    void prepareMenuPositions();
    void slideTo(float x, bool animated, std::function<void(AbstractMenu&)> completion);
    void playMoveSounds();

    ruv::Ref<ruv::ui::Image> background_, border_, switch_, reactionBorder_;
    ruv::Ref<ruv::scene2d::Group> backgroundStack_, borderStack_;
    ruv::Ref<ruv::ui::Container<ruv::scene2d::Actor>> layoutContainer_, localeMenuContainer_;
    ruv::Ref<ruv::scene2d::InputListener> dragListener_, switchListener_;
    ruv::Ref<ruv::scene2d::Actor> localeBox_, soundControl_;
    ruv::Ref<ui::VelmoriaLabel> versionLabel_;
    void prepareBottomBar();
    float backgroundMinWidth_ = 1, borderMinWidth_ = 1;

    float menuHidePositionX = 0, menuClosePositionX = 0, menuGravityPositionX = 0;
    int32_t menuOpenPositionX = 0, menuPositionY = 0;
    ruv::Ref<ruv::scene2d::Action> moveAction_;
    bool isOpening_ = false, isClosing_ = false, isReady_ = false, openEventFired_ = false;
    bool disableMenuGravity_ = false, disableControl_ = false;
    bool openSoundPlayed_ = false, closeSoundPlayed_ = false;
    bool finished_ = false;
    std::atomic<bool> closedOrHidden_{true};
    std::optional<bool> lastPauseState_;
    float lastMenuX_ = 0;
    // The finger's last stage x.
    float initialPositionX_ = 0;
};

// Factories of row widgets by group class: (item, width) -> widget.
class MenuItemGroups {
public:
    using Factory = std::function<ruv::Ref<ruv::scene2d::Actor>(const IMenuItem&, float)>;
    static void put(const ruv::Class* groupClass, Factory factory);
    static Factory get(const ruv::Class* groupClass);
};

// "%s %s?" and the like, filled by substitution: a value is never read as a pattern.
ruv::String fillMenuPattern(const ruv::String& pattern, std::initializer_list<ruv::String> values);

// Publishes a scenario step (asynchronously), as screens do.
void triggerMenuScenarioStep(const ruv::String& step);

}  // namespace velmoria::menu
