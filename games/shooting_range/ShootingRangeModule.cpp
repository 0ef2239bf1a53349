/*
 * Adds the game class to the reflection table under its dotted name and to the registered screens;
 * call_once makes repeated calls harmless, and a thread arriving meanwhile waits until the first
 * has finished.
 */
#include "games/shooting_range/ShootingRangeModule.h"

#include "games/shooting_range/ShootingRangeGame.h"
#include "app/shell/Utility.h"
#include "engine/utils/reflect/Define.h"

#include <mutex>

namespace velmoria::games::shooting_range {

void registerShootingRangeClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        framework::registerGameClasses();
        ruv::utils::reflect::define<ShootingRangeGame>(u"cz.pelnor.velmoria.game.games.shooting_range.ShootingRangeGame")
            .base<framework::AbstractVelmoriaGame>();
        shell::Utility::registerScreen<ShootingRangeGame>();
    });
}

}  // namespace velmoria::games::shooting_range
