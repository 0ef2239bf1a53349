// The memory game played headlessly on the generated pack: the photograph, the black-out,
// then real touches on the room, drags of cards onto their numbers, the done button and
// the result dialog.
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
#include "engine/scene2d/Stage.h"
#include "engine/utils/reflect/Define.h"
#include "games/memory/MemoryGame.h"
#include "games/memory/MemoryModule.h"
#include "games/memory/positioner/CardPositioner.h"
#include "tests/model_db/DbTestSupport.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glob.h>

namespace test_memory_game {

using namespace velmoria;
using namespace velmoria::games::memory;
using game_objects::GameObject;
using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::String;

// The unpacked Czech pack, where games read their assets from.
void unpackPack() {
    static bool done = false;
    if (done) return;
    done = true;
    glob_t found{};
    const std::string pattern = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle/download/cs_*.zip";
    ASSERT_EQ(::glob(pattern.c_str(), 0, nullptr, &found), 0);
    const std::string pack = found.gl_pathv[0];
    globfree(&found);
    const std::string to = loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::AssetsStorageType::EXTERNAL).toUtf8();
    loader::VelmoriaAssetsUtil::unzip(pack, to);
}

void registerRecorder() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerMemoryClasses();
        framework::registerGameDefinitionClasses();
        { test::EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent> registersTheBase; }
        ruv::utils::reflect::define<test::ScenarioRecorder>(u"test.memory.ScenarioRecorder")
            .base<test::EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent>>();
    });
}

class MemoryPlay : public ::testing::Test {
protected:
    void SetUp() override {
        registerRecorder();
        host = &test::ScreenHost::get();
        unpackPack();
        host->openDatabase();
        host->services().clear();
        const std::string generated = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle";
        host->copyBundleDir(generated, "gfx");
        host->copyBundleDir(generated, "font");
        host->copyBundleDir(generated, "text");
        auto& textures = loader::ApplicationInternalTextureManager::getInstance();
        textures.load();
        textures.finishLoading();
        // The result dialog's frames and bars come from the pack's application atlas.
        auto& atlas = loader::ApplicationAtlasManager::getInstance();
        static bool atlasLoaded = false;
        if (!atlasLoaded) {
            atlasLoaded = true;
            atlas.load();
            atlas.finishLoading();
        }
        services = make<framework::GameResultServices>();
        services->setSoundPlayer([](framework::AbstractVelmoriaGame&, const String&) {});
        framework::GameServices::set(services);
        framework::SeedSource::fix(4242);
        user = host->createUser();
        host->selectUser(user);
        steps = test::ScenarioRecorder::start();
    }
    void TearDown() override {
        try {
            ui::VelmoriaComponentDialogFactory::getInstance().dispose();
        } catch (const ruv::StateError&) {
        }
        steps->stop();
        host->dispose();
        host->settle(3);
        framework::GameServices::set(nullptr);
        framework::SeedSource::fix(std::nullopt);
        host->closeDatabase();
    }

    Ref<MemoryGame> start(const GameDifficulty& difficulty) {
        model::db::UserDifficultySettingsDAO::saveSettingsForUser(
            *user->getId(), model::definitions::GameDefinition::MEMORY_GAME.number(), difficulty.getDifficultyNumber());
        auto game = make<MemoryGame>();
        EXPECT_TRUE(host->showVisible(game, 3000));
        try {
            ui::VelmoriaComponentDialogFactory::getInstance().dispose();
        } catch (const ruv::StateError&) {
        }
        ui::VelmoriaComponentDialogFactory::init(game->getStage());
        return game;
    }

