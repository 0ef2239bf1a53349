/*
 * Loads texture atlases for the bonus round on the main thread while the calling thread waits, and
 * keeps lists of the loaded paths and region names. loadAtlas posts a task and blocks on a latch
 * until the task reports success, failure or the wait runs out. The state sits in a Core that
 * tasks reach only through a weak pointer, and a generation number lets clearData cancel the
 * effect of loads already queued. One mutex guards the lists and flags, but the atlas manager
 * itself is called with that mutex released.
 */
#include "games/crime_scene/model/bonus/BonusAssetsManager.h"

#include "app/loader/VelmoriaAssetManagers.h"
#include "app/shell/Log.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/utils/lang/Thread.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace velmoria::crime_scene {

using ruv::String;
using BonusLog = shell::Log;

namespace {
const String TAG(u"BonusAssetsManager");

// Counted down exactly once by the main-thread task, whatever it met.
struct Latch {
    std::mutex mutex;
    std::condition_variable_any cv;
    // Set under the mutex together with failure, so a waiter that sees true also sees the final
    // failure value.
    bool done = false;
    std::exception_ptr failure;
};
}  // namespace

// Shared with the tasks in flight, so a task that runs after the manager is gone
// finds it released and touches nothing.
struct BonusAssetsManager::Core {
    mutable std::mutex mutex;
    std::unique_ptr<loader::VelmoriaAtlasManager> atlasManager;  // main thread only
    bool disposed = false;
    uint64_t generation = 0;  // bumped by clearData: older loads record nothing
    String atlasPath;
    std::vector<String> atlases;
    std::vector<String> regions;
};

BonusAssetsManager::BonusAssetsManager()
    : BonusAssetsManager(std::make_unique<loader::VelmoriaAtlasManager>(), [](std::function<void()> task) {
          // Checked at each post, not at construction, so the manager can be built before the
          // application exists.
          if (!ruv::backend::Ruv::app) throw ruv::StateError(String(u"No application to load the bonus atlas"));
          ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of(std::move(task)));
      }) {}

BonusAssetsManager::BonusAssetsManager(std::unique_ptr<loader::VelmoriaAtlasManager> atlasManager,
                                       MainThreadPoster poster, int64_t waitMillis)
    : core_(std::make_shared<Core>()), poster_(std::move(poster)), waitMillis_(waitMillis) {
    core_->atlasManager = std::move(atlasManager);
}

// Marks the core released for a task that already holds it; a task that starts after the core is
// gone finds the weak pointer empty instead.
BonusAssetsManager::~BonusAssetsManager() {
    std::lock_guard<std::mutex> lock(core_->mutex);
    core_->disposed = true;
}

