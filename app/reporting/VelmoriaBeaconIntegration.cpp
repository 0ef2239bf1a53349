/*
 * Turns failures, messages and fatal signals into report events, keeps each on disk until its fate
 * is known, and hands them to the report client. A call from the facade runs through buildEvent,
 * which adds the log history and product facts, then sendEvent, which stores the event before
 * passing it on; exception reports then end the process. The outcome comes back on a connection's
 * callback and either deletes the file or leaves it for sendSavedEvents in a later run. start must
 * come before any sending, because it creates the client, the callbacks and the process-wide
 * handlers. The callbacks reach the integration only through a shared liveness record, which the
 * destructor clears.
 */
#include "app/reporting/VelmoriaBeaconIntegration.h"

#include "app/reporting/buffer/DiskBuffer.h"
#include "app/reporting/event/PersistedEvent.h"
#include "app/reporting/util/ExitHooks.h"
#include "app/reporting/util/ReportLog.h"
#include "app/shell/platform/ProcessExit.h"
#include "engine/utils/lang/Thread.h"

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <shared_mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace velmoria::reporting {

using shell::VelmoriaBeacon;

namespace {

const char* TAG = "VelmoriaBeacon";
// The only screen facts that onScreenInfo lets into the extras; onScreenChanged removes the same
// ones.
const char* SCREEN_INFO_EVENT_KEYS[] = {"Random Seed", "Game Difficulty"};

// A null string becomes the text "null", so a report shows that the value was missing rather than
// empty.
std::string utf8(const ruv::String& s) { return s.isNull() ? std::string("null") : s.toUtf8(); }

Event::Level eventLevel(VelmoriaBeacon::Level level) {
    switch (level) {
        case VelmoriaBeacon::Level::DEBUG: return Event::Level::DEBUG;
        case VelmoriaBeacon::Level::INFO: return Event::Level::INFO;
        case VelmoriaBeacon::Level::WARNING: return Event::Level::WARNING;
        case VelmoriaBeacon::Level::ERROR: return Event::Level::ERROR;
        case VelmoriaBeacon::Level::FATAL: return Event::Level::FATAL;
    }
    // Reached only by a value outside the enumerators, which then counts as an error.
    return Event::Level::ERROR;
}

// The length is compared first; without that the subtraction would wrap for a string shorter than
// the suffix.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// One exit at a time: a second failing thread waits for the first (within a limit).
std::mutex exitLock;
// Used with exitLock, which also guards exitStarted.
std::condition_variable exitDone;
bool exitStarted = false;

// Kept per thread: a failure raised while this thread is already reporting one is ignored, while
// other threads can still report theirs.
thread_local bool inUncaughtHandler = false;
// One flag for the whole process, unlike the one above: a second terminate from any thread ends
// the process at once.
std::atomic<bool> inTerminate{false};
// The handler that was in place before start; onTerminate passes control on to it.
std::terminate_handler previousTerminate = nullptr;

// Allocated once and never deleted, so a terminate during static destruction still finds a valid
// object. Being weak, it does not keep the integration alive.
std::weak_ptr<VelmoriaBeaconIntegration>& activeIntegration() {
    static auto* w = new std::weak_ptr<VelmoriaBeaconIntegration>();
    return *w;
}
std::mutex activeLock;

// The returned pointer owns the integration, so it cannot be destroyed while onTerminate reports
// through it. Null before start or after the integration is gone.
std::shared_ptr<VelmoriaBeaconIntegration> active() {
    std::lock_guard g(activeLock);
    return activeIntegration().lock();
}

// Reports the current exception, if there is one, as an ApplicationException. That report normally
// ends the process itself; the lines after it serve the cases with no integration or with an exit
// that returned. A terminate handler must not return, hence the final _Exit.
void onTerminate() {
    // exchange gives the old value: the first caller sees false and goes on, a later one sees true
    // and leaves without running exit handlers or static destructors.
    if (inTerminate.exchange(true)) std::_Exit(1);
    std::exception_ptr e = std::current_exception();
    if (auto integration = active()) {
        integration->sendCustomException(VelmoriaBeacon::ExceptionType::ApplicationException,
                                         shell::ProcessExit::describe(e), e);
    }
    if (previousTerminate) previousTerminate();
    std::_Exit(1);
}

// Fatal signals run on a stack of their own, so a stack overflow can still be recorded.
void useAlternateSignalStack() {
    // The system goes on using this memory after the function returns, so the buffer is never
    // freed.
    static std::vector<char>* stack = new std::vector<char>(static_cast<size_t>(SIGSTKSZ) * 8);
    stack_t ss{};
    ss.ss_sp = stack->data();
    ss.ss_size = stack->size();
    ss.ss_flags = 0;
    // Without the alternate stack the handlers stay exactly as they were installed.
    if (::sigaltstack(&ss, nullptr) != 0) return;
    for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) {
        // Reads the current action first, so that the handler and its mask are kept and one flag
        // is added.
        struct sigaction action {};
        if (::sigaction(sig, nullptr, &action) != 0) continue;
        // A signal nobody handles keeps its default or ignored state.
        if (action.sa_handler == SIG_DFL || action.sa_handler == SIG_IGN) continue;
        action.sa_flags |= SA_ONSTACK;
        ::sigaction(sig, &action, nullptr);
    }
}

}  // namespace

