// Callbacks of a download that come after its pack manager is gone: the retry timer
// still pending, an answer of the network arriving on another thread (after the
// destructor or racing it), and a question's buttons pressed later. None may reach the
// freed manager, the user or the half-downloaded file.

#include "app/loader/LoaderSettings.h"
#include "app/loader/VelmoriaAssetsDownloader.h"
#include "app/loader/VelmoriaAssetsManager.h"
#include "engine/backend_ios/core/Net.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/data/Timer.h"
#include "tests/loader/loader_test_support.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/NullListener.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace velmoria::loader {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::backend::Net;

class BaseUrlSettings : public DefaultLoaderSettings {
public:
    String getAssetsBaseUrl() override { return String(u"https://127.0.0.1:9"); }
};

// Keeps every request unanswered for the test to answer later, from any thread; or
// fails each one at once (as a refused connection does).
class HeldNet : public Net {
public:
    std::atomic<bool> failAtOnce{false};

    void sendHttpRequest(const Ref<HttpRequest>&, const Ref<HttpResponseListener>& listener) override {
        {
            std::lock_guard<std::mutex> l(lock_);
            listeners_.push_back(listener);
            changed_.notify_all();
        }
        if (failAtOnce) listener->failed(std::make_exception_ptr(ruv::IOException(String(u"refused"))));
    }
    void cancelHttpRequest(const Ref<HttpRequest>&) override {
        std::lock_guard<std::mutex> l(lock_);
        ++cancels_;
    }
    Ref<ServerSocket> newServerSocket(Protocol, const String&, int32_t, const ruv::backend::ServerSocketHints*) override {
        return nullptr;
    }
    Ref<ServerSocket> newServerSocket(Protocol, int32_t, const ruv::backend::ServerSocketHints*) override { return nullptr; }
    Ref<ruv::backend::Socket> newClientSocket(Protocol, const String&, int32_t, const ruv::backend::SocketHints*) override {
        return nullptr;
    }
    bool openURI(const String&) override { return false; }

    // The listener of the first request, once it was sent (null after 10 s).
    Ref<HttpResponseListener> firstListener() {
        std::unique_lock<std::mutex> l(lock_);
        changed_.wait_for(l, 10s, [&] { return !listeners_.empty(); });
        return listeners_.empty() ? nullptr : listeners_.front();
    }
    size_t sent() {
        std::lock_guard<std::mutex> l(lock_);
        return listeners_.size();
    }
    int cancels() {
        std::lock_guard<std::mutex> l(lock_);
        return cancels_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<Ref<HttpResponseListener>> listeners_;
    int cancels_ = 0;
};

class Response : public Net::HttpResponse {
public:
    Response(int32_t status, std::map<String, String> headers, std::string body)
        : status_(status), headers_(std::move(headers)), body_(std::move(body)) {}
    std::vector<uint8_t> getResult() override { return {body_.begin(), body_.end()}; }
    String getResultAsString() override { return String::fromUtf8(body_); }
    Ref<ruv::data::InputStream> getResultAsStream() override { return make<ruv::data::ByteArrayInputStream>(body_); }
    ruv::backend::HttpStatus getStatus() override { return ruv::backend::HttpStatus(status_); }
    String getHeader(const String& name) override {
        auto it = headers_.find(name);
        return it == headers_.end() ? String() : it->second;
    }
    std::map<String, std::vector<String>> getHeaders() override {
        std::map<String, std::vector<String>> all;
        for (const auto& [k, v] : headers_) all[k].push_back(v);
        return all;
    }

private:
    int32_t status_;
    std::map<String, String> headers_;
    std::string body_;
};

// Counts what reaches the user once the test has let the manager go, and keeps the
// buttons of each question for the test to press.
class RecordingUi : public IAssetsManagerUi {
public:
    std::atomic<bool> managerGone{false};
    std::atomic<int> callsAfterGone{0};

    void postToMainThread(std::function<void()> work) override {
        touch();
        work();
    }
    void publish(const Ref<ruv::Object>&) override { touch(); }
    String getText(const String& key) override {
        touch();
        return key;
    }
    void showQuestion(const String&, const String&, const String&, const String&, std::function<void()> onYes,
                      std::function<void()> onNo) override {
        touch();
        std::lock_guard<std::mutex> l(lock);
        buttons.emplace_back(std::move(onYes), std::move(onNo));
    }
    void showNotification(const String&, std::function<void()>) override { touch(); }
    void showShortQuestion(const String&, std::function<void()>, std::function<void()>) override { touch(); }
    void requestLocaleReset() override { touch(); }
    void exitApplication() override { touch(); }

