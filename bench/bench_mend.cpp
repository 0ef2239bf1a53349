// The start-up check on a sound child's database (what every start pays), and the mend
// of one with a damaged leaf page, for 250 to 4,000 finished games of 8 scores: the
// mend's time follows the rows, not the ids or counters.
#include "app/model/db/DamagedDatabase.h"
#include "tests/model_db/DamageSupport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

using namespace velmoria::model::db;
using namespace velmoria::test;
namespace fs = std::filesystem;

namespace {

std::string folder(const std::string& name) {
    const std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    return base + "/velmoria-bench-mend-" + name;
}

// A sound child's database of that many games, and the same with noise over a leaf page
// of its scores; made once.
const std::pair<std::string, std::string>& files(int games) {
    static std::map<int, std::pair<std::string, std::string>> made;
    auto it = made.find(games);
    if (it != made.end()) return it->second;
    const std::string dir = folder("made-" + std::to_string(games));
    std::error_code ec;
    fs::remove_all(dir, ec);
    makeChildDatabase(dir, games, 8);
    const std::string file = dir + "/velmoria.db";
    std::string sound = bytesOf(file), damaged = sound;
    int64_t leaf = 0;
    for (const PageOf& p : pagesOf(file))
        if (p.name == "game_score" && p.type == "leaf") leaf = p.page;
    garblePage(damaged, leaf, 5);
    fs::remove_all(dir, ec);
    return made[games] = {sound, damaged};
}

void BM_CheckOfASoundFile(benchmark::State& state) {
    const std::string dir = folder("check");
    fs::create_directories(dir);
    writeBytes(dir + "/velmoria.db", files(static_cast<int>(state.range(0))).first);
    for (auto _ : state) benchmark::DoNotOptimize(DamagedDatabase::check(dir + "/velmoria.db"));
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_CheckOfASoundFile)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_MendOfADamagedLeaf(benchmark::State& state) {
    const std::string dir = folder("mend");
    const std::string& damaged = files(static_cast<int>(state.range(0))).second;
    int64_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directories(dir);
        writeBytes(dir + "/velmoria.db", damaged);
        state.ResumeTiming();
        rows += DamagedDatabase::checkAndMend(dir).counts.rowsKept;
    }
    state.counters["rows"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_MendOfADamagedLeaf)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
