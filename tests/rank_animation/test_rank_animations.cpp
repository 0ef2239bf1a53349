// The rank-up and all-trophies animations drawn for real over the generated pack, on
// the fake clock: frames, dimmer, badge places and the sound onset read back as pixels
// and times; hiding stops everything.
#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/ranks/animation/AllTrophiesAnimation.h"
#include "app/ranks/animation/RankAnimation.h"
#include "app/ranks/animation/RankAnimations.h"
#include "app/ranks/halloffame/HallOfFameManifest.h"
#include "app/shell/bus/ApplicationBus.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/ui_dialog/dialog_test_support.h"

#include <thread>

namespace test_rank_animations {

using ruv::Ref;
using velmoria::ranks::AllTrophiesAnimation;
using velmoria::ranks::RankAnimation;
using velmoria::ranks::UserRank;
using Steps = velmoria::test::EventRecorder<velmoria::framework::AbstractVelmoriaScreen::ScenarioStepEvent>;

struct Rgb {
    int r, g, b;
};

Rgb rgbOf(uint32_t rgba) { return {static_cast<int>(rgba >> 24), static_cast<int>(rgba >> 16 & 255), static_cast<int>(rgba >> 8 & 255)}; }

bool near(Rgb a, Rgb b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string show(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

Ref<ruv::graphics::Texture> solid(float r, float g, float b) {
    auto pixmap = ruv::make<ruv::graphics::Pixmap>(16, 16, ruv::graphics::Pixmap::Format::RGBA8888);
    pixmap->setColor(r, g, b, 1);
    pixmap->fill();
    auto texture = ruv::make<ruv::graphics::Texture>(pixmap);
    pixmap->dispose();
    return texture;
}

// One stage of the product's width drawn every frame; frames counted from show().
class AnimationPixels : public ::testing::Test {
protected:
    void SetUp() override {
        velmoria::test::dialogApp();
        stage = velmoria::test::productStage();
        velmoria::test::dialogApp().listener->stage = stage;
        factory = ruv::make<velmoria::ranks::RankAnimations>();
        backW = ruv::backend::Ruv::graphics->getBackBufferWidth();
        backH = ruv::backend::Ruv::graphics->getBackBufferHeight();
        bottom = velmoria::shell::VelmoriaSettings::getViewportBottomY(*stage);
    }
    void TearDown() override {
        velmoria::test::dialogApp().listener->stage = nullptr;
        velmoria::test::dialogApp().listener->afterDraw = nullptr;
        RankAnimation::setBadgeTextures(std::nullopt);
        RankAnimation::setSoundPlayer(nullptr);
        stage->dispose();
    }
    // Steps to frame k after show() (frame k has acted k / 60 s) and reads the pixel at
    // the world point.
    Rgb pixelAtFrame(int k, float x, float y) {
        step(k - frame - 1);
        Rgb out{};
        const int px = static_cast<int>(x * static_cast<float>(backW) / stage->getWidth());
        const int py = static_cast<int>(y * static_cast<float>(backH) / stage->getHeight());
        // Points are given from the viewport's lower-left corner.
        velmoria::test::dialogApp().listener->afterDraw = [&] {
            auto bytes = velmoria::test::harness().readPixels(px, py, 1, 1);
            out = {bytes[0], bytes[1], bytes[2]};
        };
        step(1);
        velmoria::test::dialogApp().listener->afterDraw = nullptr;
        return out;
    }
    void step(int n) {
        for (int i = 0; i < n; ++i) {
            velmoria::test::harness().step();
            ++frame;
        }
    }
    Ref<ruv::scene2d::Stage> stage;
    Ref<velmoria::ranks::RankAnimations> factory;
    int frame = 0;
    int backW = 0, backH = 0;
    float bottom = 0;
};

Rgb frameColour(int f) { return rgbOf(velmoria::ranks::animationFrameColour(f)); }

TEST_F(AnimationPixels, AllTrophiesFramesFollowTheirTimes) {
    auto steps = Steps::start();
    auto actor = factory->createAllTrophyAnimation(*stage);
    stage->addActor(actor);
    const float cx = stage->getWidth() / 2, cy = stage->getHeight() / 2;
    // Hidden and transparent before show().
    EXPECT_TRUE(actor->isHidden());
    EXPECT_TRUE(near(pixelAtFrame(frame + 2, cx, cy), {0, 0, 0})) << "nothing drawn before show()";
    frame = 0;
    actor->show();
    EXPECT_FALSE(actor->isHidden());
    // Half faded in: frame 1 at half strength.
    const Rgb half = frameColour(1);
    Rgb p = pixelAtFrame(30, cx, cy);
    EXPECT_TRUE(near(p, {half.r / 2, half.g / 2, half.b / 2}, 8)) << show(p);
    struct Case {
        double seconds;
        int frameBefore, frameAt;
    };
    // The first rendered frame at or after each time shows the new frame; the one
    // before still shows the previous.
    for (const Case& c : {Case{1.07, 1, 2}, Case{2.33, 19, 20}, Case{5.83, 35, 36}, Case{5.90, 36, 71},
                          Case{6.32, 76, 77}}) {
        SCOPED_TRACE(c.seconds);
        const int k = static_cast<int>(std::ceil(c.seconds * 60 - 1e-6));
        p = pixelAtFrame(k - 1, cx, cy);
        EXPECT_TRUE(near(p, frameColour(c.frameBefore))) << show(p) << " want " << show(frameColour(c.frameBefore));
        p = pixelAtFrame(k, cx, cy);
        EXPECT_TRUE(near(p, frameColour(c.frameAt))) << show(p) << " want " << show(frameColour(c.frameAt));
    }
    // Frame 77 stays; the step is reported once.
    EXPECT_TRUE(near(pixelAtFrame(frame + 60, cx, cy), frameColour(77)));
    auto finished = [&] {
        int n = 0;
        for (const auto& e : steps->events())
            if (e->getStep() == AllTrophiesAnimation::ALL_TROPHY_ANIMATION_FINISHED) ++n;
        return n;
    };
    for (int i = 0; i < 200 && finished() == 0; ++i) {
        step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(finished(), 1);
    steps->stop();
    actor->remove();
}

TEST_F(AnimationPixels, HiddenAllTrophiesAnimationStopsItsFrames) {
    auto steps = Steps::start();
    auto actor = factory->createAllTrophyAnimation(*stage);
    auto* all = static_cast<AllTrophiesAnimation*>(actor.get());
    stage->addActor(actor);
    actor->show();
    step(150);  // 2.5 s: inside the first run of 20..36
    const int shown = all->getCurrentFrame();
    EXPECT_GE(shown, 20);
    actor->hide();
    EXPECT_TRUE(actor->isHidden());
    step(20);  // the frames go on while it fades out
    EXPECT_GT(all->getCurrentFrame(), shown);
    step(15);
    EXPECT_FALSE(actor->hasParent()) << "removed after the 0.5 s fade-out";
    const int last = all->getCurrentFrame();
    step(300);  // past 6.32 s
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    step(2);
    EXPECT_EQ(all->getCurrentFrame(), last);
    for (const auto& e : steps->events())
        EXPECT_NE(e->getStep(), ruv::String(AllTrophiesAnimation::ALL_TROPHY_ANIMATION_FINISHED));
    const Rgb p = pixelAtFrame(frame + 1, stage->getWidth() / 2, stage->getHeight() / 2);
    EXPECT_TRUE(near(p, {0, 0, 0})) << show(p);
    steps->stop();
}

TEST_F(AnimationPixels, RankUpDimsSwapsBadgesAndSoundsOnTime) {
    auto oldBadge = solid(0, 0, 1), newBadge = solid(0, 1, 0);
    RankAnimation::setBadgeTextures(RankAnimation::BadgeTextures{[&] { return oldBadge; }, [&] { return newBadge; }});
    std::vector<int> soundFrames;
    std::vector<ruv::String> sounds;
    RankAnimation::setSoundPlayer([&](const ruv::String& name) {
        sounds.push_back(name);
        soundFrames.push_back(frame + 1);  // played while frame + 1 acts
    });
    // A white floor under the animation shows the dimmer.
    auto floor = ruv::make<ruv::ui::Image>(solid(1, 1, 1));
    floor->setBounds(0, bottom, stage->getWidth(), stage->getHeight());
    stage->addActor(floor);
    auto actor = factory->createRankAnimation(*stage, UserRank::RANK_NONE, UserRank::RANK_I);
    auto* rank = static_cast<RankAnimation*>(actor.get());
    stage->addActor(actor);
    const float W = stage->getWidth(), cx = W / 2, cy = stage->getHeight() / 2;
    EXPECT_TRUE(near(pixelAtFrame(2, 4, 4), {255, 255, 255})) << "transparent before show()";

    // Labels: the old badge of RANK_NONE has none, the new one carries the rank's name.
    auto labels = [](ruv::scene2d::Group& g) {
        std::vector<ruv::String> texts;
        auto& children = g.getChildren();
        for (int32_t i = 0; i < children.size; ++i)
            if (auto* label = dynamic_cast<ruv::ui::Label*>(children.get(i).get()))
                texts.push_back(label->getText().toString());
        return texts;
    };
    EXPECT_TRUE(labels(rank->getOldBadgeGroup()).empty());
    EXPECT_EQ(labels(rank->getNewBadgeGroup()),
              std::vector<ruv::String>{velmoria::loader::ApplicationTextManager::getInstance().getText(u"user_rank_1")});

    frame = 0;
    actor->show();
    const float x0 = rank->getOldBadgeGroup().getX();
    EXPECT_NEAR(x0, W / 2 - rank->getOldBadgeGroup().getWidth() / 2, 0.01f);
    // Dimmer: 0.35 of black at half the fade-in, 0.7 after it.
    Rgb p = pixelAtFrame(30, 4, 4);
    EXPECT_TRUE(near(p, {166, 166, 166}, 8)) << show(p);
    p = pixelAtFrame(59, cx, cy);
    EXPECT_TRUE(near(p, {0, 0, 255}, 8)) << "old badge in place, above the dimmer: " << show(p);
    p = pixelAtFrame(61, 4, 4);
    EXPECT_TRUE(near(p, {77, 77, 77}, 6)) << show(p);
    // At 1.0 s the badges start from their places; at 2.0 s they have swapped.
    EXPECT_NEAR(rank->getNewBadgeGroup().getX(), x0 + 0.6f * W, 0.6f * W * 0.01f);
    EXPECT_TRUE(soundFrames.empty());
    p = pixelAtFrame(121, cx, cy);
    EXPECT_NEAR(rank->getOldBadgeGroup().getX(), x0 - 0.6f * W, 0.01f);
    EXPECT_NEAR(rank->getNewBadgeGroup().getX(), x0, 0.01f);
    EXPECT_TRUE(near(p, {0, 255, 0}, 8)) << "new badge in the centre: " << show(p);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], ruv::String(RankAnimation::RANK_UP_SOUND));
    EXPECT_GE(soundFrames[0], 120);
    EXPECT_LE(soundFrames[0], 121) << "the sound starts within a frame of 2.0 s";

    // The new badge's listener: none keeps, one replaces all.
    const int before = rank->getNewBadgeGroup().getListeners().size;
    actor->setNewBadgeEventListener(nullptr);
    EXPECT_EQ(rank->getNewBadgeGroup().getListeners().size, before);
    actor->setNewBadgeEventListener([] {});
    actor->setNewBadgeEventListener([] {});
    EXPECT_EQ(rank->getNewBadgeGroup().getListeners().size, 1);

    actor->hide();
    step(62);
    EXPECT_FALSE(actor->hasParent());
    floor->remove();
    oldBadge->dispose();
    newBadge->dispose();
}

TEST_F(AnimationPixels, ShinesTurnAtTheirOwnSpeeds) {
    auto actor = factory->createRankAnimation(*stage, UserRank::RANK_II, UserRank::RANK_III);
    auto* rank = static_cast<RankAnimation*>(actor.get());
    stage->addActor(actor);
    auto& shines = rank->getShinesGroup().getChildren();
    ASSERT_EQ(shines.size, 3);
    float start[3];
    for (int i = 0; i < 3; ++i) start[i] = shines.get(i)->getRotation();
    EXPECT_FLOAT_EQ(start[1], 120);
    step(60);
    const float turned[3] = {shines.get(0)->getRotation() - start[0], shines.get(1)->getRotation() - start[1],
                             shines.get(2)->getRotation() - start[2]};
    EXPECT_NEAR(turned[0], 360.0f / 9, 1.0f);
    EXPECT_NEAR(turned[1], -360.0f / 11, 1.0f);
    EXPECT_NEAR(turned[2], 360.0f / 13, 1.0f);
    actor->remove();
}

TEST_F(AnimationPixels, BuildingOffTheMainThreadIsRefused) {
    bool refused[2] = {false, false};
    std::thread other([&] {
        try {
            factory->createAllTrophyAnimation(*stage);
        } catch (const ruv::StateError&) {
            refused[0] = true;
        }
        try {
            factory->createRankAnimation(*stage, UserRank::RANK_I, UserRank::RANK_II);
        } catch (const ruv::StateError&) {
            refused[1] = true;
        }
    });
    other.join();
    EXPECT_TRUE(refused[0]);
    EXPECT_TRUE(refused[1]);
}

}  // namespace test_rank_animations
