// No name of a picture shows on the application's screens in German (tests/tour/tour_names.h).
#include "tests/tour/tour_names.h"

namespace velmoria::tour::test_tour_names_de {
namespace {

using namecheck::NamesTourTest;

TEST_F(NamesTourTest, NoNameOfAPictureShowsOnTheApplicationsScreensInGerman) {
    checkTour(ruv::data::Locale(u"de", u"DE"));
}

}  // namespace
}  // namespace velmoria::tour::test_tour_names_de
