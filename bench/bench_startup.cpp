// Starting the whole product on the headless harness and the software rasteriser at
// 1024 x 768, in Czech. A cold start on a home where the pack is unpacked already, to
// the interactive login (the user menu's new-profile row reachable): goal under a
// second. A first start on an empty home, to the loaded state with the bundled pack
// verified and unpacked, beside md5sum plus unzip of the same pack (goal within 1.25x).
#include "app/menu/menu/user/UserMenu.h"
#include "engine/data/Timer.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"
#include "tests/support/ProductHost.h"

#include <benchmark/benchmark.h>

#include <glob.h>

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
    for (auto _ : state) {
        state.PauseTiming();
        const std::string home = freshHome();
        state.ResumeTiming();
        ProductHost host;
        host.start(CZECH, home, 1024, 768);
        if (!stepUntil(host, [&] { return host.app->isLoadingComplete(); }, 100000)) state.SkipWithError("not loaded");
        state.PauseTiming();
        host.stop();
        fs::remove_all(home);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStartUnpacksThePack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same pack checked and unpacked by the standard tools.
void BM_Md5sumAndUnzipOfThePack(benchmark::State& state) {
    glob_t found{};
    const std::string pattern = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle/download/cs_*.zip";
    if (::glob(pattern.c_str(), 0, nullptr, &found) != 0) {
        state.SkipWithError("no pack");
        return;
    }
    const std::string pack = found.gl_pathv[0];
    globfree(&found);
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
BENCHMARK(BM_Md5sumAndUnzipOfThePack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
