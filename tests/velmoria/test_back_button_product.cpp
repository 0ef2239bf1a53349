// The on-screen back button in the product, on real devices: a tablet's display (over
// the small-size threshold) shows it 50 x 50 at the viewport's lower left, a phone's
// (under it) 85 x 85 about the same centre; a resize across the threshold enlarges or
// restores it there. Its picture fills its place, and a click of the mouse on it asks
// the office's logout question in the bundle's words.
#include "tests/menu/menus_product_support.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/ui/widgets/ComponentScaleUtil.h"
#include "app/ui/widgets/VelmoriaButton.h"

namespace velmoria::test::test_back_button_product {
namespace {

using menu_test::ScreenShape;
using ruv::String;

class BackButtonInProduct : public menu_test::MenusInProduct {
protected:
    struct Device {
        const char* name;
        const char* machine;
        platform::device::Idiom idiom;
        int32_t width, height;  // points
        double scale;
        bool small;             // under the small-size threshold
    };
    // Logged in on that device, on the office, the back button shown and faded in.
    ui::VelmoriaButton* onTheOffice(const Device& d) {
        device.model = d.idiom == platform::device::Idiom::Phone ? "iPhone" : "iPad";
        device.machine = d.machine;
        device.idiom = d.idiom;
        device.scale = d.scale;
        startWith(ruv::data::Locale(u"cs", u"CZ"), ScreenShape{d.name, d.width, d.height}, {u"Ema"});
        if (::testing::Test::HasFatalFailure() || !tapNamed(String(u"Ema"))) return nullptr;
        if (!arriveAt(*office)) return nullptr;
        closeOfficeHelp();
        if (::testing::Test::HasFatalFailure()) return nullptr;
        auto* button = app->getBackButton();
        if (!button || !stepUntil([&] { return button->isVisible() && button->getColor().a == 1 && !button->hasActions(); }, 300))
            return nullptr;
        return button;
    }
    // The button's bounds against the design's place (0.045 and 0.04 of the viewport)
    // and size, enlarged 1.7 times about the same centre when small.
    void checkPlace(ui::VelmoriaButton& button, bool small) {
        ruv::scene2d::Stage& stage = *applicationStage();
        const float size = small ? 85.0f : 50.0f, shift = (size - 50.0f) / 2;
        EXPECT_EQ(ui::ComponentScaleUtil::isUnderThreshold(), small) << "the display's own answer";
        EXPECT_NEAR(button.getWidth(), size, 0.01f);
        EXPECT_NEAR(button.getHeight(), size, 0.01f);
        EXPECT_NEAR(button.getX(), shell::VelmoriaSettings::getViewportLeftX(stage) +
                                       0.045f * shell::VelmoriaSettings::getViewportWidth(stage) - shift, 0.01f);
        EXPECT_NEAR(button.getY(), shell::VelmoriaSettings::getViewportBottomY(stage) +
                                       0.04f * shell::VelmoriaSettings::getViewportHeight(stage) - shift, 0.01f);
        const auto b = stageBounds(button);
        EXPECT_TRUE(visible(stage, b[0] + 1, b[1] + 1) && visible(stage, b[2] - 1, b[3] - 1)) << "on the view";
        // Its picture is drawn over its place (the office behind it differs from it).
        EXPECT_GT(shownShare(button, {b[0] + 2, b[1] + 2, b[2] - 2, b[3] - 2}), 0.5) << "the picture fills it";
    }
};

TEST_F(BackButtonInProduct, ItsSizeFollowsTheDisplayAndItsClickAsksTheLogout) {
    const Device devices[] = {
        {"tablet 1024 x 768 at scale 2", "iPad8,11", platform::device::Idiom::Pad, 1024, 768, 2, false},
        {"phone 812 x 375 at scale 3", "iPhone10,3", platform::device::Idiom::Phone, 812, 375, 3, true},
    };
    for (const Device& d : devices) {
        SCOPED_TRACE(d.name);
        ui::VelmoriaButton* button = onTheOffice(d);
        ASSERT_NE(button, nullptr) << "logged in, the office with its back button";
        ASSERT_NO_FATAL_FAILURE(checkPlace(*button, d.small));
        // The mouse's click (through the platform's events) asks the office's question.
        const auto b = stageBounds(*button);
        click(toView(*applicationStage(), {(b[0] + b[2]) / 2, (b[1] + b[3]) / 2}));
        const std::string question =
            loader::ApplicationTextManager::getInstance().getText(String(u"user_logout_message")).toUtf8();
        EXPECT_TRUE(showsText(question)) << "the logout question: " << question;
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
        TearDown();
        SetUp();
    }
}

// On the tablet, the window made as small as a phone's screen crosses the threshold:
// the button grows about its new place; made large again, it is 50 x 50 again.
TEST_F(BackButtonInProduct, AResizeAcrossTheThresholdEnlargesAndRestoresIt) {
    ui::VelmoriaButton* button =
        onTheOffice({"tablet 1024 x 768 at scale 2", "iPad8,11", platform::device::Idiom::Pad, 1024, 768, 2, false});
    ASSERT_NE(button, nullptr) << "logged in, the office with its back button";
    struct Case {
        int32_t width, height;
        bool small;
    } cases[] = {{667, 375, true}, {1024, 768, false}, {812, 375, true}, {1280, 720, false}};
    // The window's size is in pixels, two a point.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        platform::app::events::resizeWindow(c.width * 2, c.height * 2);
        ASSERT_TRUE(stepUntil([&] { return button->isScaledForSmallScreen() == c.small; }, 120));
        step(5);
        ASSERT_NO_FATAL_FAILURE(checkPlace(*button, c.small));
    }
    EXPECT_EQ(errors->take(), std::vector<std::string>{});
}

}  // namespace
}  // namespace velmoria::test::test_back_button_product
