// The crime scene played headlessly on the generated pack: the sound sequence heard
// through loopback audio, objects dragged by real touches into the strip, the start
// button, the cards' verdict colours read back from the frame, to the result dialog.
#include "games/crime_scene/CrimeSceneGame.h"
#include "games/crime_scene/CrimeSceneModule.h"
#include "games/crime_scene/actions/CrimeSceneAction.h"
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
#include "platform/audio/Audio.h"
#include "tests/model_db/DbTestSupport.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glob.h>

namespace test_crime_scene_game {

using namespace velmoria;
using namespace velmoria::crime_scene;
using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::String;

constexpr int32_t AUDIO_RATE = 44100;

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

void registerOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerCrimeSceneClasses();
        framework::registerGameDefinitionClasses();
        { test::EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent> registersTheBase; }
        ruv::utils::reflect::define<test::ScenarioRecorder>(u"test.crime_scene.ScenarioRecorder")
            .base<test::EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent>>();
    });
}

struct Rgb {
    int r, g, b;
    bool near(Rgb o) const { return std::abs(r - o.r) <= 3 && std::abs(g - o.g) <= 3 && std::abs(b - o.b) <= 3; }
};
const Rgb GREEN{0, 255, 0}, FIREBRICK{178, 34, 34};

class CrimeScenePlay : public ::testing::Test {
protected:
    void SetUp() override {
        // Sound plays only as fast as the test mixes it: one frame's worth per frame.
        static bool audio = [] {
            ::setenv("LP_NUM_THREADS", "0", 0);
            return platform::audio::initialize(platform::audio::DeviceMode::Loopback, AUDIO_RATE);
        }();
        ASSERT_TRUE(audio);
        registerOnce();
        host = &test::ScreenHost::get();
        host->harness().onFrameDrawn([] {
            std::vector<float> mix(2 * AUDIO_RATE / 60);
            platform::audio::renderLoopback(mix.data(), AUDIO_RATE / 60);
        });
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
        framework::SeedSource::fix(2323);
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
        host->harness().onFrameDrawn(nullptr);
        framework::GameServices::set(nullptr);
        framework::SeedSource::fix(std::nullopt);
        host->closeDatabase();
    }

    Ref<CrimeSceneGame> start(const GameDifficulty& difficulty) {
        model::db::UserDifficultySettingsDAO::saveSettingsForUser(
            *user->getId(), model::definitions::GameDefinition::CRIME_SCENE.number(), difficulty.getDifficultyNumber());
        auto game = make<CrimeSceneGame>();
        EXPECT_TRUE(host->showVisible(game, 3000));
        try {
            ui::VelmoriaComponentDialogFactory::getInstance().dispose();
        } catch (const ruv::StateError&) {
        }
        ui::VelmoriaComponentDialogFactory::init(game->getStage());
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

    // A point of the picture that no other picture covers: the middle when free.
    ruv::math::Vector2 touchPointOf(CrimeSceneGame& game, ruv::scene2d::Actor& picture) {
        const float w = picture.getWidth(), h = picture.getHeight();
        for (float fy : {0.5f, 0.25f, 0.75f, 0.1f, 0.9f})
            for (float fx : {0.5f, 0.25f, 0.75f, 0.1f, 0.9f}) {
                ruv::math::Vector2 p(w * fx, h * fy);
                picture.localToStageCoordinates(p);
                if (game.getStage()->hit(p.x, p.y, true) == &picture) return p;
            }
        ADD_FAILURE() << "the picture is covered everywhere";
        return centreOf(picture);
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
        ruv::math::Vector2 target;
        if (to) {
            target = *to;
        } else {
            auto* field = game.getStrip()->getNextActionField();
            ruv::math::Vector2 corner(0, 0);
            field->localToStageCoordinates(corner);
            const float size = static_cast<float>(game.getStrip()->getActionSizeBigger());
            target = ruv::math::Vector2(corner.x + size / 2, corner.y + size / 2);
        }
        down(game, from.x, from.y);
        host->step();
        for (int32_t i = 1; i <= moves; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(moves);
            drag(game, from.x + (target.x - from.x) * t, from.y + (target.y - from.y) * t);
            host->step();
        }
        host->step();
        up(game, target.x, target.y);
        host->settle(3);
    }

    size_t stopCount() {
        size_t n = 0;
        for (const auto& e : steps->events())
            if (e->getStep() == String(CrimeSceneGame::EVENT_STOP_PLAYED)) ++n;
        return n;
    }

    // Waits until the round's map is ready: its sequence heard, its objects standing.
    void awaitArranging(CrimeSceneGame& game, size_t sequencesHeard) {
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
    // The scene drawn afresh and the pixel under a stage point read back.
    Rgb pixelAt(CrimeSceneGame& game, float x, float y) {
        auto* g = ruv::backend::Ruv::graphics;
        const float scale = static_cast<float>(g->getBackBufferWidth()) / static_cast<float>(g->getWidth());
        ruv::backend::Ruv::gl->glClearColor(0, 0, 0, 1);
        ruv::backend::Ruv::gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
        game.getStage()->draw();
        const auto c = toScreen(game, x, y);
        auto rgba = host->harness().readPixels(static_cast<int32_t>(c.x * scale),
                                               static_cast<int32_t>((static_cast<float>(g->getHeight()) - c.y) * scale), 1, 1);
        return {rgba[0], rgba[1], rgba[2]};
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
        }
        EXPECT_EQ(game.getStrip()->getSelectedActions().size(), order.size());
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
                        colours[k] = pixelOf(game, *cards[k]->getAction());
                    }
                return !game.isSequenceStarted();
            },
            1200));
        EXPECT_TRUE(game.getLevel() != levelBefore || game.isGameFinished());
        return colours;
    }

    std::string cli(const std::string& sql) { return velmoria::test::sqliteCli(host->databaseFile(), sql); }
    int32_t score(CrimeSceneGame& game, const char16_t* key) { return game.getGameScoreInteger(key, -1).value_or(-1); }

    test::ScreenHost* host = nullptr;
    Ref<framework::GameResultServices> services;
    Ref<model::User> user;
    Ref<test::ScenarioRecorder> steps;
};