// Must be called off the thread that runs posted tasks, since a queued task cannot start while
// that thread waits here. The path is remembered before loading, so getTextureRegion uses the
// latest one requested, even if its load fails.
void BonusAssetsManager::loadAtlas(const String& path) {
    uint64_t generation;
    {
        std::lock_guard<std::mutex> lock(core_->mutex);
        core_->atlasPath = path;
        if (std::find(core_->atlases.begin(), core_->atlases.end(), path) != core_->atlases.end()) {
            BonusLog::info(TAG, String(u"Atlas ") + path + u" is already loaded");
            return;
        }
        // If a load takes number 0 here and clearData then raises it to 1, the task sees the
        // mismatch and records nothing.
        generation = core_->generation;
    }
    BonusLog::info(TAG, String(u"Need load atlas ") + path);

    // Shared because the caller may time out and leave before the task runs; the task then still
    // has a live latch to signal.
    auto latch = std::make_shared<Latch>();
    std::weak_ptr<Core> weak = core_;
    poster_([weak, latch, path, generation] {
        std::exception_ptr failure;
        try {
            std::shared_ptr<Core> core = weak.lock();
            if (!core) throw ruv::StateError(String(u"Bonus assets manager released before loading ") + path);
            std::unique_lock<std::mutex> lock(core->mutex);
            if (core->disposed || !core->atlasManager)
                throw ruv::StateError(String(u"Bonus assets manager released before loading ") + path);
            if (core->generation == generation) {
                loader::VelmoriaAtlasManager& manager = *core->atlasManager;
                lock.unlock();  // loading runs loaders that may log; keep the lists' lock short
                manager.loadAtlas(path);
                manager.finishLoading();
                auto atlas = manager.getAsset<ruv::g2d::TextureAtlas>(path);
                if (!atlas) throw ruv::StateError(String(u"Bonus atlas not loaded: ") + path);
                std::vector<String> names;
                auto& loadedRegions = atlas->getRegions();
                for (int32_t i = 0; i < loadedRegions.size; ++i) names.push_back(loadedRegions.items[i]->name);
                // The lock was released during loading, so generation and disposal are checked
                // again. The path is searched again too, because two threads may both have asked
                // for it before either task recorded it; the second adds no duplicate regions.
                lock.lock();
                // The lists change here, on the main thread, and only for the game that asked.
                if (core->generation == generation && !core->disposed &&
                    std::find(core->atlases.begin(), core->atlases.end(), path) == core->atlases.end()) {
                    core->regions.insert(core->regions.end(), names.begin(), names.end());
                    core->atlases.push_back(path);
                }
            }
        } catch (...) {
            // Kept for the waiting caller, which rethrows it, so the error does not escape into
            // the main thread's task loop.
            failure = std::current_exception();
        }
        std::lock_guard<std::mutex> lock(latch->mutex);
        latch->failure = failure;
        latch->done = true;
        latch->cv.notify_all();
    });

    std::unique_lock<std::mutex> lock(latch->mutex);
    // The deadline is fixed once, so early wakeups do not lengthen the wait: with 1000 ms allowed,
    // a wakeup after 300 leaves 700.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMillis_);
    try {
        while (!latch->done) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // Giving up does not cancel the task; it may still finish later and record the atlas.
            if (left.count() <= 0) throw ruv::StateError(String(u"No answer from the main thread loading ") + path);
            ruv::Thread::waitFor(latch->cv, lock, left.count());
        }
    } catch (const ruv::InterruptedError&) {
        BonusLog::err(TAG, String(u"Cannot wait for loading bonus assets!"), std::current_exception());
        throw;
    }
    if (latch->failure) std::rethrow_exception(latch->failure);
    BonusLog::info(TAG, String(u"Atlas ") + path + u" loaded");
}

ruv::Ref<ruv::g2d::TextureRegion> BonusAssetsManager::getTextureRegion(const String& name) {
    String path;
    loader::VelmoriaAtlasManager* manager;
    {
        std::lock_guard<std::mutex> lock(core_->mutex);
        if (core_->disposed || !core_->atlasManager) return {};
        path = core_->atlasPath;
        // The raw pointer is used after the lock is released, so this call belongs on the main
        // thread, as does disposeData, which frees the manager.
        manager = core_->atlasManager.get();
    }
    if (path.isNull()) return {};
    return manager->getTextureRegionFromAtlas(path, name, std::nullopt);
}

// Searches the names from every recorded atlas, while getTextureRegion looks only in the latest
// requested one.
bool BonusAssetsManager::containsRegion(const String& name) const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return std::find(core_->regions.begin(), core_->regions.end(), name) != core_->regions.end();
}

void BonusAssetsManager::clearData() {
    BonusLog::info(TAG, String(u"Clear Data"));
    loader::VelmoriaAtlasManager* manager;
    {
        std::lock_guard<std::mutex> lock(core_->mutex);
        core_->regions.clear();
        core_->atlases.clear();
        // Raised under the same lock that empties the lists, so a load finishing afterwards cannot
        // put its old entries back.
        ++core_->generation;
        manager = core_->disposed ? nullptr : core_->atlasManager.get();
    }
    if (manager) manager->clear();
}

void BonusAssetsManager::disposeData() {
    BonusLog::info(TAG, String(u"Dispose"));
    std::unique_ptr<loader::VelmoriaAtlasManager> manager;
    {
        std::lock_guard<std::mutex> lock(core_->mutex);
        if (core_->disposed) return;
        core_->disposed = true;
        // Moved out under the lock so later calls find no manager; dispose then runs unlocked, and
        // the object is freed on return.
        manager = std::move(core_->atlasManager);
    }
    if (manager) manager->dispose();
}

String BonusAssetsManager::getAtlasPath() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return core_->atlasPath;
}

// Returns a copy, so the caller can walk it without the lock while loads go on.
std::vector<String> BonusAssetsManager::getAtlases() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return core_->atlases;
}

std::vector<String> BonusAssetsManager::getRegions() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return core_->regions;
}

}  // namespace velmoria::crime_scene
