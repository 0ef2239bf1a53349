// The angle choice of the dial and the pointer as a table of windows, the light looks,
// and the play step: it ends with its music's completion, plays again after a restart,
// and ends with an error when its music never starts.
#include "app/framework/seed/SeedSource.h"
#include "app/model/db/UserDAO.h"
#include "product/ProductModules.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "games/safe/AbstractMechanics.h"
#include "games/safe/SafeGame.h"
#include "games/safe/SequenceGenerator.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <map>

namespace test_safe_mechanics {

using namespace velmoria;
using ruv::Ref;
using safe::SafeLightImage;

// The base's choice without a scene: the lights' angles are all it reads.
class AngleOnly : public safe::AbstractMechanics {
public:
    // The scene hooks are left empty because the test calls only the angle choice, which works on
    // the lights handed to it and on the game.
    void prepare(safe::SafeGame&, const safe::SafeSequence&) override {}
    void setSafeActorsUntouchable() override {}
    void setSafeActorsTouchable() override {}
    void setDoneButtonDisOrEnabled(safe::SafeGame&) override {}
    const safe::Lights& getLights() const override { return lights; }
    // Public so that each case can fill in its own lights; the references go away with the
    // mechanics at the end of the case.
    safe::Lights lights;
};

// A safe whose pictures are one region each of a small texture, by name, without the
// pack: a light's look is the region of its state.
class PictureSafe : public safe::SafeGame {
public:
    using SafeGame::getScreenTextureRegion;
    // Asking twice for one name gives back the very same region object, so tests can compare
    // pictures by pointer. The lookup inserts an empty entry for a new name.
    Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String& name, std::optional<int32_t>, bool) override {
        Ref<ruv::g2d::TextureRegion>& region = regions[name.toUtf8()];
        if (!region) {
            // The one texture is made at the first request, so a test that asks for no picture
            // leaves it null. The pixmap is only needed until the texture has been built from it.
            if (!texture) {
                auto pixmap = ruv::make<ruv::graphics::Pixmap>(16, 1, ruv::graphics::Pixmap::Format::RGBA8888);
                texture = ruv::make<ruv::graphics::Texture>(pixmap);
                pixmap->dispose();
            }
            // The new name's empty entry is already counted in the map, hence the minus one: the
            // first name gets column 0, the second column 1. The texture is 16 pixels wide, so up
            // to 16 names have a column of their own.
            region = ruv::make<ruv::g2d::TextureRegion>(texture, static_cast<int32_t>(regions.size() - 1), 0, 1, 1);
        }
        return region;
    }
    Ref<ruv::graphics::Texture> texture;
    std::map<std::string, Ref<ruv::g2d::TextureRegion>> regions;
};

// Gives each test a fresh game with pictures by name, plus helpers that compare a light's reported
// state with the region it really draws.
class SafeMechanicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        product::registerProductModules();
        test::ScreenHost::get();
        game = ruv::make<PictureSafe>();
    }
    void TearDown() override {
        // The selected light is static and would outlive this game, so it is cleared before the
        // next test runs.
        safe::SafeGame::setSelectedLight(nullptr, nullptr, false);
        if (game->texture) game->texture->dispose();
    }
    // Every light has the same look and no sound, so lights in a test differ only by angle and
    // state.
    Ref<SafeLightImage> light(float angle) {
        const auto& look = safe::SafeLightImageTypeDefinition::TYPE_1;
        return ruv::make<SafeLightImage>(*game, look.getGreyTextureRegion(), look.getRedTextureRegion(),
                                         look.getGreenTextureRegion(), look.getBlueTextureRegion(), nullptr, angle);
    }
    // The region a light shows, and the one its state's picture names.
    static ruv::g2d::TextureRegion* shown(const SafeLightImage& light) {
        // A drawable of another kind, or none, yields null, so the comparison in expectLook fails
        // instead of crashing.
        auto* drawable = dynamic_cast<ruv::scene2d::utils::TextureRegionDrawable*>(light.getDrawable().get());
        return drawable ? drawable->getRegion().get() : nullptr;
    }
    ruv::g2d::TextureRegion* pictureOf(const ruv::String& state) {
        const auto& look = safe::SafeLightImageTypeDefinition::TYPE_1;
        // Any state other than grey, red or green falls through to the blue picture.
        const char16_t* name = state == SafeLightImage::GREY  ? look.getGreyTextureRegion()
                               : state == SafeLightImage::RED ? look.getRedTextureRegion()
                               : state == SafeLightImage::GREEN ? look.getGreenTextureRegion()
                                                                : look.getBlueTextureRegion();
        return game->getScreenTextureRegion(name).get();
    }
    // State and picture are checked separately, since a light could change its colour name and
    // still draw the old region.
    void expectLook(const SafeLightImage& light, const char16_t* state) {
        EXPECT_EQ(light.getTextureColor(), state);
        EXPECT_EQ(shown(light), pictureOf(state)) << ruv::String(state).toUtf8();
    }
    Ref<PictureSafe> game;
};

