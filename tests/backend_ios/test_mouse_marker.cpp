// The second finger's point shown while Alt is held: a light square ringed dark where the
// mirrored finger is (or would go down), drawn over the application's frame and read back
// from the GL; nothing without Alt, and the application's own drawing is left as it was.
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"

#include "platform/app/Events.h"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace test_mouse_marker {

using namespace ruv;
using namespace ruv::backend;
namespace events = platform::app::events;

namespace {

// Clears every frame to blue through a scissor box of its own, which the marker must
// leave as it was.
class BlueListener : public ApplicationListener {
public:
    void create() override {}
    void resize(int32_t, int32_t) override {}
    void render() override {
        Ruv::gl->glDisable(GL20::GL_SCISSOR_TEST);
        Ruv::gl->glClearColor(0, 0, 1, 1);
        Ruv::gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
    }
    void pause() override {}
    void resume() override {}
    void dispose() override {}
};

// The harness's small device: 64 x 48 points at two pixels a point, centre (32, 24).
struct Frame {
    HeadlessHarness h{make<BlueListener>()};
    Frame() {
        h.launch();
        h.step();
    }
    // The pixel at a point of the view (top-down), as red, green, blue.
    std::array<int, 3> at(int xPixels, int yPixelsFromTop) {
        std::vector<uint8_t> p = h.readPixels(xPixels, 96 - 1 - yPixelsFromTop, 1, 1);
        return {p[0], p[1], p[2]};
    }
};

constexpr std::array<int, 3> BLUE{0, 0, 255}, WHITE{255, 255, 255};

bool dark(const std::array<int, 3>& c) { return c[0] < 60 && c[1] < 60 && c[2] < 60; }

TEST(MouseMarker, AltShowsWhereTheMirroredFingerIsAndNothingElseChanges) {
    Frame f;
    // The pointer at (48, 12) points: its mirror is at (16, 36), pixels (32, 72).
    events::mouseMove(96, 24);
    f.h.step();
    EXPECT_EQ(f.at(32, 72), BLUE) << "no marker without Alt";

    events::keyDown(SDL_SCANCODE_LALT);
    f.h.step();
    EXPECT_EQ(f.at(32, 72), WHITE) << "the marker's middle";
    EXPECT_TRUE(dark(f.at(32 + 13, 72))) << "its ring";
    EXPECT_EQ(f.at(32 + 20, 72), BLUE) << "beside it";
    EXPECT_EQ(f.at(96, 24), BLUE) << "the pointer itself has its own cursor";

    // Dragging, it follows the mirrored finger: the pointer at (40, 24), the finger at (24, 24).
    events::mouseDown(96, 24);
    events::mouseMove(80, 48);
    f.h.step();
    EXPECT_EQ(f.at(48, 48), WHITE);
    EXPECT_EQ(f.at(32, 72), BLUE) << "gone from where it was";

    events::mouseUp(80, 48);
    events::keyUp(SDL_SCANCODE_LALT);
    f.h.step();
    EXPECT_EQ(f.at(48, 48), BLUE) << "gone with Alt";
    EXPECT_EQ(f.at(32, 72), BLUE);
}

}  // namespace
}  // namespace test_mouse_marker
