// The photograph on a 1280 x 720 stage: every object inside the frame.
#include "tests/memory/PhotoFrameCheck.h"

namespace test_memory_photo_16_9 {

using namespace velmoria::test::memory_photo;

namespace {

class PhotoSixteenToNine : public PhotoFrame {
protected:
    PhotoSixteenToNine() : PhotoFrame(velmoria::test::realWideScreen()) {}
};

TEST_F(PhotoSixteenToNine, EveryObjectLiesInsideTheFrame) { checkEveryDifficulty(6); }

}  // namespace

}  // namespace test_memory_photo_16_9
