#pragma once

namespace ruv::g3d {

// Registers the 3D attribute types (in their fixed order) and the types of particle
// effect files, and installs the model loaders (".g3dj", ".g3db", ".obj") and the 3D
// particle effect loader on every asset manager made with the default loaders from now
// on. Call once at start-up, before threads start; calling again
// changes nothing.
void registerDefaultLoaders();

}  // namespace ruv::g3d
