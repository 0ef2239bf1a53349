/*
 * Registers the runes game's class after the framework and health bar classes, then its screen
 * with the shell, once per process.
 */
#include "games/runes/RunesModule.h"

#include "games/runes/RunesGame.h"
#include "app/framework/health/HealthBar.h"
#include "app/shell/Utility.h"
#include "engine/utils/reflect/Define.h"

#include <mutex>

namespace velmoria::games::runes {

void registerRunesClasses() {
    static std::once_flag once;
    // Concurrent callers wait here until the first has finished.
    std::call_once(once, [] {
        framework::registerGameClasses();
        framework::registerHealthBarClasses();
        ruv::utils::reflect::define<RunesGame>(u"cz.pelnor.velmoria.game.games.runes.RunesGame")
            .base<framework::AbstractVelmoriaGame>();
        shell::Utility::registerScreen<RunesGame>();
    });
}

}  // namespace velmoria::games::runes
