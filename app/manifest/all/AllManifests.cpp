// The describers of every module, in one place: each screen or game module adds the
// call that registers its own (declared in its manifest header) and its library to
// velmoria_manifest_all's DEPS.
#include "app/manifest/AssetManifest.h"
#include "games/runes/RunesManifest.h"
#include "games/shooting_range/ShootingRangeManifest.h"

namespace velmoria::manifest {

ManifestRegistry allManifests() {
    ManifestRegistry registry;
    registerApplicationManifests(registry);
    games::runes::manifest::registerRunesManifests(registry);
    games::shooting_range::manifest::registerShootingRangeManifests(registry);
    return registry;
}

}  // namespace velmoria::manifest
