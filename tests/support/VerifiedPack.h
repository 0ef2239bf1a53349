#pragma once
// A generated pack unpacked as the product unpacks a download: the pack against its
// checksum file, then the unpacked folder against the checksum the pack is named by,
// so a damaged picture or sound fails the set-up instead of quietly dropping out of a
// game (or only logging that it cannot be played).
#include "app/loader/VelmoriaAssetsUtil.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <filesystem>
#include <string>

namespace velmoria::test {

// The generated pack of the language ("cs"); empty when there is none.
inline std::filesystem::path generatedPack(const std::string& language) {
    const auto downloads = std::filesystem::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle" / "download";
    for (const auto& e : std::filesystem::directory_iterator(downloads))
        if (e.path().extension() == ".zip" && e.path().filename().string().rfind(language + "_", 0) == 0) return e.path();
    return {};
}

// Unpacks `pack` (<language>_<checksum>.zip beside its .checksum) into `to`, which then
// holds the pack alone; what is wrong, or empty when all is well.
inline std::string unpackVerified(const std::filesystem::path& pack, const std::filesystem::path& to) {
    if (pack.empty() || !std::filesystem::is_regular_file(pack)) return "no pack " + pack.string();
    if (!loader::VelmoriaAssetsUtil::checkAssetsPackage(std::filesystem::path(pack).replace_extension(".checksum"), pack))
        return pack.string() + " does not match its checksum file";
    const std::string stem = pack.stem().string();
    const ruv::String checksum = ruv::String::fromUtf8(stem.substr(stem.find('_') + 1));
    loader::KnownDigests written;
    loader::VelmoriaAssetsUtil::unzip(pack, to, {}, &written);
    if (!loader::VelmoriaAssetsUtil::checkAssets(checksum, to, written))
        return to.string() + " does not match " + pack.filename().string() + " (files beside the pack's, or damaged ones)";
    return "";
}

}  // namespace velmoria::test
