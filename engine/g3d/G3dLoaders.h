#pragma once

namespace ruv::g3d {

// Registers the 3D attribute types (in their fixed order) and installs the model
// loaders (".g3dj", ".g3db", ".obj") on every asset manager made with the default
// loaders from now on. Call once at start-up, before threads start; calling again
// changes nothing.
void registerDefaultLoaders();

}  // namespace ruv::g3d
