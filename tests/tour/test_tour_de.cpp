// The screen tour in German.
#include "tests/tour/tour_support.h"

namespace velmoria::tour {
namespace {

TEST_F(TourTest, EveryScreenAndEveryGameInGerman) { tour(ruv::data::Locale(u"de", u"DE")); }

}  // namespace
}  // namespace velmoria::tour
