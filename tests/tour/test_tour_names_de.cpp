// No name of a picture shows on the application's screens in German (tests/tour/tour_names.h);
// the games are read in Czech (test_tour_names_cs), and in every language by the
// screenshot tool.
#include "tests/tour/tour_names.h"

namespace velmoria::tour::test_tour_names_de {
namespace {

using namecheck::NamesTourTest;

TEST_F(NamesTourTest, NoNameOfAPictureShowsOnTheApplicationsScreensInGerman) {
    checkTour(ruv::data::Locale(u"de", u"DE"));
}

}  // namespace
}  // namespace velmoria::tour::test_tour_names_de
