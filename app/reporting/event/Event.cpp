/*
 * Builds the events that get reported, along with their ids, breadcrumbs, checksums and host name.
 * An EventBuilder fills one shared Event through its with methods, and build() adds defaults for
 * what is still unset and then returns that same object, once per builder. The server name comes
 * from a process-wide cache that looks it up on a separate thread, so a slow name service delays a
 * build for a limited time only. The word functions turn enum values into fixed lower-case names,
 * and levelOf turns a name back into a level.
 */
#include "app/reporting/event/Event.h"

#include "app/reporting/environment/BeaconEnvironment.h"
#include "app/reporting/time/Clock.h"
#include "engine/utils/lang/Throwable.h"

#include <condition_variable>
#include <cstdio>
#include <netdb.h>
#include <openssl/rand.h>
#include <random>
#include <thread>
#include <unistd.h>
#include <zlib.h>

namespace velmoria::reporting {

Uuid Uuid::randomV4() {
    Uuid u;
    // RAND_bytes returns 1 only on success; otherwise the bytes are drawn one by one from
    // std::random_device.
    if (RAND_bytes(u.bytes.data(), static_cast<int>(u.bytes.size())) != 1) {
        std::random_device rd;
        for (auto& b : u.bytes) b = static_cast<uint8_t>(rd());
    }
    // The upper half of byte 6 becomes 4 for the version, so 0xAB turns into 0x4B. The top two
    // bits of byte 8 become 10 for the variant, so 0xFF turns into 0xBF.
    u.bytes[6] = static_cast<uint8_t>((u.bytes[6] & 0x0F) | 0x40);
    u.bytes[8] = static_cast<uint8_t>((u.bytes[8] & 0x3F) | 0x80);
    return u;
}

std::string Uuid::toString() const {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(hex[bytes[i] >> 4]);
        out.push_back(hex[bytes[i] & 15]);
    }
    return out;
}

// Accepts exactly the form toString() writes: 36 characters, dashes in place, lower-case digits.
// Anything else, upper-case hex included, gives nullopt.
std::optional<Uuid> Uuid::parse(const std::string& text) {
    if (text.size() != 36) return std::nullopt;
    Uuid u;
    size_t k = 0;
    for (size_t i = 0; i < 36;) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        auto nibble = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            return -1;
        };
        // Each group has an even number of digits, so a pair never straddles an expected dash and
        // i + 1 stays below 36. A dash anywhere else fails as a digit.
        int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        u.bytes[k++] = static_cast<uint8_t>(hi * 16 + lo);
        i += 2;
    }
    return u;
}

const char* Breadcrumb::typeWord(Type t) {
    switch (t) {
        case Type::DEFAULT: return "default";
        case Type::HTTP: return "http";
        case Type::NAVIGATION: return "navigation";
        case Type::USER: return "user";
    }
    // Reached only by a value outside the enumerators, for instance one made by a cast.
    return "default";
}

const char* Breadcrumb::levelWord(Level l) {
    switch (l) {
        case Level::DEBUG: return "debug";
        case Level::INFO: return "info";
        case Level::WARNING: return "warning";
        case Level::ERROR: return "error";
        case Level::CRITICAL: return "critical";
    }
    return "info";
}

Breadcrumb::Breadcrumb(std::optional<Type> type, std::optional<int64_t> timestampMillis, std::optional<Level> level,
                       Opt message, Opt category, std::shared_ptr<std::map<std::string, std::string>> data)
    : type_(type), timestamp_(timestampMillis ? *timestampMillis : wallMillis()), level_(level),
      message_(std::move(message)), category_(std::move(category)), data_(std::move(data)) {
    // Only a missing message counts as unset, not an empty one, whereas an empty data map counts
    // the same as none.
    if (!message_ && (!data_ || data_->empty()))
        throw ruv::ArgumentError(ruv::String(u"one of 'message' or 'data' must be set"));
}

bool Breadcrumb::operator==(const Breadcrumb& o) const {
    // Equal if both point to the same map, both are null, or the contents match. A null map and an
    // empty one are different.
    bool dataEqual = data_ == o.data_ || (data_ && o.data_ && *data_ == *o.data_);
    return type_ == o.type_ && timestamp_ == o.timestamp_ && level_ == o.level_ && message_ == o.message_ &&
           category_ == o.category_ && dataEqual;
}

const char* Event::levelWord(Level l) {
    switch (l) {
        case Level::FATAL: return "fatal";
        case Level::ERROR: return "error";
        case Level::WARNING: return "warning";
        case Level::INFO: return "info";
        case Level::DEBUG: return "debug";
    }
    return "error";
}

