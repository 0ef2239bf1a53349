// The screen tour in Czech: every game at its bonus difficulty.
#include "tests/tour/tour_support.h"

namespace velmoria::tour {
namespace {

TEST_F(TourTest, EveryGameAtBonusInCzech) {
    tour(ruv::data::Locale(u"cs", u"CZ"), [](const Stop& stop) { return inPart(Part::Bonus, stop); });
}

}  // namespace
}  // namespace velmoria::tour
