#pragma once
// The trail module's two entry points: its classes and what it loads from the pack.

namespace velmoria::manifest {
class ManifestRegistry;
}

namespace velmoria::games::on_the_trail {

// Registers the game's class under its dotted name with its screen constructor (idempotent).
void registerOnTheTrailClasses();
void registerOnTheTrailManifests(manifest::ManifestRegistry& registry);

}  // namespace velmoria::games::on_the_trail
