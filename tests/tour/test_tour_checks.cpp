// What the tour's checks see: a menu left over a screen, the login that leaves none,
// an application that quits while the tour waits, a tap inside a wait's check, and the play field in the middle of a
// frame against black and flat frames.
#include "tests/tour/tour_support.h"

#include "app/menu/menu/MenuController.h"
#include "app/menu/menu/user/UserMenu.h"
#include "platform/app/Events.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include <gtest/gtest-spi.h>

#include <cstdio>
#include <functional>
#include <optional>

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


// What a test reads of the product once logged in: the profile, the screen, every
// widget's laid-out size and the buttons a finger meets over a grid of the view.
std::vector<std::string> readableState() {
    std::vector<std::string> out;
    if (auto selected = shell::VelmoriaSettings::getInstance()->getSelectedUser())
        out.push_back("user " + selected->getName().toUtf8());
    if (const ruv::Class* screen = app::VelmoriaApplication::getActualScreenClass())
        out.push_back("screen " + screen->getName().toUtf8());
    std::function<void(ruv::scene2d::Actor&)> sizes = [&](ruv::scene2d::Actor& a) {
        if (dynamic_cast<ruv::ui::Layout*>(&a))
            out.push_back("size " + std::to_string(std::lround(a.getWidth())) + "x" +
                          std::to_string(std::lround(a.getHeight())));
        if (auto* g = dynamic_cast<ruv::scene2d::Group*>(&a))
            for (int32_t i = 0; i < g->getChildren().size; ++i) sizes(*g->getChildren().get(i));
    };
    for (ruv::scene2d::Stage* stage : {test::ProductFingers::applicationStage(), test::ProductFingers::screenStage()})
        if (stage) sizes(*stage->getRoot());
    auto* g = ruv::backend::Ruv::graphics;
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 16; ++column) {
            const ruv::math::Vector2 view((float(column) + 0.5f) * float(g->getWidth()) / 16,
                                          (float(row) + 0.5f) * float(g->getHeight()) / 12);
            ruv::scene2d::Actor* hit = test::ProductFingers::applicationActorAt(view);
            if (!hit)
                if (ruv::scene2d::Stage* stage = test::ProductFingers::screenStage()) {
                    ruv::math::Vector2 p = view;
                    stage->screenToStageCoordinates(p);
                    hit = stage->hit(p.x, p.y, true);
                }
            for (; hit && !dynamic_cast<ruv::ui::Button*>(hit); hit = hit->getParent()) {}
            if (hit) out.push_back("button at " + std::to_string(column) + "," + std::to_string(row) + " " +
                                   hit->getClass().getName().toUtf8() + " " + hit->getName().toUtf8());
        }
    return out;
}

// A finger that taps inside a wait's check steps undrawn frames, the wait's own, and the
// wait still ends on a drawn one: the login's row tapped so leaves the product as the
// same row tapped on drawn frames does (the profile, the office, the widgets' layout, the
// buttons a finger meets).
TEST_F(TourTest, ATapInsideAWaitsCheckStepsUndrawnFramesAndLeavesTheSameState) {
    std::vector<std::string> states[2];
    for (bool inCheck : {false, true}) {
        SCOPED_TRACE(inCheck ? "tapped inside the wait's check" : "tapped after the wait");
        ASSERT_NO_FATAL_FAILURE(launch(ruv::data::Locale(u"cs", u"CZ")));
        user = model::db::UserDAO::createUser(String(u"Ema"), 9, nullptr, String(u"1"), String(u"[]"));
        ASSERT_TRUE(user);
        if (!inCheck) {
            ASSERT_TRUE(tapNamed(user->getName())) << "the profile's row";
        } else {
            bool tapped = false;
            std::optional<ruv::math::Vector2> last;
            ASSERT_TRUE(stepUntil([&] {
                if (tapped) return settledOn(office);
                ruv::scene2d::Actor* row = named(user->getName());
                if (!row || !reachable(*row)) return last = std::nullopt, false;
                ruv::math::Vector2 at(0, 0);
                row->localToStageCoordinates(at);
                const bool still = last && last->x == at.x && last->y == at.y;
                last = at;
                if (!still) return false;
                const int64_t frames = harness->framesRun(), drawn = framesDrawn();
                tap(*row);
                tapped = true;
                EXPECT_EQ(harness->framesRun(), frames + 2) << "the tap's two frames";
                EXPECT_EQ(framesDrawn(), drawn) << "the tap's frames inside the check are undrawn";
                return false;
            }, 3000)) << "the profile's row tapped, then the office";
            EXPECT_TRUE(tapped);
            EXPECT_TRUE(lastFrameDrawn()) << "the wait ends on a drawn frame";
        }
        ASSERT_TRUE(settle(*office)) << "logged in, the office";
        ASSERT_TRUE(stepUntil([] { return coverOfScreen() == nullptr; }, 600)) << describe(coverOfScreen());
        step(60);
        EXPECT_TRUE(lastFrameDrawn());
        states[inCheck] = readableState();
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
        harness.reset();
        shell::VelmoriaSettings::services() = {};
    }
    EXPECT_GT(states[0].size(), 10u) << "a state to compare";
    EXPECT_EQ(states[1], states[0]);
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
