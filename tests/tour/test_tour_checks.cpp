// What the tour's checks see: a menu left over a screen, the login that leaves none,
// and an application that quits while the tour waits.
#include "tests/tour/tour_support.h"

#include "app/menu/menu/MenuController.h"
#include "app/menu/menu/user/UserMenu.h"
#include "platform/app/Events.h"

#include <gtest/gtest-spi.h>

namespace velmoria::tour {
namespace {

// Whether the actor is the user menu, a part of it, or the dimmer that comes with it.
bool ofUserMenu(ruv::scene2d::Actor* actor) {
    if (dynamic_cast<menu::MenuDimmer*>(actor)) return true;
    for (auto* a = actor; a; a = a->getParent())
        if (dynamic_cast<menu::UserMenu*>(a)) return true;
    return false;
}

// Picking the profile straight in the settings (what no child can do) logs in without
// a finger on the login's menu, which stays open over the office; the tour's check sees
// it there. Tapping the name, as the tour's login does, closes it.
TEST_F(TourTest, TheLoginMenuLeftOpenCoversTheOfficeAndTappingTheNameClosesIt) {
    ASSERT_NO_FATAL_FAILURE(launch(ruv::data::Locale(u"cs", u"CZ")));
    ASSERT_TRUE(stepUntil([] { return coverOfScreen() != nullptr; }, 600)) << "the login's menu";
    EXPECT_TRUE(ofUserMenu(coverOfScreen())) << describe(coverOfScreen());

    user = model::db::UserDAO::createUser(String(u"Ema"), 9, nullptr, String(u"1"), String(u"[]"));
    ASSERT_TRUE(user);
    shell::VelmoriaSettings::getInstance()->changeUser(user);
    ASSERT_TRUE(settle(*office)) << "the office";
    step(120);
    EXPECT_TRUE(ofUserMenu(coverOfScreen()))
        << "over the office: " << describe(coverOfScreen());

    // The menu's own row closes it; the office is then what a finger meets.
    ASSERT_TRUE(tapNamed(user->getName())) << "the profile's row";
    ASSERT_TRUE(stepUntil([] { return coverOfScreen() == nullptr; }, 600)) << describe(coverOfScreen());
    EXPECT_EQ(errors->take(), std::vector<std::string>{});
}

// A quit (what SDL makes of SIGINT and SIGTERM) ends the application and disposes its
// stage; a wait that asks the stage about a question ends at once with that reason
// rather than step a product that is gone.
TEST_F(TourTest, AWaitEndsWhenTheApplicationQuits) {
    ASSERT_NO_FATAL_FAILURE(boot(ruv::data::Locale(u"cs", u"CZ")));
    platform::app::events::quit();
    bool ended = true;
    EXPECT_NONFATAL_FAILURE(ended = !stepUntil([&] {
        answerQuitQuestion();
        return false;
    }, 300), "the application ended");
    EXPECT_TRUE(ended);
    EXPECT_FALSE(running());
    EXPECT_EQ(app::VelmoriaApplication::getStage(), nullptr);
}

}  // namespace
}  // namespace velmoria::tour
