// The photograph on the product's 1024 x 768 stage: every object inside the frame.
#include "tests/memory/PhotoFrameCheck.h"

namespace test_memory_photo_4_3 {

using namespace velmoria::test::memory_photo;

namespace {

class PhotoFourToThree : public PhotoFrame {
protected:
    PhotoFourToThree() : PhotoFrame(velmoria::test::realScreen()) {}
};

TEST_F(PhotoFourToThree, EveryObjectLiesInsideTheFrame) { checkEveryDifficulty(6); }

}  // namespace

}  // namespace test_memory_photo_4_3
