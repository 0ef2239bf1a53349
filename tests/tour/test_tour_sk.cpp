// The screen tour in Slovak.
#include "tests/tour/tour_support.h"

namespace velmoria::tour {
namespace {

TEST_F(TourTest, EveryScreenAndEveryGameInSlovak) { tour(ruv::data::Locale(u"sk", u"SK")); }

}  // namespace
}  // namespace velmoria::tour
