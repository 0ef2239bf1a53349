// The asset manager: queue, dependencies, reference counts, failures, loader choice.
// The default loaders on real files are tested in test_asset_loaders.cpp.

#include "engine/assets/AssetManager.h"
#include "tests/assets/AssetTestSupport.h"
#include "engine/assets/BitmapFontLoader.h"
#include "engine/assets/HandOverLoaders.h"
#include "engine/assets/ParticleEffectLoader.h"
#include "engine/assets/PolygonRegionLoader.h"
#include "engine/assets/TextureAtlasLoader.h"
#include "engine/assets/TextureLoader.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/BitmapFont.h"
#include "engine/g2d/ParticleEffect.h"
#include "engine/g2d/PolygonRegion.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace ruv::assets::test_asset_manager {
namespace {

using test::RootResolver;
using test::causeChain;
using test::messageOf;

using backend::FileHandle;
using graphics::Texture;
using graphics::TextureFilter;
using graphics::TextureWrap;

// What the fake loaders record, in order.
std::vector<std::string> journal;

// Stands in for an asset. It counts its disposals instead of ignoring repeats, so a double dispose
// shows as 2, and it writes each one to the journal, where the order can be checked.
class Thing : public Object, public backend::Disposable {
public:
    explicit Thing(String name) : name(std::move(name)) {}
    void dispose() override {
        disposed++;
        journal.push_back("dispose " + name.toUtf8());
    }
    String name;
    int disposed = 0;
};
// A second asset type, for type conflicts and for loaders registered apart from those of Thing.
class Other : public Object {};

// Loads a Thing per name; dependencies come from a table; a name in `failing` raises.
struct Script {
    // Asset name to the names it depends on, in the order in which the loader will list them.
    std::map<std::string, std::vector<std::string>> deps;
    std::vector<std::string> failing;
    std::vector<std::string> empties;  // loaded as none
    static bool listed(const std::vector<std::string>& names, const String& name) {
        for (auto& f : names)
            if (f == name.toUtf8()) return true;
        return false;
    }
    bool fails(const String& name) const { return listed(failing, name); }
    bool empty(const String& name) const { return listed(empties, name); }
    // Gives null, not an empty list, for a name without an entry. Each call makes new descriptors,
    // and they ask for a Thing whatever type the parent has.
    Ref<Dependencies> dependencies(const String& name) const {
        auto it = deps.find(name.toUtf8());
        if (it == deps.end()) return nullptr;
        auto list = make<Dependencies>();
        for (auto& d : it->second) list->add(make<AssetDescriptor>(String(d), Class::of<Thing>()));
        return list;
    }
};

// Holds the script by reference, so a test can fill in dependencies and failures after the loader
// is registered; the script has to outlive the loader. The resolver points to a folder that is not
// read, as a Thing is made from its name alone.
class SyncThingLoader : public SynchronousAssetLoader {
public:
    SyncThingLoader(Script& script) : SynchronousAssetLoader(make<RootResolver>(u"/nowhere")), script(script) {}
    Ref<Dependencies> getDependencies(const String& name, const Ref<FileHandle>&, AssetLoaderParameters*) override {
        return script.dependencies(name);
    }
    // The journal entry comes before the failure check, so a failed load leaves a "load" line too.
    // Fetching the dependencies raises if one of them is not loaded, which is how a parent fails
    // when its dependency was cancelled.
    Ref<Object> load(AssetManager& manager, const String& name, const Ref<FileHandle>&,
                     AssetLoaderParameters*) override {
        journal.push_back("load " + name.toUtf8());
        if (script.fails(name)) throw ArgumentError(u"bad thing " + name);
        if (script.empty(name)) return nullptr;
        // As real loaders do: the dependencies come from the manager.
        if (Ref<Dependencies> deps = script.dependencies(name))
            for (int32_t i = 0; i < deps->size; i++) manager.get(deps->get(i)->fileName, Class::of<Thing>());
        return make<Thing>(name);
    }
    Script& script;
};

// The same script in two parts: loadAsync can fail on the worker, while loadSync makes the Thing
// on the thread that updates the manager.
class AsyncThingLoader : public AsynchronousAssetLoader {
public:
    AsyncThingLoader(Script& script) : AsynchronousAssetLoader(make<RootResolver>(u"/nowhere")), script(script) {}
    Ref<Dependencies> getDependencies(const String& name, const Ref<FileHandle>&, AssetLoaderParameters*) override {
        return script.dependencies(name);
    }
    void loadAsync(AssetManager&, const String& name, const Ref<FileHandle>&, AssetLoaderParameters*) override {
        // The journal has no lock, so the worker part leaves it alone and notes just its thread,
        // which the test reads after loading has finished.
        workerThread = std::this_thread::get_id();
        if (script.fails(name)) throw ArgumentError(u"bad thing " + name);
    }
    Ref<Object> loadSync(AssetManager&, const String& name, const Ref<FileHandle>&, AssetLoaderParameters*) override {
        journal.push_back("load " + name.toUtf8());
        return make<Thing>(name);
    }
    Script& script;
    std::thread::id workerThread;
};

class ThingManager : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is shared by the whole file, and the previous test's TearDown may have added
        // disposals to it.
        journal.clear();
        // The false leaves out the default loaders, so a type has a loader only if the test
        // registers one.
        manager = make<AssetManager>(make<RootResolver>(u"/nowhere"), false);
        manager->setLoader<Thing>(make<SyncThingLoader>(script));
    }
    void TearDown() override { manager->dispose(); }
    int refs(const char* name) { return manager->getReferenceCount(String(name)); }
    Ref<Thing> thing(const char* name) { return manager->get<Thing>(String(name)); }

    // Declared before the manager so that it is destroyed after it: the loaders the manager holds
    // refer to this object.
    Script script;
    Ref<AssetManager> manager;
};

