#pragma once
// What the rank animations and the hall of fame load, described for the asset
// generator and the audit beside the tables that name it.

namespace velmoria::manifest {
class ManifestRegistry;
}

namespace velmoria::ranks {

void registerRanksManifests(manifest::ManifestRegistry& registry);

}  // namespace velmoria::ranks
