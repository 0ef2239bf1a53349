#pragma once
// The one piece of work that makes sure, at every start, that assets/ holds exactly
// the pack the build expects for the language: check, find or download a valid pack,
// unpack it into a temporary sibling folder, verify it there and swap it in. Runs on
// the manager's data-manager thread and reports exactly one outcome.

#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAssetsDownloader.h"
#include "app/loader/VelmoriaAssetsManager.h"
#include "app/loader/VelmoriaDataManager.h"

#include <filesystem>

namespace velmoria::loader {

class VelmoriaAssetsAsyncTask : public VelmoriaDataManager::Task {
public:
    static constexpr const char16_t* ZIP_FILE_EXTENSION = u".zip";
    static constexpr const char16_t* CHECKSUM_FILE_EXTENSION = u".checksum";
    static constexpr const char16_t* SNAPSHOT_FILE_NAME = u"SNAPSHOT";
    static constexpr int64_t ZIP_MAX_FILE_SIZE = 230686720;
    static constexpr int64_t EXTRACTED_ASSETS_MAX_SIZE = 230686720;

    VelmoriaAssetsAsyncTask(VelmoriaAssetsManager* manager, ruv::String locale, ruv::String checksum);

    ruv::Ref<ruv::Object> call() override;

    struct Pair {
        std::filesystem::path checksum;
        std::filesystem::path pack;
    };

    // At start, before assets/ is checked: a swap a kill or a power loss cut short is
    // finished or undone, and the folders it left beside assets/ go. The swap renames
    // assets/ to "<assets>.old-<stamp>" and the verified "<assets>.unpacking-<stamp>" to
    // assets/: with assets/ missing and an old folder there, the unpacked folder of the
    // same stamp is complete and becomes assets/ (else the old one comes back). Any
    // other unpacking folder is a cut unzip; the pack it came from is unpacked again.
    static void recoverInterruptedSwap(const std::filesystem::path& assets);

private:
    void run();
    Pair names(const ruv::String& id, bool inDownloadFolder) const;
    bool downloadAssetsPackage(const Pair& pair);
    void checkSpaceAndUnzip(const std::filesystem::path& pack, bool verifyTree);
    bool stopDownload();
    bool isEnoughSpace(const StorageType& type) const;

    VelmoriaAssetsManager* manager;
    ruv::String locale;
    ruv::String checksum;
    ruv::Ref<VelmoriaAssetsDownloader> velmoriaAssetsDownloader;
};

}  // namespace velmoria::loader
