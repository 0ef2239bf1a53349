#pragma once
// One asset being loaded. The manager steps it on the driving thread; its worker
// passes (dependency query, asynchronous part) run on the manager's worker.

#include "engine/assets/AssetDescriptor.h"
#include "engine/assets/AssetLoader.h"
#include "engine/data/AsyncExecutor.h"
#include "engine/utils/lang/Object.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

namespace ruv::assets {

class AssetManager;

class AssetLoadingTask : public data::AsyncTask<void> {
public:
    AssetLoadingTask(AssetManager& manager, const Ref<AssetDescriptor>& assetDesc, const Ref<AssetLoader>& loader,
                     const Ref<data::AsyncExecutor>& executor);

    // The worker pass.
    void call() override;
    // One step on the driving thread; true when the asset is there.
    virtual bool update();
    virtual void unload();
    // The worker pass this task's next step waits for, while it runs (driving thread).
    std::optional<data::AsyncResult<void>> pendingWork() const;

    AssetManager& manager;
    const Ref<AssetDescriptor> assetDesc;
    const Ref<AssetLoader> loader;
    const Ref<data::AsyncExecutor> executor;
    const int64_t startTime;

    std::atomic<bool> asyncDone{false};
    std::atomic<bool> dependenciesLoaded{false};
    std::atomic<bool> cancel{false};

    Ref<Dependencies> getDependencies() const;
    Ref<Object> getAsset() const;

    static void removeDuplicates(Dependencies& array);

private:
    void handleSyncLoader();
    void handleAsyncLoader();
    Ref<backend::FileHandle> resolve();
    void setAsset(const Ref<Object>& asset);
    // The result of the loader's last call: the asset, or RuvRuntimeException for none.
    void finish(const Ref<Object>& result);
    void submit(std::optional<data::AsyncResult<void>>& into);

    // Fields the worker shares.
    mutable std::mutex shared;
    Ref<Dependencies> dependencies;
    std::optional<data::AsyncResult<void>> depsFuture;
    std::optional<data::AsyncResult<void>> loadFuture;
    Ref<Object> asset;
};

}  // namespace ruv::assets
