// CI's walk in German at 4:3 with eight profiles (see test_walk_de): every game at its
// easy difficulty, from its first playable moment (with the drags a child makes there)
// to its result dialog, played by the mouse's events.
#include "tests/walk/walk.h"

namespace velmoria::walk {
namespace {

TEST_F(WalkTest, EveryGameAtEasyInGermanAtFourToThreeWithEightProfiles) { walk(ciWalk({}, true, true)); }

}  // namespace
}  // namespace velmoria::walk
