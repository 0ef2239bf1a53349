#pragma once
// The memory game's answer phase on the product's real screen, played by fingers on the
// glass: a room of a given seed shown to its answer phase, the view's box, a window of
// another shape, taps and drops at stage points. For the drop and resize tests.
#include "app/framework/seed/SeedSource.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/scene2d/Stage.h"
#include "games/memory/MemoryGame.h"
#include "games/memory/positioner/CardPositioner.h"
#include "platform/app/Events.h"
#include "tests/memory/PhotoFrameCheck.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/StageBox.h"
#include "tests/support/WindowShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace velmoria::test::memory_fingers {

using games::memory::MediumHardObjectPositioner;
using games::memory::MemoryGame;
using games::memory::MemoryRandom;
using games::memory::NumberCardGroup;
using games::memory::game_objects::GameObject;
using model::definitions::GameDifficulty;

class MemoryFingers : public memory_photo::PhotoFrame {
protected:
    // Waits draw every few frames only: the photograph's seconds need no pictures.
    MemoryFingers() : PhotoFrame(ScreenHostOptions{.drawEveryInWaits = WAIT_DRAWS_EVERY, .device = realScreen()}) {}
    void TearDown() override {
        platform::app::events::resizeWindow(WINDOW_SHAPES[0].width, WINDOW_SHAPES[0].height);
        PhotoFrame::TearDown();
    }

    // The room of that seed (the game's and the room's draws) at its answer phase.
    ruv::Ref<MemoryGame> answering(const GameDifficulty& difficulty, uint64_t seed) {
        steps->stop();
        steps = ScenarioRecorder::start();
        framework::SeedSource::fix(static_cast<int64_t>(seed));
        MemoryRandom::fix(seed);
        auto game = ruv::make<MemoryGame>();
        showGame(game, model::definitions::GameDefinition::MEMORY_GAME, difficulty);
        EXPECT_TRUE(steps->waitFor(host->harness(), MemoryGame::SCENARIO_STEP_PHOTO_SHOWN, 2000));
        return game;
    }
    void endGame() {
        host->dispose();
        host->settle(3);
    }
    static MediumHardObjectPositioner& cards(MemoryGame& game) {
        return dynamic_cast<MediumHardObjectPositioner&>(*game.getObjectsPositioner());
    }
    static StageBox view(MemoryGame& game) {
        auto& stage = *game.getStage();
        const float left = shell::VelmoriaSettings::getViewportLeftX(stage);
        return {left, shell::VelmoriaSettings::getViewportBottomY(stage),
                left + shell::VelmoriaSettings::getViewportWidth(stage), shell::VelmoriaSettings::getViewportTopY(stage)};
    }
    void resize(const WindowShape& shape) {
        platform::app::events::resizeWindow(shape.width, shape.height);
        host->settle(2);
        ASSERT_EQ(ruv::backend::Ruv::graphics->getWidth(), shape.width);
    }

    // A finger on a point of the glass (whole points of the screen).
    struct Glass {
        int32_t x, y;
    };
    static Glass glassOf(MemoryGame& game, ruv::math::Vector2 at) {
        game.getStage()->stageToScreenCoordinates(at);
        return {static_cast<int32_t>(std::lround(at.x)), static_cast<int32_t>(std::lround(at.y))};
    }
    // The actor's middle on the stage, if a finger there reaches it (or one of its children).
    static std::optional<ruv::math::Vector2> middleReaching(MemoryGame& game, ruv::scene2d::Actor& actor) {
        ruv::math::Vector2 p(actor.getWidth() / 2, actor.getHeight() / 2);
        actor.localToStageCoordinates(p);
        for (ruv::scene2d::Actor* hit = game.getStage()->hit(p.x, p.y, true); hit; hit = hit->getParent())
            if (hit == &actor) return p;
        return std::nullopt;
    }
    void tap(MemoryGame& game, ruv::math::Vector2 at) {
        const Glass g = glassOf(game, at);
        game.getStage()->touchDown(g.x, g.y, 0, 0);
        host->step();
        game.getStage()->touchUp(g.x, g.y, 0, 0);
        host->settle(2);
    }
    // The arrow until the card shows in the strip.
    void bringIntoTheStrip(MemoryGame& game, GameObject& card) {
        auto& arrow = *cards(game).getCardWidget()->getMoveCardsButton();
        for (int i = 0; i < 10 && !card.isVisible(); ++i)
            if (auto at = middleReaching(game, arrow)) tap(game, *at);
        ASSERT_TRUE(card.isVisible()) << card.getName().toUtf8() << " never shows in the strip";
    }
    // The card taken at its middle and carried, the finger moving a frame at a time, until
    // the finger is at `to`; held there long enough to be a drop, not a tap, and lifted.
    void drop(MemoryGame& game, GameObject& card, ruv::math::Vector2 to) {
        const auto from = middleReaching(game, card);
        ASSERT_TRUE(from) << card.getName().toUtf8() << " is covered at its middle";
        auto& stage = *game.getStage();
        const Glass a = glassOf(game, *from), b = glassOf(game, to);
        stage.touchDown(a.x, a.y, 0, 0);
        host->step();
        for (int k = 1; k <= 8; ++k) {
            stage.touchDragged(a.x + (b.x - a.x) * k / 8, a.y + (b.y - a.y) * k / 8, 0);
            host->step();
        }
        host->harness().advanceClock(400 * 1000000LL);
        host->step();
        stage.touchUp(b.x, b.y, 0, 0);
        host->settle(3);
    }
    static ruv::math::Vector2 middleOf(ruv::scene2d::Actor& actor) {
        ruv::math::Vector2 p(actor.getWidth() / 2, actor.getHeight() / 2);
        actor.localToStageCoordinates(p);
        return p;
    }
};

}  // namespace velmoria::test::memory_fingers
