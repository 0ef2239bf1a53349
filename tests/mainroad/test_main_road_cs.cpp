// The main road in Czech: from an empty home through the story, the form and a game to a
// second start.
#include "tests/mainroad/main_road.h"

namespace velmoria::mainroad {
namespace {

TEST_F(MainRoad, FromAnEmptyHomeThroughAGameToASecondStartInCzech) { road(ruv::data::Locale(u"cs", u"CZ")); }

}  // namespace
}  // namespace velmoria::mainroad
