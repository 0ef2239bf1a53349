#include "app/model/sync/PendingDeletions.h"

#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/sync/RestSynchronizationService.h"
#include "app/model/sync/SyncWork.h"
#include "app/model/sync/UserRestPath.h"
#include "app/shell/Log.h"

namespace velmoria::model::sync {

namespace {

const ruv::String TAG(u"PendingDeletions");

class DropWhenConfirmed : public SyncWork::RestSyncListener {
public:
    explicit DropWhenConfirmed(int64_t id) : id_(id) {}
    void onSuccess(const ruv::Ref<User>&) override { dropDeletedUser(id_); }
    void onFailure(std::exception_ptr) override {}
    void onWrongResponseCode(int32_t) override {}
    void onCancelled() override {}

private:
    int64_t id_;
};

}  // namespace

std::vector<ruv::Ref<User>> selectPendingDeletions() {
    std::vector<int64_t> ids;
    try {
        auto st = db::VelmoriaStorage::getInstance().prepare("SELECT id FROM user WHERE deleted = 1 ORDER BY id");
        while (st.step()) ids.push_back(st.getLong(0));
    } catch (const std::exception&) {
        shell::Log::err(TAG, u"Cannot read the deleted profiles", std::current_exception());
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
        shell::Log::err(TAG, u"Cannot drop the deleted profile", std::current_exception());
        return false;
    }
}

void resendPendingDeletions() {
    for (const ruv::Ref<User>& user : selectPendingDeletions()) {
        auto work = ruv::make<DeleteUser>(user);
        work->registerListener(ruv::make<DropWhenConfirmed>(*user->getId()));
        RestSynchronizationService::doSyncWork(work);
    }
}

}  // namespace velmoria::model::sync
