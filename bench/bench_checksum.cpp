// Folder checksum of a pack-sized tree (computed at every start): throughput in MB/s.
// The tree is VELMORIA_BENCH_TREE when set (an unpacked pack), else a made-up 25 MB
// tree of 500 files of mixed sizes in 20 folders.

#include "app/loader/Checksum.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using velmoria::loader::Checksum;

namespace {

// Holds the directory tree whose checksum is timed, either one named by the environment or a
// generated one that it deletes again. Its byte total is taken once at construction and turns
// iterations into throughput. The single-file row does not use it and makes its own temporary
// directory.
struct Tree {
    fs::path root;
    bool own = false;
    int64_t bytes = 0;

    Tree() {
        // A tree given from outside leaves own false, so the destructor does not delete the user's
        // files.
        if (const char* env = std::getenv("VELMORIA_BENCH_TREE")) {
            root = env;
        } else {
            std::string tmpl = (fs::temp_directory_path() / "velmoria-bench-XXXXXX").string();
            // mkdtemp writes the final name over the X characters, so it needs a writable buffer,
            // not a literal.
            root = ::mkdtemp(tmpl.data());
            own = true;
            // The fixed seed gives the same sizes and contents on every run, which keeps results
            // comparable.
            std::mt19937 rng(1);
            for (int d = 0; d < 20; ++d) {
                fs::create_directories(root / ("dir" + std::to_string(d)));
                for (int f = 0; f < 25; ++f) {
                    // 2 KB to 98 KB, about 50 KB on average.
                    std::string bytes(2048 + (rng() % 96) * 1024, '\0');
                    for (auto& c : bytes) c = static_cast<char>(rng());
                    std::ofstream(root / ("dir" + std::to_string(d)) / ("f" + std::to_string(f) + ".bin"),
                                  std::ios::binary)
                        << bytes;
                }
            }
        }
        // Measured from disk for both sources, so the throughput also holds for a tree of unknown
        // size.
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file()) bytes += static_cast<int64_t>(e.file_size());
    }
    ~Tree() {
        if (own) fs::remove_all(root);
    }
};

void BM_FolderChecksum(benchmark::State& state) {
    // Static, so repeated entries by the library reuse one tree instead of writing the files
    // again; it is destroyed at exit.
    static Tree tree;
    for (auto _ : state) benchmark::DoNotOptimize(Checksum::getMd5OfDir(tree.root));
    state.SetBytesProcessed(state.iterations() * tree.bytes);
}
BENCHMARK(BM_FolderChecksum)->Unit(benchmark::kMillisecond);

void BM_FileChecksum1MB(benchmark::State& state) {
    std::string tmpl = (fs::temp_directory_path() / "velmoria-bench-XXXXXX").string();
    fs::path dir = ::mkdtemp(tmpl.data());
    // The temporary stream is closed at the end of this statement, so all 1,048,576 bytes are
    // written out before the first checksum.
    std::ofstream(dir / "f", std::ios::binary) << std::string(1 << 20, 'x');
    for (auto _ : state) benchmark::DoNotOptimize(Checksum::getMd5OfFile(dir / "f"));
    state.SetBytesProcessed(state.iterations() * (1 << 20));
    fs::remove_all(dir);
}
BENCHMARK(BM_FileChecksum1MB)->Unit(benchmark::kMicrosecond);

}  // namespace
