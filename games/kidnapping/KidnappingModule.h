#pragma once
// The kidnapping module's two entry points: its classes and what it loads from the pack.

namespace velmoria::manifest {
class ManifestRegistry;
}

namespace velmoria::games::kidnapping {

// Registers the game's class under its dotted name with its screen constructor (idempotent).
void registerKidnappingClasses();
void registerKidnappingManifests(manifest::ManifestRegistry& registry);

}  // namespace velmoria::games::kidnapping
