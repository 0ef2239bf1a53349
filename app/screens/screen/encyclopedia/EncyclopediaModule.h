#pragma once
// The encyclopedia screen's classes and assets, and the one registration of the
// statistics and encyclopedia screens together.

#include <string>

namespace velmoria::manifest {
class ManifestRegistry;
class AssetManifest;
}  // namespace velmoria::manifest

namespace velmoria::screens::encyclopedia {

void registerEncyclopediaClasses();
// The twelve pages per language as JSON files of the block format, the pictures and
// recordings they name, the menu and page texts, the bookmark and hint patches.
void describeEncyclopediaAssets(manifest::AssetManifest& manifest);
// The JSON text of a sample page (every block kind across the pages; headers with and
// without a recording).
std::string samplePage(int32_t index);

}  // namespace velmoria::screens::encyclopedia

namespace velmoria::screens {

// Both content screens' classes (idempotent), for the product's module list.
void registerContentScreenClasses();
// Both content screens' describers.
void registerContentScreenManifests(manifest::ManifestRegistry& registry);

}  // namespace velmoria::screens
