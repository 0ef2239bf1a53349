#pragma once
// Keeps the two large badge pictures of the selected user loaded: the current rank's
// and the next one's. Created once by initialize() and kept for the whole process.
// A refresh off the main thread posts its whole texture work as one runnable, so no
// frame sees the badges cleared; a missing picture is served as a placeholder.

#include "app/loader/VelmoriaAssetManagers.h"
#include "app/ranks/UserRank.h"
#include "engine/utils/lang/Enum.h"

#include <atomic>
#include <mutex>

namespace velmoria::loader {

class VelmoriaBadgesManager : public VelmoriaTextureManager {
public:
    static constexpr const char16_t* BADGES_ASSETS_PATH = u"badges/";
    static constexpr const char16_t* BADGE_IMAGE_FILE_EXT = u".png";

    class FullRankBadges : public ruv::Enum<FullRankBadges> {
    public:
        static const FullRankBadges BADGE_NONE, BADGE_1, BADGE_2, BADGE_3, BADGE_4, BADGE_5, BADGE_6, BADGE_7, BADGE_8,
            BADGE_9, BADGE_10, BADGE_11;
        const ranks::UserRank& getUserRank() const noexcept { return *userRank; }
        const char16_t* getFilePath() const noexcept { return filePath; }
        // BADGE_NONE's file for a rank without a row (null included).
        static ruv::String getFilePathForUserRank(const ranks::UserRank* rank);

    private:
        FullRankBadges(const char16_t* name, const ranks::UserRank& rank, const char16_t* path)
            : Enum(name), userRank(&rank), filePath(path) {}
        const ranks::UserRank* userRank;
        const char16_t* filePath;
    };

    // A fresh manager when none exists (also after dispose()).
    static void initialize();
    // Null before initialize() and after dispose().
    static VelmoriaBadgesManager* getInstance();

    // The selected-user handler (the settings publish the event on a dispatcher thread).
    void onUserSelectedEvent() { refreshBadges(); }
    // Any thread: reloads when the rank changed or the last load failed. While the pack is
    // awaited the wish is kept for packReady().
    void refreshBadges();
    // Any thread. The pack's files are about to be checked (and on a first start unpacked):
    // until packReady() nothing is looked for.
    void waitForPack();
    // Any thread: the pack's files are in; a refresh asked meanwhile runs now.
    void packReady();
    // Main thread. The placeholder when the picture is not loaded.
    ruv::Ref<ruv::graphics::Texture> getCurrentRankBadgeTexture();
    ruv::Ref<ruv::graphics::Texture> getNextRankBadgeTexture();
    // Linear filtering set on every call.
    ruv::Ref<ruv::graphics::Texture> getTexture(const ruv::String& name) override;
    bool isLoadingSuccessful() const;
    const ranks::UserRank* getLoadedRank() const;
    void dispose() override;

private:
    ruv::Ref<ruv::graphics::Texture> badgeOrPlaceholder(const ruv::String& path);
    void loadAssetsForCurrentUser(const ranks::UserRank& rank, const ranks::UserRank& next);
    void onLoadingResult(bool result);

    mutable std::mutex stateLock;
    const ranks::UserRank* loadedRank = nullptr;  // under stateLock
    const ranks::UserRank* nextRankCache = nullptr;
    ruv::String loadedRankPath;  // main thread
    ruv::String nextRankCachePath;
    bool loadingSuccessful = true;  // under stateLock
    bool waitingForPack = false;    // under stateLock
    bool refreshWanted = false;     // under stateLock
    ruv::Ref<ruv::graphics::Texture> placeholder;
    std::atomic<bool> disposed{false};
};

}  // namespace velmoria::loader