TEST_F(ThingManager, EmptyManagerIsDoneAndFullyProgressed) {
    // With nothing queued, update reports that it is done and progress is 1, not a division of
    // zero by zero.
    EXPECT_TRUE(manager->update());
    EXPECT_EQ(manager->getProgress(), 1.0f);
    EXPECT_TRUE(manager->isFinished());
    EXPECT_EQ(manager->getDiagnostics().toUtf8(), "");
    EXPECT_EQ(manager->getLogger().getLevel(), data::Logger::NONE);  // silent until asked
}

TEST_F(ThingManager, QueueLoadsInOrderAndCountsEveryLoad) {
    manager->load<Thing>(u"a");
    manager->load<Thing>(u"b");
    manager->load<Thing>(u"a");
    // The repeated name is queued as an entry of its own, so the total for the progress is 3 and
    // one finished entry makes 1/3.
    EXPECT_EQ(manager->getQueuedAssets(), 3);
    EXPECT_EQ(manager->getProgress(), 0.0f);
    EXPECT_FALSE(manager->update());  // a
    EXPECT_FLOAT_EQ(manager->getProgress(), 1.0f / 3);
    EXPECT_FALSE(manager->update());  // b; one step moves one task
    EXPECT_TRUE(manager->update());   // the second a is one more reference
    EXPECT_EQ(journal, (std::vector<std::string>{"load a", "load b"}));
    EXPECT_EQ(refs("a"), 2);
    EXPECT_EQ(refs("b"), 1);
    // Counts assets, not references: a with 2 and b with 1 are two loaded assets.
    EXPECT_EQ(manager->getLoadedAssets(), 2);
    EXPECT_EQ(manager->getProgress(), 1.0f);
    EXPECT_EQ(manager->get(u"a").get(), thing("a").get());
    // Types are compared by address, as there is one Class object for a type.
    EXPECT_EQ(manager->getAssetType(u"a"), &Class::of<Thing>());
}

