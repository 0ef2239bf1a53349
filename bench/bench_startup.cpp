// Starting the whole product on the headless harness and the software rasteriser at
// 1024 x 768, in Czech. A cold start on a home where the pack is unpacked already, to
// the interactive login (the user menu's new-profile row reachable): goal under a
// second. A first start on an empty home, to the loaded state with the bundled pack
// verified and unpacked, beside md5sum plus unzip of the same pack (goal within 1.25x);
// its counters say how long the process launch took, when the verified pack was in
// place and how many frames it all took. The loader's pack steps alone (pack
// checksum, guarded unpacking, tree checksum) are timed beside the same tools too.
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/menu/menu/user/UserMenu.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/FrameBreakdown.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/Timer.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"
#include "tests/support/ProductHost.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <benchmark/benchmark.h>

#include <glob.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using velmoria::test::ProductHost;

std::string freshHome() {
    char pattern[] = "/tmp/velmoria_bench_startup_XXXXXX";
    return ::mkdtemp(pattern) ? std::string(pattern) : std::string();
}

bool stepUntil(ProductHost& host, const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        host.harness->step();
        ruv::data::Timer::wake();
    }
    return done();
}

// Where the new-profile row stands on the stage, when a touch there reaches it.
std::optional<ruv::math::Vector2> loginRowAt() {
    auto* stage = velmoria::app::VelmoriaApplication::getStage();
    if (!stage) return std::nullopt;
    auto* row = stage->getRoot()->findActor(ruv::String(velmoria::menu::UserMenu::NEW_USER_BUTTON));
    if (!row) return std::nullopt;
    ruv::math::Vector2 c(row->getWidth() / 2, row->getHeight() / 2);
    row->localToStageCoordinates(c);
    for (auto* hit = stage->hit(c.x, c.y, true); hit; hit = hit->getParent())
        if (hit == row) return c;
    return std::nullopt;
}

bool loginReachable() { return loginRowAt().has_value(); }

const ruv::data::Locale CZECH(u"cs", u"CZ");

// A home a first start left (the pack unpacked, the storage made); empty without a bundle.
std::string homeOfAFirstStart() {
    const std::string home = freshHome();
    ProductHost first;
    if (!first.start(CZECH, home, 1024, 768)) {
        fs::remove_all(home);
        return {};
    }
    stepUntil(first, [&] { return first.app->isLoadingComplete(); }, 100000);
    first.stop();
    return home;
}

