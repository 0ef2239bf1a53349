#pragma once
// Registered names of the menus, and the names the menus know the screens they reach
// by (each screen's name is spelled once, in the screens' list).

#include "app/screens/ScreenNames.h"

namespace velmoria::menu {

inline constexpr const char16_t* MAIN_MENU_NAME = u"cz.pelnor.velmoria.menu.main.MainMenu";
inline constexpr const char16_t* USER_MENU_NAME = u"cz.pelnor.velmoria.menu.user.UserMenu";
inline constexpr const char16_t* LOADER_SCREEN_NAME = screens::LOADER_SCREEN;
inline constexpr const char16_t* PANORAMA_SCREEN_NAME = screens::PANORAMA_SCREEN;
inline constexpr const char16_t* PROFILE_SCREEN_NAME = screens::PROFILE_SCREEN;

// The screens the main menu's rows and the games submenu change to.
inline constexpr const char16_t* HALL_OF_FAME_SCREEN_NAME = screens::HALL_OF_FAME_SCREEN;
inline constexpr const char16_t* STATISTICS_SCREEN_NAME = screens::STATISTICS_SCREEN;
inline constexpr const char16_t* ENCYCLOPEDIA_SCREEN_NAME = screens::ENCYCLOPEDIA_SCREEN;
inline constexpr const char16_t* ABOUT_SCREEN_NAME = screens::ABOUT_SCREEN;
inline constexpr const char16_t* GAME_PAGE_SCREEN_NAME = screens::GAME_PAGE_SCREEN;

}  // namespace velmoria::menu
