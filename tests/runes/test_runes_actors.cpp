// The runes game's actors on their own: the time bar's drain and refill by frames, its
// fill read back as pixels from green to red and shrinking towards its bottom, its
// aspect ratio; the plate's rows and its target test (mirror images on the hard
// difficulty, a cluster judged by its first rune); animations that do not restart; and
// the holders' fold and unfold near the sidebar and the stage's edges.
#include "games/runes/actors/TargetPlate.h"
#include "games/runes/helper/RunesHolder.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/ui/Cell.h"
#include "engine/ui/Table.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace runes_actors_test {

using namespace velmoria::games::runes;
using velmoria::framework::VelmoriaRandom;
using ruv::Ref;

Ref<ruv::g2d::TextureRegion> region(int32_t w, int32_t h, bool frameOnly) {
    velmoria::test::ScreenHost::get();
    auto pixmap = ruv::make<ruv::graphics::Pixmap>(w, h, ruv::graphics::Pixmap::Format::RGBA8888);
    pixmap->setColor(ruv::graphics::Color::WHITE);
    if (frameOnly) {
        pixmap->setColor(ruv::graphics::Color(0, 0, 0, 0));
        pixmap->fill();
        pixmap->setColor(ruv::graphics::Color::BLUE);
        pixmap->fillRectangle(0, 0, w, 8);
        pixmap->fillRectangle(0, h - 8, w, 8);
        pixmap->fillRectangle(0, 0, 8, h);
        pixmap->fillRectangle(w - 8, 0, 8, h);
    } else {
        pixmap->fill();
    }
    auto r = ruv::make<ruv::g2d::TextureRegion>(ruv::make<ruv::graphics::Texture>(pixmap));
    pixmap->dispose();
    return r;
}

struct Callback : TimeBar::TimeBarCallback {
    void onRestored() override { ++calls; }
    int calls = 0;
};

// Frames of the round-end animation: a drain from full takes 25, a refill from empty 67,
// and the callback comes once; a bar already empty goes straight to the refill.
TEST(RunesTimeBar, DrainAndRefillByFrames) {
    struct Case {
        float start;
        int drainFrames;
    };
    for (const Case c : {Case{0.0f, 25}, Case{0.5f, 13}, Case{1.0f, 0}}) {
        SCOPED_TRACE(c.start);
        Callback cb;
        auto bar = ruv::make<TimeBar>(region(48, 112, false), region(64, 128, true), &cb);
        bar->setCurrentPercentage(c.start);
        bar->restoreClock();
        EXPECT_EQ(&bar->getState(), c.start < 1 ? &TimeBar::TimeBarState::DECREASING : &TimeBar::TimeBarState::RESTORING);
        // The game steps once per frame; the bar turns at its draw.
        velmoria::test::ScreenHost::get();
        auto stage = ruv::make<ruv::scene2d::Stage>();
        stage->addActor(bar);
        int frames = 0, drained = -1;
        while (cb.calls == 0 && frames < 200) {
            bar->performStep();
            stage->draw();
            ++frames;
            if (drained < 0 && &bar->getState() == &TimeBar::TimeBarState::RESTORING) drained = frames;
        }
        EXPECT_EQ(drained, c.start < 1 ? c.drainFrames : 1);
        EXPECT_EQ(frames - (c.start < 1 ? drained : 0), 67);
        EXPECT_EQ(&bar->getState(), &TimeBar::TimeBarState::IDLE);
        for (int i = 0; i < 10; ++i) {
            bar->performStep();
            stage->draw();
        }
        EXPECT_EQ(cb.calls, 1);
    }
}

TEST(RunesTimeBar, KeepsItsAspectRatio) {
    auto bar = ruv::make<TimeBar>(region(48, 112, false), region(64, 128, true), nullptr);
    EXPECT_FLOAT_EQ(bar->getWidth(), 64);
    EXPECT_FLOAT_EQ(bar->getHeight(), 128);
    bar->setSize(500, 64);
    EXPECT_FLOAT_EQ(bar->getWidth(), 32);
    EXPECT_FLOAT_EQ(bar->getHeight(), 64);
}

