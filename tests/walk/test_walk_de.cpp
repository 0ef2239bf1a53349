// The walk in German, the longest texts, at the tablet's 4:3 with eight profiles: every
// place once, every game at its easy difficulty. The other languages, shapes, numbers of
// profiles and difficulties walk through scripts/walk.sh.
#include "tests/walk/walk.h"

namespace velmoria::walk {
namespace {

TEST_F(WalkTest, EveryPlaceInGermanAtFourToThreeWithEightProfiles) {
    walk({ruv::data::Locale(u"de", u"DE"), TABLET, 8, false, {}, false});
}

}  // namespace
}  // namespace velmoria::walk