// Compares with the words of levelWord, so the two can't drift apart. The match is exact: "error"
// is found, "ERROR" gives nullopt.
std::optional<Event::Level> Event::levelOf(const std::string& word) {
    for (Level l : {Level::FATAL, Level::ERROR, Level::WARNING, Level::INFO, Level::DEBUG})
        if (word == levelWord(l)) return l;
    return std::nullopt;
}

std::string Event::toString() const {
    return std::string("Event{level=") + (level ? levelWord(*level) : "null") + ", message='" +
           (message ? *message : "null") + "', logger=" + (logger ? *logger : "null") + "}";
}

// The host name cache: one lookup at a time, on a thread of its own, waited for at
// most a second.
struct EventBuilder::HostnameCache::Shared {
    std::mutex lock;
    std::condition_variable done;
    std::string hostname = DEFAULT_HOSTNAME;
    // Zero lies in the past, so the first getHostname() starts a lookup.
    int64_t expirationTimestamp = 0;
    bool updateRunning = false;
    // Goes up with each lookup started, so a waiter can tell its own lookup from a later one.
    uint64_t generation = 0;
};

namespace {
std::string canonicalHostName() {
    // Zero-filled and passed as one byte shorter, so the name is terminated even if it gets cut
    // off.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) throw ruv::IOException(ruv::String(u"gethostname failed"));
    addrinfo hints{};
    hints.ai_flags = AI_CANONNAME;
    addrinfo* info = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &info) == 0 && info) {
        // Copied into a string before freeaddrinfo releases the list that owns it. With no
        // canonical name, or when resolution fails, the plain host name is used.
        std::string canonical = info->ai_canonname ? info->ai_canonname : name;
        freeaddrinfo(info);
        return canonical;
    }
    return name;
}
}  // namespace

// An empty lookup function is replaced by canonicalHostName.
EventBuilder::HostnameCache::HostnameCache(int64_t cacheDuration, Lookup lookup)
    : shared_(std::make_shared<Shared>()), cacheDuration_(cacheDuration),
      lookup_(lookup ? std::move(lookup) : Lookup(canonicalHostName)) {}

// Returns the cached name, refreshing it first if it has expired. The caller that starts the
// refresh waits for it; others that arrive meanwhile see updateRunning and get the current name at
// once.
std::string EventBuilder::HostnameCache::getHostname() {
    std::unique_lock lock(shared_->lock);
    if (shared_->expirationTimestamp < wallMillis() && !shared_->updateRunning) {
        shared_->updateRunning = true;
        uint64_t generation = ++shared_->generation;
        // The thread is detached and may outlive both this call and the cache, so it works on
        // copies and shares ownership of the state instead of using this.
        auto shared = shared_;
        int64_t duration = cacheDuration_;
        Lookup lookup = lookup_;
        std::thread([shared, duration, lookup] {
            std::string name;
            bool ok = false;
            // An exception that left the thread's function would end the process. A failed lookup
            // keeps the old name.
            try {
                name = lookup();
                ok = true;
            } catch (...) {
            }
            std::lock_guard g(shared->lock);
            if (ok) {
                shared->hostname = name;
                shared->expirationTimestamp = wallMillis() + duration;
            }
            shared->updateRunning = false;
            shared->done.notify_all();
        }).detach();
        // Waiting releases the lock, which the thread needs to store its result. The generation
        // test also ends the wait if this lookup is over and another caller has already started
        // the next.
        bool finished = shared_->done.wait_for(lock, std::chrono::milliseconds(GET_HOSTNAME_TIMEOUT), [&] {
            return !shared_->updateRunning || shared_->generation != generation;
        });
        // After a timeout or a failure the current name is served for another second before a new
        // attempt. A lookup that finishes late still overwrites both the name and this expiry.
        if (!finished || shared_->expirationTimestamp < wallMillis())
            shared_->expirationTimestamp = wallMillis() + 1000;
    }
    return shared_->hostname;
}

EventBuilder::HostnameCache& EventBuilder::hostnameCache() {
    // One cache for all builders, never destroyed, so it stays valid for events built while the
    // process exits.
    static HostnameCache* cache = new HostnameCache(HOSTNAME_CACHE_DURATION);
    return *cache;
}

EventBuilder::EventBuilder() : EventBuilder(Uuid::randomV4()) {}
EventBuilder::EventBuilder(Uuid id) : event_(std::make_shared<Event>(id)) {}

// Used by the methods that insert into the event's maps: build() hands out the object itself, so a
// later insertion would show up in an event already returned.
void EventBuilder::requireOpen() {
    if (alreadyBuilt_) throw ruv::UnsupportedOperationError(ruv::String(u"the event is built"));
}

