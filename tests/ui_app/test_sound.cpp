// Sound effects under the user's mute switch and level, and music fades stepped on the
// engine timer by the harness's fake clock.
#include "app/ui/MusicUtil.h"
#include "app/ui/VelmoriaSound.h"
#include "tests/ui_app/ui_app_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test_sound {

using namespace velmoria::ui;
using ruv::Ref;
using ruv::make;

namespace {

// Writes each call that reaches the backend as one line of text, so a test can compare the whole
// sequence at once. The short play and loop overloads forward to the longest one with volume 1,
// pitch 1 and pan 0, so a call is logged once and in the same form whichever overload was used.
class FakeSound : public ruv::backend::Sound {
public:
    std::vector<std::string> calls;
    void log(const std::string& s) { calls.push_back(s); }
    // Uses the engine's own number formatting, which the expected strings must match: 1 is written
    // "1.0".
    static std::string f(float v) { return ruv::num::toString(v).toUtf8(); }
    int64_t play() override { return play(1); }
    int64_t play(float v) override { return play(v, 1, 0); }
    int64_t play(float v, float p, float pan) override {
        log("play " + f(v) + " " + f(p) + " " + f(pan));
        // Play returns 7 and loop returns 8, so a case can tell whose id came back, and neither
        // can be confused with the -1 of a muted call.
        return 7;
    }
    int64_t loop() override { return loop(1); }
    int64_t loop(float v) override { return loop(v, 1, 0); }
    int64_t loop(float v, float p, float pan) override {
        log("loop " + f(v) + " " + f(p) + " " + f(pan));
        return 8;
    }
    void stop() override { log("stop"); }
    void pause() override { log("pause"); }
    void resume() override { log("resume"); }
    void dispose() override { log("dispose"); }
    void stop(int64_t id) override { log("stop " + std::to_string(id)); }
    void pause(int64_t id) override { log("pause " + std::to_string(id)); }
    void resume(int64_t id) override { log("resume " + std::to_string(id)); }
    void setLooping(int64_t id, bool l) override { log("looping " + std::to_string(id) + (l ? " 1" : " 0")); }
    void setPitch(int64_t id, float p) override { log("pitch " + std::to_string(id) + " " + f(p)); }
    void setVolume(int64_t id, float v) override { log("volume " + std::to_string(id) + " " + f(v)); }
    void setPan(int64_t id, float p, float v) override { log("pan " + std::to_string(id) + " " + f(p) + " " + f(v)); }
};

// A music that remembers every volume set, with the fake time it was set at.
class FakeMusic : public ruv::backend::Music {
public:
    // The starting volume goes straight to the field and not into volumes, so that list holds just
    // what a fade has set.
    explicit FakeMusic(float volume, bool playing = true) : volume(volume), playing(playing) {}
    void play() override { playing = true; }
    void pause() override { playing = false; }
    // Counts the calls instead of setting a flag, so a second stop shows up, and keeps the clock
    // reading from which a fade's length is measured.
    void stop() override {
        playing = false;
        stops++;
        stoppedAt = now();
    }
    bool isPlaying() override { return playing; }
    void setLooping(bool) override {}
    bool isLooping() override { return false; }
    void setVolume(float v) override {
        volume = v;
        volumes.push_back(v);
    }
    float getVolume() override { return volume; }
    void setPan(float, float) override {}
    void setPosition(float) override {}
    float getPosition() override { return 0; }
    void setOnCompletionListener(const Ref<OnCompletionListener>&) override {}
    void dispose() override { disposes++; }
    // The harness's fake clock, read in nanoseconds, so measured times do not depend on how fast
    // the test machine runs.
    static int64_t now() { return velmoria::test::uiHarness().now(); }

