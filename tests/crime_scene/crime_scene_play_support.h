#pragma once
// The crime scene hosted headlessly on the generated pack for the play-through tests:
// sound mixed one frame per frame on the fake clock, real touches through the stage, the
// verdict colours read back from the frame.
#include "games/crime_scene/CrimeSceneGame.h"
#include "games/crime_scene/CrimeSceneModule.h"
#include "games/crime_scene/actions/CrimeSceneAction.h"
#include "games/crime_scene/actions/DesktopCrimeSceneAction.h"
#include "games/crime_scene/actions/DesktopCrimeSceneDragListener.h"
#include "games/crime_scene/actions/GameObject.h"
#include "games/crime_scene/gameobject/GameObjectType.h"
#include "games/crime_scene/model/CrimeSceneGameState.h"
#include "games/crime_scene/model/LevelDefinition.h"
#include "games/crime_scene/model/bonus/BonusAssetsManager.h"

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
#include "app/ui/strip/ActionContainer.h"
#include "app/ui/strip/ActionsStripWidget.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/Image.h"
#include "engine/utils/reflect/Define.h"
#include "tests/crime_scene/device_kind_support.h"
#include "tests/model_db/DbTestSupport.h"
#include "tests/support/FramePicture.h"
#include "tests/support/GamePackHost.h"
#include "tests/support/LongFrames.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"
#include "tests/support/ShapePlay.h"

#include <gtest/gtest.h>

#include <mutex>

#include <algorithm>
#include <array>
#include <cmath>
#include <glob.h>
#include <unistd.h>

namespace test_crime_scene_game {

using namespace velmoria;
using namespace velmoria::crime_scene;
using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::String;

inline void registerOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerCrimeSceneClasses();
        framework::registerGameDefinitionClasses();
    });
}

using crime_scene_test::DeviceKind;

struct Rgb {
    int r, g, b;
    bool near(Rgb o) const { return std::abs(r - o.r) <= 3 && std::abs(g - o.g) <= 3 && std::abs(b - o.b) <= 3; }
};
inline const Rgb GREEN{0, 255, 0}, FIREBRICK{178, 34, 34};

class CrimeScenePlay : public test::GamePackTest {
protected:
    // Sound plays only as fast as the frames go: one frame's worth per frame.
    // The screen is a real one, 1024 x 768 points: a touch lands where a child's would.
    CrimeScenePlay() : GamePackTest(2323, {.soundsOnFakeClock = true, .drawEveryInWaits = test::WAIT_DRAWS_EVERY,
                                           .device = test::realScreen()}) {}
    void SetUp() override {
        ::setenv("LP_NUM_THREADS", "0", 0);
        registerOnce();
        GamePackTest::SetUp();
    }
    void TearDown() override {
        leaveGame();
        GamePackTest::TearDown();
    }

    // The result dialog's factory and the screen go; the steps seen are forgotten.
    void leaveGame() {
        disposeDialogs();
        host->dispose();
        host->settle(3);
        steps->clear();
    }

    Ref<CrimeSceneGame> start(const GameDifficulty& difficulty) {
        auto game = make<CrimeSceneGame>();
        showGame(game, model::definitions::GameDefinition::CRIME_SCENE, difficulty);
        return game;
    }

