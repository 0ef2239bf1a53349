// Menu pause events cross the bus asynchronously, and its dispatcher threads may hand
// them over swapped. A receiver that applies only numbers newer than the last applied
// one (on the main thread, where it applies them) ends in the state last published.
#include "tests/menu/menu_test_support.h"

#include "app/shell/bus/Handler.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Runnable.h"

namespace velmoria::menu_test {
namespace {

class PauseReceiver : public ruv::Object {
public:
    std::atomic<int> arrived{0};
    int applied = 0;           // main thread
    bool paused = false;       // main thread
    menu::MenuEventOrder order;
    void onPause(Ref<menu::MenuPauseEvent> event) {
        const bool pause = event->isPause;
        const int64_t number = event->getNumber();
        Ref<PauseReceiver> self(this);
        ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of([self, pause, number] {
            if (self->order.accept(number)) {
                self->paused = pause;
                ++self->applied;
            }
            ++self->arrived;
        }));
    }
};

TEST(MenuOrderTest, LastAppliedPauseIsTheLastPublished) {
    auto& host = test::ScreenHost::get();
    menu::registerMenuMessageClasses();
    ruv::utils::reflect::define<PauseReceiver>(u"test.menu.PauseReceiver")
        .method(u"onPause", &PauseReceiver::onPause, ruv::utils::reflect::Modifier::Public,
                {shell::bus::handler()});
    auto receiver = make<PauseReceiver>();
    auto& bus = shell::bus::ApplicationBus::getInstance();
    bus.subscribe(receiver);
    constexpr int N = 500;
    bool state = false;
    for (int i = 0; i < N; ++i) {
        state = i % 2 == 0;
        bus.publishAsync(make<menu::MenuPauseEvent>(state, menu::MenuEventOrder::next()));
    }
    ASSERT_TRUE(host.stepUntil([&] { return receiver->arrived.load() == N; }, 5000));
    EXPECT_EQ(receiver->paused, state);
    EXPECT_GE(receiver->applied, 1);
    // An older number arriving late changes nothing; an unnumbered one always applies.
    EXPECT_FALSE(receiver->order.accept(1));
    EXPECT_TRUE(receiver->order.accept(0));
    bus.unsubscribe(receiver);
}

}  // namespace
}  // namespace velmoria::menu_test
