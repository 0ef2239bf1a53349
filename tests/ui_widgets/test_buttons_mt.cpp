// The small-screen notice arrives on the bus's dispatcher threads while the main
// thread steps frames and moves buttons in and out of the stage: the handler only
// posts, so every change to a button happens on the main thread, and the last notice
// decides the final size.
#include "tests/ui_widgets/buttons_test_support.h"

#include <chrono>
#include <thread>
#include <vector>

namespace velmoria::widgets_test {
namespace {

TEST(VelmoriaButtonThreadsTest, NoticesFromDispatchersArePostedToTheMainThread) {
    SmallScreen screen;
    auto stage = pixelStage();
    std::vector<Ref<ui::StandardVelmoriaButton>> buttons;
    for (int i = 0; i < 6; ++i) {
        auto b = make<ui::StandardVelmoriaButton>(u"OK");
        b->setPosition(10.0f + 60 * i, 40);
        stage->addActor(b);
        buttons.push_back(b);
    }
    auto& bus = shell::bus::ApplicationBus::getInstance();
    std::atomic<bool> stop{false};
    // Two publishers flip the state and announce it, as the application does.
    std::vector<std::thread> publishers;
    for (int t = 0; t < 2; ++t)
        publishers.emplace_back([&, t] {
            for (int i = 0; i < 40 && !stop; ++i) {
                const bool under = (i + t) % 2 == 0;
                bus.publishAsync(make<app::VelmoriaApplication::ScreenSizeThresholdChanged>(under));
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    // Meanwhile the main thread keeps stepping and re-parents some buttons.
    for (int frame = 0; frame < 60; ++frame) {
        screen.set(frame % 3 == 0);
        auto& b = buttons[static_cast<size_t>(frame) % buttons.size()];
        if (frame % 2) {
            b->remove();
        } else {
            stage->addActor(b);
        }
        env().harness->step();
    }
    stop = true;
    for (auto& t : publishers) t.join();
    for (auto& b : buttons) stage->addActor(b);
    // A last notice with the state settled: every button ends enlarged once.
    screen.set(true);
    bus.publishAsync(make<app::VelmoriaApplication::ScreenSizeThresholdChanged>(true));
    auto allScaled = [&] {
        for (auto& b : buttons)
            if (!b->isScaledForSmallScreen()) return false;
        return true;
    };
    for (int i = 0; i < 400 && !allScaled(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        env().harness->step();
    }
    // Posted runnables still queued from the storm run before we look.
    for (int i = 0; i < 20; ++i) env().harness->step();
    for (auto& b : buttons) {
        EXPECT_TRUE(b->isScaledForSmallScreen());
        EXPECT_FLOAT_EQ(b->getWidth(), 221);
        EXPECT_FLOAT_EQ(b->getHeight(), 104);
        b->remove();
        EXPECT_FALSE(b->isSubscribed());
    }
    stage->dispose();
}

}  // namespace
}  // namespace velmoria::widgets_test