// ---- the product's tags and extras -------------------------------------------------

class VelmoriaBeaconIntegration::HelperRows final : public EventBuilderHelper {
public:
    // A later value for the same key replaces the earlier one. An empty optional keeps the key but
    // gives it no value.
    void addTag(const std::string& k, Opt v) {
        std::lock_guard g(lock_);
        tags_[k] = std::move(v);
    }
    void addExtra(const std::string& k, Opt v) {
        std::lock_guard g(lock_);
        extras_[k] = std::move(v);
    }
    void removeExtra(const std::string& k) {
        std::lock_guard g(lock_);
        extras_.erase(k);
    }
    // Copies the rows into the builder under the lock, so a screen change on another thread cannot
    // alter the maps during the loops.
    void helpBuildingEvent(EventBuilder& builder) override {
        std::lock_guard g(lock_);
        for (const auto& [k, v] : tags_) builder.withTag(k, v);
        for (const auto& [k, v] : extras_) builder.withExtra(k, Value(v));
    }

private:
    std::mutex lock_;
    std::unordered_map<std::string, Opt> tags_;
    std::unordered_map<std::string, Opt> extras_;
};

// ---- callbacks ----------------------------------------------------------------------

struct VelmoriaBeaconIntegration::Liveness {
    // Shared by the callbacks of several connections at once; the destructor waits.
    std::shared_mutex lock;
    // Null once the integration is being destroyed. Read under the shared lock, cleared under the
    // exclusive one.
    VelmoriaBeaconIntegration* owner = nullptr;
};

// The one callback attached to a connection; it passes each outcome to the integration's current
// list. It holds the liveness record and not the integration, so a connection that outlives the
// integration calls nobody.
class VelmoriaBeaconIntegration::DefaultSendEventFailureCallback final : public EventSendCallback {
public:
    explicit DefaultSendEventFailureCallback(std::shared_ptr<Liveness> liveness) : liveness_(std::move(liveness)) {}
    void onFailure(const EventPtr& event, const std::exception_ptr& exception) override {
        // Held while the callbacks run: the integration cannot go in between.
        std::shared_lock alive(liveness_->lock);
        for (const auto& c : callbacks()) c->onFailure(event, exception);
    }
    // Success is passed on too: a stored report goes once delivered.
    void onSuccess(const EventPtr& event) override {
        std::shared_lock alive(liveness_->lock);
        for (const auto& c : callbacks()) c->onSuccess(event);
    }

private:
    // The caller must hold the liveness lock, or the owner could go while its list is read. The
    // list is copied, so callbackLock_ is free again when the callbacks run and one of them may
    // register another.
    std::vector<CallbackPtr> callbacks() {
        VelmoriaBeaconIntegration* owner = liveness_->owner;
        if (!owner) return {};
        std::lock_guard g(owner->callbackLock_);
        return owner->sendFailureCallbacks_;
    }
    std::shared_ptr<Liveness> liveness_;
};

