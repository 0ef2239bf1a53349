// Sounds and music of the iOS backend, heard through the loopback device.
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/Preferences.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/IOSAudioEngine.h"
#include "engine/backend_ios/ios/IOSApplicationConfiguration.h"
#include "platform/audio/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>

namespace test_ios_audio {

using namespace ruv;
using namespace ruv::backend;

namespace {
// Both the loopback device and render use this rate, so a stretch of seconds asked for in a test
// is the same stretch for the mixer: 0.5 s is 22050 frames.
constexpr int kRate = 44100;

// Without the environment variable the path starts at ".", so the tests then have to run from the
// source root.
String dataFile(const char* name) {
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    return String::fromUtf8(std::string(root ? root : ".") + "/tests/data/audio/" + name);
}

// Leftish/rightish loudness of what plays during the next stretch of time.
struct Heard {
    double left = 0, right = 0;
};
// Moves playback on by pulling frames out of the loopback mixer, then returns the root mean square
// of each channel. The buffer is interleaved stereo, left at 2i and right at 2i + 1. The stretch
// must hold at least one frame, because the sums are divided by the frame count.
Heard render(double seconds) {
    int frames = static_cast<int>(seconds * kRate);
    std::vector<float> buf(static_cast<size_t>(frames) * 2);
    platform::audio::renderLoopback(buf.data(), frames);
    Heard h;
    for (int i = 0; i < frames; ++i) {
        h.left += buf[2 * static_cast<size_t>(i)] * buf[2 * static_cast<size_t>(i)];
        h.right += buf[2 * static_cast<size_t>(i) + 1] * buf[2 * static_cast<size_t>(i) + 1];
    }
    // Squaring keeps the two halves of a wave from cancelling: samples 0.3 and -0.3 give sqrt(0.18
    // / 2) = 0.3.
    h.left = std::sqrt(h.left / frames);
    h.right = std::sqrt(h.right / frames);
    return h;
}

// Just enough application for Ruv::app: runnables wait until the test runs them.
class QueueApp final : public Application {
public:
    std::deque<Ref<Runnable>> runnables;
    // Takes each runnable off the queue before running it, so one that posts another appends to a
    // consistent queue, and the new one still runs in this same call. The local reference keeps
    // the runnable alive once it has left the queue.
    void runPosted() {
        while (!runnables.empty()) {
            Ref<Runnable> r = runnables.front();
            runnables.pop_front();
            r->run();
        }
    }
    void postRunnable(const Ref<Runnable>& r) override { runnables.push_back(r); }
    ApplicationListener* getApplicationListener() override { return nullptr; }
    Graphics* getGraphics() override { return nullptr; }
    Audio* getAudio() override { return nullptr; }
    Input* getInput() override { return nullptr; }
    Files* getFiles() override { return nullptr; }
    Net* getNet() override { return nullptr; }
    void log(const String&, const String&) override {}
    void log(const String&, const String&, std::exception_ptr) override {}
    // Keeps the tag and message as one string, which the test of unplayable music compares whole.
    void error(const String& tag, const String& message) override { errors.push_back(tag + u": " + message); }
    void error(const String&, const String&, std::exception_ptr) override {}
    void debug(const String&, const String&) override {}
    void debug(const String&, const String&, std::exception_ptr) override {}
    void setLogLevel(int32_t) override {}
    int32_t getLogLevel() override { return LOG_DEBUG; }
    void setApplicationLogger(const Ref<ApplicationLogger>&) override {}
    ApplicationLogger* getApplicationLogger() override { return nullptr; }
    ApplicationType getType() override { return ApplicationType::iOS; }
    int32_t getVersion() override { return 16; }
    int64_t getManagedHeap() override { return 0; }
    int64_t getNativeHeap() override { return 0; }
    Ref<Preferences> getPreferences(const String&) override { return nullptr; }
    Ref<Clipboard> getClipboard() override { return nullptr; }
    void exit() override {}
    void addLifecycleListener(const Ref<LifecycleListener>&) override {}
    void removeLifecycleListener(const Ref<LifecycleListener>&) override {}
    std::vector<String> errors;
};

// Counts completions and keeps the sender as a bare pointer, used just to compare identity.
struct Completions : Music::OnCompletionListener {
    int calls = 0;
    Music* last = nullptr;
    void onCompletion(Music* m) override {
        ++calls;
        last = m;
    }
};

class IOSAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(platform::audio::initialize(platform::audio::DeviceMode::Loopback, kRate)); }
    static void TearDownTestSuite() { platform::audio::shutdown(); }
    // Music posts its completions and logs its errors through this pointer, so it has to be set
    // before a test body runs. GoogleTest builds a new fixture for each test, which gives each one
    // an empty queue and error list.
    void SetUp() override { Ruv::app = app.get(); }
    void TearDown() override {
        Ruv::app = nullptr;
        // The source pool belongs to the shared engine and outlives the test. A loop left running
        // here would be heard in the next test's loudness and counted among its playing sources.
        for (auto* s : platform::audio::SimpleAudioEngine::sharedInstance()->sharedChannelSource()->sourcePool()->sources())
            s->stop();
    }
    Ref<QueueApp> app = make<QueueApp>();
};
}  // namespace

