#pragma once
// Loads typed assets by file name, keeps each once with a reference count, loads what an
// asset depends on first, and disposes an asset when its count reaches zero. Decoding
// runs on one worker thread per manager; everything else on the thread that drives it.

#include "engine/assets/AssetDescriptor.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetLoaderParameters.h"
#include "engine/assets/AssetLoadingTask.h"
#include "engine/assets/FileHandleResolver.h"
#include "engine/backend_ios/core/Disposable.h"
#include "engine/data/AsyncExecutor.h"
#include "engine/data/Logger.h"
#include "engine/utils/Array.h"
#include "engine/utils/ObjectMap.h"
#include "engine/utils/ObjectSet.h"
#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace ruv::assets {

class AssetErrorListener : public Object {
public:
    virtual void error(const AssetDescriptor& asset, std::exception_ptr throwable) = 0;
};

class AssetManager : public Object, public backend::Disposable {
public:
    class RefCountedContainer : public Object {
    public:
        explicit RefCountedContainer(const Ref<Object>& object) : object(object) {}
        Ref<Object> object;
        int32_t refCount = 1;
    };

    AssetManager();
    explicit AssetManager(const Ref<FileHandleResolver>& resolver);
    AssetManager(const Ref<FileHandleResolver>& resolver, bool defaultLoaders);
    ~AssetManager() override;

    // The loaders of the 3D module, which builds on this one: it installs them once at
    // start-up (before threads start), and every manager made with the default loaders
    // then registers them at their place in the default order: the 3D particle effect
    // right after the 2D one, the models (".g3dj", ".g3db", ".obj") after the bundle.
    // Null (the default) installs nothing.
    using LoaderInstaller = void (*)(AssetManager& manager, const Ref<FileHandleResolver>& resolver);
    static void setParticleEffect3DLoaders(LoaderInstaller installer);
    static void setModelLoaders(LoaderInstaller installer);

    virtual Ref<FileHandleResolver> getFileHandleResolver() { return resolver; }
    virtual Ref<Object> get(const String& fileName);
    virtual Ref<Object> get(const String& fileName, const Class& type);
    virtual Ref<Object> get(const String& fileName, bool required);
    virtual Ref<Object> get(const String& fileName, const Class& type, bool required);
    virtual Ref<Object> get(const AssetDescriptor& assetDescriptor);
    virtual utils::Array<Ref<Object>>& getAll(const Class& type, utils::Array<Ref<Object>>& out);
    virtual bool contains(const String& fileName);
    virtual bool contains(const String& fileName, const Class& type);
    virtual void unload(const String& fileName);
    virtual bool containsAsset(const Object& asset);
    virtual String getAssetFileName(const Object& asset);
    virtual bool isLoaded(const AssetDescriptor& assetDesc);
    virtual bool isLoaded(const String& fileName);
    virtual bool isLoaded(const String& fileName, const Class& type);
    virtual Ref<AssetLoader> getLoader(const Class& type);
    virtual Ref<AssetLoader> getLoader(const Class& type, const String& fileName);
    virtual void load(const String& fileName, const Class& type);
    virtual void load(const String& fileName, const Class& type, const Ref<AssetLoaderParameters>& parameter);
    virtual void load(const AssetDescriptor& desc);
    virtual bool update();
    virtual bool update(int32_t millis);
    virtual bool isFinished();
    virtual void finishLoading();
    virtual Ref<Object> finishLoadingAsset(const AssetDescriptor& assetDesc);
    virtual Ref<Object> finishLoadingAsset(const String& fileName);
    virtual void injectDependencies(const String& parentAssetFilename, Dependencies& dependendAssetDescs);
    virtual void setLoader(const Class* type, const Ref<AssetLoader>& loader);
    virtual void setLoader(const Class* type, const String& suffix, const Ref<AssetLoader>& loader);
    virtual int32_t getLoadedAssets();
    virtual int32_t getQueuedAssets();
    virtual float getProgress();
    virtual void setErrorListener(const Ref<AssetErrorListener>& listener);
    void dispose() override;
    virtual void clear();
    virtual data::Logger& getLogger();
    // Keeps the caller's logger, which must outlive the manager's use of it.
    virtual void setLogger(data::Logger& logger);
    virtual int32_t getReferenceCount(const String& fileName);
    virtual void setReferenceCount(const String& fileName, int32_t refCount);
    virtual String getDiagnostics();
    virtual utils::Array<String> getAssetNames();
    virtual Ref<utils::Array<String>> getDependencies(const String& fileName);
    virtual const Class* getAssetType(const String& fileName);

