/*
 * Registers the bus message types first, then the controller, the loader screen and the two menus.
 */
#include "app/menu/MenuModule.h"

#include "app/menu/MenuMessages.h"
#include "app/menu/menu/MenuController.h"
#include "app/menu/menu/main/MainMenu.h"
#include "app/menu/menu/user/UserMenu.h"
#include "app/menu/screen/loader/LoaderScreen.h"

#include <mutex>

namespace velmoria::menu {

void registerMenuModule() {
    static std::once_flag once;
    // Concurrent callers wait for the running registration; if it throws, the next call starts it
    // again.
    std::call_once(once, [] {
        registerMenuMessageClasses();
        MenuController::registerClasses();
        LoaderScreen::registerClasses();
        MainMenu::registerClasses();  // the main menu first, then the user menu
        UserMenu::registerClasses();
    });
}

}  // namespace velmoria::menu