TEST_F(CrimeScenePlay, TheTableResolvesTheGameAndItsMaximum) {
    EXPECT_NE(framework::GameDefinition::CRIME_SCENE.getScreenClass(), nullptr);
    struct Row {
        const GameDifficulty* difficulty;
        int32_t max;
    };
    for (const Row& row : {Row{&GameDifficulty::EASY, 18}, Row{&GameDifficulty::MEDIUM, 26},
                           Row{&GameDifficulty::HARD, 34}, Row{&GameDifficulty::BONUS, 34}})
        EXPECT_EQ(CrimeSceneGame::getMaxScoreForDifficulty(*row.difficulty), row.max) << row.difficulty->name().toUtf8();
}

TEST_F(CrimeScenePlay, AFlawlessEasyGameEndsInTheResultDialogWithThreeStars) {
    auto finished = test::EventRecorder<framework::AbstractVelmoriaGame::GameFinishedEvent>::start();
    auto game = start(GameDifficulty::EASY);
    const int32_t expected[] = {3, 7, 12, 18};
    for (int32_t round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        EXPECT_EQ(game->getState()->getSolution().size(), static_cast<size_t>(3 + round));
        const auto colours = playRound(*game, true, static_cast<size_t>(round + 1));
        ASSERT_FALSE(HasFatalFailure());
        for (const Rgb& c : colours) EXPECT_TRUE(c.near(GREEN)) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(score(*game, CrimeSceneGame::SCORE_KEY_COUNT), expected[round]);
        EXPECT_EQ(score(*game, CrimeSceneGame::FINISHED_ROUNDS), round + 1);
    }
    ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 600));
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
    // The base's end, the "finish game" notice included.
    EXPECT_TRUE(finished->waitForCount(host->harness(), 1, 600));
    finished->stop();
    EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'score_count';"), "18\n");
    EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'finished_rounds';"), "4\n");
    const auto* result = game->getGameResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getStarCount(), 3);
    const auto summary = game->getSummaryMessageForGameResult(*game->getGame());
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_NE(summary[0].getText().toUtf8().find("18 / 18"), std::string::npos) << summary[0].getText().toUtf8();
}

}  // namespace test_crime_scene_game

