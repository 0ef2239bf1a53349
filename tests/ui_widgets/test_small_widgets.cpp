// The small pieces: the animated image's clock, the display threshold, the click
// listener's order of reaction and sound, the music action, and the triple.
#include "app/ui/widgets/AnimatedImage.h"
#include "app/ui/widgets/ClickListenerWithSound.h"
#include "app/ui/widgets/ComponentScaleUtil.h"
#include "app/ui/widgets/PlayMusicAction.h"
#include "app/ui/widgets/Trio.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "tests/support/ErrorLines.h"
#include "tests/ui_widgets/widgets_test_support.h"

#include <vector>

namespace velmoria::widgets_test::test_small_widgets {
namespace {

using ruv::String;
using ruv::g2d::TextureRegion;
using ui::AnimatedImage;

// Ten regions of 10 x 10 cut side by side from one strip, shown for 0.1 seconds each, so a full
// run lasts 1 second and the frame number is the state time divided by 0.1.
struct Frames {
    Ref<ruv::graphics::Pixmap> pixmap = make<ruv::graphics::Pixmap>(100, 10, ruv::graphics::Pixmap::Format::RGBA8888);
    Ref<ruv::graphics::Texture> texture;
    std::vector<Ref<TextureRegion>> regions;
    Ref<AnimatedImage::RegionAnimation> animation;
    // The texture is made in the body so that env() has run before it. The pixmap has its own
    // initialiser and already exists by then.
    Frames() {
        env();
        texture = make<ruv::graphics::Texture>(pixmap);
        ruv::utils::Array<Ref<TextureRegion>> keys;
        for (int32_t i = 0; i < 10; ++i) {
            // The same region objects go into the list and into the animation, which lets shown()
            // find a frame by comparing references.
            regions.push_back(make<TextureRegion>(texture, i * 10, 0, 10, 10));
            keys.add(regions.back());
        }
        animation = make<AnimatedImage::RegionAnimation>(0.1f, keys);
    }
    ~Frames() {
        texture->dispose();
        pixmap->dispose();
    }
    // Turns the drawable's current region back into its frame number; -1 means that it is none of
    // the ten.
    int32_t shown(AnimatedImage& image) const {
        auto* d = dynamic_cast<ruv::scene2d::utils::TextureRegionDrawable*>(image.getDrawable().get());
        for (size_t i = 0; i < regions.size(); ++i)
            if (d->getRegion() == regions[i]) return static_cast<int32_t>(i);
        return -1;
    }
};

// Covers both modes on one image, one after the other, so each start also has to clear what the
// earlier run left behind.
TEST(AnimatedImageTest, LoopRunsAtTwiceTheSpeedAndOneShotKeepsCallingItsHandler) {
    Frames f;
    auto image = make<AnimatedImage>(f.animation, false);
    image->act(0.35f);
    EXPECT_EQ(f.shown(*image), 0);  // not started: the first frame
    image->startAnimationLoop();
    image->act(0.05f);
    image->act(0.05f);
    // Two steps of 0.05 are 0.1 seconds of real time, counted double by the loop: state time 0.2,
    // which is frame 2.
    EXPECT_FLOAT_EQ(image->getStateTime(), 0.2f);
    EXPECT_EQ(f.shown(*image), 2);
    image->stopAnimation();
    image->act(0.05f);
    EXPECT_EQ(f.shown(*image), 0);

    int32_t calls = 0;
    // The one-shot run goes at normal speed: nine steps of 0.1 reach 0.9, still inside the last
    // frame. At the loop's double speed they would reach 1.8 and the handler would have been
    // called already.
    image->startAnimation([&] { ++calls; });
    EXPECT_EQ(image->getStateTime(), 0);
    for (int i = 0; i < 9; ++i) image->act(0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(f.shown(*image), 9);
    // 0.11 rather than 0.1 brings the time to 1.01, clearly past the end at 1.0 whatever the
    // rounding of the added floats.
    image->act(0.11f);  // past the end: the last frame stays
    image->act(0.1f);
    image->act(0.1f);
    EXPECT_EQ(calls, 3);  // every frame after the end until stopped
    EXPECT_EQ(f.shown(*image), 9);
    image->stopAnimation();
    image->act(0.1f);
    EXPECT_EQ(calls, 3);
}

// 1000 / 2 is exactly 500 and still counts as under, while 1000 / 1.9 is about 526 and does not.
// For 0 / 0 the quotient is not a number and fails every ordered comparison, so that row fixes the
// answer as true.
TEST(ComponentScaleUtilTest, ThresholdIsHeightOverDensityAtMost500) {
    struct Case {
        float height, density;
        bool under;
    } cases[] = {{1000, 2, true}, {1000, 1.9f, false}, {500, 1, true}, {501, 1, false}, {0, 0, true},
                 {1536, 2, false}, {320, 1.65f, true}};
    for (const auto& c : cases)
        EXPECT_EQ(ui::ComponentScaleUtil::isUnderThreshold(c.height, c.density), c.under)
            << c.height << " / " << c.density;
    // The running display: 320 rows at this harness's density.
    env();
    // The form without arguments must agree with the explicit one when that is given the display's
    // height and density.
    EXPECT_EQ(ui::ComponentScaleUtil::isUnderThreshold(),
              ui::ComponentScaleUtil::isUnderThreshold(320, ruv::backend::Ruv::graphics->getDensity()));
}

TEST(ClickListenerWithSoundTest, TheSoundComesAfterTheReaction) {
    auto stage = pixelStage();
    class Reaction : public ui::ClickListenerWithSound {
    public:
        // Holds the click-sound count as it stood inside each reaction, which is what makes the
        // order of reaction and sound visible afterwards.
        std::vector<int32_t> soundsAtClick;
        void onClick(ruv::scene2d::InputEvent&, float, float) override { soundsAtClick.push_back(clicks()); }
    };
    auto actor = make<ruv::scene2d::Actor>();
    actor->setBounds(10, 10, 50, 50);
    auto listener = make<Reaction>();
    actor->addListener(listener);
    stage->addActor(actor);
    const int32_t before = clicks();
    // Screen coordinates run from the top and stage coordinates from the bottom, so this touches
    // the stage at (20, 20), inside the actor's box from 10 to 60.
    stage->touchDown(20, SCREEN_H - 20, 0, 0);
    stage->touchUp(20, SCREEN_H - 20, 0, 0);
    ASSERT_EQ(listener->soundsAtClick.size(), 1u);
    // The count inside the reaction is still the old one, so the sound had not been played yet;
    // the next check finds it played once.
    EXPECT_EQ(listener->soundsAtClick[0], before);
    EXPECT_EQ(clicks(), before + 1);
    stage->dispose();
}

// A track without a device: the test sets its state directly and decides when it ends. Calls to
// play() are counted, so a second start by the action would show.
class FakeMusic : public ruv::backend::Music {
public:
    bool playing = false;
    int32_t plays = 0;
    Ref<OnCompletionListener> listener;
    void play() override {
        // A refused start leaves playing false but is still counted below, so a test can tell a
        // failed attempt from no attempt.
        playing = !refuses;
        ++plays;
    }
    bool refuses = false;  // a track the device cannot start
    void pause() override { playing = false; }
    void stop() override { playing = false; }
    bool isPlaying() override { return playing; }
    void setLooping(bool) override {}
    bool isLooping() override { return false; }
    void setVolume(float) override {}
    float getVolume() override { return 1; }
    void setPan(float, float) override {}
    void setPosition(float) override {}
    float getPosition() override { return 0; }
    void setOnCompletionListener(const Ref<OnCompletionListener>& l) override { listener = l; }
    void dispose() override {}
    // Stops first and then notifies, so a listener that asks isPlaying() sees the track as ended.
    // Without a listener it just stops.
    void complete() {
        playing = false;
        if (listener) listener->onCompletion(this);
    }
};

// The action starts its music at most once and then waits for the completion call, not for
// isPlaying() to turn false.
TEST(PlayMusicActionTest, PlaysOnceWaitsForTheEndAndServesAgainFromThePool) {
    env();
    auto music = make<FakeMusic>();
    auto actor = make<ruv::scene2d::Actor>();
    auto action = ui::PlayMusicAction::getInstance(music);
    EXPECT_EQ(action->getMusic(), music.get());
    actor->addAction(action);
    actor->act(0.1f);
    EXPECT_EQ(music->plays, 1);
    music->playing = false;  // paused by someone: not started again by the action
    actor->act(0.1f);
    EXPECT_EQ(music->plays, 1);
    // The track is silent but has not completed, so the action must still be waiting.
    EXPECT_EQ(actor->getActions().size, 1);
    // The notification alone does not take the action off the actor; that is checked after the
    // next act().
    music->complete();
    actor->act(0.1f);
    EXPECT_EQ(actor->getActions().size, 0);

    // Already playing: waited for, never started again.
    auto running = make<FakeMusic>();
    running->playing = true;
    auto second = ui::PlayMusicAction::getInstance(running);
    actor->addAction(second);
    actor->act(0.1f);
    actor->act(0.1f);
    EXPECT_EQ(running->plays, 0);
    EXPECT_EQ(actor->getActions().size, 1);
    // The first music ending again must not finish an action now serving other music.
    music->complete();
    actor->act(0.1f);
    // A completion of the first track that still reached the action would have emptied this list.
    EXPECT_EQ(actor->getActions().size, 1);
    running->complete();
    actor->act(0.1f);
    EXPECT_EQ(actor->getActions().size, 0);
}

// Two ways to have nothing to wait for: no music at all, and a track that is still not playing
// after play(). The action has to end in the same act(), as no completion call would ever come to
// release it.
TEST(PlayMusicActionTest, MissingOrUnstartableMusicEndsTheAction) {
    env();
    auto actor = make<ruv::scene2d::Actor>();
    actor->addAction(ui::PlayMusicAction::getInstance(nullptr));
    actor->act(0.1f);
    EXPECT_EQ(actor->getActions().size, 0);
    auto broken = make<FakeMusic>();
    broken->refuses = true;
    actor->addAction(ui::PlayMusicAction::getInstance(broken));
    actor->act(0.1f);
    EXPECT_EQ(broken->plays, 1);
    EXPECT_EQ(actor->getActions().size, 0);
    // One line for each of the two actions, in the order in which they ran.
    EXPECT_EQ(velmoria::test::takeErrorLines(),
              (std::vector<std::string>{"[error] PlayMusicAction: No music to play; the action ends.",
                                        "[error] PlayMusicAction: The music could not start; the action ends."}));
}

// Null slots equal each other, but a null string differs from an empty one. The object slot
// matches when both sides hold the same object, and two separate plain objects are unequal.
TEST(TrioTest, EqualityOrderNullsAndHash) {
    using T = ui::Trio<String, int32_t, Ref<ruv::Object>>;
    auto shared = make<ruv::Object>();
    struct Case {
        Ref<T> a, b;
        bool equal;
    } cases[] = {
        {make<T>(u"x", 1, shared), make<T>(u"x", 1, shared), true},
        {make<T>(u"x", 1, nullptr), make<T>(u"x", 1, nullptr), true},
        {make<T>(String(), 1, nullptr), make<T>(String(), 1, nullptr), true},
        {make<T>(u"x", 1, shared), make<T>(u"x", 2, shared), false},
        {make<T>(u"x", 1, shared), make<T>(u"y", 1, shared), false},
        {make<T>(u"x", 1, shared), make<T>(u"x", 1, make<ruv::Object>()), false},
        {make<T>(String(), 1, nullptr), make<T>(u"", 1, nullptr), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].a->equals(cases[i].b.get()), cases[i].equal);
        // Asked from both sides, because equality has to be symmetric, also where one slot is
        // null.
        EXPECT_EQ(cases[i].b->equals(cases[i].a.get()), cases[i].equal);
        // Hashes are compared for equal pairs alone: unequal values are allowed to share a hash.
        if (cases[i].equal) {
            EXPECT_EQ(cases[i].a->hashCode(), cases[i].b->hashCode());
        }
    }
    using I = ui::Trio<int32_t, int32_t, int32_t>;
    // Starting from 1, each slot multiplies by 31 and adds its own hash: 32, then 32 * 31 + 2 =
    // 994, then 994 * 31 + 3 = 30817. The 29791 is 31 cubed, the share of the starting 1.
    EXPECT_EQ(make<I>(1, 2, 3)->hashCode(), 29791 + 961 * 1 + 31 * 2 + 3);
    EXPECT_FALSE(make<I>(1, 2, 3)->equals(make<I>(3, 2, 1).get()));  // the order matters
    EXPECT_NE(make<I>(1, 2, 3)->hashCode(), make<I>(3, 2, 1)->hashCode());
    // "hello" hashes as Java's String: 99162322, times 961 in 32 bits.
    using S = ui::Trio<String, int32_t, int32_t>;
    // 961 * 99162322 is about 95 billion, far beyond 32 bits, so the expected value is built with
    // the wrapping helpers. The two zero slots add nothing.
    EXPECT_EQ(make<S>(u"hello", 0, 0)->hashCode(), ruv::num::wadd(29791, ruv::num::wmul(961, 99162322)));
    // The numbers match but the third type argument differs, which makes it another class, and
    // that alone must make the two unequal.
    EXPECT_FALSE(make<I>(1, 2, 3)->equals(make<ui::Trio<int32_t, int32_t, int64_t>>(1, 2, 3).get()));
}

}  // namespace
}  // namespace velmoria::widgets_test::test_small_widgets
