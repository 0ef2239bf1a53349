/*
 * Sends synchronisation works to the server and keeps the settings, network and scheduler they
 * share. doSyncWork is the way in: it checks the connection, the build type and the server
 * settings, then builds a service object for one request and lets the work fill and send it. send
 * adds the security headers and wraps the listener so that the request is counted until its answer
 * is handled, and awaitAnswers waits on that count. Shared values are copied out under the lock
 * and used after it is released.
 */
#include "app/model/sync/RestSynchronizationService.h"

#include "app/model/sync/SecurityHelper.h"
#include "app/model/sync/SyncWork.h"
#include "app/model/sync/UserRestPath.h"
#include "app/shell/BuildConstants.h"
#include "app/shell/Log.h"
#include "app/shell/platform/PlatformServices.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/Timer.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

namespace velmoria::model::sync {

using ruv::Ref;
using ruv::String;
using ruv::backend::Net;
using shell::Log;

namespace {
const String REST_SYNC_TAG(u"RestSynchronizationService");

// The lock guards all the other members. An empty settings value means that the build's defaults
// apply.
struct Shared {
    std::mutex lock;
    std::optional<RestSynchronizationService::Settings> settings;
    Ref<Net> net;
    RestSynchronizationService::Scheduler scheduler;
    std::function<const shell::BuildType&()> buildType;
    std::optional<int64_t> securityTime;
};

Shared& syncShared() {
    static auto* s = new Shared();
    return *s;
}

// Requests sent whose answer has not yet been handled to its end (a quit waits for them
// before the storage closes: an answer's handling writes to it).
struct InFlight {
    std::mutex lock;
    std::condition_variable idle;
    int64_t count = 0;
};

InFlight& inFlight() {
    static auto* f = new InFlight();
    return *f;
}

// Counts its request from the send until the inner listener has returned from the
// request's end, or until the network layer lets go of it unanswered.
class CountedListener final : public Net::HttpResponseListener {
public:
    explicit CountedListener(Ref<Net::HttpResponseListener> inner) : inner_(std::move(inner)) {
        std::lock_guard l(inFlight().lock);
        // Counted on construction, before the network layer gets the listener, so awaitAnswers
        // cannot see zero while a request is being handed over. If the send throws, the destructor
        // takes the count back.
        ++inFlight().count;
    }
    ~CountedListener() override { done(); }
    void handleHttpResponse(Net::HttpResponse& response) override {
        // Its destructor runs after the inner listener has returned or thrown, so the count covers
        // the whole handling of the answer.
        Done d{*this};
        inner_->handleHttpResponse(response);
    }
    void failed(std::exception_ptr t) override {
        Done d{*this};
        inner_->failed(t);
    }
    void cancelled() override {
        Done d{*this};
        inner_->cancelled();
    }

private:
    struct Done {
        CountedListener& listener;
        ~Done() { listener.done(); }
    };
    void done() {
        // The exchange lets only the first call through; otherwise an answered request would be
        // subtracted again by the destructor.
        if (counted_.exchange(false)) {
            std::lock_guard l(inFlight().lock);
            if (--inFlight().count == 0) inFlight().idle.notify_all();
        }
    }
    Ref<Net::HttpResponseListener> inner_;
    std::atomic<bool> counted_{true};
};

// Works start under one lock; a work may start others on the same thread.
std::recursive_mutex& gateLock() {
    static auto* m = new std::recursive_mutex();
    return *m;
}
}  // namespace

void RestSynchronizationService::configure(std::optional<Settings> settings) {
    std::lock_guard lk(syncShared().lock);
    syncShared().settings = std::move(settings);
}

String RestSynchronizationService::getDefaultAddress() {
    String host(shell::VelmoriaBuildConfig::VELMORIA_SERVER_HOST);
    // An empty host gives an empty address, which doSyncWork takes as not configured.
    if (host.isEmpty()) return String();
    return String(shell::VelmoriaBuildConfig::VELMORIA_SERVER_PROTOCOL) + u"://" + host + u":" +
           String(std::to_string(shell::VelmoriaBuildConfig::VELMORIA_SERVER_PORT));
}

RestSynchronizationService::Settings RestSynchronizationService::getSettings() {
    {
        std::lock_guard lk(syncShared().lock);
        // Configured settings replace the defaults as a whole; a field left empty there is not
        // filled from the build.
        if (syncShared().settings) return *syncShared().settings;
    }
    Settings s;
    s.address = getDefaultAddress();
    s.secret = shell::VelmoriaBuildConfig::getServerSecret();
    return s;
}

bool RestSynchronizationService::isAddressAllowed(const String& address, bool plainLoopbackAllowed) {
    // The prefix itself has 8 characters, so a longer address has at least something after it.
    if (address.startsWith(String(u"https://")) && address.length() > 8) return true;
    return plainLoopbackAllowed && address.startsWith(String(u"http://127.0.0.1:"));
}

void RestSynchronizationService::setNet(Ref<Net> net) {
    std::lock_guard lk(syncShared().lock);
    syncShared().net = std::move(net);
}

void RestSynchronizationService::setScheduler(Scheduler scheduler) {
    std::lock_guard lk(syncShared().lock);
    syncShared().scheduler = std::move(scheduler);
}

void RestSynchronizationService::schedule(int64_t delayMillis, std::function<void()> task) {
    Scheduler s;
    {
        std::lock_guard lk(syncShared().lock);
        // Copied so that the scheduler runs without the lock; one that called back into this class
        // under it would block on the non-recursive mutex.
        s = syncShared().scheduler;
    }
    if (s) {
        s(delayMillis, std::move(task));
        return;
    }
    // The timer takes seconds: 1500 milliseconds become 1.5.
    ruv::data::Timer::schedule(ruv::data::Timer::Task::of(std::move(task)), static_cast<float>(delayMillis) / 1000.0f);
}

void RestSynchronizationService::setBuildTypeProvider(std::function<const shell::BuildType&()> provider) {
    std::lock_guard lk(syncShared().lock);
    syncShared().buildType = std::move(provider);
}

std::optional<int64_t> RestSynchronizationService::getSecurityTime() {
    std::lock_guard lk(syncShared().lock);
    return syncShared().securityTime;
}

void RestSynchronizationService::setSecurityTime(std::optional<int64_t> time) {
    std::lock_guard lk(syncShared().lock);
    syncShared().securityTime = time;
}

String RestSynchronizationService::url(const String& path) { return getSettings().address + path; }
String RestSynchronizationService::getSecurityGetUrl() { return url(String(UserRestPath::SECURITY_GET)); }

RestSynchronizationService::RestSynchronizationService(const String& url, const String& httpMethod,
                                                       Ref<Net::HttpResponseListener> listener,
                                                       const String& pathForLog)
    : request_(ruv::make<Net::HttpRequest>(httpMethod)), listener_(std::move(listener)), pathForLog_(pathForLog) {
    Settings s = getSettings();
    // Taken once at construction, so a later configure does not change the secret of a request
    // already being built.
    secret_ = s.secret;
    request_->setUrl(url);
    request_->setHeader(u"Content-Type", u"application/json");
    request_->setTimeOut(s.timeoutMillis);
    // A redirect could carry the signature to another host.
    request_->setFollowRedirects(false);
}

void RestSynchronizationService::setJsonBody(const String& json) {
    request_->setContent(json);
    request_->setHeader(u"Content-Type", u"application/json");
}

void RestSynchronizationService::setHeader(const String& name, const String& value) { request_->setHeader(name, value); }

void RestSynchronizationService::send() {
    // One reading: both headers come from the same value, or neither is sent.
    if (auto t = getSecurityTime()) {
        try {
            // If the hash cannot be made, the error is logged and the request still goes out,
            // without either header.
            request_->setHeader(u"auth-key", SecurityHelper::getSecretHash(secret_, *t));
            request_->setHeader(u"auth-time", String(std::to_string(*t)));
        } catch (...) {
            Log::err(REST_SYNC_TAG, u"failed to set security headers", std::current_exception());
        }
    }
    // Logs the text given for the log and not the real URL; doSyncWork passes the path template
    // here.
    Log::debug(REST_SYNC_TAG, u"Calling remote url: " + pathForLog_);
    Ref<Net> net;
    {
        std::lock_guard lk(syncShared().lock);
        net = syncShared().net;
    }
    // A network set through setNet goes before the platform's own, and the local Ref keeps it
    // alive during the send.
    Net* target = net ? net.get() : ruv::backend::Ruv::net;
    // Thrown before a counted listener exists, so the count stays untouched; doSyncWork turns it
    // into a reported failure.
    if (!target) throw ruv::StateError(String(u"no network service"));
    target->sendHttpRequest(request_, ruv::make<CountedListener>(listener_));
}

bool RestSynchronizationService::awaitAnswers(std::chrono::milliseconds limit) {
    std::unique_lock l(inFlight().lock);
    // Returns at once when nothing is open. After the limit the result is the condition itself, so
    // false means that answers are still outstanding.
    return inFlight().idle.wait_for(l, limit, [] { return inFlight().count == 0; });
}

void RestSynchronizationService::doSyncWork(const Ref<SyncWork>& work) {
    if (!work) return;
    std::lock_guard gate(gateLock());
    auto connection = shell::PlatformServices::getConnectionManager();
    // This and the next two checks only log and return: the work is neither processed nor told of
    // a failure.
    if (connection && connection->isUsingMobileData()) {
        Log::info(REST_SYNC_TAG, u"Using mobile data connection - synchronization disabled");
        return;
    }
    std::function<const shell::BuildType&()> buildType;
    {
        std::lock_guard lk(syncShared().lock);
        buildType = syncShared().buildType;
    }
    // Without a provider the fallback variant decides whether synchronisation is on.
    const shell::BuildType& type = buildType ? buildType() : shell::BuildType::FALLBACK_VARIANT;
    if (!type.isSyncWithDTB()) {
        Log::info(REST_SYNC_TAG, u"Synchronization for actual build type disabled.");
        return;
    }
    Settings s = getSettings();
    if (s.address.isEmpty() || s.secret.isEmpty() || !isAddressAllowed(s.address, s.plainLoopbackAllowed)) {
        Log::info(REST_SYNC_TAG, u"Synchronization server not configured - synchronization disabled");
        return;
    }
    try {
        // The work is its own response listener. The service lives only for this block, while the
        // request and the listener are held by Ref and can outlast it until the answer.
        RestSynchronizationService service(work->getUrl(), work->getHttpMethod(), work, work->getPathTemplate());
        work->process(service);
    } catch (...) {
        Log::err(REST_SYNC_TAG, u"Cannot start " + work->getTag(), std::current_exception());
        // Whatever is thrown while preparing or sending ends here, so the caller sees no exception
        // and the work learns of it as a failure.
        work->reportFailure(std::current_exception());
    }
}

}  // namespace velmoria::model::sync
