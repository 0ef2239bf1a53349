// A 25 MB pack fetched from a loopback HTTPS server by the pack downloader: 1024-byte
// blocks, a progress event and a screen-information message after each block. Two
// receivers of the events: one that drops them (the transfer itself) and the
// application bus with one subscriber (what the running game pays for publishing).

#include "app/loader/AssetsManagerEvents.h"
#include "app/loader/LoaderSettings.h"
#include "app/loader/VelmoriaAssetsDownloader.h"
#include "app/loader/VelmoriaAssetsManager.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/bus/Handler.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/utils/reflect/Define.h"
#include "platform/net/Http.h"
#include "tests/support/AssetServer.h"
#include "tests/support/NullListener.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;
using ruv::make;
using ruv::Ref;
using ruv::String;
using namespace velmoria::loader;

// Serves a generated file of this size from a local test server and times the downloader fetching
// it. The server, the headless application and the loader settings are built once and shared by
// both rows, while the manager and downloader are new for each iteration. Progress events arrive
// at BenchUi, which counts them and, in one row only, passes them on to the application bus. The
// size is also the check for a complete transfer.
constexpr size_t PACK_BYTES = 25u * 1024u * 1024u;

class ServerSettings : public DefaultLoaderSettings {
public:
    // Replaces only the base URL of the default settings, so that downloads go to the local
    // server.
    explicit ServerSettings(std::string base) : base_(std::move(base)) {}
    String getAssetsBaseUrl() override { return String::fromUtf8(base_); }

private:
    std::string base_;
};

// Questions never come in a clean transfer; events go to the bus or nowhere.
class BenchUi : public IAssetsManagerUi {
public:
    explicit BenchUi(bool toBus) : toBus_(toBus) {}
    void publish(const Ref<ruv::Object>& event) override {
        // Relaxed order is enough: this is a plain tally, and no other data is handed over through
        // it.
        published.fetch_add(1, std::memory_order_relaxed);
        if (toBus_) velmoria::shell::bus::ApplicationBus::getInstance().publishAsync(event);
    }
    // Echoes the key, so the loader needs no text tables here.
    String getText(const String& key) override { return key; }
    void showQuestion(const String&, const String&, const String&, const String&, std::function<void()>,
                      std::function<void()> onNo) override {
        // Answers no at once: nobody is there to tap, and a question left open could hold up the
        // run.
        onNo();
    }
    void showNotification(const String&, std::function<void()>) override {}
    void showShortQuestion(const String&, std::function<void()>, std::function<void()> onNo) override { onNo(); }
    void requestLocaleReset() override {}
    void exitApplication() override {}
    std::atomic<int64_t> published{0};

private:
    bool toBus_;
};

// The game's side of the progress events.
class ProgressReader : public ruv::Object {
public:
    void onProgress(Ref<AssetsManagerEvent>) { seen.fetch_add(1, std::memory_order_relaxed); }
    void onInfo(Ref<ScreenInfoEvent>) { seen.fetch_add(1, std::memory_order_relaxed); }
    std::atomic<int64_t> seen{0};
};

struct Fixture {
    // The process id keeps two runs at the same time out of each other's directories.
    fs::path root = fs::temp_directory_path() / ("bench_download_" + std::to_string(::getpid()));
    std::unique_ptr<ruv::test::AssetServer> server;
    std::unique_ptr<ruv::backend::HeadlessHarness> harness;

