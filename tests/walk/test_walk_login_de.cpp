// The login in German with one profile, where its rows leave every control in the view:
// the download dialog and the new profile's rows are played here (with eight profiles,
// test_walk_de, the lower rows lie below the view), by the mouse's events.
#include "tests/walk/walk.h"

namespace velmoria::walk {
namespace {

TEST_F(WalkTest, TheLoginInGermanWithOneProfile) {
    walk({.locale = ruv::data::Locale(u"de", u"DE"), .shape = TABLET, .profiles = 1, .everyDifficulty = false, .only = {"login"},
          .games = false, .mouse = true});
}

}  // namespace
}  // namespace velmoria::walk
