/*
 * Moves assets from a queue of requests, through a stack of loading tasks, into maps of loaded
 * assets by type and name. load() only queues; update() starts the oldest request when the stack
 * is empty and steps the top task, above which its dependencies are pushed so that they finish
 * first. Loaded assets are counted by reference, and a parent's load or unload carries through its
 * recorded dependencies. The recursive lock_ guards this state, which lets callbacks and nested
 * calls enter again on the same thread, but it must be free while waiting for the worker, whose
 * pass takes it to inject dependencies.
 */
#include "engine/assets/AssetManager.h"

#include "engine/assets/BitmapFontLoader.h"
#include "engine/assets/CubemapLoader.h"
#include "engine/assets/HandOverLoaders.h"
#include "engine/assets/ParticleEffectLoader.h"
#include "engine/assets/PolygonRegionLoader.h"
#include "engine/assets/ShaderProgramLoader.h"
#include "engine/assets/SkinLoader.h"
#include "engine/assets/TextureAtlasLoader.h"
#include "engine/assets/TextureLoader.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/data/I18NBundle.h"
#include "engine/g2d/BitmapFont.h"
#include "engine/g2d/ParticleEffect.h"
#include "engine/g2d/PolygonRegion.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/graphics/Cubemap.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/ui/Skin.h"
#include "engine/utils/ObjectIntMap.h"
#include "engine/utils/TimeUtils.h"
#include "engine/utils/lang/Numbers.h"

#include <algorithm>

