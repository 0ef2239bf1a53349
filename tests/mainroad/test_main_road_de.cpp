// The main road in German: from an empty home through the story, the form and a game to a
// second start.
#include "tests/mainroad/main_road.h"
#include "tests/support/TestShare.h"

namespace velmoria::mainroad {
namespace {

TEST_F(MainRoad, FromAnEmptyHomeThroughAGameToASecondStartInGerman) {
    if (const std::string off = test::languageOffShare("de"); !off.empty()) GTEST_SKIP() << off;
    road(ruv::data::Locale(u"de", u"DE"));
}

}  // namespace
}  // namespace velmoria::mainroad