    ruv::math::Vector2 toScreen(CrimeSceneGame& game, float x, float y) {
        ruv::math::Vector2 p(x, y);
        game.getStage()->stageToScreenCoordinates(p);
        return p;
    }
    void down(CrimeSceneGame& game, float x, float y, int32_t pointer = 0) {
        auto p = toScreen(game, x, y);
        game.getStage()->touchDown(static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y)), pointer, 0);
    }
    void drag(CrimeSceneGame& game, float x, float y, int32_t pointer = 0) {
        auto p = toScreen(game, x, y);
        game.getStage()->touchDragged(static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y)), pointer);
    }
    void up(CrimeSceneGame& game, float x, float y, int32_t pointer = 0) {
        auto p = toScreen(game, x, y);
        game.getStage()->touchUp(static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y)), pointer, 0);
    }
    void tap(CrimeSceneGame& game, float x, float y) {
        down(game, x, y);
        up(game, x, y);
    }
    static ruv::math::Vector2 centreOf(ruv::scene2d::Actor& actor) {
        ruv::math::Vector2 c(actor.getWidth() / 2, actor.getHeight() / 2);
        actor.localToStageCoordinates(c);
        return c;
    }

    // A point of the picture that no other picture covers, as the screen's whole points
    // give it (a finger lands on a point of the screen): the middle when free.
    ruv::math::Vector2 touchPointOf(CrimeSceneGame& game, ruv::scene2d::Actor& picture) {
        return test::GameFingers(game).aimAt(picture, "the picture");
    }

    GameObject* objectOnMap(CrimeSceneGame& game, const GameObjectType& type) {
        auto& children = game.getObjectsLayer()->getChildren();
        for (int32_t i = 0; i < children.size; ++i)
            if (auto* o = dynamic_cast<GameObject*>(children.get(i).get()); o && &o->getGameObjectType() == &type)
                return o;
        return nullptr;
    }

    // Takes the object off the map and drags it, with `moves` drag events, to the
    // strip's next free slot (or to `to` when given), then lets go.
    void dragToStrip(CrimeSceneGame& game, const GameObjectType& type, int32_t moves = 14,
                     std::optional<ruv::math::Vector2> to = std::nullopt) {
        GameObject* object = objectOnMap(game, type);
        if (!object) {
            std::string what = "solution:";
            for (auto* t : game.getState()->getSolution()) what += " " + t->name().toUtf8();
            what += " strip:";
            for (const auto& c : game.getStrip()->getSelectedActions())
                what += " " + std::to_string(c->getAction()->getActionNumber());
            what += " map:";
            auto& children = game.getObjectsLayer()->getChildren();
            for (int32_t i = 0; i < children.size; ++i)
                if (auto* o = dynamic_cast<GameObject*>(children.get(i).get())) what += " " + o->getGameObjectType().name().toUtf8();
            FAIL() << type.name().toUtf8() << " is not on the map; " << what;
        }
        const auto from = touchPointOf(game, *object->getAction());
        // The strip's next free slot, where it stands now (the strip scrolls as it fills).
        auto target = [&] {
            if (to) return *to;
            auto* field = game.getStrip()->getNextActionField();
            ruv::math::Vector2 corner(0, 0);
            field->localToStageCoordinates(corner);
            const float size = static_cast<float>(game.getStrip()->getActionSizeBigger());
            return ruv::math::Vector2(corner.x + size / 2, corner.y + size / 2);
        };
        down(game, from.x, from.y);
        host->step();
        EXPECT_EQ(game.getHighlightedGameObject(), object) << "the touch takes " << type.name().toUtf8() << " at "
                                                           << from.x << "," << from.y;
        // The moves' frames are drawn as a wait's are: rasterizing the whole real-size
        // screen each move cost most of a game's time, and nothing here reads them. The
        // frame before the last aim is drawn, so the strip stands laid out where it is now.
        for (int32_t i = 1; i <= moves; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(moves);
            const auto aim = target();
            drag(game, from.x + (aim.x - from.x) * t, from.y + (aim.y - from.y) * t);
            test::ScreenHost::waitStep(host->harness(), i - 1);
        }
        host->step();
        const auto aim = target();
        drag(game, aim.x, aim.y);
        up(game, aim.x, aim.y);
        host->runFrames(3);
    }

    size_t stopCount() {
        size_t n = 0;
        for (const auto& e : steps->events())
            if (e->getStep() == String(CrimeSceneGame::EVENT_STOP_PLAYED)) ++n;
        return n;
    }

    // Waits until the round's map is ready: its sequence heard, its objects standing.
    void awaitArranging(CrimeSceneGame& game, size_t sequencesHeard) {
        const test::LongFrames longFrames(host->harness());
        ASSERT_TRUE(host->stepUntil(
            [&] {
                return stopCount() >= sequencesHeard && game.getPlaySoundScreen()->getStage() == nullptr &&
                       game.getStrip()->getSelectedActions().empty() &&
                       game.getObjectsLayer()->getChildren().size ==
                           static_cast<int32_t>(game.getState()->getSolution().size());
            },
            3000))
            << "sequence " << sequencesHeard << ", sounds finished " << game.getPlaySoundScreen()->getFinishSounds();
    }

    Rgb pixelOf(CrimeSceneGame& game, ruv::scene2d::Actor& actor) {
        const auto c = centreOf(actor);
        return pixelAt(game, c.x, c.y);
    }
    // A card's white rim, inside its corner: the picture of the object fills the middle.
    Rgb rimOf(CrimeSceneGame& game, ruv::scene2d::Actor& actor) {
        ruv::math::Vector2 c(actor.getWidth() * 0.06f, actor.getHeight() * 0.5f);
        actor.localToStageCoordinates(c);
        return pixelAt(game, c.x, c.y);
    }
    // The scene drawn afresh into a frame of the window's size and the pixel under a stage
    // point read back (the harness's own surface keeps its first size at other shapes).
    Rgb pixelAt(CrimeSceneGame& game, float x, float y) {
        const auto c = test::drawStageFrame(host->harness(), *game.getStage()).at(*game.getStage(), x, y);
        return {c[0], c[1], c[2]};
    }

    // Plays the current round: the heard order, or with the first two cards swapped.
    // Returns the colours of the checked cards, read from the frame.
    std::vector<Rgb> playRound(CrimeSceneGame& game, bool right, size_t sequencesHeard) {
        awaitArranging(game, sequencesHeard);
        if (HasFatalFailure()) return {};
        std::vector<const GameObjectType*> order = game.getState()->getSolution();
        if (!right) std::swap(order[0], order[1]);
        for (size_t i = 0; i < order.size(); ++i) {
            EXPECT_FALSE(game.getStartButton()->isEnabled()) << "slot " << i;
            dragToStrip(game, *order[i]);
            if (HasFatalFailure()) return {};
            // The card lies in its slot, the one the order gives it.
            const auto cards = game.getStrip()->getSelectedActions();
            EXPECT_EQ(cards.size(), i + 1) << order[i]->name().toUtf8();
            std::string laid, wanted;
            for (const auto& c : cards) laid += " " + std::to_string(c->getAction()->getActionNumber());
            for (size_t k = 0; k <= i; ++k) wanted += " " + std::to_string(order[k]->getActionNumber());
            EXPECT_EQ(laid, wanted) << order[i]->name().toUtf8();
        }
        EXPECT_EQ(game.getStrip()->getSelectedActions().size(), order.size());
        return checkRound(game);
    }

    // Presses the start button over a full strip and returns the checked cards' colours,
    // read from the frame.
    std::vector<Rgb> checkRound(CrimeSceneGame& game) {
        EXPECT_TRUE(game.getStartButton()->isEnabled());
        const int32_t levelBefore = game.getLevel();
        const auto cards = game.getStrip()->getSelectedActions();
        const auto c = centreOf(*game.getStartButton());
        tap(game, c.x, c.y);
        EXPECT_TRUE(game.isSequenceStarted());
        // Each card read from the frame as soon as it is judged (the strip has scrolled it
        // into view); the last one before the result dialog dims the scene.
        std::vector<Rgb> colours(cards.size());
        std::vector<bool> seen(cards.size(), false);
        auto judged = [&](size_t k) { return cards[k]->getAction()->getColor().b < 0.5f; };
        EXPECT_TRUE(host->stepUntil(
            [&] {
                for (size_t k = 0; k < cards.size(); ++k)
                    if (!seen[k] && judged(k)) {
                        seen[k] = true;
                        colours[k] = rimOf(game, *cards[k]->getAction());
                    }
                return !game.isSequenceStarted();
            },
            1200));
        EXPECT_TRUE(game.getLevel() != levelBefore || game.isGameFinished());
        return colours;
    }

    std::string cli(const std::string& sql) { return velmoria::test::sqliteCli(host->databaseFile(), sql); }
    int32_t score(CrimeSceneGame& game, const char16_t* key) { return game.getGameScoreInteger(key, -1).value_or(-1); }
};

}  // namespace test_crime_scene_game
