// The audio library rendered through OpenAL Soft's loopback device: what the tests
// hear is exactly what was mixed.
#include "platform/audio/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace test_audio {

using namespace platform::audio;

namespace {
// Used to open the device, to turn seconds into frames and to turn zero crossings into hertz; the
// three must agree, or each measured tone comes out off by the same factor.
constexpr int kRate = 44100;

// Without the variable the path starts at the working directory, so the tests then have to run
// from the source root.
std::string dataFile(const char* name) {
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/data/audio/" + name;
}

struct Rendered {
    std::vector<float> left, right;
    // Root mean square from sample `from` to the end; a range with no samples gives 0 instead of a
    // division by zero. The samples 0.3 and -0.4 give sqrt(0.25 / 2), about 0.354.
    double rms(const std::vector<float>& ch, size_t from = 0) const {
        double s = 0;
        for (size_t i = from; i < ch.size(); ++i) s += ch[i] * ch[i];
        return ch.size() > from ? std::sqrt(s / static_cast<double>(ch.size() - from)) : 0;
    }
    // Frequency from rising zero crossings of the left channel.
    double frequency() const {
        // Each full wave crosses zero upwards once. In 0.1 s, 4410 frames, a 440 Hz tone has about
        // 44 crossings: 44 * 44100 / 4410 = 440. One crossing more or less moves the result by 10
        // Hz, which is why the tests allow 15 or more.
        int crossings = 0;
        for (size_t i = 1; i < left.size(); ++i)
            if (left[i - 1] < 0 && left[i] >= 0) ++crossings;
        return crossings * static_cast<double>(kRate) / static_cast<double>(left.size());
    }
};

// A loopback device moves on only when frames are pulled from it, so this call is also the clock
// of the tests: render(0.1) makes 0.1 s of sound pass, however long the machine takes.
Rendered render(double seconds) {
    int frames = static_cast<int>(seconds * kRate);
    // Left and right samples alternate: frame i lies at 2i and 2i + 1.
    std::vector<float> buf(static_cast<size_t>(frames) * 2);
    renderLoopback(buf.data(), frames);
    Rendered r;
    for (int i = 0; i < frames; ++i) {
        r.left.push_back(buf[2 * static_cast<size_t>(i)]);
        r.right.push_back(buf[2 * static_cast<size_t>(i) + 1]);
    }
    return r;
}

class Audio : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(initialize(DeviceMode::Loopback, kRate)); }
    static void TearDownTestSuite() { platform::audio::shutdown(); }
    void SetUp() override {
        engine = SimpleAudioEngine::sharedInstance();
        ASSERT_NE(engine, nullptr);
        // The engine and its sources are shared by the whole suite, so a loop left on by one test
        // would be heard in the next. The short render afterwards is thrown away, to keep any
        // remainder out of the measurements.
        for (Source* s : engine->sharedChannelSource()->sourcePool()->sources()) s->stop();
        render(0.01);
    }
    SimpleAudioEngine* engine = nullptr;
};
}  // namespace

TEST_F(Audio, VolumeScalesTheMix) {
    EffectBuffer* clip = engine->preloadEffect(dataFile("tone440_short.wav"));
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(engine->playBuffer(clip, 1.f, 1.f, 0.f, false), nullptr);
    // Silences the play above, so that `a` is heard alone. Two copies in step would double the
    // full level and push the ratio below from 0.5 towards 0.25.
    for (Source* s : engine->sharedChannelSource()->sourcePool()->sources()) s->stop();
    Source* a = engine->playBuffer(clip, 1.f, 1.f, 0.f, false);
    Rendered full = render(0.1);
    a->stop();
    Source* b = engine->playBuffer(clip, 0.5f, 1.f, 0.f, false);
    Rendered half = render(0.1);
    b->stop();
    // Both renders begin at the start of the same clip, so the level of the recording itself
    // cancels out and only the volume is left.
    double ratio = half.rms(half.left) / full.rms(full.left);
    EXPECT_NEAR(ratio, 0.5, 0.03);
    EXPECT_NEAR(full.frequency(), 440, 15);
    engine->unloadEffect(dataFile("tone440_short.wav"));
}

