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
#include "engine/data/Timer.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"
#include "tests/support/ProductHost.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <benchmark/benchmark.h>

#include <glob.h>

#include <chrono>
#include <cstdlib>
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

bool loginReachable() {
    auto* stage = velmoria::app::VelmoriaApplication::getStage();
    if (!stage) return false;
    auto* row = stage->getRoot()->findActor(ruv::String(velmoria::menu::UserMenu::NEW_USER_BUTTON));
    if (!row) return false;
    ruv::math::Vector2 c(row->getWidth() / 2, row->getHeight() / 2);
    row->localToStageCoordinates(c);
    for (auto* hit = stage->hit(c.x, c.y, true); hit; hit = hit->getParent())
        if (hit == row) return true;
    return false;
}

const ruv::data::Locale CZECH(u"cs", u"CZ");

void BM_ColdStartToLogin(benchmark::State& state) {
    const std::string home = freshHome();
    {
        ProductHost first;
        if (!first.start(CZECH, home, 1024, 768)) {
            state.SkipWithError("no generated bundle");
            return;
        }
        stepUntil(first, [&] { return first.app->isLoadingComplete(); }, 100000);
        first.stop();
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
