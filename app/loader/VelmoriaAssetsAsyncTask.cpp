/*
 * Brings the assets folder to the state the build's checksum asks for. run() tries its sources in
 * order: the tree already in place, a local pack, a downloaded pack and, outside release builds, a
 * snapshot pack. A pack is checked against its checksum file, unpacked into a stamped folder
 * beside assets/ and put in place by renaming; the next run first repairs or removes what an
 * interrupted swap left. Outcomes go to the manager's callbacks, and the questions to the user
 * block the task until they are answered or the wait ends.
 */
#include "app/loader/VelmoriaAssetsAsyncTask.h"

#include "app/loader/LoaderSettings.h"
#include "app/loader/PathChecks.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/shell/Log.h"
#include "app/shell/platform/PlatformServices.h"
#include "engine/utils/TimeUtils.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace velmoria::loader {

namespace fs = std::filesystem;
using ruv::Ref;
using ruv::String;
using shell::Log;
using shell::PlatformServices;
using FileManager = VelmoriaAbstractFileManager;
using AssetsEvent = AssetsManagerEvent;

namespace {
const ruv::Class& taskTag() { return ruv::Class::of<VelmoriaAssetsAsyncTask>(); }
fs::path pathOf(const String& s) { return fs::path(s.toUtf8()); }
using paths::present;

// A checksum file's text; none when it cannot be read or is not a checksum's size.
std::optional<std::string> readSmallFile(const fs::path& p) {
    std::error_code ec;
    // When the size cannot be read, file_size gives the largest possible value, so that case also
    // fails the limit and yields none.
    if (!fs::is_regular_file(p, ec) || fs::file_size(p, ec) > 1024) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), {});
}
}  // namespace

// The checksum has two uses: it is the expected value of the unpacked tree, and it is the id in
// the pack's file names.
VelmoriaAssetsAsyncTask::VelmoriaAssetsAsyncTask(VelmoriaAssetsManager* manager, String locale, String checksum)
    : manager(manager),
      locale(std::move(locale)),
      checksum(std::move(checksum)),
      velmoriaAssetsDownloader(ruv::make<VelmoriaAssetsDownloader>(manager)) {}

Ref<ruv::Object> VelmoriaAssetsAsyncTask::call() {
    try {
        run();
    } catch (...) {
        // Every error reaches the user as an unsuccessful load.
        Log::err(taskTag(), u"Assets check failed", std::current_exception());
        manager->onLoadUnsuccessful();
    }
    // Null after success and failure alike: the outcome travels only through the manager's
    // callbacks.
    return nullptr;
}

// Builds the paths of a checksum file and its pack. Locale "en", id "abc" and HD assets give the
// base "en_abc_HD", to which each extension is added. With inDownloadFolder false the folder
// depends on whether packs are bundled; when they are not, both values of the flag lead to the
// same paths.
VelmoriaAssetsAsyncTask::Pair VelmoriaAssetsAsyncTask::names(const String& id, bool inDownloadFolder) const {
    String suffix = LoaderSettings::get()->isUseHdAssets() ? String(u"_HD") : String(u"");
    String base = locale + u"_" + id + suffix;
    if (inDownloadFolder)
        return {pathOf(FileManager::getFileStoragePath(DownloadStorageType::EXTERNAL, base + CHECKSUM_FILE_EXTENSION)),
                pathOf(FileManager::getFileStoragePath(DownloadStorageType::EXTERNAL, base + ZIP_FILE_EXTENSION))};
    return {pathOf(FileManager::getAssetsPackFileHandle(base + CHECKSUM_FILE_EXTENSION)->file()),
            pathOf(FileManager::getAssetsPackFileHandle(base + ZIP_FILE_EXTENSION)->file())};
}

