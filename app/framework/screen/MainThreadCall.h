#pragma once
// A loader thread that needs GL work (a texture, an atlas, a sound) posts it to the
// main thread and waits for it: on a predicate, with a time limit. A task that did not
// begin in time is abandoned (should it still come up later, it does nothing), so the
// caller can fail its load without the task changing anything behind its back.

#include "engine/utils/lang/String.h"

#include <chrono>
#include <functional>

namespace velmoria::framework {

struct MainThreadCall {
    enum class Outcome { DONE, FAILED, TIMED_OUT, NO_APPLICATION };
    Outcome outcome = Outcome::DONE;
    // The message of what the task threw (FAILED only). The failure crosses threads as
    // text: an exception object shared by two threads is freed by whichever lets go last.
    ruv::String failure;

    bool done() const { return outcome == Outcome::DONE; }
};

// How long a task the main thread has begun may run before the main thread counts as
// stuck (the process then ends: the caller cannot return while its task runs on).
inline constexpr std::chrono::milliseconds RUNNING_TASK_LIMIT{120000};

// Posts task to the application's main thread and waits until it has run or the limit
// ran out. A task not begun by then never runs (TIMED_OUT); one the main thread has
// begun is waited for to its end, so the task may write the caller's locals. Never call
// it on the main thread.
MainThreadCall callOnMainThread(const std::function<void()>& task, std::chrono::milliseconds limit);

// The same, throwing RuntimeError: with the task's message when it failed, "<what>: not
// done within <n> ms" when the limit ran out and "<what>: no application" without one.
void runOnMainThreadAndWait(const std::function<void()>& task, std::chrono::milliseconds limit,
                            const ruv::String& what);

}  // namespace velmoria::framework
