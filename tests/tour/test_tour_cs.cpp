// The screen tour in Czech: every screen twice, and every game at its tutorial and easy
// difficulty. The harder difficulties run as test files of their own, so that ctest runs
// the Czech tour's parts side by side.
#include "tests/tour/tour_support.h"

namespace velmoria::tour {
namespace {

TEST_F(TourTest, EveryScreenAndEveryGameAtItsFirstDifficultiesInCzech) {
    tour(ruv::data::Locale(u"cs", u"CZ"), Coverage::Full, [](const Stop& stop) {
        return !stop.difficulty || stop.difficulty == &GameDifficulty::TUTORIAL ||
               stop.difficulty == &GameDifficulty::EASY;
    });
}

}  // namespace
}  // namespace velmoria::tour
