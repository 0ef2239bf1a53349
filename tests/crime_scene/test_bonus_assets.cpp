// The bonus game's own atlases: loaded once per game on the main thread, region names
// known to the waiting thread, failures reaching the caller instead of a silent return.
#include "games/crime_scene/model/bonus/BonusAssetsManager.h"

#include "tests/crime_scene/bonus_assets_support.h"

#include <gtest/gtest.h>

#include <map>

namespace test_bonus_assets {

namespace {

using velmoria::crime_scene::BonusAssetsManager;
using crime_scene_test::FakeAtlasManager;
using crime_scene_test::glHarness;
using ruv::String;

const String& EASY = crime_scene_test::EASY_ATLAS;
const String& HARD = crime_scene_test::HARD_ATLAS;

struct Fixture {
    // Not owned here: the fake moves into the manager, and this pointer reads its records and
    // changes its files while the manager lives.
    FakeAtlasManager* atlases;
    int posted = 0;
    std::unique_ptr<BonusAssetsManager> manager;

    // The main thread runs each posted task at once.
    Fixture() {
        glHarness();
        auto fake = std::make_unique<FakeAtlasManager>();
        atlases = fake.get();
        atlases->addFile(EASY, {String(u"book"), String(u"cup"), String(u"map")});
        atlases->addFile(HARD, {String(u"safe"), String(u"map")});
        // The callback captures this, so a Fixture must stay where it was built. Running the task
        // inside the call means the load is finished before loadAtlas starts to wait, so one
        // thread is enough.
        manager = std::make_unique<BonusAssetsManager>(std::move(fake), [this](std::function<void()> task) {
            ++posted;
            task();
        });
    }
};

TEST(CrimeSceneBonusAssets, EachAtlasLoadsOncePerGameAndLookupsFollowTheNewestPath) {
    Fixture f;
    f.manager->loadAtlas(EASY);
    f.manager->loadAtlas(HARD);
    f.manager->loadAtlas(EASY);  // a third round back on an easy level
    // Three calls but two posts: the repeated easy atlas is answered from what is already
    // recorded.
    EXPECT_EQ(f.posted, 2);
    EXPECT_EQ(f.atlases->loadCalls, (std::vector<String>{EASY, HARD}));
    EXPECT_EQ(f.manager->getAtlases(), (std::vector<String>{EASY, HARD}));
    // Regions are appended atlas by atlas without removing duplicates, so "map", present in both,
    // is listed twice.
    EXPECT_EQ(f.manager->getRegions(),
              (std::vector<String>{String(u"book"), String(u"cup"), String(u"map"), String(u"safe"), String(u"map")}));
    // The third call loads nothing, yet it still makes the easy atlas the current one.
    EXPECT_EQ(f.manager->getAtlasPath(), EASY);

    struct Case {
        const char16_t* region;
        bool contained;
        bool foundInCurrent;
    };
    // containsRegion searches every loaded atlas, getTextureRegion just the current one. "safe" is
    // in the hard atlas alone, so with easy current it is contained but its lookup comes back
    // empty.
    for (const Case& c : {Case{u"book", true, true}, Case{u"map", true, true}, Case{u"safe", true, false},
                          Case{u"pen", false, false}}) {
        EXPECT_EQ(f.manager->containsRegion(String(c.region)), c.contained) << String(c.region).toUtf8();
        EXPECT_EQ(bool(f.manager->getTextureRegion(String(c.region))), c.foundInCurrent) << String(c.region).toUtf8();
    }
}

TEST(CrimeSceneBonusAssets, ClearDataForgetsEveryAtlasSoTheNextLoadReads) {
    Fixture f;
    f.manager->loadAtlas(EASY);
    f.manager->clearData();
    EXPECT_EQ(f.atlases->clears, 1);
    EXPECT_FALSE(f.manager->containsRegion(String(u"book")));
    EXPECT_TRUE(f.manager->getAtlases().empty());
    // Clearing drops the atlases and regions but keeps the last path.
    EXPECT_EQ(f.manager->getAtlasPath(), EASY);
    f.manager->loadAtlas(EASY);
    // The fake keeps its call record through a clear, so 2 means the first load plus a real second
    // one.
    EXPECT_EQ(f.atlases->loadCalls.size(), 2u);
    EXPECT_TRUE(f.manager->containsRegion(String(u"cup")));
}

// A missing or damaged atlas, or a released manager: the caller learns of it, and
// nothing is recorded as loaded.
TEST(CrimeSceneBonusAssets, FailedLoadsRaiseAndRecordNothing) {
    struct Case {
        const char* name;
        String path;
        bool damage;
        bool disposeFirst;
    };
    // Not among the files the fixture adds, so the first load of it fails.
    const String missing(u"game/crimescene/medium.atlas");
    for (const Case& c : {Case{"missing file", missing, false, false}, Case{"damaged picture", EASY, true, false},
                          Case{"released manager", EASY, false, true}}) {
        Fixture f;
        if (c.damage) f.atlases->damaged.push_back(c.path);
        if (c.disposeFirst) f.manager->disposeData();
        EXPECT_THROW(f.manager->loadAtlas(c.path), std::exception) << c.name;
        EXPECT_TRUE(f.manager->getAtlases().empty()) << c.name;
        EXPECT_TRUE(f.manager->getRegions().empty()) << c.name;
        // Not taken for loaded: a later try loads again.
        if (!c.disposeFirst) {
            // Both causes are removed, whichever case runs: the damage mark is cleared and the
            // missing file added. The same manager must then succeed, which shows that the failure
            // left no trace behind.
            f.atlases->damaged.clear();
            f.atlases->addFile(missing, {String(u"lamp")});
            f.manager->loadAtlas(c.path);
            EXPECT_EQ(f.manager->getAtlases(), std::vector<String>{c.path}) << c.name;
        }
    }
}

TEST(CrimeSceneBonusAssets, AMainThreadThatNeverAnswersEndsTheWaitWithAnError) {
    glHarness();
    auto fake = std::make_unique<FakeAtlasManager>();
    fake->addFile(EASY, {String(u"book")});
    // This poster drops the task, so nothing ever completes the load and the wait can end just by
    // its limit, the 20 passed last. It is kept short because the test sits through all of it.
    BonusAssetsManager manager(std::move(fake), [](std::function<void()>) {}, 20);
    EXPECT_THROW(manager.loadAtlas(EASY), ruv::StateError);
    EXPECT_TRUE(manager.getAtlases().empty());
}

}  // namespace

}  // namespace test_bonus_assets
