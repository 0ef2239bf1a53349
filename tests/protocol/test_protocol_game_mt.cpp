// The protocol game's load across threads: round 1 written on the loader thread while
// the main thread loads the click map and hands it over; a broken click map fails the
// load instead of leaving the loader waiting.
#include "tests/protocol/ProtocolGameSupport.h"
#include "tests/support/ErrorLines.h"

namespace velmoria::games::protocol::test {
namespace {

class ProtocolGameLoading : public ProtocolGamePlay {
protected:
    void SetUp() override {
        // The software rasteriser draws on the main thread alone: its own workers are
        // uninstrumented, and their locks are invisible to the race detector.
        ::setenv("LP_NUM_THREADS", "0", 0);
        ProtocolGamePlay::SetUp();
    }
};

TEST_F(ProtocolGameLoading, TheClickMapCrossesToTheLoaderThread) {
    auto game = start();
    ASSERT_NE(game->getProtocolGameState(), nullptr);
    EXPECT_EQ(game->getPlacement().getClickMap().width, 66);
    EXPECT_EQ(game->getPlacement().getClickMap().pixels.size(), 66u * 49u);
    EXPECT_FALSE(game->getProtocolGameState()->getProtocolText().isEmpty());
}

TEST_F(ProtocolGameLoading, ABrokenClickMapFailsTheLoadWithoutHanging) {
    auto game = start(true);
    EXPECT_TRUE(host->stepUntil([&] { return game->isLoadingFailed(); }, 600)) << "failed, not waiting";
    EXPECT_FALSE(game->isLoadingComplete());
    EXPECT_EQ(game->getProtocolGameState(), nullptr);
    EXPECT_EQ(velmoria::test::takeErrorLines(),
              velmoria::test::screenNotPreparedLines(game->getClass().getSimpleName().toUtf8(),
                                                     game->getClass().getName().toUtf8(), "Error while waiting to texture loader!"));
}

}  // namespace
}  // namespace velmoria::games::protocol::test
