// The night watch on a 1280 x 720 stage: no window the game can light under the watch,
// at every difficulty.
#include "tests/night_watch/WatchPlaceCheck.h"

namespace test_watch_place_16_9 {

using namespace velmoria::test::night_watch_place;

namespace {

class WatchPlaceSixteenToNine : public WatchPlace {
protected:
    WatchPlaceSixteenToNine() : WatchPlace(velmoria::test::realWideScreen()) {}
};

TEST_F(WatchPlaceSixteenToNine, NoLightableWindowLiesUnderTheWatch) { checkEveryDifficulty(); }

}  // namespace

}  // namespace test_watch_place_16_9
