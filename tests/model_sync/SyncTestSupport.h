/*
 * SyncTest wires the synchronisation service to a local server that lives for the whole suite, and
 * replaces its timer, main thread and connection check by test doubles. Work begun with start()
 * sends real requests through RecordingNet, which notes their order, and reports to Outcomes.
 * Tasks the service wants to run later are only collected, and run when the test calls pump().
 * TearDown takes the hooks out again before the database closes, since they point into the
 * fixture.
 */
#pragma once
// A database, the scripted server, the real HTTP client and a fake timer that the
// test thread (standing in for the main thread) runs.

#include "app/model/db/AvatarAndScreenDAO.h"
#include "app/model/sync/SyncWork.h"
#include "app/shell/BuildConstants.h"
#include "app/shell/VelmoriaBeacon.h"
#include "app/shell/platform/PlatformServices.h"
#include "engine/backend_ios/ios/IOSNet.h"
#include "platform/net/Http.h"
#include "tests/model_db/DbTestSupport.h"
#include "tests/model_sync/SyncServer.h"
#include "tests/support/ProcessThreads.h"

#include <iostream>

namespace velmoria::test {

// Records a listener's outcomes.
class Outcomes : public model::sync::SyncWork::RestSyncListener {
public:
    void onSuccess(const ruv::Ref<model::User>& user) override {
        std::lock_guard lk(lock);
        ++successes;
        lastUser = user;
    }
    // Only the number of failures is kept; the exception itself is dropped.
    void onFailure(std::exception_ptr) override {
        std::lock_guard lk(lock);
        ++failures;
    }
    void onWrongResponseCode(int32_t status) override {
        std::lock_guard lk(lock);
        statuses.push_back(status);
    }
    void onCancelled() override {
        std::lock_guard lk(lock);
        ++cancels;
    }
    // Each callback raises this sum by one, so a test can wait for any outcome and can also notice
    // a second one.
    int total() {
        std::lock_guard lk(lock);
        return successes + failures + cancels + static_cast<int>(statuses.size());
    }
    // Callbacks may come from a network thread while the test thread reads, so the counters are
    // changed under this lock.
    std::mutex lock;
    int successes = 0, failures = 0, cancels = 0;
    std::vector<int32_t> statuses;
    ruv::Ref<model::User> lastUser;
};

class Connection : public shell::IConnectionManager {
public:
    // Atomic, so a test can switch the connection type while synchronisation asks for it on
    // another thread.
    std::atomic<bool> mobile{false};
    ConnectionType getConnectionType() override { return mobile ? ConnectionType::Mobile : ConnectionType::Wifi; }
};

// The HTTP client, with the order in which requests were handed to it.
class RecordingNet : public ruv::backend::Net {
public:
    ruv::Ref<ruv::backend::IOSNet> inner = ruv::make<ruv::backend::IOSNet>(nullptr);
    void sendHttpRequest(const ruv::Ref<HttpRequest>& r, const ruv::Ref<HttpResponseListener>& l) override {
        {
            // The lock covers only the note and is released before the request is passed on, so a
            // slow or re-entrant call cannot block sentPaths().
            std::lock_guard lk(lock);
            std::string url = r->getUrl().toUtf8();
            sent.push_back(url.substr(url.find('/', 8)));
        }
        inner->sendHttpRequest(r, l);
    }
    void cancelHttpRequest(const ruv::Ref<HttpRequest>& r) override { inner->cancelHttpRequest(r); }
    ruv::Ref<ServerSocket> newServerSocket(Protocol p, const ruv::String& h, int32_t port, const ruv::backend::ServerSocketHints* hints) override {
        return inner->newServerSocket(p, h, port, hints);
    }
    ruv::Ref<ServerSocket> newServerSocket(Protocol p, int32_t port, const ruv::backend::ServerSocketHints* hints) override {
        return inner->newServerSocket(p, port, hints);
    }
    ruv::Ref<ruv::backend::Socket> newClientSocket(Protocol p, const ruv::String& h, int32_t port, const ruv::backend::SocketHints* hints) override {
        return inner->newClientSocket(p, h, port, hints);
    }
    bool openURI(const ruv::String& uri) override { return inner->openURI(uri); }
    std::vector<std::string> sentPaths() {
        std::lock_guard lk(lock);
        return sent;
    }
    std::mutex lock;
    std::vector<std::string> sent;
};

// One server serves all tests of the suite, while the client, timer and connection are made anew
// for each test.
class SyncTest : public DaoTest {
protected:
    static void SetUpTestSuite() { server = new SyncServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
        // The HTTP client's threads are daemons that end on their own once their pool has
        // gone, freeing OpenSSL's per-thread state as they end: the leak check at exit must
        // not run while one is still ending (it reported that state as leaked on a loaded
        // machine). A bounded wait.
        for (int i = 0; i < 2000 && netThreadsLeft(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Recognises the client's threads by the start of their name, as they are not joined by the
    // fixture.
    static bool netThreadsLeft() {
        for (const std::string& name : processThreadNames())
            if (name.rfind("NetThread", 0) == 0) return true;
        return false;
    }

    void SetUp() override {
        DaoTest::SetUp();
        // The client has to know the test CA before its first request, or the server's certificate
        // would not be accepted.
        platform::net::HttpConnection::setCaFile(ruv::test::LocalHttpServer::caFile());
        net = ruv::make<RecordingNet>();
        model::sync::RestSynchronizationService::setNet(net);
        model::sync::RestSynchronizationService::Settings s;
        s.address = ruv::String(server->address());
        s.secret = ruv::String(SyncServer::SECRET);
        s.timeoutMillis = 2000;
        model::sync::RestSynchronizationService::configure(s);
        // Nothing waits for real: the delay is noted and the task is kept until pump() runs it.
        // The service may schedule from other threads, hence the lock.
        model::sync::RestSynchronizationService::setScheduler([this](int64_t delay, std::function<void()> task) {
            std::lock_guard lk(timerLock);
            delays.push_back(delay);
            timer.emplace_back(delay, std::move(task));
        });
        connection = ruv::make<Connection>();
        shell::PlatformServices::setConnectionManager(connection);
        model::sync::SyncWork::resetShared();
        // Tasks meant for the main thread run at once on the thread that posts them.
        model::sync::SyncHooks::setMainThreadPoster([](std::function<void()> task) { task(); });
        model::sync::SyncHooks::setRefreshUserRank([this](const ruv::Ref<model::User>&) { ++rankRefreshes; });
        shell::VelmoriaBeacon::start(ruv::String());
        server->reset();
        server->setDefault("/security/get", Reply{200, "1700000000000", {}, 0});
        // The log is kept across tests, so its present length marks where this test's requests
        // begin.
        baseline = server->log().size();
    }

    void TearDown() override {
        // Let answers in flight land before the database closes.
        for (int i = 0; i < 400 && net->inner->client().pendingCount() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The scheduler captures this fixture, so it must be gone before the object is destroyed;
        // the same holds for the rank hook below.
        model::sync::RestSynchronizationService::setScheduler(nullptr);
        model::sync::RestSynchronizationService::setNet(nullptr);
        model::sync::RestSynchronizationService::configure(std::nullopt);
        model::sync::SyncHooks::setMainThreadPoster(nullptr);
        model::sync::SyncHooks::setRefreshUserRank(nullptr);
        model::sync::SyncWork::resetShared();
        shell::PlatformServices::setConnectionManager(nullptr);
        // The history is printed only for a failed test, and before the beacon is stopped.
        if (HasFailure())
            for (const ruv::String& line : shell::VelmoriaBeacon::getHistory()) std::cerr << line.toUtf8() << '\n';
        shell::VelmoriaBeacon::stop();
        net = nullptr;
        DaoTest::TearDown();
    }

    // Runs due timer tasks (each after its delay on the fake clock) until pred holds.
    bool pump(const std::function<bool()>& pred, int millis = 15000) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
        while (std::chrono::steady_clock::now() < until) {
            if (pred()) return true;
            std::vector<std::pair<int64_t, std::function<void()>>> due;
            {
                std::lock_guard lk(timerLock);
                // The tasks are moved out so that they run without the lock: one that schedules
                // again would otherwise block on timerLock. Its new task waits for the next round.
                due.swap(timer);
            }
            for (auto& [delay, task] : due) {
                // The fake clock adds up the delays: two tasks of 1000 and 2000 in one round move
                // it by 3000. Tasks run in the order they were scheduled, not by delay.
                fakeTimerMillis += delay;
                task();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return pred();
    }
    void start(const ruv::Ref<model::sync::SyncWork>& work, const ruv::Ref<Outcomes>& outcomes = nullptr) {
        // The listener is registered before the work starts, so an early outcome is not missed.
        if (outcomes) work->registerListener(outcomes);
        model::sync::RestSynchronizationService::doSyncWork(work);
    }
    // Paths requested since the test began.
    std::vector<std::string> requested() {
        // Requires that the server's log only grows after SetUp; the part before baseline belongs
        // to earlier tests.
        auto all = server->paths();
        return std::vector<std::string>(all.begin() + static_cast<long>(baseline), all.end());
    }
    std::vector<Seen> seen() {
        auto all = server->log();
        return std::vector<Seen>(all.begin() + static_cast<long>(baseline), all.end());
    }
    // Requests since the test began under the path prefix.
    size_t count(const std::string& prefix) {
        size_t n = 0;
        for (auto& s : seen()) n += s.path.rfind(prefix, 0) == 0;
        return n;
    }
    // Holds every delay asked for in this test, including those of tasks that pump() has already
    // run and removed from the timer.
    std::vector<int64_t> scheduledDelays() {
        std::lock_guard lk(timerLock);
        return delays;
    }

    static SyncServer* server;
    ruv::Ref<RecordingNet> net;
    ruv::Ref<Connection> connection;
    std::mutex timerLock;
    std::vector<std::pair<int64_t, std::function<void()>>> timer;
    std::vector<int64_t> delays;
    int64_t fakeTimerMillis = 0;
    std::atomic<int> rankRefreshes{0};
    size_t baseline = 0;
};

// Being inline, the definition can sit in the header while several test files include it.
inline SyncServer* SyncTest::server = nullptr;

}  // namespace velmoria::test
