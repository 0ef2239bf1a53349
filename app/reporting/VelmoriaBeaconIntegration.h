#pragma once
// The product's error reporting: one report client per process, the product's tags
// and extras on every event, the log history, the process-wide handlers of uncaught
// failures, and the unsent report store. Installed into the shell's VelmoriaBeacon
// facade at start-up with install(); the shell then drives it through the facade.

#include "app/reporting/BeaconClient.h"
#include "app/reporting/config/DefaultBeaconClientFactory.h"
#include "app/shell/VelmoriaBeacon.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace velmoria::reporting {

class VelmoriaBeaconIntegration;

// What the integration learns from the rest of the product. A provider that throws
// gives "UNDEFINED"; one that returns nothing leaves its key without a value.
struct IntegrationOptions {
    using StringRunnable = std::function<Opt()>;
    // Absolute folder of the unsent reports ("reports/" under the local root).
    std::string reportsFolder;
    StringRunnable platform;        // "iOS"
    StringRunnable buildType;       // "RELEASE", "DEBUG", "DEVEL", "ITEST"
    StringRunnable connectionType;  // "Wifi", "Mobile", "Ethernet", "Unknown"
    StringRunnable language;        // "cs_CZ"
    // The selected user's fields; the report keeps only an allow-list of them (see
    // userInfoText), none that names, dates or identifies the child.
    using UserFields = std::vector<std::pair<std::string, std::string>>;
    std::function<std::optional<UserFields>()> userInfo;
    // The selected user's id; only its first 8 hex digits are sent.
    StringRunnable userUuid;
    std::string release = "3.9.24-1";
    // Every event's server name: a constant, not the device name (which often
    // carries its owner's name).
    std::string serverName = "velmoria-client";
    // Ends the process (default: the shell's orderly exit).
    std::function<void(int)> exitProcess;
    // Uncaught failures of engine threads, std::terminate and fatal signals.
    bool installProcessHandlers = true;
    // Where a disk buffer may live (the sandbox home); empty: no disk buffer.
    std::string bufferRoot;
    // Options may come from the environment (never in a release build).
    bool environmentOptions = false;
};

// The unsent reports: one file per event, "." + id + ".VelmoriaReport", written whole
// (temporary file, fsync, rename) before each send and deleted once delivered or
// refused; at most MAX_FILES, the newest kept.
class ReportsManager {
public:
    static constexpr const char* REPORT_FILE_EXTENSION = ".VelmoriaReport";
    static constexpr bool HIDE_REPORT_FILES = true;
    static constexpr size_t MAX_FILES = 20;
    static constexpr const char* CRASH_RECORD = ".crash-record";

    explicit ReportsManager(std::string folder) : folder_(std::move(folder)) {}
    const std::string& folder() const { return folder_; }
    std::string fileOf(const Event& event) const;
    // Never fails to its caller.
    void storeBeaconEvent(const Event& event);
    void removeBeaconEvent(const Event& event);
    // Every readable report of the folder goes to integration.sendEvent; an unreadable
    // one is deleted. Fatal-signal records become IOSException reports.
    void sendSavedEvents(VelmoriaBeaconIntegration& integration);
    EventPtr deserializeEvent(const std::string& path);

private:
    void prune();
    std::string folder_;
    std::mutex lock_;
};

class VelmoriaBeaconIntegration final : public shell::VelmoriaBeacon::Backend,
                                        public std::enable_shared_from_this<VelmoriaBeaconIntegration> {
public:
    static constexpr const char* EXCEPTION_TYPE_TAG_NAME = "exception_type";
    static constexpr const char* MESSAGE_EXTRA_CLASS_NAME = "class";
    static constexpr const char* LOG_HISTORY_TITLE = "LOG HISTORY BELLOW";
    static constexpr const char* LOG_HISTORY_EXTRA = "log_history";
    static constexpr const char* DEFAULT_FALLBACK_VALUE = "UNDEFINED";

    explicit VelmoriaBeaconIntegration(IntegrationOptions options);
    ~VelmoriaBeaconIntegration() override;

    // Backend.
    void start(const ruv::String& dsn) override;
    void sendSavedReports() override;
    void sendCustomException(shell::VelmoriaBeacon::ExceptionType type, const ruv::String& message,
                             const std::vector<shell::VelmoriaBeacon::Frame>& frames) override;
    void sendCustomException(shell::VelmoriaBeacon::ExceptionType type, const ruv::String& message,
                             std::exception_ptr failure) override;
    void sendCustomMessage(const ruv::String& source, const ruv::String& message,
                           shell::VelmoriaBeacon::Level level) override;
    void onScreenInfo(const ruv::String& key, const ruv::String& value) override;
    void onScreenChanged() override;

    // An uncaught failure of a thread: reported as ApplicationException, then the exit.
    void sendExceptionEvent(const std::string& threadName, std::exception_ptr error);
    // Stores the event, then hands it to the client.
    void sendEvent(const EventPtr& event, bool alreadyStored = false);
    void addEventSendFailureCallback(CallbackPtr callback);
    // The event built with message, level, history and the product's facts.
    EventPtr buildEvent(const std::string& message, Event::Level level,
                        const std::function<void(EventBuilder&)>& more);
    static std::string prepareLogHistoryString();
    // "User{field=value, ...}" of the allow-listed fields: avatar, deleted, help, intro.
    static std::string userInfoText(const IntegrationOptions::UserFields& fields);
    static std::string getCurrentTime();

    const ClientPtr& client() const { return beacon_; }
    ReportsManager& reportsManager() { return reportsManager_; }

private:
    class Factory;
    class DefaultSendEventFailureCallback;
    class StoreOnFailureCallback;
    class HelperRows;
    void buildAndSendExceptionEvent(const std::string& message, InterfacePtr attachment,
                                    shell::VelmoriaBeacon::ExceptionType type);
    void endProcess();

    IntegrationOptions options_;
    ReportsManager reportsManager_;
    ClientPtr beacon_;
    std::shared_ptr<HelperRows> helper_;
    std::mutex callbackLock_;
    std::vector<CallbackPtr> sendFailureCallbacks_;
    std::shared_ptr<EventSendCallback> defaultCallback_;
    // What the connections' worker threads reach the integration through: the
    // destructor clears it under its lock, so a send that fails after the integration
    // went finds nothing (the workers are not joined).
    struct Liveness;
    std::shared_ptr<Liveness> liveness_;
};

// Installs the integration as the facade's backend (call once, before
// VelmoriaBeacon::start). Returns it for tests.
std::shared_ptr<VelmoriaBeaconIntegration> install(IntegrationOptions options);

}  // namespace velmoria::reporting
