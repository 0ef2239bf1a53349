// The dark house at each of its difficulties in turn, each once, as the names check's
// tour visits it: every visit after the first gives back all the textures and GL objects
// it took (the tour's own check), the bonus's too, whose bookmarks add two colours to the
// application's shared colours (a cache the check allows for).
#include "tests/tour/tour_support.h"

namespace velmoria::tour::test_tour_dark_house {
namespace {

TEST_F(TourTest, TheDarkHouseAtEachDifficultyInTurnLeavesNoTextureBehind) {
    tour(ruv::data::Locale(u"cs", u"CZ"),
         [](const Stop& stop) { return stop.game == &framework::GameDefinition::IN_THE_DARKNESS; });
}

}  // namespace
}  // namespace velmoria::tour::test_tour_dark_house
