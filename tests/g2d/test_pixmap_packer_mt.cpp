// One packer shared by several threads: every image lands once, on its own spot, with
// its pixels, while other threads look names up.
#include "engine/g2d/PixmapPacker.h"
#include "engine/graphics/Pixmap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace test_pixmap_packer_mt {

using namespace ruv;
using namespace ruv::g2d;
using graphics::Pixmap;

// Each thread packs forty images of its own into the one packer while a further thread asks for
// names. Once all have stopped, the pages are walked pixel by pixel and every name found is turned
// back into the colour it must have.
TEST(PixmapPackerMtTest, ConcurrentPacksKeepEveryImageApart) {
    constexpr int kThreads = 4, kImages = 40;
    PixmapPacker packer(64, 64, Pixmap::Format::RGBA8888, 1, true);
    auto nameOf = [](int t, int i) { return String::fromUtf8("t" + std::to_string(t) + "_" + std::to_string(i)); };
    // Thread and image number sit in separate bytes: t = 1, i = 2 gives 0x020003ff. No two images
    // share a colour, so a pixel written by the wrong image shows up.
    auto colourOf = [](int t, int i) { return static_cast<int32_t>(0x01000000u * (t + 1) + 0x0100u * (i + 1) + 0xffu); };
    std::atomic<bool> done{false};
    std::atomic<int> lookups{0};
    std::thread reader([&] {
        while (!done.load()) {
            if (packer.getRect(nameOf(0, 0))) lookups++;
            packer.getPageIndex(nameOf(kThreads - 1, kImages - 1));
        }
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; t++) {
        // t is taken by value, as the loop goes on changing it while the thread runs.
        workers.emplace_back([&, t] {
            for (int i = 0; i < kImages; i++) {
                auto image = make<Pixmap>(3 + i % 5, 2 + t, Pixmap::Format::RGBA8888);
                image->setColor(colourOf(t, i));
                image->fill();
                packer.pack(nameOf(t, i), image);
                image->dispose();
            }
        });
    }
    for (auto& w : workers) w.join();
    // Set only after the workers are joined, so lookups overlap the packing to its end; joining
    // the reader next leaves this thread alone with the pages.
    done = true;
    reader.join();

    auto& pages = packer.getPages();
    int found = 0;
    for (int p = 0; p < pages.size; p++) {
        const auto& page = *pages.items[p];
        std::vector<bool> used(64 * 64, false);
        for (int n = 0; n < page.rects.size; n++) {
            const String name = page.rects.orderedKeys().items[n];
            const auto rect = page.rects.get(name);
            // "t2_13" gives 2 and 13. This holds only while thread numbers have one digit.
            const int t = name.charAt(1) - u'0', i = std::stoi(name.substring(3).toUtf8());
            const int x0 = static_cast<int>(rect->x), y0 = static_cast<int>(rect->y);
            for (int y = y0; y < y0 + static_cast<int>(rect->height); y++)
                for (int x = x0; x < x0 + static_cast<int>(rect->width); x++) {
                    ASSERT_FALSE(used[static_cast<size_t>(y * 64 + x)]) << name.toUtf8();
                    used[static_cast<size_t>(y * 64 + x)] = true;
                    ASSERT_EQ(page.image->getPixel(x, y), colourOf(t, i)) << name.toUtf8();
                }
            found++;
        }
    }
    EXPECT_EQ(found, kThreads * kImages);
    packer.dispose();
}

}  // namespace test_pixmap_packer_mt
