// The screen tour in German: every game at its hard difficulty.
#include "tests/tour/tour_support.h"

namespace velmoria::tour {
namespace {

TEST_F(TourTest, EveryGameAtHardInGerman) {
    tour(ruv::data::Locale(u"de", u"DE"), [](const Stop& stop) { return inPart(Part::Hard, stop); });
}

}  // namespace
}  // namespace velmoria::tour