namespace ruv::assets {

using Guard = std::lock_guard<std::recursive_mutex>;

// Defined with the texture and cube-map reload hooks: a manager that goes stops being
// the one they reload through.
void forgetReloadManager(AssetManager* manager);

namespace {

String notLoaded(const String& fileName) { return u"Asset not loaded: " + fileName; }

// Shared by the whole process and read only in the constructor, so an installer has to be set
// before the managers that need it are made.
std::atomic<AssetManager::LoaderInstaller> particleEffect3DInstaller{nullptr};
std::atomic<AssetManager::LoaderInstaller> modelInstaller{nullptr};

}  // namespace

AssetManager::AssetManager() : AssetManager(make<InternalFileHandleResolver>()) {}

AssetManager::AssetManager(const Ref<FileHandleResolver>& resolver) : AssetManager(resolver, true) {}

// Logging starts with the manager's own logger at level NONE. The pointer must be set before the
// loaders are registered, because setLoader() already logs through it.
AssetManager::AssetManager(const Ref<FileHandleResolver>& resolver, bool defaultLoaders)
    : resolver(resolver), ownLog(std::make_unique<data::Logger>(u"AssetManager", data::Logger::NONE)), log(ownLog.get()) {
    if (defaultLoaders) {
        setLoader(&Class::of<g2d::BitmapFont>(), make<BitmapFontLoader>(resolver));
        setLoader(&Class::of<backend::Music>(), make<MusicLoader>(resolver));
        setLoader(&Class::of<graphics::Pixmap>(), make<PixmapLoader>(resolver));
        setLoader(&Class::of<backend::Sound>(), make<SoundLoader>(resolver));
        setLoader(&Class::of<g2d::TextureAtlas>(), make<TextureAtlasLoader>(resolver));
        setLoader(&Class::of<graphics::Texture>(), make<TextureLoader>(resolver));
        setLoader(&Class::of<ui::Skin>(), make<SkinLoader>(resolver));
        setLoader(&Class::of<g2d::ParticleEffect>(), make<ParticleEffectLoader>(resolver));
        if (LoaderInstaller install = particleEffect3DInstaller.load()) install(*this, resolver);
        setLoader(&Class::of<g2d::PolygonRegion>(), make<PolygonRegionLoader>(resolver));
        setLoader(&Class::of<data::I18NBundle>(), make<I18NBundleLoader>(resolver));
        if (LoaderInstaller install = modelInstaller.load()) install(*this, resolver);
        setLoader(&Class::of<graphics::ShaderProgram>(), make<ShaderProgramLoader>(resolver));
        setLoader(&Class::of<graphics::Cubemap>(), make<CubemapLoader>(resolver));
    }
    executor = make<data::AsyncExecutor>(1, String(u"AssetManager"));
}

void AssetManager::setParticleEffect3DLoaders(LoaderInstaller installer) { particleEffect3DInstaller = installer; }

void AssetManager::setModelLoaders(LoaderInstaller installer) { modelInstaller = installer; }

// The executor is stopped while the members are still there for a running pass. Exceptions are
// swallowed because one leaving a destructor would end the program. Assets are not unloaded here;
// that is the work of clear() and dispose().
AssetManager::~AssetManager() {
    forgetReloadManager(this);
    // The worker's pass may still reach this manager.
    try {
        executor->dispose();
    } catch (...) {
    }
}

Ref<Object> AssetManager::get(const String& fileName) { return get(fileName, true); }

Ref<Object> AssetManager::get(const String& fileName, const Class& type) { return get(fileName, type, true); }

// The name alone does not say which map holds the asset, so assetTypes is asked first. A missing
// asset throws when required and gives null otherwise; one still queued or loading counts as
// missing.
Ref<Object> AssetManager::get(const String& fileName, bool required) {
    Guard l(lock_);
    if (const Class* type = assetTypes.get(fileName)) {
        if (TypeMap* map = assets.find(*type)) {
            if (auto assetContainer = map->get(fileName)) return assetContainer->object;
        }
    }
    if (required) throw RuvRuntimeException(notLoaded(fileName));
    return nullptr;
}

Ref<Object> AssetManager::get(const String& fileName, const Class& type, bool required) {
    Guard l(lock_);
    if (TypeMap* map = assets.find(type)) {
        if (auto assetContainer = map->get(fileName)) return assetContainer->object;
    }
    if (required) throw RuvRuntimeException(notLoaded(fileName));
    return nullptr;
}

Ref<Object> AssetManager::get(const AssetDescriptor& assetDescriptor) {
    return get(assetDescriptor.fileName, assetDescriptor.type, true);
}

// Appends to out without clearing it, so results of several types can be gathered in one array.
utils::Array<Ref<Object>>& AssetManager::getAll(const Class& type, utils::Array<Ref<Object>>& out) {
    Guard l(lock_);
    if (TypeMap* map = assets.find(type)) {
        for (auto entry : *map) out.add(entry.value->object);
    }
    return out;
}

bool AssetManager::contains(const String& fileName) {
    Guard l(lock_);
    // Every task counts: an asset loading as a dependency is being loaded too.
    for (int32_t i = 0; i < tasks.size; i++)
        if (tasks.get(i)->assetDesc->fileName == fileName) return true;
    for (int32_t i = 0; i < loadQueue.size; i++)
        if (loadQueue.get(i)->fileName == fileName) return true;
    return isLoaded(fileName);
}

bool AssetManager::contains(const String& fileName, const Class& type) {
    Guard l(lock_);
    for (int32_t i = 0; i < tasks.size; i++) {
        const AssetDescriptor& desc = *tasks.get(i)->assetDesc;
        if (&desc.type == &type && desc.fileName == fileName) return true;
    }
    for (int32_t i = 0; i < loadQueue.size; i++) {
        const AssetDescriptor& desc = *loadQueue.get(i);
        if (&desc.type == &type && desc.fileName == fileName) return true;
    }
    return isLoaded(fileName, type);
}

// Looks for the name in order: the bottom task, the queue, the loaded assets, then the tasks above
// the bottom. A match among the tasks or in the queue ends the call, so one call takes back one
// request.
void AssetManager::unload(const String& fileName) {
    Guard l(lock_);
    if (tasks.size > 0) {
        Ref<AssetLoadingTask> currAsset = tasks.first();
        if (currAsset->assetDesc->fileName == fileName) {
            log.load()->info(u"Unload (from tasks): " + fileName);
            // The task stays on the stack, since others may lie above it. updateTask() pops it
            // when it comes to the top and releases its dependencies.
            currAsset->cancel = true;
            currAsset->unload();
            return;
        }
    }

    const Class* type = assetTypes.get(fileName);

    for (int32_t i = 0; i < loadQueue.size; i++) {
        if (loadQueue.get(i)->fileName == fileName) {
            toLoad--;
            Ref<AssetDescriptor> desc = loadQueue.removeIndex(i);
            log.load()->info(u"Unload (from queue): " + fileName);
            // The asset is loaded already, so this queued request would have ended in nextTask()
            // with the same callback; it is told here instead.
            if (type && desc->params && desc->params->loadedCallback)
                desc->params->loadedCallback->finishedLoading(*this, desc->fileName, desc->type);
            return;
        }
    }

    if (!type) {
        // Loading only as a dependency of the task being loaded: that task is cancelled
        // (its parent then fails to find it and takes the error path).
        for (int32_t i = 1; i < tasks.size; i++) {
            Ref<AssetLoadingTask> task = tasks.get(i);
            if (task->assetDesc->fileName == fileName && !task->cancel) {
                log.load()->info(u"Unload (from tasks): " + fileName);
                task->cancel = true;
                task->unload();
                return;
            }
        }
        throw RuvRuntimeException(notLoaded(fileName));
    }

    // Holding the container by Ref keeps refCount readable at the end, after the map entry has
    // been removed.
    Ref<RefCountedContainer> assetRef = assets.obtain(*type).get(fileName);
    assetRef->refCount--;
    if (assetRef->refCount <= 0) {
        log.load()->info(u"Unload (dispose): " + fileName);
        if (auto* disposable = dynamic_cast<backend::Disposable*>(assetRef->object.get())) disposable->dispose();
        assetTypes.remove(fileName);
        assets.obtain(*type).remove(fileName);
    } else {
        log.load()->info(u"Unload (decrement): " + fileName);
    }

    // Dependencies lose one reference even if the parent stays, mirroring
    // incrementRefCountedDependencies(). With parent and dependency both at 2, one unload leaves
    // both at 1. A dependency that is no longer loaded is skipped.
    if (Ref<utils::Array<String>> dependencies = assetDependencies.get(fileName)) {
        for (int32_t i = 0; i < dependencies->size; i++) {
            String dependency = dependencies->get(i);
            if (isLoaded(dependency)) unload(dependency);
        }
    }
    // The record goes last because the loop above reads it, and it stays as long as the parent
    // does, for the next unload.
    if (assetRef->refCount <= 0) assetDependencies.remove(fileName);
}

// Searches only the map of the object's own class, by identity first and then by equals().
// getAssetFileName() goes through the maps of all types.
bool AssetManager::containsAsset(const Object& asset) {
    Guard l(lock_);
    TypeMap* map = assets.find(asset.getClass());
    if (!map) return false;
    for (auto entry : *map) {
        const Object* other = entry.value->object.get();
        if (other == &asset || asset.equals(other)) return true;
    }
    return false;
}

String AssetManager::getAssetFileName(const Object& asset) {
    Guard l(lock_);
    for (auto& [type, map] : assets.entries) {
        for (auto entry : *map) {
            const Object* other = entry.value->object.get();
            if (other == &asset || asset.equals(other)) return entry.key;
        }
    }
    // A null string means that no loaded asset matches.
    return String();
}

// Goes by the name alone; the descriptor's type is not compared.
bool AssetManager::isLoaded(const AssetDescriptor& assetDesc) { return isLoaded(assetDesc.fileName); }

bool AssetManager::isLoaded(const String& fileName) {
    Guard l(lock_);
    if (fileName.isNull()) return false;
    return assetTypes.containsKey(fileName);
}

bool AssetManager::isLoaded(const String& fileName, const Class& type) {
    Guard l(lock_);
    TypeMap* map = assets.find(type);
    return map && map->containsKey(fileName);
}

Ref<AssetLoader> AssetManager::getLoader(const Class& type) { return getLoader(type, String()); }

// The longest registered suffix that ends the name wins: for "a.fnt", a loader under ".fnt"
// (length 4) beats the one under "" (length 0). A null name asks for the "" loader directly. Null
// is returned if nothing fits.
Ref<AssetLoader> AssetManager::getLoader(const Class& type, const String& fileName) {
    LoaderMap* map = loaders.find(type);
    if (!map || map->size < 1) return nullptr;
    if (fileName.isNull()) return map->get(String(u""));
    Ref<AssetLoader> result;
    // Starts below zero so that the empty suffix, of length 0, can be chosen as well.
    int32_t length = -1;
    for (auto entry : *map) {
        if (entry.key.length() > length && fileName.endsWith(entry.key)) {
            result = entry.value;
            length = entry.key.length();
        }
    }
    return result;
}

void AssetManager::load(const String& fileName, const Class& type) { load(fileName, type, nullptr); }

// Checks everything before it queues: a missing loader, or the same name under another type in the
// queue, the tasks or the loaded assets, throws and leaves the queue as it was.
void AssetManager::load(const String& fileName, const Class& type, const Ref<AssetLoaderParameters>& parameter) {
    Guard l(lock_);
    if (!getLoader(type, fileName)) throw RuvRuntimeException(u"No loader for type: " + type.getSimpleName());

    // An empty queue starts a new count for getProgress().
    if (loadQueue.size == 0) {
        loaded = 0;
        toLoad = 0;
        peakTasks = 0;
    }

    auto conflict = [&](const char16_t* where, const Class& found) {
        return RuvRuntimeException(u"Asset with name '" + fileName + u"' " + where +
                                   u", but has different type (expected: " + type.getSimpleName() +
                                   u", found: " + found.getSimpleName() + u")");
    };
    for (int32_t i = 0; i < loadQueue.size; i++) {
        const AssetDescriptor& desc = *loadQueue.get(i);
        if (desc.fileName == fileName && &desc.type != &type) throw conflict(u"already in preload queue", desc.type);
    }
    for (int32_t i = 0; i < tasks.size; i++) {
        const AssetDescriptor& desc = *tasks.get(i)->assetDesc;
        if (desc.fileName == fileName && &desc.type != &type) throw conflict(u"already in task list", desc.type);
    }
    const Class* otherType = assetTypes.get(fileName);
    if (otherType && otherType != &type) throw conflict(u"already loaded", *otherType);

    // A repeated request with the same type is queued and counted too. nextTask() will find the
    // asset loaded and raise its reference count instead of loading it again.
    toLoad++;
    auto assetDesc = make<AssetDescriptor>(fileName, type, parameter);
    loadQueue.add(assetDesc);
    log.load()->debug(u"Queued: " + assetDesc->toString());
}

void AssetManager::load(const AssetDescriptor& desc) { load(desc.fileName, desc.type, desc.params); }

// One step of loading; true means that nothing is queued or on the stack. Requests for assets
// already loaded leave no task behind, so the loop goes on until one does or the queue is empty.
bool AssetManager::update() {
    Guard l(lock_);
    try {
        if (tasks.size == 0) {
            while (loadQueue.size != 0 && tasks.size == 0) nextTask();
            if (tasks.size == 0) return true;
        }
        // updateTask() stands first so that the step is taken whatever the queue holds, and so
        // that popping the last task gives true in the same call.
        return updateTask() && loadQueue.size == 0 && tasks.size == 0;
    } catch (...) {
        handleTaskError(std::current_exception());
        // Reached only if the error went to a listener. The stack has been emptied by then, so the
        // queue alone decides.
        return loadQueue.size == 0;
    }
}

// Takes at least one step, even with 0 ms. The limit is looked at between steps, so a long step
// can overrun it.
bool AssetManager::update(int32_t millis) {
    const int64_t endTime = utils::TimeUtils::millis() + millis;
    while (true) {
        if (update()) return true;
        const int64_t now = utils::TimeUtils::millis();
        if (now > endTime) return false;
        awaitWorker(endTime - now);
    }
}

void AssetManager::awaitWorker(int64_t millis) {
    std::optional<data::AsyncResult<void>> pending;
    {
        Guard l(lock_);
        // The top task is the one the next step works on. Its result is copied out so that it can
        // be waited for after the lock is released.
        if (tasks.size != 0) pending = tasks.peek()->pendingWork();
    }
    // Not under the lock: the worker pass takes it to add dependencies.
    if (pending && millis > 0)
        pending->waitFor(millis);
    else
        data::ThreadUtils::yield();
}

bool AssetManager::isFinished() {
    Guard l(lock_);
    return loadQueue.size == 0 && tasks.size == 0;
}

void AssetManager::finishLoading() {
    log.load()->debug(u"Waiting for loading to complete...");
    while (!update()) awaitWorker(WORKER_WAIT_MILLIS);
    log.load()->debug(u"Loading complete.");
}

Ref<Object> AssetManager::finishLoadingAsset(const AssetDescriptor& assetDesc) {
    return finishLoadingAsset(assetDesc.fileName);
}

// Loads only until this asset is there; requests behind it stay queued. The lookup and update()
// share one hold of the lock, which ends before the wait so that the worker can inject
// dependencies.
Ref<Object> AssetManager::finishLoadingAsset(const String& fileName) {
    log.load()->debug(u"Waiting for asset to be loaded: " + fileName);
    while (true) {
        {
            Guard l(lock_);
            if (const Class* type = assetTypes.get(fileName)) {
                if (TypeMap* map = assets.find(*type)) {
                    if (auto assetContainer = map->get(fileName)) {
                        log.load()->debug(u"Asset loaded: " + fileName);
                        return assetContainer->object;
                    }
                }
            }
            // Nothing left to load and still missing: it will never come.
            if (update() && !assetTypes.containsKey(fileName)) throw RuvRuntimeException(notLoaded(fileName));
        }
        awaitWorker(WORKER_WAIT_MILLIS);
    }
}

// Called by the worker or, for synchronous loaders, by the driving thread. The injected set skips
// names already handled, whatever their type, so a parent gains one reference to a dependency
// however often it is listed.
void AssetManager::injectDependencies(const String& parentAssetFilename, Dependencies& dependendAssetDescs) {
    Guard l(lock_);
    for (int32_t i = 0; i < dependendAssetDescs.size; i++) {
        Ref<AssetDescriptor> desc = dependendAssetDescs.get(i);
        if (injected.contains(desc->fileName)) continue;
        injected.add(desc->fileName);
        injectDependency(parentAssetFilename, desc);
    }
    injected.clear(32);
}

void AssetManager::injectDependency(const String& parentAssetFilename, const Ref<AssetDescriptor>& dependendAssetDesc) {
    Guard l(lock_);
    Ref<utils::Array<String>> dependencies = assetDependencies.get(parentAssetFilename);
    if (!dependencies) {
        dependencies = make<utils::Array<String>>();
        assetDependencies.put(parentAssetFilename, dependencies);
    }
    // Recorded before the dependency is loaded, so that a parent that fails or is cancelled can
    // still give back what did load.
    dependencies->add(dependendAssetDesc->fileName);

    if (isLoaded(dependendAssetDesc->fileName)) {
        log.load()->debug(u"Dependency already loaded: " + dependendAssetDesc->toString());
        container(dependendAssetDesc->fileName)->refCount++;
        // The dependency's own dependencies gain a reference as well, because unloading the parent
        // later will take one from them too.
        incrementRefCountedDependencies(dependendAssetDesc->fileName);
    } else {
        log.load()->info(u"Loading dependency: " + dependendAssetDesc->toString());
        // Added on top of the parent. For dependencies [a, b] the task of b is on top and is
        // loaded first.
        addTask(dependendAssetDesc);
    }
}

// Takes the oldest request. An asset already loaded only gains a reference, as do its
// dependencies, and counts as done at once.
void AssetManager::nextTask() {
    Ref<AssetDescriptor> assetDesc = loadQueue.removeIndex(0);
    if (isLoaded(assetDesc->fileName)) {
        log.load()->debug(u"Already loaded: " + assetDesc->toString());
        container(assetDesc->fileName)->refCount++;
        incrementRefCountedDependencies(assetDesc->fileName);
        if (assetDesc->params && assetDesc->params->loadedCallback)
            assetDesc->params->loadedCallback->finishedLoading(*this, assetDesc->fileName, assetDesc->type);
        loaded++;
    } else {
        log.load()->info(u"Loading: " + assetDesc->toString());
        addTask(assetDesc);
    }
}

void AssetManager::addTask(const Ref<AssetDescriptor>& assetDesc) {
    Ref<AssetLoader> loader = getLoader(assetDesc->type, assetDesc->fileName);
    if (!loader) throw RuvRuntimeException(u"No loader for type: " + assetDesc->type.getSimpleName());
    tasks.add(make<AssetLoadingTask>(*this, assetDesc, loader, executor));
    // Counts the tasks started for the current request, dependencies included; getProgress()
    // divides by it.
    peakTasks++;
}

// Steps the top task and returns true once that task has left the stack, loaded or cancelled. A
// cancelled task is not stepped again.
bool AssetManager::updateTask() {
    Ref<AssetLoadingTask> task = tasks.peek();
    bool complete = true;
    try {
        complete = task->cancel || task->update();
    } catch (const RuntimeError& ex) {
        task->cancel = true;
        taskFailed(*task->assetDesc, ex);
    }
    if (!complete) return false;

    // Only the bottom task is a request from the queue, so only its end raises loaded.
    // Dependencies show in the progress through peakTasks.
    if (tasks.size == 1) {
        loaded++;
        peakTasks = 0;
    }
    // The local Ref keeps the task and its descriptor alive after the pop.
    tasks.pop();

    if (task->cancel) {
        releaseDependencies(*task);
        return true;
    }

    const AssetDescriptor& desc = *task->assetDesc;
    addAsset(desc.fileName, desc.type, task->getAsset());
    // Told after addAsset(), so get() finds the asset from inside the callback. The lock is held
    // meanwhile.
    if (desc.params && desc.params->loadedCallback)
        desc.params->loadedCallback->finishedLoading(*this, desc.fileName, desc.type);

    const int64_t endTime = utils::TimeUtils::nanoTime();
    log.load()->debug(u"Loaded: " + num::toString(static_cast<float>(endTime - task->startTime) / 1000000.0f) +
                      u"ms " + desc.toString());
    return true;
}

// Walks the whole tree below the parent. A dependency reached by two paths gains two references,
// just as unload() takes one away for each path.
void AssetManager::incrementRefCountedDependencies(const String& parent) {
    Ref<utils::Array<String>> dependencies = assetDependencies.get(parent);
    if (!dependencies) return;
    for (int32_t i = 0; i < dependencies->size; i++) {
        String dependency = dependencies->get(i);
        container(dependency)->refCount++;
        incrementRefCountedDependencies(dependency);
    }
}

void AssetManager::handleTaskError(std::exception_ptr t) {
    log.load()->error(u"Error loading asset.", t);
    // The stack is already empty if the request had no loader, or if a callback threw after the
    // last task was popped. There is no descriptor to report then, so the error goes to the caller
    // and not to the listener.
    if (tasks.size == 0) throw RuvRuntimeException(t);

    // The failed task and the rest of the stack are dropped; a worker pass still running
    // for one of them must not push dependencies for it.
    for (int32_t i = 0; i < tasks.size; i++) tasks.get(i)->cancel = true;
    // Taken before the stack is emptied: the listener is told about the top task's asset, which
    // may be a dependency and not the request itself.
    Ref<AssetDescriptor> assetDesc = tasks.peek()->assetDesc;
    // Top down, each releases the dependencies it had loaded: nothing stays referenced
    // for an asset that never came.
    while (tasks.size > 0) releaseDependencies(*tasks.pop());

    if (listener) {
        listener->error(*assetDesc, t);
    } else {
        throw RuvRuntimeException(t);
    }
}

void AssetManager::releaseDependencies(const AssetLoadingTask& task) {
    const String& fileName = task.assetDesc->fileName;
    // The name is not loaded while its task exists: what is recorded is the task's.
    if (isLoaded(fileName)) return;
    Ref<utils::Array<String>> dependencies = assetDependencies.get(fileName);
    if (!dependencies) return;
    // Only dependencies that were loaded are given back. With [a, b], where b was loaded and a
    // then failed, b is unloaded and a is skipped.
    assetDependencies.remove(fileName);
    for (int32_t i = 0; i < dependencies->size; i++) {
        String dependency = dependencies->get(i);
        if (isLoaded(dependency)) unload(dependency);
    }
}

// Both maps are filled together: lookups by name read the type from assetTypes and then the
// container from that type's map.
void AssetManager::addAsset(const String& fileName, const Class& type, const Ref<Object>& asset) {
    TypeMap& typeToAssets = assets.obtain(type);
    assetTypes.put(fileName, &type);
    typeToAssets.put(fileName, make<RefCountedContainer>(asset));
}

// Rethrows the exception being handled, so it may be called only from within a catch block, as
// updateTask() does.
void AssetManager::taskFailed(const AssetDescriptor&, const RuntimeError&) { throw; }

void AssetManager::setLoader(const Class* type, const Ref<AssetLoader>& loader) { setLoader(type, String(), loader); }

void AssetManager::setLoader(const Class* type, const String& suffix, const Ref<AssetLoader>& loader) {
    Guard l(lock_);
    if (!type) throw ArgumentError(u"type cannot be null.");
    if (!loader) throw ArgumentError(u"loader cannot be null.");
    log.load()->debug(u"Loader set: " + type->getSimpleName() + u" -> " + loader->getClass().getSimpleName());
    // A null suffix is stored as "", which ends any name and so serves as the fallback.
    // Registering the same type and suffix again replaces the loader.
    loaders.obtain(*type).put(suffix.isNull() ? String(u"") : suffix, loader);
}

int32_t AssetManager::getLoadedAssets() {
    Guard l(lock_);
    return assetTypes.size;
}

// Dependencies being loaded count too, so the number can rise while one request is worked on.
int32_t AssetManager::getQueuedAssets() {
    Guard l(lock_);
    return loadQueue.size + tasks.size;
}

// Finished requests plus the finished share of the current one, over all requests. With toLoad 2,
// loaded 0, peakTasks 3 and one task left, it is (2 / 3) / 2, about 0.33. With nothing requested
// it is 1.
float AssetManager::getProgress() {
    Guard l(lock_);
    if (toLoad == 0) return 1;
    float fractionalLoaded = static_cast<float>(loaded);
    if (peakTasks > 0)
        fractionalLoaded += static_cast<float>(peakTasks - tasks.size) / static_cast<float>(peakTasks);
    return std::min(1.0f, fractionalLoaded / static_cast<float>(toLoad));
}

void AssetManager::setErrorListener(const Ref<AssetErrorListener>& l) {
    Guard g(lock_);
    listener = l;
}

// The executor goes last, because clear() finishes tasks that may still need the worker.
void AssetManager::dispose() {
    log.load()->debug(u"Disposing.");
    clear();
    executor->dispose();
}

// Drops the queue but completes the tasks already begun, then unloads everything, parents before
// their dependencies.
void AssetManager::clear() {
    {
        Guard l(lock_);
        loadQueue.clear();
    }
    // Unlocked: the worker may need the lock to end its pass.
    finishLoading();

    Guard l(lock_);
    utils::ObjectIntMap<String> dependencyCount;
    // Each round counts how many loaded assets name an asset as a dependency and unloads those
    // named by none. With A needing B, only A is unloaded directly, and that takes a reference
    // from B. Assets with references left wait for another round.
    while (assetTypes.size > 0) {
        dependencyCount.clear(51);
        // A copy of the names, because unload() removes entries from assetTypes during the round.
        utils::Array<String> names = assetTypes.keys()->toArray();
        for (int32_t i = 0; i < names.size; i++) {
            Ref<utils::Array<String>> dependencies = assetDependencies.get(names.get(i));
            if (!dependencies) continue;
            for (int32_t j = 0; j < dependencies->size; j++) dependencyCount.getAndIncrement(dependencies->get(j), 0, 1);
        }
        for (int32_t i = 0; i < names.size; i++)
            if (dependencyCount.get(names.get(i), 0) == 0) unload(names.get(i));
    }

    assets.entries.clear();
    assetTypes.clear(51);
    assetDependencies.clear(51);
    loaded = 0;
    toLoad = 0;
    peakTasks = 0;
    loadQueue.clear();
    tasks.clear();
}

data::Logger& AssetManager::getLogger() { return *log.load(); }

// Only the address is kept, so the logger must outlive its use by this manager.
void AssetManager::setLogger(data::Logger& logger) { log.store(&logger); }

int32_t AssetManager::getReferenceCount(const String& fileName) {
    Guard l(lock_);
    return container(fileName)->refCount;
}

// Sets this asset's count alone; its dependencies keep theirs. Throws if the asset is not loaded.
void AssetManager::setReferenceCount(const String& fileName, int32_t refCount) {
    Guard l(lock_);
    container(fileName)->refCount = refCount;
}

// One line for each loaded asset, such as "a.fnt, BitmapFont, refs: 1, deps: [a.png,]"; a comma
// follows the last dependency too. The deps part is left out when none were recorded.
String AssetManager::getDiagnostics() {
    Guard l(lock_);
    std::u16string text;
    for (auto entry : assetTypes) {
        const String& fileName = entry.key;
        const Class& type = *entry.value;
        if (!text.empty()) text += u'\n';
        text += fileName.view();
        text += u", ";
        text += type.getSimpleName().view();
        text += u", refs: ";
        text += num::toString(assets.obtain(type).get(fileName)->refCount).view();
        Ref<utils::Array<String>> dependencies = assetDependencies.get(fileName);
        if (dependencies) {
            text += u", deps: [";
            for (int32_t i = 0; i < dependencies->size; i++) {
                text += dependencies->get(i).view();
                text += u',';
            }
            text += u']';
        }
    }
    return String(text);
}

utils::Array<String> AssetManager::getAssetNames() {
    Guard l(lock_);
    return assetTypes.keys()->toArray();
}

// Hands out the manager's own list, not a copy, so changing it changes what unload() releases.
// Null when no dependencies were recorded.
Ref<utils::Array<String>> AssetManager::getDependencies(const String& fileName) {
    Guard l(lock_);
    return assetDependencies.get(fileName);
}

const Class* AssetManager::getAssetType(const String& fileName) {
    Guard l(lock_);
    return assetTypes.get(fileName);
}

// Never returns null: a name that is not loaded throws. It takes no lock itself, so callers hold
// lock_ while they use the pointer, which is good only as long as the asset stays in its map.
AssetManager::RefCountedContainer* AssetManager::container(const String& fileName) {
    const Class* type = assetTypes.get(fileName);
    TypeMap* map = type ? assets.find(*type) : nullptr;
    RefCountedContainer* found = map ? map->get(fileName).get() : nullptr;
    if (!found) throw RuvRuntimeException(notLoaded(fileName));
    return found;
}

}  // namespace ruv::assets
