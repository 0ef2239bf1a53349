// CI's walk in German at 4:3 with eight profiles (see test_walk_de): the main menu's
// screens and every game's page, played by the mouse's events.
#include "tests/walk/walk.h"

namespace velmoria::walk {
namespace {

TEST_F(WalkTest, TheScreensAndGamePagesInGermanAtFourToThreeWithEightProfiles) {
    walk(ciWalk({"encyclopedia", "statistics", "hall of fame", "profile", "about", "game page"}, false, true));
}

}  // namespace
}  // namespace velmoria::walk
