// CIM dumps written and read from several threads at once: the shared piece buffers
// must never mix one file's bytes into another's.
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/PixmapIO.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace test_pixmap_io_mt {

using ruv::Ref;
using ruv::String;
using ruv::backend::FileHandle;
using ruv::graphics::Pixmap;
using ruv::graphics::PixmapIO;

namespace {

namespace fs = std::filesystem;

// Each worker repeats the same loop on a pixmap and a file of its own: fill with random bytes,
// write, read back, compare. A byte that strays in from another thread's file therefore shows as a
// mismatch. The workers only count what goes wrong; the gtest checks run on the main thread after
// the join.
TEST(PixmapIOCimThreads, ConcurrentWritesAndReadsKeepTheirBytes) {
    const fs::path dir = fs::temp_directory_path() / ("velmoria_cim_mt_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    constexpr int kThreads = 4;
    constexpr int kRounds = 6;
    std::atomic<int> mismatches{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++) {
        threads.emplace_back([&, t] {
            // An exception that leaves a thread function ends the whole process, so it is caught
            // here and counted instead.
            try {
                // Each thread its own size, so pieces of different files differ in count.
                auto pixmap = ruv::make<Pixmap>(90 + 13 * t, 100, Pixmap::Format::RGBA8888);
                auto* memory = static_cast<uint8_t*>(pixmap->getPixels()->address());
                const int32_t n = pixmap->getPixels()->capacity();
                std::mt19937 rng(static_cast<uint32_t>(t));
                const FileHandle file(String::fromUtf8((dir / ("t" + std::to_string(t) + ".cim")).string()));
                for (int round = 0; round < kRounds; round++) {
                    // New bytes each round, so reading back the previous round's content would
                    // also count as a mismatch.
                    for (int32_t i = 0; i < n; i++) memory[i] = static_cast<uint8_t>(rng());
                    PixmapIO::writeCIM(file, *pixmap);
                    Ref<Pixmap> back = PixmapIO::readCIM(file);
                    // The sizes are compared first, so memcmp never runs over a shorter buffer.
                    if (back->getPixels()->capacity() != n ||
                        std::memcmp(back->getPixels()->address(), memory, static_cast<size_t>(n)) != 0) {
                        mismatches++;
                    }
                    back->dispose();
                }
                pixmap->dispose();
            } catch (...) {
                failures++;
            }
        });
    }
    // Joining comes before the directory is removed, since a running worker still needs its file.
    for (auto& thread : threads) thread.join();
    std::error_code ec;
    fs::remove_all(dir, ec);
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace

}  // namespace test_pixmap_io_mt