TEST_F(Audio, PanPutsTheSoundOnOneSide) {
    EffectBuffer* clip = engine->preloadEffect(dataFile("tone440_short.wav"));
    struct Case {
        float pan;
        bool leftLouder;
    } cases[] = {{-1.f, true}, {1.f, false}};
    for (const auto& c : cases) {
        Source* s = engine->playBuffer(clip, 1.f, 1.f, c.pan, false);
        ASSERT_NE(s, nullptr);
        Rendered r = render(0.1);
        s->stop();
        double l = r.rms(r.left), rr = r.rms(r.right);
        double quiet = c.leftLouder ? rr : l, loud = c.leftLouder ? l : rr;
        // The loud side needs a real level of its own; the quiet side is measured against it. With
        // 0.5 on the loud side, the other has to stay below 0.025.
        EXPECT_GT(loud, 0.1) << c.pan;
        EXPECT_LT(quiet, loud * 0.05) << c.pan;
    }
    engine->unloadEffect(dataFile("tone440_short.wav"));
}

TEST_F(Audio, PitchRaisesTheToneAndShortensTheClip) {
    EffectBuffer* clip = engine->preloadEffect(dataFile("tone440_short.wav"));  // 0.25 s
    Source* s = engine->playBuffer(clip, 1.f, 2.f, 0.f, false);
    // At double speed 0.1 s uses up 0.2 s of the clip, so the tone fills the whole window and the
    // crossing count is not thinned by silence.
    Rendered r = render(0.1);
    EXPECT_NEAR(r.frequency(), 880, 25);
    render(0.05);
    EXPECT_FALSE(s->isPlaying());  // 0.25 s at double speed is over after 0.125 s
    Source* normal = engine->playBuffer(clip, 1.f, 1.f, 0.f, false);
    render(0.15);
    EXPECT_TRUE(normal->isPlaying());
    render(0.15);
    EXPECT_FALSE(normal->isPlaying());
    engine->unloadEffect(dataFile("tone440_short.wav"));
}

TEST_F(Audio, LoopingGoesOnUntilSwitchedOff) {
    EffectBuffer* clip = engine->preloadEffect(dataFile("tone440_short.wav"));
    Source* s = engine->playBuffer(clip, 1.f, 1.f, 0.f, true);
    // 0.6 s is 0.1 s into the third pass of the 0.25 s clip.
    render(0.6);
    EXPECT_TRUE(s->isPlaying());
    s->setPaused(true);
    EXPECT_TRUE(s->isPaused());
    Rendered silent = render(0.05);
    EXPECT_LT(silent.rms(silent.left), 1e-4);
    s->setPaused(false);
    // Switching the loop off lets the current pass run out: 0.15 s of it are left, well within the
    // 0.3 s rendered next.
    s->setLooping(false);
    render(0.3);
    EXPECT_FALSE(s->isPlaying());
    engine->unloadEffect(dataFile("tone440_short.wav"));
}

TEST_F(Audio, ClipCacheIsCountedPerPath) {
    std::string path = dataFile("tone440_short.wav");
    EffectBuffer* a = engine->preloadEffect(path);
    // The second load returns the same buffer and adds an owner, so two unloads are needed before
    // the clip goes.
    EffectBuffer* b = engine->preloadEffect(path);
    EXPECT_EQ(a, b);
    EXPECT_EQ(engine->cachedEffectCount(), 1);
    // Looped, so that the source can only fall silent below because of the unload, not because the
    // clip ran out.
    Source* s = engine->playBuffer(a, 1.f, 1.f, 0.f, true);
    engine->unloadEffect(path);  // the other owner still has it
    EXPECT_EQ(engine->cachedEffectCount(), 1);
    render(0.05);
    EXPECT_TRUE(s->isPlaying());
    engine->unloadEffect(path);
    // The last unload also stops sources that play the clip; OpenAL does not delete a buffer that
    // is still attached to a source.
    EXPECT_EQ(engine->cachedEffectCount(), 0);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(engine->preloadEffect(dataFile("missing.wav")), nullptr);
    EXPECT_EQ(engine->playBuffer(nullptr, 1.f, 1.f, 0.f, false), nullptr);
}