TEST_F(ThingManager, UnloadDecrementsThenDisposes) {
    manager->load<Thing>(u"a");
    manager->load<Thing>(u"a");
    manager->finishLoading();
    // Kept so that the disposal count can be read after the manager has dropped the asset.
    Ref<Thing> a = thing("a");
    manager->unload(u"a");
    EXPECT_EQ(a->disposed, 0);
    EXPECT_EQ(refs("a"), 1);
    manager->unload(u"a");
    EXPECT_EQ(a->disposed, 1);
    EXPECT_FALSE(manager->isLoaded(u"a"));
    EXPECT_EQ(messageOf([&] { manager->unload(u"a"); }), "Asset not loaded: a");
    EXPECT_EQ(messageOf([&] { manager->get(u"a"); }), "Asset not loaded: a");
    EXPECT_EQ(messageOf([&] { manager->getReferenceCount(u"a"); }), "Asset not loaded: a");
    // With false as the second argument a missing asset gives null instead of raising.
    EXPECT_EQ(manager->get(u"a", false), nullptr);
}

TEST_F(ThingManager, DependenciesLoadFirstLastListedFirstAndShareCounts) {
    script.deps["p"] = {"x", "y"};
    script.deps["q"] = {"y"};
    manager->load<Thing>(u"p");
    manager->load<Thing>(u"q");
    manager->finishLoading();
    // p puts x and then y on the task stack, so y, being on top, loads first, then x, then p. For
    // q, y is already there and gains a reference without a second load.
    EXPECT_EQ(journal, (std::vector<std::string>{"load y", "load x", "load p", "load q"}));
    EXPECT_EQ(refs("y"), 2);
    EXPECT_EQ(refs("x"), 1);

    // x drops from 1 to 0 and goes; y drops from 2 to 1 because q still needs it.
    manager->unload(u"p");
    EXPECT_FALSE(manager->isLoaded(u"x"));
    EXPECT_EQ(refs("y"), 1);
    // q is already loaded, so its count goes from 1 to 2, and the count of y follows from 1 to 2.
    // Unloading takes references from dependencies in the same way, so the two have to match.
    manager->load<Thing>(u"q");  // one more reference reaches its dependency too
    manager->finishLoading();
    EXPECT_EQ(refs("q"), 2);
    EXPECT_EQ(refs("y"), 2);
}

TEST_F(ThingManager, DuplicateDependenciesCountOnce) {
    script.deps["p"] = {"x", "x", "y", "x"};
    manager->load<Thing>(u"p");
    manager->finishLoading();
    // Four listed dependencies shrink to x and y. Counting x three times would keep it loaded
    // after p had been unloaded.
    EXPECT_EQ(refs("x"), 1);
    EXPECT_EQ(manager->getDependencies(u"p")->size, 2);
}

TEST(RemoveDuplicates, KeepsFirstOfEachNameAndTypeInOrder) {
    // The false makes an unordered array, in which a removal may fill the gap with the last entry.
    // The order has to survive even so, and the flag must be unchanged afterwards.
    auto list = make<Dependencies>(false, 8);
    auto add = [&](const char* name, const Class& type) { list->add(make<AssetDescriptor>(String(name), type)); };
    add("a", Class::of<Thing>());
    add("b", Class::of<Thing>());
    add("a", Class::of<Other>());
    add("a", Class::of<Thing>());
    add("c", Class::of<Thing>());
    add("b", Class::of<Thing>());
    AssetLoadingTask::removeDuplicates(*list);
    std::vector<std::string> got;
    for (int32_t i = 0; i < list->size; i++)
        got.push_back(list->get(i)->fileName.toUtf8() + ":" + list->get(i)->type.getSimpleName().toUtf8());
    // Of the six entries the fourth (a, Thing) and the sixth (b, Thing) repeat earlier ones and
    // go. The third stays, since the same name with another type is a different asset.
    EXPECT_EQ(got, (std::vector<std::string>{"a:Thing", "b:Thing", "a:Other", "c:Thing"}));
    EXPECT_FALSE(list->ordered);
}

TEST_F(ThingManager, DiagnosticsListDependenciesWithTrailingCommas) {
    script.deps["p"] = {"x", "y"};
    manager->load<Thing>(u"p");
    manager->finishLoading();
    std::string text = manager->getDiagnostics().toUtf8();
    // Map order: compare the set of lines.
    std::vector<std::string> lines;
    for (auto& l : String(text).split(u'\n')) lines.push_back(l.toUtf8());
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"p, Thing, refs: 1, deps: [x,y,]", "x, Thing, refs: 1",
                                                "y, Thing, refs: 1"}));
    // Line breaks stand between the entries, so the text does not end with one.
    EXPECT_NE(text.back(), '\n');
}

