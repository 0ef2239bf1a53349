#pragma once
// One error report and its builder. The builder fills in the time, the platform
// word, the client description and the host name, and freezes the collections, so
// a built event can cross threads and be read only.

#include "app/reporting/event/interfaces/Interfaces.h"
#include "app/reporting/marshaller/Value.h"
#include "app/reporting/util/Util.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velmoria::reporting {

// A 128-bit id; text form is the canonical 36-character one.
struct Uuid {
    std::array<uint8_t, 16> bytes{};
    static Uuid randomV4();
    // Null for a text that is not a canonical UUID.
    static std::optional<Uuid> parse(const std::string& text);
    std::string toString() const;
    bool operator==(const Uuid& o) const { return bytes == o.bytes; }
    bool operator<(const Uuid& o) const { return bytes < o.bytes; }
};

class Sdk {
public:
    Sdk(std::string name, std::string version, std::shared_ptr<std::set<std::string>> integrations)
        : name_(std::move(name)), version_(std::move(version)), integrations_(std::move(integrations)) {}
    const std::string& getName() const { return name_; }
    const std::string& getVersion() const { return version_; }
    const std::shared_ptr<std::set<std::string>>& getIntegrations() const { return integrations_; }

private:
    std::string name_, version_;
    std::shared_ptr<std::set<std::string>> integrations_;
};

class Breadcrumb {
public:
    enum class Type { DEFAULT, HTTP, NAVIGATION, USER };
    enum class Level { DEBUG, INFO, WARNING, ERROR, CRITICAL };
    static const char* typeWord(Type t);
    static const char* levelWord(Level l);
    // A missing time is now; ruv::ArgumentError "one of 'message' or 'data' must be set"
    // without message and data.
    Breadcrumb(std::optional<Type> type, std::optional<int64_t> timestampMillis, std::optional<Level> level,
               Opt message, Opt category, std::shared_ptr<std::map<std::string, std::string>> data);
    std::optional<Type> getType() const { return type_; }
    int64_t getTimestamp() const { return timestamp_; }
    std::optional<Level> getLevel() const { return level_; }
    const Opt& getMessage() const { return message_; }
    const Opt& getCategory() const { return category_; }
    const std::shared_ptr<std::map<std::string, std::string>>& getData() const { return data_; }
    bool operator==(const Breadcrumb& o) const;

private:
    std::optional<Type> type_;
    int64_t timestamp_;
    std::optional<Level> level_;
    Opt message_, category_;
    std::shared_ptr<std::map<std::string, std::string>> data_;
};

struct User {
    Opt id, username, ipAddress, email;
    std::shared_ptr<Value::Map> data;
};

class Event {
public:
    enum class Level { FATAL, ERROR, WARNING, INFO, DEBUG };
    static const char* levelWord(Level l);
    static std::optional<Level> levelOf(const std::string& word);

    explicit Event(Uuid id) : id_(id) {}

    const Uuid& getId() const { return id_; }
    Opt message;
    std::optional<int64_t> timestamp;  // wall-clock milliseconds since the epoch
    std::optional<Level> level;
    Opt logger, platform;
    std::shared_ptr<Sdk> sdk;
    Opt culprit, transaction;
    std::map<std::string, Opt> tags;
    std::vector<Breadcrumb> breadcrumbs;
    std::map<std::string, std::map<std::string, Value>> contexts;
    Opt release, dist, environment, serverName;
    std::map<std::string, Value> extra;
    std::optional<std::vector<std::string>> fingerprint;
    Opt checksum;
    std::map<std::string, InterfacePtr> beaconInterfaces;

    // "Event{level=..., message='...', logger=...}" for logs.
    std::string toString() const;
    bool operator==(const Event& o) const { return id_ == o.id_; }

private:
    Uuid id_;
};
using EventPtr = std::shared_ptr<Event>;

class EventBuilder;

class EventBuilderHelper {
public:
    virtual ~EventBuilderHelper() = default;
    virtual void helpBuildingEvent(EventBuilder& builder) = 0;
};

class ShouldSendEventCallback {
public:
    virtual ~ShouldSendEventCallback() = default;
    virtual bool shouldSend(const Event& event) = 0;
};

class EventBuilder {
public:
    static constexpr const char* DEFAULT_PLATFORM = "native";
    static constexpr const char* DEFAULT_HOSTNAME = "unavailable";
    static constexpr int64_t HOSTNAME_CACHE_DURATION = 18000000;

    class HostnameCache {
    public:
        static constexpr int64_t GET_HOSTNAME_TIMEOUT = 1000;
        using Lookup = std::function<std::string()>;
        explicit HostnameCache(int64_t cacheDuration, Lookup lookup = nullptr);
        std::string getHostname();

    private:
        struct Shared;
        std::shared_ptr<Shared> shared_;
        int64_t cacheDuration_;
        Lookup lookup_;
    };
    static HostnameCache& hostnameCache();

    EventBuilder();
    explicit EventBuilder(Uuid id);
    EventBuilder& withMessage(Opt m);
    EventBuilder& withTimestamp(int64_t millis);
    EventBuilder& withLevel(Event::Level l);
    EventBuilder& withRelease(Opt r);
    EventBuilder& withDist(Opt d);
    EventBuilder& withEnvironment(Opt e);
    EventBuilder& withLogger(Opt l);
    EventBuilder& withPlatform(Opt p);
    EventBuilder& withSdkIntegration(const std::string& name);
    EventBuilder& withCulprit(const BeaconStackTraceElement& frame);
    EventBuilder& withCulprit(const PlatformFrame& frame);
    EventBuilder& withCulprit(Opt culprit);
    EventBuilder& withTransaction(Opt t);
    EventBuilder& withTag(const std::string& key, Opt value);
    EventBuilder& withBreadcrumbs(std::vector<Breadcrumb> list);
    EventBuilder& withContexts(std::map<std::string, std::map<std::string, Value>> contexts);
    EventBuilder& withServerName(Opt name);
    EventBuilder& withExtra(const std::string& key, Value value);
    EventBuilder& withFingerprint(std::vector<std::string> fingerprint);
    EventBuilder& withChecksumFor(const std::string& text);
    EventBuilder& withChecksum(Opt checksum);
    EventBuilder& withBeaconInterface(InterfacePtr attachment, bool replace = true);
    // ruv::StateError "A message can't be built twice" the second time.
    EventPtr build();
    const EventPtr& getEvent() const { return event_; }

    static std::string culpritOf(const std::string& module, const std::string& function, const Opt& fileName,
                                 int32_t line);
    static std::string checksumOf(const std::string& text);

private:
    void requireOpen();
    EventPtr event_;
    std::shared_ptr<std::set<std::string>> sdkIntegrations_ = std::make_shared<std::set<std::string>>();
    std::mutex buildLock_;
    bool alreadyBuilt_ = false;
};

}  // namespace velmoria::reporting
