// The screen tour in Czech: every game at its hard difficulty.
#include "tests/tour/tour_support.h"

namespace velmoria::tour {
namespace {

TEST_F(TourTest, EveryGameAtHardInCzech) {
    tour(ruv::data::Locale(u"cs", u"CZ"), [](const Stop& stop) { return inPart(Part::Hard, stop); });
}

}  // namespace
}  // namespace velmoria::tour
