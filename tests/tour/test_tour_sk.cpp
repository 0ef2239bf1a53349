// The screen tour in Slovak: every screen and every game once, for the language's texts
// and assets (the Czech tour opens every difficulty).
#include "tests/tour/tour_support.h"

namespace velmoria::tour {
namespace {

TEST_F(TourTest, EveryScreenAndEveryGameOnceInSlovak) { tour(ruv::data::Locale(u"sk", u"SK"), Coverage::Light); }

}  // namespace
}  // namespace velmoria::tour
