#pragma once
// Where the build generated the sample assets, and the manifests they came from.

#include "app/manifest/AssetManifest.h"
#include "product/manifest/AllManifests.h"
#include "tests/loader/loader_test_support.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <map>
#include <set>

namespace velmoria::manifest::test {

namespace fs = std::filesystem;
using loader::test::q;
using loader::test::run;

inline fs::path generatedDir() { return VELMORIA_GENERATED_ASSETS_DIR; }
inline fs::path generatedBundle() { return generatedDir() / "bundle"; }

inline const AssetManifest& theManifest() {
    static const AssetManifest m = allManifests().collect();
    return m;
}

// Every regular file below root, relative, sorted; hidden names included.
inline std::set<std::string> listTree(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_directory()) out.insert(fs::relative(e.path(), root).generic_string());
    return out;
}

// The bundled pack of a language: language -> (zip, checksum file).
inline std::map<std::string, std::pair<fs::path, fs::path>> bundledPacks() {
    std::map<std::string, std::pair<fs::path, fs::path>> out;
    for (const auto& e : fs::directory_iterator(generatedBundle() / "download")) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() != ".zip") continue;
        out[name.substr(0, name.find('_'))] = {e.path(), fs::path(e.path()).replace_extension(".checksum")};
    }
    return out;
}

}  // namespace velmoria::manifest::test
