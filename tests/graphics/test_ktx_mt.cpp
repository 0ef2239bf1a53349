// Compressed texture data prepared on loading threads, as the asset loaders do, and
// uploaded on the GL thread: the shared buffer registry and the gzip readers.
#include "engine/data/BufferUtils.h"
#include "engine/graphics/glutils/ETC1TextureData.h"
#include "engine/graphics/glutils/KTXTextureData.h"
#include "engine/utils/lang/Thread.h"
#include "tests/graphics/test_etc1_gl_support.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace test_ktx_mt {

using namespace ruv;
using namespace ruv::graphics;
using data::BufferUtils;
using test::compressedFile;

// Each loader thread prepares and drops texture data for several rounds, then leaves one prepared
// object behind for the main thread to consume. The byte count taken first must come back at the
// end, so a buffer lost on any thread shows up.
TEST(CompressedDataThreads, PreparedOnLoadingThreadsAndConsumedOnTheGLThread) {
    int32_t before = BufferUtils::getAllocatedBytesUnsafe();
    const char* names[] = {"rgba_le.zktx", "rgba_be.ktx", "cube_rgba.ktx", "no_levels.ktx"};
    constexpr int kThreads = 4, kRounds = 20;
    std::vector<Ref<TextureData>> ready(kThreads);
    std::atomic<int> failures{0};
    std::vector<std::unique_ptr<Thread>> threads;
    for (int t = 0; t < kThreads; t++) {
        threads.push_back(std::make_unique<Thread>(
            [&, t] {
                try {
                    for (int round = 0; round < kRounds; round++) {
                        // The sum staggers the files so that threads read different ones at the
                        // same moment: thread 3 in round 2 takes index 5 % 4 = 1.
                        auto ktx = make<KTXTextureData>(compressedFile(names[(t + round) % 4]), false);
                        ktx->prepare();
                        ktx->disposePreparedData();
                        auto etc1 = make<ETC1TextureData>(compressedFile("blocks_8x8.etc1"));
                        etc1->prepare();  // freed with the data, never uploaded
                    }
                    auto last = make<KTXTextureData>(compressedFile(names[t]), false);
                    last->prepare();
                    // Each thread writes only its own slot of a vector sized beforehand, so no
                    // lock is needed; the main thread reads the slots after the joins.
                    ready[t] = last;
                } catch (...) {
                    failures++;
                }
            },
            String(u"loader")));
        threads.back()->start();
    }
    for (auto& thread : threads) thread->join();
    EXPECT_EQ(failures.load(), 0);

    test::RecordingScope gl;
    // Paired by index with the file names, so slot 2, the cube file, gets the different target.
    const int32_t targets[] = {0x0DE1, 0x0DE1, 0x8513, 0x0DE1};
    for (int t = 0; t < kThreads; t++) {
        ready[t]->consumeCustomData(targets[t]);
        EXPECT_FALSE(ready[t]->isPrepared());
    }
    EXPECT_GT(gl.count("glTexImage2D"), 0u);
    // The objects in ready are still alive here, so consuming them must itself have given the
    // bytes back.
    EXPECT_EQ(BufferUtils::getAllocatedBytesUnsafe(), before);
}

}  // namespace test_ktx_mt
