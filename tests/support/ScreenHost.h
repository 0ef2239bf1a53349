#pragma once
// Runs one screen on the headless harness without the shell: a fresh database in a
// temporary folder, the settings with a selected user, the screen made current and
// rendered every frame, the dimmer answered, and services that record the questions,
// notices and reports the screen bases ask for. One harness per test program.

#include "app/framework/game/GameServices.h"
#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/framework/screen/ScreenServices.h"
#include "app/model/User.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "tests/support/WaitBudget.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace velmoria::test {

// Questions, notices and reports, as the dialog factory and error reports would get them.
class RecordingScreenServices : public framework::ScreenServices {
public:
    struct Question {
        ruv::String text;
        std::function<void()> yes, no;
    };
    void showQuestion(const ruv::String& text, std::function<void()> yes, std::function<void()> no) override;
    void showNotice(const ruv::String& text) override;
    void report(const ruv::String& tag, const ruv::String& message, std::exception_ptr failure) override;
    ruv::String applicationText(const ruv::String& key) override { return key; }
    void refreshBadges() override {}
    const ruv::Class* classForName(const ruv::String& name) override;

    std::vector<Question> questions();
    std::vector<ruv::String> notices();
    std::vector<ruv::String> reports();
    // The reported failures, each with its causes.
    std::vector<ruv::String> reportedFailures();
    // The screen classes asked for by name, in order.
    std::vector<ruv::String> askedScreens();
    void clear();
    // Stand-ins for the initial screen and the main menu: their classes.
    const ruv::Class* initialScreenClass = nullptr;
    const ruv::Class* mainMenuClass = nullptr;

private:
    std::mutex lock_;
    std::vector<Question> questions_;
    std::vector<ruv::String> askedScreens_;
    std::vector<ruv::String> notices_, reports_, failures_;
};

// A real screen, 1024 x 768 points at one pixel a point: a play-through's touches land
// where a child's would (the harness's own screen is a small one, for speed).
platform::device::DeviceConfig realScreen();
// A real wide screen, 1280 x 720 points (16:9) at one pixel a point.
platform::device::DeviceConfig realWideScreen();

// How the program's host runs, asked for before it is made.
struct ScreenHostOptions {
    // Sounds advance with the fake clock, not in real time (the harness's option).
    bool soundsOnFakeClock = false;
    // While a wait steps frames (stepUntil and the recorders' waits), only every
    // Nth frame is drawn and followed by the millisecond of rest; the screen still acts
    // every frame. A wait that ends after an undrawn frame steps one drawn frame more, so
    // the frame after a wait is current.
    int32_t drawEveryInWaits = 1;
    // The screen: the harness's small one by default; play-throughs that touch where a
    // child would ask for a real one.
    platform::device::DeviceConfig device = ruv::backend::smallHeadlessDevice();
};

class ScreenHost {
public:
    // The program's host (harness launched on first use, ended after the last test).
    static ScreenHost& get();
    // Asks for options before the host is made; false (and no change) once it exists
    // with other ones, e.g. when another file of the program made it first. Tests must
    // pass either way: the options save time, they change no outcome.
    static bool request(const ScreenHostOptions& options);

    ruv::backend::HeadlessHarness& harness() { return *harness_; }
    RecordingScreenServices& services() { return *services_; }

    // A fresh database (its file path returned) and settings; no user selected.
    std::string openDatabase();
    void closeDatabase();
    const std::string& databaseFile() const { return dbFile_; }
    // Eva, 9, with a signature of one stroke (kSignature).
    ruv::Ref<model::User> createUser(const ruv::String& uuid = ruv::String());
    static constexpr const char16_t* kSignature =
        u"[[{\"class\":\"cz.pelnor.velmoria.util.Point\",\"x\":0.25,\"y\":0.5},"
        u"{\"class\":\"cz.pelnor.velmoria.util.Point\",\"x\":0.75,\"y\":0.5}]]";
    void selectUser(const ruv::Ref<model::User>& user);
    // Writes a file of the application bundle (texts, sounds of the package).
    void putBundleFile(const std::string& path, const std::string& content);
    // Copies a folder of another bundle (e.g. the generated one's "gfx/button") into the
    // host's bundle.
    void copyBundleDir(const std::string& fromBundle, const std::string& path);

    // Makes the screen current and shown (show, resize), rendered every frame.
    void show(const ruv::Ref<framework::AbstractVelmoriaScreen>& screen);
    // Steps frames until the screen has loaded; false when its loading failed or the
    // budget ran out (the frames and at least a minute of real time, since loading runs
    // on worker threads).
    bool loadScreen(int32_t frameBudget = 600);
    // Loads, then performs the visible step (as the shell does after its transition).
    bool showVisible(const ruv::Ref<framework::AbstractVelmoriaScreen>& screen, int32_t frameBudget = 600);
    // Hides and disposes the current screen; nothing is current afterwards.
    void dispose();
    const ruv::Ref<framework::AbstractVelmoriaScreen>& screen() const { return screen_; }
    // Steps frames until the predicate holds; false when the budget ran out.
    bool stepUntil(const std::function<bool()>& done, int32_t frameBudget = 600);
    // Steps n frames, letting posted work and bus deliveries run.
    void settle(int32_t frames = 10);
    // Steps n frames of game time alone (animations, delays on the fake clock), with
    // nothing of real time awaited: drawn as a wait's frames are, the last one drawn.
    void runFrames(int32_t frames);
    // The same frames until the fake clock reads at least `clock`; the frame that gets
    // there is drawn.
    void runTo(int64_t clock);
    // One frame, then a millisecond of real time for the other threads.
    void step() { step(*harness_); }
    static void step(ruv::backend::HeadlessHarness& harness);
    // Frame number `frame` (from 0) of a wait, drawn or not as the options say; and the
    // end of the wait. Plain frames on a harness other than the host's.
    static void waitStep(ruv::backend::HeadlessHarness& harness, int64_t frame);
    static void endWait(ruv::backend::HeadlessHarness& harness);

private:
    ScreenHost();
    ruv::backend::HeadlessHarness* harness_ = nullptr;
    ruv::Ref<RecordingScreenServices> services_;
    ruv::Ref<framework::AbstractVelmoriaScreen> screen_;
    ruv::Ref<ruv::Object> dimmer_;
    std::string dir_, dbFile_, bundle_;
};

// A music that only remembers what was asked of it.
class FakeMusic : public ruv::backend::Music {
public:
    void play() override { playing = true; }
    void pause() override { playing = false; }
    void stop() override { playing = false; }
    bool isPlaying() override { return playing; }
    void setLooping(bool l) override { looping = l; }
    bool isLooping() override { return looping; }
    void setVolume(float v) override { volume = v; }
    float getVolume() override { return volume; }
    void setPan(float, float) override {}
    void setPosition(float) override {}
    float getPosition() override { return 0; }
    void dispose() override { ++disposed; }
    void setOnCompletionListener(const ruv::Ref<OnCompletionListener>& l) override { listener = l; }
    std::atomic<bool> playing{false};
    bool looping = false;
    std::atomic<float> volume{-1};
    std::atomic<int> disposed{0};
    ruv::Ref<OnCompletionListener> listener;
};

}  // namespace velmoria::test
