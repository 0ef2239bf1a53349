// The angle choice of the dial and the pointer as a table of windows, the light looks,
// and the play step: it ends with its music's completion, plays again after a restart,
// and ends with an error when its music never starts.
#include "app/framework/seed/SeedSource.h"
#include "app/model/db/UserDAO.h"
#include "product/ProductModules.h"
#include "engine/math/Vector2.h"
#include "games/safe/AbstractMechanics.h"
#include "games/safe/SafeGame.h"
#include "games/safe/SequenceGenerator.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

namespace test_safe_mechanics {

using namespace velmoria;
using ruv::Ref;
using safe::SafeLightImage;

// The base's choice without a scene: the lights' angles are all it reads.
class AngleOnly : public safe::AbstractMechanics {
public:
    void prepare(safe::SafeGame&, const safe::SafeSequence&) override {}
    void setSafeActorsUntouchable() override {}
    void setSafeActorsTouchable() override {}
    void setDoneButtonDisOrEnabled(safe::SafeGame&) override {}
    const safe::Lights& getLights() const override { return lights; }
    safe::Lights lights;
};

class SafeMechanicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        product::registerProductModules();
        test::ScreenHost::get();
        game = ruv::make<safe::SafeGame>();
    }
    void TearDown() override { safe::SafeGame::setSelectedLight(nullptr, nullptr, false); }
    Ref<SafeLightImage> light(float angle) {
        return ruv::make<SafeLightImage>(*game, u"g", u"r", u"gr", u"b", nullptr, angle);
    }
    Ref<safe::SafeGame> game;
};

TEST_F(SafeMechanicsTest, TheNeedleChoosesInsideWindowsOfSeventeenDegrees) {
    struct Case {
        std::vector<float> lights;
        float direction;
        int chosen;  // index into the lights, -1 for none
    };
    const Case cases[] = {
        {{60, 15, -30}, 43.5f, 0},
        {{60, 15, -30}, 77.5f, -1},
        {{60, 15, -30}, 40, -1},  // between two windows
        {{60, 15, -30}, 31, 1},
        {{60, 15, -30}, 10, 1},   // -30 counts as 330, not as a window around 0
        {{60, 15, -30}, 320, 2},
        {{60, 15, -30}, 359, -1},  // no wrap at 0/360 for the 15-degree light
        {{70, 110}, 90, -1},      // upright lies in neither
        {{70, 110}, 53.5f, 0},
        {{70, 110}, 126.9f, 1},
        {{70, 110, 35, 145}, 52.5f, -1},
        {{70, 110, 35, 145}, 18, 2},
        {{70, 110, 35, 145}, 161, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        AngleOnly mechanics;
        for (float a : c.lights) mechanics.lights.push_back(light(a));
        safe::SafeGame::setSelectedLight(nullptr, nullptr, false);
        const float r = static_cast<float>(M_PI) * c.direction / 180.0f;
        mechanics.compareFingerCoordsWithLightPositions(ruv::math::Vector2(std::cos(r), std::sin(r)), *game,
                                                        mechanics.lights);
        SafeLightImage* expected = c.chosen < 0 ? nullptr : mechanics.lights[static_cast<size_t>(c.chosen)].get();
        EXPECT_EQ(safe::SafeGame::getSelectedLight(), expected);
        for (const auto& l : mechanics.lights)
            EXPECT_EQ(l->getTextureColor(), l.get() == expected ? SafeLightImage::BLUE : SafeLightImage::GREY);
    }
}

TEST(SafeAngleWindows, BoundsAreHalfOpen) {
    struct Case {
        float angle, light;
        bool in;
    };
    const Case cases[] = {{43, 60, true},  {77, 60, false},  {76.99f, 60, true}, {-2, 15, true},
                          {358, 15, false}, {313, -30, true}, {10, -30, false}, {52, 35, false},
                          {53, 70, true},  {87, 70, false},  {93, 110, true},  {127, 110, false}};
    for (const Case& c : cases) EXPECT_EQ(safe::AbstractMechanics::inWindow(c.angle, c.light), c.in) << c.angle << " " << c.light;
}

TEST_F(SafeMechanicsTest, LightsKeepTheirVerdictAndLookByState) {
    safe::Lights lights = {light(SafeLightImage::DEFAULT_ANGLE), light(10), light(20)};
    EXPECT_EQ(lights[0]->getAngle(), -1);
    lights[0]->lightRed();
    lights[0]->lightBlue();
    EXPECT_EQ(lights[0]->getTextureColor(), SafeLightImage::RED);
    lights[1]->lightBlue();
    lights[0]->lightWithoutSound(&lights, nullptr);
    EXPECT_EQ(lights[0]->getTextureColor(), SafeLightImage::RED);
    EXPECT_EQ(lights[1]->getTextureColor(), SafeLightImage::GREY);
    lights[2]->lightWithoutSound(&lights, lights[2].get());
    EXPECT_EQ(lights[2]->getTextureColor(), SafeLightImage::BLUE);
    SafeLightImage::turnOffAllLights(nullptr);
    SafeLightImage::turnOffAllLights(&lights);
    for (const auto& l : lights) EXPECT_EQ(l->getTextureColor(), SafeLightImage::GREY);
}

// A music that counts its starts; one that never starts when asked.
class CountingMusic : public test::FakeMusic {
public:
    void play() override {
        ++plays;
        if (starts) playing = true;
    }
    int plays = 0;
    bool starts = true;
};

TEST_F(SafeMechanicsTest, ThePlayStepEndsWithItsMusicOrWithAnError) {
    auto music = ruv::make<CountingMusic>();
    auto step = safe::SafePlayMusicAction::getInstance(music);
    EXPECT_FALSE(step->act(0.016f));
    EXPECT_FALSE(step->act(0.016f));
    EXPECT_EQ(music->plays, 1);
    music->playing = false;
    ASSERT_TRUE(music->listener);
    music->listener->onCompletion(music.get());
    EXPECT_TRUE(step->act(0.016f));
    // Used again for a repeated sound.
    step->restart();
    EXPECT_FALSE(step->act(0.016f));
    EXPECT_EQ(music->plays, 2);

    auto broken = ruv::make<CountingMusic>();
    broken->starts = false;
    auto failing = safe::SafePlayMusicAction::getInstance(broken);
    EXPECT_TRUE(failing->act(0.016f)) << "a music that never starts must not hold the sequence";
}

}  // namespace test_safe_mechanics
