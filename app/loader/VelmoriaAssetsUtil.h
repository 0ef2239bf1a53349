#pragma once
// File-level steps of the asset-pack process: the assets and pack checks and the
// guarded unpacking. Static; called on the pack task's worker thread.

#include "app/loader/Checksum.h"
#include "app/loader/ZipArchive.h"
#include "engine/utils/lang/String.h"

#include <filesystem>
#include <string>
#include <vector>
#include <functional>

namespace velmoria::loader {

class VelmoriaAssetsUtil {
public:
    static constexpr const char16_t* SNAPSHOT_PACKAGE_NAME = u"SNAPSHOT";
    static constexpr const char16_t* VELMORIA_TRUST_KEYSTORE_NAME = u"velmoriaTrustKeystore";

    // True when the folder exists and its folder checksum equals `checksum` exactly.
    static bool checkAssets(const ruv::String& checksum, const std::filesystem::path& dir);
    // The same check; files in `known` are not read again (see Checksum::getMd5OfDir).
    static bool checkAssets(const ruv::String& checksum, const std::filesystem::path& dir, const KnownDigests& known);
    // True when both exist, the pack is a file and its MD5 equals the checksum file's
    // whole text (no trimming).
    static bool checkAssetsPackage(const std::filesystem::path& checksumFile, const std::filesystem::path& pack);

    // Clean-up of the pack folder `dir` (the writable download folder: the bundle's is
    // read-only). L the language, C the checksum; each removal is logged first.
    // Packs of L without C and without "SNAPSHOT" (with "_HD" exactly when HD is in use).
    static void removeUnnecessaryPackageFiles(const std::filesystem::path& dir, const ruv::String& language,
                                              const ruv::String& checksum);
    // L's files containing C, snapshots and the names in `keep` kept.
    static void removeInvalidPackageFiles(const std::filesystem::path& dir, const ruv::String& language,
                                          const ruv::String& checksum, const std::vector<std::string>& keep = {});
    static void removeSnapshotsForLocale(const std::filesystem::path& dir, const ruv::String& language);
    // Moves the entry aside (its name + the time in milliseconds), then deletes it.
    static bool deleteFile(const std::filesystem::path& file);
    // Deletes a folder and everything in it; false when it does not exist.
    static bool deleteDirectory(const std::filesystem::path& dir);
    // Copies the bundle's trust keystore into keystore/ of local storage (IOException
    // when the bundle's copy cannot be read).
    static void prepareKeyStore();

    // Unpacks every entry below `extractPath` (made when missing). Refuses, before
    // anything is written, absolute names, ".." parts, symbolic-link entries and what
    // ZipArchive refuses; stops at the limits while inflating. A refused or failed
    // archive leaves nothing of its own behind: what it made is removed again.
    // With `written`, the MD5 of every file as it was written, by its path relative to
    // `extractPath` without "." parts (left empty when an entry needed the canonical
    // checks, as one through a link inside the folder: one file may then have two paths).
    // `stop` is asked before each entry: once it holds, the unpacking ends with
    // UnzipStopped and, as any failure, leaves nothing of its own behind.
    static void unzip(const std::filesystem::path& pack, const std::filesystem::path& extractPath,
                      const UnzipLimits& limits = {}, KnownDigests* written = nullptr,
                      const std::function<bool()>& stop = nullptr);
};

}  // namespace velmoria::loader
