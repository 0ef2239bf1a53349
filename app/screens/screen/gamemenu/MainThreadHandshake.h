#pragma once
// A loader thread that needs GL work (textures, atlases, sounds) posts it to the main
// thread and waits for it, through the framework's one bounded main-thread call: a task
// that failed, or did not finish in time, is the loader's failure, so a screen never
// goes on without what it asked for.

#include "app/framework/screen/MainThreadCall.h"

#include <chrono>

namespace velmoria::screens::gamemenu {

// The limit screens give their main-thread loads.
inline constexpr std::chrono::milliseconds MAIN_THREAD_LOAD_LIMIT{10000};

using framework::runOnMainThreadAndWait;

}  // namespace velmoria::screens::gamemenu