namespace {
// The folder itself, without the separator the storage path ends with.
fs::path folderOf(fs::path p) {
    while (!p.empty() && !p.has_filename()) p = p.parent_path();
    return p;
}

// Sibling folders left by earlier swaps. The two folders of one swap carry the same stamp, which
// is how they are paired later.
struct Leftovers {
    std::vector<std::pair<std::string, fs::path>> unpacking, old;  // stamp, folder
};

// Sorts the siblings of the assets folder by name prefix: beside "assets", a folder
// "assets.old-1234" goes to old with the stamp "1234". A parent that cannot be opened gives two
// empty lists.
Leftovers leftoversOf(const fs::path& assets) {
    Leftovers found;
    const std::string name = assets.filename().string();
    const std::string unpacking = name + ".unpacking-", old = name + ".old-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(assets.parent_path(), ec)) {
        const std::string n = entry.path().filename().string();
        // Plain files and links are passed over, because whatever is listed here may later be
        // renamed to assets/ or deleted.
        if (!entry.is_directory(ec) || entry.is_symlink(ec)) continue;
        if (n.rfind(unpacking, 0) == 0)
            found.unpacking.emplace_back(n.substr(unpacking.size()), entry.path());
        else if (n.rfind(old, 0) == 0)
            found.old.emplace_back(n.substr(old.size()), entry.path());
    }
    // Stamps are milliseconds of the same length for centuries: the last is the newest.
    auto byStamp = [](const auto& a, const auto& b) { return a.first.size() != b.first.size() ? a.first.size() < b.first.size() : a.first < b.first; };
    std::sort(found.unpacking.begin(), found.unpacking.end(), byStamp);
    std::sort(found.old.begin(), found.old.end(), byStamp);
    return found;
}
}  // namespace

// Reads from the folder names where an earlier swap stopped. If assets/ exists, the leftovers are
// only litter and are deleted. If it is missing and an .old- folder exists, one of the trees is
// moved into place first. If only .unpacking- folders exist, nothing shows that their trees are
// complete, so they are deleted and the normal check decides what to fetch.
void VelmoriaAssetsAsyncTask::recoverInterruptedSwap(const fs::path& storagePath) {
    const fs::path assets = folderOf(storagePath);
    if (assets.empty() || !assets.has_parent_path()) return;
    Leftovers left = leftoversOf(assets);
    if (left.unpacking.empty() && left.old.empty()) return;
    std::error_code ec;
    if (!present(assets) && !left.old.empty()) {
        // Cut between the two renames: the newest swap's unpacked tree was verified.
        const auto& [stamp, old] = left.old.back();
        // Only the unpacked tree with the same stamp will do, since one with another stamp comes
        // from another attempt and may be incomplete. Without a match the path stays empty and the
        // old tree is put back.
        fs::path unpacked;
        for (const auto& [s, p] : left.unpacking)
            if (s == stamp) unpacked = p;
        const fs::path from = unpacked.empty() ? old : unpacked;
        fs::rename(from, assets, ec);
        if (ec) {
            // Leaves before the clean-up below, because the leftovers may hold the only copy of
            // the assets; a later run can try the rename again.
            Log::err(taskTag(), String(u"Cannot finish an interrupted assets swap: ") + String::fromUtf8(ec.message()));
            return;
        }
        Log::info(taskTag(), unpacked.empty() ? String(u"Interrupted assets swap undone: the old assets are back")
                                          : String(u"Interrupted assets swap finished"));
        // One of the listed folders has just become assets/, so the lists are read again before
        // anything is deleted.
        left = leftoversOf(assets);
    }
    for (const auto* list : {&left.unpacking, &left.old})
        for (const auto& [stamp, folder] : *list) {
            Log::info(taskTag(), String(u"Removing a folder an interrupted unpacking left: ") +
                                 String::fromUtf8(folder.filename().string()));
            VelmoriaAssetsUtil::deleteDirectory(folder);
        }
}

