// The asset manager's worker: asynchronous passes and their dependency pushes run on
// the thread named "AssetManager" while the main thread updates and other threads ask.

#include "engine/assets/AssetManager.h"
#include "engine/utils/lang/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace ruv::assets::test_asset_manager_mt {
namespace {

using backend::FileHandle;

class Item : public Object, public backend::Disposable {
public:
    void dispose() override { disposed = true; }
    std::atomic<bool> disposed{false};
};

class NoFiles : public FileHandleResolver {
public:
    Ref<FileHandle> resolve(const String& fileName) override { return make<FileHandle>(u"/nowhere/" + fileName); }
};

// Names "p<i>" depend on "d<i>" and "shared"; the worker does the dependency query and
// the asynchronous part, and records the thread's name.
class WorkerLoader : public AsynchronousAssetLoader {
public:
    WorkerLoader() : AsynchronousAssetLoader(make<NoFiles>()) {}
    Ref<Dependencies> getDependencies(const String& name, const Ref<FileHandle>&, AssetLoaderParameters*) override {
        note();
        if (!name.startsWith(u"p")) return nullptr;
        auto deps = make<Dependencies>();
        deps->add(make<AssetDescriptor>(u"d" + name.substring(1), Class::of<Item>()));
        deps->add(make<AssetDescriptor>(String(u"shared"), Class::of<Item>()));
        return deps;
    }
    void loadAsync(AssetManager&, const String& name, const Ref<FileHandle>&, AssetLoaderParameters*) override {
        note();
        if (name == String(u"fail")) throw ArgumentError(u"cannot");
    }
    Ref<Object> loadSync(AssetManager&, const String&, const Ref<FileHandle>&, AssetLoaderParameters*) override {
        return make<Item>();
    }
    void note() {
        Thread* t = Thread::current();
        std::lock_guard<std::mutex> l(lock);
        names.insert(t ? t->getName().toUtf8() : std::string("(not a ruv thread)"));
        if (std::this_thread::get_id() == mainThread) onMain = true;
    }
    std::mutex lock;
    std::set<std::string> names;
    std::thread::id mainThread = std::this_thread::get_id();
    bool onMain = false;
};

TEST(AssetManagerWorker, LoadsWhileTheMainThreadUpdatesAndOthersAsk) {
    auto manager = make<AssetManager>(make<NoFiles>(), false);
    auto loader = make<WorkerLoader>();
    manager->setLoader<Item>(loader);
    constexpr int kParents = 40;
    for (int i = 0; i < kParents; i++) manager->load<Item>(u"p" + num::toString(i));

    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done) {
            manager->isLoaded(u"shared");
            manager->getProgress();
            manager->getDiagnostics();
            manager->contains(u"p3");
        }
    });
    while (!manager->update()) std::this_thread::yield();
    done = true;
    reader.join();

    EXPECT_EQ(loader->names, std::set<std::string>{"AssetManager"});
    EXPECT_FALSE(loader->onMain);
    EXPECT_EQ(manager->getLoadedAssets(), 2 * kParents + 1);
    EXPECT_EQ(manager->getReferenceCount(u"shared"), kParents);
    EXPECT_EQ(manager->getProgress(), 1.0f);

    auto shared = manager->get<Item>(u"shared");
    manager->clear();
    EXPECT_TRUE(shared->disposed);
    manager->dispose();
}

TEST(AssetManagerWorker, FailuresAndCancelsWhilePassesRun) {
    auto manager = make<AssetManager>(make<NoFiles>(), false);
    manager->setLoader<Item>(make<WorkerLoader>());
    for (int round = 0; round < 20; round++) {
        manager->load<Item>(u"p1");
        manager->load<Item>(u"fail");
        manager->load<Item>(u"p2");
        manager->update();
        manager->unload(u"p1");  // the bottom task, its worker pass maybe running
        int errors = 0;
        while (true) {
            try {
                if (manager->update()) break;
            } catch (const RuvRuntimeException&) {
                errors++;
            }
            std::this_thread::yield();
        }
        EXPECT_EQ(errors, 1);
        EXPECT_FALSE(manager->isLoaded(u"p1"));
        EXPECT_TRUE(manager->isLoaded(u"p2"));
        manager->clear();
    }
    manager->dispose();
}