    size_t questions() {
        std::lock_guard<std::mutex> l(lock);
        return buttons.size();
    }

    std::mutex lock;
    std::vector<std::pair<std::function<void()>, std::function<void()>>> buttons;

private:
    void touch() {
        if (managerGone) ++callsAfterGone;
    }
};

// The manager's task: one download, as the pack task runs it.
class DownloadTask : public VelmoriaDataManager::Task {
public:
    DownloadTask(VelmoriaAssetsManager* manager, fs::path file) : downloader_(manager), file_(std::move(file)) {}
    Ref<ruv::Object> call() override {
        downloader_.downloadFile(file_);
        return nullptr;
    }

private:
    VelmoriaAssetsDownloader downloader_;
    fs::path file_;
};

class LateCallbacksMt : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        ruv::backend::HeadlessOptions options;
        options.home = (tmp / "home").string();
        fs::create_directories(options.home);
        harness = std::make_unique<ruv::backend::HeadlessHarness>(make<ruv::test::NullListener>(),
                                                                  ruv::backend::IOSApplicationConfiguration{}, options);
        harness->launch();
        LoaderSettings::set(make<BaseUrlSettings>());
        previousNet = ruv::backend::Ruv::net;
        ruv::backend::Ruv::net = net.get();
        file = tmp / "download" / "cs_0123.zip";
        test::writeFile(file, PARTIAL);
    }
    void TearDown() override {
        ruv::backend::Ruv::net = previousNet;
        LoaderSettings::set(make<DefaultLoaderSettings>());
        harness->terminate();
        harness.reset();
        TempDirTest::TearDown();
    }

    // A manager whose task is downloading `file`, its first request sent.
    Ref<VelmoriaAssetsManager> startDownload() {
        auto manager = make<VelmoriaAssetsManager>(ui);
        manager->setAsyncTask(make<DownloadTask>(manager.get(), file));
        EXPECT_FALSE(manager->update());
        EXPECT_TRUE(net->firstListener());
        return manager;
    }
    // Lets the manager go (its destructor ends the download) and marks the moment.
    void letGo(Ref<VelmoriaAssetsManager>& manager) {
        manager = nullptr;
        ui->managerGone = true;
    }
    // Runs frames for `seconds` of the fake clock, so that due timers post and run.
    void runFor(double seconds) {
        harness->setFrameNanos(100000000);
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
            harness->step();
            std::this_thread::sleep_for(1ms);
        }
    }

    static constexpr const char* PARTIAL = "the first bytes of a pack";
    // What each attempt the network refuses logs.
    static constexpr const char* REFUSED = "[error] VelmoriaHttpResponseListener: ruv.IOException: refused";
    std::unique_ptr<ruv::backend::HeadlessHarness> harness;
    Ref<HeldNet> net = make<HeldNet>();
    Ref<RecordingUi> ui = make<RecordingUi>();
    Net* previousNet = nullptr;
    fs::path file;
};

