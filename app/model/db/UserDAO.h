#pragma once
// Profiles in the `user` table, their difficulty choices, and the import of a
// profile downloaded from the synchronisation server.

#include "app/model/User.h"
#include "app/model/UserDifficultySettings.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GenderDefinition.h"
#include "engine/utils/lang/Object.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace velmoria::model::db {

class Statement;

class UserDAO {
public:
    static constexpr int32_t TRIES_COUNT_FOR_USER_CREATION = 3;
    static constexpr int32_t CUSTOM_AVATAR_NUMBER = 999;
    static constexpr const char* USER_COLUMNS = "id, name, age, gender, avatar, signature, deleted, help, intro, uuid";

    // Announces a new profile on the application bus, after it is stored for good.
    class CreatedUserEvent : public ruv::Object {
    public:
        explicit CreatedUserEvent(ruv::Ref<User> user) : user(std::move(user)) {}
        const ruv::Ref<User>& getUser() const noexcept { return user; }
        ruv::Ref<User> user;
    };

    static std::vector<ruv::Ref<User>> selectActiveUsers();
    static std::vector<ruv::Ref<User>> selectActiveUsersWithCustomAvatars();
    // Null after two failed inserts (reported as a warning). The insert alone is
    // retried, so a failure after it never makes a second user.
    static ruv::Ref<User> createUser(const ruv::String& name, int32_t age,
                                     const definitions::GenderDefinition* gender, const ruv::String& avatar,
                                     const ruv::String& signature, const ruv::String& uuid = ruv::String());
    static bool updateUser(const User& user);
    static ruv::Ref<User> selectUser(int64_t id);
    static ruv::Ref<User> selectUserByUuid(const ruv::String& uuid);
    static ruv::Ref<User> selectLastUser();
    static bool updateUserUuid(int64_t id, const ruv::String& uuid);
    // True while the user has no finished tutorial game of that game number.
    static bool isTutorialForGameDefinition(int32_t gameNumber, const User& user);
    static bool userNameExists(const ruv::String& name);
    static ruv::Ref<User> fetchUser(const Statement& row);
    // All of it or nothing: the local id, or none after rolling back.
    static std::optional<int64_t> importUser(const User& record, bool withDifficultySettings = true);

    // Whom an import may reach: a download the child asks for creates the profile or
    // brings a deleted one back; any other (the periodic download, the one after an
    // upload) only updates a profile that is active on the device.
    enum class ImportReach { CreateOrRevive, ActiveOnly };
    struct Imported {
        std::optional<int64_t> id;  // none: failed and rolled back, or not on the device
        bool notOnDevice = false;   // ActiveOnly found no active profile of the uuid
    };
    // The check and the import are one transaction: a deletion comes wholly before
    // or wholly after it.
    static Imported importUser(const User& record, bool withDifficultySettings, ImportReach reach);

private:
    static std::optional<int64_t> insertUser(const ruv::String& name, int32_t age,
                                             const definitions::GenderDefinition* gender, const ruv::String& avatar,
                                             const ruv::String& signature, const ruv::String& uuid);
    static std::vector<ruv::Ref<User>> selectUsers(const char* sql, const char* bindText);
};

class UserDifficultySettingsDAO {
public:
    static std::vector<ruv::Ref<UserDifficultySettings>> getUserSettings(int64_t userId);
    // EASY when the user never chose one.
    static const definitions::GameDifficulty* getUserSettingsByGame(int64_t userId, int32_t gameNumber);
    static void saveSettingsForUser(int64_t userId, int32_t gameNumber, int32_t difficultyNumber);
};

}  // namespace velmoria::model::db
