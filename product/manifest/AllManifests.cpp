// The describers of every module, in one place: each screen or game module adds the
// call that registers its own (declared in its manifest header) and its library to
// velmoria_manifest_all's DEPS.
#include "product/manifest/AllManifests.h"

#include "app/manifest/AssetManifest.h"
#include "games/night_watch/NightWatchModule.h"
#include "games/memory/MemoryModule.h"
#include "app/menu/screen/createuser/ProfileManifest.h"
#include "app/screens/OfficeModule.h"
#include "games/robbery/RobberyManifest.h"
#include "app/screens/screen/encyclopedia/EncyclopediaModule.h"
#include "games/safe/SafeManifest.h"
#include "app/ranks/halloffame/HallOfFameManifest.h"
#include "app/menu/MenuManifest.h"
#include "games/runes/RunesManifest.h"
#include "games/shooting_range/ShootingRangeManifest.h"
#include "games/protocol/ProtocolManifest.h"
#include "games/pursuit/PursuitModule.h"
#include "games/kidnapping/KidnappingModule.h"
#include "games/attention/AttentionManifest.h"
#include "games/in_the_darkness/DarkHouseModule.h"
#include "games/on_the_trail/OnTheTrailModule.h"
#include "games/crime_scene/CrimeSceneModule.h"

namespace velmoria::manifest {

// Builds the complete asset registry on each call: one empty local registry is handed to the
// application's register function, then to those of the screen and game modules, and returned by
// value. The function keeps no state between calls, so a caller that needs the registry repeatedly
// should hold on to the result. A module whose call is absent from this list is simply absent from
// the result; nothing here reports the gap.
ManifestRegistry allManifests() {
    ManifestRegistry registry;
    registerApplicationManifests(registry);
    games::night_watch::registerNightWatchManifests(registry);
    games::memory::registerMemoryManifests(registry);
    menu::createuser::registerProfileManifests(registry);
    screens::registerOfficeManifests(registry);
    // The qualifier follows the namespace in which a module declares its function, not its folder:
    // robbery, safe, in_the_darkness and crime_scene have headers under games/ but stand outside
    // the games namespace. A new line must copy the namespace from the module's header.
    robbery::registerRobberyManifests(registry);
    screens::registerContentScreenManifests(registry);
    safe::registerSafeManifests(registry);
    ranks::registerRanksManifests(registry);
    registerMenuManifests(registry);
    games::runes::manifest::registerRunesManifests(registry);
    games::shooting_range::manifest::registerShootingRangeManifests(registry);
    games::protocol::manifest::registerProtocolManifests(registry);
    games::pursuit::registerPursuitManifests(registry);
    games::kidnapping::registerKidnappingManifests(registry);
    games::attention::manifest::registerAttentionManifests(registry);
    in_the_darkness::registerDarkHouseManifests(registry);
    games::on_the_trail::registerOnTheTrailManifests(registry);
    crime_scene::registerCrimeSceneManifests(registry);
    return registry;
}

}  // namespace velmoria::manifest