    Fixture() {
        fs::create_directories(root / "served");
        std::ofstream out(root / "served/pack.zip", std::ios::binary);
        std::mt19937 random(7);
        std::string block(64 * 1024, '\0');
        // 25 MiB in 64 KiB blocks is exactly 400 writes. A pack size that is not a multiple of the
        // block would overshoot, and the size check after each download would then fail.
        for (size_t written = 0; written < PACK_BYTES; written += block.size()) {
            for (char& c : block) c = static_cast<char>(random());
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        // Closed by hand because the stream lives until the constructor ends; the buffered tail
        // must be on disk before the server hands the file out.
        out.close();
        server = std::make_unique<ruv::test::AssetServer>(root / "served");
        // The client must know the test server's certificate authority before the first HTTPS
        // request.
        platform::net::HttpConnection::setCaFile(ruv::test::AssetServer::caFile());
        ruv::backend::HeadlessOptions options;
        options.home = (root / "home").string();
        fs::create_directories(options.home);
        harness = std::make_unique<ruv::backend::HeadlessHarness>(make<ruv::test::NullListener>(),
                                                                  ruv::backend::IOSApplicationConfiguration{}, options);
        harness->launch();
        // Has to follow the server's start, since the base URL comes from the running server.
        LoaderSettings::set(make<ServerSettings>(server->base()));
        namespace reflect = ruv::utils::reflect;
        // The event types and the reader's handlers are described to reflection here, before
        // download() subscribes a reader to the bus.
        reflect::define<AssetsManagerEvent>(u"bench.AssetsManagerEvent");
        reflect::define<ScreenInfoEvent>(u"bench.ScreenInfoEvent");
        reflect::define<ProgressReader>(u"bench.ProgressReader")
            .method(u"onProgress", &ProgressReader::onProgress, reflect::Modifier::Public,
                    {velmoria::shell::bus::handler()})
            .method(u"onInfo", &ProgressReader::onInfo, reflect::Modifier::Public, {velmoria::shell::bus::handler()});
    }
    ~Fixture() {
        harness->terminate();
        harness.reset();
        server.reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

// Built on the first call and shared by both rows. It is held by a plain pointer, so it is not
// torn down during static destruction.
Fixture& fixture() {
    static Fixture* f = new Fixture();
    return *f;
}

// Both rows run the same transfer; toBus alone decides whether events are forwarded and a reader
// subscribed.
void download(benchmark::State& state, bool toBus) {
    Fixture& f = fixture();
    auto ui = make<BenchUi>(toBus);
    auto reader = make<ProgressReader>();
    if (toBus) velmoria::shell::bus::ApplicationBus::getInstance().subscribe(reader);
    fs::path local = f.root / "download/pack.zip";
    for (auto _ : state) {
        // Clearing the old file and building the manager and downloader stay off the clock.
        // Without the removal, later iterations would start with a finished file already in place.
        state.PauseTiming();
        fs::remove_all(f.root / "download");
        fs::create_directories(local.parent_path());
        auto manager = make<VelmoriaAssetsManager>(ui);
        VelmoriaAssetsDownloader downloader(manager.get());
        state.ResumeTiming();
        bool complete = downloader.downloadFile(local);
        benchmark::DoNotOptimize(complete);
        // A short transfer would look fast, so both the result and the size on disk are checked,
        // and a mismatch marks the row as failed.
        if (!complete || fs::file_size(local) != PACK_BYTES) state.SkipWithError("incomplete download");
    }
    // The bus outlives this call, so a reader left subscribed would still get events in later
    // runs.
    if (toBus) velmoria::shell::bus::ApplicationBus::getInstance().unsubscribe(reader);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(PACK_BYTES));
    // The tally covers the whole run, so it is divided by the iterations: 300 events over 3
    // downloads would show as 100.
    state.counters["events_per_download"] =
        benchmark::Counter(static_cast<double>(ui->published.load()) / static_cast<double>(state.iterations()));
}

void BM_Download25MBEventsDropped(benchmark::State& state) { download(state, false); }
void BM_Download25MBEventsOnTheBus(benchmark::State& state) { download(state, true); }

}  // namespace

// The iteration count is fixed because each one moves the whole file. Real time is used since the
// main thread's CPU time leaves out waiting on the network and work on other threads.
BENCHMARK(BM_Download25MBEventsDropped)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Download25MBEventsOnTheBus)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
