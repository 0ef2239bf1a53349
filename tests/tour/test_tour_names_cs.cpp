// No name of a picture shows on the application's screens and the games in Czech
// (tests/tour/tour_names.h): the pictures of the Czech tour's four files, which the build
// has them take at a tablet's size into its own folder (TOUR_NAMES_FOLDER, the tour's
// fixture in tests/CMakeLists.txt), so that no second tour runs for them.
#include "tests/tour/tour_names.h"

namespace velmoria::tour::test_tour_names_cs {
namespace {

using namespace namecheck;

TEST(TourNamesCzech, NoNameOfAPictureShowsOnTheScreensOrInTheGamesOfTheCzechTour) {
    const char* folder = std::getenv("TOUR_NAMES_FOLDER");
    ASSERT_NE(folder, nullptr) << "TOUR_NAMES_FOLDER: the build's folder of the Czech tour's pictures (run by ctest)";
    // Every game at each of its difficulties, and the screens.
    std::set<std::string> files;
    for (const fs::path& picture : picturesIn(folder, {"cs"})) files.insert(picture.filename().string());
    size_t games = 0;
    for (const std::string& picture : gamePictures("cs")) {
        EXPECT_TRUE(files.count(picture)) << "no picture " << picture << " under " << folder;
        games += files.count(picture);
    }
    EXPECT_GE(files.size() - games, 6u) << "the screens' pictures";
    EXPECT_EQ(checkFolder(folder, {"cs"}), int(files.size()));
}

}  // namespace
}  // namespace velmoria::tour::test_tour_names_cs
