// No name of a picture shows on the application's screens in German (tests/tour/tour_names.h);
// the games are read in Czech (test_tour_names_cs), and in every language by the
// screenshot tool.
#include "tests/tour/tour_names.h"
#include "tests/support/TestShare.h"

namespace velmoria::tour::test_tour_names_de {
namespace {

using namecheck::NamesTourTest;

TEST_F(NamesTourTest, NoNameOfAPictureShowsOnTheApplicationsScreensInGerman) {
    if (const std::string off = test::languageOffShare("de"); !off.empty()) GTEST_SKIP() << off;
    checkTour(ruv::data::Locale(u"de", u"DE"));
}

}  // namespace
}  // namespace velmoria::tour::test_tour_names_de