    float volume;
    bool playing;
    std::vector<float> volumes;
    int stops = 0, disposes = 0;
    int64_t stoppedAt = 0;
};

// Keeps the pointers it is given for comparing identity; they are never followed, so it does not
// matter whether the music has been disposed.
class Completion : public ruv::backend::Music::OnCompletionListener {
public:
    void onCompletion(ruv::backend::Music* m) override { heard.push_back(m); }
    std::vector<ruv::backend::Music*> heard;
};

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { velmoria::test::uiSettings(); }
    // The settings object is shared between tests, so each one leaves it unmuted at full level for
    // the next.
    void TearDown() override { setSound(false, 1); }
    // The user's choice: a level, then the mute switch.
    static void setSound(bool muted, float level) {
        auto& s = velmoria::test::uiSettings();
        s.setSoundLevel(level);
        // The switch can only be flipped here, so it is flipped just when it differs from the
        // wanted state; an unconditional toggle would undo a mute that is already right.
        if (s.isSoundMuted() != muted) s.toggleSoundMute();
    }
    // One frame on the fake clock; the harness has the timer thread post what fell due
    // before the frame runs.
    static void frame() { velmoria::test::uiHarness().step(); }
    // Frames until the condition holds, at most limit; the number run.
    static int frames(const std::function<bool()>& until, int limit) {
        // The condition is tested before the first frame, so one that already holds runs no
        // frames. Reaching the limit is not reported as a failure, so callers must assert the
        // outcome themselves. A condition that is always false simply runs the given number of
        // frames.
        int n = 0;
        while (!until() && n < limit) {
            frame();
            n++;
        }
        return n;
    }
    static double secondsSince(int64_t start, int64_t t) { return static_cast<double>(t - start) / 1e9; }
};