void VelmoriaAssetsAsyncTask::run() {
    Ref<ILoaderSettings> settings = LoaderSettings::get();
    manager->ui().publish(AssetsEvent::assetsCheckStartedEvent());
    fs::path assets = pathOf(FileManager::getFileStoragePath(AssetsStorageType::EXTERNAL));
    // Has to come before the check: a swap cut between its renames leaves no assets/ to check,
    // although a usable tree lies beside it.
    recoverInterruptedSwap(assets);
    if (VelmoriaAssetsUtil::checkAssets(checksum, assets)) {
        Log::info(taskTag(), u"Assets check has been successfully finished!");
        manager->onSuccess();
        return;
    }
    // assets/ stays as it is until a verified tree replaces it.
    const bool bundled = settings->isAssetsBundled();
    Pair pair = names(checksum, false);
    // A pack and its checksum file are of use only together, so if either is missing from the
    // bundle, both are looked for in the download folder.
    if (bundled && (!present(pair.checksum) || !present(pair.pack))) {
        Log::info(taskTag(), u"Bundled assets are not found");
        pair = names(checksum, true);
    }
    // Clean-up works on the writable download folder (the bundle's is read-only).
    fs::path downloads = pathOf(FileManager::getFileStoragePath(DownloadStorageType::EXTERNAL));
    VelmoriaAssetsUtil::removeUnnecessaryPackageFiles(downloads, locale, checksum);
    Log::info(taskTag(), u"Checking local packages");
    manager->ui().publish(AssetsEvent::assetsCheckStartedEvent());
    if (VelmoriaAssetsUtil::checkAssetsPackage(pair.checksum, pair.pack)) {
        // The run ends here even when unpacking fails: checkSpaceAndUnzip has then dealt with the
        // outcome itself, and no download follows. The same holds for its other calls below.
        checkSpaceAndUnzip(pair.pack, true);
        return;
    }
    Log::info(taskTag(), u"Local packages are not valid");
    // A download cut off (a kill, a lost line) left its part under the expected name
    // beside its checksum file: it stays, and the download asks for the rest.
    std::vector<std::string> partial;
    if (!checksum.isEmpty()) {
        Pair expected = names(checksum, true);
        // Both files must be there: without the old checksum file nothing tells which pack the
        // part belongs to, and downloadAssetsPackage would drop it.
        if (present(expected.checksum) && present(expected.pack) && !fs::is_directory(expected.pack)) {
            partial = {expected.checksum.filename().string(), expected.pack.filename().string()};
            Log::info(taskTag(), String(u"Keeping a partial download: ") + String::fromUtf8(partial[1]));
        }
    }
    VelmoriaAssetsUtil::removeInvalidPackageFiles(downloads, locale, checksum, partial);
    // Asked before the user is bothered or anything is fetched. checkSpaceAndUnzip asks again,
    // because the downloaded pack has taken up space by then.
    if (!isEnoughSpace(DataStorageType::EXTERNAL)) {
        manager->onNotEnoughSpace();
        return;
    }
    VelmoriaAssetsUtil::prepareKeyStore();
    auto connection = PlatformServices::getConnectionManager();
    if (connection && connection->isUsingMobileData()) {
        Log::info(taskTag(), u"Mobile data is in use -> notifying user");
        if (!stopDownload()) {
            // A false result can also come from a wait that ended without an answer. If the
            // application is closing, that is not reported as a refusal.
            if (manager->isApplicationTerminated()) return;
            Log::info(taskTag(), u"User declined request of using mobile data");
            manager->onLoadUnsuccessful();
            return;
        }
        Log::info(taskTag(), u"User decided to use mobile data to download assets");
    }
    auto legacy = PlatformServices::getLegacyManager();
    if (legacy && legacy->needLegacyCheck() && !legacy->isSupportedDevice()) {
        stopDownload();
        manager->onLegacyError(manager->ui().getText(u"assets_manager_old_device"));
    }
    // Without a build checksum no pack can be named, so the run moves on to the snapshot, just as
    // it does after a failed download.
    if (!checksum.isEmpty()) {
        Pair download = names(checksum, true);
        if (downloadAssetsPackage(download)) {
            checkSpaceAndUnzip(download.pack, true);
            return;
        }
    }
    // Build types are told apart by address, not by content. A release build skips the snapshot
    // and goes on to the unsuccessful end.
    if (&settings->getBuildType() != &shell::BuildType::RELEASE && !manager->isApplicationTerminated()) {
        Pair snapshot = names(SNAPSHOT_FILE_NAME, false);
        if (bundled && (!present(snapshot.checksum) || !present(snapshot.pack))) {
            Log::info(taskTag(), u"Bundled snapshots are not found");
            snapshot = names(SNAPSHOT_FILE_NAME, true);
        }
        // A snapshot has no tree value in the build: its pack checksum is all there is.
        if (VelmoriaAssetsUtil::checkAssetsPackage(snapshot.checksum, snapshot.pack)) {
            checkSpaceAndUnzip(snapshot.pack, false);
            return;
        }
        Log::info(taskTag(), u"Local snapshot isn't valid.");
        // The snapshot's id is a constant, unlike the build checksum, so an older pack would lie
        // under the very name the download is about to use.
        VelmoriaAssetsUtil::removeSnapshotsForLocale(downloads, locale);
        Pair download = names(SNAPSHOT_FILE_NAME, true);
        if (downloadAssetsPackage(download)) {
            Log::info(taskTag(), u"Snapshot was successfully downloaded");
            checkSpaceAndUnzip(download.pack, false);
            return;
        }
        Log::info(taskTag(), u"Can't download snapshot");
    }
    // The application is closing: nobody is left to answer a dialog.
    if (manager->isApplicationTerminated()) return;
    manager->onLoadUnsuccessful();
}