// Decides what becomes of the stored file after a send. The reference to the store stays valid
// because these calls arrive under the liveness lock, which the destructor waits for before the
// members go.
class VelmoriaBeaconIntegration::StoreOnFailureCallback final : public EventSendCallback {
public:
    explicit StoreOnFailureCallback(ReportsManager& store) : store_(store) {}
    void onFailure(const EventPtr& event, const std::exception_ptr& exception) override {
        // Stays false for any failure other than a ConnectionException that says it is a refusal,
        // so in doubt the report is kept. Storing it again does not duplicate it: the file name
        // comes from the event's id.
        bool refused = false;
        try {
            std::rethrow_exception(exception);
        } catch (const ConnectionException& e) {
            refused = e.isRefusal();
        } catch (...) {
        }
        // Refused for good: keeping it would only be refused again.
        if (refused)
            store_.removeBeaconEvent(*event);
        else
            store_.storeBeaconEvent(*event);
    }
    void onSuccess(const EventPtr& event) override { store_.removeBeaconEvent(*event); }

private:
    ReportsManager& store_;
};

// Hooks the callback onto a connection before handing it out, so that the first send is already
// observed.
class VelmoriaBeaconIntegration::Factory final : public DefaultBeaconClientFactory {
public:
    explicit Factory(CallbackPtr callback) : callback_(std::move(callback)) {}
    ConnectionPtr createConnection(const Dsn& dsn) override {
        ConnectionPtr c = DefaultBeaconClientFactory::createConnection(dsn);
        if (callback_) c->addEventSendCallback(callback_);
        return c;
    }

private:
    CallbackPtr callback_;
};

// ---- the integration ----------------------------------------------------------------

VelmoriaBeaconIntegration::VelmoriaBeaconIntegration(IntegrationOptions options)
    : options_(std::move(options)), reportsManager_(options_.reportsFolder), helper_(std::make_shared<HelperRows>()) {}

// The exclusive lock waits for callbacks that are still running. This happens in the destructor's
// body, while the members those callbacks use still exist. Without a start there is no liveness
// record and nothing to wait for.
VelmoriaBeaconIntegration::~VelmoriaBeaconIntegration() {
    if (!liveness_) return;
    std::unique_lock alive(liveness_->lock);
    liveness_->owner = nullptr;
}

// Sets the process-wide options first, then builds the client with the callback already in the
// factory. The integration must be owned by a shared_ptr, as install makes it, or weak_from_this
// gives an empty pointer and the handlers find nobody to report to.
void VelmoriaBeaconIntegration::start(const ruv::String& dsnText) {
    Lookup::setEnvironmentAllowed(options_.environmentOptions);
    DefaultBeaconClientFactory::setBufferRoot(options_.bufferRoot);
    liveness_ = std::make_shared<Liveness>();
    liveness_->owner = this;
    defaultCallback_ = std::make_shared<DefaultSendEventFailureCallback>(liveness_);
    Factory factory(defaultCallback_);
    // A DSN that cannot be parsed throws out of here; the facade then runs without reporting.
    beacon_ = BeaconClientFactory::beaconClient(dsnText.toUtf8(), &factory);
    // From here buildEvent's runBuilderHelpers call brings the helper's rows into each event. The
    // store callback can be added after the client exists because the list is looked up at each
    // outcome.
    beacon_->addBuilderHelper(helper_);
    addEventSendFailureCallback(std::make_shared<StoreOnFailureCallback>(reportsManager_));
    {
        std::lock_guard g(activeLock);
        activeIntegration() = weak_from_this();
    }
    ExitHooks::attachToProcessExit(std::chrono::milliseconds(2500));
    if (options_.installProcessHandlers) {
        // The handler may outlive the integration, so it holds only a weak pointer and afterwards
        // just prints.
        std::weak_ptr<VelmoriaBeaconIntegration> weak = weak_from_this();
        ruv::Thread::setDefaultUncaughtExceptionHandler([weak](ruv::Thread* thread, std::exception_ptr e) {
            if (inUncaughtHandler) return;
            inUncaughtHandler = true;
            std::string name = thread ? thread->getName().toUtf8() : std::string("main");
            // Printed before the report is sent, since sending it normally ends the process.
            std::fprintf(stderr, "Exception in thread \"%s\" %s\n", name.c_str(),
                         shell::ProcessExit::describe(e).toUtf8().c_str());
            if (auto self = weak.lock()) self->sendExceptionEvent(name, e);
            inUncaughtHandler = false;
        });
        BeaconUncaughtExceptionHandler::markReplaced();
        std::terminate_handler previous = std::set_terminate(onTerminate);
        // On a second start the previous handler is onTerminate itself. Recording that would make
        // it call itself and lose the real predecessor.
        if (previous != onTerminate) previousTerminate = previous;
        if (!options_.reportsFolder.empty() && EventFiles::makeDirs(options_.reportsFolder)) {
            std::string record = options_.reportsFolder + "/" + ReportsManager::CRASH_RECORD;
            // The last run's record is kept for sendSavedReports before a new one is opened.
            struct stat st {};
            // An empty record holds no crash and is left in place. Otherwise ".crash-record"
            // becomes, for instance, ".crash-record-1234.pending"; sendSavedEvents recognises it
            // by the prefix with the dash.
            if (::stat(record.c_str(), &st) == 0 && st.st_size > 0)
                ::rename(record.c_str(), (record + "-" + std::to_string(wallMillis()) + ".pending").c_str());
            // The order matters: useAlternateSignalStack only changes handlers that are already
            // installed.
            if (shell::ProcessExit::installSignalHandlers(record)) useAlternateSignalStack();
        }
    }
}