TEST_F(ThingManager, LoadRefusesMissingLoadersAndTypeConflicts) {
    EXPECT_EQ(messageOf([&] { manager->load<Other>(u"o"); }), "No loader for type: Other");
    // A refused load must leave nothing in the queue, or the next update would meet an entry
    // without a loader.
    EXPECT_EQ(manager->getQueuedAssets(), 0);

    // A loader for one suffix does not serve other names: o.txt still finds none, as no general
    // loader for Other exists yet.
    manager->setLoader<Other>(u".other", make<SyncThingLoader>(script));
    EXPECT_EQ(messageOf([&] { manager->load<Other>(u"o.txt"); }), "No loader for type: Other");

    // With a general loader in place the calls below get past the loader check and reach the type
    // checks. The same conflict is then raised for an asset in the queue, for a loaded one and for
    // one that is a running task.
    manager->setLoader<Other>(make<SyncThingLoader>(script));
    manager->load<Thing>(u"a");
    EXPECT_EQ(messageOf([&] { manager->load<Other>(u"a"); }),
              "Asset with name 'a' already in preload queue, but has different type (expected: Other, found: Thing)");
    manager->finishLoading();
    EXPECT_EQ(messageOf([&] { manager->load<Other>(u"a"); }),
              "Asset with name 'a' already loaded, but has different type (expected: Other, found: Thing)");

    script.deps["p"] = {"x"};
    manager->load<Thing>(u"p");
    // One step moves p from the queue to the task list, where it waits for x; that is the third
    // place a name is looked for.
    manager->update();  // p is a task now
    EXPECT_EQ(messageOf([&] { manager->load<Other>(u"p"); }),
              "Asset with name 'p' already in task list, but has different type (expected: Other, found: Thing)");

    EXPECT_EQ(messageOf([&] { manager->setLoader(nullptr, make<SyncThingLoader>(script)); }), "type cannot be null.");
    EXPECT_THROW(manager->setLoader(&Class::of<Thing>(), nullptr), ArgumentError);
}

TEST_F(ThingManager, LoaderChoiceByLongestSuffix) {
    auto fallback = make<SyncThingLoader>(script);
    auto bin = make<SyncThingLoader>(script);
    auto gzBin = make<SyncThingLoader>(script);
    manager->setLoader<Other>(fallback);
    manager->setLoader<Other>(u".bin", bin);
    manager->setLoader<Other>(u".gz.bin", gzBin);
    const Class& other = Class::of<Other>();
    struct Case {
        // The name asked for and the very loader object expected. m.gz.bin ends with both suffixes
        // and the longer wins; bin has no dot, so it does not match .bin and takes the general
        // loader.
        const char16_t* name;
        AssetLoader* want;
    } cases[] = {{u"m.bin", bin.get()}, {u"m.gz.bin", gzBin.get()}, {u"m.obj", fallback.get()}, {u"bin", fallback.get()}};
    for (auto& c : cases) EXPECT_EQ(manager->getLoader(other, c.name).get(), c.want) << String(c.name).toUtf8();
    EXPECT_EQ(manager->getLoader(other).get(), fallback.get());
    // A type without a loader gives null here, whereas load raises for it.
    EXPECT_EQ(manager->getLoader(Class::of<Texture>()), nullptr);
}

