// The main road in Slovak: from an empty home through the story, the form and a game to a
// second start.
#include "tests/mainroad/main_road.h"

namespace velmoria::mainroad {
namespace {

TEST_F(MainRoad, FromAnEmptyHomeThroughAGameToASecondStartInSlovak) { road(ruv::data::Locale(u"sk", u"SK")); }

}  // namespace
}  // namespace velmoria::mainroad
