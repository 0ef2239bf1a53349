/*
 * Registers the robbery game, its abstract screen base and its two screens with the reflection
 * layer, each under a fixed name and with its base class, then hands the game to the shell's
 * screen registry.
 */
#include "games/robbery/RobberyModule.h"

#include "games/robbery/RobberyGame.h"
#include "games/robbery/RobberyScreens.h"

#include "app/framework/health/HealthBar.h"

#include "app/shell/Utility.h"
#include "engine/utils/reflect/Define.h"

namespace velmoria::robbery {

void registerRobberyClasses() {
    namespace reflect = ruv::utils::reflect;
    // The framework's classes go in first, since the robbery ones name framework types as their
    // bases.
    framework::registerGameClasses();
    framework::registerHealthBarClasses();
    reflect::define<RobberyGame>(u"cz.pelnor.velmoria.game.games.robbery.RobberyGame")
        .base<framework::AbstractVelmoriaGame>();
    reflect::define<AbstractRobberyScreen>(u"cz.pelnor.velmoria.game.games.robbery.AbstractRobberyScreen")
        .base<framework::AbstractVelmoriaScreen>();
    reflect::define<RuleScreen>(u"cz.pelnor.velmoria.game.games.robbery.RuleScreen").base<AbstractRobberyScreen>();
    reflect::define<GameScreen>(u"cz.pelnor.velmoria.game.games.robbery.GameScreen").base<AbstractRobberyScreen>();
    shell::Utility::registerScreen<RobberyGame>();
}

}  // namespace velmoria::robbery