// Fetches the checksum file, then the pack, and returns true only when both have arrived and
// match. When the pack download fails, this method deletes nothing, so a later run can continue
// from the part that arrived.
bool VelmoriaAssetsAsyncTask::downloadAssetsPackage(const Pair& pair) {
    // The checksum file is always fetched fresh: a complete old one would be asked
    // for past its end. A partial pack continues only when the fresh checksum is the
    // one it was started under; otherwise it is another pack's beginning.
    std::optional<std::string> before = readSmallFile(pair.checksum);
    VelmoriaAssetsUtil::deleteFile(pair.checksum);
    if (!velmoriaAssetsDownloader->downloadChecksumFile(pair.checksum)) return false;
    // An old checksum file that was missing or unreadable counts as a different one: the part's
    // origin is then unknown and it is deleted.
    if (present(pair.pack) && (!before || before != readSmallFile(pair.checksum))) {
        Log::info(taskTag(), u"Partial package does not belong to the checksum file: starting over");
        VelmoriaAssetsUtil::deleteFile(pair.pack);
    }
    Log::info(taskTag(), String(u"Checksum file: ") + String::fromUtf8(pair.checksum.filename().string()) + u" was downloaded.");
    if (!velmoriaAssetsDownloader->downloadAssetsPackage(pair.pack)) return false;
    Log::info(taskTag(), String(u"Assets package: ") + String::fromUtf8(pair.pack.filename().string()) + u" was downloaded.");
    // The pack must match the checksum just fetched before anything is unpacked.
    if (!VelmoriaAssetsUtil::checkAssetsPackage(pair.checksum, pair.pack)) {
        Log::info(taskTag(), u"Downloaded package does not match its checksum file");
        // Both files go, because a whole but wrong pack left beside its checksum file would pass
        // for a partial download in the next run.
        VelmoriaAssetsUtil::deleteFile(pair.pack);
        VelmoriaAssetsUtil::deleteFile(pair.checksum);
        return false;
    }
    return true;
}

