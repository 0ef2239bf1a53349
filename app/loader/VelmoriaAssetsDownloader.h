#pragma once
// Fetches one file of an asset pack (its checksum file or the pack) from the asset
// server into the download folder, resuming with "Range: bytes=N-", retrying failed
// attempts after 1.5 s, asking the user after three failures in a row. Blocks the
// calling (task) thread; the transfer runs on the engine's network threads.

#include "app/loader/VelmoriaAssetsManager.h"
#include "engine/utils/lang/Object.h"

#include <filesystem>

namespace velmoria::loader {

class VelmoriaAssetsDownloader : public ruv::Object {
public:
    static constexpr int32_t VELMORIA_ASSETS_DOWNLOAD_TIMEOUT = 2500;
    static constexpr int32_t NUMBER_OF_TRIES = 3;
    static constexpr float TRIES_DELAY_SECONDS = 1.5f;
    static constexpr int32_t BLOCK = 1024;

    explicit VelmoriaAssetsDownloader(VelmoriaAssetsManager* manager) : manager(manager) {}

    // True when the file is complete: its length is the total the server announced
    // (or the body ended cleanly where none was announced).
    bool downloadChecksumFile(const std::filesystem::path& file) { return downloadFile(file); }
    bool downloadAssetsPackage(const std::filesystem::path& file) { return downloadFile(file); }
    bool downloadSnapshotPackage(const std::filesystem::path& file) { return downloadFile(file); }
    bool downloadFile(const std::filesystem::path& file);

    // Base address and name joined with one "/", the name percent-encoded.
    static ruv::String requestUrl(const ruv::String& base, const std::string& name);

    enum class Outcome { None, Complete, NotFound, Failed };
    struct Attempt;

private:
    Outcome attempt(const std::filesystem::path& file, bool& received);
    void pause();

    // Used on the task's thread only, which the manager stops before it goes; what
    // runs elsewhere (listeners, the timer, answers) holds the manager's waits instead.
    VelmoriaAssetsManager* manager;
    int32_t tries = 0;
};

}  // namespace velmoria::loader
