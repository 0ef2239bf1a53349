#pragma once
// Registered dotted names of the screens, each spelled here once for every module that
// reaches a screen by name (the menus, the office, the result dialog), and the one way
// the office and its pages change to them: a faded change published asynchronously on
// the bus.

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <vector>

namespace velmoria::screens {

inline constexpr const char16_t* OFFICE_MENU_SCREEN = u"cz.pelnor.velmoria.screen.gamemenu.OfficeMenuScreen";
inline constexpr const char16_t* GAME_PAGE_SCREEN = u"cz.pelnor.velmoria.screen.gamemenu.gamepages.GamePageScreen";
inline constexpr const char16_t* ABOUT_SCREEN = u"cz.pelnor.velmoria.screen.about.AboutScreen";
inline constexpr const char16_t* ENCYCLOPEDIA_SCREEN = u"cz.pelnor.velmoria.screen.encyclopedia.EncyclopediaScreen";
inline constexpr const char16_t* STATISTICS_SCREEN = u"cz.pelnor.velmoria.screen.statistics.StatisticsScreen";
inline constexpr const char16_t* HALL_OF_FAME_SCREEN = u"cz.pelnor.velmoria.screen.halloffame.HallOfFameScreen";
inline constexpr const char16_t* PROFILE_SCREEN = u"cz.pelnor.velmoria.screen.profile.ProfileScreen";
inline constexpr const char16_t* LOADER_SCREEN = u"cz.pelnor.velmoria.screen.loader.LoaderScreen";
inline constexpr const char16_t* PANORAMA_SCREEN = u"cz.pelnor.velmoria.screen.createuser.PanoramaScreen";

// Publishes a FADE change to the screen registered under name (through the screen
// services' lookup), with the constructor arguments given. False, after a log line,
// when no screen of that name is registered.
bool changeScreen(const ruv::String& name, std::vector<ruv::Ref<ruv::Object>> parameters = {});

}  // namespace velmoria::screens
