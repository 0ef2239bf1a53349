// A mend stopped again and again, as by a quit while the loader shows: the stop waits
// for one step only, and the next start goes on where it stopped and ends as a mend
// that ran through. The mend runs on a thread of its own (under ThreadSanitizer too).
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

}  // namespace test_mend_steps_mt