TEST_F(ThingManager, UnloadFromQueueAndCancelOfTheBottomTask) {
    manager->load<Thing>(u"a");
    manager->load<Thing>(u"b");
    // b is still waiting, so its entry is taken out and b is not loaded at all.
    manager->unload(u"b");
    EXPECT_FALSE(manager->contains(u"b"));
    manager->finishLoading();
    EXPECT_EQ(manager->getProgress(), 1.0f);  // toLoad went down with the entry
    EXPECT_FALSE(manager->isLoaded(u"b"));

    // A queued entry of an asset already loaded tells its callback when taken out.
    int told = 0;
    auto params = make<AssetLoaderParameters>();
    params->loadedCallback = AssetLoaderParameters::LoadedCallback::of(
        [&](AssetManager&, const String& name, const Class& type) {
            EXPECT_EQ(name, String(u"a"));
            EXPECT_EQ(&type, &Class::of<Thing>());
            told++;
        });
    manager->load(u"a", Class::of<Thing>(), params);
    // The queued entry goes first and the reference of the loaded a is left alone, so its count
    // stays at 1 while the callback runs once.
    manager->unload(u"a");
    EXPECT_EQ(told, 1);
    EXPECT_EQ(refs("a"), 1);

    script.deps["p"] = {"x"};
    manager->load<Thing>(u"p");
    manager->update();  // p waits for x
    EXPECT_TRUE(manager->contains(u"p"));
    EXPECT_TRUE(manager->contains(u"x"));  // loading as p's dependency
    EXPECT_TRUE(manager->contains(u"x", Class::of<Thing>()));
    EXPECT_FALSE(manager->contains(u"x", Class::of<Other>()));
    // p is a running task, not a queue entry, so it is marked as cancelled and the next updates
    // clear it away.
    manager->unload(u"p");
    manager->finishLoading();
    EXPECT_FALSE(manager->isLoaded(u"p"));
    // x came only for p: it goes with the cancelled load.
    EXPECT_FALSE(manager->isLoaded(u"x"));
    // A dependency record left behind would make a later unload of p take references it does not
    // hold.
    EXPECT_EQ(manager->getDependencies(u"p"), nullptr);
    EXPECT_EQ(manager->getDiagnostics(), String(u"a, Thing, refs: 1"));
}

// An asset loading only as a dependency can be unloaded: its load is cancelled, and the
// parent that needed it fails through the error path, releasing what it had loaded.
TEST_F(ThingManager, UnloadOfADependencyBeingLoadedCancelsIt) {
    script.deps["p"] = {"y", "x"};
    manager->load<Thing>(u"p");
    manager->update();  // p pushes y, then x on top
    // x is on top because it is listed last. Once it is cancelled, y still loads; then p asks the
    // manager for x and fails.
    manager->unload(u"x");
    EXPECT_THROW(manager->unload(u"x"), RuvRuntimeException);  // already cancelled: not loaded
    std::vector<std::string> chain;
    try {
        manager->finishLoading();
        ADD_FAILURE() << "no failure";
    } catch (const RuvRuntimeException&) {
        chain = causeChain(std::current_exception());
    }
    ASSERT_FALSE(chain.empty());
    // The last entry is the innermost cause: the error from the manager's get, called inside p's
    // loader.
    EXPECT_EQ(chain.back(), "Asset not loaded: x");
    EXPECT_FALSE(manager->isLoaded(u"p"));
    EXPECT_FALSE(manager->isLoaded(u"x"));
    // y had been loaded for p alone, so the failure has to give it back.
    EXPECT_FALSE(manager->isLoaded(u"y"));
    EXPECT_EQ(manager->getLoadedAssets(), 0);
}

TEST_F(ThingManager, FailingDependencyWithoutListenerRaisesAndTheQueueGoesOn) {
    // bad is listed last and so runs first; its failure drops p before x has had a turn.
    script.deps["p"] = {"x", "bad"};
    script.failing = {"bad"};
    manager->load<Thing>(u"p");
    manager->load<Thing>(u"q");
    std::vector<std::string> chain;
    try {
        manager->finishLoading();
        ADD_FAILURE() << "no failure";
    } catch (const RuvRuntimeException& e) {
        chain = causeChain(std::current_exception());
    }
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(chain.back(), "bad thing bad");
    EXPECT_FALSE(manager->isLoaded(u"p"));
    EXPECT_FALSE(manager->contains(u"p"));
    // The first call ended with the exception, but q was still queued, so calling again carries on
    // from there.
    manager->finishLoading();
    EXPECT_TRUE(manager->isLoaded(u"q"));
    EXPECT_FALSE(manager->isLoaded(u"x"));  // never reached: it would have loaded after bad
}

