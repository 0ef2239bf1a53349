// The screen tour in Slovak: every game at its bonus difficulty.
#include "tests/tour/tour_support.h"
#include "tests/support/TestShare.h"

namespace velmoria::tour {
namespace {

TEST_F(TourTest, EveryGameAtBonusInSlovak) {
    if (const std::string off = test::languageOffShare("sk"); !off.empty()) GTEST_SKIP() << off;
    tour(ruv::data::Locale(u"sk", u"SK"), [](const Stop& stop) { return inPart(Part::Bonus, stop); });
}

}  // namespace
}  // namespace velmoria::tour
