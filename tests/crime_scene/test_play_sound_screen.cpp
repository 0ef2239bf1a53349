// The sound sequence on a real stage with fake sounds: numbers over the card, the
// events in order, the screen gone at the end, and a pause that silences everything.
#include "games/crime_scene/CrimeSceneHost.h"
#include "games/crime_scene/PlaySoundScreen.h"

#include "engine/backend_ios/core/Audio.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/ui/Image.h"
#include "tests/crime_scene/bonus_assets_support.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test_play_sound_screen {

namespace {

using namespace velmoria::crime_scene;
using ruv::Ref;
using ruv::String;

// Plays until the test ends it; counts its starts.
class FakeMusic : public velmoria::test::FakeMusic {
public:
    int plays = 0;
    // Counts each call, so a sound that is resumed through `play()` after a pause counts as
    // started again.
    void play() override {
        velmoria::test::FakeMusic::play();
        plays++;
    }
    // Stands in for the sound reaching its end. `playing` is cleared before the listener runs, so
    // a listener that looks at the sound finds it stopped. Without a listener, only the flag
    // changes.
    void finish() {
        playing = false;
        if (listener) listener->onCompletion(this);
    }
};

// Digit pictures 30 x 60, so a digit stands 75 wide at the height of 150.
struct Host : SoundSequenceHost {
    // All callbacks write to one list, so the tests can check the order between different kinds of
    // event, not only that each one came.
    std::vector<std::string> events;
    // The harness is started inside this initializer because the host is built before the body of
    // the `Sequence` constructor runs, and the texture is created right here.
    Ref<ruv::graphics::Texture> page = [] {
        crime_scene_test::glHarness();
        return ruv::make<ruv::graphics::Texture>(64, 64, ruv::graphics::Pixmap::Format::RGBA8888);
    }();
    float getViewportWidth() override { return 1000; }
    float getViewportHeight() override { return 600; }
    // Each name gets the same region, so the pictures on stage cannot tell one digit from another.
    // The names recorded here are what shows which digits were asked for.
    Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const String& name) override {
        regionsAsked.push_back(name.toUtf8());
        return ruv::make<ruv::g2d::TextureRegion>(page, 0, 0, 30, 60);
    }
    void setPlayStarEvent() override { events.push_back("start"); }
    void setPlayStopEvent() override { events.push_back("stop"); }
    void setSoundFinishEvent(int32_t i) override { events.push_back("finish " + std::to_string(i)); }
    void disposeBonusMusic() override { events.push_back("dispose bonus"); }
    std::vector<std::string> regionsAsked;
};

// One sound sequence on its own stage. The screen is given a plain pointer to `host`, so `host` is
// declared first: members are destroyed in reverse order, and it outlives the stage and the
// screen.
struct Sequence {
    Host host;
    std::unique_ptr<ruv::scene2d::Stage> stage;
    std::vector<Ref<FakeMusic>> sounds;
    Ref<FakeMusic> ambience;
    Ref<PlaySoundScreen> screen;

    Sequence(int count, bool withAmbience) {
        crime_scene_test::glHarness();
        stage = std::make_unique<ruv::scene2d::Stage>(
            ruv::make<ruv::scene2d::viewport::ScalingViewport>(ruv::scene2d::utils::Scaling::stretch, 1000, 600));
        std::vector<Ref<ruv::backend::Music>> list;
        for (int i = 0; i < count; i++) {
            sounds.push_back(ruv::make<FakeMusic>());
            // The same sound object goes into both lists: the test keeps it as a `FakeMusic` to
            // steer it, and the screen gets it as plain `Music`.
            list.push_back(sounds.back());
        }
        // Without ambience the reference stays null, and the screen is constructed with that null.
        if (withAmbience) ambience = ruv::make<FakeMusic>();
        screen = ruv::make<PlaySoundScreen>(&host, host.page, ruv::make<ruv::g2d::TextureRegion>(host.page), list,
                                            ambience, 0.3f);
        screen->setBounds(0, 0, 1000, 600);
        stage->addActor(screen);
    }
    // Takes the stage down by hand while the sounds, the screen and the host are still alive.
    ~Sequence() {
        stage->dispose();
        stage.reset();
    }
    // Frames of 0.1 s until the condition holds (at most 60 s of them).
    bool actUntil(const std::function<bool()>& condition) {
        // The condition is checked before each frame, so one that already holds costs no stage
        // time. The return checks it once more, which also covers the last frame.
        for (int i = 0; i < 600 && !condition(); i++) stage->act(0.1f);
        return condition();
    }
};

// Numbers from 0 to 99 are put together from digit pictures, tens first and with no leading zero:
// 7 gives one name, 10 gives "one" and "zero". Outside that range the list is empty.
TEST(CrimeScenePlaySound, NumberPicturesByValue) {
    struct Case {
        int32_t n;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{0, {"gfx/numbers/zero"}}, Case{7, {"gfx/numbers/seven"}},
                          Case{10, {"gfx/numbers/one", "gfx/numbers/zero"}}, Case{99, {"gfx/numbers/nine", "gfx/numbers/nine"}},
                          Case{-1, {}}, Case{100, {}}}) {
        std::vector<std::string> got;
        for (const String& s : PlaySoundScreen::Numbers::getNumberTexture(c.n)) got.push_back(s.toUtf8());
        EXPECT_EQ(got, c.names) << c.n;
    }
}

