// The mouse as fingers, through SDL events in the queue: the left button is one touch;
// with Alt held a second one mirrors it about the window's centre (and with Shift as
// well both move together); the right button sets a finger down where the pointer is and
// holds it there; losing the focus cancels them all and forgets the held keys; a resize
// moves the centre the next pair mirrors about; closing the window or a quit ends the
// application, once its first frame is shown.
#include "platform/app/App.h"
#include "platform/app/Events.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace test_mouse_fingers {

using platform::app::Application;
using platform::app::Rect;
using platform::input::TouchPhase;
using platform::input::TouchSet;
namespace events = platform::app::events;
using Button = events::Button;

namespace {

// Each callback as one line: its phase, then every touch as handle@x,y (points).
class RecordingView : public platform::app::View {
public:
    explicit RecordingView(Rect frame) : View(frame, nullptr) {}
    std::vector<std::string> lines;
    void touchesBegan(const TouchSet& t) override { note("began", t); }
    void touchesMoved(const TouchSet& t) override { note("moved", t); }
    void touchesEnded(const TouchSet& t) override { note("ended", t); }
    void touchesCancelled(const TouchSet& t) override { note("cancelled", t); }

private:
    void note(const char* what, const TouchSet& touches) {
        std::ostringstream out;
        out << what;
        for (const auto& t : touches) out << " " << t.handle << "@" << std::lround(t.x) << "," << std::lround(t.y);
        lines.push_back(out.str());
    }
};

class Launch : public platform::app::ApplicationDelegate {
public:
    bool didFinishLaunching(Application&) override {
        const auto& d = platform::device::current();
        window = std::make_unique<platform::app::Window>(Rect{0, 0, d.widthPoints, d.heightPoints});
        view = std::make_unique<RecordingView>(window->bounds());
        controller.setView(view.get());
        window->makeKeyAndVisible();
        window->setRootViewController(&controller);
        return true;
    }
    void willTerminate(Application&) override { terminated++; }
    std::unique_ptr<platform::app::Window> window;
    std::unique_ptr<RecordingView> view;
    platform::app::ViewController controller;
    int terminated = 0;
};

// A 400 x 300 point window at two pixels a point: its centre is (200, 150).
class MouseFingers : public ::testing::Test {
protected:
    void SetUp() override {
        platform::device::DeviceConfig d;
        d.widthPoints = 400;
        d.heightPoints = 300;
        d.scale = 2;
        platform::device::configure(d);
        Application::shared().setPacing(false);
        ASSERT_TRUE(Application::shared().launch(app));
    }
    void TearDown() override {
        Application::shared().terminate();
        Application::shared().shutdown();
        platform::device::reset();
    }
    // Positions in points; the events carry pixels.
    static void down(int x, int y, Button b = Button::Left) { events::mouseDown(2 * x, 2 * y, b); }
    static void move(int x, int y) { events::mouseMove(2 * x, 2 * y); }
    static void up(int x, int y, Button b = Button::Left) { events::mouseUp(2 * x, 2 * y, b); }
    std::vector<std::string> take() {
        Application::shared().stepFrame();
        return std::exchange(app.view->lines, {});
    }
    Launch app;
};

using Lines = std::vector<std::string>;

TEST_F(MouseFingers, TheLeftButtonIsOneFingerAndAltMirrorsASecondAboutTheCentre) {
    down(300, 150);
    move(320, 150);
    up(320, 150);
    EXPECT_EQ(take(), (Lines{"began 1@300,150", "moved 1@320,150", "ended 1@320,150"}));

    // Towards the centre and away from it (pinch, spread), around it (turn).
    events::keyDown(SDL_SCANCODE_LALT);
    down(300, 150);
    move(250, 150);
    move(350, 150);
    move(200, 250);
    up(200, 250);
    events::keyUp(SDL_SCANCODE_LALT);
    EXPECT_EQ(take(), (Lines{"began 1@300,150 2@100,150", "moved 1@250,150 2@150,150", "moved 1@350,150 2@50,150",
                             "moved 1@200,250 2@200,50", "ended 1@200,250 2@200,50"}));

    // The right Alt key serves as well; the mirror stays inside the window.
    events::keyDown(SDL_SCANCODE_RALT);
    down(0, 0);
    up(0, 0);
    events::keyUp(SDL_SCANCODE_RALT);
    EXPECT_EQ(take(), (Lines{"began 1@0,0 2@399,299", "ended 1@0,0 2@399,299"}));
}

TEST_F(MouseFingers, ShiftWithAltMovesBothFingersTogether) {
    events::keyDown(SDL_SCANCODE_LALT);
    down(250, 150);
    events::keyDown(SDL_SCANCODE_LSHIFT);
    move(260, 170);
    move(280, 170);
    events::keyUp(SDL_SCANCODE_LSHIFT);
    // Without Shift the pair turns about where the centre went (230, 170).
    move(280, 190);
    up(280, 190);
    events::keyUp(SDL_SCANCODE_LALT);
    EXPECT_EQ(take(), (Lines{"began 1@250,150 2@150,150", "moved 1@260,170 2@160,170", "moved 1@280,170 2@180,170",
                             "moved 1@280,190 2@180,150", "ended 1@280,190 2@180,150"}));
    // The next pair mirrors about the window's centre again.
    events::keyDown(SDL_SCANCODE_LALT);
    down(250, 150);
    up(250, 150);
    events::keyUp(SDL_SCANCODE_LALT);
    EXPECT_EQ(take(), (Lines{"began 1@250,150 2@150,150", "ended 1@250,150 2@150,150"}));
}

TEST_F(MouseFingers, AltDuringADragAddsTheSecondFingerAndItsReleaseLiftsIt) {
    down(300, 100);
    move(310, 100);
    events::keyDown(SDL_SCANCODE_LALT);
    events::keyDown(SDL_SCANCODE_LALT, true);  // a repeat is no new press
    move(320, 100);
    events::keyUp(SDL_SCANCODE_LALT);
    move(330, 100);
    up(330, 100);
    EXPECT_EQ(take(), (Lines{"began 1@300,100", "moved 1@310,100", "began 2@90,200", "moved 1@320,100 2@80,200",
                             "ended 2@80,200", "moved 1@330,100", "ended 1@330,100"}));
}

TEST_F(MouseFingers, TheRightButtonHoldsAFingerWhereThePointerIs) {
    // During a drag: a second finger joins where the pointer is and stays there.
    down(100, 100);
    move(120, 100);
    down(120, 100, Button::Right);
    move(160, 120);
    up(160, 120);
    up(160, 120, Button::Right);
    EXPECT_EQ(take(), (Lines{"began 1@100,100", "moved 1@120,100", "began 3@120,100", "moved 1@160,120",
                             "ended 1@160,120", "ended 3@120,100"}));
    // Held first: the left button's finger moves about it (a turn around a pivot).
    down(200, 150, Button::Right);
    move(250, 150);
    down(250, 150);
    move(200, 200);
    up(200, 200);
    up(200, 200, Button::Right);
    EXPECT_EQ(take(), (Lines{"began 3@200,150", "began 1@250,150", "moved 1@200,200", "ended 1@200,200",
                             "ended 3@200,150"}));
}

TEST_F(MouseFingers, LosingTheFocusCancelsEveryFingerAndForgetsAlt) {
    events::keyDown(SDL_SCANCODE_LALT);
    down(150, 150, Button::Right);
    down(300, 150);
    events::focusLost();
    move(310, 150);
    up(310, 150);
    up(310, 150, Button::Right);
    EXPECT_EQ(take(), (Lines{"began 3@150,150", "began 1@300,150 2@100,150",
                             "cancelled 1@300,150 2@100,150 3@150,150"}));
    // Alt went up in another window: the next drag is one finger.
    down(300, 150);
    up(300, 150);
    EXPECT_EQ(take(), (Lines{"began 1@300,150", "ended 1@300,150"}));
}

TEST_F(MouseFingers, AResizedWindowMirrorsAboutItsNewCentre) {
    events::resized(2 * 600, 2 * 300);
    events::keyDown(SDL_SCANCODE_LALT);
    down(400, 100);
    up(400, 100);
    events::keyUp(SDL_SCANCODE_LALT);
    EXPECT_EQ(take(), (Lines{"began 1@400,100 2@200,200", "ended 1@400,100 2@200,200"}));
}

// The pair keeps the centre it began with (no finger jumps), and the mirror stays inside
// the window, which shrank under it.
TEST_F(MouseFingers, AResizeDuringATwoFingerDragKeepsTheFingersInTheWindow) {
    events::keyDown(SDL_SCANCODE_LALT);
    down(300, 150);
    events::resized(2 * 200, 2 * 300);
    move(190, 160);
    up(190, 160);
    events::keyUp(SDL_SCANCODE_LALT);
    EXPECT_EQ(take(), (Lines{"began 1@300,150 2@100,150", "moved 1@190,160 2@199,140", "ended 1@190,160 2@199,140"}));
}

// Before the first frame the application object is not made yet: the close waits for
// that frame, as a system shows an application before it can end it.
TEST_F(MouseFingers, ClosingTheWindowEndsTheApplicationOnceAfterItsFirstFrame) {
    events::closeWindow();
    events::quit();
    EXPECT_TRUE(Application::shared().stepFrame());
    EXPECT_EQ(Application::shared().frameCount(), 1u);
    EXPECT_EQ(app.terminated, 0);
    EXPECT_FALSE(Application::shared().stepFrame());
    EXPECT_FALSE(Application::shared().isRunning());
    EXPECT_EQ(app.terminated, 1);
}

TEST_F(MouseFingers, ClosingTheWindowAfterTheFirstFrameEndsTheApplicationAtOnce) {
    Application::shared().stepFrame();
    events::closeWindow();
    EXPECT_FALSE(Application::shared().stepFrame());
    EXPECT_EQ(app.terminated, 1);
}

}  // namespace
}  // namespace test_mouse_fingers
