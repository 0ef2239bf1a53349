/*
 * Checks a typed profile identifier and starts its download, shortens a name to a given width, and
 * deletes a profile in two stages. A download goes through canonical() before isValid(), because
 * the check, the search for a duplicate and the request share that one result. A deletion starts
 * with wipeDeletedUser(), which empties the local data in one transaction; deleteWipedUser() then
 * asks the server, and DeleteListener drops the remaining row once the server confirms. The
 * listeners turn the ways a synchronisation can end into a single callback.
 */
#include "app/menu/menu/user/UserProfiles.h"

#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/sync/PendingDeletions.h"
#include "app/model/sync/RestSynchronizationService.h"
#include "app/model/sync/SyncWork.h"
#include "app/model/sync/UserRestPath.h"
#include "app/shell/Log.h"

#include <algorithm>
#include <string>

namespace velmoria::menu {

namespace {

constexpr const char16_t* TAG = u"UserMenu";

// Upper-case digits are refused, so a text has to pass through canonical() before it is checked.
bool isHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); }

// The download with the path segment percent-encoded (the identifier is checked
// before, so encoding changes nothing for a valid one: it keeps the path a path).
class IdentifierDownload : public model::sync::DownloadUser {
public:
    using DownloadUser::DownloadUser;
    ruv::String getUrl() override {
        if (!model::sync::UserRestPath::isValidUuid(uuid_)) return DownloadUser::getUrl();
        return model::sync::RestSynchronizationService::url(ruv::String(model::sync::UserRestPath::USER_PATH) + u"/get/" +
                                                             UserIdentifier::percentEncode(uuid_));
    }
};

class DownloadListener : public model::sync::SyncWork::RestSyncListener {
public:
    // The callback must hold a function: the handlers below call it untested, and an empty
    // std::function throws std::bad_function_call.
    explicit DownloadListener(std::function<void(UserDownload::Outcome)> done) : done_(std::move(done)) {}
    void onSuccess(const ruv::Ref<model::User>&) override { done_(UserDownload::Outcome::Downloaded); }
    void onFailure(std::exception_ptr) override { done_(UserDownload::Outcome::Failed); }
    void onWrongResponseCode(int32_t status) override {
        // The not-found status is told apart because it points to a mistyped identifier, for which
        // textKey() has its own text; other statuses count as a general failure.
        done_(status == model::sync::DownloadUser::USER_NOT_FOUND_STATUS_CODE ? UserDownload::Outcome::WrongIdentifier
                                                                              : UserDownload::Outcome::Failed);
    }
    void onCancelled() override { done_(UserDownload::Outcome::Cancelled); }

private:
    std::function<void(UserDownload::Outcome)> done_;
};

// Drops the row once the server answered the deletion with success; any other
// outcome keeps the wiped row (id, uuid, flag) for a later deletion.
class DeleteListener : public model::sync::SyncWork::RestSyncListener {
public:
    DeleteListener(int64_t id, ruv::String uuid, std::function<void(bool)> done)
        : id_(id), uuid_(std::move(uuid)), done_(std::move(done)) {}
    // The callback reports whether the row went, not whether the server agreed: it is false as
    // well when the server confirmed but no row was dropped.
    void onSuccess(const ruv::Ref<model::User>&) override { finish(model::sync::onDeletionConfirmed(id_, uuid_)); }
    void onFailure(std::exception_ptr) override { finish(false); }
    void onWrongResponseCode(int32_t) override { finish(false); }
    void onCancelled() override { finish(false); }

private:
    void finish(bool dropped) {
        if (done_) done_(dropped);
    }
    int64_t id_;
    ruv::String uuid_;
    std::function<void(bool)> done_;
};

}  // namespace

