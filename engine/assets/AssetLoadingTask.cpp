/*
 * Drives one asset through its loader in small steps. update() runs on the driving thread and
 * picks the synchronous or the asynchronous path; on the asynchronous one it submits the task
 * itself to the executor, whose worker runs call(). The flags dependenciesLoaded, asyncDone and
 * cancel tell both sides how far the load has come, while the dependency list and the asset pass
 * through the shared mutex. Dependencies are pushed above this task on the manager's stack, so its
 * next step comes after they are gone.
 */
#include "engine/assets/AssetLoadingTask.h"

#include "engine/assets/AssetManager.h"
#include "engine/utils/TimeUtils.h"

namespace ruv::assets {

AssetLoadingTask::AssetLoadingTask(AssetManager& manager, const Ref<AssetDescriptor>& assetDesc,
                                   const Ref<AssetLoader>& loader, const Ref<data::AsyncExecutor>& executor)
    : manager(manager),
      assetDesc(assetDesc),
      loader(loader),
      executor(executor),
      startTime(manager.getLogger().getLevel() == data::Logger::DEBUG ? utils::TimeUtils::nanoTime() : 0) {}

// Runs once or twice. The first pass asks for dependencies and, if there are some, injects them
// and stops; with none it goes straight on to loadAsync(). The second pass, submitted once
// dependenciesLoaded is set, does only loadAsync().
void AssetLoadingTask::call() {
    if (cancel) return;
    auto& asyncLoader = static_cast<AsynchronousAssetLoader&>(*loader);
    AssetLoaderParameters* params = assetDesc->params.get();
    if (!dependenciesLoaded) {
        Ref<Dependencies> deps = asyncLoader.getDependencies(assetDesc->fileName, resolve(), params);
        {
            std::lock_guard<std::mutex> l(shared);
            dependencies = deps;
        }
        if (deps) {
            removeDuplicates(*deps);
            // A task dropped or cancelled meanwhile pushes nothing.
            std::lock_guard<std::recursive_mutex> l(manager.lock());
            // cancel is tested under the manager's lock because unload() and the error path set it
            // under that lock: the injection is either complete before they run or does not
            // happen.
            if (!cancel) manager.injectDependencies(assetDesc->fileName, *deps);
            return;
        }
    }
    asyncLoader.loadAsync(manager, assetDesc->fileName, resolve(), params);
    asyncDone = true;
}

bool AssetLoadingTask::update() {
    if (dynamic_cast<SynchronousAssetLoader*>(loader.get()))
        handleSyncLoader();
    else
        handleAsyncLoader();
    return getAsset() != nullptr;
}

void AssetLoadingTask::unload() {
    if (auto* asyncLoader = dynamic_cast<AsynchronousAssetLoader*>(loader.get()))
        asyncLoader->unloadAsync(manager, assetDesc->fileName, resolve(), assetDesc->params.get());
}

void AssetLoadingTask::handleSyncLoader() {
    auto& syncLoader = static_cast<SynchronousAssetLoader&>(*loader);
    AssetLoaderParameters* params = assetDesc->params.get();
    if (!dependenciesLoaded) {
        dependenciesLoaded = true;
        Ref<Dependencies> deps = syncLoader.getDependencies(assetDesc->fileName, resolve(), params);
        {
            std::lock_guard<std::mutex> l(shared);
            dependencies = deps;
        }
        // Without dependencies the asset is loaded in this same step; otherwise load() waits for
        // the next step, when the injected tasks have left the stack.
        if (!deps) {
            finish(syncLoader.load(manager, assetDesc->fileName, resolve(), params));
            return;
        }
        removeDuplicates(*deps);
        manager.injectDependencies(assetDesc->fileName, *deps);
    } else {
        finish(syncLoader.load(manager, assetDesc->fileName, resolve(), params));
    }
}

void AssetLoadingTask::handleAsyncLoader() {
    auto& asyncLoader = static_cast<AsynchronousAssetLoader&>(*loader);
    AssetLoaderParameters* params = assetDesc->params.get();
    auto loadSync = [&] { finish(asyncLoader.loadSync(manager, assetDesc->fileName, resolve(), params)); };
    if (!dependenciesLoaded) {
        if (!depsFuture) {
            submit(depsFuture);
        } else if (depsFuture->isDone()) {
            try {
                depsFuture->get();
            } catch (...) {
                throw RuvRuntimeException(u"Couldn't load dependencies of asset: " + assetDesc->fileName,
                                          std::current_exception());
            }
            dependenciesLoaded = true;
            // asyncDone is already set here when there were no dependencies, as the first pass
            // then ran loadAsync() too. No second pass is submitted.
            if (asyncDone) loadSync();
        }
    } else if (!loadFuture && !asyncDone) {
        submit(loadFuture);
    } else if (asyncDone) {
        loadSync();
    } else if (loadFuture->isDone()) {
        try {
            loadFuture->get();
        } catch (...) {
            throw RuvRuntimeException(u"Couldn't load asset: " + assetDesc->fileName, std::current_exception());
        }
        // Reached when the pass ends between the asyncDone test and isDone(); get() has shown that
        // it did not throw.
        loadSync();
    }
}

std::optional<data::AsyncResult<void>> AssetLoadingTask::pendingWork() const {
    const std::optional<data::AsyncResult<void>>& future = dependenciesLoaded ? loadFuture : depsFuture;
    if (future && !future->isDone() && !asyncDone) return future;
    return std::nullopt;
}

void AssetLoadingTask::submit(std::optional<data::AsyncResult<void>>& into) {
    // The task submits itself, so call() sees the same flags and descriptor as update().
    into.emplace(executor->submit<void>(Ref<data::AsyncTask<void>>(this)));
}

Ref<backend::FileHandle> AssetLoadingTask::resolve() {
    Ref<backend::FileHandle> file = assetDesc->getFile();
    if (!file) {
        file = loader->resolve(assetDesc->fileName);
        // A null handle leaves the descriptor unresolved, and the next call asks the loader again.
        assetDesc->setFile(file);
    }
    return file;
}

Ref<Dependencies> AssetLoadingTask::getDependencies() const {
    std::lock_guard<std::mutex> l(shared);
    return dependencies;
}

Ref<Object> AssetLoadingTask::getAsset() const {
    std::lock_guard<std::mutex> l(shared);
    return asset;
}

void AssetLoadingTask::finish(const Ref<Object>& result) {
    // The loader's last step gave nothing: an error, not a step to repeat forever.
    if (!result) throw RuvRuntimeException(u"Couldn't load asset: " + assetDesc->fileName + u" (the loader gave none)");
    setAsset(result);
}

void AssetLoadingTask::setAsset(const Ref<Object>& a) {
    std::lock_guard<std::mutex> l(shared);
    asset = a;
}

// Keeps the first of equal entries, comparing type and name: [a, b, a] becomes [a, b]. The inner
// loop runs from the end, so a removal does not shift entries still to be compared. The caller's
// ordered setting is put back afterwards.
void AssetLoadingTask::removeDuplicates(Dependencies& array) {
    const bool ordered = array.ordered;
    array.ordered = true;
    for (int32_t i = 0; i < array.size; ++i) {
        const String fileName = array.get(i)->fileName;
        const Class* type = &array.get(i)->type;
        for (int32_t j = array.size - 1; j > i; --j) {
            if (&array.get(j)->type == type && array.get(j)->fileName == fileName) array.removeIndex(j);
        }
    }
    array.ordered = ordered;
}

}  // namespace ruv::assets
