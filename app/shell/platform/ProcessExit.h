#pragma once
// Ending the process on purpose or after a crash. exit(status) runs the exit hooks
// (draining the error-report queue, closing logs), each given a time limit, and ends
// with that status. Crash paths: an uncaught C++ failure (std::terminate, also where
// the engine's loop ends a failed input or frame handler) goes with its causes to the
// crash file, the log and the report and ends non-zero through exit(); a failure escaping an engine thread is
// logged and reported; a fatal signal only writes the signal and the native frames to
// a file opened in advance and ends with _exit, as nothing else is safe there.

#include "engine/utils/lang/String.h"

#include <chrono>
#include <exception>
#include <functional>
#include <string>

namespace velmoria::shell {

class ProcessExit {
public:
    // "<class name>: <message>" of a failure and of each cause after it ("; caused by
    // ..."), for log lines and reports.
    static ruv::String describe(std::exception_ptr failure);

    // Any thread. Hooks run in the order added.
    static void addHook(std::function<void()> hook);
    // Runs the hooks once (later calls do nothing) on a helper thread, waiting at most
    // the limit for all of them together.
    static void runHooks(std::chrono::milliseconds limit = std::chrono::milliseconds(3000));
    // Runs the hooks, flushes the standard streams and ends the process with status.
    [[noreturn]] static void exit(int status);

    // std::set_terminate: writes the failure and the native frames to the crash file
    // (when one is open), logs it, reports it as an IOSException with the frames, and
    // exit(1).
    static void installTerminateHandler();
    // The engine threads' default hook: logs and reports, the thread ends.
    static void installThreadHook();
    // Opens crashFile now (a signal handler cannot) and handles SIGSEGV, SIGBUS, SIGILL,
    // SIGFPE and SIGABRT: "Fatal signal N" and the frames go to the file, then
    // _exit(128 + N). False when the file cannot be opened (nothing is installed).
    static bool installSignalHandlers(const std::string& crashFile);
};

}  // namespace velmoria::shell
