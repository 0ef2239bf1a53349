// The screen tour in Czech.
#include "tests/tour/tour_support.h"

namespace velmoria::tour {
namespace {

TEST_F(TourTest, EveryScreenAndEveryGameInCzech) { tour(ruv::data::Locale(u"cs", u"CZ")); }

}  // namespace
}  // namespace velmoria::tour
