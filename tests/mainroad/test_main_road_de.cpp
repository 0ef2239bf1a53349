// The main road in German: from an empty home through the story, the form and a game to a
// second start.
#include "tests/mainroad/main_road.h"

namespace velmoria::mainroad {
namespace {

TEST_F(MainRoad, FromAnEmptyHomeThroughAGameToASecondStartInGerman) { road(ruv::data::Locale(u"de", u"DE")); }

}  // namespace
}  // namespace velmoria::mainroad
