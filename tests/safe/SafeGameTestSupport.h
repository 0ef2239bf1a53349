#pragma once
// The safe game hosted from its row of the table of games on the generated Czech pack:
// the fixture of the safe tests that play it, with answers given by real gestures.
#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/framework/result/GameResultServices.h"
#include "app/framework/seed/SeedSource.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/model/db/UserDAO.h"
#include "product/ProductModules.h"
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
#include "tests/support/ErrorLines.h"
#include "tests/support/LongFrames.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"
#include "tests/support/ShapePlay.h"
#include "tests/support/VerifiedPack.h"
#include "tools/assetgen/GeneratedAssets.h"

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

inline void registerOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        product::registerProductModules();
        framework::registerGameDefinitionClasses();
    });
}

class SafeGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerOnce();
        test::ScreenHost::request(hostOptions());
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
    // Sounds on the fake clock and one frame of a wait in WAIT_DRAWS_EVERY drawn: the play-throughs
    // wait through whole sequences, and no check reads the frames in between.
    virtual test::ScreenHostOptions hostOptions() const {
        test::ScreenHostOptions options;
        options.soundsOnFakeClock = true;
        options.drawEveryInWaits = test::WAIT_DRAWS_EVERY;
        // Touches land where a child's would, at every window shape.
        options.device = test::realScreen();
        return options;
    }
    static void disposeFactory() {
        ui::VelmoriaComponentDialogFactory::disposeInstance();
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

    // The generated Czech pack, unpacked and checked where the host's screens read their assets.
    void unpackSamplePack() {
        static bool done = false;
        if (done) return;
        const std::string bundle =
            loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::AssetsStorageType::EXTERNAL).toUtf8();
        ASSERT_EQ(test::unpackVerified(test::generatedPack("cs"), bundle), "");
        done = true;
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

    // A child's tap on a free point of the actor, through the game's own input.
    void tap(SafeGame& game, ruv::scene2d::Actor& actor) {
        test::GameFingers fingers(game);
        const ruv::math::Vector2 at = fingers.aimAt(actor, "the safe's " + actor.getName().toUtf8());
        fingers.down(at);
        host->step();
        fingers.up(at);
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

    // A finger pressed on the actor (its middle when free), moved in small steps to a
    // stage point, lifted: whole points of the screen, through the game's own input.
    void drag(SafeGame& game, ruv::scene2d::Actor& from, ruv::math::Vector2 to) {
        test::GameFingers fingers(game);
        const ruv::math::Vector2 a = fingers.aimAt(from, "the safe's " + from.getName().toUtf8());
        fingers.down(a);
        host->step();
        for (int i = 1; i <= 12; ++i) {
            const float t = static_cast<float>(i) / 12;
            fingers.drag({a.x + (to.x - a.x) * t, a.y + (to.y - a.y) * t});
            host->step();
        }
        fingers.up(to);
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

    // Four right answers at the difficulty: score 10, three stars, the victory dialog;
    // leaving gives back every mesh and the shared program.
    void playFourRightAnswers(const GameDifficulty& difficulty) {
        steps->clear();
        const String meshesBefore = managedMeshes();
        Ref<SafeGame> game = start(difficulty);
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

    // Until the round's sequence has sounded: a wait on the game's time alone.
    bool waitPlayed(size_t count) {
        const test::LongFrames longFrames(host->harness());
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

}  // namespace test_safe_game
