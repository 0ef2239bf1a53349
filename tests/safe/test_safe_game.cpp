// The safe game hosted headlessly from its row of the table of games, at every
// difficulty, on the generated sample pack: sequences played through the audio path,
// answers given by real touches on the safe's lights and the done button, the result
// dialog reached with the stars of the score resolver.
#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/framework/result/GameResultServices.h"
#include "app/framework/seed/SeedSource.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/model/db/UserDAO.h"
#include "app/product/ProductModules.h"
#include "app/shell/Utility.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/Stage.h"
#include "engine/utils/reflect/Define.h"
#include "engine/graphics/Mesh.h"
#include "engine/math/Rectangle.h"
#include "games/safe/AbstractMechanics.h"
#include "games/safe/SafeCableMechanics.h"
#include "games/safe/SafeGame.h"
#include "games/safe/SafeSequence.h"
#include "games/safe/SafeSounds.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace test_safe_game {

using namespace velmoria;
using model::definitions::GameDifficulty;
using ruv::Ref;
using ruv::String;
using safe::SafeGame;

void registerOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        product::registerProductModules();
        framework::registerGameDefinitionClasses();
        { test::EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent> registersTheBase; }
        ruv::utils::reflect::define<test::ScenarioRecorder>(u"test.safe.ScenarioRecorder")
            .base<test::EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent>>();
    });
}

class SafeGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerOnce();
        host = &test::ScreenHost::get();
        unpackSamplePack();
        host->openDatabase();
        host->services().clear();
        services = ruv::make<framework::GameResultServices>();
        services->setSoundPlayer([](framework::AbstractVelmoriaGame&, const String&) {});
        // The dialog's own pictures, plain.
        services->setRegionSource([](framework::AbstractVelmoriaGame&, framework::GameResultServices::RegionAtlas,
                                     const String&) {
            static Ref<ruv::g2d::TextureRegion> plain = [] {
                auto pixmap = ruv::make<ruv::graphics::Pixmap>(16, 16, ruv::graphics::Pixmap::Format::RGBA8888);
                pixmap->setColor(static_cast<int32_t>(0x808080ffu));
                pixmap->fill();
                auto region = ruv::make<ruv::g2d::TextureRegion>(ruv::make<ruv::graphics::Texture>(pixmap));
                pixmap->dispose();
                return region;
            }();
            return plain;
        });
        framework::GameServices::set(services);
        framework::SeedSource::fix(42);
        safe::SafeRandom::fix(11);
        user = host->createUser();
        host->selectUser(user);
        auto settings = shell::VelmoriaSettings::getInstance();
        if (settings->isSoundMuted()) settings->toggleSoundMute();
        steps = test::ScenarioRecorder::start();
    }
    static void disposeFactory() {
        try {
            ui::VelmoriaComponentDialogFactory::getInstance().dispose();
        } catch (const ruv::StateError&) {
        }
    }
    void TearDown() override {
        disposeFactory();
        steps->stop();
        host->dispose();
        host->settle(3);
        framework::GameServices::set(nullptr);
        framework::SeedSource::fix(std::nullopt);
        safe::SafeRandom::fix(std::nullopt);
        host->closeDatabase();
    }

    // The generated Czech pack, unpacked where the host's screens read their assets.
    void unpackSamplePack() {
        static bool done = false;
        if (done) return;
        const std::string bundle =
            loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::AssetsStorageType::EXTERNAL).toUtf8();
        std::filesystem::create_directories(bundle);
        const auto downloads = std::filesystem::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle" / "download";
        for (const auto& entry : std::filesystem::directory_iterator(downloads)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("cs_", 0) == 0 && entry.path().extension() == ".zip") {
                const std::string command = "unzip -oq '" + entry.path().string() + "' -d '" + bundle + "'";
                ASSERT_EQ(std::system(command.c_str()), 0);
                done = true;
            }
        }
        ASSERT_TRUE(done) << "no Czech pack generated";
        // Texts, button pictures and fonts are the application bundle's.
        const std::string generated = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle";
        for (const char* dir : {"text", "gfx", "font"}) host->copyBundleDir(generated, dir);
        auto& textures = loader::ApplicationInternalTextureManager::getInstance();
        textures.load();
        textures.finishLoading();
    }

    // The game of the table's row, built as the shell builds screens.
    Ref<SafeGame> start(const GameDifficulty& difficulty) {
        const auto* cls = framework::GameDefinition::SAFE.getScreenClass();
        EXPECT_NE(cls, nullptr);
        model::db::UserDifficultySettingsDAO::saveSettingsForUser(
            *user->getId(), framework::GameDefinition::SAFE.getGameNumber(), difficulty.getDifficultyNumber());
        Ref<shell::IVelmoriaScreen> screen = shell::Utility::getScreenForScreenClass(cls, nullptr, {});
        Ref<SafeGame> game(dynamic_cast<SafeGame*>(screen.get()));
        EXPECT_TRUE(game);
        if (!game) return game;
        EXPECT_TRUE(host->showVisible(game));
        EXPECT_EQ(&game->getGameDifficulty(), &difficulty);
        // The host draws one stage: the game's is the dialog stage too.
        disposeFactory();
        ui::VelmoriaComponentDialogFactory::init(game->getStage());
        return game;
    }

    void tap(SafeGame& game, ruv::scene2d::Actor& actor) {
        ruv::math::Vector2 at(actor.getWidth() / 2, actor.getHeight() / 2);
        actor.localToStageCoordinates(at);
        game.getStage()->stageToScreenCoordinates(at);
        game.getStage()->touchDown(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, 0);
        host->step();
        game.getStage()->touchUp(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, 0);
        host->step();
    }

    // The managed meshes of the application ("{ }" before the first mesh is "{ 0 }").
    static String managedMeshes() {
        const String status = ruv::graphics::Mesh::getManagedStatus();
        return status.endsWith(u"{ }") ? status.substring(0, status.length() - 3) + u"{ 0 }" : status;
    }

    static ruv::math::Vector2 stageCentre(ruv::scene2d::Actor& actor) {
        ruv::math::Vector2 at(actor.getWidth() / 2, actor.getHeight() / 2);
        actor.localToStageCoordinates(at);
        return at;
    }

    // A finger pressed on the actor's centre, moved in small steps to a stage point, lifted.
    void drag(SafeGame& game, ruv::scene2d::Actor& from, ruv::math::Vector2 to) {
        ruv::math::Vector2 a = stageCentre(from);
        game.getStage()->stageToScreenCoordinates(a);
        game.getStage()->stageToScreenCoordinates(to);
        game.getStage()->touchDown(static_cast<int32_t>(a.x), static_cast<int32_t>(a.y), 0, 0);
        host->step();
        for (int i = 1; i <= 12; ++i) {
            const float t = static_cast<float>(i) / 12;
            game.getStage()->touchDragged(static_cast<int32_t>(a.x + (to.x - a.x) * t),
                                          static_cast<int32_t>(a.y + (to.y - a.y) * t), 0);
            host->step();
        }
        game.getStage()->touchUp(static_cast<int32_t>(to.x), static_cast<int32_t>(to.y), 0, 0);
        host->step();
    }

    // Answers with the difficulty's own gesture: the dial or the pointer turned towards
    // the light, the plug carried into the final socket, the bonus light tapped.
    void answer(SafeGame& game, safe::SafeLightImage& light) {
        const GameDifficulty& d = game.getGameDifficulty();
        if (&d == &GameDifficulty::EASY) {
            auto* dial = static_cast<safe::SafeMechanicsEasy*>(game.getSafeGroup())->getSafeCircle();
            drag(game, *dial, stageCentre(light));
        } else if (&d == &GameDifficulty::HARD) {
            auto* pointer = static_cast<safe::SafeMechanicsHard*>(game.getSafeGroup())->getSafePointer();
            drag(game, *pointer, stageCentre(light));
        } else if (&d == &GameDifficulty::MEDIUM) {
            auto* medium = static_cast<safe::SafeMechanicsMedium*>(game.getSafeGroup());
            for (const auto& group : medium->getCableGroups()) {
                if (group->getLightImage() != &light) continue;
                const ruv::math::Rectangle* r = medium->getFinalSocketDetect();
                ruv::math::Vector2 target(r->x + r->width / 2, r->y + r->height / 2);
                medium->localToStageCoordinates(target);
                drag(game, *group->getConnector(), target);
            }
        } else {
            tap(game, light);
        }
    }

    // The light whose music is the expected sound's (identity of the screen's music).
    safe::SafeLightImage* lightFor(SafeGame& game, bool right) {
        Ref<ruv::backend::Music> expected = game.getMusic(game.getSafeSequence()->getExpected()->getSoundPath());
        for (const auto& light : game.getSafeGroup()->getLights())
            if ((light->getSound().get() == expected.get()) == right) return light.get();
        return nullptr;
    }

    bool waitPlayed(size_t count) {
        return host->stepUntil([&] {
            size_t n = 0;
            for (const auto& s : steps->steps()) n += s == u"sequence played";
            return n >= count;
        }, 30000);
    }

    // Plays the rounds with the given answers; true when the game ended.
    void play(SafeGame& game, const std::vector<bool>& answers) { playFrom(game, answers, 0); }
    void play2(SafeGame& game, const std::vector<bool>& answers) { playFrom(game, answers, 1); }
    void playFrom(SafeGame& game, const std::vector<bool>& answers, size_t already) {
        size_t played = already;
        for (bool right : answers) {
            ASSERT_TRUE(waitPlayed(++played)) << "round " << played << " never finished its sequence";
            safe::SafeLightImage* light = lightFor(game, right);
            ASSERT_NE(light, nullptr);
            answer(game, *light);
            ASSERT_EQ(SafeGame::getSelectedLight(), light);
            ASSERT_TRUE(game.getDoneButton()->isEnabled());
            tap(game, *game.getDoneButton());
            ASSERT_TRUE(host->stepUntil([&] { return game.getRound() >= static_cast<int32_t>(played) || game.isGameFinished(); }, 900));
        }
    }

    test::ScreenHost* host = nullptr;
    Ref<framework::GameResultServices> services;
    Ref<model::User> user;
    Ref<test::ScenarioRecorder> steps;
};

