/*
 * Stores and loads child profiles and their difficulty settings per game, and merges downloaded
 * profiles into the local database. Rows become User objects through fetchUser, whichever query
 * found them. The plain methods catch database errors, log them and answer with an empty, null or
 * false result. importUser instead turns such results from its main steps into exceptions, so that
 * its one transaction is dropped as a whole. New users are announced through Hooks, by createUser
 * once the row has been read back and by importUser only after the commit.
 */
#include "app/model/db/UserDAO.h"

#include "app/model/Game.h"
#include "app/model/NameText.h"
#include "app/model/Screen.h"
#include "app/model/db/AvatarAndScreenDAO.h"
#include "app/model/db/Clock.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/Hooks.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/shell/Log.h"
#include "app/shell/VelmoriaBeacon.h"
#include "engine/utils/lang/Numbers.h"

#include <string>

namespace velmoria::model::db {

using definitions::GameDifficulty;
using definitions::GenderDefinition;
using ruv::Ref;
using ruv::String;
using shell::Log;

namespace {
const String USER_DAO_USER_TAG(u"User");
const String USER_DAO_TAG(u"UserDAO");
const String SETTINGS_TAG(u"UserDifficultySettingsDAO");

const std::string SELECT_USERS = std::string("SELECT ") + UserDAO::USER_COLUMNS + " FROM user";
// Deletion is a flag on the row. Only this query and the custom avatar one filter on it; the
// lookups by id, uuid and highest id return deleted users too.
const std::string SELECT_ACTIVE_USERS = SELECT_USERS + " WHERE deleted = 0";
const std::string SELECT_USERS_WITH_CUSTOM_AVATARS = SELECT_USERS + " WHERE deleted = 0 AND avatar = ?";
const std::string SELECT_USER_FOR_ID = SELECT_USERS + " WHERE id = ?";
const std::string SELECT_USER_FOR_UUID = SELECT_USERS + " WHERE uuid = ?";
const std::string SELECT_LAST_USER = SELECT_USERS + " WHERE id IN (SELECT max(id) FROM user)";
constexpr const char* INSERT_USER =
    "INSERT INTO user (name, age, gender, avatar, signature, uuid) VALUES (?, ?, ?, ?, ?, ?)";
// Saves only these five fields. A changed name, gender, signature or uuid in the User object is
// not written by updateUser.
constexpr const char* UPDATE_USER = "UPDATE user SET help = ?, intro = ?, deleted = ?, age = ?, avatar = ? WHERE id = ?";
constexpr const char* UPDATE_USER_UUID = "UPDATE user SET uuid = ? WHERE id = ?";
constexpr const char* SELECT_USER_ALREADY_EXISTS = "SELECT 1 FROM user WHERE name = ?";

constexpr const char* SELECT_SETTINGS_FOR_USER =
    "SELECT game_number, difficulty_number FROM user_difficulty_setting WHERE user_id = ?";
constexpr const char* SELECT_SETTINGS_FOR_USER_AND_GAME =
    "SELECT difficulty_number FROM user_difficulty_setting WHERE user_id = ? AND game_number = ?";
// REPLACE drops a row that clashes on a unique key before inserting, so one statement serves both
// first and later saves.
constexpr const char* INSERT_SETTING_FOR_USER =
    "REPLACE INTO user_difficulty_setting(user_id, game_number, difficulty_number) VALUES (?, ?, ?)";

String userIdText(int64_t id) { return String(std::to_string(id)); }
}  // namespace

Ref<User> UserDAO::fetchUser(const Statement& row) {
    // The indices follow the order of UserDAO::USER_COLUMNS; a column added or moved there must be
    // matched here. The uuid, column 9, is set separately below.
    auto u = ruv::make<User>(row.getLong(0), row.getString(1), row.getInt(2),
                             GenderDefinition::getGenderDefinitionForGenderNumber(row.getInt(3)), row.getString(4),
                             row.getString(5), row.getInt(6) != 0, row.getInt(7) != 0, row.getInt(8) != 0);
    u->setUuid(row.getString(9));
    return u;
}

// bindText may be null for a query without placeholders; otherwise it fills the first one. After
// an error, the users read so far are returned.
std::vector<Ref<User>> UserDAO::selectUsers(const char* sql, const char* bindText) {
    std::vector<Ref<User>> out;
    try {
        auto st = VelmoriaStorage::getInstance().prepare(sql);
        if (bindText) st.bindText(1, String(bindText));
        while (st.step()) out.push_back(fetchUser(st));
    } catch (...) {
        Log::err(USER_DAO_USER_TAG, u"Cannot select active users from DB!", std::current_exception());
    }
    return out;
}

std::vector<Ref<User>> UserDAO::selectActiveUsers() { return selectUsers(SELECT_ACTIVE_USERS.c_str(), nullptr); }

std::vector<Ref<User>> UserDAO::selectActiveUsersWithCustomAvatars() {
    // Static, so the text behind the pointer passed on stays alive for the whole call.
    static const std::string avatar = std::to_string(CUSTOM_AVATAR_NUMBER);
    return selectUsers(SELECT_USERS_WITH_CUSTOM_AVATARS.c_str(), avatar.c_str());
}

std::optional<int64_t> UserDAO::insertUser(const String& name, int32_t age, const GenderDefinition* gender,
                                           const String& avatar, const String& signature, const String& uuid) {
    auto& storage = VelmoriaStorage::getInstance();
    for (int32_t attempt = 1; attempt <= TRIES_COUNT_FOR_USER_CREATION; attempt += 2) {
        try {
            auto st = storage.prepare(INSERT_USER);
            // A missing gender is stored as 0, the same number the revival in importUser writes.
            st.bindText(1, name).bindInt(2, age).bindInt(3, gender ? gender->number() : 0).bindText(4, avatar);
            st.bindText(5, signature).bindText(6, uuid);
            st.execute();
            // Read under the statement's lock: no other insert came between.
            return storage.lastInsertId();
        } catch (...) {
            Log::err(USER_DAO_TAG, u"Cannot insert a new user", std::current_exception());
        }
    }
    shell::VelmoriaBeacon::log(shell::VelmoriaBeacon::Level::WARNING, USER_DAO_TAG, String(u"Couldn't create new user!"));
    // Callers learn of failure only through the empty result, as the exceptions were caught above.
    return std::nullopt;
}

Ref<User> UserDAO::createUser(const String& name, int32_t age, const GenderDefinition* gender, const String& avatar,
                              const String& signature, const String& uuid) {
    // The form's limit, whoever calls.
    auto id = insertUser(cleanName(name, MAX_NAME_LENGTH), age, gender, avatar, signature, uuid);
    if (!id) return nullptr;
    // Reads the row back so that the caller and the event get the user as stored, with its new id
    // and the columns the insert left to the database. If this read fails, the result is null and
    // no event goes out, although the row exists.
    Ref<User> user = selectUser(*id);
    if (user) Hooks::publish(ruv::make<CreatedUserEvent>(user));
    return user;
}

bool UserDAO::updateUser(const User& user) {
    try {
        auto st = VelmoriaStorage::getInstance().prepare(UPDATE_USER);
        st.bindInt(1, user.isHelp() ? 1 : 0).bindInt(2, user.isIntro() ? 1 : 0).bindInt(3, user.isDeleted() ? 1 : 0);
        st.bindInt(4, user.getAge()).bindInt(5, ruv::num::parseInt(user.getAvatar()));
        // A user without an id is looked up as -1; when no row matches, execute reports no change
        // and the method returns false.
        st.bindLong(6, user.getId().value_or(-1));
        return st.execute() > 0;
    } catch (...) {
        // The id only: the record's text names the child.
        Log::err(USER_DAO_USER_TAG, u"Cannot update user " + userIdText(user.getId().value_or(-1)) + u" in DB!",
                 std::current_exception());
        return false;
    }
}

// Also finds deleted users. Null stands both for no such row and for a failed query; only the log
// tells them apart.
Ref<User> UserDAO::selectUser(int64_t id) {
    try {
        auto st = VelmoriaStorage::getInstance().prepare(SELECT_USER_FOR_ID);
        st.bindLong(1, id);
        if (st.step()) return fetchUser(st);
    } catch (...) {
        Log::err(USER_DAO_USER_TAG, u"Cannot select user with id: " + userIdText(id), std::current_exception());
    }
    return nullptr;
}

// Must keep finding deleted users: importUser relies on it to revive a profile instead of creating
// a second one with the same uuid.
Ref<User> UserDAO::selectUserByUuid(const String& uuid) {
    try {
        auto st = VelmoriaStorage::getInstance().prepare(SELECT_USER_FOR_UUID);
        st.bindText(1, uuid);
        if (st.step()) return fetchUser(st);
    } catch (...) {
        Log::err(USER_DAO_USER_TAG, u"Cannot select user with uuid: " + shortUuid(uuid), std::current_exception());
    }
    return nullptr;
}

// Deleted users count as well. On an empty table max(id) is NULL, nothing matches and the result
// is null.
Ref<User> UserDAO::selectLastUser() {
    try {
        auto st = VelmoriaStorage::getInstance().prepare(SELECT_LAST_USER);
        if (st.step()) return fetchUser(st);
    } catch (...) {
        Log::err(USER_DAO_USER_TAG, u"Cannot select last user from DB", std::current_exception());
    }
    return nullptr;
}

bool UserDAO::updateUserUuid(int64_t id, const String& uuid) {
    try {
        auto st = VelmoriaStorage::getInstance().prepare(UPDATE_USER_UUID);
        st.bindText(1, uuid).bindLong(2, id);
        // Returns false when no row has this id, not only when the statement fails.
        return st.execute() == 1;
    } catch (...) {
        Log::err(USER_DAO_TAG, u"Failed to store user REST uuid", std::current_exception());
        return false;
    }
}

// True as long as the user has completed no tutorial round of this game; one completed round turns
// it false.
bool UserDAO::isTutorialForGameDefinition(int32_t gameNumber, const User& user) {
    return GameDAO::getNumberOfCompleteGamesForGameDefinitionAndDifficulty(
               gameNumber, GameDifficulty::TUTORIAL.getDifficultyNumber(), user.getId().value_or(-1)) <= 0;
}

// Compares the name as given, while createUser stores the cleaned and shortened form. Deleted rows
// are searched too, and a failed query answers false, just like a free name.
bool UserDAO::userNameExists(const String& name) {
    try {
        auto st = VelmoriaStorage::getInstance().prepare(SELECT_USER_ALREADY_EXISTS);
        st.bindText(1, name);
        return st.step();
    } catch (...) {
        Log::err(USER_DAO_USER_TAG, u"Cannot check if user with username exists", std::current_exception());
        return false;
    }
}

std::optional<int64_t> UserDAO::importUser(const User& record, bool withDifficultySettings) {
    // With this reach a missing or deleted profile is no reason to stop, so an empty id here means
    // that the import failed.
    return importUser(record, withDifficultySettings, ImportReach::CreateOrRevive).id;
}

// Matches the record by uuid, then creates, revives or keeps the local user and adds the games,
// screens and, on request, settings. The result has three forms: an id on success, no id with the
// flag set when ActiveOnly finds no active profile, and a default Imported after an error.
UserDAO::Imported UserDAO::importUser(const User& record, bool withDifficultySettings, ImportReach reach) {
    auto& storage = VelmoriaStorage::getInstance();
    // Lives outside the transaction block so that the event can still be published after the block
    // has closed.
    Ref<User> created;
    int64_t localId = 0;
    {
        Transaction tx(storage);
        try {
            // A record without a uuid matches nobody: it becomes a new user, or is turned away
            // under ActiveOnly.
            Ref<User> local = record.getUuid().isNull() ? Ref<User>() : selectUserByUuid(record.getUuid());
            if (reach == ImportReach::ActiveOnly && (!local || local->isDeleted())) {
                Log::info(USER_DAO_TAG, u"The downloaded profile is no longer on the device: not imported");
                // Leaves before the first write, so closing the transaction without a commit loses
                // nothing.
                return Imported{std::nullopt, true};
            }
            // Downloaded names are cleaned and cut as typed ones are: nothing invisible, and
            // nothing longer than the form takes, reaches the list.
            const String name = cleanName(record.getName(), MAX_NAME_LENGTH);
            if (local && local->isDeleted()) {
                // The wipe emptied the personal fields: the downloaded ones come back with the profile.
                Log::debug(USER_DAO_TAG, u"Recovering user that already exists with id: " + userIdText(*local->getId()));
                const GenderDefinition* gender = record.getGender();
                // Leaves id, uuid, help and intro as they are, so games still stored under this id
                // belong to the profile again. Null texts are written as empty strings.
                auto st = storage.prepare(
                    "UPDATE user SET name = ?, age = ?, gender = ?, avatar = ?, signature = ?, deleted = 0 WHERE id = ?");
                st.bindText(1, name.isNull() ? String(u"") : name).bindInt(2, record.getAge());
                st.bindInt(3, gender ? gender->number() : 0);
                st.bindText(4, record.getAvatar().isNull() ? String(u"") : record.getAvatar());
                st.bindText(5, record.getSignature().isNull() ? String(u"") : record.getSignature());
                st.bindLong(6, *local->getId());
                // Throwing is what undoes the import: the catch below returns without reaching the
                // commit.
                if (st.execute() != 1) throw SQLException(String(u"cannot revive the user"));
            } else if (local) {
                // An active user keeps the local name, age, avatar and signature; only what
                // follows is merged in from the record.
                Log::debug(USER_DAO_TAG, u"User already exists in velmoria with id: " + userIdText(*local->getId()));
            } else {
                // Uses insertUser, not createUser, because createUser would announce the user at
                // once, even if a later step rolled the row back.
                auto id = insertUser(name, record.getAge(), record.getGender(), record.getAvatar(),
                                     record.getSignature(), record.getUuid());
                if (!id) throw SQLException(String(u"cannot create the user"));
                created = selectUser(*id);
                if (!created) throw SQLException(String(u"cannot read the new user"));
                local = created;
                Log::debug(USER_DAO_TAG, u"Creating new user with id: " + userIdText(*id));
            }
            // All three branches end with local set, so the steps below need not know which one
            // ran.
            localId = *local->getId();

            if (const auto& games = record.getGames()) {
                eachOf(games.get(), [&](const Ref<Game>& game) {
                    // A return inside this lambda skips one game, not the rest of the import. A
                    // start time of 0 marks a game without a usable start, which is left out.
                    if (!game || game->getGameStartTime() == 0) return;
                    // A game of this user found by the same start and end time counts as already
                    // imported, and its pauses and scores are skipped with it. This lets the same
                    // record be imported again without doubling its games.
                    if (GameDAO::selectGameByTimes(localId, game->getGameStartTime(), game->getEndTime())) return;
                    auto gameId = GameDAO::importGame(localId, *game);
                    // One game that cannot be stored gives up the whole import, including a user
                    // created above.
                    if (!gameId) throw SQLException(String(u"cannot import a game"));
                    // Pauses and scores are stored under the new local game id, so they have to
                    // wait until the game itself is in.
                    eachOf(game->getGamePauses().get(), [&](const Ref<GamePause>& p) {
                        if (p) GamePauseDAO::importPause(*gameId, p->getStartTime(), p->getEndTime());
                    });
                    GameScoreDAO::batchInsertGameScore(*gameId, game->getGameScoreMap().get());
                });
            }
            // Read once, so all screens of one import get the same moment.
            int64_t now = WallClock::millis();
            eachOf(record.getScreens().get(), [&](const Ref<Screen>& s) {
                if (s) ScreenDAO::importScreen(localId, s->getScreenName(), s->getTime(), now);
            });
            // Without this flag the settings on the device stay untouched. With it, the record's
            // choice is written for each game it lists, while games it does not list keep theirs.
            if (withDifficultySettings) {
                eachOf(record.getDifficultySettings().get(), [&](const Ref<UserDifficultySettings>& s) {
                    if (!s) return;
                    storage.prepare(INSERT_SETTING_FOR_USER)
                        .bindLong(1, localId)
                        .bindInt(2, s->getGameNumber())
                        .bindInt(3, s->getGameDifficulty())
                        .execute();
                });
            }
            // Comes after the last write; an exception in an earlier step skips it and so discards
            // everything since the transaction began.
            tx.commit();
        } catch (...) {
            Log::err(USER_DAO_TAG, u"Failed to import user", std::current_exception());
            return Imported{};  // the block rolls back as it closes
        }
    }
    // Announced only once the import has committed.
    if (created) Hooks::publish(ruv::make<CreatedUserEvent>(created));
    return Imported{localId, false};
}

// Lists only games with a stored row; unlike getUserSettingsByGame it fills in no default for the
// others.
std::vector<Ref<UserDifficultySettings>> UserDifficultySettingsDAO::getUserSettings(int64_t userId) {
    std::vector<Ref<UserDifficultySettings>> out;
    try {
        auto st = VelmoriaStorage::getInstance().prepare(SELECT_SETTINGS_FOR_USER);
        st.bindLong(1, userId);
        while (st.step()) out.push_back(ruv::make<UserDifficultySettings>(userId, st.getInt(0), st.getInt(1)));
    } catch (...) {
        Log::err(USER_DAO_USER_TAG, u"Cannot select users game settings from DB!", std::current_exception());
    }
    return out;
}

const GameDifficulty* UserDifficultySettingsDAO::getUserSettingsByGame(int64_t userId, int32_t gameNumber) {
    // The answer when no row exists or the query fails before reading one.
    const GameDifficulty* result = &GameDifficulty::EASY;
    try {
        auto st = VelmoriaStorage::getInstance().prepare(SELECT_SETTINGS_FOR_USER_AND_GAME);
        st.bindLong(1, userId).bindInt(2, gameNumber);
        while (st.step()) result = GameDifficulty::getGameDifficultyForDifficultyNumber(st.getInt(0));
    } catch (...) {
        Log::err(USER_DAO_USER_TAG, u"Cannot select users game settings from DB!", std::current_exception());
    }
    // Catches a stored number with no matching difficulty, so the caller never receives null.
    return result ? result : &GameDifficulty::EASY;
}

void UserDifficultySettingsDAO::saveSettingsForUser(int64_t userId, int32_t gameNumber, int32_t difficultyNumber) {
    try {
        VelmoriaStorage::getInstance()
            .prepare(INSERT_SETTING_FOR_USER)
            .bindLong(1, userId)
            .bindInt(2, gameNumber)
            .bindInt(3, difficultyNumber)
            .execute();
    } catch (...) {
        // The failure ends here: the caller gets no sign of it, and the change is found only in
        // the log.
        Log::err(SETTINGS_TAG, u"Cannot insert new user difficulty settings record into DB!",
                 std::current_exception());
    }
}

}  // namespace velmoria::model::db
