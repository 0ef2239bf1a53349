// Closing the asynchronous connection (without a limit, with a limit and stuck
// sends), sending after the close, and reports made on several threads at once:
// each event keeps its own thread's facts, and simultaneous failures start one
// lockdown. Runs under ThreadSanitizer too.

#include "app/reporting/VelmoriaBeaconIntegration.h"
#include "app/reporting/connection/AsyncConnection.h"
#include "app/reporting/util/ExitHooks.h"
#include "app/reporting/util/ReportLog.h"
#include "app/shell/VelmoriaBeacon.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace test_close_mt {

using namespace velmoria::reporting;
using velmoria::shell::VelmoriaBeacon;

namespace {

// A connection whose sends hang until released (or for at most five seconds).
class StuckConnection final : public Connection {
public:
    void send(const EventPtr&) override {
        std::unique_lock l(lock_);
        ++started_;
        changed_.notify_all();
        changed_.wait_for(l, std::chrono::milliseconds(holdMillis_), [&] { return released_; });
        ++finished_;
    }
    void addEventSendCallback(CallbackPtr) override {}
    void close() override { closed_ = true; }
    void release() {
        std::lock_guard l(lock_);
        released_ = true;
        changed_.notify_all();
    }
    bool waitStarted(int n) {
        std::unique_lock l(lock_);
        return changed_.wait_for(l, std::chrono::seconds(5), [&] { return started_ >= n; });
    }
    int started() {
        std::lock_guard l(lock_);
        return started_;
    }
    int64_t holdMillis_ = 5000;
    std::atomic<bool> closed_{false};

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int started_ = 0, finished_ = 0;
    bool released_ = false;
};

struct LogCapture {
    std::mutex lock;
    std::vector<std::string> lines;
    LogCapture() {
        ReportLog::setSink([this](ReportLog::Level, const std::string&, const std::string& line) {
            std::lock_guard g(lock);
            lines.push_back(line);
        });
    }
    ~LogCapture() { ReportLog::setSink(nullptr); }
    int count(const std::string& text) {
        std::lock_guard g(lock);
        int n = 0;
        for (const auto& l : lines) n += l == text;
        return n;
    }
};

EventPtr event() {
    EventBuilder b;
    b.withServerName(std::string("h"));
    return b.build();
}

class FrozenClock final : public Clock {
public:
    int64_t millis() override { return 1'000'000; }
};

class FailingConnection final : public AbstractConnection {
public:
    FailingConnection() : AbstractConnection(std::string("pub"), Opt(), std::make_shared<FrozenClock>()) {}
    void close() override {}

protected:
    void doSend(const EventPtr&) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        throw ConnectionException("down", nullptr, std::nullopt, 503);
    }
};

}  // namespace

TEST(AsyncClose, WithoutLimitWaitsInSteps) {
    LogCapture log;
    auto stuck = std::make_shared<StuckConnection>();
    stuck->holdMillis_ = 350;
    auto executor = std::make_shared<ExecutorService>(1, 50, ExecutorService::Overflow::DiscardOld);
    AsyncConnection async(stuck, executor, false, -1);
    async.setWaitStepMillis(100);
    async.send(event());
    ASSERT_TRUE(stuck->waitStarted(1));
    async.close();
    EXPECT_GE(log.count("Still waiting on async executor to terminate."), 2);
    EXPECT_EQ(log.count("Shutdown finished."), 1);
    EXPECT_TRUE(stuck->closed_.load());
}

TEST(AsyncClose, WithLimitForcesAndCountsTheAbandoned) {
    LogCapture log;
    auto stuck = std::make_shared<StuckConnection>();
    auto executor = std::make_shared<ExecutorService>(1, 50, ExecutorService::Overflow::DiscardOld);
    std::atomic<int> cancels{0};
    AsyncConnection async(stuck, executor, false, 1000, [&] {
        ++cancels;
        stuck->release();
    });
    for (int i = 0; i < 4; ++i) async.send(event());
    ASSERT_TRUE(stuck->waitStarted(1));
    auto start = std::chrono::steady_clock::now();
    async.close();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_EQ(log.count("Graceful shutdown took too much time, forcing the shutdown."), 1);
    EXPECT_EQ(log.count("3 tasks failed to execute before shutdown."), 1);
    EXPECT_EQ(cancels.load(), 1) << "the transfer in flight is cancelled";
    // Dropped silently once closed.
    async.send(event());
    EXPECT_TRUE(executor->awaitTermination(5000));
    EXPECT_EQ(stuck->started(), 1);
}

TEST(AsyncClose, OverflowPolicies) {
    struct Case {
        ExecutorService::Overflow policy;
        int delivered;
    } cases[] = {{ExecutorService::Overflow::DiscardOld, 3}, {ExecutorService::Overflow::DiscardNew, 3},
                 {ExecutorService::Overflow::Sync, 4}};
    for (const Case& c : cases) {
        auto stuck = std::make_shared<StuckConnection>();
        stuck->holdMillis_ = 200;
        auto executor = std::make_shared<ExecutorService>(1, 2, c.policy);
        executor->execute([&] { stuck->send(nullptr); });
        ASSERT_TRUE(stuck->waitStarted(1));
        std::atomic<int> ran{0};
        for (int i = 0; i < 3; ++i) executor->execute([&] { ++ran; });
        executor->shutdown();
        EXPECT_TRUE(executor->awaitTermination(5000));
        EXPECT_EQ(ran.load() + 1, c.delivered);
    }
}

TEST(ConcurrentReports, EachEventKeepsItsOwnThreadsFacts) {
    VelmoriaBeacon::stop();
    ExitHooks::resetForTest();
    IntegrationOptions o;
    thread_local int me = 0;
    o.language = [] { return Opt("lang-" + std::to_string(me)); };
    o.userInfo = [] {
        return std::optional<IntegrationOptions::UserFields>(IntegrationOptions::UserFields{{"avatar", std::to_string(me)}});
    };
    o.installProcessHandlers = false;
    auto integration = install(o);
    VelmoriaBeacon::start(ruv::String(u"noop://localhost?async=false"));
    ASSERT_TRUE(integration->client());
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int t = 1; t <= 8; ++t)
        threads.emplace_back([&, t] {
            me = t;
            for (int i = 0; i < 50; ++i) {
                EventPtr e = integration->buildEvent("m", Event::Level::INFO, nullptr);
                std::string lang = e->tags.at("language").value_or("");
                std::string user = e->extra.at("user_info").asText();
                if (lang != "lang-" + std::to_string(t) || user != "User{avatar=" + std::to_string(t) + "}") ++mismatches;
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(mismatches.load(), 0);
    VelmoriaBeacon::stop();
    VelmoriaBeacon::setBackend(nullptr);
}

TEST(ConcurrentReports, SimultaneousFailuresStartOneLockdown) {
    LogCapture log;
    auto failing = std::make_shared<FailingConnection>();
    std::vector<std::thread> threads;
    std::atomic<int> lockedDown{0}, failed{0};
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 5; ++i) {
                try {
                    failing->send(event());
                } catch (const LockedDownException&) {
                    ++lockedDown;
                } catch (const ConnectionException&) {
                    ++failed;
                }
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(log.count("Initiated a temporary lockdown because of exception: down"), 1);
    EXPECT_GE(failed.load(), 1);
    EXPECT_EQ(failed.load() + lockedDown.load(), 40);
    EXPECT_EQ(failing->lockdownManager().lockdownTime(), 1000);
}

}  // namespace test_close_mt