TEST_F(SafeGameTest, TheTableResolvesTheGame) {
    registerOnce();
    const auto* cls = framework::GameDefinition::SAFE.getScreenClass();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, &ruv::Class::of<SafeGame>());
}

TEST_F(SafeGameTest, FourRightAnswersAtEveryDifficultyGiveThreeStars) {
    for (const GameDifficulty* d : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD,
                                    &GameDifficulty::BONUS}) {
        SCOPED_TRACE(d->name().toUtf8());
        steps->clear();
        const String meshesBefore = managedMeshes();
        Ref<SafeGame> game = start(*d);
        ASSERT_TRUE(game);
        play(*game, {true, true, true, true});
        ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 600));
        EXPECT_EQ(game->getScore(), 10);
        EXPECT_EQ(game->getGameScoreString(SafeGame::SCORE_COUNT, u"0"), u"10");
        ASSERT_NE(game->getGameResult(), nullptr);
        EXPECT_EQ(game->getGameResult()->getStarCount(), 3);
        EXPECT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
        disposeFactory();
        host->dispose();
        host->settle(3);
        // Every round's cables gave back their meshes and the one shared program.
        EXPECT_EQ(managedMeshes(), meshesBefore);
        EXPECT_EQ(safe::CableSpriteBatch::livePrograms(), 0);
    }
}

