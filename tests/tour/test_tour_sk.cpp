// The screen tour in Slovak: every screen twice, and every game at its tutorial and easy
// difficulty. The harder difficulties run as test files of their own, so that ctest runs
// the parts of a language's tour side by side.
#include "tests/tour/tour_support.h"
#include "tests/support/TestShare.h"

namespace velmoria::tour {
namespace {

TEST_F(TourTest, EveryScreenTwiceAndEveryGameAtTutorialAndEasyInSlovak) {
    if (const std::string off = test::languageOffShare("sk"); !off.empty()) GTEST_SKIP() << off;
    tour(ruv::data::Locale(u"sk", u"SK"), [](const Stop& stop) { return inPart(Part::ScreensTutorialEasy, stop); });
}

}  // namespace
}  // namespace velmoria::tour
