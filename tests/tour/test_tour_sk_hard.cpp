// The screen tour in Slovak: every game at its hard difficulty.
#include "tests/tour/tour_support.h"

namespace velmoria::tour {
namespace {

TEST_F(TourTest, EveryGameAtHardInSlovak) {
    tour(ruv::data::Locale(u"sk", u"SK"), [](const Stop& stop) { return inPart(Part::Hard, stop); });
}

}  // namespace
}  // namespace velmoria::tour
