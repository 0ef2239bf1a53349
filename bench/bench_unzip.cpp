// Guarded unzip of a pack-sized archive: throughput in MB of inflated output.
// The archive is VELMORIA_BENCH_ZIP when set, else a made-up 25 MB one (random
// data stored as Info-ZIP deflates it: pictures and sounds barely compress).

#include "app/loader/VelmoriaAssetsUtil.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using velmoria::loader::VelmoriaAssetsUtil;

namespace {

// The archive to unpack and its inflated size. All files made here lie under dir, so the
// destructor removes them in one go; an archive named by the environment is used where it lies and
// is left alone.
struct Pack {
    fs::path dir;
    fs::path zip;
    int64_t bytes = 0;

    Pack() {
        std::string tmpl = (fs::temp_directory_path() / "velmoria-bench-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        if (const char* env = std::getenv("VELMORIA_BENCH_ZIP")) {
            zip = env;
        } else {
            // The fixed seed gives the same sizes and contents in each run.
            std::mt19937 rng(1);
            for (int d = 0; d < 20; ++d) {
                fs::create_directories(dir / "src" / ("dir" + std::to_string(d)));
                for (int f = 0; f < 25; ++f) {
                    // From 2 to 97 KiB, 49.5 KiB on average; 20 directories of 25 files make about
                    // 25 MB.
                    std::string bytes(2048 + (rng() % 96) * 1024, '\0');
                    for (auto& c : bytes) c = static_cast<char>(rng());
                    std::ofstream(dir / "src" / ("dir" + std::to_string(d)) / ("f" + std::to_string(f) + ".bin"),
                                  std::ios::binary)
                        << bytes;
                }
            }
            zip = dir / "pack.zip";
            // Changing into src first makes the entry names relative to it.
            std::string cmd = "cd '" + (dir / "src").string() + "' && zip -q -r '" + zip.string() + "' .";
            if (std::system(cmd.c_str()) != 0) std::abort();
        }
        std::string cmd = "unzip -Z -t '" + zip.string() + "' > '" + (dir / "info").string() + "'";
        if (std::system(cmd.c_str()) != 0) std::abort();
        std::ifstream info(dir / "info");
        // Reads past the count and the word after it: "3 files, 4096 bytes" leaves 4096 in bytes.
        std::string word;
        // "N files, B bytes uncompressed, ..."
        info >> word >> word >> bytes;
    }
    ~Pack() { fs::remove_all(dir); }
};

void BM_Unzip(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the
    // iteration count; the archive is made just once.
    static Pack pack;
    for (auto _ : state) {
        fs::path out = pack.dir / "out";
        VelmoriaAssetsUtil::unzip(pack.zip, out);
        // Deleting the output is not timed, and it lets each unzip start without an output
        // directory.
        state.PauseTiming();
        fs::remove_all(out);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * pack.bytes);
}
BENCHMARK(BM_Unzip)->Unit(benchmark::kMillisecond);

}  // namespace
