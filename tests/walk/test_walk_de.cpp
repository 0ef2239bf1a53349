// The walk in German, the longest texts, at the tablet's 4:3 with eight profiles: CI's
// share, in three programs that run side by side (this one, test_walk_screens_de and
// test_walk_games_de): the login, the form, the office, its wall and the main menu here.
// The other languages, shapes, numbers of profiles and difficulties walk through
// scripts/walk.sh.
#include "tests/walk/walk.h"

namespace velmoria::walk {
namespace {

TEST_F(WalkTest, TheLoginFormOfficeAndMainMenuInGermanAtFourToThreeWithEightProfiles) {
    walk(ciWalk({"login", "form", "office", "wall of games", "main menu", "main menu games"}, false));
}

}  // namespace
}  // namespace velmoria::walk