    // A real touch at a point of the stage.
    enum class Finger { Down, Drag, Up };
    void touch(MemoryGame& game, Finger what, ruv::math::Vector2 at, int32_t pointer = 0) {
        ruv::scene2d::Stage& stage = *game.getStage();
        stage.stageToScreenCoordinates(at);
        const auto x = static_cast<int32_t>(std::lround(at.x)), y = static_cast<int32_t>(std::lround(at.y));
        if (what == Finger::Down) stage.touchDown(x, y, pointer, 0);
        if (what == Finger::Drag) stage.touchDragged(x, y, pointer);
        if (what == Finger::Up) stage.touchUp(x, y, pointer, 0);
    }
    static ruv::math::Vector2 centre(ruv::scene2d::Actor& a) {
        ruv::math::Vector2 c(a.getWidth() / 2, a.getHeight() / 2);
        a.localToStageCoordinates(c);
        return c;
    }
    // A point of the actor that no other actor covers (number cards lie above the room).
    static ruv::math::Vector2 hitPoint(MemoryGame& game, ruv::scene2d::Actor& a) {
        for (float fy : {0.5f, 0.8f, 0.2f, 0.65f, 0.35f, 0.95f, 0.05f})
            for (float fx : {0.5f, 0.8f, 0.2f, 0.65f, 0.35f, 0.95f, 0.05f}) {
                ruv::math::Vector2 p(a.getWidth() * fx, a.getHeight() * fy);
                a.localToStageCoordinates(p);
                for (ruv::scene2d::Actor* hit = game.getStage()->hit(p.x, p.y, true); hit; hit = hit->getParent())
                    if (hit == &a) return p;
            }
        ruv::math::Vector2 c = centre(a);
        ruv::scene2d::Actor* top = game.getStage()->hit(c.x, c.y, true);
        ADD_FAILURE() << "covered: " << a.getName().toUtf8() << " at " << c.x << "," << c.y << " by "
                      << (top ? top->getClass().getName().toUtf8() + " " + top->getName().toUtf8() : "nothing")
                      << " visible " << a.isVisible() << " touchable " << (a.getTouchable() == ruv::scene2d::Touchable::enabled);
        return centre(a);
    }
    void tap(MemoryGame& game, ruv::scene2d::Actor& a, int32_t pointer = 0) {
        const auto p = hitPoint(game, a);
        touch(game, Finger::Down, p, pointer);
        touch(game, Finger::Up, p, pointer);
    }
    void waitMs(int64_t ms) {
        host->harness().advanceClock(ms * 1000000);
        host->step();
    }
    // Drags a card of the strip out and drops it onto number card `number` (1-based).
    void dropOnNumber(MemoryGame& game, GameObject& card, int32_t number) {
        auto& positioner = dynamic_cast<MediumHardObjectPositioner&>(*game.getObjectsPositioner());
        NumberCardGroup& target = *positioner.getNumberCards()[static_cast<size_t>(number - 1)];
        ruv::math::Vector2 finger = hitPoint(game, card);
        touch(game, Finger::Down, finger);
        finger.y -= 200;  // below the strip
        touch(game, Finger::Drag, finger);
        finger.y -= 1;  // now out of the strip: the card turns into its object
        touch(game, Finger::Drag, finger);
        finger.x += target.getX() + target.getWidth() / 2 - (card.getX() + card.getWidth() / 2);
        finger.y += target.getY() + 1 - card.getY();
        touch(game, Finger::Drag, finger);
        waitMs(400);  // a drop, not a tap
        touch(game, Finger::Up, finger);
    }
    // Waits for the answer phase of a new game.
    Ref<MemoryGame> answering(const GameDifficulty& difficulty) {
        // Steps of this game only.
        steps->stop();
        steps = test::ScenarioRecorder::start();
        auto game = start(difficulty);
        EXPECT_TRUE(steps->waitFor(host->harness(), MemoryGame::SCENARIO_STEP_PHOTO_SHOWN, 2000));
        return game;
    }
    void finish(MemoryGame& game, int32_t mistakes, int32_t stars) {
        ASSERT_TRUE(game.getDoneButton()->isEnabled());
        tap(game, *game.getDoneButton());
        EXPECT_FALSE(game.getDoneButton()->isEnabled());
        ASSERT_TRUE(host->stepUntil([&] { return game.isGameFinished(); }, 1200));
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
        EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'score_count' ORDER BY rowid DESC LIMIT 1;"), std::to_string(mistakes) + "\n");
        ASSERT_NE(game.getGameResult(), nullptr);
        EXPECT_EQ(game.getGameResult()->getStarCount(), stars);
    }
    std::string cli(const std::string& sql) { return velmoria::test::sqliteCli(host->databaseFile(), sql); }

    test::ScreenHost* host = nullptr;
    Ref<framework::GameResultServices> services;
    Ref<model::User> user;
    Ref<test::ScenarioRecorder> steps;
};


TEST_F(MemoryPlay, TheTableResolvesTheGame) {
    EXPECT_NE(framework::GameDefinition::MEMORY_GAME.getScreenClass(), nullptr);
}

TEST_F(MemoryPlay, EasyTheFourNumberedObjectsTappedGiveThreeStars) {
    auto game = answering(GameDifficulty::EASY);
    auto& positioner = *game->getObjectsPositioner();
    for (const auto& card : positioner.getNumberCards()) EXPECT_FALSE(card->isVisible());
    EXPECT_FALSE(game->getDoneButton()->isEnabled());
    for (const auto& object : positioner.getMovableGameObjects()) tap(*game, *object);
    EXPECT_EQ(game->getSelectedObjects(), 4);
    finish(*game, 0, 3);
}

