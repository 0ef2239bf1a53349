#pragma once
// One request to the synchronisation server with its authentication headers, and the
// gate every sync work passes (mobile data, build type, configuration).
//
// The server's address, the time limit and the retry delay are settings the launcher
// (or a test) gives; by default the address comes from the build constants and the
// secret from the bundle settings. Without an address or a secret nothing is sent.
// TLS is always verified; plain http is accepted only for 127.0.0.1 when the
// settings allow it (test builds).

#include "app/shell/BuildType.h"
#include "app/shell/bus/event/SynchronizationType.h"
#include "engine/backend_ios/core/Net.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace velmoria::model::sync {

class SyncWork;

class RestSynchronizationService : public ruv::Object {
public:
    // The one enumeration the synchronisation events carry.
    using SynchronizationType = shell::bus::event::SynchronizationType;
    static constexpr int32_t REQUEST_TIMEOUT = 10000;
    static constexpr int64_t RETRY_DELAY_MILLIS = 1000;

    struct Settings {
        ruv::String address;  // "https://host:port"; null: not configured
        ruv::String secret;   // null: not configured; never logged
        int32_t timeoutMillis = REQUEST_TIMEOUT;
        int64_t retryDelayMillis = RETRY_DELAY_MILLIS;
        bool plainLoopbackAllowed = false;
    };
    // Runs a task after a delay (the engine timer by default; it posts to the main thread).
    using Scheduler = std::function<void(int64_t delayMillis, std::function<void()> task)>;

    // None: the build constants and the bundle's secret.
    static void configure(std::optional<Settings> settings);
    static Settings getSettings();
    // The address of the build constants: "https://" + host + ":" + port; null without a host.
    static ruv::String getDefaultAddress();
    // https, or http to 127.0.0.1 when allowed.
    static bool isAddressAllowed(const ruv::String& address, bool plainLoopbackAllowed);
    static void setNet(ruv::Ref<ruv::backend::Net> net);  // null: Ruv::net
    static void setScheduler(Scheduler scheduler);        // null: the engine timer
    static void schedule(int64_t delayMillis, std::function<void()> task);
    // The settings' build type (null: the fallback build type).
    static void setBuildTypeProvider(std::function<const shell::BuildType&()> provider);

    // The server time the signatures use; absent until a security answer.
    static std::optional<int64_t> getSecurityTime();
    static void setSecurityTime(std::optional<int64_t> time);

    // `pathForLog` is the path template: logs never carry identifiers.
    RestSynchronizationService(const ruv::String& url, const ruv::String& httpMethod,
                               ruv::Ref<ruv::backend::Net::HttpResponseListener> listener,
                               const ruv::String& pathForLog);
    void setJsonBody(const ruv::String& json);
    void setHeader(const ruv::String& name, const ruv::String& value);
    // Signs with the current security time when there is one, then hands the request over.
    void send();
    const ruv::Ref<ruv::backend::Net::HttpRequest>& getRequest() const noexcept { return request_; }

    // The gate: drops the work on mobile data, under a build type without
    // synchronisation, or without address and secret; otherwise processes it.
    static void doSyncWork(const ruv::Ref<SyncWork>& work);

    // Waits, at most `limit`, until every request sent has had its answer, failure or
    // cancellation handled to its end; false on time-out.
    static bool awaitAnswers(std::chrono::milliseconds limit);

    static ruv::String getSecurityGetUrl();
    static ruv::String url(const ruv::String& path);

private:
    ruv::Ref<ruv::backend::Net::HttpRequest> request_;
    ruv::Ref<ruv::backend::Net::HttpResponseListener> listener_;
    ruv::String pathForLog_;
    ruv::String secret_;
};

}  // namespace velmoria::model::sync