// The expected rule is uneven, and the table pins it down: mute blocks play, loop and resume of
// one id, but not resume of all; the level scales play, but not loop, setVolume or setPan.
TEST_F(SoundTest, EffectsHonourMuteAndLevel) {
    struct Case {
        const char* name;
        bool muted;
        float level;
        std::function<int64_t(VelmoriaSound&)> call;
        // What the wrapper returns, followed by the exact calls that must reach the backend; an
        // empty list means none may.
        int64_t result;
        std::vector<std::string> reached;
    };
    // Muted calls return -1 without touching the backend. At level 0.25, play(0.8) arrives as 0.8
    // * 0.25 = 0.2, while loop(0.8) arrives unchanged. Pitch and pan pass through even when the
    // volume is scaled.
    const Case cases[] = {
        {"muted play", true, 1, [](VelmoriaSound& s) { return s.play(); }, -1, {}},
        {"muted loop", true, 1, [](VelmoriaSound& s) { return s.loop(0.5f); }, -1, {}},
        {"play is scaled by the level", false, 0.25f, [](VelmoriaSound& s) { return s.play(0.8f); }, 7,
         {"play 0.2 1.0 0.0"}},
        {"loop is not", false, 0.25f, [](VelmoriaSound& s) { return s.loop(0.8f); }, 8, {"loop 0.8 1.0 0.0"}},
        {"full play", false, 1, [](VelmoriaSound& s) { return s.play(); }, 7, {"play 1.0 1.0 0.0"}},
        {"pitch and pan pass", false, 0.5f, [](VelmoriaSound& s) { return s.play(1, 1.5f, -0.5f); }, 7,
         {"play 0.5 1.5 -0.5"}},
        {"muted resume of an id stays paused", true, 1,
         [](VelmoriaSound& s) {
             // resume returns nothing, so the lambda supplies a 0 to fit the table's signature;
             // the real check is the empty call list.
             s.resume(3);
             return 0;
         },
         0, {}},
        {"resume of all ignores the switch", true, 1,
         [](VelmoriaSound& s) {
             s.resume();
             return 0;
         },
         0, {"resume"}},
        {"set volume is not scaled", false, 0.25f,
         [](VelmoriaSound& s) {
             // With the level at 0.25, a scaled volume would be logged as 0.2; both calls must
             // show 0.8.
             s.setVolume(3, 0.8f);
             s.setPan(3, 0.5f, 0.8f);
             return 0;
         },
         0, {"volume 3 0.8", "pan 3 0.5 0.8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSound(c.muted, c.level);
        // A new fake for each case starts with an empty log, so calls from an earlier case cannot
        // leak in.
        auto fake = make<FakeSound>();
        VelmoriaSound sound(fake);
        EXPECT_EQ(c.call(sound), c.result);
        EXPECT_EQ(fake->calls, c.reached);
    }
}

// A fade of 1 s runs in 20 steps of 0.05 s, each lowering the volume by 1/20 of where it started.
// Nineteen steps go from 0.95 down to 0.05; the twentieth would reach 0, and there the music is
// stopped and disposed instead of being set to silence.
TEST_F(SoundTest, FadeOutStepsDownThenStopsAndDisposes) {
    auto music = make<FakeMusic>(1.0f);
    const int64_t start = FakeMusic::now();
    MusicUtil::fadeOut(music, 1.0f);
    frames([&] { return music->disposes > 0; }, 120);
    ASSERT_EQ(music->disposes, 1);
    EXPECT_EQ(music->stops, 1);
    // An ASSERT, because the loop below indexes the first 19 entries and must not run on a shorter
    // list.
    ASSERT_GE(music->volumes.size(), 19u);
    for (size_t k = 0; k < 19; k++) EXPECT_NEAR(music->volumes[k], 0.95f - 0.05f * static_cast<float>(k), 1e-5f) << k;
    for (float v : music->volumes) EXPECT_GT(v, 0.0f);  // never set to silence
    // The tolerance of 0.1 s is two fade steps, which leaves room for steps landing on whole
    // frames.
    EXPECT_NEAR(secondsSince(start, music->stoppedAt), 1.0, 0.1);
}

// The listener must be told once, with this very music, whether or not the music is disposed. From
// 0.6 the steps leave 0.5, 0.4, 0.3, 0.2 and 0.1 before the stop, so the volume stays above zero
// and a kept music can be played again without having been silenced.
TEST_F(SoundTest, FadeOutTellsTheListenerAndKeepsAMusicToReuse) {
    for (bool dispose : {true, false}) {
        SCOPED_TRACE(dispose ? "disposed" : "kept");
        auto music = make<FakeMusic>(0.6f);
        auto listener = make<Completion>();
        MusicUtil::fadeOut(music, 0.3f, listener, dispose);  // 6 steps of 0.1
        frames([&] { return music->stops > 0; }, 60);
        // Extra frames after the stop give a task that is still scheduled the chance to run; the
        // counts of exactly one below would then fail.
        frames([] { return false; }, 6);  // a cancelled task runs no more
        EXPECT_EQ(music->stops, 1);
        EXPECT_EQ(listener->heard, std::vector<ruv::backend::Music*>{music.get()});
        EXPECT_EQ(music->disposes, dispose ? 1 : 0);
        ASSERT_FALSE(music->volumes.empty());
        EXPECT_GT(music->volume, 0.0f);  // the last step's volume
        EXPECT_LE(music->volumes.size(), 6u);
    }
}

// A fade is refused when it is shorter than one 0.05 s step, longer than the permitted maximum, or
// when the music is not playing. A refused fade sets no volume, never calls stop and tells no
// listener. A refused fade-out still disposes the music unless it was asked to keep it, so the
// owner need not clean up separately.
TEST_F(SoundTest, FadesThatCannotRunAtAll) {
    struct Case {
        const char* name;
        bool playing;
        std::function<void(const Ref<FakeMusic>&, const Ref<Completion>&)> call;
        int disposes;
    };
    const Case cases[] = {
        {"shorter than a step: disposed at once", true,
         [](const Ref<FakeMusic>& m, const Ref<Completion>&) { MusicUtil::fadeOut(m, 0.04f); }, 1},
        {"longer than the longest fade, kept: nothing", true,
         [](const Ref<FakeMusic>& m, const Ref<Completion>&) { MusicUtil::fadeOut(m, 6.0f, false); }, 0},
        {"not playing: disposed, no listener", false,
         [](const Ref<FakeMusic>& m, const Ref<Completion>& l) { MusicUtil::fadeOut(m, 1.0f, l, true); }, 1},
        {"fade-in of a music not playing", false,
         [](const Ref<FakeMusic>& m, const Ref<Completion>&) { MusicUtil::fadeIn(m, 1.0f); }, 0},
        {"fade-in shorter than a step", true,
         [](const Ref<FakeMusic>& m, const Ref<Completion>&) { MusicUtil::fadeIn(m, 0.04f); }, 0},
        {"fade-in longer than the longest fade", true,
         [](const Ref<FakeMusic>& m, const Ref<Completion>&) { MusicUtil::fadeIn(m, 5.5f); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto music = make<FakeMusic>(0.5f, c.playing);
        auto listener = make<Completion>();
        c.call(music, listener);
        // Checked before any frame runs, which proves that disposal happens inside the call and
        // not on the timer. The second check, after six frames, shows that no task was left behind
        // to dispose it again.
        EXPECT_EQ(music->disposes, c.disposes);
        frames([] { return false; }, 6);
        EXPECT_EQ(music->disposes, c.disposes);
        EXPECT_EQ(music->stops, 0);
        EXPECT_TRUE(music->volumes.empty());
        EXPECT_TRUE(listener->heard.empty());
    }
    // A null music must be accepted quietly by both fades; getting past these two lines is the
    // whole check.
    MusicUtil::fadeOut(nullptr, 1.0f);
    MusicUtil::fadeIn(nullptr, 1.0f);
}

// The target is the user's level, or 0 when muted. Going from 0.2 to 1 the step is 0.8 / 20 =
// 0.04, giving 0.24, 0.28 and so on up to 0.96 after 19 steps; going to 0.6 the step is 0.02. A
// muted user, or a start above the level, gets one direct set and no steps.
TEST_F(SoundTest, FadeInClimbsToTheUsersLevelAndStaysSilentWhenMuted) {
    struct Case {
        const char* name;
        bool muted;
        float level;
        float start;
        // The first 19 steps from start in equal parts (20 steps over 1 s); none when
        // the level is set at once.
        bool stepped;
    };
    const Case cases[] = {
        {"full level", false, 1, 0.2f, true},
        {"level 0.6", false, 0.6f, 0.2f, true},
        {"muted: silent at once", true, 0.75f, 0.2f, false},
        {"already above the level: the level at once", false, 0.25f, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSound(c.muted, c.level);
        const float end = c.muted ? 0.0f : c.level;
        auto music = make<FakeMusic>(c.start);
        MusicUtil::fadeIn(music, 1.0f);  // the one-argument form, disposing by name
        // Waits for exact equality, so the fade has to finish by setting the level itself; a sum
        // of rounded steps could miss it by a tiny amount and run into the frame limit.
        frames([&] { return !music->volumes.empty() && music->volumes.back() == end; }, 600);
        frames([] { return false; }, 6);  // the cancelled task runs no more
        if (c.stepped) {
            ASSERT_GE(music->volumes.size(), 19u);
            const float step = (c.level - c.start) / 20.0f;
            for (size_t k = 0; k < 19; k++)
                EXPECT_NEAR(music->volumes[k], c.start + step * static_cast<float>(k + 1), 1e-5f) << k;
            // Twenty steps are expected; one more is allowed for rounding at the top.
            EXPECT_LE(music->volumes.size(), 21u);
        } else {
            // Comparing the whole list shows that the volume was set once, with no steps before or
            // after it.
            EXPECT_EQ(music->volumes, std::vector<float>{end});
        }
        // Never louder than the user chose.
        for (float v : music->volumes) EXPECT_LE(v, end + 1e-6f);
        EXPECT_FLOAT_EQ(music->volume, end);
        // Even when muted, the music keeps playing at volume 0; a fade-in neither stops nor
        // disposes it.
        EXPECT_TRUE(music->playing);
        EXPECT_EQ(music->stops, 0);
        EXPECT_EQ(music->disposes, 0);
    }
}

// Shows that the mute switch is read again during the fade and not just when it starts. Five steps
// of 0.8 / 20 = 0.04 bring the volume to about 0.2 before the user mutes.
TEST_F(SoundTest, MutingDuringAFadeInSilencesItAtTheNextStep) {
    setSound(false, 0.8f);
    auto music = make<FakeMusic>(0.0f);
    MusicUtil::fadeIn(music, 1.0f);
    frames([&] { return music->volumes.size() >= 5; }, 120);
    ASSERT_GE(music->volumes.size(), 5u);
    EXPECT_GT(music->volume, 0.0f);
    setSound(true, 0.8f);
    frames([&] { return music->volume == 0.0f; }, 10);
    // The count is taken once silence is reached. If the task were still alive, the 30 frames that
    // follow would add entries even if each of them were 0, which a check of the volume alone
    // would not notice.
    const size_t silencedAt = music->volumes.size();
    frames([] { return false; }, 30);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    EXPECT_EQ(music->volumes.size(), silencedAt);  // the fade ended there
}

}  // namespace

}  // namespace test_sound
