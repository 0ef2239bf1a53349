/*
 * Stores photo avatars and screen visits through prepared statements on the shared VelmoriaStorage
 * instance, keeping no state of its own. Both tables use sync_at to tell rows already exchanged
 * from those still waiting: selectAllScreenForSync hands out the waiting visits and
 * markScreensAsSync stamps them afterwards by id. Database errors are mostly logged and turned
 * into an empty, zero or false result, so callers often can't tell a failure from missing data;
 * importScreen and getUserAvatarSyncAtTime can throw.
 */
#include "app/model/db/AvatarAndScreenDAO.h"

#include "app/model/db/VelmoriaStorage.h"
#include "app/shell/Log.h"

#include <string>

namespace velmoria::model::db {

using ruv::Ref;
using ruv::String;
using shell::Log;

namespace {
const String AVATAR_TAG(u"CustomAvatarDAO");
const String SCREEN_TAG(u"ScreenDAO");

constexpr const char* INSERT_NEW_CUSTOM_AVATAR = "INSERT INTO custom_avatars (user_id, data) VALUES (?, ?)";
constexpr const char* INSERT_CUSTOM_AVATAR = "INSERT INTO custom_avatars (user_id, data, sync_at) VALUES (?, ?, ?)";
constexpr const char* DELETE_CUSTOM_AVATAR = "DELETE FROM custom_avatars WHERE user_id = ?";
constexpr const char* MARK_AVATAR_AS_SYNC = "UPDATE custom_avatars SET sync_at = ? WHERE user_id = ?";
constexpr const char* SELECT_CUSTOM_AVATAR = "SELECT data FROM custom_avatars WHERE user_id = ?";
constexpr const char* SELECT_AVATAR_SYNC_AT = "SELECT sync_at FROM custom_avatars WHERE user_id = ?";

constexpr const char* SCREEN_INSERT = "INSERT INTO screen (user_id, screen_name, time) VALUES (?,?,?)";
// Parameters 1 to 4 are the new row, 5 and 6 repeat user and time for the duplicate test. The
// screen name plays no part in it: with a visit by user 7 at 1000 stored, another at 1000 is
// skipped whatever its screen.
constexpr const char* SCREEN_IMPORT =
    "INSERT INTO screen (user_id, screen_name, time, sync_at) SELECT ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM screen "
    "WHERE user_id = ? AND time = ?)";
constexpr const char* SCREEN_SELECT = "SELECT time FROM screen WHERE user_id = ? AND screen_name = ?";
constexpr const char* SCREEN_LAST_VISIT = "SELECT max(time) FROM screen WHERE user_id = ? AND screen_name = ?";
constexpr const char* SCREEN_SELECT_ALL_FOR_SYNC = "SELECT * FROM screen WHERE user_id = ? AND sync_at IS NULL";
constexpr const char* SCREEN_UPDATE_SYNC_AT = "UPDATE screen SET sync_at = ? WHERE id = ?";

String idText(int64_t id) { return String(std::to_string(id)); }

// Lets errors through, so a caller inside a transaction skips its commit.
void insertAvatar(VelmoriaStorage& s, int64_t userId, const std::vector<uint8_t>& data, std::optional<int64_t> syncAt) {
    // Without a stamp the two-parameter statement leaves sync_at to its column default; it has no
    // third parameter to bind, hence the same test again below.
    auto st = s.prepare(syncAt ? INSERT_CUSTOM_AVATAR : INSERT_NEW_CUSTOM_AVATAR);
    st.bindLong(1, userId).bindBlob(2, data.data(), data.size());
    if (syncAt) st.bindLong(3, *syncAt);
    st.execute();
}
}  // namespace

void CustomAvatarDAO::insertNewCustomAvatar(int64_t userId, const std::vector<uint8_t>& data) {
    auto& s = VelmoriaStorage::getInstance();
    Transaction tx(s);
    try {
        s.prepare(DELETE_CUSTOM_AVATAR).bindLong(1, userId).execute();
        insertAvatar(s, userId, data, std::nullopt);
        // Reached only when both the delete and the insert went through; either one throwing jumps
        // past it to the handler.
        tx.commit();
    } catch (...) {
        Log::err(AVATAR_TAG, u"Couldn't insert custom avatar into database!", std::current_exception());
    }
}

// Adds a row without removing an earlier one, unlike the two methods that delete first.
void CustomAvatarDAO::insertCustomAvatar(int64_t userId, const std::vector<uint8_t>& data, int64_t syncAt) {
    try {
        insertAvatar(VelmoriaStorage::getInstance(), userId, data, syncAt);
    } catch (...) {
        Log::err(AVATAR_TAG, u"Couldn't insert custom avatar into database!", std::current_exception());
    }
}

bool CustomAvatarDAO::replaceCustomAvatar(int64_t userId, const std::vector<uint8_t>& data, int64_t syncAt) {
    auto& s = VelmoriaStorage::getInstance();
    Transaction tx(s);
    try {
        s.prepare(DELETE_CUSTOM_AVATAR).bindLong(1, userId).execute();
        insertAvatar(s, userId, data, syncAt);
        tx.commit();
        return true;
    } catch (...) {
        Log::err(AVATAR_TAG, u"Couldn't insert custom avatar into database!", std::current_exception());
        return false;
    }
}

void CustomAvatarDAO::deleteCustomAvatar(int64_t userId) {
    try {
        VelmoriaStorage::getInstance().prepare(DELETE_CUSTOM_AVATAR).bindLong(1, userId).execute();
    } catch (...) {
        Log::err(AVATAR_TAG, u"Couldn't insert custom avatar into database!", std::current_exception());
    }
}

bool CustomAvatarDAO::markAvatarAsSync(int64_t userId, int64_t syncAt) {
    try {
        auto st = VelmoriaStorage::getInstance().prepare(MARK_AVATAR_AS_SYNC);
        st.bindLong(1, syncAt).bindLong(2, userId);
        // One changed row is the only success. A user without an avatar row changes none and, like
        // an error, falls through to the log and false.
        if (st.execute() == 1) return true;
    } catch (...) {
    }
    Log::err(AVATAR_TAG, u" Cannot mark avatar for user: " + idText(userId) + u" as synchronized! syncAt = " +
                             idText(syncAt));
    return false;
}

std::optional<std::vector<uint8_t>> CustomAvatarDAO::getCustomAvatarForID(int64_t userId) {
    try {
        auto st = VelmoriaStorage::getInstance().prepare(SELECT_CUSTOM_AVATAR);
        st.bindLong(1, userId);
        // A failed read ends in the same nullopt as a missing image; only the log tells them
        // apart.
        if (st.step() && !st.isNull(0)) {
            auto data = st.getBlob(0);
            if (!data.empty()) return data;
        }
    } catch (...) {
        Log::err(AVATAR_TAG, u"Couldn't get custom avatar for user id: " + idText(userId), std::current_exception());
    }
    return std::nullopt;
}

std::optional<int64_t> CustomAvatarDAO::getUserAvatarSyncAtTime(int64_t userId) {
    try {
        auto st = VelmoriaStorage::getInstance().prepare(SELECT_AVATAR_SYNC_AT);
        st.bindLong(1, userId);
        // Leaves through the rethrowing handler below; the catch-all alone would turn a missing
        // row into nullopt, the answer for a row without a stamp.
        if (!st.step()) throw CustomAvatarNotFoundException();
        auto v = st.getOptLong(0);
        if (!v || *v == 0) return std::nullopt;
        return v;
    } catch (const CustomAvatarNotFoundException&) {
        throw;
    } catch (...) {
        Log::err(AVATAR_TAG, u"Couldn't get custom avatar sync at time for user id: " + idText(userId),
                 std::current_exception());
        return std::nullopt;
    }
}

void ScreenDAO::setScreenVisitTime(int64_t userId, const String& screenName, int64_t time) {
    try {
        VelmoriaStorage::getInstance().prepare(SCREEN_INSERT).bindLong(1, userId).bindText(2, screenName).bindLong(3, time).execute();
    } catch (...) {
        Log::err(SCREEN_TAG, u"Cannot insert screen row to DB!", std::current_exception());
    }
}

// Counts by stepping through the matching rows; an error midway returns the number reached so far.
int32_t ScreenDAO::getScreenViewCount(int64_t userId, const String& screenName) {
    int32_t count = 0;
    try {
        auto st = VelmoriaStorage::getInstance().prepare(SCREEN_SELECT);
        st.bindLong(1, userId).bindText(2, screenName);
        while (st.step()) ++count;
    } catch (...) {
        Log::err(SCREEN_TAG, u"Cannot select count from DB!", std::current_exception());
    }
    return count;
}

int64_t ScreenDAO::getScreenLastVisitTime(int64_t userId, const String& screenName) {
    try {
        auto st = VelmoriaStorage::getInstance().prepare(SCREEN_LAST_VISIT);
        st.bindLong(1, userId).bindText(2, screenName);
        // max() without grouping yields one row even when no visit matches, holding NULL, so an
        // unvisited screen is answered here too and the 0 below serves a failed query.
        if (st.step()) return st.getLong(0);
    } catch (...) {
        Log::err(SCREEN_TAG, u"Cannot select time from DB!", std::current_exception());
    }
    return 0;
}

std::vector<Ref<Screen>> ScreenDAO::selectAllScreenForSync(int64_t userId) {
    // Declared outside the try so that rows read before an error are still returned.
    std::vector<Ref<Screen>> out;
    try {
        auto st = VelmoriaStorage::getInstance().prepare(SCREEN_SELECT_ALL_FOR_SYNC);
        st.bindLong(1, userId);
        // SELECT * returns columns in table order, so positions are looked up by name instead of
        // assumed.
        int id = st.columnIndex("id"), name = st.columnIndex("screen_name"), time = st.columnIndex("time");
        while (st.step()) out.push_back(ruv::make<Screen>(st.getLong(id), userId, st.getString(name), st.getLong(time)));
    } catch (...) {
        Log::err(SCREEN_TAG, u"Cannot select screens for user_id: " + idText(userId), std::current_exception());
    }
    return out;
}

bool ScreenDAO::importScreen(int64_t userId, const String& screenName, int64_t time, int64_t syncAt) {
    auto st = VelmoriaStorage::getInstance().prepare(SCREEN_IMPORT);
    st.bindLong(1, userId).bindText(2, screenName).bindLong(3, time).bindLong(4, syncAt).bindLong(5, userId).bindLong(6, time);
    bool inserted = st.execute() > 0;
    if (inserted) Log::debug(SCREEN_TAG, u"importing screen visit: " + screenName + u", " + idText(time));
    return inserted;
}

void ScreenDAO::markScreensAsSync(const std::vector<Ref<Screen>>* screens) {
    if (!screens) return;
    std::vector<int64_t> ids;
    for (const auto& screen : *screens) ids.push_back(screen->getId());
    // Updates go by row id, so visits recorded since the list was selected stay waiting. The ids
    // must come from stored rows, as selectAllScreenForSync gives them.
    markSynchronised(SCREEN_UPDATE_SYNC_AT, ids, SCREEN_TAG, String(u"Can't mark screens as synchronized"));
}

}  // namespace velmoria::model::db