// The fill drawn and read back: green at the start, mixed half way, shrunk to its
// lower half at 0.5; the frame is drawn in every state.
TEST(RunesTimeBar, FillPixelsFromGreenToRed) {
    auto& host = velmoria::test::ScreenHost::get();
    auto* g = ruv::backend::Ruv::graphics;
    // World units are the screen's points; pixels are read at the back buffer's scale.
    const int32_t w = g->getWidth(), h = g->getHeight();
    const float scale = static_cast<float>(g->getBackBufferWidth()) / static_cast<float>(w);
    auto stage = ruv::make<ruv::scene2d::Stage>(ruv::make<ruv::scene2d::viewport::ScalingViewport>(
        ruv::scene2d::utils::Scaling::stretch, static_cast<float>(w), static_cast<float>(h)));
    stage->getViewport()->update(w, h, true);
    auto bar = ruv::make<TimeBar>(region(48, 112, false), region(64, 128, true), nullptr);
    bar->setSize(0, static_cast<float>(h));
    stage->addActor(bar);
    auto pixel = [&](float fx, float fy) {
        ruv::backend::Ruv::gl->glClearColor(0, 0, 0, 1);
        ruv::backend::Ruv::gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
        stage->draw();
        auto rgba = host.harness().readPixels(static_cast<int32_t>(bar->getWidth() * fx * scale),
                                              static_cast<int32_t>(static_cast<float>(h) * fy * scale), 1, 1);
        return std::array<int, 3>{rgba[0], rgba[1], rgba[2]};
    };
    auto near = [](std::array<int, 3> got, std::array<int, 3> want) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(got[static_cast<size_t>(i)] - want[static_cast<size_t>(i)]) > 4) return false;
        return true;
    };
    bar->setCurrentPercentage(0);
    EXPECT_TRUE(near(pixel(0.5f, 0.5f), {113, 183, 20}));
    EXPECT_TRUE(near(pixel(0.5f, 0.9f), {113, 183, 20}));
    // Half way: red over green over white, each at its share, in the lower half only.
    bar->setCurrentPercentage(0.5f);
    EXPECT_TRUE(near(pixel(0.5f, 0.25f), {219, 109, 69}));
    const auto top = pixel(0.5f, 0.75f);
    EXPECT_TRUE(near(top, {0, 0, 0})) << top[0] << "," << top[1] << "," << top[2];
    // Near the end only a sliver above the frame's lower band is left, and it is red.
    bar->setCurrentPercentage(0.96f);
    const float band = static_cast<float>(h) * 8 / 128;
    const auto late = pixel(0.5f, (band + 0.5f / scale) / static_cast<float>(h));
    EXPECT_GT(late[0], 240);
    EXPECT_LT(late[1], 40);
    // The frame (blue) stands in every state.
    bar->setState(TimeBar::TimeBarState::IDLE);
    EXPECT_TRUE(near(pixel(0.5f, 0.01f), {0, 0, 255}));
    EXPECT_TRUE(near(pixel(0.5f, 0.5f), {0, 0, 0}));
}

// ---- plate ----

class RunesPlate : public ::testing::Test {
protected:
    RuneImages images{[](const ruv::String&) {
        static auto r = region(48, 64, false);
        return r;
    }};
    RuneLibrary library = makeRuneLibrary(images);
};

TEST_F(RunesPlate, RowsAndHeightsByTargetCount) {
    struct Case {
        int32_t round;  // RUNES_TO_FIND: 2, 3, 5, 6
        int32_t rows;
        float maxHeightShare;
    };
    for (const Case c : {Case{0, 2, 0.5f}, Case{2, 2, 1.0f}, Case{9, 3, 0.5f}, Case{11, 3, 1.0f / 3}}) {
        SCOPED_TRACE(c.round);
        TargetPlate plate(library, ruv::make<VelmoriaRandom>(7), RunesDifficultyDefinition::DIFFICULTY_EASY);
        plate.setSize(200, 330);
        plate.changeTargets(c.round);
        auto& table = plate.getTable();
        table.layout();
        EXPECT_EQ(table.getRows(), c.rows);
        EXPECT_EQ(table.getCells().size, static_cast<int32_t>(plate.getActiveTargetsDescriptions().size()));
        EXPECT_FLOAT_EQ(table.getCells().get(0)->getMaxHeight(), 300 * c.maxHeightShare);
    }
}

TEST_F(RunesPlate, HardTargetsAreTheMirrorImages) {
    auto random = ruv::make<VelmoriaRandom>(3);
    TargetPlate hard(library, random, RunesDifficultyDefinition::DIFFICULTY_HARD);
    hard.setSize(200, 330);
    hard.changeTargets(0);
    const RuneDefinition& target = hard.getActiveTargetsDescriptions()[0]->getRuneDefinition();
    auto plain = Rune::RunesFactory::createInstance(library, target);
    auto mirrored = Rune::RunesFactory::createFlippedInstance(library, target);
    EXPECT_FALSE(hard.isTarget(*plain));
    EXPECT_TRUE(hard.isTarget(*mirrored));
    TargetPlate easy(library, ruv::make<VelmoriaRandom>(3), RunesDifficultyDefinition::DIFFICULTY_EASY);
    easy.setSize(200, 330);
    easy.changeTargets(0);
    const RuneDefinition& t2 = easy.getActiveTargetsDescriptions()[0]->getRuneDefinition();
    EXPECT_TRUE(easy.isTarget(*Rune::RunesFactory::createInstance(library, t2)));
    EXPECT_TRUE(easy.isTarget(*Rune::RunesFactory::createFlippedInstance(library, t2)));
    // A found target is no target any more.
    easy.removeTarget(t2);
    EXPECT_FALSE(easy.isTarget(*Rune::RunesFactory::createInstance(library, t2)));
}

