// What the tour's checks see: a menu left over a screen, the login that leaves none,
// an application that quits while the tour waits, and the play field in the middle of a
// frame against black and flat frames.
#include "tests/tour/tour_support.h"

#include "app/menu/menu/MenuController.h"
#include "app/menu/menu/user/UserMenu.h"
#include "platform/app/Events.h"

#include <gtest/gtest-spi.h>

#include <cstdio>
#include <functional>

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


// A frame ImageMagick draws (a reference of its own), as RGBA rows.
std::vector<uint8_t> drawnFrame(int32_t w, int32_t h, const std::string& drawing) {
    const std::string command = "convert -size " + std::to_string(w) + "x" + std::to_string(h) + " " + drawing +
                                " -depth 8 rgba:-";
    std::vector<uint8_t> rgba;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        uint8_t buffer[65536];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) rgba.insert(rgba.end(), buffer, buffer + n);
        ::pclose(pipe);
    }
    return rgba;
}

// The middle of a frame shows a play field, even one of labelled boxes or of a few thin
// glyphs on a light ground, at the tour's two sizes; not a black frame, a flat one, or
// one with an overlay and its text faded in a little (what the tour's pictures of the
// crime scene, the memory game, the kidnapping, the runes and the shooting range showed
// before it waited for their openings).
TEST(TourPlayField, LabelledBoxesAndThinGlyphsAreAFieldBlackAndFlatFramesAreNot) {
    struct Case {
        const char* what;
        // Drawn in a frame 100 units wide, scaled to the size.
        std::function<std::string(const std::function<std::string(double)>&)> drawing;
        bool field;
    };
    const std::string font = " -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    auto rect = [](const std::function<std::string(double)>& u, double x0, double y0, double x1, double y1) {
        return " -draw 'rectangle " + u(x0) + "," + u(y0) + " " + u(x1) + "," + u(y1) + "'";
    };
    auto line = [](const std::function<std::string(double)>& u, double x0, double y0, double x1, double y1) {
        return " -draw 'line " + u(x0) + "," + u(y0) + " " + u(x1) + "," + u(y1) + "'";
    };
    const std::vector<Case> cases = {
        {"black", [](auto&) { return std::string("xc:black"); }, false},
        {"one colour", [](auto&) { return std::string("xc:'#1f3f5f'"); }, false},
        {"an overlay faded in to a twentieth, with its text",
         [&](auto& u) {
             return "xc:'#f06e9e' -fill '#f17ca5'" + rect(u, 22, 16, 78, 60) + " -fill '#ee6a9a'" + font +
                    " -pointsize " + u(3) + " -annotate +" + u(30) + "+" + u(30) + " 'Poslouchej zvuk'";
         },
         false},
        {"the runes faded in to a tenth",
         [&](auto& u) {
             return "xc:'#e8e0c8' -stroke '#d6cfb8' -strokewidth 2" + line(u, 45, 40, 45, 47) + line(u, 50, 40, 50, 47) +
                    line(u, 55, 40, 55, 47);
         },
         false},
        {"labelled boxes",
         [&](auto& u) {
             return "xc:'#c8a878' -fill '#3070c0'" + rect(u, 25, 25, 31, 31) + rect(u, 60, 40, 66, 46) +
                    " -fill '#e0d8c0' -stroke '#605040'" + rect(u, 35, 50, 55, 58) + " -stroke none -fill black" + font +
                    " -pointsize " + u(2.5) + " -annotate +" + u(38) + "+" + u(55) + " 'stamp'";
         },
         true},
        {"thin glyphs on a light ground",
         [&](auto& u) {
             return "xc:'#e8e0c8' -stroke '#202020' -strokewidth 2" + line(u, 45, 40, 45, 47) + line(u, 45, 41, 47, 41) +
                    line(u, 50, 40, 50, 47) + line(u, 50, 43, 52, 43) + line(u, 55, 40, 55, 47);
         },
         true},
    };
    for (const auto& [w, h] : {std::pair<int32_t, int32_t>{320, 240}, {1024, 768}})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(w));
            const double scale = double(w) / 100;
            auto u = [scale](double v) { return std::to_string(static_cast<int>(v * scale)); };
            const std::vector<uint8_t> frame = drawnFrame(w, h, c.drawing(u));
            ASSERT_EQ(frame.size(), size_t(w) * h * 4) << c.drawing(u);
            const FieldMeasure m = measureMiddle(frame, w, h);
            EXPECT_EQ(m.isPlayField(), c.field) << m.describe();
        }
}

}  // namespace
}  // namespace velmoria::tour