TEST_F(Audio, PoolRunsOutAndIdsAreStable) {
    EffectBuffer* clip = engine->preloadEffect(dataFile("tone440_short.wav"));
    const auto& pool = engine->sharedChannelSource()->sourcePool()->sources();
    std::vector<int32_t> ids;
    for (size_t i = 0; i < pool.size(); ++i) {
        // Looping keeps each source taken until the pool is empty, and the low volume keeps the
        // sum of them quiet.
        Source* s = engine->playBuffer(clip, 0.01f, 1.f, 0.f, true);
        ASSERT_NE(s, nullptr);
        EXPECT_GT(s->sourceId(), 0);
        ids.push_back(s->sourceId());
    }
    // With all sources busy the call gives null; it does not cut off a sound that is playing.
    EXPECT_EQ(engine->playBuffer(clip, 1.f, 1.f, 0.f, false), nullptr);
    pool[3]->stop();
    Source* again = engine->playBuffer(clip, 1.f, 1.f, 0.f, false);
    ASSERT_NE(again, nullptr);
    // The freed source comes back under its old id. Comparing pool[3] with the fourth id also
    // requires that sources are handed out in pool order.
    EXPECT_EQ(again->sourceId(), ids[3]);
    engine->unloadEffect(dataFile("tone440_short.wav"));
}

TEST_F(Audio, MusicStreamsLoopsPausesAndReportsTheEnd) {
    auto track = AudioTrack::create();
    ASSERT_TRUE(track);
    int finishes = 0;
    track->setFinishCallback([&](bool ok) {
        EXPECT_TRUE(ok);
        ++finishes;
    });
    // A file that cannot be opened is reported by the return value alone: the finish count is
    // still 1 after the first real ending below.
    EXPECT_FALSE(track->playFile(dataFile("missing.mp3")));
    EXPECT_FALSE(track->isPlaying());
    ASSERT_TRUE(track->playFile(dataFile("tone440_1s.mp3")));  // MP3 through mpg123
    Rendered r = render(0.4);
    EXPECT_NEAR(r.frequency(), 440, 15);
    EXPECT_NEAR(track->currentTime(), 0.4, 0.1);
    track->setPaused(true);
    double at = track->currentTime();
    render(0.3);
    EXPECT_NEAR(track->currentTime(), at, 0.01);
    EXPECT_TRUE(track->isPaused());
    EXPECT_TRUE(track->isPlaying());
    // 0.6 s of the track are left here, so the 0.9 s rendered below reach the end; a restart from
    // 0 would still be playing.
    ASSERT_TRUE(track->play());  // un-pauses, from the same place
    EXPECT_FALSE(track->isPaused());
    render(0.9);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(track->isPlaying());

    track->setNumberOfLoops(1);  // plays twice
    ASSERT_TRUE(track->play());
    render(1.5);
    // 1.5 s is in the middle of the second pass. The end of the first pass is not reported; the
    // callback comes once, after both.
    EXPECT_TRUE(track->isPlaying());
    EXPECT_EQ(finishes, 1);
    render(0.8);
    EXPECT_EQ(finishes, 2);

    track->setNumberOfLoops(-1);
    ASSERT_TRUE(track->play());
    render(2.5);
    EXPECT_TRUE(track->isPlaying());
    track->stop();
    EXPECT_FALSE(track->isPlaying());
    EXPECT_NEAR(track->currentTime(), 0, 1e-9);
    EXPECT_EQ(finishes, 2);  // stopping is not finishing
    track->setVolume(0.25f);
    EXPECT_FLOAT_EQ(track->volume(), 0.25f);
    // After this the track has no file, so play() has nothing to start.
    track->clear();
    EXPECT_FALSE(track->play());
}

TEST_F(Audio, TrackDroppedWhilePlayingIsReleased) {
    {
        auto track = AudioTrack::create();
        ASSERT_TRUE(track->playFile(dataFile("tone440_1s.mp3")));
        render(0.05);
    }
    // Leaving the block dropped the track in mid-play; its sound has to be gone from the very next
    // render.
    Rendered r = render(0.05);
    EXPECT_LT(r.rms(r.left), 1e-4);
}

}  // namespace test_audio
