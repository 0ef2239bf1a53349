#pragma once
// A loader thread that needs GL work (textures, atlases, sounds) posts it to the main
// thread and waits for it: on a predicate, with a time limit. A task that failed, or
// did not finish in time, is the loader's failure, so a screen never goes on without
// what it asked for.

#include "engine/utils/lang/String.h"

#include <chrono>
#include <functional>

namespace velmoria::screens::gamemenu {

// The limit screens give their main-thread loads.
inline constexpr std::chrono::milliseconds MAIN_THREAD_LOAD_LIMIT{10000};

// Posts task to the application's main thread and waits until it has run. Throws
// RuntimeError with the message of what the task threw; RuntimeError "<what>: not done within <n> ms" when the limit
// ran out (the task, should it still run later, then changes nothing the caller sees)
// and "<what>: no application" without one. Never call it on the main thread.
void runOnMainThreadAndWait(const std::function<void()>& task, std::chrono::milliseconds limit,
                            const ruv::String& what);

}  // namespace velmoria::screens::gamemenu