EventBuilder& EventBuilder::withMessage(Opt m) { event_->message = std::move(m); return *this; }
EventBuilder& EventBuilder::withTimestamp(int64_t ms) { event_->timestamp = ms; return *this; }
EventBuilder& EventBuilder::withLevel(Event::Level l) { event_->level = l; return *this; }
EventBuilder& EventBuilder::withRelease(Opt r) { event_->release = std::move(r); return *this; }
EventBuilder& EventBuilder::withDist(Opt d) { event_->dist = std::move(d); return *this; }
EventBuilder& EventBuilder::withEnvironment(Opt e) { event_->environment = std::move(e); return *this; }
EventBuilder& EventBuilder::withLogger(Opt l) { event_->logger = std::move(l); return *this; }
EventBuilder& EventBuilder::withPlatform(Opt p) { event_->platform = std::move(p); return *this; }
// The names are gathered in the builder and reach the event when build() creates its Sdk.
EventBuilder& EventBuilder::withSdkIntegration(const std::string& name) { sdkIntegrations_->insert(name); return *this; }
EventBuilder& EventBuilder::withCulprit(const BeaconStackTraceElement& f) {
    event_->culprit = culpritOf(f.getModule(), f.getFunction(), f.getFileName(), f.getLineno());
    return *this;
}
EventBuilder& EventBuilder::withCulprit(const PlatformFrame& f) {
    event_->culprit = culpritOf(f.className, f.methodName, f.fileName, f.lineNumber);
    return *this;
}
EventBuilder& EventBuilder::withCulprit(Opt c) { event_->culprit = std::move(c); return *this; }
EventBuilder& EventBuilder::withTransaction(Opt t) { event_->transaction = std::move(t); return *this; }
EventBuilder& EventBuilder::withTag(const std::string& key, Opt value) {
    requireOpen();
    event_->tags[key] = std::move(value);
    return *this;
}
EventBuilder& EventBuilder::withBreadcrumbs(std::vector<Breadcrumb> list) { event_->breadcrumbs = std::move(list); return *this; }
EventBuilder& EventBuilder::withContexts(std::map<std::string, std::map<std::string, Value>> c) {
    event_->contexts = std::move(c);
    return *this;
}
EventBuilder& EventBuilder::withServerName(Opt n) { event_->serverName = std::move(n); return *this; }
EventBuilder& EventBuilder::withExtra(const std::string& key, Value value) {
    requireOpen();
    event_->extra[key] = std::move(value);
    return *this;
}
EventBuilder& EventBuilder::withFingerprint(std::vector<std::string> f) { event_->fingerprint = std::move(f); return *this; }
EventBuilder& EventBuilder::withChecksumFor(const std::string& text) { event_->checksum = checksumOf(text); return *this; }
EventBuilder& EventBuilder::withChecksum(Opt c) { event_->checksum = std::move(c); return *this; }
// Attachments are keyed by their interface name, so an event holds one of each. With replace false
// the first stays and the new one is dropped; a null attachment is ignored.
EventBuilder& EventBuilder::withBeaconInterface(InterfacePtr attachment, bool replace) {
    requireOpen();
    if (!attachment) return *this;
    std::string name = attachment->getInterfaceName();
    if (!replace && event_->beaconInterfaces.count(name)) return *this;
    event_->beaconInterfaces[name] = std::move(attachment);
    return *this;
}

// Sets only what the caller left unset. It may wait for the host name while holding buildLock_, so
// a second concurrent call blocks and then throws.
EventPtr EventBuilder::build() {
    std::lock_guard g(buildLock_);
    if (alreadyBuilt_) throw ruv::StateError(ruv::String(u"A message can't be built twice"));
    if (!event_->timestamp) event_->timestamp = wallMillis();
    if (!event_->platform) event_->platform = std::string(DEFAULT_PLATFORM);
    if (!event_->sdk)
        event_->sdk = std::make_shared<Sdk>(BeaconEnvironment::SDK_NAME, BeaconEnvironment::SDK_VERSION, sdkIntegrations_);
    if (!event_->serverName) event_->serverName = hostnameCache().getHostname();
    // Set last, so if a step above throws, the builder isn't marked as built and build() can be
    // called again.
    alreadyBuilt_ = true;
    return event_;
}

std::string EventBuilder::culpritOf(const std::string& module, const std::string& function, const Opt& fileName,
                                    int32_t line) {
    std::string out = module + "." + function;
    if (fileName && !fileName->empty()) {
        out += "(" + *fileName;
        if (line >= 0) out += ":" + std::to_string(line);
        out += ")";
    }
    return out;
}

std::string EventBuilder::checksumOf(const std::string& text) {
    // With a null buffer, zlib's crc32 returns the starting value for a new checksum.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    char buf[16];
    // Upper-case hex without leading zeros: 0x00ABCDEF is written "ABCDEF". At most eight digits
    // and the terminator are needed, so the 16 bytes suffice.
    std::snprintf(buf, sizeof buf, "%lX", static_cast<unsigned long>(crc & 0xFFFFFFFFul));
    return buf;
}

}  // namespace velmoria::reporting
