/*
 * Carries the deletion of wiped profiles through to the server and settles the case where a
 * profile returns to the device meanwhile. resendPendingDeletions sends a work per wiped row, and
 * its success leads to onDeletionConfirmed, which notes the uuid, drops the row or, if the profile
 * is active again, uploads it as new. The set of confirmed uuids is shared with downloads, lives
 * only in memory and is touched only under its mutex.
 */
#include "app/model/sync/PendingDeletions.h"

#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/sync/RestSynchronizationService.h"
#include "app/model/sync/SyncWork.h"
#include "app/model/sync/UserRestPath.h"
#include "app/shell/Log.h"

#include <mutex>
#include <set>
#include <string>

namespace velmoria::model::sync {

namespace {

const ruv::String PENDING_DELETIONS_TAG(u"PendingDeletions");

std::mutex& confirmedLock() {
    // Allocated once and never destroyed, so a thread still running at exit finds a live mutex;
    // the set below is kept the same way.
    static auto* m = new std::mutex();
    return *m;
}
// Identifiers whose deletion the server confirmed in this run.
std::set<std::string>& confirmed() {
    static auto* s = new std::set<std::string>();
    return *s;
}

}  // namespace

void uploadTakenBackProfile(int64_t id) {
    auto& storage = db::VelmoriaStorage::getInstance();
    try {
        db::Transaction tx(storage);
        // The deleted = 0 condition makes check and change one statement. Clearing the uuid here
        // and the sync marks below in one transaction keeps a half-prepared profile from being
        // stored.
        if (storage.prepare("UPDATE user SET uuid = NULL WHERE id = ? AND deleted = 0").bindLong(1, id).execute() == 0)
            return;  // gone or wiped again: nothing to send
        for (const char* sql : {"UPDATE game SET sync_at = NULL WHERE user_id = ?",
                                "UPDATE screen SET sync_at = NULL WHERE user_id = ?",
                                "UPDATE custom_avatars SET sync_at = NULL WHERE user_id = ?"})
            storage.prepare(sql).bindLong(1, id).execute();
        tx.commit();
    } catch (const std::exception&) {
        shell::Log::err(PENDING_DELETIONS_TAG, u"Cannot prepare a profile taken back for its upload", std::current_exception());
        return;
    }
    // Read only after the commit, so the object handed to the upload reflects the cleared uuid.
    ruv::Ref<User> user = db::UserDAO::selectUser(id);
    if (!user) return;
    shell::Log::info(PENDING_DELETIONS_TAG, u"A profile taken back while its deletion was sent goes to the server again");
    RestSynchronizationService::doSyncWork(
        ruv::make<PushDataToServer>(user, RestSynchronizationService::SynchronizationType::FULL));
}

bool takeConfirmedDeletion(const ruv::String& uuid) {
    std::lock_guard lk(confirmedLock());
    // Lookup and removal happen under one lock, so of two callers with the same uuid only one gets
    // true.
    return confirmed().erase(uuid.toUtf8()) > 0;
}

void forgetConfirmedDeletions() {
    std::lock_guard lk(confirmedLock());
    confirmed().clear();
}

bool deletionConfirmed(const ruv::String& uuid) {
    std::lock_guard lk(confirmedLock());
    return confirmed().count(uuid.toUtf8()) > 0;
}

bool onDeletionConfirmed(int64_t id, const ruv::String& uuid) {
    {
        // A download of it still under way learns that the server no longer has it.
        std::lock_guard lk(confirmedLock());
        // Noted before the row is dropped, so a download finishing in between already finds the
        // note. The block ends here because takeConfirmedDeletion locks the same non-recursive
        // mutex.
        confirmed().insert(uuid.toUtf8());
    }
    // False also covers a database error; the row is then still marked deleted, and the check in
    // uploadTakenBackProfile stops the upload.
    if (dropDeletedUser(id)) return true;
    // Whoever takes the note uploads: the download or this, never both.
    if (takeConfirmedDeletion(uuid)) uploadTakenBackProfile(id);
    return false;
}

namespace {

class DropWhenConfirmed : public SyncWork::RestSyncListener {
public:
    DropWhenConfirmed(int64_t id, ruv::String uuid) : id_(id), uuid_(std::move(uuid)) {}
    void onSuccess(const ruv::Ref<User>&) override { onDeletionConfirmed(id_, uuid_); }
    // Nothing to do on failure: the row keeps its deleted flag, so the next resend selects it
    // again.
    void onFailure(std::exception_ptr) override {}
    void onWrongResponseCode(int32_t) override {}
    void onCancelled() override {}

private:
    int64_t id_;
    ruv::String uuid_;
};

}  // namespace

std::vector<ruv::Ref<User>> selectPendingDeletions() {
    std::vector<int64_t> ids;
    try {
        auto st = db::VelmoriaStorage::getInstance().prepare("SELECT id FROM user WHERE deleted = 1 ORDER BY id");
        while (st.step()) ids.push_back(st.getLong(0));
    } catch (const std::exception&) {
        shell::Log::err(PENDING_DELETIONS_TAG, u"Cannot read the deleted profiles", std::current_exception());
    }
    std::vector<ruv::Ref<User>> out;
    for (int64_t id : ids)
        if (ruv::Ref<User> user = db::UserDAO::selectUser(id); user && UserRestPath::isValidUuid(user->getUuid()))
            out.push_back(user);
    return out;
}

bool dropDeletedUser(int64_t id) {
    try {
        return db::VelmoriaStorage::getInstance()
                   .prepare("DELETE FROM user WHERE id = ? AND deleted = 1")
                   .bindLong(1, id)
                   .execute() > 0;
    } catch (const std::exception&) {
        shell::Log::err(PENDING_DELETIONS_TAG, u"Cannot drop the deleted profile", std::current_exception());
        return false;
    }
}

void resendPendingDeletions() {
    for (const ruv::Ref<User>& user : selectPendingDeletions()) {
        auto work = ruv::make<DeleteUser>(user);
        // Registered before the work starts, so that even an immediate answer finds the listener.
        work->registerListener(ruv::make<DropWhenConfirmed>(*user->getId(), user->getUuid()));
        RestSynchronizationService::doSyncWork(work);
    }
}

}  // namespace velmoria::model::sync
