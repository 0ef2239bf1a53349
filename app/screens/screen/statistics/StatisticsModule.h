#pragma once
// The statistics screen's classes and assets, registered explicitly at start-up.

namespace velmoria::manifest {
class ManifestRegistry;
class AssetManifest;
}  // namespace velmoria::manifest

namespace velmoria::screens::statistics {

// The screen class under its dotted name, with its constructor (idempotent).
void registerStatisticsClasses();
// The screen atlas (cards, buttons, switch, difficulty buttons, the four point
// pictures in the line colours, stars), its texts and its speech.
void describeStatisticsAssets(manifest::AssetManifest& manifest);

}  // namespace velmoria::screens::statistics
