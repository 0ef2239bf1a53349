/*
 * Gives the reflection table the attention game, its abstract screen and the four concrete
 * screens, each tied to a dotted name and a base class, and hands the game to the shell as a
 * screen. The body runs once per process, whichever caller comes first.
 */
#include "games/attention/AttentionModule.h"

#include "app/shell/Utility.h"
#include "engine/utils/reflect/Define.h"
#include "games/attention/AttentionGame.h"
#include "games/attention/scene/AttentionScreens.h"

#include <mutex>

namespace velmoria::games::attention {

void registerAttentionClasses() {
    static std::once_flag once;
    // A concurrent caller waits here until the first has finished, so nobody returns to a
    // half-filled table. If the body throws, the flag stays unset and the next call runs it again.
    std::call_once(once, [] {
        framework::registerGameClasses();
        namespace reflect = ruv::utils::reflect;
        reflect::define<AttentionGame>(u"cz.pelnor.velmoria.game.games.attention.AttentionGame")
            .base<framework::AbstractVelmoriaGame>();
        shell::Utility::registerScreen<AttentionGame>();
        reflect::define<AbstractAttentionScreen>(u"cz.pelnor.velmoria.game.games.attention.screen.AbstractAttentionScreen")
            .base<framework::AbstractVelmoriaScreen>();
        reflect::define<EasyScreen>(u"cz.pelnor.velmoria.game.games.attention.screen.EasyScreen")
            .base<AbstractAttentionScreen>();
        reflect::define<MediumScreen>(u"cz.pelnor.velmoria.game.games.attention.screen.MediumScreen")
            .base<AbstractAttentionScreen>();
        reflect::define<HardScreen>(u"cz.pelnor.velmoria.game.games.attention.screen.HardScreen")
            .base<AbstractAttentionScreen>();
        reflect::define<BonusScreen>(u"cz.pelnor.velmoria.game.games.attention.screen.BonusScreen")
            .base<AbstractAttentionScreen>();
    });
}

}  // namespace velmoria::games::attention
