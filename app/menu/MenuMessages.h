#pragma once
// The menus' shared bus events and the menu item contract, for the screens and games
// that publish or answer them. Each event has its own header under menu/;
// registerMenuMessageClasses() registers them with the bus types (idempotent, any
// thread).

#include "app/menu/menu/AbstractMenu.h"
#include "app/menu/menu/IMenuItem.h"
#include "app/menu/menu/MenuAction.h"
#include "app/menu/menu/MenuEvent.h"
#include "app/menu/menu/MenuEventOrder.h"
#include "app/menu/menu/MenuPauseEvent.h"
#include "app/menu/menu/RefreshMainMenuProgressBarsEvent.h"
#include "app/menu/menu/VolumeBarEvents.h"
#include "app/menu/menu/user/RefreshUserMenu.h"
#include "app/shell/bus/ApplicationBus.h"
#include "engine/utils/reflect/Define.h"

#include <mutex>

namespace velmoria::menu {

// The names the events are known by on the bus.
class VolumeBar {
public:
    using UnmuteEvent = menu::UnmuteEvent;
    using MenuClosedEvent = menu::MenuClosedEvent;
};
class GameMenuItemGroup {
public:
    using RefreshMainMenuProgressBarsEvent = menu::RefreshMainMenuProgressBarsEvent;
};

inline void registerMenuMessageClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        using AE = shell::bus::ApplicationBus::ApplicationEvent;
        shell::bus::registerApplicationBusClasses();
        reflect::define<MenuAction>(u"cz.pelnor.velmoria.menu.AbstractMenu$MenuAction");
        reflect::define<MenuControlType>(u"cz.pelnor.velmoria.menu.AbstractMenu$MenuControlType");
        reflect::define<MenuPauseEvent>(u"cz.pelnor.velmoria.menu.AbstractMenu$MenuPauseEvent").implements<AE>();
        reflect::define<MenuEvent>(u"cz.pelnor.velmoria.menu.AbstractMenu$MenuEvent").implements<AE>();
        reflect::define<UnmuteEvent>(u"cz.pelnor.velmoria.menu.VolumeBar$UnmuteEvent").implements<AE>();
        reflect::define<MenuClosedEvent>(u"cz.pelnor.velmoria.menu.VolumeBar$MenuClosedEvent")
            .implements<AE>();
        reflect::define<RefreshMainMenuProgressBarsEvent>(
            u"cz.pelnor.velmoria.menu.GameMenuItemGroup$RefreshMainMenuProgressBarsEvent")
            .implements<AE>();
        reflect::define<RefreshUserMenu>(u"cz.pelnor.velmoria.menu.user.UserMenu$RefreshUserMenu").implements<AE>();
    });
}

}  // namespace velmoria::menu
