// The screen tour in German: every game at its bonus difficulty.
#include "tests/tour/tour_support.h"

namespace velmoria::tour {
namespace {

TEST_F(TourTest, EveryGameAtBonusInGerman) {
    tour(ruv::data::Locale(u"de", u"DE"), [](const Stop& stop) { return inPart(Part::Bonus, stop); });
}

}  // namespace
}  // namespace velmoria::tour
