#pragma once
// Every screen's and game's asset describers in one registry, for the asset generator,
// the asset audit and their benchmark (library velmoria_manifest_all, which links every
// screen and game module).

#include "app/manifest/AssetManifest.h"

namespace velmoria::manifest {

ManifestRegistry allManifests();

}  // namespace velmoria::manifest
