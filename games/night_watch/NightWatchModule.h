#pragma once
// The night watch module's two entry points: its classes and what it loads from the pack.

namespace velmoria::manifest {
class ManifestRegistry;
}

namespace velmoria::games::night_watch {

// Registers the game's class under its dotted name with its screen constructor (idempotent).
void registerNightWatchClasses();
void registerNightWatchManifests(manifest::ManifestRegistry& registry);

}  // namespace velmoria::games::night_watch