TEST_F(MemoryPlay, EveryCardOnItsNumberOrTwoSwapped) {
    struct Case {
        const GameDifficulty* difficulty;
        bool swapTwo;
        int32_t mistakes;
    };
    for (const Case& c : {Case{&GameDifficulty::MEDIUM, false, 0}, Case{&GameDifficulty::HARD, false, 0},
                          Case{&GameDifficulty::MEDIUM, true, 2}}) {
        SCOPED_TRACE(std::string(c.difficulty->name().toUtf8()) + (c.swapTwo ? " swapped" : ""));
        auto game = answering(*c.difficulty);
        auto& positioner = dynamic_cast<MediumHardObjectPositioner&>(*game->getObjectsPositioner());
        const auto& objects = positioner.getMovableGameObjects();
        for (size_t k = 0; k < objects.size(); ++k) {
            EXPECT_FALSE(game->getDoneButton()->isEnabled());
            int32_t number = static_cast<int32_t>(k) + 1;
            if (c.swapTwo && k < 2) number = 2 - static_cast<int32_t>(k);
            // A card beyond the arrow is brought into view first.
            while (!objects[k]->isVisible()) tap(*game, *positioner.getCardWidget()->getMoveCardsButton());
            dropOnNumber(*game, *objects[k], number);
            ASSERT_TRUE(positioner.getNumberCards()[static_cast<size_t>(number - 1)]->isFixedObject()) << k;
        }
        if (!c.swapTwo) {
            // Each object stands where the photograph showed it.
            for (const auto& o : objects) {
                EXPECT_NEAR(o->getX(), o->getGameObjectX(), 1.0f);
                EXPECT_NEAR(o->getY(), o->getGameObjectY(), 1.0f);
            }
        }
        finish(*game, c.mistakes, c.mistakes == 0 ? 3 : 2);
        ASSERT_FALSE(HasFatalFailure());
        host->dispose();
        host->settle(3);
    }
}

TEST_F(MemoryPlay, ADoubleTapSendsAPlacedObjectBackAndDisablesDone) {
    auto game = answering(GameDifficulty::MEDIUM);
    auto& positioner = dynamic_cast<MediumHardObjectPositioner&>(*game->getObjectsPositioner());
    const auto& objects = positioner.getMovableGameObjects();
    for (size_t k = 0; k < objects.size(); ++k) {
        while (!objects[k]->isVisible()) tap(*game, *positioner.getCardWidget()->getMoveCardsButton());
        dropOnNumber(*game, *objects[k], static_cast<int32_t>(k) + 1);
    }
    ASSERT_TRUE(game->getDoneButton()->isEnabled());
    GameObject& placed = *objects[0];
    const auto at = hitPoint(*game, placed);
    touch(*game, Finger::Down, at);
    touch(*game, Finger::Up, at);
    EXPECT_FALSE(game->getDoneButton()->isEnabled());  // the touch-down freed its number
    waitMs(200);
    touch(*game, Finger::Down, at);
    touch(*game, Finger::Up, at);
    EXPECT_EQ(positioner.getCardsInWidget().back().get(), &placed);
    EXPECT_EQ(placed.getWidth(), 90);
    EXPECT_FALSE(positioner.getNumberCards()[0]->isFixedObject());
    EXPECT_FALSE(game->getDoneButton()->isEnabled());
}

TEST_F(MemoryPlay, ASecondFingerNeitherCrashesNorFreesANumber) {
    struct Case {
        const char* name;
        bool firstFingerHolds;  // the first finger holds a placed object while done is pressed
        int32_t mistakes;
    };
    for (const Case& c : {Case{"second finger on a placed object", false, 0},
                          Case{"done pressed by a second finger", true, 1}}) {
        SCOPED_TRACE(c.name);
        auto game = answering(GameDifficulty::MEDIUM);
        auto& positioner = dynamic_cast<MediumHardObjectPositioner&>(*game->getObjectsPositioner());
        const auto& objects = positioner.getMovableGameObjects();
        for (size_t k = 0; k < objects.size(); ++k) {
            while (!objects[k]->isVisible()) tap(*game, *positioner.getCardWidget()->getMoveCardsButton());
            dropOnNumber(*game, *objects[k], static_cast<int32_t>(k) + 1);
        }
        GameObject& placed = *objects[2];
        const auto at = hitPoint(*game, placed);
        if (c.firstFingerHolds) {
            touch(*game, Finger::Down, at, 0);
            tap(*game, *game->getDoneButton(), 1);
        } else {
            for (const auto& o : objects) {
                const auto p = hitPoint(*game, *o);
                touch(*game, Finger::Down, p, 1);
                touch(*game, Finger::Up, p, 1);
            }
            for (const auto& n : positioner.getNumberCards()) EXPECT_TRUE(n->isFixedObject());
            EXPECT_TRUE(game->getDoneButton()->isEnabled());
            tap(*game, *game->getDoneButton(), 1);
        }
        ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 1200));
        EXPECT_EQ(game->getMistakes(), c.mistakes);
        EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'score_count' ORDER BY rowid DESC LIMIT 1;"), std::to_string(c.mistakes) + "\n");
        host->dispose();
        host->settle(3);
    }
}

TEST_F(MemoryPlay, BonusCardsAndTheTwoNewObjects) {
    auto game = answering(GameDifficulty::BONUS);
    auto& positioner = dynamic_cast<BonusObjectPositioner&>(*game->getObjectsPositioner());
    const auto& objects = positioner.getMovableGameObjects();
    for (size_t k = 0; k < objects.size(); ++k) {
        while (!objects[k]->isVisible()) tap(*game, *positioner.getCardWidget()->getMoveCardsButton());
        dropOnNumber(*game, *objects[k], static_cast<int32_t>(k) + 1);
    }
    EXPECT_FALSE(game->getDoneButton()->isEnabled());  // no new object found yet
    for (const auto& extra : positioner.getListOfExtraObjects()) tap(*game, *extra);
    finish(*game, 0, 3);
}

}  // namespace test_memory_game