// Call it after start: sendEvent does nothing while there is no client.
void VelmoriaBeaconIntegration::sendSavedReports() { reportsManager_.sendSavedEvents(*this); }

std::string VelmoriaBeaconIntegration::getCurrentTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    // Eight characters and the terminator, such as "09:05:07", so the buffer is large enough.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    return buf;
}

std::string VelmoriaBeaconIntegration::prepareLogHistoryString() {
    std::vector<ruv::String> history = VelmoriaBeacon::getHistory();
    std::string out;
    for (auto it = history.rbegin(); it != history.rend(); ++it) out += utf8(*it) + "\n";
    return out;
}

// Keeps the order of the given fields. The fields name=A, help=true, intro=false give
// "User{help=true, intro=false}"; with no listed field the result is "User{}".
std::string VelmoriaBeaconIntegration::userInfoText(const IntegrationOptions::UserFields& fields) {
    std::string out = "User{";
    bool first = true;
    // What may leave with a report: the flags and avatar that help reproduce a fault.
    // Anything else (a name, age, birth date, gender, mail, identifier, a field added
    // later) stays on the device.
    static const char* const allowed[] = {"avatar", "deleted", "help", "intro"};
    for (const auto& [key, value] : fields) {
        bool listed = false;
        for (const char* a : allowed) listed = listed || key == a;
        if (!listed) continue;
        out += (first ? "" : ", ") + key + "=" + value;
        // Cleared only when a field was written, so a dropped field at the front leaves no stray
        // comma.
        first = false;
    }
    return out + "}";
}

// Gathers the facts anew for each event, so the tags describe the moment of building. The
// providers run while fillLock is held; a provider must therefore not report through the
// integration, as it would wait for its own thread's lock. `more` runs after the lock is released,
// just before the build.
EventPtr VelmoriaBeaconIntegration::buildEvent(const std::string& message, Event::Level level,
                                               const std::function<void(EventBuilder&)>& more) {
    std::vector<ruv::String> history = VelmoriaBeacon::getHistory();
    std::string historyText;
    Value::List historyList;
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        historyText += utf8(*it) + "\n";
        historyList.emplace_back(utf8(*it));
    }
    EventBuilder builder;
    builder.withMessage(message + "\n\n" + LOG_HISTORY_TITLE + "\n" + historyText)
        .withRelease(options_.release)
        .withLevel(level)
        .withServerName(options_.serverName)
        // The whole history, newest first: the message is cut at its length limit.
        .withExtra(LOG_HISTORY_EXTRA, Value::list(std::move(historyList)));
    // A missing provider and a throwing one both give the fallback text; an empty result passes
    // through as a key without a value.
    auto safe = [](const IntegrationOptions::StringRunnable& provider) -> Opt {
        if (!provider) return Opt(DEFAULT_FALLBACK_VALUE);
        try {
            return provider();
        } catch (...) {
            return Opt(DEFAULT_FALLBACK_VALUE);
        }
    };
    {
        // One builder at a time: two threads reporting at once must not mix their facts.
        static std::mutex fillLock;
        std::lock_guard g(fillLock);
        helper_->addTag("platform", safe(options_.platform));
        helper_->addTag("build_type", safe(options_.buildType));
        helper_->addTag("connection_type", safe(options_.connectionType));
        helper_->addTag("language", safe(options_.language));
        Opt userInfo;
        try {
            // Sends a missing provider down the same path as one that throws.
            if (!options_.userInfo) throw std::runtime_error("no provider");
            auto fields = options_.userInfo();
            if (fields) userInfo = userInfoText(*fields);
        } catch (...) {
            userInfo = std::string(DEFAULT_FALLBACK_VALUE);
        }
        helper_->addExtra("user_info", userInfo);
        Opt uuid = safe(options_.userUuid);
        // The fallback text must skip the shortening: it contains hex letters, and "UNDEFINED"
        // would come out as "DEFED".
        if (uuid && *uuid != DEFAULT_FALLBACK_VALUE) {
            std::string hex;
            // Takes hex digits and passes over other characters: "12-34ab-cd56" gives "1234abcd".
            // An id with fewer than eight hex digits gives a shorter text.
            for (char c : *uuid) {
                if (hex.size() == 8) break;
                if (std::isxdigit(static_cast<unsigned char>(c))) hex.push_back(c);
            }
            uuid = hex;
        }
        helper_->addExtra("user_uuid", uuid);
        // Without a client the event is still built, but lacks the helper's tags and extras.
        if (beacon_) beacon_->runBuilderHelpers(builder);
    }
    if (more) more(builder);
    return builder.build();
}

