/*
 * Turns failures into text and brings the process to its end. Deliberate exits and std::terminate
 * meet in exit(), which runs the hooks and leaves through _Exit, while a failure on an engine
 * thread is only logged and reported. The terminate and signal paths share crashFd, which stays
 * closed until installSignalHandlers has opened the file.
 */
#include "app/shell/platform/ProcessExit.h"

#include "app/shell/Log.h"
#include "app/shell/VelmoriaBeacon.h"
#include "engine/utils/lang/Thread.h"
#include "engine/utils/lang/Throwable.h"

#include <cxxabi.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>
#include <typeinfo>
#include <unistd.h>
#include <vector>

namespace velmoria::shell {

using ruv::String;

namespace {

// The lock guards both the list and ran. Once ran is true it stays so, and a hook added later is
// not run.
struct Hooks {
    std::mutex lock;
    std::vector<std::function<void()>> hooks;
    bool ran = false;
};
Hooks& hooks() {
    static Hooks* h = new Hooks();  // leaked: used while the process ends
    return *h;
}

// Takes at most 64 frames, each with its whole symbol line in the first field. The list is empty
// when the symbols cannot be had.
std::vector<VelmoriaBeacon::Frame> nativeFrames() {
    void* addresses[64];
    int n = ::backtrace(addresses, 64);
    std::vector<VelmoriaBeacon::Frame> frames;
    char** symbols = ::backtrace_symbols(addresses, n);
    if (!symbols) return frames;
    for (int i = 0; i < n; i++) frames.push_back({String::fromUtf8(symbols[i]), String(u""), String(u""), 0});
    // The array and its strings are one block, so a single free releases them.
    std::free(symbols);
    return frames;
}

}  // namespace

namespace {

// Rethrowing is how the type behind an exception_ptr is found. A null result ends the chain that
// describe() walks.
std::exception_ptr failureCause(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const ruv::Throwable& t) {
        return t.getCause();
    } catch (const std::nested_exception& n) {
        return n.nested_ptr();
    } catch (...) {
        return nullptr;
    }
}

String describeFailureAlone(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const ruv::Throwable& t) {
        return t.getClassName() + u": " + ruv::valueOrNull(t.getMessage());
    } catch (const std::exception& x) {
        int status = 0;
        // The demangled name is allocated with malloc, hence the free below, which accepts null;
        // on failure the raw type name is used.
        char* name = abi::__cxa_demangle(typeid(x).name(), nullptr, nullptr, &status);
        String out = String::fromUtf8(status == 0 && name ? name : typeid(x).name()) + u": " + String::fromUtf8(x.what());
        std::free(name);
        return out;
    } catch (...) {
        return String(u"unknown failure");
    }
}

}  // namespace

String ProcessExit::describe(std::exception_ptr e) {
    if (!e) return String(u"std::terminate without an active failure");
    // The wrappers (an actor's, a listener's) name where it happened, the causes what.
    String out = describeFailureAlone(e);
    // The limit ends a chain of causes that loops back on itself: with 20 causes, the failure and
    // the first 16 are written.
    int depth = 0;
    for (std::exception_ptr c = failureCause(e); c && depth < 16; c = failureCause(c), ++depth)
        out = out + u"; caused by " + describeFailureAlone(c);
    return out;
}

namespace {

void report(const String& tag, std::exception_ptr e) {
    String message = ProcessExit::describe(e);
    Log::err(tag, String(u"Uncaught failure: ") + message, e);
    VelmoriaBeacon::sendCustomException(VelmoriaBeacon::ExceptionType::IOSException, message, nativeFrames());
}

// -1 means that no crash file is open.
int crashFd = -1;
volatile sig_atomic_t inSignal = 0;

// write may take only part of the text, so the rest is tried again; an error gives up silently, as
// there is nowhere left to report it.
void writeAll(int fd, const char* text, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, text, n);
        if (w <= 0) return;
        text += w;
        n -= static_cast<size_t>(w);
    }
}

std::atomic<bool> terminating{false};

