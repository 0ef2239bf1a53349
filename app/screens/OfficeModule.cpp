/*
 * Registers the office, game page and about screens in one guarded block, first as named classes
 * with their base, then with the shell so that it can build them. The framework's own classes go
 * in ahead of the screens that name a framework base.
 */
#include "app/screens/OfficeModule.h"

#include "app/framework/table/GameDefinition.h"
#include "app/screens/ScreenNames.h"
#include "app/screens/screen/about/AboutScreen.h"
#include "app/screens/screen/gamemenu/OfficeMenuScreen.h"
#include "app/screens/screen/gamemenu/gamepages/GamePageScreen.h"
#include "app/shell/Utility.h"
#include "engine/utils/reflect/Define.h"

#include <mutex>

namespace velmoria::screens {

void registerOfficeScreenClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        framework::registerScreenClasses();
        framework::registerGameDefinitionClasses();
        reflect::define<gamemenu::OfficeMenuScreen>(OFFICE_MENU_SCREEN).base<framework::AbstractVelmoriaScreen>();
        reflect::define<gamemenu::GamePageScreen>(GAME_PAGE_SCREEN).base<framework::AbstractVelmoriaScreen>();
        reflect::define<about::AboutScreen>(ABOUT_SCREEN).base<framework::AbstractVelmoriaScreen>();
        shell::Utility::registerScreen<gamemenu::OfficeMenuScreen>();
        shell::Utility::registerScreen<about::AboutScreen>();
        // The extra type is the constructor argument: this page takes the game it shows, while the
        // other two screens take none.
        shell::Utility::registerScreen<gamemenu::GamePageScreen, framework::GameDefinition>();
    });
}

}  // namespace velmoria::screens
