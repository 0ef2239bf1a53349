/*
 * Holds one process-wide state behind a mutex and forwards reports to a backend once that backend
 * has started without failure. start records the DSN and calls the backend outside the lock; the
 * sending methods then fetch a shared copy of the backend and call it unlocked. While there is no
 * active backend, reports are dropped, except that frame reports can go to a separately set
 * sender. Log lines take their own path into a bounded history, which needs start but no backend.
 */
#include "app/shell/VelmoriaBeacon.h"

#include "engine/utils/lang/Throwable.h"

#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>

namespace velmoria::shell {

using ruv::String;

namespace {

// started switches the history on, backendStarted switches forwarding on. After a start without a
// DSN the first is true and the second false.
struct State {
    std::mutex lock;
    bool started = false;
    String dsn;
    std::deque<String> history;
    VelmoriaBeacon::CustomExceptionSender sender;
    std::shared_ptr<VelmoriaBeacon::Backend> backend;
    bool backendStarted = false;
};


State& state() {
    // Leaked: threads may still log during static destruction.
    static State* s = new State();
    return *s;
}

String timeOfDay() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct, so threads that log at once do not overwrite each
    // other's time, as they could with the shared buffer of localtime. "23:59:59" takes 9 bytes
    // with its terminator, within the 16 of buf.
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &local);
    return String(buf);
}

// The failure's own message, as reports show it ("null" when it has none).
String ownMessage(std::exception_ptr e) {
    // An exception_ptr cannot be inspected directly, so it is rethrown and sorted by type.
    try {
        std::rethrow_exception(e);
    } catch (const ruv::Throwable& t) {
        return ruv::valueOrNull(t.getMessage());
    } catch (const std::exception& x) {
        return String::fromUtf8(x.what());
    } catch (...) {
        return String(u"null");
    }
}

}  // namespace

