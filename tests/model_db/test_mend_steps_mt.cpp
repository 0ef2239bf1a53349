// A mend stopped again and again, as by a quit while the loader shows: the stop waits
// for one step only, and the next start goes on where it stopped and ends as a mend
// that ran through. A quit during the start's check ends SQLite's check where it is
// and changes no file. The mend runs on a thread of its own (under ThreadSanitizer too).
#include "tests/model_db/MendSupport.h"

#include <chrono>
#include <thread>

namespace test_mend_steps_mt {

using namespace velmoria::test;

TEST_F(MendSteps, AStoppedMendGoesOnAtTheNextStart) {
    int stopped = 0;
    for (int start = 0; start < 60; ++start) {
        auto mend = DamagedDatabase::Mend::prepare(folder);
        if (!mend) break;
        mend->start();
        // Later each time: a stop before the first step is done would never end.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 20 * start));
        ASSERT_TRUE(mend->stop(5000)) << "a stop waits for one step only";
        stopped += mend->outcome().stopped;
        ASSERT_FALSE(fs::exists(dbFile) && fs::exists(dbFile + ".mending")) << "never both";
        if (fs::exists(dbFile + ".mending")) EXPECT_TRUE(ownerOnly(dbFile + ".mending"));
    }
    EXPECT_GT(stopped, 0);
    expectMendedAsThroughOnce();
}

// The check held inside SQLite until it is asked to stop: the stop ends it there (were
// it to run on, the damaged file would be renamed and a mend begun; the mending file of
// an earlier start would be taken for one to make again).
TEST_F(MendSteps, AQuitDuringTheStartsCheckEndsItAndChangesNothing) {
    for (bool earlierMend : {false, true}) {
        SCOPED_TRACE(earlierMend ? "an earlier mend's file" : "the damaged file");
        startFrom(earlierMend);
        const auto before = filesOf(folder);
        {
            auto held = std::make_shared<std::atomic<bool>>(false);
            CheckHook hook([held](const std::atomic<bool>& stopAsked) {
                held->store(true);
                waitUntil([&] { return stopAsked.load(); }, 10000);
            });
            auto mend = DamagedDatabase::Mend::checking(folder);
            ASSERT_NE(mend, nullptr);
            mend->start();
            ASSERT_TRUE(waitUntil([&] { return held->load(); }, 10000)) << "the check never ran";
            EXPECT_FALSE(mend->finished());
            EXPECT_TRUE(mend->stop(2000)) << "the check did not end when asked";
            EXPECT_TRUE(mend->outcome().stopped);
            EXPECT_FALSE(mend->outcome().damaged) << "no verdict yet";
            EXPECT_TRUE(filesOf(folder) == before) << "the stopped check changed a file";
        }
        DamagedDatabase::checkAndMend(folder);
        expectMendedAsThroughOnce();
    }
}

// The start's form on a sound file (the mended one) and on none: no damage, no notice,
// nothing changed; on no file, no thread at all.
TEST_F(MendSteps, TheStartsCheckOfASoundFileIsNoDamage) {
    DamagedDatabase::checkAndMend(folder);
    ASSERT_TRUE(DamagedDatabase::takeNotice());
    const auto before = filesOf(folder);
    auto mend = DamagedDatabase::Mend::checking(folder);
    ASSERT_NE(mend, nullptr);
    mend->start();
    ASSERT_TRUE(mend->waitFor(10000));
    EXPECT_FALSE(mend->outcome().damaged);
    EXPECT_FALSE(mend->outcome().stopped);
    EXPECT_FALSE(DamagedDatabase::takeNotice());
    EXPECT_TRUE(filesOf(folder) == before);
    EXPECT_EQ(DamagedDatabase::Mend::checking(dir + "/none"), nullptr);
}

}  // namespace test_mend_steps_mt
