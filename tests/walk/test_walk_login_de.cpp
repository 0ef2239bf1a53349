// The login in German with one profile, where its rows leave every control in the view:
// the download dialog and the new profile's rows are played here (with eight profiles,
// test_walk_de, the lower rows lie below the view).
#include "tests/walk/walk.h"

namespace velmoria::walk {
namespace {

TEST_F(WalkTest, TheLoginInGermanWithOneProfile) { walk({ruv::data::Locale(u"de", u"DE"), TABLET, 1, false, {"login"}}); }

}  // namespace
}  // namespace velmoria::walk
