// The rank-up sound through the real path: the application's sound manager loads the
// pack's sound and the platform mixes it (OpenAL Soft in loopback, one frame's worth
// per frame on the fake clock). The sound starts within a frame of 2.0 s after show(),
// when the new badge has taken the old one's place: the mix turns loud that many frames
// later as the sound, played alone, takes to be heard (the spoken word's lead-in). A
// process of its own: the device must be the loopback one before the application
// opens it.
#include "app/loader/ApplicationLoaders.h"
#include "app/ranks/animation/RankAnimation.h"
#include "app/ranks/animation/RankAnimations.h"
#include "platform/audio/Audio.h"
#include "tests/ui_dialog/dialog_test_support.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace test_rank_up_sound {

using ruv::Ref;
using velmoria::ranks::RankAnimation;
using velmoria::ranks::UserRank;

constexpr int RATE = 44100;
constexpr int FPS = 60;

// One entry per drawn frame: whether the device mixed anything audible in it.
std::vector<bool>& loud() {
    static std::vector<bool> frames;
    return frames;
}

TEST(RankUpSound, StartsInTheMixAtTwoSeconds) {
    ::setenv("LP_NUM_THREADS", "0", 0);
    ASSERT_TRUE(::platform::audio::initialize(::platform::audio::DeviceMode::Loopback, RATE));
    auto& app = velmoria::test::dialogApp();
    app.harness->onFrameDrawn([] {
        std::vector<float> out(2 * RATE / FPS);
        ::platform::audio::renderLoopback(out.data(), RATE / FPS);
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::fabs(v));
        loud().push_back(peak > 0.01f);
    });
    auto& sounds = velmoria::loader::ApplicationExternalSoundManager::getInstance();
    sounds.load();
    sounds.finishLoading();
    Ref<ruv::backend::Sound> sound = sounds.getSound(RankAnimation::RANK_UP_SOUND);
    ASSERT_TRUE(sound);

    // Played alone between two frames: the silent frames before it is heard.
    auto silentFramesAfter = [&](size_t from) {
        for (size_t i = from; i < loud().size(); ++i)
            if (loud()[i]) return static_cast<int>(i - from);
        return -1;
    };
    size_t from = loud().size();
    sound->play();
    for (int i = 0; i < 120; ++i) app.harness->step();
    const int leadIn = silentFramesAfter(from);
    ASSERT_GE(leadIn, 0) << "the sound played alone is never heard";
    ASSERT_FALSE(loud().back()) << "the sound played alone has ended";

    Ref<ruv::scene2d::Stage> stage = velmoria::test::productStage();
    app.listener->stage = stage;
    auto factory = ruv::make<velmoria::ranks::RankAnimations>();
    auto actor = factory->createRankAnimation(*stage, UserRank::RANK_NONE, UserRank::RANK_I);
    stage->addActor(actor);
    from = loud().size();
    for (int i = 0; i < 3; ++i) app.harness->step();
    ASSERT_EQ(silentFramesAfter(from), -1) << "nothing sounds before show()";

    // Frame k after show() is the k-th frame drawn from here.
    from = loud().size();
    actor->show();
    for (int i = 0; i < 150; ++i) app.harness->step();
    const int silent = silentFramesAfter(from);
    ASSERT_GE(silent, 0) << "the rank-up sound never reached the mix";
    EXPECT_NEAR(silent - leadIn, 2 * FPS, 1) << silent << " silent frames after show(), " << leadIn
                                               << " of them the sound's own lead-in";

    actor->hide();
    for (int i = 0; i < 62; ++i) app.harness->step();
    app.listener->stage = nullptr;
    stage->dispose();
}

}  // namespace test_rank_up_sound