TEST_F(ThingManager, ListenerHearsTheInnermostFailure) {
    struct Listener : AssetErrorListener {
        std::vector<std::string> heard;
        void error(const AssetDescriptor& asset, std::exception_ptr) override { heard.push_back(asset.fileName.toUtf8()); }
    };
    auto listener = make<Listener>();
    // With a listener set, the failure goes to it and finishLoading returns normally, so one call
    // is enough to load q as well.
    manager->setErrorListener(listener);
    script.deps["p"] = {"bad"};
    script.failing = {"bad"};
    manager->load<Thing>(u"p");
    manager->load<Thing>(u"q");
    manager->finishLoading();
    // p is dropped together with bad but is not reported separately: the listener is told about
    // the asset that failed, not about those waiting for it.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"bad"}));
    EXPECT_TRUE(manager->isLoaded(u"q"));
}

TEST_F(ThingManager, FailedLoadUnloadsTheDependenciesItHadCollected) {
    script.deps["bad"] = {"x"};
    script.failing = {"bad"};
    manager->load<Thing>(u"x");
    manager->load<Thing>(u"bad");
    EXPECT_THROW(manager->finishLoading(), RuvRuntimeException);
    // x has 1 from its own load and gets a second from bad; the failure takes that one back,
    // leaving 1.
    EXPECT_EQ(refs("x"), 1);  // its own load stays
}

// A failure deep in a chain releases what every dropped task had loaded, already
// loaded shared dependencies included, and leaves no record behind.
TEST_F(ThingManager, AFailureReleasesTheLoadedDependenciesOfEveryDroppedTask) {
    // s already has 1 reference. q puts p and s on the stack, and s rises to 2. p then adds bad
    // and x: x loads, bad fails, and both p and q are dropped. x falls to 0 and s returns to 1.
    script.deps["q"] = {"p", "s"};
    script.deps["p"] = {"bad", "x"};
    script.failing = {"bad"};
    manager->load<Thing>(u"s");
    manager->finishLoading();
    manager->load<Thing>(u"q");
    EXPECT_THROW(manager->finishLoading(), RuvRuntimeException);
    // s: its own reference only; x (loaded for p) is gone and disposed.
    EXPECT_EQ(manager->getDiagnostics(), String(u"s, Thing, refs: 1"));
    EXPECT_EQ(manager->getDependencies(u"q"), nullptr);
    EXPECT_EQ(manager->getDependencies(u"p"), nullptr);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "dispose x"), journal.end());
}

TEST_F(ThingManager, ALoaderThatGivesNothingFailsTheLoad) {
    script.deps["p"] = {"x"};
    script.empties = {"p", "e"};
    for (const char* name : {"e", "p"}) {
        SCOPED_TRACE(name);
        manager->load<Thing>(String(name));
        std::string message = "(no failure)";
        // e fails early, while p first needs steps for x, so updates are repeated until something
        // is raised. The limit of 10 makes a failure that goes unnoticed end the test instead of
        // hanging it.
        for (int step = 0; step < 10 && message == "(no failure)"; step++) {
            try {
                manager->update();
            } catch (const RuvRuntimeException&) {
                message = causeChain(std::current_exception()).back();
            }
        }
        EXPECT_EQ(message, "Couldn't load asset: " + std::string(name) + " (the loader gave none)");
        EXPECT_TRUE(manager->isFinished());
        EXPECT_EQ(manager->getLoadedAssets(), 0);  // p's x released
    }
    // The asynchronous kind too.
    struct EmptyAsync : AsyncThingLoader {
        using AsyncThingLoader::AsyncThingLoader;
        Ref<Object> loadSync(AssetManager&, const String&, const Ref<FileHandle>&, AssetLoaderParameters*) override {
            return nullptr;
        }
    };
    // Registered for Other, so the Thing loader used above stays in place.
    manager->setLoader<Other>(make<EmptyAsync>(script));
    manager->load<Other>(u"o");
    std::vector<std::string> chain;
    try {
        manager->finishLoading();
    } catch (const RuvRuntimeException&) {
        chain = causeChain(std::current_exception());
    }
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(chain.back(), "Couldn't load asset: o (the loader gave none)");
}

