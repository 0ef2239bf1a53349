#pragma once
// The office, its wall of games, the game pages and the about screen as a module:
// class registration (screens built by the shell) and the describers of their assets.

namespace velmoria::manifest {
class ManifestRegistry;
}

namespace velmoria::screens {

// Registers the screen classes and their constructors (idempotent; start-up).
void registerOfficeScreenClasses();
// Adds the office's, the pages' and the about screen's describers.
void registerOfficeManifests(manifest::ManifestRegistry& registry);

}  // namespace velmoria::screens
