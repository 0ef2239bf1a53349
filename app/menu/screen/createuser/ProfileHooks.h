#pragma once
// What the profile screens need of the modules beside them, as narrow seams filled at
// start-up (or by tests): the rank data of a new profile (the rank interface has no
// such call), the user menu's refresh request, the loader screen's registered name and
// the privacy address of a language. Any thread.

#include "engine/utils/lang/String.h"

#include <functional>
#include <memory>

namespace velmoria::model {
class User;
}

namespace velmoria::menu::createuser {

struct ProfileHooks {
    static constexpr const char16_t* LOADER_SCREEN = u"cz.pelnor.velmoria.screen.loader.LoaderScreen";

    // Starts empty rank data for a new profile. Default: the rank manager's.
    std::function<void(const model::User&)> onNewUser;
    // The progress towards the next rank, 0 to 1. Default: the rank manager's.
    std::function<float(const model::User&)> totalRankPercent;
    // Asks the user menu to rebuild its rows. Default: publishes its refresh event.
    std::function<void()> refreshUserMenu;
    // The privacy-policy address for a two-letter language (default: the outside link
    // tables'); null when unknown.
    std::function<ruv::String(const ruv::String& language)> privacyLink;

    // A copy of the current hooks, the defaults where none were set.
    static ProfileHooks current();
    static void set(ProfileHooks hooks);
};

}  // namespace velmoria::menu::createuser