ruv::String UserIdentifier::canonical(const ruv::String& text) {
    if (text.isNull()) return text;
    std::u16string out(text.data(), static_cast<size_t>(text.length()));
    // Only A to Z move: 'F' is 5 after 'A' and becomes 'f'. Accented or other letters stay as they
    // are and fail isValid() later.
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return ruv::String(out.data(), static_cast<int32_t>(out.size()));
}

bool UserIdentifier::isValid(const ruv::String& id) {
    static constexpr int32_t groups[] = {8, 4, 4, 4, 12};
    // 32 digits and 4 hyphens make 36. Testing the length first keeps every charAt() below within
    // the text.
    if (id.length() != 36) return false;
    int32_t i = 0;
    for (int32_t g = 0; g < 5; ++g) {
        // A hyphen is expected before each group but the first, at positions 8, 13, 18 and 23.
        if (g > 0 && id.charAt(i++) != u'-') return false;
        for (int32_t k = 0; k < groups[g]; ++k)
            if (!isHex(id.charAt(i++))) return false;
    }
    return i == id.length();
}

ruv::String UserIdentifier::percentEncode(const ruv::String& segment) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    // Works on UTF-8 bytes, so "é" (C3 A9) becomes "%C3%A9". The byte is unsigned to keep c >> 4
    // between 0 and 15 for values above 7F.
    for (unsigned char c : segment.toUtf8()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return ruv::String::fromUtf8(out);
}

const char16_t* UserDownload::textKey(Outcome outcome) {
    switch (outcome) {
        case Outcome::Downloaded: return nullptr;
        case Outcome::WrongIdentifier: return u"sync_request_wrong_id";
        case Outcome::Failed: return u"sync_request_error";
        case Outcome::Cancelled: return nullptr;
    }
    return nullptr;
}

UserDownload::Started UserDownload::start(const ruv::String& typed, std::function<void(Outcome)> done) {
    Started started;
    started.identifier = UserIdentifier::canonical(typed);
    started.valid = !started.identifier.isEmpty() && UserIdentifier::isValid(started.identifier);
    // Nothing is sent and the callback is not called here, so the caller has to act on the
    // returned valid flag.
    if (!started.valid) return started;
    // A duplicate is only reported in the result; the download is still requested.
    for (const ruv::Ref<model::User>& u : model::db::UserDAO::selectActiveUsers())
        if (u->getUuid() == started.identifier) started.alreadyOnDevice = true;
    auto work = make<IdentifierDownload>(started.identifier);
    // Registered before the work is handed over, so that an early outcome cannot be missed.
    work->registerListener(ruv::make<DownloadListener>(std::move(done)));
    shell::Log::info(TAG, u"Profile download requested");
    model::sync::RestSynchronizationService::doSyncWork(work);
    return started;
}

ruv::String visibleTitle(const ruv::String& name, const std::function<float(const ruv::String&)>& width, float maxWidth,
                    int32_t minLength) {
    if (name.isNull()) return name;
    // Code-point boundaries: ends[k] is the end of the first k + 1 code points.
    std::vector<int32_t> ends;
    // A high surrogate followed by a low one advances by 2, a lone surrogate by 1. For "a😀b" the
    // ends are 1, 3 and 4: three code points in four units.
    for (int32_t i = 0; i < name.length();) {
        char16_t c = name.charAt(i);
        i += (c >= 0xD800 && c <= 0xDBFF && i + 1 < name.length() && name.charAt(i + 1) >= 0xDC00 &&
              name.charAt(i + 1) <= 0xDFFF)
                 ? 2
                 : 1;
        ends.push_back(i);
    }
    const auto count = static_cast<int32_t>(ends.size());
    if (count <= minLength || width(name) <= maxWidth) return name;
    if (count < 2) return name;
    // Takes k from 1 up; 0 would index before the first end, which is why the last line tests lo
    // first.
    const auto prefix = [&](int32_t k) { return name.substring(0, ends[static_cast<size_t>(k - 1)]); };
    // The longest prefix that fits, found by halving: a prefix is never narrower than a
    // shorter one, and a name stored whole by an earlier version may be thousands of
    // code points long (a layout a prefix there froze the menu for minutes).
    int32_t lo = std::max(minLength, 0), hi = count - 1;  // lo fits by the floor (or is 0), hi may not
    // Happens when the name is one code point over the floor: with 9 code points and a floor of 8,
    // lo and hi are both 8, and the 8 are kept whatever their width.
    if (lo >= hi) return prefix(hi) + u"…";
    if (width(prefix(hi)) <= maxWidth) return prefix(hi) + u"…";
    // Here prefix(hi) is too wide, and lo fits or is the floor. With 20 code points 10 wide each,
    // a limit of 150 and a floor of 8, (lo, hi) goes (8, 19), (13, 19), (13, 16), (14, 16), (15,
    // 16), and 15 code points are kept.
    while (hi - lo > 1) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (width(prefix(mid)) <= maxWidth)
            lo = mid;
        else
            hi = mid;
    }
    return lo >= 1 ? prefix(lo) + u"…" : name;
}