// The 3D module's loaders register through installers every new manager with default
// loaders calls.
TEST(AssetManagerLaterLoaders, InstallersRegisterTheirLoadersOnNewManagers) {
    // Static so that the installers can count without capturing anything; it is set to 0 again in
    // case the test runs more than once in a process.
    static int calls = 0;
    calls = 0;
    AssetManager::setModelLoaders([](AssetManager& manager, const Ref<FileHandleResolver>& resolver) {
        calls++;
        EXPECT_TRUE(resolver);
        // The loader keeps a reference to its script and lives on after the installer returns, so
        // the script cannot be an ordinary local.
        static Script none;
        for (const char16_t* suffix : {u".g3dj", u".g3db", u".obj"})
            manager.setLoader(&Class::of<Thing>(), String(suffix), make<SyncThingLoader>(none));
    });
    AssetManager::setParticleEffect3DLoaders([](AssetManager& manager, const Ref<FileHandleResolver>&) {
        calls++;
        static Script none;
        manager.setLoader(&Class::of<Other>(), make<SyncThingLoader>(none));
    });
    auto withDefaults = make<AssetManager>(make<RootResolver>(u"/nowhere"));
    auto bare = make<AssetManager>(make<RootResolver>(u"/nowhere"), false);
    // The installers are shared by the whole process; left in place they would add these loaders
    // to every manager made later with the defaults.
    AssetManager::setModelLoaders(nullptr);
    AssetManager::setParticleEffect3DLoaders(nullptr);
    // Two installers ran for one manager. The bare one, made with false while they were still set,
    // called neither.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(withDefaults->getLoader(Class::of<Thing>(), u"ship.g3db"));
    EXPECT_FALSE(withDefaults->getLoader(Class::of<Thing>(), u"ship.png"));
    EXPECT_TRUE(withDefaults->getLoader(Class::of<Other>()));
    EXPECT_FALSE(bare->getLoader(Class::of<Thing>(), u"ship.g3db"));
    // Made after the installers were removed, so it has no loader for Other.
    EXPECT_FALSE(make<AssetManager>(make<RootResolver>(u"/nowhere"))->getLoader(Class::of<Other>()));
    withDefaults->dispose();
    bare->dispose();
}

TEST_F(ThingManager, ClearDisposesParentsBeforeDependencies) {
    script.deps["p"] = {"x"};
    script.deps["x"] = {"y"};
    manager->load<Thing>(u"p");
    manager->load<Thing>(u"p");
    manager->load<Thing>(u"y");
    manager->finishLoading();
    // Its own load gives y one reference, and each of the two loads of p reaches it through x,
    // which makes 3.
    EXPECT_EQ(refs("y"), 3);
    journal.clear();
    manager->clear();
    // An asset goes before those it depends on, so it may still use them while it is disposed.
    // Each is disposed once, whatever its count was.
    EXPECT_EQ(journal, (std::vector<std::string>{"dispose p", "dispose x", "dispose y"}));
    EXPECT_EQ(manager->getDiagnostics().toUtf8(), "");
    EXPECT_EQ(manager->getLoadedAssets(), 0);
    manager->load<Thing>(u"a");  // still usable
    manager->finishLoading();
    EXPECT_TRUE(manager->isLoaded(u"a"));
}

