#pragma once
// Process-exit hooks that can be added and removed. At exit each hook runs on a
// thread of its own; all are started together and waited for up to the limit.
// Removing a hook while they run fails with ruv::StateError "Shutdown in progress".
// The registry runs once, from the shell's exit (ProcessExit), however many
// threads end the process at once.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace velmoria::reporting {

class ExitHooks {
public:
    using Hook = std::shared_ptr<std::function<void()>>;
    static void add(const Hook& hook);
    // False when the hook was not registered; StateError during exit.
    static bool remove(const Hook& hook);
    // The Util form: false also when exit has begun.
    static bool safelyRemove(const Hook& hook);
    // Runs every hook once (later calls wait for the first run, up to the limit).
    static void run(std::chrono::milliseconds limit);
    // Registers run() with the shell's exit, once per process.
    static void attachToProcessExit(std::chrono::milliseconds limit);
    // Forget the hooks and the run (tests).
    static void resetForTest();
};

}  // namespace velmoria::reporting