TEST_F(SafeMechanicsTest, TheNeedleChoosesInsideWindowsOfSeventeenDegrees) {
    struct Case {
        std::vector<float> lights;
        float direction;
        int chosen;  // index into the lights, -1 for none
    };
    // A window reaches from 17 degrees below its light up to, but not including, 17 above. So 60
    // covers 43 to 77, 15 covers -2 to 32, and -30, taken as 330, covers 313 to 347. In the second
    // set 70 covers 53 to 87 and 110 covers 93 to 127, which leaves 90 free. With 35 (18 to 52)
    // added, 52.5 falls in the one-degree gap before 53.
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
        // The selection carries over between cases; without this, a case that expects no light
        // could see the one chosen before it.
        safe::SafeGame::setSelectedLight(nullptr, nullptr, false);
        // The direction becomes a point on the unit circle, with 0 to the right and 90 along
        // positive y. A direction of 359 must be compared as 359: taken as -1 it would fall inside
        // the 15-degree light's window.
        const float r = static_cast<float>(M_PI) * c.direction / 180.0f;
        mechanics.compareFingerCoordsWithLightPositions(ruv::math::Vector2(std::cos(r), std::sin(r)), *game,
                                                        mechanics.lights);
        SafeLightImage* expected = c.chosen < 0 ? nullptr : mechanics.lights[static_cast<size_t>(c.chosen)].get();
        EXPECT_EQ(safe::SafeGame::getSelectedLight(), expected);
        // The chosen light must turn blue and the others stay grey, so a choice that lights two
        // lamps fails too.
        for (const auto& l : mechanics.lights)
            EXPECT_EQ(l->getTextureColor(), l.get() == expected ? SafeLightImage::BLUE : SafeLightImage::GREY);
    }
}

TEST(SafeAngleWindows, BoundsAreHalfOpen) {
    struct Case {
        float angle, light;
        bool in;
    };
    // Each lower bound belongs to its window and each upper bound does not: for 60, 43 is in,
    // 76.99 is in and 77 is out. The angle itself is not wrapped, so -2 matches 15 while 358 does
    // not; a negative light is moved up by 360, so 313 matches -30.
    const Case cases[] = {{43, 60, true},  {77, 60, false},  {76.99f, 60, true}, {-2, 15, true},
                          {358, 15, false}, {313, -30, true}, {10, -30, false}, {52, 35, false},
                          {53, 70, true},  {87, 70, false},  {93, 110, true},  {127, 110, false}};
    for (const Case& c : cases) EXPECT_EQ(safe::AbstractMechanics::inWindow(c.angle, c.light), c.in) << c.angle << " " << c.light;
}

TEST_F(SafeMechanicsTest, LightsKeepTheirVerdictAndLookByState) {
    safe::Lights lights = {light(SafeLightImage::DEFAULT_ANGLE), light(10), light(20)};
    EXPECT_EQ(lights[0]->getAngle(), -1);
    expectLook(*lights[0], SafeLightImage::GREY);
    // Red is a verdict, and a later request for blue must not paint over it.
    lights[0]->lightRed();
    lights[0]->lightBlue();
    expectLook(*lights[0], SafeLightImage::RED);
    lights[1]->lightBlue();
    expectLook(*lights[1], SafeLightImage::BLUE);
    // With no light chosen, the blue one goes back to grey but the red verdict stays.
    lights[0]->lightWithoutSound(&lights, nullptr);
    expectLook(*lights[0], SafeLightImage::RED);
    expectLook(*lights[1], SafeLightImage::GREY);
    lights[2]->lightWithoutSound(&lights, lights[2].get());
    expectLook(*lights[2], SafeLightImage::BLUE);
    lights[1]->lightGreen();
    expectLook(*lights[1], SafeLightImage::GREEN);
    // A null list is accepted and does nothing. With a real list, red and green verdicts are
    // cleared as well, unlike in lightWithoutSound.
    SafeLightImage::turnOffAllLights(nullptr);
    SafeLightImage::turnOffAllLights(&lights);
    for (const auto& l : lights) expectLook(*l, SafeLightImage::GREY);
}

// A music that counts its starts; one that never starts when asked.
class CountingMusic : public test::FakeMusic {
public:
    // Counts every request, even one that fails; with starts false, playing stays as it was, which
    // is how the step can tell that nothing began.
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
    // The second frame must wait for the music already running, not start it again, so the count
    // stays at one.
    EXPECT_FALSE(step->act(0.016f));
    EXPECT_EQ(music->plays, 1);
    // The end is played by hand: the music stops, then the listener that the step has set on it is
    // told. The next act then reports the step as done.
    music->playing = false;
    ASSERT_TRUE(music->listener);
    music->listener->onCompletion(music.get());
    EXPECT_TRUE(step->act(0.016f));
    // Used again for a repeated sound.
    step->restart();
    // The restart must forget the earlier completion, otherwise this act would end at once and the
    // repeated sound would not be heard.
    EXPECT_FALSE(step->act(0.016f));
    EXPECT_EQ(music->plays, 2);

    auto broken = ruv::make<CountingMusic>();
    broken->starts = false;
    auto failing = safe::SafePlayMusicAction::getInstance(broken);
    // No completion can come from a music that did not start, so the step has to end within its
    // first act.
    EXPECT_TRUE(failing->act(0.016f)) << "a music that never starts must not hold the sequence";
    EXPECT_EQ(velmoria::test::takeErrorLines(),
              std::vector<std::string>{"[error] PlayMusicAction: The music could not start; the action ends."});
}

}  // namespace test_safe_mechanics
