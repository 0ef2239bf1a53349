#pragma once
// The crime scene module's two entry points: its classes and what it loads from the pack.

namespace velmoria::manifest {
class ManifestRegistry;
}

namespace velmoria::crime_scene {

// Registers the game's class under its dotted name with its screen constructor (idempotent).
void registerCrimeSceneClasses();
void registerCrimeSceneManifests(manifest::ManifestRegistry& registry);

}  // namespace velmoria::crime_scene
