#pragma once
// The report client: completes builders with the client-wide defaults, runs the
// builder helpers, asks the should-send callbacks and hands events to its
// connection, recording each id in the calling thread's context.

#include "app/reporting/connection/Connection.h"
#include "app/reporting/context/Context.h"
#include "app/reporting/dsn/Dsn.h"
#include "app/reporting/event/Event.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace velmoria::reporting {

class BeaconUncaughtExceptionHandler;

class BeaconClient {
public:
    BeaconClient(ConnectionPtr connection, std::shared_ptr<ContextManager> contextManager);
    ~BeaconClient();

    void runBuilderHelpers(EventBuilder& builder);
    void sendEvent(const EventPtr& event);
    void sendEvent(EventBuilder& builder);
    void sendMessage(const std::string& message);
    void sendException(std::exception_ptr error);
    void removeBuilderHelper(const std::shared_ptr<EventBuilderHelper>& helper);
    void addBuilderHelper(std::shared_ptr<EventBuilderHelper> helper);
    std::vector<std::shared_ptr<EventBuilderHelper>> getBuilderHelpers();
    void closeConnection();
    void clearContext() { contextManager_->clear(); }
    std::shared_ptr<Context> getContext() { return contextManager_->getContext(); }

    const Opt& getRelease() const { return release_; }
    const Opt& getDist() const { return dist_; }
    const Opt& getEnvironment() const { return environment_; }
    const Opt& getServerName() const { return serverName_; }
    const std::map<std::string, std::string>& getTags() const { return tags_; }
    const std::set<std::string>& getMdcTags() const { return mdcTags_; }
    const std::map<std::string, Value>& getExtra() const { return extra_; }
    void setRelease(Opt v) { release_ = std::move(v); }
    void setDist(Opt v) { dist_ = std::move(v); }
    void setEnvironment(Opt v) { environment_ = std::move(v); }
    void setServerName(Opt v) { serverName_ = std::move(v); }
    void addTag(const std::string& k, const std::string& v) { tags_[k] = v; }
    void addMdcTag(const std::string& n) { mdcTags_.insert(n); }
    void addExtra(const std::string& k, Value v) { extra_[k] = std::move(v); }
    void addEventSendCallback(CallbackPtr c) { connection_->addEventSendCallback(std::move(c)); }
    void addShouldSendEventCallback(std::shared_ptr<ShouldSendEventCallback> c);
    void setupUncaughtExceptionHandler();
    const ConnectionPtr& getConnection() const { return connection_; }
    std::string toString() const;

private:
    Opt release_, dist_, environment_, serverName_;
    std::map<std::string, std::string> tags_;
    std::set<std::string> mdcTags_;
    std::map<std::string, Value> extra_;
    std::mutex callbackLock_;
    std::vector<std::shared_ptr<ShouldSendEventCallback>> shouldSendEventCallbacks_;
    ConnectionPtr connection_;
    // Copy on write: walking a snapshot while another thread adds.
    std::mutex helperLock_;
    std::shared_ptr<const std::vector<std::shared_ptr<EventBuilderHelper>>> builderHelpers_;
    std::shared_ptr<ContextManager> contextManager_;
    std::shared_ptr<BeaconUncaughtExceptionHandler> uncaughtExceptionHandler_;
};
using ClientPtr = std::shared_ptr<BeaconClient>;

// Turns uncaught failures of engine threads into fatal events of the stored client,
// then hands them to the handler it replaced.
class BeaconUncaughtExceptionHandler : public std::enable_shared_from_this<BeaconUncaughtExceptionHandler> {
public:
    static std::shared_ptr<BeaconUncaughtExceptionHandler> setup();
    void uncaughtException(const std::string& threadName, std::exception_ptr error);
    void disable();
    bool isEnabled() const { return enabled_.load(); }
    // Someone else made another handler the process default.
    static void markReplaced();

private:
    std::function<void(void*, std::exception_ptr)> defaultExceptionHandler_;
    // The process default it replaced, restored by disable() while this one is current.
    std::function<void()> restorePrevious_;
    std::atomic<bool> enabled_{true};
    uint64_t installed_ = 0;
};

class BeaconClientFactory {
public:
    virtual ~BeaconClientFactory() = default;
    virtual ClientPtr createBeaconClient(const Dsn& dsn) = 0;
    // The DSN text (or the configured one when empty) parsed; the failure goes on
    // after an error line that never shows the keys.
    static Dsn resolveDsn(const Opt& dsn);
    static ClientPtr beaconClient(const Opt& dsn = Opt(), BeaconClientFactory* factory = nullptr);
    std::string toString() const;
};

// The class-wide access point holding one stored client.
class Beacon {
public:
    static ClientPtr init(const Opt& dsn = Opt(), BeaconClientFactory* factory = nullptr);
    static ClientPtr getStoredClient();
    static void setStoredClient(ClientPtr client);
    static void capture(EventBuilder& builder);
    static void capture(const EventPtr& event);
    static void close();
};

}  // namespace velmoria::reporting