TEST_F(SafeGameTest, TwoWrongAnswersEndAfterTheSecondRound) {
    Ref<SafeGame> game = start(GameDifficulty::BONUS);
    ASSERT_TRUE(game);
    play(*game, {false});
    // The explosion stays, faded, above the safe; options under it stay reachable.
    ruv::scene2d::Actor* boom = nullptr;
    ruv::scene2d::Group& background = *game->getBackgroundGroup();
    for (int32_t i = 0; i < background.getChildren().size; ++i) {
        ruv::scene2d::Actor* child = background.getChild(i);
        if (child->getWidth() == SafeGame::BOOM_WIDTH && child->getHeight() == SafeGame::BOOM_HEIGHT) boom = child;
    }
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->getTouchable(), ruv::scene2d::Touchable::disabled);
    ruv::math::Vector2 centre(boom->getWidth() / 2, boom->getHeight() / 2);
    boom->localToStageCoordinates(centre);
    EXPECT_NE(game->getStage()->hit(centre.x, centre.y, true), boom);
    play2(*game, {false});
    ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 600));
    EXPECT_EQ(game->getLevelFails(), 2);
    EXPECT_EQ(game->getRound(), 2);
    EXPECT_EQ(game->getGameScoreString(SafeGame::SCORE_COUNT, u"x"), u"0");
    EXPECT_EQ(game->getGameResult()->getStarCount(), 0);
    EXPECT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
}

// A press on done slid off its button gives everything back: done answers the next press.
TEST_F(SafeGameTest, APressSlidOffDoneLeavesNothingStuck) {
    Ref<SafeGame> game = start(GameDifficulty::EASY);
    ASSERT_TRUE(game);
    ASSERT_TRUE(waitPlayed(1));
    tap(*game, *lightFor(*game, true));
    ruv::math::Vector2 at(game->getDoneButton()->getWidth() / 2, game->getDoneButton()->getHeight() / 2);
    game->getDoneButton()->localToStageCoordinates(at);
    game->getStage()->stageToScreenCoordinates(at);
    game->getStage()->touchDown(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, 0);
    host->step();
    EXPECT_FALSE(game->getReplayButton()->isEnabled());
    game->getStage()->touchUp(static_cast<int32_t>(at.x) - 400, static_cast<int32_t>(at.y) - 300, 0, 0);
    host->step();
    EXPECT_EQ(game->getFirstClickedButton(), nullptr);
    EXPECT_TRUE(game->getReplayButton()->isEnabled());
    EXPECT_TRUE(game->getDoneButton()->isEnabled());
    EXPECT_EQ(game->getRound(), 0);
    tap(*game, *game->getDoneButton());
    ASSERT_TRUE(host->stepUntil([&] { return game->getRound() == 1; }, 600));
    EXPECT_EQ(game->getScore(), 1);
}

// A pause and resume inside the verdict's delay, then done again: one verdict.
TEST_F(SafeGameTest, AResumeDuringTheVerdictDoesNotJudgeTwice) {
    Ref<SafeGame> game = start(GameDifficulty::EASY);
    ASSERT_TRUE(game);
    ASSERT_TRUE(waitPlayed(1));
    tap(*game, *lightFor(*game, true));
    tap(*game, *game->getDoneButton());
    host->settle(20);
    ASSERT_TRUE(game->isEvaluating());
    game->performScreenPaused();
    game->performScreenResumed();
    host->step();
    EXPECT_FALSE(game->getDoneButton()->isEnabled());
    tap(*game, *game->getDoneButton());
    ASSERT_TRUE(host->stepUntil([&] { return game->getRound() == 1; }, 600));
    host->settle(200);
    EXPECT_EQ(game->getRound(), 1);
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_EQ(game->getLevelFails(), 0);
}

// A drag still held when its game went away; the next game's tapped light enables done.
TEST_F(SafeGameTest, ADragLeftHeldByAnEarlierGameIsForgotten) {
    safe::AbstractMechanics::setHolding(true);
    Ref<SafeGame> game = start(GameDifficulty::BONUS);
    ASSERT_TRUE(game);
    EXPECT_FALSE(safe::AbstractMechanics::isHolding());
    ASSERT_TRUE(waitPlayed(1));
    tap(*game, *lightFor(*game, false));
    EXPECT_TRUE(game->getDoneButton()->isEnabled());
}

}  // namespace test_safe_game

