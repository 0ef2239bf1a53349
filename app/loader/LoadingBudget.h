#pragma once
// The main thread's share of one frame for the application loaders at the start. An
// asset takes a few steps that alternate between its manager's worker and the main
// thread (its dependencies, its reading, its upload); polled once a frame, every step
// cost a whole frame and the loader's frames went mostly into waiting for the next
// poll. The loaders polled in one frame share one deadline: each keeps stepping, and
// waits for its worker, until the share is spent; the loader's clock still turns each
// frame.

#include "app/loader/IApplicationLoader.h"
#include "engine/assets/AssetManager.h"

#include <cstdint>

namespace velmoria::loader {

struct LoadingBudget {
    // Of one frame, at most about this long in the loaders (a step begun before the
    // deadline ends after it: one texture's upload).
    static constexpr int32_t FRAME_SHARE_MILLIS = 12;
    // What is left of this frame's share; 0 once spent or without a frame loop. Main
    // thread.
    static int32_t millisLeft();
    // One frame's poll: an asset manager steps until loaded or the share is spent, any
    // other loader is polled once. True once loaded.
    static bool poll(ruv::assets::AssetManager& manager);
    static bool poll(IApplicationLoader& loader);
};

}  // namespace velmoria::loader
