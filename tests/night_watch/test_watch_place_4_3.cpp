// The night watch on the product's 1024 x 768 stage: no window the game can light under
// the watch, at every difficulty.
#include "tests/night_watch/WatchPlaceCheck.h"

namespace test_watch_place_4_3 {

using namespace velmoria::test::night_watch_place;

namespace {

class WatchPlaceFourToThree : public WatchPlace {
protected:
    WatchPlaceFourToThree() : WatchPlace(velmoria::test::realScreen()) {}
};

TEST_F(WatchPlaceFourToThree, NoLightableWindowLiesUnderTheWatch) { checkEveryDifficulty(); }

}  // namespace

}  // namespace test_watch_place_4_3