// Replaces assets/ with the content of the pack: unpack beside it, verify, move the old tree
// aside, move the new one in, delete the old one. The current assets stay untouched until the new
// tree is complete. With verifyTree false only the comparison with the build's checksum is left
// out.
void VelmoriaAssetsAsyncTask::checkSpaceAndUnzip(const fs::path& pack, bool verifyTree) {
    if (!isEnoughSpace(AssetsStorageType::EXTERNAL)) {
        manager->onNotEnoughSpace();
        return;
    }
    manager->ui().publish(AssetsEvent::extractingAssetsStartedEvent());
    fs::path assets = pathOf(FileManager::getFileStoragePath(AssetsStorageType::EXTERNAL));
    while (!assets.empty() && !assets.has_filename()) assets = assets.parent_path();
    // Both folders get the same stamp, for example "assets.unpacking-1234" and "assets.old-1234";
    // recoverInterruptedSwap depends on this to pair them.
    std::string stamp = std::to_string(ruv::utils::TimeUtils::millis());
    // The working folders share the parent of assets/, so the swap only renames folders and copies
    // no files.
    fs::path unpacked = assets.parent_path() / (assets.filename().string() + ".unpacking-" + stamp);
    fs::path old = assets.parent_path() / (assets.filename().string() + ".old-" + stamp);
    try {
        fs::create_directories(assets.parent_path());
        UnzipLimits limits;
        limits.maxTotalBytes = EXTRACTED_ASSETS_MAX_SIZE;
        // The tree is checked against the digests of what was written: no second read.
        KnownDigests written;
        // A terminated load stops at the next entry: its destructor waits for this.
        VelmoriaAssetsUtil::unzip(pack, unpacked, limits, &written,
                                  [this] { return manager->isApplicationTerminated(); });
        // A mismatch is thrown so that the handler below removes the unpacked tree; assets/ has
        // not been moved at this point.
        if (verifyTree && !VelmoriaAssetsUtil::checkAssets(checksum, unpacked, written))
            throw ruv::IOException(String(u"Unpacked assets do not match the build checksum"));
        bool hadAssets = present(assets);
        // The old tree has to leave first, since a rename does not replace a folder that still has
        // contents. On a first installation there is nothing to move and a single rename is
        // enough.
        if (hadAssets) fs::rename(assets, old);
        fs::rename(unpacked, assets);
        if (hadAssets) VelmoriaAssetsUtil::deleteDirectory(old);
    } catch (...) {
        const bool stopped = manager->isApplicationTerminated();
        if (stopped)
            Log::info(taskTag(), u"Unpacking ended: the application is terminated", std::current_exception());
        else
            Log::err(taskTag(), u"Cannot unpack assets package!", std::current_exception());
        VelmoriaAssetsUtil::deleteDirectory(unpacked);
        // Applies when the first rename worked and the second did not: the old tree gets its name
        // back. The error code keeps a failure here from throwing out of the handler.
        if (!present(assets) && present(old)) {
            std::error_code ec;
            fs::rename(old, assets, ec);
        }
        // The application is closing: nobody is left to answer a dialog.
        if (!stopped) manager->onLoadUnsuccessful();
        return;
    }
    manager->onSuccess();
}

// Asks the user about mobile data and blocks until there is an answer. True means that the
// download may go on, whatever the name suggests; false means a refusal or a wait that ended
// without an answer.
bool VelmoriaAssetsAsyncTask::stopDownload() {
    auto answer = ruv::make<DialogAnswer>(manager->waits());
    manager->onUsingMobileData(answer);
    if (!manager->await([&] { return answer->isAnswered(); })) return false;
    return !answer->isDeclined();
}

// Compares the free space at a location with one fixed limit, which serves both the download and
// the unpacking.
bool VelmoriaAssetsAsyncTask::isEnoughSpace(const StorageType& type) const {
    String path = FileManager::getFileStoragePath(type);
    std::optional<int64_t> free;
    if (auto fsm = PlatformServices::getFileSystemManager()) {
        free = fsm->getSpaceAvailable(path);
    } else {
        // Without the launcher's service: the nearest existing folder's file system.
        fs::path p = pathOf(path);
        while (!p.empty() && !present(p)) p = p.parent_path();
        // Free bytes are the blocks open to ordinary processes times the block size: 1000 blocks
        // of 4096 bytes make 4096000. If the call fails, the amount stays unknown.
        struct statvfs st {};
        if (::statvfs(p.empty() ? "/" : p.c_str(), &st) == 0)
            free = static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize);
    }
    // An unknown amount counts as too little, and so does an amount exactly equal to the limit.
    return free && *free > ZIP_MAX_FILE_SIZE;
}

}  // namespace velmoria::loader
