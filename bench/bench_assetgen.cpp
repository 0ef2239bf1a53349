// The sample asset generator's hot parts: packing and encoding the application atlas,
// one distance-field font, and writing a pack (ZIP of the real pack contents).
#include "app/manifest/AssetManifest.h"
#include "product/manifest/AllManifests.h"
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace velmoria;

namespace {

// Times atlas packing, font making and ZIP writing, each as its own row. The first two read their
// input from one manifest, collected on first use and then shared for the rest of the process. The
// ZIP row instead looks for a generated pack on disk, unpacks it and loads it into memory before
// its loop, so it is skipped when no such pack exists.
const manifest::AssetManifest& theManifest() {
    static const manifest::AssetManifest m = manifest::allManifests().collect();
    return m;
}

void BM_ApplicationAtlas(benchmark::State& state) {
    // regions refers into this map, so the map has to outlive the loop. at() throws if the
    // manifest has no atlas under that path.
    const auto atlases = theManifest().atlases();
    const auto& regions = atlases.at("_global/application/application.atlas");
    size_t bytes = 0;
    for (auto _ : state) {
        auto tree = assetgen::packAtlas("_global/application/application.atlas", regions);
        // Restarted each iteration, so the counter gives the size of one packed atlas and not the
        // sum over the run.
        bytes = 0;
        for (const auto& [_, b] : tree) bytes += b.size();
        benchmark::DoNotOptimize(tree);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ApplicationAtlas)->Unit(benchmark::kMillisecond);

void BM_DistanceFieldFont(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(assetgen::makeFont(theManifest().fonts().front()));
}
BENCHMARK(BM_DistanceFieldFont)->Unit(benchmark::kMillisecond);

// The generated cs pack, unpacked, zipped again.
void BM_WritePack(benchmark::State& state) {
    const std::filesystem::path bundle = std::filesystem::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
    std::filesystem::path zip;
    // rfind with position 0 is a prefix test: cs_1.zip matches, my_cs_1.zip does not. The last
    // match wins, and directory order is unspecified.
    for (const auto& e : std::filesystem::directory_iterator(bundle / "download"))
        if (e.path().extension() == ".zip" && e.path().filename().string().rfind("cs_", 0) == 0) zip = e.path();
    // The pack's own entries as a tree: what the generator zips.
    assetgen::Tree tree;
    const auto root = std::filesystem::temp_directory_path() / "velmoria-bench-assetgen";
    // The directory name is fixed, so files left by an interrupted run would otherwise end up in
    // the tree.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    if (zip.empty() || std::system(("unzip -qq -o '" + zip.string() + "' -d '" + root.string() + "'").c_str()) != 0) {
        state.SkipWithError("no generated cs pack");
        return;
    }
    // Keys are relative to root with forward slashes: root/a/b.png is stored as a/b.png.
    // Directories get no entry.
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file())
            tree[std::filesystem::relative(e.path(), root).generic_string()] = assetgen::readFile(e.path());
    // The contents are in memory by now, so the loop times zipping without file reads.
    std::filesystem::remove_all(root);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string z = assetgen::makeZip(tree);
        bytes = z.size();
        benchmark::DoNotOptimize(z);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WritePack)->Unit(benchmark::kMillisecond);

}  // namespace