void onTerminate() {
    // A second failure while ending: stop at once.
    if (terminating.exchange(true)) std::_Exit(1);
    // Null when terminate was called with no exception in flight; describe() has a text for that.
    std::exception_ptr e = std::current_exception();
    // The crash file first, as a fatal signal's: it outlasts a report the exit cuts short.
    if (crashFd >= 0) {
        const std::string line = "Uncaught failure: " + ProcessExit::describe(e).toUtf8() + "\n";
        writeAll(crashFd, line.data(), line.size());
        void* addresses[64];
        ::backtrace_symbols_fd(addresses, ::backtrace(addresses, 64), crashFd);
        ::fsync(crashFd);
    }
    report(String(u"Velmoria"), e);
    ProcessExit::exit(1);
}

void onFatalSignal(int sig) {
    // A different fatal signal raised while this handler works ends the process here.
    if (inSignal) ::_exit(128 + sig);
    inSignal = 1;
    // Only async-signal-safe calls from here on.
    char line[32] = "Fatal signal ";
    size_t len = std::strlen(line);
    // The number is formatted by hand because the printf family is not async-signal-safe. Digits
    // come out last first and are copied back in reverse; signal 11 gives "Fatal signal 11" and
    // exit status 139.
    int digits[4], count = 0, v = sig;
    do {
        digits[count++] = v % 10;
        v /= 10;
    } while (v > 0 && count < 4);
    while (count > 0) line[len++] = static_cast<char>('0' + digits[--count]);
    line[len++] = '\n';
    writeAll(crashFd, line, len);
    void* addresses[64];
    int n = ::backtrace(addresses, 64);
    ::backtrace_symbols_fd(addresses, n, crashFd);
    ::fsync(crashFd);
    ::_exit(128 + sig);
}

}  // namespace

void ProcessExit::addHook(std::function<void()> hook) {
    std::lock_guard lock(hooks().lock);
    hooks().hooks.push_back(std::move(hook));
}

void ProcessExit::runHooks(std::chrono::milliseconds limit) {
    std::vector<std::function<void()>> list;
    {
        std::lock_guard lock(hooks().lock);
        // A second caller returns at once, even while the first still waits for the hooks.
        if (hooks().ran) return;
        hooks().ran = true;
        // Copied so that hooks run without the lock and may themselves call addHook.
        list = hooks().hooks;
    }
    if (list.empty()) return;
    struct Done {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
    };
    // Shared ownership, because after a timeout the helper may still use this when runHooks has
    // returned.
    auto done = std::make_shared<Done>();
    // A helper thread: a hook that hangs must not keep the process alive.
    std::thread([list = std::move(list), done] {
        for (auto& hook : list) {
            // Caught per hook, so that one failure does not skip the rest or escape the thread,
            // which would call std::terminate.
            try {
                hook();
            } catch (...) {
                Log::err(String(u"ProcessExit"), String(u"Exit hook failed"), std::current_exception());
            }
        }
        // Set under the mutex, so the waiter cannot miss the wake-up between its check and its
        // sleep.
        std::lock_guard lock(done->m);
        done->done = true;
        done->cv.notify_all();
    }).detach();
    std::unique_lock lock(done->m);
    if (!done->cv.wait_for(lock, limit, [&] { return done->done; }))
        Log::err(String(u"ProcessExit"), String(u"Exit hooks did not finish in time"));
}

void ProcessExit::exit(int status) {
    runHooks();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // _Exit skips static destructors, which a hook still running on the helper thread could
    // otherwise collide with. It need not flush stdio either, hence the flushes above.
    std::_Exit(status);
}

void ProcessExit::installTerminateHandler() { std::set_terminate(onTerminate); }

void ProcessExit::installThreadHook() {
    ruv::Thread::setDefaultUncaughtExceptionHandler([](ruv::Thread*, std::exception_ptr e) {
        report(String(u"Thread"), e);
    });
}

bool ProcessExit::installSignalHandlers(const std::string& crashFile) {
    int fd = ::open(crashFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The old file is closed only after the new one has opened, so a failed call leaves the
    // earlier setup working.
    if (crashFd >= 0) ::close(crashFd);
    crashFd = fd;
    // The first backtrace loads the unwinder, which allocates: do it now, not in the handler.
    void* warm[4];
    ::backtrace(warm, 4);
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    // The default action is restored on entry, so a repeat of the same signal does not enter the
    // handler again.
    action.sa_flags = SA_RESETHAND;
    for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) ::sigaction(sig, &action, nullptr);
    return true;
}

}  // namespace velmoria::shell