// The event is stored within sendEvent before the process ends, so a report that is not delivered
// in time can go out in the next run. Callers should not count on this returning.
void VelmoriaBeaconIntegration::buildAndSendExceptionEvent(const std::string& message, InterfacePtr attachment,
                                                           VelmoriaBeacon::ExceptionType type) {
    EventPtr event = buildEvent(message, Event::Level::ERROR, [&](EventBuilder& b) {
        b.withBeaconInterface(attachment).withTag(EXCEPTION_TYPE_TAG_NAME, utf8(VelmoriaBeacon::exceptionTypeName(type)));
    });
    sendEvent(event);
    endProcess();
}

// The first thread performs the exit; one that arrives meanwhile waits and then returns without
// starting its own.
void VelmoriaBeaconIntegration::endProcess() {
    {
        std::unique_lock g(exitLock);
        if (exitStarted) {
            // Another thread is ending the process: its exit takes this one along.
            exitDone.wait_for(g, std::chrono::seconds(10));
            return;
        }
        // Set under the lock, which is then released before the exit: a second failing thread can
        // take it, see the flag and wait.
        exitStarted = true;
    }
    if (options_.exitProcess)
        options_.exitProcess(1);
    else
        shell::ProcessExit::exit(1);
    std::lock_guard g(exitLock);
    // Reached only when the exit call returned, as a supplied exitProcess may. Resetting the flag
    // lets a later failure exit again, and the waiting threads are woken.
    exitStarted = false;
    exitDone.notify_all();
}

// Uses the caller's frames as the stack trace. A null class name becomes "null", while a null
// method or file name becomes empty text.
void VelmoriaBeaconIntegration::sendCustomException(VelmoriaBeacon::ExceptionType type, const ruv::String& message,
                                                    const std::vector<VelmoriaBeacon::Frame>& frames) {
    std::vector<PlatformFrame> platformFrames;
    for (const auto& f : frames)
        platformFrames.push_back(PlatformFrame{utf8(f.className), f.methodName.isNull() ? "" : f.methodName.toUtf8(),
                                               f.fileName.isNull() ? Opt("") : Opt(f.fileName.toUtf8()), f.line});
    buildAndSendExceptionEvent(utf8(message), std::make_shared<StackTraceInterface>(platformFrames), type);
}

void VelmoriaBeaconIntegration::sendCustomException(VelmoriaBeacon::ExceptionType type, const ruv::String& message,
                                                    std::exception_ptr failure) {
    buildAndSendExceptionEvent(utf8(message), std::make_shared<ExceptionInterface>(failure), type);
}

// The thread name is not used in the report. The message is that of the first exception in the
// attachment, or "null" if there is none or it has no text.
void VelmoriaBeaconIntegration::sendExceptionEvent(const std::string&, std::exception_ptr error) {
    auto attachment = std::make_shared<ExceptionInterface>(error);
    Opt message = attachment->getExceptions().empty() ? Opt() : attachment->getExceptions().front().getExceptionMessage();
    buildAndSendExceptionEvent(message.value_or("null"), attachment, VelmoriaBeacon::ExceptionType::ApplicationException);
}

