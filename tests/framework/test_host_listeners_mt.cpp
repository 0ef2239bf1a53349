// A weakly held bus listener whose owner lets it go while its handler runs on a bus
// thread: in the screen host, as in the product, the bus's last reference ends on the
// main thread, where the scene it may belong to lives. Ended on the bus's thread, a
// game let go there took its stage, actors and actions down beside the main thread
// starting the next game.
#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/bus/Handler.h"
#include "tests/framework/framework_test_support.h"

#include <chrono>
#include <condition_variable>
#include <optional>
#include <thread>

namespace velmoria::test {
namespace {

constexpr const char16_t* HOLD = u"hold the listener";

class HeldListener : public ruv::Object {
public:
    static std::mutex lock;
    static std::condition_variable cv;
    static std::optional<std::thread::id> endedOn;
    static bool inside, letGo;

    ~HeldListener() override {
        std::lock_guard l(lock);
        endedOn = std::this_thread::get_id();
        cv.notify_all();
    }
    // Holds the bus's thread until the owner has let go.
    void onStep(Ref<AbstractVelmoriaScreen::ScenarioStepEvent> event) {
        if (event->getStep() != String(HOLD)) return;
        std::unique_lock l(lock);
        inside = true;
        cv.notify_all();
        cv.wait_for(l, std::chrono::seconds(10), [] { return letGo; });
    }
};
std::mutex HeldListener::lock;
std::condition_variable HeldListener::cv;
std::optional<std::thread::id> HeldListener::endedOn;
bool HeldListener::inside = false, HeldListener::letGo = false;

class HostListeners : public FrameworkTest {};

TEST_F(HostListeners, AListenerLetGoDuringItsHandlerOnABusThreadEndsOnTheMainThread) {
    static std::once_flag once;
    std::call_once(once, [] {
        ruv::utils::reflect::define<HeldListener>(u"test.HostListeners$HeldListener")
            .method(u"onStep", &HeldListener::onStep, ruv::utils::reflect::Modifier::Public, {shell::bus::handler()});
    });
    Ref<HeldListener> owner = make<HeldListener>();
    shell::bus::ApplicationBus::getInstance().subscribe(owner);
    AbstractVelmoriaScreen::publishScenarioStep(HOLD);
    {
        std::unique_lock l(HeldListener::lock);
        ASSERT_TRUE(HeldListener::cv.wait_for(l, std::chrono::seconds(10), [] { return HeldListener::inside; }));
    }
    owner = nullptr;  // the owner lets go during the call
    {
        std::lock_guard l(HeldListener::lock);
        HeldListener::letGo = true;
        HeldListener::cv.notify_all();
    }
    ASSERT_TRUE(host->stepUntil([] {
        std::lock_guard l(HeldListener::lock);
        return HeldListener::endedOn.has_value();
    }));
    std::lock_guard l(HeldListener::lock);
    EXPECT_EQ(*HeldListener::endedOn, std::this_thread::get_id()) << "ended on a bus thread";
}

}  // namespace
}  // namespace velmoria::test
