// The hall of fame under events from other threads: screen-visible events published
// from several threads reach the scene only on the main thread, and once the screen is
// disposed neither late events nor its mouse timer touch it.
#include "app/shell/bus/ApplicationBus.h"
#include "tests/halloffame/HallOfFameTestSupport.h"

#include <atomic>
#include <thread>
#include <vector>

namespace velmoria::test::test_hall_of_fame_mt {
namespace {

using ranks::HallOfFameScreen;

class HallOfFameThreads : public HallOfFameTest {};

void publishVisible(int count) {
    for (int i = 0; i < count; ++i)
        shell::bus::ApplicationBus::getInstance().publishAsync(
            ruv::make<HallOfFameScreen::ScreenVisibleEvent>(&ruv::Class::of<HallOfFameScreen>()));
}

TEST_F(HallOfFameThreads, VisibleEventsFromOtherThreadsSpeakOnTheMainThread) {
    rankUpTime = 2'000'000;
    visitTime = 1'000'000;
    auto screen = open({}, true);
    ASSERT_TRUE(host->stepUntil([&] { return screen->getMouseDialog() != nullptr; }, 120));
    // Several threads publish while the main thread draws; each remark replaces the
    // previous timer on the main thread.
    std::vector<std::thread> publishers;
    for (int t = 0; t < 3; ++t) publishers.emplace_back(publishVisible, 20);
    for (int i = 0; i < 60; ++i) host->step();
    for (auto& p : publishers) p.join();
    host->settle(30);
    EXPECT_TRUE(screen->isMouseTimerRunning());
    EXPECT_EQ(screen->getMouseImage()->getTouchable(), ruv::scene2d::Touchable::disabled) << "speaking";

    // Disposed while more events are under way: nothing reaches the screen.
    std::thread late(publishVisible, 20);
    host->dispose();
    auto* lastBubble = screen->getMouseDialog();
    late.join();
    host->settle(600);  // past the 8 s of the last remark
    EXPECT_EQ(screen->getMouseDialog(), lastBubble);
    EXPECT_FALSE(screen->isMouseTimerRunning());
}

}  // namespace
}  // namespace velmoria::test::test_hall_of_fame_mt
