// Records on different threads at once: decoding (good and bad bytes), converting and
// drawing share only the constant tables and the failure text.
#include "engine/graphics/ruv2d/Ruv2D.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace test_pixel_library_mt {

using namespace ruv::graphics;

TEST(PixelLibraryThreads, IndependentRecordsOnManyThreads) {
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/tests/data/graphics/pixmap/rgba.png", std::ios::binary);
    const std::vector<uint8_t> png(std::istreambuf_iterator<char>(in), {});
    // A missing or unreadable file reads as zero bytes, so this stops the test before a null
    // record is compared against.
    ASSERT_FALSE(png.empty());
    pixmap_record* reference = pixmap_load(png.data(), static_cast<int32_t>(png.size()));
    ASSERT_NE(reference, nullptr);

    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++) {
        threads.emplace_back([&, t] {
            // The last byte is the thread's index, so the refused inputs differ between threads.
            const uint8_t junk[] = {'j', 'u', 'n', 'k', static_cast<uint8_t>(t)};
            for (int round = 0; round < 50; round++) {
                pixmap_record* p = pixmap_load(png.data(), static_cast<int32_t>(png.size()));
                // The image is 5 by 3 with four bytes per pixel, so 60 bytes are compared, and
                // only when decoding returned a record.
                if (p == nullptr || std::memcmp(p->pixels, reference->pixels, 5 * 3 * 4) != 0) mismatches++;
                if (pixmap_load(junk, sizeof junk) != nullptr) mismatches++;
                // Only the presence of the text is checked, since other threads are failing at the
                // same moment.
                if (pixmap_failure_reason() == nullptr) mismatches++;
                // Formats run from 1 to 6: thread 3 in round 4 gives 7 % 6 + 1 = 2.
                pixmap_record* q = pixmap_new(8, 8, 1 + static_cast<uint32_t>((t + round) % 6));
                pixmap_clear(q, 0);
                pixmap_draw_pixmap(p, q, 0, 0, 5, 3, 0, 0, 8, 8);
                pixmap_fill_circle(q, 4, 4, 3, 0x80808080);
                pixmap_free(q);
                pixmap_free(p);
            }
        });
    }
    // The threads use the reference and the counter by reference, so all must finish before either
    // is read or freed.
    for (auto& th : threads) th.join();
    EXPECT_EQ(mismatches.load(), 0);
    pixmap_free(reference);
}

}  // namespace test_pixel_library_mt
