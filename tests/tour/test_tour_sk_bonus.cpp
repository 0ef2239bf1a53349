// The screen tour in Slovak: every game at its bonus difficulty.
#include "tests/tour/tour_support.h"

namespace velmoria::tour {
namespace {

TEST_F(TourTest, EveryGameAtBonusInSlovak) {
    tour(ruv::data::Locale(u"sk", u"SK"), [](const Stop& stop) { return inPart(Part::Bonus, stop); });
}

}  // namespace
}  // namespace velmoria::tour