// A sound remembers its eight latest ids. The ninth loop pushes ids[0] off that list, so stop()
// without an id ends eight instances and leaves the first one playing.
TEST_F(IOSAudioTest, NinthPlayDropsTheOldestIdFromControl) {
    Ref<IOSSound> sound = make<IOSSound>(dataFile("tone440_short.wav"));
    std::vector<int64_t> ids;
    for (int i = 0; i < 9; ++i) ids.push_back(sound->loop(0.05f));
    for (int64_t id : ids) EXPECT_GT(id, 0);
    EXPECT_EQ(sound->getStreamIds().size, 8);
    EXPECT_EQ(sound->getStreamIds().items[0], ids[8]);  // most recent first
    sound->stop();
    render(0.02);
    const auto& pool = platform::audio::SimpleAudioEngine::sharedInstance()->sharedChannelSource()->sourcePool()->sources();
    int stillPlaying = 0;
    for (auto* s : pool) stillPlaying += s->isPlaying() ? 1 : 0;
    EXPECT_EQ(stillPlaying, 1);  // the first instance is no longer ours to stop
    sound->stop(ids[0]);          // but an id still reaches its source
    render(0.02);
    stillPlaying = 0;
    for (auto* s : pool) stillPlaying += s->isPlaying() ? 1 : 0;
    EXPECT_EQ(stillPlaying, 0);
    sound->dispose();
}

TEST_F(IOSAudioTest, LoopingPanAndVolumeOfOneInstance) {
    Ref<IOSSound> sound = make<IOSSound>(dataFile("tone440_short.wav"));
    int64_t id = sound->loop();
    render(0.5);
    // Sets the baseline at volume 1 with the same pan as the later call, so that the ratios below
    // depend on the volume alone.
    sound->setPan(id, 0.5f, 1.f);
    render(0.05);  // the mixer glides to new gains over a few milliseconds
    Heard full = render(0.1);
    sound->setPan(id, 0.5f, 0.2f);  // pan, then volume
    render(0.05);
    Heard panned = render(0.1);
    EXPECT_GT(panned.right, panned.left);
    // Volume goes from 1 to 0.2 at an unchanged pan, so each channel must fall to a fifth. Swapped
    // arguments would change the balance and break one of the two ratios.
    EXPECT_NEAR(panned.right / full.right, 0.2, 0.005);
    EXPECT_NEAR(panned.left / full.left, 0.2, 0.005);
    sound->setLooping(id, false);
    // With looping off the short clip runs out within this stretch, and the next one must be
    // silent.
    render(0.3);
    Heard after = render(0.05);
    EXPECT_LT(after.left + after.right, 1e-4);
    sound->stop(123456);  // unknown ids are ignored
    sound->dispose();
    sound->dispose();  // twice is harmless and does not unload a clip shared with another sound
}