bool wipeDeletedUser(model::User& user) {
    if (!user.getId()) return false;
    const int64_t id = *user.getId();
    auto& storage = model::db::VelmoriaStorage::getInstance();
    try {
        // Makes SQLite overwrite deleted content with zeros; it has to be on before the statements
        // below delete anything.
        storage.execute("PRAGMA secure_delete = ON");
        model::db::Transaction tx(storage);
        // The order matters: scores and pauses are found through the game rows, and game_pause
        // through game_pauses, so the rows that lead to others go after them. Each statement has
        // one placeholder, the user's id, which lets one bind serve the whole list.
        for (const char* sql : {
                 "DELETE FROM game_score WHERE game_id IN (SELECT id FROM game WHERE user_id = ?)",
                 "DELETE FROM game_pause WHERE id IN (SELECT game_pause_id FROM game_pauses WHERE game_id IN "
                 "(SELECT id FROM game WHERE user_id = ?))",
                 "DELETE FROM game_pauses WHERE game_id IN (SELECT id FROM game WHERE user_id = ?)",
                 "DELETE FROM game WHERE user_id = ?",
                 "DELETE FROM custom_avatars WHERE user_id = ?",
                 "DELETE FROM screen WHERE user_id = ?",
                 "DELETE FROM user_difficulty_setting WHERE user_id = ?",
                 "UPDATE user SET name = '', age = 0, avatar = '', signature = '', deleted = 1 WHERE id = ?",
             })
            storage.prepare(sql).bindLong(1, id).execute();
        tx.commit();
    } catch (const std::exception&) {
        shell::Log::err(TAG, u"Cannot delete the profile", std::current_exception());
        return false;
    }
    // The object follows only after the commit, so a failed wipe leaves it as it was.
    user.setDeleted(true);
    user.setName(ruv::String(u""));
    user.setAge(0);
    user.setAvatar(ruv::String(u""));
    user.setSignature(ruv::String(u""));
    return true;
}

bool dropDeletedUser(int64_t id) { return model::sync::dropDeletedUser(id); }

void deleteWipedUser(const ruv::Ref<model::User>& user, std::function<void(bool)> done) {
    if (!user || !user->getId()) {
        if (done) done(false);
        return;
    }
    // Without a valid uuid there is nothing to ask the server for, so the row goes at once and the
    // callback runs before this function returns.
    if (!model::sync::UserRestPath::isValidUuid(user->getUuid())) {
        const bool dropped = dropDeletedUser(*user->getId());
        if (done) done(dropped);
        return;
    }
    auto work = make<model::sync::DeleteUser>(user);
    work->registerListener(ruv::make<DeleteListener>(*user->getId(), user->getUuid(), std::move(done)));
    model::sync::RestSynchronizationService::doSyncWork(work);
}

}  // namespace velmoria::menu
