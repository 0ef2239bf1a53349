#pragma once

// The tree of sample assets the build generated (or reads from another build of the
// checkout). Its path is compiled into one generated source only: an object that
// carried it would differ in every checkout and miss the compiler cache of a clone.
namespace velmoria::assetgen {
const char* generatedAssetsDir();
}  // namespace velmoria::assetgen

#define VELMORIA_GENERATED_ASSETS_DIR (::velmoria::assetgen::generatedAssetsDir())
