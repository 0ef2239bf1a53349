// Pixmap downloads through the application's HTTP client: a decoded image reaches
// downloadComplete on the main thread; undecodable bodies and errors thrown by
// downloadComplete reach downloadFailed there; request failures reach it on the
// HTTP client's thread.
#include "engine/graphics/Pixmap.h"

#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/NullListener.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_pixmap_download_mt {

using namespace ruv;
using namespace ruv::graphics;

namespace {

// The root comes from VELMORIA_SOURCE_DIR, or the working directory when that is unset. A missing
// file yields an empty vector instead of an error, which is why the first test asserts that its
// PNG has content.
std::vector<uint8_t> readData(const std::string& name) {
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/tests/data/graphics/pixmap/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Serves one PNG at /image.png.
class ImageServer {
public:
    // The handler captures this and reads png_ on the server's threads, so the object has to stay
    // where it was built while the server runs.
    explicit ImageServer(std::vector<uint8_t> png) : png_(std::move(png)) {
        server_.Get("/image.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(reinterpret_cast<const char*>(png_.data()), png_.size(), "image/png");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The port is bound before the thread starts, so url() is already correct. The wait that
        // follows keeps the constructor from returning before the server is running.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ImageServer() {
        // Stopping makes listen_after_bind return; without it the join would block forever. Both
        // happen before the members are destroyed, so the handler can't read a freed png_.
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/image.png"; }

private:
    std::vector<uint8_t> png_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

class Recorder : public Pixmap::DownloadPixmapResponseListener {
public:
    // Guards the results below, because a request failure is recorded on another thread while the
    // test thread polls outcomes().
    std::mutex lock;
    int completed = 0, failures = 0;
    int width = 0, height = 0;
    uint32_t firstPixel = 0;
    std::thread::id completeThread, failThread;
    String failure;
    bool throwOnComplete = false;

    void downloadComplete(const Ref<Pixmap>& pixmap) override {
        {
            // Whatever the tests compare later is copied here, while the pixmap is still alive.
            // The block ends the lock before the dispose and the possible throw.
            std::lock_guard<std::mutex> lk(lock);
            ++completed;
            completeThread = std::this_thread::get_id();
            width = pixmap->getWidth();
            height = pixmap->getHeight();
            firstPixel = static_cast<uint32_t>(pixmap->getPixel(0, 0));
        }
        pixmap->dispose();  // the listener owns it
        // The completion is already counted when this throws, so such a download produces two
        // outcomes: one completed and one failure.
        if (throwOnComplete) throw StateError(String(u"listener failed"));
    }
    void downloadFailed(std::exception_ptr t) override {
        std::lock_guard<std::mutex> lk(lock);
        ++failures;
        failThread = std::this_thread::get_id();
        failure = messageOf(t);
    }
    int outcomes() {
        std::lock_guard<std::mutex> lk(lock);
        return completed + failures;
    }
};

struct App {
    backend::HeadlessHarness h{make<test::NullListener>()};
    App() { h.launch(); }
    // Steps frames (posted tasks run there) until the recorder has that many outcomes.
    bool runUntil(Recorder& r, int outcomes) {
        // The steady clock keeps the limit independent of changes to the system time. A callback
        // that doesn't come makes the test fail after ten seconds instead of hanging.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (r.outcomes() < outcomes) {
            if (std::chrono::steady_clock::now() > end) return false;
            h.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Two further frames give a surplus callback the chance to run, so the exact counts
        // checked afterwards would show it.
        h.step(2);  // nothing more arrives
        return true;
    }
};

}  // namespace

TEST(PixmapDownload, DecodedOnTheMainThread) {
    const std::vector<uint8_t> png = readData("rgba.png");
    const std::vector<uint8_t> raw = readData("rgba.raw");
    ASSERT_FALSE(png.empty());
    // Locals are destroyed in reverse order, so the app goes away before the server it downloads
    // from.
    ImageServer server(png);
    App app;
    auto recorder = make<Recorder>();
    Pixmap::downloadFromUrl(String::fromUtf8(server.url()), recorder);
    ASSERT_TRUE(app.runUntil(*recorder, 1));
    std::lock_guard<std::mutex> lk(recorder->lock);
    EXPECT_EQ(recorder->completed, 1);
    EXPECT_EQ(recorder->failures, 0);
    // App steps its frames on the test's own thread, so that is the main thread here.
    EXPECT_EQ(recorder->completeThread, std::this_thread::get_id());
    EXPECT_EQ(recorder->width, 5);
    EXPECT_EQ(recorder->height, 3);
    // Red sits in the top byte: raw bytes 10, 20, 30, 40 (hex) give 0x10203040. The first byte is
    // widened before its shift because a value of 0x80 or more shifted by 24 doesn't fit a signed
    // int.
    EXPECT_EQ(recorder->firstPixel, static_cast<uint32_t>(raw[0]) << 24 | raw[1] << 16 | raw[2] << 8 | raw[3]);
}

TEST(PixmapDownload, ErrorsOfDecodingAndOfTheListenerReachDownloadFailed) {
    test::LocalHttpServer server;
    App app;
    // Any status is decoded: the body "status 404" is no image.
    auto notFound = make<Recorder>();
    Pixmap::downloadFromUrl(String::fromUtf8(server.base() + "/status/404"), notFound);
    ASSERT_TRUE(app.runUntil(*notFound, 1));
    {
        std::lock_guard<std::mutex> lk(notFound->lock);
        EXPECT_EQ(notFound->completed, 0);
        EXPECT_EQ(notFound->failures, 1);
        EXPECT_EQ(notFound->failThread, std::this_thread::get_id());
        // Just the beginning is compared; the text after it may vary and is printed when the check
        // fails.
        EXPECT_TRUE(notFound->failure.startsWith(u"ruv.RuvRuntimeException: Couldn't load pixmap from image data"))
            << notFound->failure.toUtf8();
    }

    // An error thrown by downloadComplete is reported once more.
    ImageServer images(readData("rgb.png"));
    auto throwing = make<Recorder>();
    // Set before the download starts, as downloadComplete reads the flag without the lock.
    throwing->throwOnComplete = true;
    Pixmap::downloadFromUrl(String::fromUtf8(images.url()), throwing);
    // Waits for two outcomes, the completion and the failure it causes; stopping at one could end
    // the wait too early.
    ASSERT_TRUE(app.runUntil(*throwing, 2));
    std::lock_guard<std::mutex> lk(throwing->lock);
    EXPECT_EQ(throwing->completed, 1);
    EXPECT_EQ(throwing->failures, 1);
    EXPECT_EQ(throwing->failThread, std::this_thread::get_id());
    EXPECT_EQ(throwing->failure, String(u"ruv.StateError: listener failed"));
}

TEST(PixmapDownload, RequestFailuresArriveOnTheClientThread) {
    std::string closed;
    {
        // The inner scope destroys this server before the download begins, so the saved address
        // points to a server that is gone.
        test::LocalHttpServer gone;
        closed = gone.base() + "/echo";
    }
    App app;
    auto recorder = make<Recorder>();
    Pixmap::downloadFromUrl(String::fromUtf8(closed), recorder);
    ASSERT_TRUE(app.runUntil(*recorder, 1));
    std::lock_guard<std::mutex> lk(recorder->lock);
    EXPECT_EQ(recorder->completed, 0);
    EXPECT_EQ(recorder->failures, 1);
    EXPECT_NE(recorder->failThread, std::this_thread::get_id());
}

}  // namespace test_pixmap_download_mt
