// The waits of the pack task: an answer given before anyone waits still ends the
// wait, termination ends every wait at once, and the task's thread reports one
// outcome when the application is terminated while it waits for the user.

#include "app/loader/VelmoriaAssetsAsyncTask.h"
#include "app/loader/VelmoriaAssetsManager.h"
#include "app/shell/platform/PlatformServices.h"
#include "tests/loader/storage_test_support.h"
#include "engine/utils/lang/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace velmoria::loader::test_pack_waits_mt {
namespace {

using ruv::make;
using ruv::Ref;
using ruv::String;

// Runs the manager's waits on real threads and checks the ways await can end: true once its
// predicate holds, false on termination, and an InterruptedError when the waiting thread is
// interrupted. The first tests call await directly, with DialogAnswer objects built on the
// manager's own waits() so that an answer reaches the waiting thread. The last test runs a whole
// task on a worker instead, and uses this stub's question counter to learn that the task has
// reached its dialog.
class SilentUi : public IAssetsManagerUi {
public:
    // Atomic because the task's worker increments it while the test thread polls it.
    std::atomic<int> questions{0};
    // Runs the work at once on the calling thread, so the tests need no main loop.
    void postToMainThread(std::function<void()> work) override { work(); }
    void publish(const Ref<ruv::Object>&) override {}
    String getText(const String& key) override { return key; }
    void showQuestion(const String&, const String&, const String&, const String&, std::function<void()>,
                      std::function<void()>) override {
        ++questions;  // never answered
    }
    void showNotification(const String&, std::function<void()>) override {}
    void showShortQuestion(const String&, std::function<void()>, std::function<void()>) override {}
    void requestLocaleReset() override {}
    void exitApplication() override {}
};

TEST(PackWaitsMt, AnswersGivenBeforeTheWaitEndIt) {
    auto manager = make<VelmoriaAssetsManager>(make<SilentUi>());
    for (bool decline : {false, true}) {
        auto answer = make<DialogAnswer>(manager->waits());
        std::thread answering([&] { decline ? answer->onDecline() : answer->onAccept(); });
        // Joining first means the answer's wake-up has passed before await starts. The wait can
        // end only because await checks the stored answer, not because it catches a signal.
        answering.join();
        EXPECT_TRUE(manager->await([&] { return answer->isAnswered(); }));
        EXPECT_EQ(answer->isDeclined(), decline);
    }
}

TEST(PackWaitsMt, AnswersFromAnotherThreadWakeTheWait) {
    auto manager = make<VelmoriaAssetsManager>(make<SilentUi>());
    auto answer = make<DialogAnswer>(manager->waits());
    std::thread answering([&] {
        // The delay makes it likely that await is already blocked when the answer arrives. The
        // result is the same if it is not.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        answer->onDecline();
    });
    EXPECT_TRUE(manager->await([&] { return answer->isAnswered(); }));
    EXPECT_TRUE(answer->isDeclined());
    answering.join();
}

TEST(PackWaitsMt, TerminationEndsEveryWait) {
    auto manager = make<VelmoriaAssetsManager>(make<SilentUi>());
    std::atomic<int> ended{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            // Never satisfied: only termination can end it.
            EXPECT_FALSE(manager->await([] { return false; }));
            ++ended;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Catches an await that returns early, before termination was announced.
    EXPECT_EQ(ended.load(), 0);
    manager->handleApplicationTerminatedEvent(make<ApplicationTerminatedEvent>());
    // Each waiter counts itself after its await returns, so once all are joined the count is
    // exact.
    for (auto& t : waiters) t.join();
    EXPECT_EQ(ended.load(), 3);
    EXPECT_TRUE(manager->isApplicationTerminated());
}

TEST(PackWaitsMt, InterruptEndsAWait) {
    auto manager = make<VelmoriaAssetsManager>(make<SilentUi>());
    std::atomic<bool> interrupted{false};
    auto t = make<ruv::Thread>(
        [&] {
            // The exception has to be caught inside the thread body. If await returned normally,
            // the flag would stay false and the last check would fail.
            try {
                manager->await([] { return false; });
            } catch (const ruv::InterruptedError&) {
                interrupted = true;
            }
        },
        String(u"waiter"));
    t->start();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    t->interrupt();
    t->join();
    EXPECT_TRUE(interrupted.load());
}

class Mobile : public shell::IConnectionManager {
public:
    ConnectionType getConnectionType() override { return ConnectionType::Mobile; }
};

class PackTaskMt : public test::FilesTest {};

// The task waits for the mobile-data answer; the application ends instead: the task
// returns at once, reports no outcome and raises no further dialog.
TEST_F(PackTaskMt, TerminationWhileWaitingForAnAnswer) {
    test::writeFile(bundle / "keystore/velmoriaTrustKeystore", "placeholder");
    shell::PlatformServices::setConnectionManager(make<Mobile>());
    auto ui = make<SilentUi>();
    auto manager = make<VelmoriaAssetsManager>(ui);
    // The task gets a plain pointer; the manager lives in this scope until after the worker is
    // joined.
    auto task = make<VelmoriaAssetsAsyncTask>(manager.get(), String(u"cs"), String(u"0123456789abcdef0123456789abcdef"));
    std::atomic<bool> ended{false};
    std::thread worker([&] {
        task->call();
        ended = true;
    });
    // Polls for up to 500 x 10 ms, about 5 seconds, and stops at the first question. Terminating
    // before that would not exercise the wait for an answer.
    for (int i = 0; i < 500 && ui->questions.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(ui->questions.load(), 1);
    EXPECT_FALSE(ended.load());
    manager->handleApplicationTerminatedEvent(make<ApplicationTerminatedEvent>());
    worker.join();
    EXPECT_TRUE(ended.load());
    EXPECT_EQ(manager->outcomeCount(), 0);
    EXPECT_EQ(ui->questions.load(), 1);
    // The setter is static, so Mobile would otherwise stay in place for later tests in this
    // process.
    shell::PlatformServices::setConnectionManager(nullptr);
}

}  // namespace
}  // namespace velmoria::loader::test_pack_waits_mt
