#pragma once
// What the rank animations and the hall of fame load, described for the asset
// generator and the audit beside the tables that name it.

namespace velmoria::manifest {
class ManifestRegistry;
}

namespace velmoria::ranks {

void registerRanksManifests(manifest::ManifestRegistry& registry);

// The flat colour of the i-th wall trophy picture (distinct for i in 0..342) and of the
// i-th all-trophies frame, as RGBA8888; tests read them back.
unsigned wallTrophyColour(int index);
unsigned animationFrameColour(int frame);

}  // namespace velmoria::ranks