// A failed attempt leaves the 1.5 s retry timer pending; the manager goes before it is
// due. The timer is withdrawn, and nothing runs against the manager when it would have been.
TEST_F(LateCallbacksMt, RetryTimerPendingWhenTheManagerGoes) {
    net->failAtOnce = true;
    auto manager = startDownload();
    bool scheduled = false;
    for (int i = 0; i < 1000 && !scheduled; ++i) {
        scheduled = !ruv::data::Timer::instance()->isEmpty();
        if (!scheduled) std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(scheduled);
    letGo(manager);
    EXPECT_TRUE(ruv::data::Timer::instance()->isEmpty());
    runFor(3);
    EXPECT_EQ(net->sent(), 1u);
    EXPECT_EQ(ui->callsAfterGone.load(), 0);
    EXPECT_EQ(velmoria::test::takeErrorLines(), std::vector<std::string>{REFUSED});
}

// The network answers a request after the manager is gone, on a thread of its own: the
// listener touches neither the manager, nor the user, nor the stored bytes.
TEST_F(LateCallbacksMt, NetworkAnswerAfterTheManagerGoes) {
    const size_t partial = std::char_traits<char>::length(PARTIAL);
    const std::string tail(4096, 'x');
    const std::string total = std::to_string(partial + tail.size());
    struct Case {
        const char* what;
        std::function<void(Net::HttpResponseListener&)> deliver;
    } cases[] = {
        {"failed", [](auto& l) { l.failed(std::make_exception_ptr(ruv::IOException(String(u"reset")))); }},
        {"cancelled", [](auto& l) { l.cancelled(); }},
        {"whole file (200)",
         [&](auto& l) {
             Response r(200, {{String(u"Content-Length"), String::fromUtf8(std::to_string(tail.size()))}}, tail);
             l.handleHttpResponse(r);
         }},
        {"continuation (206)",
         [&](auto& l) {
             Response r(206,
                        {{String(u"Content-Range"), String::fromUtf8("bytes " + std::to_string(partial) + "-" +
                                                                     std::to_string(partial + tail.size() - 1) + "/" +
                                                                     total)}},
                        tail);
             l.handleHttpResponse(r);
         }},
        {"range past the end (416)",
         [](auto& l) {
             Response r(416, {{String(u"Content-Range"), String(u"bytes */999")}}, "");
             l.handleHttpResponse(r);
         }},
        {"not found (404)",
         [](auto& l) {
             Response r(404, {}, "");
             l.handleHttpResponse(r);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        net = make<HeldNet>();
        ruv::backend::Ruv::net = net.get();
        ui = make<RecordingUi>();
        test::writeFile(file, PARTIAL);
        auto manager = startDownload();
        Ref<Net::HttpResponseListener> listener = net->firstListener();
        ASSERT_TRUE(listener);
        letGo(manager);
        // The request of an abandoned download is withdrawn.
        EXPECT_EQ(net->cancels(), 1);
        std::thread network([&] { c.deliver(*listener); });
        network.join();
        EXPECT_EQ(ui->callsAfterGone.load(), 0);
        EXPECT_EQ(test::readFile(file), PARTIAL);
        // Only the failure is said, the manager gone or not.
        EXPECT_EQ(velmoria::test::takeErrorLines(),
                  std::string(c.what) == "failed"
                      ? std::vector<std::string>{"[error] VelmoriaHttpResponseListener: ruv.IOException: reset"}
                      : std::vector<std::string>{});
    }
}

// The answer arrives while the destructor runs: the listener and the destructor meet
// only in what they share (for TSan).
TEST_F(LateCallbacksMt, NetworkAnswerRacesTheDestructor) {
    const std::string body(64 * 1024, 'y');
    for (int round = 0; round < 20; ++round) {
        net = make<HeldNet>();
        ruv::backend::Ruv::net = net.get();
        auto manager = startDownload();
        Ref<Net::HttpResponseListener> listener = net->firstListener();
        ASSERT_TRUE(listener);
        std::atomic<bool> go{false};
        std::thread network([&] {
            while (!go) std::this_thread::yield();
            Response r(200, {{String(u"Content-Length"), String::fromUtf8(std::to_string(body.size()))}}, body);
            listener->handleHttpResponse(r);
        });
        go = true;
        if (round % 2) std::this_thread::sleep_for(std::chrono::microseconds(50 * round));
        manager = nullptr;
        network.join();
    }
}

// Three failures in a row ask the user whether to go on; the manager goes before the
// answer. Either button pressed later touches nothing that went with it.
TEST_F(LateCallbacksMt, QuestionAnsweredAfterTheManagerGoes) {
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "retry" : "decline");
        net = make<HeldNet>();
        net->failAtOnce = true;
        ruv::backend::Ruv::net = net.get();
        ui = make<RecordingUi>();
        auto manager = startDownload();
        // The two pauses between the three attempts pass on the fake clock.
        for (int i = 0; i < 100 && ui->questions() == 0; ++i) runFor(0.5);
        ASSERT_EQ(ui->questions(), 1u);
        EXPECT_EQ(net->sent(), static_cast<size_t>(VelmoriaAssetsDownloader::NUMBER_OF_TRIES));
        letGo(manager);
        auto buttons = ui->buttons.front();
        accept ? buttons.first() : buttons.second();
        runFor(2);
        EXPECT_EQ(net->sent(), static_cast<size_t>(VelmoriaAssetsDownloader::NUMBER_OF_TRIES));
        EXPECT_EQ(ui->callsAfterGone.load(), 0);
        EXPECT_EQ(velmoria::test::takeErrorLines(),
                  std::vector<std::string>(VelmoriaAssetsDownloader::NUMBER_OF_TRIES, REFUSED));
    }
}

}  // namespace
}  // namespace velmoria::loader
