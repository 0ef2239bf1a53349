#pragma once
// The dark house's player: the planned cards (tests/support/DarkHousePlan.h) carried from
// the palette onto the strip by touches on free points of their pictures, the start
// button pressed, the result dialog awaited; the game started at a difficulty with the
// tutorial played where it must be.
#include "app/framework/table/GameDefinition.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/ui/strip/ActionsStripWidget.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/scene2d/Stage.h"
#include "games/in_the_darkness/DaZozUvodudadGame.h"
#include "games/in_the_darkness/DarkHouseModule.h"
#include "games/in_the_darkness/scene/ActionsWidget.h"
#include "tests/model_db/DbTestSupport.h"
#include "tests/seeds/PlaySeeds.h"
#include "tests/support/DarkHousePlan.h"
#include "tests/support/GamePackHost.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"
#include "tests/support/ShapePlay.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace test_dark_house_play {

using namespace velmoria;
using namespace velmoria::in_the_darkness;
using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::String;
using Type = DaZozUvodudadActionType;

inline void registerOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerDarkHouseClasses();
        framework::registerGameDefinitionClasses();
        { test::EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent> registersTheBase; }
    });
}

// The plan that solves the house as built (the main road plays it too).
using test::darkhouse::firstFacing;
using test::darkhouse::solve;

class DarkHousePlay : public test::GamePackTest {
protected:
    // The harness's small screen, or a real one for the plays at every shape.
    explicit DarkHousePlay(platform::device::DeviceConfig device = ruv::backend::smallHeadlessDevice())
        : GamePackTest(1807, {.drawEveryInWaits = test::WAIT_DRAWS_EVERY, .device = device}) {}
    void SetUp() override {
        registerOnce();
        GamePackTest::SetUp();
    }

    Ref<DaZozUvodudadGame> start(const GameDifficulty& difficulty) {
        model::db::UserDifficultySettingsDAO::saveSettingsForUser(
            *user->getId(), model::definitions::GameDefinition::IN_THE_DARKNESS.number(), difficulty.getDifficultyNumber());
        // Other difficulties open once the tutorial has been played.
        if (&difficulty != &GameDifficulty::TUTORIAL &&
            model::db::UserDAO::isTutorialForGameDefinition(model::definitions::GameDefinition::IN_THE_DARKNESS.number(), *user)) {
            auto played = model::db::GameDAO::createGame(user, GameDifficulty::TUTORIAL,
                                                         model::definitions::GameDefinition::IN_THE_DARKNESS, 1, 0);
            model::db::GameDAO::startGame(*played);
            model::db::GameDAO::endGame(*played);
        }
        return open(make<DaZozUvodudadGame>());
    }
    Ref<DaZozUvodudadGame> open(Ref<DaZozUvodudadGame> game) {
        showGame(game);
        EXPECT_TRUE(steps->waitFor(host->harness(), DaZozUvodudadGame::EVENT_SHOW_ANIMATION_FINISHED, 300));
        host->runFrames(40);
        return game;
    }

    ruv::math::Vector2 centreOf(ruv::scene2d::Actor& actor) {
        ruv::math::Vector2 c(actor.getWidth() / 2, actor.getHeight() / 2);
        actor.localToStageCoordinates(c);
        return c;
    }
    // A finger at a stage point, at the screen's whole points, through the game's input.
    void touch(DaZozUvodudadGame& game, int kind, float x, float y) {
        test::GameFingers fingers(game);
        const ruv::math::Vector2 p(x, y);
        if (kind == 0) fingers.down(p);
        if (kind == 1) fingers.drag(p);
        if (kind == 2) fingers.up(p);
    }
    // A tap on a free point of the actor.
    void tap(DaZozUvodudadGame& game, ruv::scene2d::Actor& actor) {
        const auto c = test::GameFingers(game).aimAt(actor, "\"" + actor.getName().toUtf8() + "\"");
        touch(game, 0, c.x, c.y);
        host->step();
        touch(game, 2, c.x, c.y);
    }

    // Carries the palette's card of that type onto the strip's next free place.
    void place(DaZozUvodudadGame& game, const Type& type) {
        ui::ActionsStripWidget& strip = *game.getActionsStripWidget();
        const size_t before = strip.getSelectedActions().size();
        // The strip has scrolled its next free place into view after the last drop.
        host->runFrames(30);
        ui::actionwidget::Action* card = nullptr;
        for (const auto& c : game.getActionsWidget()->getAction())
            if (c->getActionNumber() == type.getActionNumber()) card = c.get();
        ASSERT_NE(card, nullptr) << type.name().toUtf8();
        ASSERT_TRUE(host->stepUntil([&] { return card->isClickable(); }, 120)) << type.name().toUtf8();
        const auto from = test::GameFingers(game).aimAt(*card, "the card " + type.name().toUtf8());
        // The strip's next free place where the screen shows it.
        const auto shown = test::GameFingers(game).shownMiddleOf(*strip.getNextActionField());
        ASSERT_TRUE(shown) << "the strip's next place is off the screen at card " << before;
        const auto to = *shown;
        touch(game, 0, from.x, from.y);
        host->step();
        for (int i = 1; i <= 6; ++i) {
            touch(game, 1, from.x + (to.x - from.x) * float(i) / 6, from.y + (to.y - from.y) * float(i) / 6);
            host->step();
        }
        host->runFrames(20);
        touch(game, 2, to.x, to.y);
        ASSERT_TRUE(host->stepUntil([&] { return strip.getSelectedActions().size() == before + 1; }, 60))
            << "card " << type.name().toUtf8() << " at " << before;
        host->runFrames(20);
    }
    void placeAll(DaZozUvodudadGame& game, const std::vector<const Type*>& plan) {
        for (const Type* t : plan) {
            place(game, *t);
            if (HasFatalFailure()) return;
        }
    }
    void pressStart(DaZozUvodudadGame& game) {
        ASSERT_TRUE(game.getStartButton()->isEnabled());
        tap(game, *game.getStartButton());
        host->step();
    }
    // Lays the cards, presses start and waits for the result dialog: no error, and the
    // stars given (0: the tutorial keeps no score).
    void playToResult(DaZozUvodudadGame& game, const std::vector<const Type*>& cards, int32_t stars) {
        placeAll(game, cards);
        ASSERT_FALSE(HasFatalFailure());
        pressStart(game);
        ASSERT_TRUE(game.isSequenceStarted());
        ASSERT_TRUE(host->stepUntil([&] { return game.isGameFinished(); }, 60 * 30 + 60 * int32_t(cards.size())));
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
        EXPECT_EQ(score("errors_count"), "0\n");
        if (stars > 0) {
            const auto* result = game.getGameResult();
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->getStarCount(), stars);
        }
    }
    std::vector<const Type*> plan(DaZozUvodudadGame& game) {
        return solve(game.getMapWidgets(), game.getPlayer()->getState(),
                     game.getDaZozUvodudadDifficulty().hasDifficultyActionType(Type::KEY));
    }
    std::string cli(const std::string& sql) { return velmoria::test::sqliteCli(host->databaseFile(), sql); }
    std::string score(const char* key) {
        return cli(std::string("SELECT value FROM game_score WHERE key = '") + key + "' ORDER BY rowid DESC LIMIT 1;");
    }
};

}  // namespace test_dark_house_play