TEST(CrimeScenePlaySound, ThreeSoundsPlayInOrderAndTheScreenLeaves) {
    Sequence s(3, true);
    s.screen->playSounds();
    EXPECT_TRUE(s.ambience->playing);
    EXPECT_TRUE(s.ambience->looping);
    EXPECT_FLOAT_EQ(s.ambience->volume.load(), 0.3f);
    for (int k = 0; k < 3; k++) {
        // The screen starts a sound some time after the previous one ends, so the test waits for
        // the state and does not count frames. If the sound never starts, the assertion ends the
        // test after 60 s of stage time.
        ASSERT_TRUE(s.actUntil([&] { return s.sounds[size_t(k)]->playing.load(); })) << k;
        for (int other = 0; other < 3; other++) {
            if (other != k) {
                // At most one sound may play at a time; the ambience runs beside them and is not
                // part of this check.
                EXPECT_FALSE(s.sounds[size_t(other)]->playing) << k;
            }
        }
        // One digit, centred: 75 wide at x = 500 - 37.5.
        ASSERT_EQ(s.screen->getNumberGroup()->getChildren().size, 1) << k;
        EXPECT_FLOAT_EQ(s.screen->getNumberGroup()->getChildren().items[0]->getX(), 462.5f);
        // The fake never ends by itself, so this call is what lets the sequence go on to the next
        // number.
        s.sounds[size_t(k)]->finish();
    }
    // The screen takes itself off the stage once the last sound is done. The reference in `s`
    // keeps it alive for the checks that follow.
    ASSERT_TRUE(s.actUntil([&] { return s.screen->getStage() == nullptr; }));
    // The host hears sound numbers from 1, while the test's list counts from 0: `sounds[0]`
    // reports as "finish 1". The bonus music is given up before the stop event, which comes last.
    EXPECT_EQ(s.host.events, (std::vector<std::string>{"start", "finish 1", "finish 2", "finish 3", "dispose bonus", "stop"}));
    EXPECT_EQ(s.host.regionsAsked, (std::vector<std::string>{"gfx/numbers/one", "gfx/numbers/two", "gfx/numbers/three"}));
    EXPECT_FALSE(s.ambience->playing);
    EXPECT_FALSE(s.screen->isSequencePlaying());
    // Exactly one disposal for each sound: 0 would mean it was kept, 2 that it was released twice.
    for (const auto& m : s.sounds) EXPECT_EQ(m->disposed.load(), 1);
}

TEST(CrimeScenePlaySound, TheTenthSoundShowsTwoDigitsCentredAsAPair) {
    Sequence s(10, false);
    s.screen->playSounds();
    // Finishes sounds 1 to 9, which leaves the tenth, at index 9, as the next to start.
    for (int k = 0; k < 9; k++) {
        ASSERT_TRUE(s.actUntil([&] { return s.sounds[size_t(k)]->playing.load(); })) << k;
        s.sounds[size_t(k)]->finish();
    }
    ASSERT_TRUE(s.actUntil([&] { return s.sounds[9]->playing.load(); }));
    auto& digits = s.screen->getNumberGroup()->getChildren();
    ASSERT_EQ(digits.size, 2);
    // Two digits of 75 make a pair 150 wide. Centred on x = 500 it starts at 500 - 75 = 425, and
    // the second digit follows at 500 with no gap.
    EXPECT_FLOAT_EQ(digits.items[0]->getX(), 425.0f);
    EXPECT_FLOAT_EQ(digits.items[1]->getX(), 500.0f);
}

// A pause in the middle of a sound silences the sound too, not only the ambience;
// the resume brings both back.
TEST(CrimeScenePlaySound, PauseMidSequenceSilencesTheSoundAndTheAmbience) {
    Sequence s(2, true);
    s.screen->playSounds();
    // The pause has to fall inside the sound, so the test first waits until it is really playing.
    ASSERT_TRUE(s.actUntil([&] { return s.sounds[0]->playing.load(); }));
    s.screen->pauseBonus();
    EXPECT_FALSE(s.ambience->playing);
    EXPECT_FALSE(s.sounds[0]->playing);
    s.screen->resumeBonus();
    EXPECT_TRUE(s.ambience->playing);
    EXPECT_TRUE(s.sounds[0]->playing);
    s.sounds[0]->finish();
    // Paused between sounds: nothing to resume but the ambience.
    s.stage->act(0.1f);
    s.screen->pauseBonus();
    s.screen->resumeBonus();
    // One start and one resume make 2. The second resume comes after the sound has finished, and a
    // 3 here would mean that it was played again.
    EXPECT_EQ(s.sounds[0]->plays, 2);
    EXPECT_FALSE(s.sounds[0]->playing);
}

}  // namespace

}  // namespace test_play_sound_screen