namespace test_crime_scene_game {

// Round sizes follow the outcomes: a failed round (the first two cards swapped) keeps or
// shrinks the count, never below the start, a flawless one grows it; two failed rounds
// in a row end the game, and so does the fourth round.
TEST_F(CrimeScenePlay, RoundSizesAndTheEndFollowTheOutcomes) {
    struct Case {
        const GameDifficulty* difficulty;
        std::vector<bool> flawless;
        std::vector<size_t> sizes;
        int32_t score;
    };
    const Case cases[] = {
        {&GameDifficulty::EASY, {false, false}, {3, 3}, 1 + 1},
        {&GameDifficulty::MEDIUM, {false, true, false, false}, {5, 5, 6, 5}, 3 + 5 + 4 + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        auto game = start(*c.difficulty);
        for (size_t round = 0; round < c.flawless.size(); ++round) {
            SCOPED_TRACE("round " + std::to_string(round + 1));
            EXPECT_EQ(game->getState()->getSolution().size(), c.sizes[round]);
            const auto colours = playRound(*game, c.flawless[round], round + 1);
            ASSERT_FALSE(HasFatalFailure());
            for (size_t k = 0; k < colours.size(); ++k) {
                const Rgb want = !c.flawless[round] && k < 2 ? FIREBRICK : GREEN;
                EXPECT_TRUE(colours[k].near(want)) << k << ": " << colours[k].r << "," << colours[k].g << "," << colours[k].b;
            }
            EXPECT_EQ(score(*game, CrimeSceneGame::FINISHED_ROUNDS), static_cast<int32_t>(round + 1));
        }
        ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 600));
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
        EXPECT_EQ(score(*game, CrimeSceneGame::SCORE_KEY_COUNT), c.score);
        // A new game on the screen counts only its own cards.
        EXPECT_EQ(game->getCorrectSounds(), 0);
        EXPECT_EQ(game->getLevel(), 1);
        try {
            ui::VelmoriaComponentDialogFactory::getInstance().dispose();
        } catch (const ruv::StateError&) {
        }
        host->dispose();
        host->settle(3);
        steps->clear();
    }
}

// The replay: once per round, "replay_count" 1, the cards already laid stay; it comes
// back with the next round.
TEST_F(CrimeScenePlay, OneReplayPerRound) {
    auto game = start(GameDifficulty::EASY);
    awaitArranging(*game, 1);
    ASSERT_FALSE(HasFatalFailure());
    const auto first = game->getState()->getSolution()[0];
    dragToStrip(*game, *first);
    ASSERT_FALSE(HasFatalFailure());
    auto* replay = game->getReplayButton();
    ASSERT_TRUE(replay->isEnabled());
    const auto c = centreOf(*replay);
    tap(*game, c.x, c.y);
    EXPECT_FALSE(replay->isEnabled());
    EXPECT_EQ(game->getReplayCountLeft(), 0);
    EXPECT_EQ(score(*game, CrimeSceneGame::REPLAY_COUNT), 1);
    EXPECT_EQ(game->getStrip()->getSelectedActions().size(), 1u);
    // The replayed sequence plays to its end; a second press does nothing.
    ASSERT_TRUE(host->stepUntil([&] { return stopCount() >= 2 && game->getPlaySoundScreen()->getStage() == nullptr; }, 3000));
    tap(*game, c.x, c.y);
    host->settle(5);
    EXPECT_EQ(stopCount(), 2u);
    EXPECT_EQ(game->getPlaySoundScreen()->getStage(), nullptr);
    for (size_t k = 1; k < game->getState()->getSolution().size(); ++k) {
        dragToStrip(*game, *game->getState()->getSolution()[k]);
        ASSERT_FALSE(HasFatalFailure());
    }
    const auto s = centreOf(*game->getStartButton());
    tap(*game, s.x, s.y);
    ASSERT_TRUE(host->stepUntil([&] { return game->getLevel() == 2 && replay->isEnabled(); }, 1200));
    EXPECT_EQ(game->getReplayCountLeft(), 1);
}

// A tapped object is held enlarged over the dimmed map with its sound; the strip stays
// bright; a second tap puts it back on the map and silences it.
TEST_F(CrimeScenePlay, AHeldObjectDimsTheMapOnly) {
    auto game = start(GameDifficulty::EASY);
    awaitArranging(*game, 1);
    ASSERT_FALSE(HasFatalFailure());
    const GameObjectType& type = *game->getState()->getSolution()[0];
    GameObject* object = objectOnMap(*game, type);
    ASSERT_NE(object, nullptr);
    // A corner of the map (away from the enlarged card), and the strip's background.
    ruv::math::Vector2 mapCorner(8, 8);
    game->getObjectsLayer()->getParent()->getChildren().get(0)->localToStageCoordinates(mapCorner);
    const auto stripPoint = centreOf(*game->getStrip());
    const Rgb mapBefore = pixelAt(*game, mapCorner.x, mapCorner.y);
    const Rgb stripBefore = pixelAt(*game, stripPoint.x, stripPoint.y);
    const auto at = centreOf(*object->getAction());
    tap(*game, at.x, at.y);
    host->settle(2);
    EXPECT_EQ(game->getHighlightedGameObject(), object);
    EXPECT_TRUE(object->isHighlighted());
    EXPECT_EQ(objectOnMap(*game, type), nullptr);
    EXPECT_TRUE(game->getDimmer()->isVisible());
    const Rgb mapHeld = pixelAt(*game, mapCorner.x, mapCorner.y);
    const Rgb stripHeld = pixelAt(*game, stripPoint.x, stripPoint.y);
    EXPECT_NEAR(mapHeld.r, mapBefore.r / 3.0, 3);
    EXPECT_NEAR(mapHeld.g, mapBefore.g / 3.0, 3);
    EXPECT_NEAR(mapHeld.b, mapBefore.b / 3.0, 3);
    EXPECT_TRUE(stripHeld.near(stripBefore));
    // Enlarged: the card picture at its natural size, in the middle left of the strip.
    EXPECT_GT(object->getAction()->getWidth(), static_cast<float>(CrimeSceneGame::ACTION_CARD_DRAG_SIZE));
    const auto held = centreOf(*object->getAction());
    tap(*game, held.x, held.y);
    host->settle(2);
    EXPECT_FALSE(game->getDimmer()->isVisible());
    EXPECT_NE(objectOnMap(*game, type), nullptr);
    EXPECT_EQ(game->getHighlightLayer()->getChildren().size, 0);
}

}  // namespace test_crime_scene_game