// Unlike the exception reports, this one leaves the process running.
void VelmoriaBeaconIntegration::sendCustomMessage(const ruv::String& source, const ruv::String& message,
                                                  VelmoriaBeacon::Level level) {
    EventPtr event = buildEvent(utf8(message), eventLevel(level), [&](EventBuilder& b) {
        b.withExtra(MESSAGE_EXTRA_CLASS_NAME, Value(utf8(source)));
    });
    sendEvent(event);
}

// Keys outside the list are ignored. An accepted value stays on all later events until it is
// replaced or the screen changes; a null one keeps the key without a value.
void VelmoriaBeaconIntegration::onScreenInfo(const ruv::String& key, const ruv::String& value) {
    std::string k = utf8(key);
    for (const char* wanted : SCREEN_INFO_EVENT_KEYS)
        if (k == wanted) helper_->addExtra(k, value.isNull() ? Opt() : Opt(value.toUtf8()));
}

void VelmoriaBeaconIntegration::onScreenChanged() {
    for (const char* key : SCREEN_INFO_EVENT_KEYS) helper_->removeExtra(key);
}

// `alreadyStored` is for sendSavedEvents, whose event already has its file. A null event or a
// missing client returns before anything is written.
void VelmoriaBeaconIntegration::sendEvent(const EventPtr& event, bool alreadyStored) {
    if (!event || !beacon_) return;
    // On disk first: lockdown, a full queue or an exit before delivery lose nothing.
    if (!alreadyStored) reportsManager_.storeBeaconEvent(*event);
    beacon_->sendEvent(event);
}

// Compares pointers, so the same object is registered once, but two objects of one class both
// count. A null callback is ignored.
void VelmoriaBeaconIntegration::addEventSendFailureCallback(CallbackPtr callback) {
    if (!callback) return;
    std::lock_guard g(callbackLock_);
    for (const auto& c : sendFailureCallbacks_)
        if (c == callback) return;
    sendFailureCallbacks_.push_back(std::move(callback));
}

// ---- unsent reports -------------------------------------------------------------------

std::string ReportsManager::fileOf(const Event& event) const {
    return folder_ + "/" + (HIDE_REPORT_FILES ? "." : "") + event.getId().toString() + REPORT_FILE_EXTENSION;
}

// Exceptions end here in the log, because this also runs on failure paths and in callbacks that
// must carry on. An empty folder name turns storing off.
void ReportsManager::storeBeaconEvent(const Event& event) {
    try {
        std::lock_guard g(lock_);
        if (folder_.empty()) return;
        if (!EventFiles::makeDirs(folder_)) {
            ReportLog::error(TAG, "Cannot create the reports folder");
            return;
        }
        if (!EventFiles::writeAtomically(fileOf(event), PersistedEvent::write(event)))
            ReportLog::error(TAG, "Cannot store the report " + event.getId().toString());
        // Runs after the write, so the new report is counted in the limit.
        prune();
    } catch (...) {
        ReportLog::error(TAG, "Cannot store the report " + event.getId().toString(), std::current_exception());
    }
}

// A file that is already gone is no error, so an outcome may arrive after prune has removed the
// report.
void ReportsManager::removeBeaconEvent(const Event& event) {
    std::lock_guard g(lock_);
    if (folder_.empty()) return;
    ::unlink(fileOf(event).c_str());
}

// The caller must hold lock_; taking it here would block, as the mutex is not recursive. With 23
// reports, sorted newest first, those at positions 20, 21 and 22 are deleted.
void ReportsManager::prune() {
    struct Entry {
        std::string path;
        int64_t mtime;
    };
    std::vector<Entry> reports;
    for (const std::string& name : EventFiles::list(folder_)) {
        // Temporary files and crash records do not end in the extension, so they neither count nor
        // get deleted here.
        if (!endsWith(name, REPORT_FILE_EXTENSION)) continue;
        std::string path = folder_ + "/" + name;
        struct stat st {};
        // Passes over a file that vanished after the listing.
        if (::stat(path.c_str(), &st) != 0) continue;
        // Seconds and nanoseconds are joined into one number, which keeps reports written within
        // the same second in order.
        reports.push_back({path, static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec});
    }
    if (reports.size() <= MAX_FILES) return;
    std::sort(reports.begin(), reports.end(), [](const Entry& a, const Entry& b) { return a.mtime > b.mtime; });
    for (size_t i = MAX_FILES; i < reports.size(); ++i) ::unlink(reports[i].path.c_str());
}

