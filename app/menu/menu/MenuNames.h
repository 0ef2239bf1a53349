#pragma once
// Registered names of the menus and the screens the menus reach.

namespace velmoria::menu {

inline constexpr const char16_t* MAIN_MENU_NAME = u"cz.pelnor.velmoria.menu.main.MainMenu";
inline constexpr const char16_t* USER_MENU_NAME = u"cz.pelnor.velmoria.menu.user.UserMenu";
inline constexpr const char16_t* LOADER_SCREEN_NAME = u"cz.pelnor.velmoria.screen.loader.LoaderScreen";
inline constexpr const char16_t* PANORAMA_SCREEN_NAME = u"cz.pelnor.velmoria.screen.createuser.PanoramaScreen";
inline constexpr const char16_t* PROFILE_SCREEN_NAME = u"cz.pelnor.velmoria.screen.profile.ProfileScreen";

}  // namespace velmoria::menu

namespace velmoria::menu {

// The screens the main menu's rows and the games submenu change to.
inline constexpr const char16_t* HALL_OF_FAME_SCREEN_NAME = u"cz.pelnor.velmoria.screen.halloffame.HallOfFameScreen";
inline constexpr const char16_t* STATISTICS_SCREEN_NAME = u"cz.pelnor.velmoria.screen.statistics.StatisticsScreen";
inline constexpr const char16_t* ENCYCLOPEDIA_SCREEN_NAME =
    u"cz.pelnor.velmoria.screen.encyclopedia.EncyclopediaScreen";
inline constexpr const char16_t* ABOUT_SCREEN_NAME = u"cz.pelnor.velmoria.screen.about.AboutScreen";
inline constexpr const char16_t* GAME_PAGE_SCREEN_NAME = u"cz.pelnor.velmoria.screen.gamemenu.GamePageScreen";

}  // namespace velmoria::menu
