// The screen tour in Czech: every game at its medium difficulty.
#include "tests/tour/tour_support.h"

namespace velmoria::tour {
namespace {

TEST_F(TourTest, EveryGameAtMediumInCzech) {
    tour(ruv::data::Locale(u"cs", u"CZ"), [](const Stop& stop) { return inPart(Part::Medium, stop); });
}

}  // namespace
}  // namespace velmoria::tour
