/*
 * Drives an application through single frames for tests, on top of process-wide state: the home
 * variable, the device, the clock hooks, the audio device and the shared platform application. The
 * constructor replaces that state before launch() hands over the delegate, which creates the
 * application object. From then on step() runs due script entries, moves the clock and draws a
 * frame, in that order. The destructor terminates, lets go of the application and puts the
 * surroundings back. Harnesses share the fake clock and the globals, so use one at a time.
 */
#include "engine/backend_ios/ios/HeadlessHarness.h"

#include "engine/backend_ios/core/Buffer.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/Timer.h"
#include "engine/utils/TimeUtils.h"
#include "engine/utils/lang/Throwable.h"

#include "platform/app/App.h"
#include "platform/app/Events.h"
#include "platform/audio/Audio.h"
#include "platform/foundation/Foundation.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>

namespace ruv::backend {

namespace {
// A global because the clock hooks take a plain function with no harness to ask. Atomic because
// the timer thread reads it while a test advances it.
std::atomic<int64_t> gFakeNow{0};
int64_t fakeNow() { return gFakeNow.load(std::memory_order_acquire); }

// A shown frame waits on the display; the offscreen driver's swap returns at once and
// leaves the frame queued. Without a wait the frames queue up faster than the
// rasterizer draws them (memory grows by the frame, and the teardown draws the backlog).
void finishFrame() {
    if (Ruv::gl && platform::app::Application::shared().isRunning()) Ruv::gl->glFinish();
}

constexpr int64_t kMixRate = 44100;
constexpr int64_t kNanosPerSecond = 1000000000LL;
}  // namespace

platform::device::DeviceConfig smallHeadlessDevice() {
    // 64 x 48 points at scale 2 make a 128 x 96 pixel screen.
    platform::device::DeviceConfig d;
    d.widthPoints = 64;
    d.heightPoints = 48;
    d.scale = 2;
    return d;
}

HeadlessHarness::HeadlessHarness(Ref<ApplicationListener> listener, IOSApplicationConfiguration config, Options options)
    : options_(std::move(options)) {
    delegate_.listener = std::move(listener);
    delegate_.config = std::move(config);
    if (const char* h = std::getenv("VELMORIA_HOME")) {
        // Copied at once, since the setenv below may invalidate the pointer from getenv. The flag
        // tells an unset variable from an empty one when the destructor restores it.
        oldHome_ = h;
        hadOldHome_ = true;
    }
    home_ = options_.home;
    if (home_.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "velmoria-home-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so home_ is taken from
        // tmpl only afterwards.
        if (!mkdtemp(tmpl.data())) throw RuvRuntimeException(u"Unable to create a harness home");
        home_ = tmpl;
        ownHome_ = true;
    }
    setenv("VELMORIA_HOME", home_.c_str(), 1);
    // No sound card in headless runs: OpenAL's null output plays (and ends) sounds silently.
    setenv("ALSOFT_DRIVERS", "null", 0);
    platform::device::configure(options_.device);
    if (options_.fakeClock) {
        // Stored before the hooks go in, so the first reading is clockStart and not 0 or the last
        // time of an earlier harness.
        gFakeNow.store(options_.clockStart);
        platform::foundation::setClock(&fakeNow);
        utils::TimeUtils::setNanoClock(&fakeNow);
    }
    if (options_.soundsOnFakeClock) {
        if (!options_.fakeClock) throw RuvRuntimeException(u"Sounds on the fake clock need the fake clock");
        // The device opens at kMixRate, the rate mixSound() uses to turn nanoseconds into sound
        // frames; the two must agree.
        platform::audio::initialize(platform::audio::DeviceMode::Loopback, static_cast<int>(kMixRate));
        if (!platform::audio::isLoopback())
            throw RuvRuntimeException(u"Sounds on the fake clock: the audio device was opened before the harness");
    }
    platform::app::Application::shared().setPacing(false);
}

HeadlessHarness::~HeadlessHarness() {
    auto& ui = platform::app::Application::shared();
    // Terminated first, while the application object and the Ruv globals still exist for the
    // listener's dispose.
    if (ui.isRunning()) ui.terminate();
    // Timer tasks are bound to this application: the timer thread goes with it (and
    // has ended when disposeThread returns).
    data::Timer::disposeThread();
    delegate_.app = nullptr;
    ui.shutdown();
    Ruv::clear();
    IOSGLES20::resetViewportCache();
    platform::input::AlertController::setResponder(nullptr);
    if (options_.fakeClock) {
        platform::foundation::setClock(nullptr);
        utils::TimeUtils::setNanoClock(nullptr);
    }
    platform::device::reset();
    if (hadOldHome_)
        setenv("VELMORIA_HOME", oldHome_.c_str(), 1);
    else
        unsetenv("VELMORIA_HOME");
    // A home passed in the options is kept. The error_code overload reports a failed delete
    // without throwing out of the destructor.
    if (ownHome_) {
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }
}

void HeadlessHarness::launch() {
    // The delegate creates the application inside this call. app(), graphics(), input(), touch()
    // and key() dereference it, so they must wait until launch() has returned.
    if (!platform::app::Application::shared().launch(delegate_))
        throw RuvRuntimeException(u"The application did not launch");
}

void HeadlessHarness::step(int32_t n) {
    auto& ui = platform::app::Application::shared();
    for (int32_t i = 0; i < n; i++) {
        frames_++;
        auto range = script_.equal_range(frames_);
        // Due actions leave the script before any runs, because an action may itself call at() or
        // step() and change the map. An entry added now for the current frame is not run, as its
        // number has passed.
        std::vector<std::function<void(HeadlessHarness&)>> due;
        for (auto it = range.first; it != range.second; ++it) due.push_back(it->second);
        script_.erase(range.first, range.second);
        for (auto& f : due) f(*this);
        // The clock moves before the frame: with the defaults, frame 1 sees clockStart + 16666667.
        if (options_.fakeClock) advanceClock(options_.frameNanos);
        ui.stepFrame();
        finishFrame();
    }
}

void HeadlessHarness::stepUndrawn(int32_t n) {
    constexpr int32_t GL_RASTERIZER_DISCARD = 0x8C89, GL_VERSION = 0x1F02;
    // The switch is OpenGL ES 3's; Mesa gives an ES 2 request an ES 3 context, and
    // without one the frames are drawn.
    if (rasterizerSwitch_ < 0 && Ruv::gl)
        rasterizerSwitch_ = Ruv::gl->glGetString(GL_VERSION).startsWith(String(u"OpenGL ES 3")) ? 1 : 0;
    // The answer is kept after the first query. Without a GL it stays -1 and is asked again next
    // time.
    if (rasterizerSwitch_ != 1 || !Ruv::gl) {
        step(n);
        return;
    }
    Ruv::gl->glEnable(GL_RASTERIZER_DISCARD);
    // The switch is state of the GL context, so it must go off on both ways out or later step()
    // calls would draw nothing. Ruv::gl is read again because the frames may have changed it.
    try {
        step(n);
    } catch (...) {
        if (Ruv::gl) Ruv::gl->glDisable(GL_RASTERIZER_DISCARD);
        throw;
    }
    if (Ruv::gl) Ruv::gl->glDisable(GL_RASTERIZER_DISCARD);
}

void HeadlessHarness::resignActive() { platform::app::Application::shared().resignActive(); }
void HeadlessHarness::becomeActive() { platform::app::Application::shared().becomeActive(); }
void HeadlessHarness::terminate() { platform::app::Application::shared().terminate(); }
bool HeadlessHarness::isRunning() const { return platform::app::Application::shared().isRunning(); }

// The cast holds because the delegate makes a plain IOSApplication, whose createInput() returns a
// DefaultIOSInput.
DefaultIOSInput& HeadlessHarness::input() { return dynamic_cast<DefaultIOSInput&>(*app().input); }

int64_t HeadlessHarness::now() const { return options_.fakeClock ? fakeNow() : platform::foundation::nanoTime(); }

void HeadlessHarness::advanceClock(int64_t nanos) {
    gFakeNow.fetch_add(nanos, std::memory_order_acq_rel);
    if (options_.soundsOnFakeClock && nanos > 0) mixSound(nanos);
    data::Timer::catchUp();  // the timer thread measures the fake clock; the next frame runs what fell due
}

void HeadlessHarness::mixSound(int64_t nanos) {
    // The mix itself is discarded: what counts is that streams advance and end.
    constexpr int kChunk = 4096;
    static thread_local std::vector<float> discard(2 * kChunk);
    // The remainder carries over so rounding does not drift. A step of 16666667 ns gives 735
    // frames, which take off 16666666 ns and leave 1 for the next call. The product must fit 64
    // bits, which limits one advance to about 58 hours.
    unmixedNanos_ += nanos;
    int64_t frames = unmixedNanos_ * kMixRate / kNanosPerSecond;
    unmixedNanos_ -= frames * kNanosPerSecond / kMixRate;
    while (frames > 0) {
        // 10000 frames go out as 4096, 4096 and 1808; the buffer holds two floats per frame.
        const int n = static_cast<int>(std::min<int64_t>(frames, kChunk));
        platform::audio::renderLoopback(discard.data(), n);
        frames -= n;
    }
}

void HeadlessHarness::touch(platform::input::TouchPhase phase, double x, double y, uint64_t handle) {
    platform::input::Touch t;
    t.handle = handle;
    t.phase = phase;
    t.x = x;
    t.y = y;
    t.timestampNanos = platform::foundation::nanoTime();
    app().input->onTouch({t});
}

bool HeadlessHarness::key(int32_t usage, bool down, const std::u16string& characters) {
    platform::input::Key k;
    k.usage = usage;
    if (!characters.empty()) k.characters = characters;
    return app().input->onKey(&k, down);
}

void HeadlessHarness::mouseDown(int32_t x, int32_t y) { platform::app::events::mouseDown(x, y); }
void HeadlessHarness::mouseMove(int32_t x, int32_t y) { platform::app::events::mouseMove(x, y); }
void HeadlessHarness::mouseUp(int32_t x, int32_t y) { platform::app::events::mouseUp(x, y); }

void HeadlessHarness::keyDown(int32_t usage, const std::string& text) {
    platform::app::events::keyDown(usage);
    if (!text.empty()) platform::app::events::textInput(text);
}

void HeadlessHarness::keyUp(int32_t usage) { platform::app::events::keyUp(usage); }

void HeadlessHarness::at(int64_t frame, std::function<void(HeadlessHarness&)> action) {
    // step() looks up the exact number, so a frame already run is not caught up. Actions for the
    // same frame run in the order they were added.
    script_.emplace(frame, std::move(action));
}

std::vector<uint8_t> HeadlessHarness::readPixels(int32_t x, int32_t y, int32_t width, int32_t height) {
    std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Without a GL the caller gets a buffer of the full size filled with zeros.
    if (out.empty() || !Ruv::gl) return out;
    graphics().makeCurrent();
    Buffer buffer(Buffer::Kind::Byte, out.data(), static_cast<int32_t>(out.size()));
    // Rows must be packed as tightly as out was sized. An alignment of 8 left by other code would
    // pad a 3-pixel row from 12 to 16 bytes and write past the end.
    Ruv::gl->glPixelStorei(0x0D05 /* GL_PACK_ALIGNMENT */, 1);
    Ruv::gl->glReadPixels(x, y, width, height, 0x1908 /* GL_RGBA */, 0x1401 /* GL_UNSIGNED_BYTE */, &buffer);
    return out;
}

void HeadlessHarness::onFrameDrawn(std::function<void()> observer) {
    platform::app::Application::shared().setFrameObserver(std::move(observer));
}

}  // namespace ruv::backend
