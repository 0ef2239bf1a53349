// The screen tour in Slovak: every game at its medium difficulty.
#include "tests/tour/tour_support.h"

namespace velmoria::tour {
namespace {

TEST_F(TourTest, EveryGameAtMediumInSlovak) {
    tour(ruv::data::Locale(u"sk", u"SK"), [](const Stop& stop) { return inPart(Part::Medium, stop); });
}

}  // namespace
}  // namespace velmoria::tour
