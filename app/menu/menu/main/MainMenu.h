#pragma once
// The logged-in child's menu: peeks from the left edge of every screen but the
// loader; its rows change screen, toggle the games submenu and log out. While it is
// out of its closed position the screen below is paused.

#include "app/menu/menu/AbstractMenu.h"
#include "app/menu/menu/IMenuItem.h"
#include "app/shell/bus/event/Events.h"
#include "engine/utils/lang/Enum.h"

#include <map>
#include <utility>

namespace ruv::ui {
class ScrollPane;
class VerticalGroup;
}
namespace velmoria::ui {
class VelmoriaLabel;
class VelmoriaProgressBar;
}
namespace velmoria::framework {
class GameDefinition;
}

namespace velmoria::menu {

class UserSelectBox;

class MainMenuDefinition : public ruv::Enum<MainMenuDefinition>, public IMenuItem {
public:
    static const MainMenuDefinition GAMES, OFFICE, HALL_OF_FAME, STATISTICS, ENCYCLOPEDIA, ABOUT_APPLICATION, PROFILE,
        LOGOUT, EXIT;
    // The rows of the platform: EXIT only on the desktop.
    static std::vector<const MainMenuDefinition*> getItemsForMenu();

    ruv::String getTitle() const override;
    ruv::String getDescription() const override { return ruv::String(); }
    void performAction() const override;
    const ruv::Class* getItemGroupClass() const override;
    const MenuAction* getMenuAction() const override { return menuAction_; }
    std::vector<const IMenuItem*> getSubmenu() const override;
    std::vector<ruv::String> getIcons() const override;
    const char16_t* getTextKey() const { return textKey_; }
    // The registered name of the screen the row changes to; null for the others.
    const char16_t* getTargetScreenName() const { return target_; }
    bool isDesktopOnly() const { return desktopOnly_; }

private:
    MainMenuDefinition(const char16_t* name, bool desktopOnly, const char16_t* icon, const char16_t* textKey,
                       const MenuAction* action, const char16_t* target)
        : Enum(name), desktopOnly_(desktopOnly), icon_(icon), textKey_(textKey), menuAction_(action), target_(target) {}
    bool desktopOnly_;
    const char16_t* icon_;
    const char16_t* textKey_;
    const MenuAction* menuAction_;
    const char16_t* target_;
};

class GameMenuDefinition : public ruv::Enum<GameMenuDefinition>, public IMenuItem {
public:
    static const GameMenuDefinition ROBBERY, PURSUIT, KIDNAPPING, NIGHT_WATCH, SHOOTING_RANGE, IN_THE_DARKNESS, RUNES,
        CRIME_SCENE, PROTOCOL, SAFE, ON_THE_TRAIL, MEMORY_GAME, ATTENTION_GAME;
    static std::vector<const GameMenuDefinition*> getSortedGameMenuDefinitionList();
    static const GameMenuDefinition* getGameMenuDefinitionForGameDefinition(const framework::GameDefinition& game);

    const framework::GameDefinition& getGameDefinition() const { return *game_; }
    int32_t number() const;
    ruv::String getTitle() const override;
    ruv::String getDescription() const override;
    // Changes to the game's page, the game as the page's parameter.
    void performAction() const override;
    const ruv::Class* getItemGroupClass() const override;
    const MenuAction* getMenuAction() const override { return &MenuAction::CLOSE; }
    std::vector<const IMenuItem*> getSubmenu() const override { return {}; }
    std::vector<ruv::String> getIcons() const override { return {}; }

private:
    GameMenuDefinition(const char16_t* name, const framework::GameDefinition& game, const char16_t* titleKey,
                       const char16_t* descriptionKey)
        : Enum(name), game_(&game), titleKey_(titleKey), descriptionKey_(descriptionKey) {}
    const framework::GameDefinition* game_;
    const char16_t* titleKey_;
    const char16_t* descriptionKey_;
};

class MainMenu : public AbstractMenu {
public:
    static constexpr float SELECTBOX_USER_HEIGHT = 70, USER_SELECT_BOX_PADDING = 25, MENU_PADDING = 80;
    static constexpr float ROW_HEIGHT = 56;

    MainMenu(float width, float height);
    // Built, subscribed to the bus.
    static ruv::Ref<MainMenu> create(float width, float height);
    const MenuControlType& getMenuControlType() const override { return MenuControlType::MANUAL; }
    // Pauses the screen below; re-fits the scroll area each time it is asked.
    bool isScreenPause() override;
    using AbstractMenu::initMenuItems;
    void initMenuItems(ruv::ui::Container<ruv::scene2d::Actor>& container) override;

    // The row of an item (main thread): its actor, or null.
    ruv::scene2d::Actor* rowFor(const IMenuItem& item) const;
    bool isSubmenuShown(const IMenuItem& item) const;
    ruv::ui::VerticalGroup* getRows() const { return rows_.get(); }
    // The profile box above the rows.
    UserSelectBox* getUserSelectBox() const { return userBox_.get(); }
    // A chosen row: nothing after a drag, else the click, the row's menu action and
    // the item's own action.
    void performMenuAction(const IMenuItem& item);
    void toggleSubmenu(const IMenuItem& item);
    void dispose() override;
    void disableScroll(bool disable) override;
    ruv::ui::ScrollPane* getScrollPane() const { return scrollPane_.get(); }
    // The area the rows scroll in.
    ruv::ui::Container<ruv::scene2d::Actor>* getScrollPaneContainer() const { return scrollPaneContainer_.get(); }
    // On a stage: the scroll area takes the viewport's height less the profile box and
    // the bottom bar.
    void adoptScrollPaneContainerSize();
    // GAMES posts its toggle; the submenu changes on the main thread.
    void onSubMenuControlEvent(ruv::Ref<shell::bus::event::SubMenuControlEvent> event);
    // A game row's rank bar (0 to 1; -1 without the row), its running-game mark, its
    // restart icon (else the arrow), its pressed background and the bar itself.
    float gameRowPercent(const GameMenuDefinition& game) const;
    bool isGameRowHighlighted(const GameMenuDefinition& game) const;
    bool isGameRowRestartShown(const GameMenuDefinition& game) const;
    bool isGameRowPressed(const GameMenuDefinition& game) const;
    ui::VelmoriaProgressBar* gameRowProgressBar(const GameMenuDefinition& game) const;
    // A game row's title and description, and the icon (arrow or restart) at its right.
    std::pair<ui::VelmoriaLabel*, ui::VelmoriaLabel*> gameRowTexts(const GameMenuDefinition& game) const;
    ruv::scene2d::Actor* gameRowIcon(const GameMenuDefinition& game) const;

    static void registerClasses();

protected:
    void sizeChanged() override;

private:
    ruv::Ref<ruv::ui::VerticalGroup> rows_;
    ruv::Ref<ruv::ui::ScrollPane> scrollPane_;
    ruv::Ref<ruv::ui::Container<ruv::scene2d::Actor>> scrollPaneContainer_;
    bool disposed_ = false;
    ruv::Ref<UserSelectBox> userBox_;
    std::map<const IMenuItem*, ruv::Ref<ruv::ui::VerticalGroup>> subMenus_;
    std::map<const IMenuItem*, ruv::Ref<ruv::scene2d::Actor>> rowsByItem_;
};

// The logout step of the main menu: asks the screen whether it may be left, then the
// settings' logout question; accepted, the loader follows.
void logoutFromMainMenu();

}  // namespace velmoria::menu
