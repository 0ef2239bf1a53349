// The screen tour in German: every game at its medium difficulty.
#include "tests/tour/tour_support.h"
#include "tests/support/TestShare.h"

namespace velmoria::tour {
namespace {

TEST_F(TourTest, EveryGameAtMediumInGerman) {
    if (const std::string off = test::languageOffShare("de"); !off.empty()) GTEST_SKIP() << off;
    tour(ruv::data::Locale(u"de", u"DE"), [](const Stop& stop) { return inPart(Part::Medium, stop); });
}

}  // namespace
}  // namespace velmoria::tour