const char16_t* VelmoriaBeacon::levelName(Level level) {
    switch (level) {
        case Level::DEBUG: return u"DEBUG";
        case Level::INFO: return u"INFO";
        case Level::WARNING: return u"WARNING";
        case Level::ERROR: return u"ERROR";
        case Level::FATAL: return u"FATAL";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return u"ERROR";
}

const char16_t* VelmoriaBeacon::exceptionTypeName(ExceptionType type) {
    switch (type) {
        case ExceptionType::ApplicationException: return u"ApplicationException";
        case ExceptionType::ApplicationBusException: return u"ApplicationBusException";
        case ExceptionType::IOSException: return u"IOSException";
    }
    return u"ApplicationException";
}

namespace {
// The shared copy keeps the backend alive for the caller even if setBackend replaces it meanwhile.
// Returning it also ends the lock before backend code runs, so a backend may call log without
// blocking on the mutex.
std::shared_ptr<VelmoriaBeacon::Backend> activeBackend() {
    State& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    return s.backendStarted ? s.backend : nullptr;
}
}  // namespace

void VelmoriaBeacon::setBackend(std::shared_ptr<Backend> backend) {
    State& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    s.backend = std::move(backend);
    // The new backend has not been started yet, so nothing is forwarded to it until start is
    // called again.
    s.backendStarted = false;
}

void VelmoriaBeacon::start(const String& dsn) {
    State& s = state();
    std::shared_ptr<Backend> backend;
    String given = (dsn.isNull() || dsn == u"None") ? String() : dsn;
    {
        std::lock_guard<std::mutex> g(s.lock);
        s.started = true;
        s.dsn = given;
        // The backend starts at most once per process; a later start changes only the facade.
        if (s.backendStarted) return;
        backend = s.backend;
    }
    // started stays true on this path, so log still fills the history while activeBackend returns
    // null.
    if (given.isEmpty() || !backend) return;
    try {
        // Called without the lock, because the backend may log from its own start. Reports sent by
        // other threads meanwhile are not forwarded to it, since backendStarted is set only
        // afterwards.
        backend->start(given);
    } catch (...) {
        // A bad DSN must not stop the launch: report nothing, and never log the DSN.
        {
            std::lock_guard<std::mutex> g(s.lock);
            // Besides making hasDsn false, this closes the path to the fallback sender, which
            // checks the DSN first.
            s.dsn = String();
        }
        std::exception_ptr e = std::current_exception();
        String reason(u"unknown failure");
        try {
            std::rethrow_exception(e);
        } catch (const ruv::Throwable& t) {
            // The class name is printed in place of the message, because a message could quote the
            // DSN.
            reason = t.getClassName();
        } catch (const std::exception&) {
            reason = String(u"std::exception");
        } catch (...) {
        }
        std::fprintf(stderr, "Error reporting is off: the DSN cannot be used (%s)\n", reason.toUtf8().c_str());
        return;
    }
    std::lock_guard<std::mutex> g(s.lock);
    s.backendStarted = true;
}

bool VelmoriaBeacon::isStarted() {
    State& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    return s.started;
}

bool VelmoriaBeacon::hasDsn() {
    State& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    return !s.dsn.isEmpty();
}

void VelmoriaBeacon::stop() {
    State& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    s.started = false;
    // The backend and the sender stay installed, so a later start can use them again.
    s.backendStarted = false;
    s.dsn = String();
    s.history.clear();
}

void VelmoriaBeacon::sendSavedReports() {
    if (auto b = activeBackend()) b->sendSavedReports();
}

void VelmoriaBeacon::sendCustomFailure(ExceptionType type, const String& message, std::exception_ptr failure) {
    if (auto b = activeBackend()) b->sendCustomException(type, message, failure);
}

void VelmoriaBeacon::sendCustomMessage(const String& source, const String& message, Level level) {
    if (auto b = activeBackend()) b->sendCustomMessage(source, message, level);
}

void VelmoriaBeacon::onScreenInfo(const String& key, const String& value) {
    if (auto b = activeBackend()) b->onScreenInfo(key, value);
}

void VelmoriaBeacon::onScreenChanged() {
    if (auto b = activeBackend()) b->onScreenChanged();
}

void VelmoriaBeacon::log(Level level, const String& tag, const String& message) {
    log(level, tag, message, nullptr);
}

void VelmoriaBeacon::log(Level level, const String& tag, const String& message, std::exception_ptr failure) {
    State& s = state();
    {
        std::lock_guard<std::mutex> g(s.lock);
        if (!s.started) return;
    }
    String line = timeOfDay() + u" " + levelName(level) + u" " + ruv::valueOrNull(tag) + u": " + ruv::valueOrNull(message);
    if (failure) line = line + u"\n" + ownMessage(failure);
    std::lock_guard<std::mutex> g(s.lock);
    // Checked a second time because stop may have run while the line was being formatted without
    // the lock; the line would otherwise land in a history that was just cleared.
    if (!s.started) return;
    // Adding and dropping the oldest is one step under the lock.
    s.history.push_back(std::move(line));
    while (s.history.size() > static_cast<size_t>(HISTORY_SIZE)) s.history.pop_front();
}

std::vector<String> VelmoriaBeacon::getHistory() {
    State& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    return {s.history.begin(), s.history.end()};
}

void VelmoriaBeacon::sendCustomException(ExceptionType type, const String& message, const std::vector<Frame>& frames) {
    if (auto b = activeBackend()) {
        b->sendCustomException(type, message, frames);
        return;
    }
    CustomExceptionSender sender;
    {
        State& s = state();
        std::lock_guard<std::mutex> g(s.lock);
        if (s.dsn.isEmpty()) return;
        // Copied here and called after the lock is released, so the sender may use this class
        // itself.
        sender = s.sender;
    }
    if (sender) sender(type, message, frames);
}

void VelmoriaBeacon::setCustomExceptionSender(CustomExceptionSender sender) {
    State& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    s.sender = std::move(sender);
}

}  // namespace velmoria::shell