    // Typed forms of the above.
    template <class T>
    Ref<T> get(const String& fileName) {
        return castAsset<T>(get(fileName, Class::of<T>(), true));
    }
    template <class T>
    Ref<T> get(const String& fileName, bool required) {
        return castAsset<T>(get(fileName, Class::of<T>(), required));
    }
    template <class T>
    void load(const String& fileName, const Ref<AssetLoaderParameters>& parameter = nullptr) {
        load(fileName, Class::of<T>(), parameter);
    }
    template <class T>
    void setLoader(const Ref<AssetLoader>& loader) {
        setLoader(&Class::of<T>(), loader);
    }
    template <class T>
    void setLoader(const String& suffix, const Ref<AssetLoader>& loader) {
        setLoader(&Class::of<T>(), suffix, loader);
    }

    // The manager's re-entrant lock, for subclasses and the reload hooks.
    std::recursive_mutex& lock() { return lock_; }

protected:
    virtual void addAsset(const String& fileName, const Class& type, const Ref<Object>& asset);
    // Raises the error again by default; a subclass that returns lets the task end as cancelled.
    virtual void taskFailed(const AssetDescriptor& assetDesc, const RuntimeError& ex);

private:
    using TypeMap = utils::ObjectMap<String, Ref<RefCountedContainer>>;
    using LoaderMap = utils::ObjectMap<String, Ref<AssetLoader>>;

    template <class T>
    static Ref<T> castAsset(const Ref<Object>& object) {
        if (!object) return nullptr;
        Ref<T> typed(dynamic_cast<T*>(object.get()));
        if (!typed) throw ClassCastError(object->getClass().getName() + u" cannot be cast to " + Class::of<T>().getName());
        return typed;
    }

    // Maps keyed by type token, kept in the order the types first appeared.
    template <class V>
    struct ByType {
        std::vector<std::pair<const Class*, Ref<V>>> entries;
        V* find(const Class& type) const {
            for (auto& [t, v] : entries)
                if (t == &type) return v.get();
            return nullptr;
        }
        V& obtain(const Class& type) {
            if (V* v = find(type)) return *v;
            entries.emplace_back(&type, make<V>());
            return *entries.back().second;
        }
    };

    void injectDependency(const String& parentAssetFilename, const Ref<AssetDescriptor>& dependendAssetDesc);
    void nextTask();
    void addTask(const Ref<AssetDescriptor>& assetDesc);
    bool updateTask();
    // A poll loop's pause: waits at most millis for the running task's worker pass (whose
    // end wakes it at once), or yields when the task waits for none.
    void awaitWorker(int64_t millis);
    static constexpr int64_t WORKER_WAIT_MILLIS = 10;
    void incrementRefCountedDependencies(const String& parent);
    void handleTaskError(std::exception_ptr t);
    // A task that leaves the stack without an asset (cancelled, failed, dropped) unloads
    // the dependencies recorded for it.
    void releaseDependencies(const AssetLoadingTask& task);
    RefCountedContainer* container(const String& fileName);

    std::recursive_mutex lock_;
    ByType<TypeMap> assets;
    utils::ObjectMap<String, const Class*> assetTypes;
    utils::ObjectMap<String, Ref<utils::Array<String>>> assetDependencies;
    utils::ObjectSet<String> injected;
    ByType<LoaderMap> loaders;
    utils::Array<Ref<AssetDescriptor>> loadQueue;
    Ref<data::AsyncExecutor> executor;
    utils::Array<Ref<AssetLoadingTask>> tasks;
    Ref<AssetErrorListener> listener;
    int32_t loaded = 0;
    int32_t toLoad = 0;
    int32_t peakTasks = 0;
    Ref<FileHandleResolver> resolver;
    std::unique_ptr<data::Logger> ownLog;
    std::atomic<data::Logger*> log;
};

}  // namespace ruv::assets
