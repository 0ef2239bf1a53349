#pragma once
// One REST operation against the synchronisation server and what its answer sets off:
// database marks, an import, the next work. Works wait for a security time (one
// security request at a time for all of them), re-authenticate once after a refusal,
// retry failures through the gate and tell an optional listener the outcome.

#include "app/model/CustomAvatarDataPacket.h"
#include "app/model/User.h"
#include "app/model/db/UserDAO.h"
#include "app/model/sync/RestSynchronizationService.h"
#include "engine/backend_ios/core/Net.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace velmoria::model::sync {

// A server answer that cannot be used (missing or malformed values).
using ruv::RuntimeError;
RUV_DECLARE_ERROR(SyncError, RuntimeError);

// What the works need of the application above them; each may be unset.
class SyncHooks {
public:
    // Recomputes the user's rank (callable from an HTTP thread).
    static void setRefreshUserRank(std::function<void(const ruv::Ref<User>&)> hook);
    // Adds a downloaded photo to the avatar atlas; run through the main-thread poster.
    static void setAddCustomAvatarToAtlas(std::function<void(const ruv::Ref<User>&, const std::vector<uint8_t>&)> hook);
    // Runs work on the main thread (default: the application's runnables, else at once).
    static void setMainThreadPoster(std::function<void(std::function<void()>)> poster);

    static void refreshUserRank(const ruv::Ref<User>& user);
    static void addCustomAvatarToAtlas(const ruv::Ref<User>& user, std::vector<uint8_t> data);
};

class SyncWork : public ruv::backend::Net::HttpResponseListener {
public:
    static constexpr int32_t MAX_RETRY_COUNT = 3;
    // The largest answers read, far above any real one: a longer answer is a failed
    // request. A time, a yes or no: a few digits.
    static constexpr size_t MAX_SHORT_ANSWER_BYTES = 1024;
    // A profile with all its games (a kilobyte each) and visits.
    static constexpr size_t MAX_USER_ANSWER_BYTES = 16 * 1024 * 1024;
    // The largest photo in base64 and its packet.
    static constexpr size_t MAX_AVATAR_ANSWER_BYTES = 12 * 1024 * 1024;

    class RestSyncListener : public ruv::Object {
    public:
        virtual void onSuccess(const ruv::Ref<User>& user) = 0;
        virtual void onFailure(std::exception_ptr error) = 0;
        virtual void onWrongResponseCode(int32_t status) = 0;
        virtual void onCancelled() = 0;
    };

    virtual ruv::String getHttpMethod() const { return ruv::String(u"POST"); }
    void registerListener(ruv::Ref<RestSyncListener> listener);
    ruv::Ref<RestSyncListener> getListener();
    ruv::Ref<User> getUser();
    void setUser(ruv::Ref<User> user);
    int32_t getRetryCount() const noexcept { return retryCount_.load(); }

    void handleHttpResponse(ruv::backend::Net::HttpResponse& response) final;
    void failed(std::exception_ptr error) final;
    void cancelled() final;

    // "%d min %f sec".
    static ruv::String getTime(int64_t start, int64_t end);
    // Sends now when the security time is known, else waits in the queue.
    void process(RestSynchronizationService& service);

    // The full URL; ArgumentError for a user without a valid uuid.
    virtual ruv::String getUrl() = 0;
    // The path with "{uuid}" left in, for logs.
    virtual ruv::String getPathTemplate() const = 0;
    virtual void send(RestSynchronizationService& service) = 0;
    virtual int32_t getExpectedSuccessResponseCode() const = 0;
    virtual ruv::String getTag() const = 0;

    // Tells the listener of a final failure (also used when the work never left).
    void reportFailure(std::exception_ptr error);

    // Tests: forgets the security time, the queue, the request in flight and the
    // deletions the server confirmed.
    static void resetShared();
    static size_t queuedCount();

protected:
    virtual void onSuccessfulResponse(ruv::backend::Net::HttpResponse&) {}

private:
    friend class SecurityRequest;
    static void enqueueAndAuthenticate(const ruv::Ref<SyncWork>& work);
    static void processRequestQueue();

    std::mutex lock_;
    ruv::Ref<RestSyncListener> listener_;
    ruv::Ref<User> user_;
    std::atomic<int32_t> retryCount_{0};
    // Set by a 401 until another answer comes: a second refusal is a failure.
    std::atomic<bool> refusedOnce_{false};
};

// Uploads a profile with its unsynchronised games and visits and all its choices, as
// they stand when the request leaves.
class PushDataToServer : public SyncWork {
public:
    // Published when the server gave a local profile its identifier.
    class UserUuidUpdatedEvent : public ruv::Object {
    public:
        UserUuidUpdatedEvent(int64_t userId, ruv::String userUuid) : userId(userId), userUuid(std::move(userUuid)) {}
        int64_t getUserId() const noexcept { return userId; }
        const ruv::String& getUserUuid() const noexcept { return userUuid; }
        int64_t userId;
        ruv::String userUuid;
    };

