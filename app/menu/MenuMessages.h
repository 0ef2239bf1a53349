#pragma once
// The menus' plain bus messages and the menu item contract, declared ahead of the
// menus themselves so that screens and games can publish and answer them. Header
// only: registerMenuMessageClasses() registers the message classes with the bus
// types (idempotent, any thread).

#include "app/shell/bus/ApplicationBus.h"
#include "engine/utils/Array.h"
#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/reflect/Define.h"

#include <mutex>

namespace velmoria::menu {

class AbstractMenu {
public:
    // What a menu control request or a chosen item does to its menu.
    class MenuAction : public ruv::Enum<MenuAction> {
    public:
        static const MenuAction OPEN, CLOSE, SHOW, HIDE, NONE;

    private:
        explicit MenuAction(const char16_t* name) : Enum(name) {}
    };

    // Published while a menu starts or stops covering the screen.
    class MenuPauseEvent : public ruv::Object, public shell::bus::ApplicationBus::ApplicationEvent {
    public:
        explicit MenuPauseEvent(bool isPause) : isPause(isPause) {}
        const bool isPause;
    };
};
inline const AbstractMenu::MenuAction AbstractMenu::MenuAction::OPEN{u"OPEN"};
inline const AbstractMenu::MenuAction AbstractMenu::MenuAction::CLOSE{u"CLOSE"};
inline const AbstractMenu::MenuAction AbstractMenu::MenuAction::SHOW{u"SHOW"};
inline const AbstractMenu::MenuAction AbstractMenu::MenuAction::HIDE{u"HIDE"};
inline const AbstractMenu::MenuAction AbstractMenu::MenuAction::NONE{u"NONE"};

class VolumeBar {
public:
    // The main menu's volume bar answers it by setting the level to 0.25.
    class UnmuteEvent : public ruv::Object, public shell::bus::ApplicationBus::ApplicationEvent {};
};

class GameMenuItemGroup {
public:
    // After a game has been added to the rank data: the menus redraw their rank bars.
    class RefreshMainMenuProgressBarsEvent : public ruv::Object, public shell::bus::ApplicationBus::ApplicationEvent {};
};

// A row of a menu; the table of games implements it.
class IMenuItem {
public:
    virtual ~IMenuItem() = default;
    virtual ruv::String getTitle() const = 0;
    virtual void performAction() const = 0;
    virtual const AbstractMenu::MenuAction& getMenuAction() const = 0;
    // The sub-menu's items; none for a plain item.
    virtual const ruv::utils::Array<const IMenuItem*>* getSubmenu() const = 0;
    // The class of the group widget that shows the item; none for the default.
    virtual const ruv::Class* getItemGroupClass() const = 0;
    // Region names of the item's icons.
    virtual ruv::utils::Array<ruv::String> getIcons() const = 0;
};

inline void registerMenuMessageClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        using AE = shell::bus::ApplicationBus::ApplicationEvent;
        shell::bus::registerApplicationBusClasses();
        reflect::define<AbstractMenu::MenuPauseEvent>(u"cz.pelnor.velmoria.menu.AbstractMenu$MenuPauseEvent")
            .implements<AE>();
        reflect::define<VolumeBar::UnmuteEvent>(u"cz.pelnor.velmoria.menu.VolumeBar$UnmuteEvent").implements<AE>();
        reflect::define<GameMenuItemGroup::RefreshMainMenuProgressBarsEvent>(
            u"cz.pelnor.velmoria.menu.GameMenuItemGroup$RefreshMainMenuProgressBarsEvent")
            .implements<AE>();
    });
}

}  // namespace velmoria::menu
