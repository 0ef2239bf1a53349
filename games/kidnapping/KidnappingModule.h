#pragma once
// The kidnapping module's two entry points: its classes and what it loads from the pack.

namespace velmoria::manifest {
class ManifestRegistry;
}

#include <cstdint>

namespace velmoria::games::kidnapping {

namespace assets {
class TileType;
}

// Registers the game's class under its dotted name with its screen constructor (idempotent).
void registerKidnappingClasses();
void registerKidnappingManifests(manifest::ManifestRegistry& registry);
// The RGBA8888 colour of the block painted on a tile type's picture, above its ground.
uint32_t tileBlockColour(const assets::TileType& type);

}  // namespace velmoria::games::kidnapping
