// The main road in Slovak: from an empty home through the story, the form and a game to a
// second start.
#include "tests/mainroad/main_road.h"
#include "tests/support/TestShare.h"

namespace velmoria::mainroad {
namespace {

TEST_F(MainRoad, FromAnEmptyHomeThroughAGameToASecondStartInSlovak) {
    if (const std::string off = test::languageOffShare("sk"); !off.empty()) GTEST_SKIP() << off;
    road(ruv::data::Locale(u"sk", u"SK"));
}

}  // namespace
}  // namespace velmoria::mainroad
