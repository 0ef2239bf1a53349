#pragma once
// The memory module's two entry points: its classes and what it loads from the pack.

namespace velmoria::manifest {
class ManifestRegistry;
}

namespace velmoria::games::memory {

// Registers the game's class under its dotted name with its screen constructor (idempotent).
void registerMemoryClasses();
void registerMemoryManifests(manifest::ManifestRegistry& registry);

}  // namespace velmoria::games::memory