namespace test_crime_scene_game {

// Every other difficulty played flawlessly from the table's start to the result dialog:
// the round sizes grow from the difficulty's start, the score is the maximum, and the
// resolver gives three stars. At the bonus difficulty every round's level comes from
// the atlas the bonus manager loaded for it.
TEST_F(CrimeScenePlay, EveryDifficultyPlaysToTheResultDialog) {
    struct Case {
        const GameDifficulty* difficulty;
        size_t start;
        int32_t max;
    };
    for (const Case& c : {Case{&GameDifficulty::MEDIUM, 5, 26}, Case{&GameDifficulty::HARD, 7, 34},
                          Case{&GameDifficulty::BONUS, 7, 34}}) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        auto game = start(*c.difficulty);
        const bool bonus = c.difficulty == &GameDifficulty::BONUS;
        EXPECT_EQ(game->getBonusAssetsManager() != nullptr, bonus);
        for (size_t round = 0; round < 4; ++round) {
            SCOPED_TRACE("round " + std::to_string(round + 1));
            awaitArranging(*game, round + 1);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(game->getState()->getSolution().size(), c.start + round);
            if (bonus) {
                const String atlas = String(u"game/crimescene/") +
                                     game->getState()->getUsedLevel()->getDifficulty().name().toLowerCase() + u".atlas";
                const auto atlases = game->getBonusAssetsManager()->getAtlases();
                EXPECT_NE(std::find(atlases.begin(), atlases.end(), atlas), atlases.end()) << atlas.toUtf8();
                EXPECT_TRUE(game->getBonusAssetsManager()->containsRegion(game->getState()->getUsedLevel()->getTexturePath()));
            }
            const auto colours = playRound(*game, true, round + 1);
            ASSERT_FALSE(HasFatalFailure());
            for (const Rgb& colour : colours) EXPECT_TRUE(colour.near(GREEN));
        }
        ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 600));
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
        EXPECT_EQ(score(*game, CrimeSceneGame::SCORE_KEY_COUNT), c.max);
        const auto* result = game->getGameResult();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getStarCount(), 3);
        try {
            ui::VelmoriaComponentDialogFactory::getInstance().dispose();
        } catch (const ruv::StateError&) {
        }
        host->dispose();
        host->settle(3);
        steps->clear();
    }
}

// Leaving two seconds after a round: the sequence of the next round has begun, the
// rebuilding step is still due. It must not run on the ended game.
TEST_F(CrimeScenePlay, LeavingBetweenRoundsCancelsTheDelayedSteps) {
    for (const GameDifficulty* difficulty : {&GameDifficulty::EASY, &GameDifficulty::BONUS}) {
        SCOPED_TRACE(difficulty->name().toUtf8());
        auto game = start(*difficulty);
        playRound(*game, true, 1);
        ASSERT_FALSE(HasFatalFailure());
        // Round 2 is drawn at once; the objects of round 1 stay until the rebuilding.
        ASSERT_EQ(game->getLevel(), 2);
        host->settle(120);
        EXPECT_EQ(stopCount(), 1u);
        const auto* sequence = game->getPlaySoundScreen();
        EXPECT_NE(sequence->getStage(), nullptr);
        const size_t cards = game->getStrip()->getSelectedActions().size();
        EXPECT_EQ(cards, difficulty == &GameDifficulty::EASY ? 3u : 7u);
        host->dispose();
        host->settle(300);
        // Nothing was rebuilt on the disposed game.
        EXPECT_EQ(game->getStrip()->getSelectedActions().size(), cards);
        EXPECT_EQ(game->getObjectsLayer()->getChildren().size, 0);
        steps->clear();
    }
}

}  // namespace test_crime_scene_game
