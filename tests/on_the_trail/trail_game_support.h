#pragma once
// The trail game hosted headlessly on the generated pack: a fresh database and user, a
// fixed seed, real touches on the stage, frames stepped with the engine timer woken.
#include "app/framework/game/GameServices.h"
#include "app/framework/result/GameResultServices.h"
#include "app/framework/seed/SeedSource.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/data/Timer.h"
#include "engine/scene2d/Stage.h"
#include "engine/utils/reflect/Define.h"
#include "games/on_the_trail/OnTheTrailGame.h"
#include "games/on_the_trail/OnTheTrailModule.h"
#include "games/on_the_trail/figures/PositionPoint.h"
#include "games/on_the_trail/map/controller/MapController.h"
#include "games/on_the_trail/map/way/Vignetting.h"
#include "games/on_the_trail/map/way/WayController.h"
#include "games/on_the_trail/model/OnTheTrailGameState.h"
#include "tests/model_db/DbTestSupport.h"
#include "tests/support/GamePackHost.h"
#include "tests/support/GamePlay.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"
#include "tests/support/ShapePlay.h"
#include "tests/support/WaitBudget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glob.h>

namespace test_trail_game {

using namespace velmoria;
using namespace velmoria::games::on_the_trail;
using controller::Direction;
using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::String;

class TrailPlay : public test::GamePlayTest<OnTheTrailGame, registerOnTheTrailClasses> {
protected:
    // device: the harness's small screen, or a real one for the seeds at every shape.
    explicit TrailPlay(platform::device::DeviceConfig device = ruv::backend::smallHeadlessDevice())
        : GamePlayTest(1818, model::definitions::GameDefinition::ON_THE_TRAIL, device) {}

    // The game shown goes; a fresh database with a new user waits for the next.
    void freshUser() {
        host->dispose();
        host->settle(3);
        ASSERT_NO_FATAL_FAILURE(host->closeDatabase());
        host->openDatabase();
        user = host->createUser();
        host->selectUser(user);
    }

    // A child's tap on a free point of the actor: a whole point of the screen, through the
    // game's own input.
    void tap(OnTheTrailGame& game, ruv::scene2d::Actor& actor) {
        test::GameFingers(game).tapOn(actor, actor.getName().isEmpty() ? std::string("a control") : actor.getName().toUtf8());
    }

    // Steps frames (waking the engine timer) until done holds: a wait's frames, within
    // its frames and real time (the timer's tasks run on a thread of their own).
    bool until(const std::function<bool()>& done, int32_t budget = 3000) {
        const test::WaitBudget wait(budget);
        bool reached = false;
        for (int32_t i = 0; !(reached = done()) && wait.allows(i); ++i) {
            ruv::data::Timer::wake();
            test::ScreenHost::waitStep(host->harness(), i);
        }
        test::ScreenHost::endWait(host->harness());
        return reached || done();
    }

    // Presses the button of a direction and waits for the detective to stand again.
    void press(OnTheTrailGame& game, Direction d) {
        auto* button = game.getMenu()->findActor(String(directionName(d)) + u"_button");
        ASSERT_NE(button, nullptr) << String(directionName(d)).toUtf8();
        const int32_t before = game.getCityMap()->getCrossCounter();
        tap(game, *button);
        ASSERT_TRUE(until([&] {
            return game.getCityMap()->getCrossCounter() > before && !game.getCityMap()->getDetective()->hasActions();
        })) << "move " << String(directionName(d)).toUtf8();
    }

    // Plays to the detective's turn (through the rule card in BONUS).
    void toDetective(OnTheTrailGame& game, bool bonus) {
        if (bonus) {
            ASSERT_NE(game.getRuleGroup(), nullptr);
            EXPECT_FALSE(game.getCityMap()->isVisible());
            ASSERT_TRUE(until([&] { return game.getRuleGroup()->getUnderstand()->isVisible(); }));
            tap(game, *game.getRuleGroup()->getUnderstand());
        } else {
            EXPECT_EQ(game.getRuleGroup(), nullptr);
        }
        ASSERT_TRUE(until([&] { return game.getCityMap()->isDetectiveRound(); }, 20000));
        EXPECT_TRUE(game.getMenu()->isVisible());
        EXPECT_FALSE(game.getVignetting()->isVisible());
    }

    // The child follows the robber's footprints street by street, then presses the finish
    // button twice: the chase ends on the route's last crossroad, score 10, three stars.
    // `route` receives the route's crossroads.
    void followTheRoute(const GameDifficulty& d, std::vector<int32_t>* route = nullptr) {
        auto game = start(d);
        ASSERT_NE(game->getCityMap(), nullptr) << "the game never finished loading";
        if (route) *route = game->getState()->getMapController().getSolution().getIds();
        toDetective(*game, &d == &GameDifficulty::BONUS);
        ASSERT_FALSE(HasFatalFailure());
        const auto& moves = game->getState()->getMapController().getSolution().getMoves();
        for (size_t i = 1; i < moves.size() && !game->getCityMap()->isFinalPosition(); ++i) {
            press(*game, *moves[i]);
            ASSERT_FALSE(HasFatalFailure());
        }
        EXPECT_TRUE(game->getCityMap()->isFinalPosition());
        auto* finish = game->getMenu()->getFinishButton();
        ASSERT_TRUE(until([&] { return finish->isEnabled(); })) << "the finish button stays disabled";
        tap(*game, *finish);
        EXPECT_TRUE(game->getCityMap()->isFinish());
        EXPECT_TRUE(game->isFinishAction());
        tap(*game, *finish);  // the second press ends it at once
        ASSERT_TRUE(until([&] { return game->isGameFinished(); }, 600));
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
        EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'score';"), "10\n");
        EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'wrong_pos';"), "0\n");
        const size_t moved = moves.size() - 1;
        EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'moves';"), std::to_string(moved) + "\n");
        const auto* result = game->getGameResult();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getStarCount(), 3);
        EXPECT_TRUE(steps->has(u"robber finish"));
        EXPECT_TRUE(steps->has(String(u"move_finish") + ruv::String::fromUtf8(std::to_string(moved))));
    }
};

}  // namespace test_trail_game