// Two sounds made from the same path share one cached effect. Disposing the first must leave it
// loaded for the second, and disposing the second empties the cache.
TEST_F(IOSAudioTest, DisposingOneSoundKeepsTheClipOfAnother) {
    IOSApplicationConfiguration config;
    IOSAudioEngine audio(config);
    Ref<Sound> a = audio.newSound(FileHandle(dataFile("tone440_short.wav")));
    Ref<IOSSound> b = make<IOSSound>(dataFile("tone440_short.wav"));
    a->dispose();
    int64_t id = b->play();
    EXPECT_GT(id, 0);
    Heard h = render(0.05);
    EXPECT_GT(h.left, 0.05);
    b->dispose();
    EXPECT_EQ(platform::audio::SimpleAudioEngine::sharedInstance()->cachedEffectCount(), 0);
}

TEST_F(IOSAudioTest, MusicLoopsPausesAndCompletesOnTheMainThread) {
    IOSApplicationConfiguration config;
    IOSAudioEngine audio(config);
    Ref<Music> music = audio.newMusic(FileHandle(dataFile("tone440_1s.mp3")));  // an absolute handle
    Ref<Completions> done = make<Completions>();
    music->setOnCompletionListener(done);
    music->setLooping(true);
    EXPECT_TRUE(music->isLooping());
    music->play();
    // Two and a half times the length of the one-second clip, so it has passed its end twice and
    // must still be playing.
    render(2.5);
    EXPECT_TRUE(music->isPlaying());
    music->pause();
    EXPECT_FALSE(music->isPlaying());
    float at = music->getPosition();
    // Time passes while paused. Had the music kept running, the position would be off by about 0.2
    // s, ten times the tolerance below.
    render(0.2);
    music->play();
    EXPECT_NEAR(music->getPosition(), at, 0.02);
    music->setLooping(false);
    // Longer than the whole clip, so the end is reached wherever the pause left the position.
    render(1.2);
    EXPECT_EQ(done->calls, 0);     // posted, not yet run
    app->runPosted();
    EXPECT_EQ(done->calls, 1);
    EXPECT_EQ(done->last, music.get());

    // A listener set after the finish is not called for it.
    Ref<Completions> late = make<Completions>();
    music->play();
    render(1.2);
    // The finish is already in the queue when the listener changes. The call still goes to the one
    // that was set at the finish, which is why done reaches 2 and late stays at 0.
    music->setOnCompletionListener(late);
    app->runPosted();
    EXPECT_EQ(late->calls, 0);
    EXPECT_EQ(done->calls, 2);

    // Completion runnables that run after dispose do nothing.
    music->play();
    render(1.2);
    // Here late is the listener at the finish, so the dispose between posting and running is what
    // keeps its count at 0.
    music->dispose();
    app->runPosted();
    EXPECT_EQ(late->calls, 0);
}

TEST_F(IOSAudioTest, UnplayableMusicIsLoggedAndRetried) {
    IOSApplicationConfiguration config;
    IOSAudioEngine audio(config);
    Ref<Music> music = audio.newMusicAt(dataFile("missing.mp3"));
    // A file that cannot be opened does not throw: play logs an error and the music stays stopped.
    // Each further play tries again, hence the second error below.
    music->play();
    EXPECT_FALSE(music->isPlaying());
    ASSERT_EQ(app->errors.size(), 1u);
    EXPECT_EQ(app->errors[0], u"IOSMusic: Unable to initialize music " + dataFile("missing.mp3"));
    music->play();
    EXPECT_EQ(app->errors.size(), 2u);
    EXPECT_EQ(audio.newAudioDevice(44100, true), nullptr);
    EXPECT_EQ(audio.newAudioRecorder(44100, true), nullptr);
}

}  // namespace test_ios_audio
