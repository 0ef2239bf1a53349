/*
 * Runs the class registration of each listed game, menu and screen module, once per process,
 * behind a single entry point. configureApplication calls it before looking up the initial screen
 * by name, and falls back to the loader screen when that lookup finds nothing.
 */
#include "product/ProductModules.h"
#include "app/screens/screen/encyclopedia/EncyclopediaModule.h"

#include "games/night_watch/NightWatchModule.h"
#include "games/memory/MemoryModule.h"
#include "app/menu/screen/createuser/CreateUserModule.h"
#include "app/screens/OfficeModule.h"
#include "games/robbery/RobberyModule.h"
#include "games/safe/SafeModule.h"
#include "app/ranks/halloffame/RanksModule.h"

#include "app/menu/MenuModule.h"
#include "games/runes/RunesModule.h"
#include "games/shooting_range/ShootingRangeModule.h"
#include "games/pursuit/PursuitModule.h"
#include "games/kidnapping/KidnappingModule.h"
#include "games/attention/AttentionModule.h"
#include "games/in_the_darkness/DarkHouseModule.h"
#include "games/on_the_trail/OnTheTrailModule.h"
#include "games/crime_scene/CrimeSceneModule.h"
#include "games/protocol/ProtocolModule.h"

#include <mutex>

namespace velmoria::product {

// Later calls return without doing anything, and a call made while another thread is registering
// waits until that finishes. No registration function may call back into this one, as re-entering
// call_once on the same flag deadlocks.
void registerProductModules() {
    static std::once_flag once;
    // If a registration throws, the flag stays unset and the exception reaches the caller; the
    // next call then starts again from the first module.
    std::call_once(once, [] {
        // One line per module: its class registration.
        games::night_watch::registerNightWatchClasses();
        games::memory::registerMemoryClasses();
        menu::createuser::registerCreateUserClasses();
        screens::registerOfficeScreenClasses();
        robbery::registerRobberyClasses();
        screens::registerContentScreenClasses();
        safe::registerSafeClasses();
        ranks::registerRanksModule();
        menu::registerMenuModule();
        games::runes::registerRunesClasses();
        games::shooting_range::registerShootingRangeClasses();
        games::pursuit::registerPursuitClasses();
        games::kidnapping::registerKidnappingClasses();
        games::attention::registerAttentionClasses();
        in_the_darkness::registerDarkHouseClasses();
        games::on_the_trail::registerOnTheTrailClasses();
        crime_scene::registerCrimeSceneClasses();
        games::protocol::registerProtocolClasses();
    });
}

}  // namespace velmoria::product
