#pragma once
// What the safe game loads, described for the asset generator and the audit.

namespace velmoria::manifest {
class AssetManifest;
class ManifestRegistry;
}

namespace velmoria::safe {

void describeAssets(manifest::AssetManifest& manifest);
void registerSafeManifests(manifest::ManifestRegistry& registry);

}  // namespace velmoria::safe