TEST_F(ThingManager, AssetLookupsAndTimeBudget) {
    manager->load<Thing>(u"a");
    manager->load<Thing>(u"b");
    // A budget of 0 may load anything from nothing to everything; the rule checked is that update
    // does not report completion while fewer than two assets are loaded.
    EXPECT_FALSE(manager->update(0) && manager->getLoadedAssets() < 2);
    EXPECT_TRUE(manager->update(1000));
    Ref<Thing> a = thing("a");
    EXPECT_TRUE(manager->containsAsset(*a));
    EXPECT_EQ(manager->getAssetFileName(*a), String(u"a"));
    Thing stranger(u"z");
    EXPECT_FALSE(manager->containsAsset(stranger));
    // The lookup is by object, not by the name inside it, and an unknown object gives a null
    // string instead of raising.
    EXPECT_TRUE(manager->getAssetFileName(stranger).isNull());
    utils::Array<Ref<Object>> all;
    EXPECT_EQ(manager->getAll(Class::of<Thing>(), all).size, 2);
    EXPECT_EQ(manager->getAssetNames().size, 2);
    EXPECT_EQ(manager->finishLoadingAsset(u"a").get(), a.get());
    manager->load<Thing>(u"c");
    // Loads until c is ready and returns it; for a, which was already loaded, the same call above
    // simply returned the object.
    Ref<Object> c = manager->finishLoadingAsset(u"c");
    EXPECT_EQ(c.get(), manager->get(u"c").get());
    // Never queued: the wait ends with an error instead of spinning forever.
    EXPECT_EQ(messageOf([&] { manager->finishLoadingAsset(u"never"); }), "Asset not loaded: never");
}

TEST_F(ThingManager, AsyncLoaderRunsItsFirstPartOnTheWorker) {
    Script asyncScript;
    asyncScript.deps["ap"] = {"x"};
    asyncScript.failing = {"afail.a"};
    auto loader = make<AsyncThingLoader>(asyncScript);
    // Names ending in .a take the asynchronous loader, while the rest still go to the fixture's
    // synchronous one.
    manager->setLoader<Thing>(u".a", loader);
    manager->load<Thing>(u"one.a");
    manager->finishLoading();
    // An id made without a thread equals no running thread, so this shows that loadAsync ran at
    // all; the next line shows that it ran elsewhere.
    EXPECT_NE(loader->workerThread, std::thread::id());
    EXPECT_NE(loader->workerThread, std::this_thread::get_id());
    EXPECT_TRUE(manager->isLoaded(u"one.a"));

    manager->load<Thing>(u"afail.a");
    // The lambda turns the failure into a pointer for causeChain. Without a failure the chain is
    // empty and at(1) raises, which fails the test. Entry 0 is the outer wrapper.
    EXPECT_EQ(causeChain([&] {
                  try {
                      manager->finishLoading();
                  } catch (...) {
                      return std::current_exception();
                  }
                  return std::exception_ptr();
              }())
                  .at(1),
              "Couldn't load dependencies of asset: afail.a");

    // After dispose the worker refuses work; synchronous loads still go.
    manager->dispose();
    manager->load<Thing>(u"sync");
    manager->finishLoading();
    EXPECT_TRUE(manager->isLoaded(u"sync"));
    manager->load<Thing>(u"two.a");
    EXPECT_THROW(manager->finishLoading(), RuvRuntimeException);
}

// A subclass whose taskFailed returns lets the failed task end as cancelled.
TEST_F(ThingManager, TaskFailedOverrideSwallowsTheFailure) {
    struct Forgiving : AssetManager {
        using AssetManager::AssetManager;
        int failures = 0;
        // Returning instead of throwing is what makes the difference: the manager drops the task
        // and goes on with the queue.
        void taskFailed(const AssetDescriptor&, const RuntimeError&) override { failures++; }
    };
    // The fixture looks after its own manager only, so this one needs its own loader and its own
    // dispose at the end.
    auto forgiving = make<Forgiving>(make<RootResolver>(u"/nowhere"), false);
    forgiving->setLoader<Thing>(make<SyncThingLoader>(script));
    script.failing = {"bad"};
    forgiving->load<Thing>(u"bad");
    forgiving->load<Thing>(u"good");
    // Returns without raising and reaches good in the same call, although bad failed before it.
    forgiving->finishLoading();
    EXPECT_EQ(forgiving->failures, 1);
    EXPECT_FALSE(forgiving->isLoaded(u"bad"));
    EXPECT_TRUE(forgiving->isLoaded(u"good"));
    forgiving->dispose();
}

}  // namespace
}  // namespace ruv::assets::test_asset_manager