void BM_ColdStartToLogin(benchmark::State& state) {
    const std::string home = homeOfAFirstStart();
    if (home.empty()) {
        state.SkipWithError("no generated bundle");
        return;
    }
    for (auto _ : state) {
        ProductHost host;
        host.start(CZECH, home, 1024, 768);
        if (!stepUntil(host, loginReachable, 100000)) state.SkipWithError("no login");
        state.PauseTiming();
        host.stop();
        state.ResumeTiming();
    }
    fs::remove_all(home);
}
BENCHMARK(BM_ColdStartToLogin)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A second start split as the binary's start marks split it: the loader's frames (to
// the loaded state) and the login menu's slide-in after them (to the first frame in
// which the row stands still), each frame finished; the slide-in's overdraw. With
// VELMORIA_FRAME_BREAKDOWN set, where the slide-in's pixels go, picture by picture.
void BM_SecondStartLoaderAndSlideIn(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string home = homeOfAFirstStart();
    if (home.empty()) {
        state.SkipWithError("no generated bundle");
        return;
    }
    double loaderFrames = 0, loaderMs = 0, slideFrames = 0, slideMs = 0, overdraw = 0, blended = 0;
    int round = 0;
    for (auto _ : state) {
        ProductHost host;
        const auto begin = Clock::now();
        host.start(CZECH, home, 1024, 768);
        auto finished = [&] {
            host.harness->step();
            ruv::backend::Ruv::gl->glFinish();
            ruv::data::Timer::wake();
        };
        int frames = 0;
        while (!host.app->isLoadingComplete() && frames < 100000) finished(), ++frames;
        const auto loaded = Clock::now();
        std::optional<ruv::bench::FrameBreakdown> breakdown;
        if (std::getenv("VELMORIA_FRAME_BREAKDOWN") && round++ == 0)
            breakdown.emplace(ruv::backend::Ruv::graphics->getBackBufferWidth(),
                              ruv::backend::Ruv::graphics->getBackBufferHeight());
        ruv::g2d::coverage::viewports = ruv::g2d::coverage::blendedViewports = 0;
        ruv::g2d::coverage::counting = true;
        std::optional<ruv::math::Vector2> last;
        int slide = 0;
        for (; slide < 100000; ++slide) {
            finished();
            if (breakdown) breakdown->endFrame();
            const std::optional<ruv::math::Vector2> at = loginRowAt();
            const bool still = at && last && at->x == last->x && at->y == last->y;
            last = at;
            if (still) break;
        }
        ruv::g2d::coverage::counting = false;
        const auto drawn = Clock::now();
        if (breakdown) breakdown->print("login slide-in");
        loaderFrames += frames;
        loaderMs += std::chrono::duration<double, std::milli>(loaded - begin).count();
        slideFrames += slide + 1;
        slideMs += std::chrono::duration<double, std::milli>(drawn - loaded).count();
        overdraw += ruv::g2d::coverage::viewports / (slide + 1);
        blended += ruv::g2d::coverage::blendedViewports / (slide + 1);
        state.PauseTiming();
        host.stop();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["loader_frames"] = loaderFrames / n;
    state.counters["loader_ms"] = loaderMs / n;
    state.counters["slide_in_frames"] = slideFrames / n;
    state.counters["slide_in_ms_per_frame"] = slideFrames > 0 ? slideMs / slideFrames : 0;
    state.counters["slide_in_overdraw"] = overdraw / n;
    state.counters["slide_in_blended"] = blended / n;
    fs::remove_all(home);
}
BENCHMARK(BM_SecondStartLoaderAndSlideIn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_FirstStartUnpacksThePack(benchmark::State& state) {
    // Where the time goes: until the verified pack is in place, then loading the rest.
    using Clock = std::chrono::steady_clock;
    double packMs = 0, launchMs = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string home = freshHome();
        state.ResumeTiming();
        const auto begin = Clock::now();
        ProductHost host;
        host.start(CZECH, home, 1024, 768);
        launchMs += std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        const fs::path assets = velmoria::loader::VelmoriaAbstractFileManager::getFileStoragePath(
                                    velmoria::loader::AssetsStorageType::EXTERNAL)
                                    .toUtf8();
        bool packDone = false;
        int stepped = 0;
        auto loaded = [&] {
            if (!packDone && fs::is_directory(assets)) {
                packDone = true;
                packMs += std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
            }
            ++stepped;
            return host.app->isLoadingComplete();
        };
        if (!stepUntil(host, loaded, 100000)) state.SkipWithError("not loaded");
        frames += stepped;
        state.PauseTiming();
        host.stop();
        fs::remove_all(home);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["launch_ms"] = launchMs / n;
    state.counters["pack_in_place_ms"] = packMs / n;
    state.counters["frames"] = frames / n;
}
BENCHMARK(BM_FirstStartUnpacksThePack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

std::string bundledPack() {
    glob_t found{};
    const std::string pattern = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle/download/cs_*.zip";
    if (::glob(pattern.c_str(), 0, nullptr, &found) != 0) return {};
    std::string pack = found.gl_pathv[0];
    globfree(&found);
    return pack;
}

// The loader's own steps on the same pack, without the rest of the start: the pack's
// checksum, the guarded unpacking, the tree's checksum against the build's value.
void BM_LoaderChecksAndUnpacksThePack(benchmark::State& state) {
    using velmoria::loader::VelmoriaAssetsUtil;
    const fs::path pack = bundledPack();
    if (pack.empty()) {
        state.SkipWithError("no pack");
        return;
    }
    // cs_<tree checksum>.zip beside cs_<tree checksum>.checksum
    const std::string stem = pack.stem().string();
    const ruv::String tree = ruv::String::fromUtf8(stem.substr(stem.find('_') + 1));
    fs::path sum = pack;
    sum.replace_extension(".checksum");
    for (auto _ : state) {
        state.PauseTiming();
        const std::string to = freshHome();
        state.ResumeTiming();
        velmoria::loader::KnownDigests written;
        if (!VelmoriaAssetsUtil::checkAssetsPackage(sum, pack)) state.SkipWithError("pack checksum");
        VelmoriaAssetsUtil::unzip(pack, fs::path(to) / "assets", {}, &written);
        if (!VelmoriaAssetsUtil::checkAssets(tree, fs::path(to) / "assets", written)) state.SkipWithError("tree");
        state.PauseTiming();
        fs::remove_all(to);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoaderChecksAndUnpacksThePack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The same pack checked and unpacked by the standard tools.
void BM_Md5sumAndUnzipOfThePack(benchmark::State& state) {
    const std::string pack = bundledPack();
    if (pack.empty()) {
        state.SkipWithError("no pack");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const std::string to = freshHome();
        state.ResumeTiming();
        const std::string command = "md5sum '" + pack + "' > /dev/null && unzip -q -o '" + pack + "' -d '" + to + "'";
        if (std::system(command.c_str()) != 0) state.SkipWithError("md5sum or unzip failed");
        state.PauseTiming();
        fs::remove_all(to);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Md5sumAndUnzipOfThePack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
