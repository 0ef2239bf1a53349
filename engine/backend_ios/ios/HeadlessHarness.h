#pragma once
// Runs an application headless for tests: launches it on the offscreen video
// driver in a sandbox home of its own, steps frames one by one on a fake clock
// (1/60 s per frame), injects touches and keys at three levels (straight into the
// input, as system events, from a frame-by-frame script), drives the lifecycle and
// reads pixels back.

#include "engine/backend_ios/ios/IOSApplication.h"
#include "engine/backend_ios/ios/IOSGraphics.h"
#include "engine/backend_ios/ios/IOSInput.h"

#include "platform/device/Device.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ruv::backend {

// A small screen keeps software rendering fast.
platform::device::DeviceConfig smallHeadlessDevice();

struct HeadlessOptions {
    platform::device::DeviceConfig device = smallHeadlessDevice();
    // The fake clock starts large: several parts use 0 as "no time".
    int64_t clockStart = 1000000000000000LL;
    int64_t frameNanos = 16666667;
    bool fakeClock = true;
    // Sounds keep the fake clock instead of real time: the audio library opens its
    // loopback device, and each advance of the clock mixes that much sound, so music
    // ends (and its completion is posted) after its length in frames, not in seconds.
    // Needs the fake clock, and must be the first to open the audio device.
    bool soundsOnFakeClock = false;
    // Empty: a fresh temporary folder, removed afterwards.
    std::string home;
};

class HeadlessHarness {
public:
    using Options = HeadlessOptions;
    static platform::device::DeviceConfig smallDevice() { return smallHeadlessDevice(); }

    HeadlessHarness(Ref<ApplicationListener> listener, IOSApplicationConfiguration config = {},
                    Options options = Options());
    ~HeadlessHarness();
    HeadlessHarness(const HeadlessHarness&) = delete;
    HeadlessHarness& operator=(const HeadlessHarness&) = delete;

    // Launches and becomes active; no frame is drawn yet.
    void launch();
    // Advances the clock by one frame and runs one frame, n times (running the
    // script entries due at each frame first).
    void step(int32_t frames = 1);
    // The same frames with the GL's rasterizer off: everything acts and issues its
    // draws, but nothing is rasterized and clears are ignored, so the frame buffer keeps
    // the last drawn frame. For waits that read no pixel: the software rasterizer is
    // most of a drawn frame's cost.
    void stepUndrawn(int32_t frames = 1);
    void resignActive();
    void becomeActive();
    void terminate();
    bool isRunning() const;

    IOSApplication& app() { return *delegate_.app; }
    IOSGraphics& graphics() { return *app().graphics; }
    DefaultIOSInput& input();
    const std::string& home() const { return home_; }

    // The fake clock.
    int64_t now() const;
    void advanceClock(int64_t nanos);
    // How far the clock moves per frame. A test may step longer frames while it only
    // waits on time (sounds, animations, delays) and checks no pixel: fewer frames for
    // the same time, each still acting and mixing its whole step of sound.
    int64_t frameNanos() const { return options_.frameNanos; }
    void setFrameNanos(int64_t nanos) { options_.frameNanos = nanos; }

    // Level 1: straight into the input (positions in points of the view).
    void touch(platform::input::TouchPhase phase, double x, double y, uint64_t handle = 1);
    bool key(int32_t usage, bool down, const std::u16string& characters = u"");
    // Level 2: system events through the event loop (mouse in window pixels).
    void mouseDown(int32_t x, int32_t y);
    void mouseMove(int32_t x, int32_t y);
    void mouseUp(int32_t x, int32_t y);
    void keyDown(int32_t usage, const std::string& text = "");
    void keyUp(int32_t usage);
    // Level 3: runs the action before the given frame (frames count from 1 after launch).
    void at(int64_t frame, std::function<void(HeadlessHarness&)> action);
    int64_t framesRun() const { return frames_; }

    // RGBA bytes of the rectangle of the current frame buffer (bottom row first).
    std::vector<uint8_t> readPixels(int32_t x, int32_t y, int32_t width, int32_t height);
    // Called after each draw, before the frame is shown.
    void onFrameDrawn(std::function<void()> observer);

private:
    class Delegate : public IOSApplication::Delegate {
    public:
        Ref<IOSApplication> createApplication() override { return make<IOSApplication>(listener, config); }
        Ref<ApplicationListener> listener;
        IOSApplicationConfiguration config;
    };

    void mixSound(int64_t nanos);

    Delegate delegate_;
    Options options_;
    std::string home_;
    bool ownHome_ = false;
    std::string oldHome_;
    bool hadOldHome_ = false;
    int64_t frames_ = 0;
    // Whether the GL can switch its rasterizer off (-1: not asked yet).
    int rasterizerSwitch_ = -1;
    // Nanoseconds of the clock not yet mixed as whole sound frames.
    int64_t unmixedNanos_ = 0;
    std::multimap<int64_t, std::function<void(HeadlessHarness&)>> script_;
};

}  // namespace ruv::backend
