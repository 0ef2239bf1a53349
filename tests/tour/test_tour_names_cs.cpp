// No name of a picture shows on the application's screens in Czech (tests/tour/tour_names.h).
#include "tests/tour/tour_names.h"

namespace velmoria::tour::test_tour_names_cs {
namespace {

using namecheck::NamesTourTest;

TEST_F(NamesTourTest, NoNameOfAPictureShowsOnTheApplicationsScreensInCzech) {
    checkTour(ruv::data::Locale(u"cs", u"CZ"));
}

}  // namespace
}  // namespace velmoria::tour::test_tour_names_cs