// Worker passes that wait for a gate, so the main thread's waits meet a slow worker.
class GatedLoader : public WorkerLoader {
public:
    Ref<Dependencies> getDependencies(const String& name, const Ref<FileHandle>& file,
                                      AssetLoaderParameters* params) override {
        pass();
        return WorkerLoader::getDependencies(name, file, params);
    }
    void loadAsync(AssetManager& manager, const String& name, const Ref<FileHandle>& file,
                   AssetLoaderParameters* params) override {
        pass();
        WorkerLoader::loadAsync(manager, name, file, params);
    }
    void setOpen(bool value) {
        std::lock_guard<std::mutex> l(gateLock);
        open = value;
        gateChanged.notify_all();
    }
    int waiting() {
        std::lock_guard<std::mutex> l(gateLock);
        return shutPasses;
    }
    // True once n passes have met the shut gate (at most 10 s: a loaded machine may start
    // the worker late).
    bool awaitShut(int n) {
        std::unique_lock<std::mutex> l(gateLock);
        return gateChanged.wait_for(l, std::chrono::seconds(10), [&] { return shutPasses >= n; });
    }

private:
    void pass() {
        std::unique_lock<std::mutex> l(gateLock);
        if (!open) {
            shutPasses++;
            gateChanged.notify_all();
        }
        gateChanged.wait_for(l, std::chrono::seconds(10), [&] { return open; });
    }
    std::mutex gateLock;
    std::condition_variable gateChanged;
    bool open = false;
    int shutPasses = 0;
};

// The polls wait on the worker instead of spinning: a bounded update gives up at its
// limit while the worker is held, and the finishing calls return once it goes on.
TEST(AssetManagerWorker, WaitsForASlowWorkerEndWithItOrWithTheLimit) {
    auto manager = make<AssetManager>(make<NoFiles>(), false);
    auto loader = make<GatedLoader>();
    manager->setLoader<Item>(loader);
    // Opens the gate a little after the nth held pass, while the main thread waits.
    auto openAfter = [&](int n) {
        return std::thread([&loader, n] {
            if (loader->awaitShut(n)) Thread::sleepMillis(20);
            loader->setOpen(true);
        });
    };

    manager->load<Item>(u"p1");
    EXPECT_FALSE(manager->update(30));  // the dependency pass is held, or not yet begun
    ASSERT_TRUE(loader->awaitShut(1));
    EXPECT_FALSE(manager->update(30));
    EXPECT_FALSE(manager->isLoaded(u"p1"));
    std::thread opener = openAfter(1);
    manager->finishLoading();
    opener.join();
    for (const char16_t* name : {u"p1", u"d1", u"shared"}) EXPECT_TRUE(manager->isLoaded(name)) << String(name).toUtf8();

    loader->setOpen(false);
    manager->load<Item>(u"q");  // no dependencies: one worker pass, held at its query
    EXPECT_FALSE(manager->update(30));
    opener = openAfter(2);
    EXPECT_NE(manager->finishLoadingAsset(u"q"), nullptr);
    opener.join();
    EXPECT_EQ(loader->waiting(), 2);
    EXPECT_TRUE(manager->update(0));
    manager->dispose();
}

TEST(AssetManagerWorker, DisposeWhileLoadingEndsTheWorker) {
    for (int round = 0; round < 10; round++) {
        auto manager = make<AssetManager>(make<NoFiles>(), false);
        manager->setLoader<Item>(make<WorkerLoader>());
        for (int i = 0; i < 5; i++) manager->load<Item>(u"p" + num::toString(i));
        manager->update();
        manager->update();
        manager->dispose();
        EXPECT_EQ(manager->getLoadedAssets(), 0);
    }
}

}  // namespace
}  // namespace ruv::assets::test_asset_manager_mt
