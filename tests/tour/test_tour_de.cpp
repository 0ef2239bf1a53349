// The screen tour in German: every screen and every game once, for the language's texts
// and assets (the Czech tour opens every difficulty).
#include "tests/tour/tour_support.h"

namespace velmoria::tour {
namespace {

TEST_F(TourTest, EveryScreenAndEveryGameOnceInGerman) { tour(ruv::data::Locale(u"de", u"DE"), Coverage::Light); }

}  // namespace
}  // namespace velmoria::tour
