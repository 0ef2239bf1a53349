#pragma once
// Photo avatars (`custom_avatars`) and screen visits (`screen`).

#include "app/model/Screen.h"
#include "engine/utils/lang/Throwable.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace velmoria::model::db {

class CustomAvatarDAO {
public:
    // The user has no avatar row.
    class CustomAvatarNotFoundException : public ruv::Throwable {
    public:
        CustomAvatarNotFoundException() = default;
    };

    // Replaces the user's image, unsynchronised, in one transaction.
    static void insertNewCustomAvatar(int64_t userId, const std::vector<uint8_t>& data);
    static void insertCustomAvatar(int64_t userId, const std::vector<uint8_t>& data, int64_t syncAt);
    // Replaces the user's rows by one downloaded image, in one transaction.
    static bool replaceCustomAvatar(int64_t userId, const std::vector<uint8_t>& data, int64_t syncAt);
    static void deleteCustomAvatar(int64_t userId);
    static bool markAvatarAsSync(int64_t userId, int64_t syncAt);
    // None without a row, for NULL or an empty image.
    static std::optional<std::vector<uint8_t>> getCustomAvatarForID(int64_t userId);
    // None for NULL or 0; CustomAvatarNotFoundException without a row.
    static std::optional<int64_t> getUserAvatarSyncAtTime(int64_t userId);
};

class ScreenDAO {
public:
    static void setScreenVisitTime(int64_t userId, const ruv::String& screenName, int64_t time);
    static int32_t getScreenViewCount(int64_t userId, const ruv::String& screenName);
    // 0 when never visited.
    static int64_t getScreenLastVisitTime(int64_t userId, const ruv::String& screenName);
    static std::vector<ruv::Ref<Screen>> selectAllScreenForSync(int64_t userId);
    // False when the user already has a visit at that time. Raises SQLException,
    // so that a failing import fails as a whole.
    static bool importScreen(int64_t userId, const ruv::String& screenName, int64_t time, int64_t syncAt);
    static void markScreensAsSync(const std::vector<ruv::Ref<Screen>>* screens);
};

}  // namespace velmoria::model::db
