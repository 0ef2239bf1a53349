// The threaded part of the tour, for the thread sanitizer: screens whose loaders,
// dispatchers and timers run on threads of their own (the hall of fame's remark timer,
// the statistics, a game page) and one game behind its preloader, each opened and left
// twice, so that threads ending with their screen meet the next screen's.
#include "tests/tour/tour_support.h"

#include <cstdlib>

namespace velmoria::tour {
namespace {

TEST_F(TourTest, ThreadedScreensAndAGameOpenAndCloseTwice) {
    // The software rasteriser's own threads would only slow the sanitizer down.
    ::setenv("LP_NUM_THREADS", "0", 1);
    const std::set<std::string> picked = {String(screens::HALL_OF_FAME_SCREEN).toUtf8(),
                                          String(screens::STATISTICS_SCREEN).toUtf8(), "game page"};
    tour(ruv::data::Locale(u"cs", u"CZ"), [&](const Stop& stop) {
        if (stop.game) return stop.game == &framework::GameDefinition::IN_THE_DARKNESS &&
                              (stop.difficulty == &GameDifficulty::TUTORIAL || stop.difficulty == &GameDifficulty::EASY);
        return picked.count(stop.what) > 0;
    });
}

}  // namespace
}  // namespace velmoria::tour