// Null both when the file cannot be read and when its text cannot be parsed; only the second case
// is logged with its reason.
EventPtr ReportsManager::deserializeEvent(const std::string& path) {
    std::optional<std::string> text = EventFiles::readAll(path, PersistedEvent::MAX_BYTES);
    if (!text) return nullptr;
    std::string why;
    EventPtr event = PersistedEvent::read(*text, &why);
    if (!event) ReportLog::error(TAG, "Cannot read the report " + path + ": " + why);
    return event;
}

// Works from a list taken once, so files written during the loop are not visited. It does not hold
// lock_, since storeBeaconEvent takes that itself. An exception ends the round, and the files not
// yet reached stay for a later one.
void ReportsManager::sendSavedEvents(VelmoriaBeaconIntegration& integration) {
    try {
        if (folder_.empty()) return;
        std::vector<std::string> names = EventFiles::list(folder_);
        for (const std::string& name : names) {
            std::string path = folder_ + "/" + name;
            if (name == CRASH_RECORD) continue;  // this run's own record
            // Looks for the marker anywhere in the name, so a temporary file with something after
            // ".tmp" is found too.
            if (name.find(std::string(REPORT_FILE_EXTENSION) + ".tmp") != std::string::npos) {
                // Another thread may be writing it now; only an old one is a leftover.
                struct stat st {};
                // A file 59 seconds old is left alone, one of 60 seconds is deleted.
                if (::stat(path.c_str(), &st) == 0 && std::time(nullptr) - st.st_mtime < 60) continue;
                ::unlink(path.c_str());
                continue;
            }
            // rfind from position 0 tests whether the name starts with the prefix.
            if (name.rfind(std::string(CRASH_RECORD) + "-", 0) == 0) {
                // A fatal signal of an earlier run: its text becomes an IOSException report.
                std::optional<std::string> text = EventFiles::readAll(path, 1 << 20);
                ::unlink(path.c_str());
                if (!text || text->empty()) continue;
                std::vector<std::string> lines = Util::split(*text, '\n');
                // The first line becomes the message and each further one a frame: a record of
                // three lines gives a message and two frames, with the line's text in the first
                // field and no method, file or line number.
                std::string message = lines.empty() ? "Fatal signal" : lines[0];
                std::vector<PlatformFrame> frames;
                for (size_t i = 1; i < lines.size(); ++i) frames.push_back(PlatformFrame{lines[i], "", Opt(""), 0});
                // The tags and log history added here are those of the present run, not of the one
                // that crashed.
                EventPtr event = integration.buildEvent(message, Event::Level::ERROR, [&](EventBuilder& b) {
                    b.withBeaconInterface(std::make_shared<StackTraceInterface>(frames))
                        .withTag(VelmoriaBeaconIntegration::EXCEPTION_TYPE_TAG_NAME, std::string("IOSException"));
                });
                // Stored as a report of its own before sending, since the record it came from is
                // already deleted.
                integration.sendEvent(event);
                continue;
            }
            EventPtr event = deserializeEvent(path);
            if (!event) {
                // Torn or foreign: it would be read again at every start.
                ::unlink(path.c_str());
                continue;
            }
            // The callbacks find a file by the event's id alone. A report under another name would
            // stay after delivery and be sent again, so it is first stored under its proper name
            // and only then is the old file removed.
            std::string canonical = fileOf(*event);
            if (path != canonical) {
                storeBeaconEvent(*event);
                ::unlink(path.c_str());
            }
            // The file stays until the service has the event.
            integration.sendEvent(event, true);
        }
    } catch (...) {
        ReportLog::error(TAG, "Cannot send the saved reports", std::current_exception());
    }
}

// Only creates the integration and connects it to the facade; the client and the handlers come
// with start.
std::shared_ptr<VelmoriaBeaconIntegration> install(IntegrationOptions options) {
    auto integration = std::make_shared<VelmoriaBeaconIntegration>(std::move(options));
    VelmoriaBeacon::setBackend(integration);
    return integration;
}

}  // namespace velmoria::reporting
