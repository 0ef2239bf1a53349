#pragma once
// What the menus and the loader load, for the sample asset pack.

namespace velmoria::manifest {
class ManifestRegistry;
void registerMenuManifests(ManifestRegistry& registry);
}  // namespace velmoria::manifest