    PushDataToServer(ruv::Ref<User> user, const RestSynchronizationService::SynchronizationType& syncType);
    ruv::String getUrl() override;
    ruv::String getPathTemplate() const override;
    void send(RestSynchronizationService& service) override;
    int32_t getExpectedSuccessResponseCode() const override { return 201; }
    ruv::String getTag() const override { return ruv::String(u"PushDataToServer"); }

protected:
    void onSuccessfulResponse(ruv::backend::Net::HttpResponse& response) override;

private:
    // The user's games and visits not yet sent and all its choices, into the record.
    static void readUnsent(User& user);
    const RestSynchronizationService::SynchronizationType* syncType_;
};

class ConfirmDataReceived : public SyncWork {
public:
    explicit ConfirmDataReceived(ruv::Ref<User> user) { setUser(std::move(user)); }
    ruv::String getUrl() override;
    ruv::String getPathTemplate() const override;
    void send(RestSynchronizationService& service) override;
    int32_t getExpectedSuccessResponseCode() const override { return 200; }
    ruv::String getTag() const override { return ruv::String(u"ConfirmDataReceived"); }

protected:
    void onSuccessfulResponse(ruv::backend::Net::HttpResponse& response) override;
};

// Downloads a profile by its identifier and imports it with its difficulty choices.
class DownloadUser : public SyncWork {
public:
    static constexpr int32_t USER_NOT_FOUND_STATUS_CODE = 404;
    using Reach = db::UserDAO::ImportReach;
    // The child's download by identifier creates or brings back the profile; the one
    // an upload's confirmation starts only updates a profile still active here.
    explicit DownloadUser(ruv::String uuid, Reach reach = Reach::CreateOrRevive)
        : uuid_(std::move(uuid)), reach_(reach) {}
    ruv::String getUrl() override;
    ruv::String getPathTemplate() const override;
    void send(RestSynchronizationService& service) override;
    int32_t getExpectedSuccessResponseCode() const override { return 200; }
    ruv::String getTag() const override { return ruv::String(u"DownloadUser"); }
    virtual db::UserDAO::Imported importUser(const User& user);

protected:
    void onSuccessfulResponse(ruv::backend::Net::HttpResponse& response) override;
    ruv::String uuid_;
    Reach reach_;
};

// The periodic download: keeps the device's difficulty choices, and reaches only a
// profile still active here (one deleted while it was under way stays deleted).
class SyncUser : public DownloadUser {
public:
    explicit SyncUser(ruv::String uuid) : DownloadUser(std::move(uuid), Reach::ActiveOnly) {}
    ruv::String getTag() const override { return ruv::String(u"SyncUser"); }
    db::UserDAO::Imported importUser(const User& user) override;
};

class DeleteUser : public SyncWork {
public:
    explicit DeleteUser(ruv::Ref<User> user) { setUser(std::move(user)); }
    ruv::String getHttpMethod() const override { return ruv::String(u"DELETE"); }
    ruv::String getUrl() override;
    ruv::String getPathTemplate() const override;
    void send(RestSynchronizationService& service) override;
    int32_t getExpectedSuccessResponseCode() const override { return 200; }
    ruv::String getTag() const override { return ruv::String(u"DeleteUser"); }
};

// Compares the local photo's sync time with the server's.
class UpdateAvatar : public SyncWork {
public:
    explicit UpdateAvatar(ruv::Ref<User> user) { setUser(std::move(user)); }
    ruv::String getUrl() override;
    ruv::String getPathTemplate() const override;
    void send(RestSynchronizationService& service) override;
    int32_t getExpectedSuccessResponseCode() const override { return 200; }
    ruv::String getTag() const override { return ruv::String(u"UpdateAvatar"); }

protected:
    void onSuccessfulResponse(ruv::backend::Net::HttpResponse& response) override;
};

class UploadAvatar : public SyncWork {
public:
    explicit UploadAvatar(ruv::Ref<User> user) { setUser(std::move(user)); }
    ruv::String getUrl() override;
    ruv::String getPathTemplate() const override;
    void send(RestSynchronizationService& service) override;
    int32_t getExpectedSuccessResponseCode() const override { return 200; }
    ruv::String getTag() const override { return ruv::String(u"UploadAvatar"); }

protected:
    void onSuccessfulResponse(ruv::backend::Net::HttpResponse& response) override;
};

class DownloadAvatar : public SyncWork {
public:
    // A photo larger than this is no photo of ours.
    static constexpr int32_t MAX_AVATAR_BYTES = 8 * 1024 * 1024;
    // Published after the atlas took a downloaded photo.
    class AvatarUpdatedEvent : public ruv::Object {};

    explicit DownloadAvatar(ruv::Ref<User> user) { setUser(std::move(user)); }
    ruv::String getUrl() override;
    ruv::String getPathTemplate() const override;
    void send(RestSynchronizationService& service) override;
    int32_t getExpectedSuccessResponseCode() const override { return 200; }
    ruv::String getTag() const override { return ruv::String(u"DownloadAvatar"); }

protected:
    void onSuccessfulResponse(ruv::backend::Net::HttpResponse& response) override;
};

}  // namespace velmoria::model::sync