namespace test_safe_game {

// The bonus rows as laid out for the first puzzle (two options), then the chosen cable
// cut by the tweezers before the verdict while the other stays whole.
TEST_F(SafeGameTest, BonusRowsStandWhereTheirLooksSayAndOnlyTheChosenCableIsCut) {
    Ref<SafeGame> game = start(GameDifficulty::BONUS);
    ASSERT_TRUE(game);
    ASSERT_TRUE(waitPlayed(1));
    auto* mechanics = dynamic_cast<safe::SafeMechanicsBonus*>(game->getSafeGroup());
    ASSERT_NE(mechanics, nullptr);
    const auto& groups = mechanics->getCableGroups();
    ASSERT_EQ(groups.size(), 2u);
    const float W = mechanics->getWidth(), H = mechanics->getHeight();
    const float shares[] = {0.2f, 0.6f};
    for (size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& row = *safe::BonusCableTypeDefinition::values()[i];
        const safe::BonusCableGroup& g = *groups[i];
        ruv::ui::Image& socket = *g.getSocketImage();
        ruv::ui::Image& final = *g.getFinalSocketImage();
        ruv::ui::Image& cable = *g.getCableImage();
        // Without high-definition assets the stored scales double.
        EXPECT_FLOAT_EQ(socket.getWidth(), 300 * row.getSocketPercentReduction());
        EXPECT_FLOAT_EQ(row.getSocketPercentReduction(), 2 * (i == 0 ? 0.26f : 0.267f));
        EXPECT_FLOAT_EQ(final.getWidth(), 300 * row.getFinalSocketPercentReduction());
        EXPECT_FLOAT_EQ(socket.getX() + socket.getWidth(), W) << "flush with the right edge";
        EXPECT_FLOAT_EQ(socket.getY(), H * shares[i]);
        EXPECT_FLOAT_EQ(final.getX(), 0);
        EXPECT_FLOAT_EQ(g.getLightImage()->getWidth(), socket.getWidth() * row.getLightSize());
        EXPECT_FLOAT_EQ(g.getLightImage()->getX(), socket.getX() + socket.getWidth() * row.getLightX());
        EXPECT_FLOAT_EQ(cable.getX(), final.getWidth() * row.getStartPosX());
        EXPECT_FLOAT_EQ(cable.getX() + cable.getWidth(), socket.getX() + socket.getWidth() * row.getEndPosX());
        EXPECT_FLOAT_EQ(cable.getHeight(), socket.getHeight());
    }

    safe::SafeLightImage* chosen = lightFor(*game, false);
    ASSERT_NE(chosen, nullptr);
    tap(*game, *chosen);
    ASSERT_TRUE(game->getDoneButton()->isEnabled());
    tap(*game, *game->getDoneButton());
    safe::BonusCableGroup* cut = nullptr;
    safe::BonusCableGroup* whole = nullptr;
    for (const auto& g : groups) (g->getLightImage() == chosen ? cut : whole) = g.get();
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(cut->getTweezers(), nullptr) << "the tweezers come at once";
    const float cableEnd = cut->getCableImage()->getX() + cut->getCableImage()->getWidth();
    // Set at the cable's right end; the slide has begun within the press's frame.
    EXPECT_LE(cut->getTweezers()->getX(), cableEnd);
    EXPECT_GT(cut->getTweezers()->getX(), cableEnd - 0.1f * cut->getCableCutX());
    const float boundsBefore = cut->getCableImage()->getWidth();
    ASSERT_TRUE(host->stepUntil([&] { return cut->isCut(); }, 600));
    EXPECT_EQ(game->getRound(), 0) << "the cut comes before the verdict";
    EXPECT_FLOAT_EQ(cut->getTweezers()->getX(), cableEnd - cut->getCableCutX());
    EXPECT_FLOAT_EQ(cut->getCableImage()->getWidth(), boundsBefore);
    EXPECT_FALSE(whole->isCut());
    EXPECT_EQ(whole->getTweezers(), nullptr);
    ASSERT_TRUE(host->stepUntil([&] { return game->getRound() == 1 || game->isGameFinished(); }, 900));
    EXPECT_EQ(game->getLevelFails(), 1);
}

}  // namespace test_safe_game