TEST_F(RunesPlate, ClusterCountsByItsFirstRuneAndAnimatesOnce) {
    auto random = ruv::make<VelmoriaRandom>(11);
    TargetPlate plate(library, random, RunesDifficultyDefinition::DIFFICULTY_MEDIUM);
    plate.setSize(200, 330);
    plate.changeTargets(5);
    auto& targets = plate.getActiveTargetsDescriptions();
    for (int i = 0; i < 20; ++i) {
        auto cluster = RunesCluster::createRuneCluster(library, *targets[0], targets, *random, IRune::DEFAULT_COLOR);
        EXPECT_TRUE(plate.isTarget(*cluster));
        EXPECT_FALSE(RuneInstance::hasInstanceWithSameDefinition(targets, cluster->getRune2()->getType()));
        EXPECT_FLOAT_EQ(cluster->getWidth(), 48 * 0.5f + 48);
    }
    auto rune = Rune::RunesFactory::createInstance(library, RuneDefinition::rune(5), IRune::DEFAULT_COLOR_BONUS);
    rune->showAnimation(IRune::AnimationType::CORRECT);
    const int32_t actions = rune->getActions().size;
    rune->showAnimation(IRune::AnimationType::WRONG);
    EXPECT_EQ(rune->getActions().size, actions);
    // After the animation the rune is opaque black, also when it was made faint.
    for (int i = 0; i < 90; ++i) rune->act(1.0f / 60);
    EXPECT_FALSE(rune->hasActions());
    EXPECT_EQ(rune->getColor(), ruv::graphics::Color::BLACK);
}

// ---- holders ----

TEST_F(RunesPlate, UnfoldStaysLeftOfTheSidebarAndInsideTheStage) {
    velmoria::test::ScreenHost::get();
    auto stage = ruv::make<ruv::scene2d::Stage>(ruv::make<ruv::scene2d::viewport::ScalingViewport>(
        ruv::scene2d::utils::Scaling::stretch, 1000.0f, 750.0f));
    auto random = ruv::make<VelmoriaRandom>(5);
    MobileHolderManager manager(RunesDifficultyDefinition::DIFFICULTY_EASY, random);
    std::vector<const RuneDescription*> targets{&RuneDefinition::rune(2)};
    struct Case {
        const PositionDefinition* place;
        float y;  // 0: the place's own
    };
    for (const Case c : {Case{&PositionDefinition::POS5, 0}, Case{&PositionDefinition::POS1, 0},
                         Case{&PositionDefinition::POS6, 700}, Case{&PositionDefinition::POS1, 1}}) {
        SCOPED_TRACE(c.place->name().toUtf8());
        auto holder = manager.createHolder(&targets, RunesDifficultyDefinition::DIFFICULTY_EASY,
                                           c.place->isVertical() ? RunesHolderTypeDefinition::VERTICAL
                                                                 : RunesHolderTypeDefinition::HORIZONTAL);
        holder->init();
        holder->updateHolderPosition(*c.place, 1000, 750);
        if (c.y > 0) holder->setY(c.y);
        for (int i = 0; i < 4; ++i)
            holder->addRuneToHolder(Rune::RunesFactory::createInstance(library, RuneDefinition::rune(3 + i)),
                                    ruv::make<ruv::scene2d::utils::ClickListener>(), 8);
        stage->addActor(holder);
        const float x0 = holder->getX(), y0 = holder->getY();
        holder->fold();
        ASSERT_TRUE(holder->isFolded());
        EXPECT_FLOAT_EQ(holder->getScaleX(), 0.6f);
        holder->unfold();
        EXPECT_FALSE(holder->isFolded());
        EXPECT_FLOAT_EQ(holder->getScaleX(), 0.8f);
        const float right = holder->getX() + holder->getWidth() * 0.8f;
        EXPECT_LE(right, 1000 * 0.83f - 3 + 0.01f);
        EXPECT_GE(holder->getX(), 3 - 0.01f);
        EXPECT_GE(holder->getY(), 3 - 0.01f);
        EXPECT_LE(holder->getY() + holder->getHeight() * 0.8f, 750 - 3 + 0.01f);
        holder->fold();
        EXPECT_FLOAT_EQ(holder->getX(), x0);
        EXPECT_FLOAT_EQ(holder->getY(), y0);
        holder->remove();
    }
}

}  // namespace runes_actors_test
