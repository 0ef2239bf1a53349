// No name of a picture shows on the application's screens in Slovak (tests/tour/tour_names.h);
// the games are read in Czech (test_tour_names_cs), and in every language by the
// screenshot tool.
#include "tests/tour/tour_names.h"
#include "tests/support/TestShare.h"

namespace velmoria::tour::test_tour_names_sk {
namespace {

using namecheck::NamesTourTest;

TEST_F(NamesTourTest, NoNameOfAPictureShowsOnTheApplicationsScreensInSlovak) {
    if (const std::string off = test::languageOffShare("sk"); !off.empty()) GTEST_SKIP() << off;
    checkTour(ruv::data::Locale(u"sk", u"SK"));
}

}  // namespace
}  // namespace velmoria::tour::test_tour_names_sk
