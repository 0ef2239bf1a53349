// The screen tour in Czech: every game at its bonus difficulty.
#include "tests/tour/tour_support.h"

namespace velmoria::tour {
namespace {

TEST_F(TourTest, EveryGameAtBonusInCzech) {
    tour(ruv::data::Locale(u"cs", u"CZ"), Coverage::Full,
         [](const Stop& stop) { return stop.difficulty == &GameDifficulty::BONUS; });
}

}  // namespace
}  // namespace velmoria::tour
