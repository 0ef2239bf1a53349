#pragma once
// The pursuit module's two entry points: its classes and what it loads from the pack.

namespace velmoria::manifest {
class ManifestRegistry;
}

namespace velmoria::games::pursuit {

// Registers the game's class under its dotted name with its screen constructor (idempotent).
void registerPursuitClasses();
void registerPursuitManifests(manifest::ManifestRegistry& registry);

}  // namespace velmoria::games::pursuit
